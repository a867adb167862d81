// Real data the card must survive: players outside the lists, sides larger than the match type,
// an innings without rows, a missing calendar, an innings the details query cannot find.
#include <gtest/gtest.h>

#include "scorecard/CardFixture.h"
#include "scoring/Delivery.h"

using namespace th;
using namespace th::test;

TEST(ScorecardSafety, RowsNamingPlayersOutsideTheListsCountInTheTotalsOnly) {
  CardFixture f;
  const int o = f.over(false);
  Ball stranger = f.dot(0, 1, 0);
  stranger.batter = f.bowl[3];  // a fielder as striker
  stranger.runs = 4;
  f.ball(o, stranger);
  Ball oddBowler = f.dot(0, 1, 0);
  oddBowler.bowler = f.bat[5];  // a batsman as bowler
  oddBowler.runs = 1;
  f.ball(o, oddBowler);
  Ball strangerOut = f.dot(0, 1, 0);
  strangerOut.batter = f.bowl[3];
  strangerOut.dismissal = Dismissal::Bowled;
  f.ball(o, strangerOut);
  Ball oddFielder = f.dot(1, 0, 0);
  oddFielder.dismissal = Dismissal::Caught;
  oddFielder.fielder = f.bat[7];  // not a fielder of this innings
  f.ball(o, oddFielder);

  const ScorecardModel& card = f.show(1);
  EXPECT_EQ(f.prompter.texts(ScriptedPrompter::Kind::Information), QStringList{ScorecardEngine::kUnknownPlayers});
  EXPECT_EQ(card.total.runs, 5);
  EXPECT_EQ(card.total.wickets, 2);
  EXPECT_EQ(batterRow(card, 0).runs, 1);
  EXPECT_EQ(batterRow(card, 1).howOut, "Caught");
  ASSERT_EQ(card.fallOfWickets.size(), 2u);
  EXPECT_EQ(card.fallOfWickets[0].outgoing, "");
  EXPECT_EQ(card.fallOfWickets[0].notOut, "P02 North1(0)");
  ASSERT_EQ(card.overs.size(), 1u);
  EXPECT_EQ(card.overs[0].bowler, "P01 South1");
  EXPECT_EQ(card.overs[0].runs, 5);
  EXPECT_EQ(card.work.legalBalls, 4);
  EXPECT_EQ(bowlerRow(card, 0).overCells, QStringList{QString::fromUtf8("4 X X [2-4]")});
  EXPECT_EQ(f.db.scalar(QStringLiteral("select inScore from INNINGS where rfInnings = %1").arg(f.innings)).asInt(), 5);
}

TEST(ScorecardSafety, SidesLargerThanTheMatchTypeAreReportedAndShownWhole) {
  CardFixture f({}, 20);
  // Twelve wickets, the last man out being the 13th in; the 19th bowler bowls.
  const int o = f.over(false);
  for (int out = 0; out < 12; ++out) {
    Ball b = f.dot(out + 1, 0, 18);
    b.dismissal = Dismissal::Bowled;
    f.ball(o, b);
  }
  Ball four = f.dot(19, 0, 18);
  four.runs = 4;
  f.ball(o, four);

  const ScorecardModel& card = f.show(1);
  EXPECT_EQ(f.prompter.texts(ScriptedPrompter::Kind::Error),
            (QStringList{ScorecardEngine::kTooManyBatsmen, ScorecardEngine::kTooManyBowlers}));
  ASSERT_EQ(card.batting.size(), 20u);
  EXPECT_EQ(batterRow(card, 19).batsman, "20. P20 North1");
  EXPECT_EQ(batterRow(card, 19).total, "4");
  EXPECT_EQ(batterRow(card, 12).howOut, "Bowled");
  EXPECT_EQ(bowlerRow(card, 18).wickets, "12");
  EXPECT_EQ(card.total.text, " All Out ");
  // The grids make room below the twenty batsmen and for the twelve wickets.
  const CardGrid bat = card.battingGrid();
  EXPECT_EQ(bat.rows, 28);
  EXPECT_EQ(bat.text(20, bcBatsman), "20. P20 North1");
  EXPECT_EQ(bat.text(22, bcHowOut), "BYES");
  EXPECT_EQ(bat.text(27, bcHowOut), "TOTAL SCORE");
  const CardGrid fow = card.wicketsGrid();
  EXPECT_EQ(fow.cols, 13);
  EXPECT_EQ(fow.text(0, 12), "12 for 0");
  EXPECT_EQ(card.bowlingGrid().rows, 21);
}

