// Three overs with most kinds of row in them, and the whole card as worked out by hand: every
// cell of the four grids and the status texts.
#include <gtest/gtest.h>

#include "scorecard/CardFixture.h"
#include "scoring/Delivery.h"

using namespace th;
using namespace th::test;

namespace {

// Rows a minute apart from 10:00 (bat: A B C D E = bat[0..4]; bowl: X Y Z = bowl[0..2]).
//  Over 1, X, completed: A 1; B dot; B wide; B 4; B leg bye; A caught by Y; C dot.
//  Over 2, Y, completed: B no-ball hit for 2; B 2 byes; B penalty; B 6; B dot;
//                        B 1 and C run out at the non-striker's end by Z; B dot (D at the other end).
//  Over 3, X, not completed: D 2; D retires; E 4.
void buildInnings(CardFixture& f) {
  f.fb.setBallInterval(60.0 / kSecondsPerDay);
  f.db.exec(QStringLiteral("update TEAMPLAYER set blCaptain = 1 where rfTeamPlayer in (%1, %2)").arg(f.bat[0]).arg(f.bowl[0]));
  auto row = [&](int over, int s, int n, int b, auto&& set) {
    Ball r = f.dot(s, n, b);
    set(r);
    f.ball(over, r);
  };
  const auto none = [](Ball&) {};
  const int o1 = f.over(true);
  row(o1, 0, 1, 0, [](Ball& s) { s.runs = 1; });
  row(o1, 1, 0, 0, none);
  row(o1, 1, 0, 0, [](Ball& s) { s.wide = 1; });
  row(o1, 1, 0, 0, [](Ball& s) { s.runs = 4; });
  row(o1, 1, 0, 0, [](Ball& s) { s.legByes = 1; });
  row(o1, 0, 1, 0, [&](Ball& s) {
    s.dismissal = Dismissal::Caught;
    s.fielder = f.bowl[1];
  });
  row(o1, 2, 1, 0, none);
  const int o2 = f.over(true);
  row(o2, 1, 2, 1, [](Ball& s) {
    s.noBall = 1;
    s.runs = 2;
  });
  row(o2, 1, 2, 1, [](Ball& s) { s.byes = 2; });
  row(o2, 1, 2, 1, [](Ball& s) { s.penalty = true; });
  row(o2, 1, 2, 1, [](Ball& s) { s.runs = 6; });
  row(o2, 1, 2, 1, none);
  row(o2, 1, 2, 1, [&](Ball& s) {
    s.runs = 1;
    s.dismissal = Dismissal::RunOut;
    s.nonStrikerOut = true;
    s.fielder = f.bowl[2];
  });
  row(o2, 1, 3, 1, none);
  const int o3 = f.over(false);
  row(o3, 3, 1, 0, [](Ball& s) { s.runs = 2; });
  row(o3, 3, 1, 0, [](Ball& s) { s.dismissal = Dismissal::Retired; });
  row(o3, 4, 1, 0, [](Ball& s) { s.runs = 4; });
}

void expectRow(const CardGrid& g, int row, const QStringList& cells) {
  SCOPED_TRACE("row " + std::to_string(row));
  for (int c = 0; c < cells.size(); ++c) EXPECT_EQ(g.text(row, c), cells[c]) << "column " << c;
}

}  // namespace

