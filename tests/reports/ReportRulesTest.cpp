// The counting rules of the reports on a small match built row by row, where each case shows:
// run outs and wickets of no kind, a non-striker who never faced, a first-ball wicket, overs with
// a short completed over, exact fifties and hundreds, best figures, and summary innings beside
// ball-by-ball ones.
#include <gtest/gtest.h>

#include "ReportsFixture.h"
#include "reports/PlayerStatistics.h"
#include "reports/SeasonStatistics.h"

using namespace th;
using namespace th::test;

namespace {

struct SmallMatch {
  TestDb db;
  FixtureBuilder fb{db.conn()};
  StandardMatch m = fb.standardMatch({}, 6);
  ScriptedPrompter prompter;
  TdfmCricket dm{prompter};
  std::vector<int> home1, away1;

  // A summary innings; batters: (index in side, runs, balls, code, bowler index, wicket no, fow).
  struct Bat { int who, runs, balls, code, bowler, wicketNo, fow; };
  struct Bowl { int who; const char* overs; int maidens, runs; };
  void summary(const SideKeys& bat, const SideKeys& bowl, std::vector<Bat> batters, std::vector<Bowl> bowlers, int extras = 0) {
    InningsRow r;
    r.match = m.match;
    r.battingTeam = bat.team;
    r.bowlingTeam = bowl.team;
    r.summary = true;
    const int inn = fb.innings(r);
    const std::vector<int> b = fb.inningsSide(inn, bat);
    const std::vector<int> w = fb.inningsSide(inn, bowl);
    db.exec(QStringLiteral("update Innings set blDraft = 0, inByes = %2 where rfInnings = %1").arg(inn).arg(extras));
    for (const Bat& x : batters)
      db.exec(QStringLiteral("update TeamPlayer set dtTimeIn_Summary = '2024-01-13 10:00', inRunsScored = %2, inBallsFaced = %3, "
                             "rfDismissal = %4, rfTeamPlayer_Bowler = %5, inWicketNo = %6, inFOW = %7 where rfTeamPlayer = %1")
                  .arg(b[x.who])
                  .arg(x.runs)
                  .arg(x.balls)
                  .arg(x.code ? QString::number(x.code) : "null")
                  .arg(x.bowler >= 0 ? QString::number(w[x.bowler]) : "null")
                  .arg(x.wicketNo ? QString::number(x.wicketNo) : "null")
                  .arg(x.fow >= 0 ? QString::number(x.fow) : "null"));
    for (const Bowl& x : bowlers)
      db.exec(QStringLiteral("update TeamPlayer set ftOvers = %2, inMaidens = %3, inRuns = %4 where rfTeamPlayer = %1")
                  .arg(w[x.who])
                  .arg(QString::fromLatin1(x.overs))
                  .arg(x.maidens)
                  .arg(x.runs));
  }