TEST(ScorecardSafety, AnInningsWithoutRowsShowsAnEmptyCard) {
  for (const bool aus : {true, false}) {
    CardFixture f;
    f.setAustralian(aus);
    const ScorecardModel& card = f.show(1);
    EXPECT_TRUE(f.prompter.shown.isEmpty());
    for (const BattingRow& b : card.batting) {
      EXPECT_FALSE(b.batted);
      EXPECT_EQ(b.howOut, "");
      EXPECT_EQ(b.in, "");
    }
    for (int k = 0; k < exCount; ++k) EXPECT_EQ(card.extras[k].total, 0);
    EXPECT_EQ(card.battingGrid().text(13, bcTotal), "0");
    EXPECT_EQ(card.battingGrid().text(18, bcTotal), "0");
    EXPECT_EQ(card.total.text, aus ? " None for " : "For 0 wickets");
    EXPECT_EQ(card.status[spRunRate].text, " Run Rate: ");
    EXPECT_EQ(card.status[spDuration].text, " Duration:");
    EXPECT_EQ(card.status[spRequiredRate].text, "");
    EXPECT_EQ(card.status[spLead].text, "");
    EXPECT_TRUE(card.overs.empty());
    EXPECT_TRUE(card.fallOfWickets.empty());
  }
}

TEST(ScorecardSafety, AMissingCalendarLeavesTheMinutesOutAndSaysSo) {
  CardFixture f;
  f.fb.setBallInterval(60.0 / kSecondsPerDay);
  const int o = f.over(false);
  f.ball(o, f.dot(0, 1, 0));
  Ball out = f.dot(0, 1, 0);
  out.dismissal = Dismissal::Lbw;
  f.ball(o, out);
  f.db.exec(QStringLiteral("update MATCH set rfCalendar = 999 where rfMatch = %1").arg(f.m.match));

  const ScorecardModel& card = f.show(1);
  EXPECT_EQ(f.prompter.texts(ScriptedPrompter::Kind::Error), QStringList{"Calendar does not exist"});
  EXPECT_EQ(card.status[spDuration].text, " Duration:");
  EXPECT_EQ(batterRow(card, 0).in, "10:00");
  EXPECT_EQ(batterRow(card, 0).out, "10:01");
  EXPECT_EQ(batterRow(card, 0).mins, "");
  EXPECT_EQ(batterRow(card, 0).howOut, "LBW");
  EXPECT_EQ(card.total.wickets, 1);
}

TEST(ScorecardSafety, AnInningsTheDetailsCannotReachGivesAnEmptyCardAndAMessage) {
  CardFixture f;
  Ball four = f.dot(0, 1, 0);
  four.runs = 4;
  f.ball(f.over(false), four);
  std::vector<int> bat2, bowl2;
  InningsRow noUmpires;
  const int second = f.addInnings(f.m.opposition, f.m.home, &bat2, &bowl2, noUmpires);
  f.db.exec(QStringLiteral("update INNINGS set rfUmpire_Second = null where rfInnings = %1").arg(second));

  const ScorecardModel& card = f.show(1, second);
  EXPECT_EQ(f.prompter.texts(ScriptedPrompter::Kind::Error), QStringList{ScorecardEngine::kInningsNotShown});
  EXPECT_TRUE(card.batting.empty());
  EXPECT_FALSE(card.filled);
  f.engine->RefreshScorecard(424242, 1);
  EXPECT_TRUE(f.engine->model().batting.empty());
  // The next innings shows as ever.
  EXPECT_EQ(f.show(1).total.runs, 4);
}

