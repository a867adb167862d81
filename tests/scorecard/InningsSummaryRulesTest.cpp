// The rules of a summary innings: each batsman's and bowler's post checks in their order, the
// totals, and the whole-innings check with its partnerships.
#include <gtest/gtest.h>

#include "clock/MatchClock.h"
#include "scorecard/InningsSummary.h"
#include "scoring/Delivery.h"

using namespace th;

namespace {

TDateTime at(int h, int m) { return encodeDate(2024, 1, 13) + encodeTime(h, m); }

SummaryBounds bounds() {
  SummaryBounds b;
  b.inningsStart = at(10, 0);
  b.inningsEnd = at(16, 0);
  b.matchStart = encodeDate(2024, 1, 13);
  b.matchEnd = encodeDate(2024, 1, 13);
  return b;
}

// Out at `wicket` with the score `fow`, `partner` (a key) on `partnerRuns`.
SummaryBatsman out(int key, int runs, int balls, int code, int bowler, int wicket, int fow, int partner, int partnerRuns) {
  SummaryBatsman b;
  b.rfTeamPlayer = key;
  b.name = QStringLiteral("Batsman %1").arg(key);
  b.timeIn = at(10, key);
  b.timeOut = at(11, key);
  b.runs = runs;
  b.balls = balls;
  b.rfDismissal = code;
  b.rfBowler = bowler;
  b.wicketNo = wicket;
  b.fow = fow;
  b.rfNotOutBatter = partner;
  b.notOutRuns = partnerRuns;
  return b;
}

SummaryBatsman notOut(int key, int runs, int balls) {
  SummaryBatsman b;
  b.rfTeamPlayer = key;
  b.name = QStringLiteral("Batsman %1").arg(key);
  b.timeIn = at(10, key);
  b.runs = runs;
  b.balls = balls;
  return b;
}

SummaryBowler bowler(int key, double overs, int runs) {
  SummaryBowler b;
  b.rfTeamPlayer = key;
  b.overs = overs;
  b.runs = runs;
  return b;
}

}  // namespace

TEST(SummaryRules, ABatsmanIsCheckedInOrderWhenPosted) {
  const SummaryBatsman ok = out(1, 22, 20, Dismissal::Caught, 90, 1, 30, 2, 5);
  struct Case {
    const char* name;
    std::function<void(SummaryBatsman&)> change;
    const char* message;  // empty: posted
  };
  const Case cases[] = {
      {"as entered", [](SummaryBatsman&) {}, ""},
      {"in before the start", [](SummaryBatsman& b) { b.timeIn = at(9, 59); },
       "The In time of the Batsman cannot be before the Innings start time"},
      {"in after the end", [](SummaryBatsman& b) { b.timeIn = at(16, 1); b.timeOut = at(16, 30); },
       "The In time of the Batsman cannot be after the Innings completion time"},
      {"no out time", [](SummaryBatsman& b) { b.timeOut.reset(); }, "Please enter the Out Time of the Batsman"},
      {"no bowler", [](SummaryBatsman& b) { b.rfBowler = 0; }, "The Bowler must selected if Batsman has been dismissed"},
      {"run out needs no bowler", [](SummaryBatsman& b) { b.rfDismissal = Dismissal::RunOut; b.rfBowler = 0; }, ""},
      {"no in batsman", [](SummaryBatsman& b) { b.rfNotOutBatter = 0; }, "The Not out Batsman must be selected"},
      {"out before in", [](SummaryBatsman& b) { b.timeOut = at(10, 0); }, "The Out Time must be greater than the In time"},
      {"no wicket number", [](SummaryBatsman& b) { b.wicketNo = 0; }, "The Wicket Number must be selected"},
      {"in batsman himself", [](SummaryBatsman& b) { b.rfNotOutBatter = 1; }, "The Not out Batsman cannot be the dismissed batsman"},
      {"retired needs no partner or wicket", [](SummaryBatsman& b) { b.rfDismissal = Dismissal::Retired; b.rfBowler = 0; b.rfNotOutBatter = 0; b.wicketNo = 0; }, ""},
      {"runs without balls", [](SummaryBatsman& b) { b.balls = 0; }, "The Balls faced must entered"},
      {"bowled first ball faces a ball", [](SummaryBatsman& b) { b.runs = 0; b.balls = 0; b.rfDismissal = Dismissal::Bowled; },
       "The Balls faced must entered"},
      {"run out without facing", [](SummaryBatsman& b) { b.runs = 0; b.balls = 0; b.rfDismissal = Dismissal::RunOut; }, ""},
      {"four fours and a six, 21 runs", [](SummaryBatsman& b) { b.fours = 4; b.sixes = 1; b.runs = 21; },
       "The runs scored cannot be less than the 6's and 4's combined"},
      {"four fours and a six, 22 runs", [](SummaryBatsman& b) { b.fours = 4; b.sixes = 1; b.runs = 22; }, ""},
      {"figures without an in time", [](SummaryBatsman& b) { b.timeIn.reset(); b.rfDismissal = 0; }, "Please enter the In Time of the Batsman"},
      {"did not bat", [](SummaryBatsman& b) { b = SummaryBatsman{}; b.rfTeamPlayer = 1; }, ""},
  };
  for (const Case& c : cases) {
    SummaryBatsman b = ok;
    c.change(b);
    EXPECT_EQ(summary::CheckBatsmanPost(b, bounds()), QString::fromLatin1(c.message)) << c.name;
  }
  // Not out: the dismissal details go.
  SummaryBatsman in = ok;
  in.rfDismissal = 0;
  EXPECT_EQ(summary::CheckBatsmanPost(in, bounds()), "");
  EXPECT_FALSE(in.timeOut);
  EXPECT_EQ(in.rfBowler + in.rfNotOutBatter + in.wicketNo + in.fow + in.notOutRuns, 0);
}