  SmallMatch() {
    // Innings 1, ball by ball: home bats, away's first bowler bowls both overs.
    const int inn = fb.innings(m.match, m.home.team, m.opposition.team);
    home1 = fb.inningsSide(inn, m.home);
    away1 = fb.inningsSide(inn, m.opposition);
    const int h1 = home1[0], h2 = home1[1], h3 = home1[2], h4 = home1[3], o1 = away1[0];
    // A completed over of five legal balls: the non-striker run out off the first, then 2 byes.
    const int ov1 = fb.over(inn, 1, true);
    fb.ball(ov1, {.batter = h1, .nonStriker = h2, .bowler = o1, .dismissal = Dismissal::RunOut, .nonStrikerOut = true});
    fb.ball(ov1, {.batter = h1, .nonStriker = h3, .bowler = o1, .byes = 2});
    for (int i = 0; i < 3; ++i) fb.ball(ov1, {.batter = h3, .nonStriker = h1, .bowler = o1});
    // An unfinished over of four legal balls: a four, a single, h3 bowled, h4 never faces.
    const int ov2 = fb.over(inn, 2, false);
    fb.ball(ov2, {.batter = h1, .nonStriker = h3, .bowler = o1, .runs = 4, .power = 100});
    fb.ball(ov2, {.batter = h1, .nonStriker = h3, .bowler = o1, .runs = 1});
    fb.ball(ov2, {.batter = h3, .nonStriker = h1, .bowler = o1, .dismissal = Dismissal::Bowled});
    fb.ball(ov2, {.batter = h1, .nonStriker = h4, .bowler = o1});
    // Away's second bowler comes on and bowls a wide: no ball bowled, one run conceded.
    const int ov3 = fb.over(inn, 3, false);
    fb.ball(ov3, {.batter = h1, .nonStriker = h4, .bowler = away1[1], .wide = 1});

    // Innings 2, summary: away bats; home's first bowler takes two wickets for 30 in 4 overs
    // with a maiden; a run out names him as bowler but is not his.
    summary(m.opposition, m.home,
            {{0, 10, 12, Dismissal::Bowled, 0, 1, 10}, {1, 5, 9, Dismissal::RunOut, 0, 2, 20}, {2, 12, 20, Dismissal::Caught, 0, 3, 31},
             {3, 1, 2, 0, -1, 0, -1}, {4, 0, 0, 0, -1, 0, -1}},
            {{0, "4.0", 1, 30}, {1, "1.3", 0, 4}}, 3);
    // Innings 3, summary: home bats again: exactly 100 and exactly 50.
    summary(m.home, m.opposition, {{0, 100, 90, Dismissal::Caught, 1, 2, 150}, {2, 50, 40, Dismissal::Lbw, 1, 1, 70}, {3, 8, 9, 0, -1, 0, -1}}, {});
    // Innings 4, summary: two wickets for 25 in 3.2 overs: his best, fewer runs for as many wickets.
    summary(m.opposition, m.home, {{0, 3, 4, Dismissal::Bowled, 0, 1, 5}, {1, 9, 10, Dismissal::Stumped, 0, 2, 14}}, {{0, "3.2", 0, 25}});
    fb.commit();
    dm.Connect(db.path());
  }
  std::vector<InningsFigures> read() {
    std::vector<InningsFigures> out;
    EXPECT_TRUE(ReadMatchesInnings(dm, {m.match}, out));
    return out;
  }
};

template <typename Row>
const Row& rowOf(const std::vector<Row>& rows, int rfPlayer) {
  for (const Row& r : rows)
    if (r.rfPlayer == rfPlayer) return r;
  static Row none;
  ADD_FAILURE() << "no row for player " << rfPlayer;
  return none;
}

}  // namespace