TEST(ScorecardWholeInnings, EveryCellAsWorkedOutByHand) {
  CardFixture f;
  buildInnings(f);
  const ScorecardModel& card = f.show(1);
  EXPECT_TRUE(f.prompter.shown.isEmpty());

  const CardGrid bat = card.battingGrid();
  ASSERT_EQ(bat.rows, 19);
  ASSERT_EQ(bat.cols, 10);
  expectRow(bat, 0, {"IN", "OUT", "MINS", "BALLS FACED", "BATSMAN", "RUNS AS SCORED", "HOW OUT", "BOWLER", "TOTAL", "SR"});
  expectRow(bat, 1, {"10:00", "10:05", "6", "2", QString::fromUtf8("1. P01 North1 ©"), "1 >>", "Caught by P02 South1",
                     "P01 South1", "1", "50.00"});
  expectRow(bat, 2, {"10:00", "", "17", "10", "2. P02 North1", "4 2 6 1", "Not Out", "", "13", "130.00"});
  expectRow(bat, 3, {"10:06", "10:12", "7", "1", "3. P03 North1", " >>", "Run Out by P03 South1", "", "0", "0.00"});
  expectRow(bat, 4, {"10:13", "10:15", "3", "1", "4. P04 North1", "2", "Retired Not Out", "", "2", "200.00"});
  expectRow(bat, 5, {"10:16", "", "1", "1", "5. P05 North1", "4", "Not Out", "", "4", "400.00"});
  expectRow(bat, 6, {"", "", "", "", "6. P06 North1", "", "", "", "", ""});
  expectRow(bat, 12, {"", "", "", "", "", "", "", "", "", ""});
  expectRow(bat, 13, {"", "", "", "", "", "", "BYES", "2", "2", ""});
  expectRow(bat, 14, {"", "", "", "", "", "", "LEG BYES", "1", "1", ""});
  expectRow(bat, 15, {"", "", "", "", "", "", "WIDES", "1", "1", ""});
  expectRow(bat, 16, {"", "", "", "", "", "", "NO BALLS", "1", "1", ""});
  expectRow(bat, 17, {"", "", "", "", "", "", "PENALTY", "5", "5", ""});
  expectRow(bat, 18, {"", "", "", "", "", "", "TOTAL SCORE", "2 for", "30", ""});
  EXPECT_EQ(bat.at(18, bcTotal).area, CardArea::GrandTotal);
  EXPECT_EQ(bat.at(13, bcHowOut).area, CardArea::ExtrasLabel);
  EXPECT_EQ(bat.rowHeights[18], 25);

  const CardGrid bowl = card.bowlingGrid();
  ASSERT_EQ(bowl.cols, 18);
  expectRow(bowl, 0, {"BOWLER", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "OVER", "MDNS", "WIDES", "NO BALLS",
                      "WKTS", "RUNS", "ECON"});
  expectRow(bowl, 1, {QString::fromUtf8("1. P01 South1 ©"), QString::fromUtf8("1 · W 4 L X · [1-6]"), "2 E 4 [1-12]", "", "",
                      "", "", "", "", "", "", "1.2", "0", "1", "0", "1", "12", "9.00"});
  expectRow(bowl, 2, {"2. P02 South1", QString::fromUtf8("N2 B2 P 6 · 1R · [0-10]"), "", "", "", "", "", "", "", "", "",
                      "1", "0", "0", "1", "0", "10", "10.00"});
  expectRow(bowl, 3, {"3. P03 South1", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""});

  const CardGrid fow = card.wicketsGrid();
  ASSERT_EQ(fow.cols, 11);
  expectRow(fow, 0, {"FALL OF WICKETS", "1 for 7", "2 for 24", "3 for", "4 for"});
  expectRow(fow, 1, {"OUTGOING BATSMAN", "P01 North1", "P03 North1", ""});
  expectRow(fow, 2, {"NOT OUT BATSMAN", "P02 North1(4)", "P02 North1(13)", ""});

  const CardGrid overs = card.oversGrid();
  ASSERT_EQ(overs.rows, 51);
  expectRow(overs, 0, {"OVER", "RUNS", "BOWLER", "SCORE"});
  expectRow(overs, 1, {"1", "7", "P01 South1", "1/7"});
  expectRow(overs, 2, {"2", "17", "P02 South1", "2/24"});
  expectRow(overs, 3, {"3", "6", "P01 South1", "2/30"});
  expectRow(overs, 4, {"4", "", "", ""});

  const QStringList status = {" Match: Northcote 1 V Southbank 1",
                              " Played At: Oval 1",
                              " Start Date: 13/01/2024",
                              " End Date: 13/01/2024",
                              " Duration: 17 minutes",
                              " Run Rate: 12.86",
                              "Northcote 1 leads by 30 runs",
                              "",
                              "Projected scores: 12.86/Over: 643;  14.00/Over: 697;  15.00/Over: 745;  16.00/Over: 793",
                              ""};
  ASSERT_EQ(status.size(), spCount);
  for (int p = 0; p < spCount; ++p) EXPECT_EQ(card.status[p].text, status[p]) << "panel " << p;
  EXPECT_EQ(f.db.scalar(QStringLiteral("select inScore from INNINGS where rfInnings = %1").arg(f.innings)).asInt(), 30);
  EXPECT_EQ(f.db.scalar(QStringLiteral("select inWickets from INNINGS where rfInnings = %1").arg(f.innings)).asInt(), 2);
}

TEST(ScorecardWholeInnings, RunsBeforeWicketsWhenTheNotationIsNotAustralian) {
  CardFixture f;
  buildInnings(f);
  f.setAustralian(false);
  const ScorecardModel& card = f.show(1);
  const CardGrid bowl = card.bowlingGrid();
  expectRow(bowl, 0, {"BOWLER"});
  EXPECT_EQ(bowl.text(0, 15), "RUNS");
  EXPECT_EQ(bowl.text(0, 16), "WKTS");
  expectRow(bowl, 1, {QString::fromUtf8("1. P01 South1 ©"), QString::fromUtf8("1 · W 4 L X · [6-1]"), "2 E 4 [12-1]"});
  EXPECT_EQ(bowl.text(1, 15), "12");
  EXPECT_EQ(bowl.text(1, 16), "1");
  expectRow(card.wicketsGrid(), 0, {"FALL OF WICKETS", "7 for 1", "24 for 2", "for 3"});
  expectRow(card.oversGrid(), 2, {"2", "17", "P02 South1", "24/2"});
  EXPECT_EQ(card.battingGrid().text(18, bcBowler), "For 2 wickets");
}