TEST(SummaryRules, ABowlerIsCheckedWhenPosted) {
  struct Case {
    double overs;
    int maidens, runs, wickets;
    const char* message;
  };
  const Case cases[] = {
      {3.6, 0, 20, 1, "The incompleted balls in an Over cannot be over .5"},
      {3.5, 0, 20, 1, ""},
      {9.1, 0, 40, 0, ""},  // stored as a float, 9.1 reads 9.0999999
      {2.0, 3, 5, 0, "The number of Maidens cannot exceed the Overs bowled"},
      {0.0, 0, 4, 0, "The number of Overs bowled must be entered"},
      {0.0, 0, 0, 1, "The number of Overs bowled must be entered"},
      {0.0, 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SummaryBowler b = bowler(90, static_cast<float>(c.overs), c.runs);
    b.maidens = c.maidens;
    EXPECT_EQ(summary::CheckBowlerPost(b, c.wickets), QString::fromLatin1(c.message)) << c.overs;
  }
}

TEST(SummaryRules, TotalsAndTheirLabelInBothNotations) {
  std::vector<SummaryBatsman> batsmen{out(1, 40, 50, Dismissal::Bowled, 90, 1, 60, 2, 10),
                                           out(2, 30, 40, Dismissal::Caught, 90, 2, 90, 3, 8),
                                           out(3, 20, 25, Dismissal::Lbw, 91, 3, 110, 4, 2),
                                           notOut(4, 11, 20), notOut(5, 5, 6), notOut(6, 4, 3), SummaryBatsman{}};
  // Retired not out: his runs count, he is no wicket.
  batsmen[5].rfDismissal = Dismissal::Retired;
  SummaryExtras x;
  x.byes = 4;
  x.wides = 3;
  x.penalties = 3;
  const SummaryTotals t = summary::Totals(batsmen, x);
  EXPECT_EQ(t.runs, 120);  // penalties count: the falls of wickets include them
  EXPECT_EQ(t.wickets, 3);
  EXPECT_EQ(t.highestFall, 110);
  EXPECT_EQ(summary::TotalsText(t, true), "3 for 120");
  EXPECT_EQ(summary::TotalsText(t, false), "120 for 3");
  EXPECT_EQ(summary::BowlerWickets(batsmen, 90), 2);
  EXPECT_EQ(summary::BowlerWickets(batsmen, 91), 1);
}

TEST(SummaryRules, TheWholeInningsCheckStopsAtItsFirstFailure) {
  // A out at wicket 1 for 25, B on 12: a stand of 25 with 3 extras. Then B and C to 40 for 2
  // (two wickets at one score are allowed), C and D unbroken to the end.
  // Each comes in at the wicket before his (batsman n falls at 11:0n).
  auto card = [] {
    std::vector<SummaryBatsman> b{out(1, 10, 12, Dismissal::Bowled, 90, 1, 25, 2, 12),
                                  out(2, 20, 25, Dismissal::Caught, 91, 2, 40, 3, 5),
                                  out(3, 5, 9, Dismissal::RunOut, 0, 3, 40, 4, 0),
                                  notOut(4, 6, 10), notOut(5, 1, 2)};
    b[2].timeIn = at(11, 1);
    b[3].timeIn = at(11, 2);
    b[4].timeIn = at(11, 3);
    return b;
  };
  auto bowling = [] { return std::vector<SummaryBowler>{bowler(90, 5.0, 22), bowler(91, 4.2, 21)}; };
  SummaryExtras x;
  x.byes = 2;
  x.wides = 1;
  x.penalties = 2;  // 5 extras in all: 3 in the first stand, 2 in the second
  const SummaryCheck good = summary::CheckWholeInnings(card(), bowling(), x, bounds());
  EXPECT_EQ(good.message, "");
  // Each stand: its wicket, pair, their runs in it, its total and extras.
  ASSERT_EQ(good.partnerships.size(), 4u);
  const int stands[4][7] = {{1, 1, 10, 2, 12, 25, 3}, {2, 2, 8, 3, 5, 15, 2}, {3, 3, 0, 4, 0, 0, 0}, {4, 4, 6, 5, 1, 7, 0}};
  for (int k = 0; k < 4; ++k) {
    const SummaryPartnership& p = good.partnerships[static_cast<size_t>(k)];
    EXPECT_EQ((std::vector<int>{p.wicket, p.rfFirstPartner, p.firstRuns, p.rfSecondPartner, p.secondRuns, p.totalRuns, p.extras}),
              (std::vector<int>(stands[k], stands[k] + 7)))
        << "stand " << k + 1;
  }

  struct Case {
    const char* name;
    std::function<void(std::vector<SummaryBatsman>&, std::vector<SummaryBowler>&, SummaryExtras&, SummaryBounds&)> change;
    const char* message;
  };
  using B = std::vector<SummaryBatsman>;
  using W = std::vector<SummaryBowler>;
  const Case cases[] = {
      {"no end", [](B&, W&, SummaryExtras&, SummaryBounds& s) { s.inningsEnd.reset(); }, "The completion time of the Innings is required"},
      {"end after the match", [](B&, W&, SummaryExtras&, SummaryBounds& s) { s.inningsEnd = at(16, 0) + 1; },
       "The completion date of the Innings must be within the bounds of the Match"},
      {"end before the start", [](B&, W&, SummaryExtras&, SummaryBounds& s) { s.inningsEnd = at(9, 0); },
       "The completion time of the Innings is required and must be after the start time"},
      {"a fall above the total", [](B& b, W&, SummaryExtras&, SummaryBounds&) { b[2].fow = 60; },
       "Cannot have a wicket fall at a score greater than the Total Score"},
      {"bowlers' runs", [](B&, W& w, SummaryExtras&, SummaryBounds&) { w[1].runs = 20; }, "The Bowlers figures does not match the Batsmens"},
      {"a wide more", [](B&, W&, SummaryExtras& e, SummaryBounds&) { e.wides = 2; }, "The Bowlers figures does not match the Batsmens"},
      {"a wicket twice", [](B& b, W&, SummaryExtras&, SummaryBounds&) { b[2].wicketNo = 2; }, "Wicket No 2 cannot fall twice"},
      {"a lower fall", [](B& b, W&, SummaryExtras&, SummaryBounds&) { b[1].fow = 20; }, "The score at Fall of Wicket 2 must exceed 25"},
      {"an in batsman already out", [](B& b, W&, SummaryExtras&, SummaryBounds&) { b[2].rfNotOutBatter = 1; },
       "The In Batsman at Fall of Wicket 3 is not correct"},
      {"a stand without its extras", [](B& b, W&, SummaryExtras&, SummaryBounds&) { b[0].notOutRuns = 16; },
       "Partnership between Batsman 1 and Batsman 2 is not correct"},
      // Then the next stand has fewer runs than its batsmen made.
      {"a stand with more extras than the innings", [](B& b, W&, SummaryExtras&, SummaryBounds&) { b[0].notOutRuns = 8; },
       "Partnership between Batsman 2 and Batsman 3 is not correct"},
      {"a partner on more than he ended with", [](B& b, W&, SummaryExtras&, SummaryBounds&) { b[1].notOutRuns = 6; },
       "Partnership between Batsman 3 and Batsman 4 is not correct"},
      {"the last wicket at the final total",
       [](B& b, W&, SummaryExtras&, SummaryBounds&) {
         const TDateTime in = *b[3].timeIn;
         b[3] = out(4, 6, 10, Dismissal::Bowled, 90, 4, 47, 5, 1);
         b[3].timeIn = in;
       },
       ""},
      {"three not out at the end",
       [](B& b, W&, SummaryExtras&, SummaryBounds&) {
         b.push_back(notOut(6, 0, 0));
         b.back().timeIn = at(11, 5);
       },
       "Partnership between Batsman 4 and Batsman 5 is not correct"},
      {"the third one retired",
       [](B& b, W&, SummaryExtras&, SummaryBounds&) {
         b.push_back(notOut(6, 0, 0));
         b.back().timeIn = at(11, 5);
         b.back().rfDismissal = Dismissal::Retired;
         b.back().timeOut = at(11, 6);
       },
       ""},
  };
  for (const Case& c : cases) {
    B b = card();
    W w = bowling();
    SummaryExtras e = x;
    SummaryBounds s = bounds();
    c.change(b, w, e, s);
    EXPECT_EQ(summary::CheckWholeInnings(b, w, e, s).message, QString::fromLatin1(c.message)) << c.name;
  }
}