TEST(ReportRules, BattingBowlingAndPartnershipsOfMixedInnings) {
  SmallMatch s;
  const std::vector<InningsFigures> innings = s.read();
  ASSERT_EQ(innings.size(), 4u);
  const auto bat = BattingSeason(innings, s.m.home.club, BattingOrder::Average);
  struct BatCase { int who, innings, outs, runs, balls, fours, fifties, hundreds; const char* top; const char* average; };
  for (const BatCase& c : std::vector<BatCase>{
           {0, 2, 1, 105, 95, 1, 0, 1, "100", "105.00"},  // 5* ball by ball, then exactly 100
           {1, 1, 1, 0, 0, 0, 0, 0, "0", "0.00"},         // run out at the non-striker's end, no ball faced
           {2, 2, 2, 50, 44, 0, 1, 0, "50", "25.00"},     // bowled for 0, then exactly 50
           {3, 2, 0, 8, 9, 0, 0, 0, "8*", "-  "},         // stood at the other end all innings, then 8*
           {4, 0, 0, 0, 0, 0, 0, 0, "-  ", "-  "},        // never batted
       }) {
    SCOPED_TRACE(c.who);
    const BattingSeasonRow& r = rowOf(bat, s.m.home.players[c.who]);
    EXPECT_EQ(r.matches, 1);
    EXPECT_EQ(r.innings, c.innings);
    EXPECT_EQ(r.outs, c.outs);
    EXPECT_EQ(r.notOuts, c.innings - c.outs);
    EXPECT_EQ(r.runs, c.runs);
    EXPECT_EQ(r.balls, c.balls);
    EXPECT_EQ(r.fours, c.fours);
    EXPECT_EQ(r.fifties, c.fifties);
    EXPECT_EQ(r.hundreds, c.hundreds);
    EXPECT_EQ(r.topScoreText(), c.top);
    EXPECT_EQ(figureText(r.average), c.average);
  }

  // Away's bowler: a completed over of five balls counts whole, four balls of the next ".4".
  const auto awayBowling = BowlingSeason(innings, s.m.opposition.club, BowlingOrder::Wickets);
  const BowlingSeasonRow& o1 = rowOf(awayBowling, s.m.opposition.players[0]);
  EXPECT_EQ(o1.oversText(), "1.4");
  EXPECT_EQ(o1.maidens, 1);  // the byes do not spoil it
  EXPECT_EQ(o1.runs, 5);
  EXPECT_EQ(o1.wickets, 1);  // the run out is not his
  EXPECT_EQ(o1.kinds[bwBowled], 1);
  EXPECT_EQ(figureText(o1.economy), "3.00");
  EXPECT_EQ(figureText(o1.strikeRate), "10.00");
  // Only a wide: listed, with no overs and the run it cost.
  const BowlingSeasonRow& o2 = rowOf(awayBowling, s.m.opposition.players[1]);
  EXPECT_EQ(o2.balls, 0);
  EXPECT_EQ(o2.runs, 1);
  EXPECT_EQ(o2.wides, 1);
  EXPECT_EQ(awayBowling.size(), 2u);

  // Home's bowler over two summary innings: 4.0 and 3.2 overs, wickets only of his kinds.
  const auto homeBowling = BowlingSeason(innings, s.m.home.club, BowlingOrder::Average);
  const BowlingSeasonRow& h1 = rowOf(homeBowling, s.m.home.players[0]);
  EXPECT_EQ(h1.balls, 44);
  EXPECT_EQ(h1.oversText(), "7.2");
  EXPECT_EQ(h1.maidens, 1);
  EXPECT_EQ(h1.runs, 55);
  EXPECT_EQ(h1.wickets, 4);
  EXPECT_EQ(h1.kinds[bwBowled], 2);
  EXPECT_EQ(h1.kinds[bwCaught], 1);
  EXPECT_EQ(h1.kinds[bwStumped], 1);
  EXPECT_EQ(h1.bestText(true), "2/25");
  EXPECT_EQ(figureText(h1.average), "13.75");
  EXPECT_EQ(figureText(h1.economy), "7.50");
  const BowlingSeasonRow& h2 = rowOf(homeBowling, s.m.home.players[1]);
  EXPECT_EQ(h2.oversText(), "1.3");
  EXPECT_EQ(figureText(h2.average), "-  ");
  EXPECT_EQ(figureText(h2.strikeRate), "-  ");
  EXPECT_EQ(homeBowling.back().rfPlayer, s.m.home.players[1]);  // no wicket: last by average
  EXPECT_EQ(homeBowling.size(), 2u);

  // Partnerships of the ball-by-ball innings: a first-ball wicket makes one of 0.
  const auto parts = PartnershipsSeason(innings, s.m.home.club);
  std::vector<std::tuple<int, int, int, int>> ballByBall;  // wicket, total, first's runs, extras
  for (const PartnershipRow& p : parts)
    if (p.rfInnings == innings[0].rfInnings) ballByBall.push_back({p.wicket, p.total, p.firstRuns, p.extras});
  std::sort(ballByBall.begin(), ballByBall.end());
  EXPECT_EQ(ballByBall, (std::vector<std::tuple<int, int, int, int>>{{1, 0, 0, 0}, {2, 7, 5, 2}, {3, 1, 0, 1}}));
  // The summary innings' stands come from the fall of wickets: 70, then 150 - 70, then the rest.
  std::vector<std::pair<int, int>> summary;
  for (const PartnershipRow& p : parts)
    if (p.rfInnings == innings[2].rfInnings) summary.push_back({p.wicket, p.total});
  std::sort(summary.begin(), summary.end());
  EXPECT_EQ(summary, (std::vector<std::pair<int, int>>{{1, 70}, {2, 80}, {3, 8}}));
}