TEST(ScorecardSafety, PenaltiesToTwoInningsOnOneBallStillCountTheBallOnce) {
  CardFixture f;
  std::vector<int> bat2, bowl2;
  const int second = f.addInnings(f.m.opposition, f.m.home, &bat2, &bowl2);
  const int o = f.over(false);
  Ball one = f.dot(0, 1, 0);
  one.runs = 1;
  f.ball(o, one);
  const int both = f.ball(o, f.dot(1, 0, 0));
  f.fb.inningsEvent(f.innings, both, 5);
  f.fb.inningsEvent(second, both, 3);
  f.ball(o, f.dot(1, 0, 0));

  const ScorecardModel& card = f.show(1);
  EXPECT_EQ(card.total.runs, 6);
  EXPECT_EQ(card.extras[exPenalty].text, "5");
  EXPECT_EQ(bowlerRow(card, 0).overCells, QStringList{QString::fromUtf8("1 E · [0-1]")});
  EXPECT_EQ(card.work.legalBalls, 2);
  const ScorecardModel& other = f.show(1, second);
  EXPECT_EQ(other.total.runs, 3);
}

TEST(ScorecardSafety, ADismissalKindOfTheUsersOwnIsAWicketOfNoBowler) {
  CardFixture f;
  f.db.exec("insert into DISMISSAL (rfDismissal, txBrief, txDescription) values (14, 'ABS', 'Absent')");
  Ball gone = f.dot(0, 1, 0);
  gone.dismissal = 14;
  f.ball(f.over(false), gone);
  const ScorecardModel& card = f.show(1);
  EXPECT_EQ(batterRow(card, 0).howOut, "Absent");
  EXPECT_EQ(batterRow(card, 0).bowler, "");
  EXPECT_EQ(card.total.wickets, 1);
  EXPECT_EQ(bowlerRow(card, 0).wickets, "0");
  EXPECT_EQ(bowlerRow(card, 0).overCells, QStringList{"X [0-0]"});
}

// Rows written before the ball window and the import refused such numbers, or by hand: each
// count is read as the nearest a ball can hold, nothing wraps, and the card names the first row.
TEST(ScorecardSafety, NumbersStoredBeyondWhatABallCanHoldAreCountedAsTheNearestAndNamed) {
  CardFixture f;
  const int o = f.over(false);
  std::vector<int> balls;
  for (int i = 0; i < 4; ++i) balls.push_back(f.ball(o, f.dot(0, 1, 0)));
  const int p = f.over(false);
  const int last = f.ball(p, f.dot(0, 1, 0));
  f.fb.commit();
  // Straight into the table, as no window or import lets them in.
  f.db.exec(QStringLiteral("update BALL set inRuns = 2147483647 where rfBall in (%1, %2)").arg(balls[1]).arg(balls[2]));
  f.db.exec(QStringLiteral("update BALL set inByes = -49 where rfBall = %1").arg(balls[3]));
  f.db.exec(QStringLiteral("update BALL set inRuns = -2147483647, inWide = 7 where rfBall = %1").arg(last));
  f.db.exec(QStringLiteral("insert into INNINGSEVENT (rfInnings, rfBall, inPenalty, txDescription) values (%1, %2, 2147483647, 'x')")
                .arg(f.innings)
                .arg(balls[0]));
  const ScorecardModel& card = f.show();
  // A penalty of 99, 9 + 9 runs, the byes none, the last ball a wide of no runs.
  EXPECT_EQ(card.total.runs, 118);
  EXPECT_EQ(batterRow(card, 0).runs, 18);
  EXPECT_EQ(card.extras[exPenalty].total, 99);
  EXPECT_EQ(card.extras[exByes].total, 0);
  EXPECT_EQ(card.extras[exWides].total, 1);
  EXPECT_EQ(bowlerRow(card, 0).runsConceded, 19);
  EXPECT_EQ(f.prompter.texts(ScriptedPrompter::Kind::Information),
            QStringList{"Over 1, ball 1 holds a number no ball can (Penalty must be from 0 to 99, not 2147483647): it "
                        "is counted as 99 until the ball is corrected."});
  EXPECT_TRUE(card.hasMessage(CardMessage::Kind::Information));
  // The total written back is the card's.
  EXPECT_EQ(f.db.scalar(QStringLiteral("select inScore from INNINGS where rfInnings = %1").arg(f.innings)).asInt(), 118);
}