TEST(ReportRules, PlayerInningsRangesAndDismissals) {
  SmallMatch s;
  const std::vector<InningsFigures> innings = s.read();
  const DismissalTexts texts = ReadDismissalTexts(s.dm);
  const PlayerBatting h1 = PlayerBattingStats(innings, s.m.home.players[0], texts);
  ASSERT_EQ(h1.rows.size(), 2u);
  EXPECT_EQ(h1.rows[0].runsText(), "5*");
  EXPECT_EQ(h1.rows[0].dismissalText, "Not Out");
  EXPECT_EQ(QString::number(h1.rows[0].strikeRate, 'f', 2), "100.00");
  EXPECT_EQ(h1.rows[1].runsText(), "100");
  EXPECT_EQ(h1.rows[1].dismissalText, texts.value(Dismissal::Caught));
  EXPECT_EQ(h1.ranges[rr1to9], 1);
  EXPECT_EQ(h1.ranges[rr100to149], 1);
  EXPECT_EQ(h1.dismissals[0], 1);
  EXPECT_EQ(h1.dismissals[Dismissal::Caught], 1);
  ASSERT_EQ(h1.groups.size(), 1u);
  EXPECT_EQ(h1.groups[0].innings, 2);
  EXPECT_EQ(h1.groups[0].runs, 105);
  EXPECT_EQ(QString::number(h1.groups[0].battingAverage, 'f', 2), "105.00");
  EXPECT_EQ(h1.runningAverage, (std::vector<double>{-1, 105}));

  // Never faced: 0*, no strike rate, in "[0]" and among the not outs.
  const PlayerBatting h4 = PlayerBattingStats(innings, s.m.home.players[3], texts);
  ASSERT_EQ(h4.rows.size(), 2u);
  EXPECT_EQ(h4.rows[0].runsText(), "0*");
  EXPECT_EQ(h4.rows[0].strikeRate, -1);
  EXPECT_EQ(h4.ranges[rr0], 1);
  EXPECT_EQ(h4.dismissals[0], 2);
  EXPECT_EQ(h4.groups[0].battingAverage, -1);
  // Run out at the other end without facing: out, no star.
  const PlayerBatting h2 = PlayerBattingStats(innings, s.m.home.players[1], texts);
  ASSERT_EQ(h2.rows.size(), 1u);
  EXPECT_TRUE(h2.rows[0].dismissed);
  EXPECT_EQ(h2.rows[0].runsText(), "0");
  EXPECT_EQ(h2.dismissals[Dismissal::RunOut], 1);

  const PlayerBowling b = PlayerBowlingStats(innings, s.m.home.players[0]);
  ASSERT_EQ(b.rows.size(), 2u);
  EXPECT_EQ(b.wicketCounts[2], 2);
  EXPECT_EQ(b.kinds[bwBowled], 2);
  EXPECT_EQ(b.kinds[bwStumped], 1);
  ASSERT_EQ(b.groups.size(), 1u);
  EXPECT_EQ(b.groups[0].bowlingBalls, 44);
  EXPECT_EQ(b.groups[0].wickets, 4);
  EXPECT_EQ(QString::number(b.groups[0].economy, 'f', 2), "7.50");
}

TEST(ReportRules, RangesAtTheirEdges) {
  struct Case { int runs, range; };
  for (const Case& c : std::vector<Case>{{0, rr0}, {1, rr1to9}, {9, rr1to9}, {10, rr10to39}, {39, rr10to39}, {40, rr40to49},
                                         {49, rr40to49}, {50, rr50to89}, {89, rr50to89}, {90, rr90to99}, {99, rr90to99},
                                         {100, rr100to149}, {149, rr100to149}, {150, rrOther}, {264, rrOther}})
    EXPECT_EQ(runsRangeOf(c.runs), c.range) << c.runs;
}

TEST(ReportRules, ReadingStopsWhenProgressSaysSo) {
  SmallMatch s;
  std::vector<InningsFigures> out;
  std::vector<std::pair<int, int>> told;
  EXPECT_FALSE(ReadMatchesInnings(s.dm, {s.m.match}, out, [&](int done, int total) {
    told.push_back({done, total});
    return done < 2;
  }));
  EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{1, 4}, {2, 4}}));
  EXPECT_EQ(out.size(), 2u);
  told.clear();
  EXPECT_TRUE(ReadMatchesInnings(s.dm, {s.m.match}, out, [&](int done, int total) {
    told.push_back({done, total});
    return true;
  }));
  EXPECT_EQ(told.size(), 4u);
  EXPECT_EQ(out.size(), 4u);
}

// Ways out between deliveries count as dismissals; a retirement does not.
TEST(ReportRules, WhichCodesAreDismissals) {
  struct Case { int code; bool dismissed; const char* runs; int average; };
  for (const Case& c : std::vector<Case>{{0, false, "20*", -1}, {Dismissal::Retired, false, "20*", -1}, {9, true, "20", 20},
                                         {13, true, "20", 20}, {Dismissal::RunOut, true, "20", 20}}) {
    SCOPED_TRACE(c.code);
    InningsFigures f;
    f.rfInnings = 1;
    f.players.push_back({7, 70, true, false, "A Batter"});
    f.batters.push_back({7, 70, 20, 25, 2, 0, c.code});
    const PlayerBatting b = PlayerBattingStats({f}, 70, {{9, "Timed Out"}, {12, "Retired"}, {13, "Obstructing"}, {5, "Run Out"}});
    ASSERT_EQ(b.rows.size(), 1u);
    EXPECT_EQ(b.rows[0].dismissed, c.dismissed);
    EXPECT_EQ(b.rows[0].runsText(), c.runs);
    EXPECT_EQ(b.groups[0].battingAverage, c.average);
    EXPECT_EQ(b.dismissals[c.code], 1);
    const auto season = BattingSeason({f}, 0, BattingOrder::Average);
    ASSERT_EQ(season.size(), 1u);
    EXPECT_EQ(season[0].outs, c.dismissed ? 1 : 0);
  }
}
