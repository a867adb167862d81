// The card of small innings, each built to show one thing the engine could get wrong.
#include <gtest/gtest.h>

#include "scorecard/CardFixture.h"
#include "scoring/Delivery.h"
#include "scoring/InningsEnd.h"

using namespace th;
using namespace th::test;

namespace {

// Balls of six (and a remainder) by two bowlers taking turns over by over, until `runs`.
void scoreRuns(CardFixture& f, int innings, const std::vector<int>& bat, const std::vector<int>& bowl, int runs) {
  int over = 0, inOver = 6, overNo = 0;
  while (runs > 0) {
    if (inOver == 6) {
      over = f.fb.over(innings, 0, true);
      inOver = 0;
      ++overNo;
    }
    Ball b;
    b.batter = bat[0];
    b.nonStriker = bat[1];
    b.bowler = bowl[static_cast<size_t>(overNo % 2)];
    b.runs = std::min(6, runs);
    runs -= b.runs;
    f.fb.ball(over, b);
    ++inOver;
  }
}

}  // namespace

TEST(ScorecardEngine, AWideWorthTwoIsTwoWidesChargedToTheBowlerAndNoBallFaced) {
  MatchTypeRow type;
  type.runsPerWide = 2;
  CardFixture f(type);
  Ball wide = f.dot(0, 1, 0);
  wide.wide = 1;
  f.ball(f.over(false), wide);

  const ScorecardModel& card = f.show();
  EXPECT_EQ(card.extras[exWides].total, 2);
  EXPECT_EQ(card.extras[exWides].text, "2");
  EXPECT_EQ(card.total.runs, 2);
  EXPECT_EQ(bowlerRow(card, 0).overCells, QStringList{"W2 [0-2]"});
  EXPECT_EQ(bowlerRow(card, 0).runs, "2");
  EXPECT_EQ(bowlerRow(card, 0).wides, "1");
  EXPECT_EQ(batterRow(card, 0).balls, 0);
  // Both batsmen are in: the striker who has only had a wide too.
  EXPECT_EQ(batterRow(card, 0).howOut, "Not Out");
  EXPECT_EQ(batterRow(card, 0).ballsFaced, "0");
  EXPECT_EQ(batterRow(card, 1).howOut, "Not Out");
  ASSERT_EQ(card.overs.size(), 1u);
  EXPECT_EQ(card.overs[0].runs, 2);
  // No legal ball yet: no rate to show.
  EXPECT_EQ(card.status[spRunRate].text, " Run Rate: ");
}

TEST(ScorecardEngine, ANoBallWithTwoByesIsThreeNoBallsAndNoByes) {
  CardFixture f;
  Ball nb = f.dot(0, 1, 0);
  nb.noBall = 1;
  nb.byes = 2;
  f.ball(f.over(false), nb);

  const ScorecardModel& card = f.show();
  EXPECT_EQ(bowlerRow(card, 0).overCells, QStringList{"NB2 [0-3]"});
  EXPECT_EQ(card.extras[exNoBalls].total, 3);
  EXPECT_EQ(card.extras[exNoBalls].text, "3");
  EXPECT_EQ(card.extras[exByes].total, 0);
  EXPECT_EQ(card.extras[exByes].text, "");
  EXPECT_EQ(bowlerRow(card, 0).runs, "3");
  EXPECT_EQ(batterRow(card, 0).balls, 1);  // a no-ball is faced
}

// A completed over whose last legal ball takes a wicket, in both notations.
TEST(ScorecardEngine, AWicketOnTheLastBallEndsTheOverCellAndTheFiguresFollowTheNotation) {
  for (const bool aus : {true, false}) {
    SCOPED_TRACE(aus ? "Australian" : "runs first");
    CardFixture f;
    f.setAustralian(aus);
    const int o = f.over(true);
    f.ball(o, f.dot(0, 1, 0));
    Ball one = f.dot(0, 1, 0);
    one.runs = 1;
    f.ball(o, one);
    f.ball(o, f.dot(1, 0, 0));
    Ball four = f.dot(1, 0, 0);
    four.runs = 4;
    f.ball(o, four);
    f.ball(o, f.dot(1, 0, 0));
    Ball bowled = f.dot(1, 0, 0);
    bowled.dismissal = Dismissal::Bowled;
    f.ball(o, bowled);

    const ScorecardModel& card = f.show();
    const QString figures = aus ? "1-5" : "5-1";
    EXPECT_EQ(bowlerRow(card, 0).overCells, QStringList{QString::fromUtf8("· 1 · 4 · X [") + figures + "]"});
    EXPECT_EQ(bowlerRow(card, 0).over, "1");
    EXPECT_EQ(bowlerRow(card, 0).maidens, "0");
    EXPECT_EQ(bowlerRow(card, 0).wickets, "1");
    EXPECT_EQ(bowlerRow(card, 0).runs, "5");
    EXPECT_EQ(bowlerRow(card, 0).economy, "5.00");
    const BattingRow& out = batterRow(card, 1);
    EXPECT_EQ(out.runsAsScored, "4 >>");
    EXPECT_EQ(out.howOut, "Bowled");
    EXPECT_EQ(out.bowler, "P01 South1");
    EXPECT_EQ(out.ballsFaced, "4");
    EXPECT_EQ(out.total, "4");
    EXPECT_EQ(out.sr, "100.00");
    EXPECT_EQ(batterRow(card, 0).howOut, "Not Out");
    EXPECT_EQ(batterRow(card, 0).sr, "50.00");
    ASSERT_EQ(card.fallOfWickets.size(), 1u);
    EXPECT_EQ(card.fallOfWickets[0].heading, aus ? "1 for 5" : "5 for 1");
    EXPECT_EQ(card.fallOfWickets[0].outgoing, "P02 North1");
    EXPECT_EQ(card.fallOfWickets[0].notOut, "P01 North1(1)");
    EXPECT_EQ(card.total.text, aus ? "1 for" : "For 1 wickets");
    ASSERT_EQ(card.overs.size(), 1u);
    EXPECT_EQ(card.overs[0].score, aus ? "1/5" : "5/1");
    EXPECT_EQ(card.overs[0].bowler, "P01 South1");
    // The grids place WKTS and RUNS by the notation.
    const CardGrid g = card.bowlingGrid();
    const int wkts = g.cols - 3 + (aus ? 0 : 1);
    EXPECT_EQ(g.text(0, wkts), "WKTS");
    EXPECT_EQ(g.text(1, wkts), "1");
    EXPECT_EQ(card.wicketsGrid().text(0, 2), aus ? "2 for" : "for 2");
  }
}

// The score at the fall of a wicket off a wide includes the whole wide.
TEST(ScorecardEngine, TheFallOfAWicketOffAWideCountsTheWholeWide) {
  MatchTypeRow type;
  type.runsPerWide = 2;
  CardFixture f(type);
  const int o = f.over(false);
  Ball one = f.dot(0, 1, 0);
  one.runs = 1;
  f.ball(o, one);
  Ball stumped = f.dot(1, 0, 0);
  stumped.wide = 1;
  stumped.dismissal = Dismissal::Stumped;
  stumped.fielder = f.bowl[4];
  f.ball(o, stumped);

  const ScorecardModel& card = f.show();
  ASSERT_EQ(card.fallOfWickets.size(), 1u);
  EXPECT_EQ(card.fallOfWickets[0].heading, "1 for 3");
  EXPECT_EQ(card.overs[0].score, "1/3");
  EXPECT_EQ(card.total.runs, 3);
  EXPECT_EQ(batterRow(card, 1).howOut, "Stumped by P05 South1");
  EXPECT_EQ(bowlerRow(card, 0).overCells, QStringList{"1 W2X [1-3]"});
}

TEST(ScorecardEngine, TwoBowlersInOneOverShareItAndEachCountsHisBalls) {
  CardFixture f;
  const int shared = f.over(false);  // a changed bowler leaves the over not completed
  for (int i = 0; i < 3; ++i) f.ball(shared, f.dot(0, 1, 0));
  for (int i = 0; i < 3; ++i) f.ball(shared, f.dot(0, 1, 1));
  const int maiden = f.over(true);
  for (int i = 0; i < 6; ++i) f.ball(maiden, f.dot(1, 0, 2));

  const ScorecardModel& card = f.show();
  ASSERT_EQ(card.overs.size(), 2u);
  EXPECT_EQ(card.overs[0].bowler, "P01 South1/P02 South1");
  EXPECT_EQ(card.overs[1].bowler, "P03 South1");
  for (int b : {0, 1}) {
    EXPECT_EQ(bowlerRow(card, b).over, "0.3");
    EXPECT_EQ(bowlerRow(card, b).maidens, "0");
    EXPECT_EQ(bowlerRow(card, b).overCells, QStringList{QString::fromUtf8("· · · [0-0]")});
  }
  EXPECT_EQ(bowlerRow(card, 2).maidens, "1");
  EXPECT_EQ(bowlerRow(card, 2).over, "1");
  EXPECT_EQ(card.status[spRunRate].text, " Run Rate: 0.00");
  EXPECT_EQ(card.work.legalBalls, 12);
}

TEST(ScorecardEngine, LeadOrDeficitAgainstTheOtherSide) {
  struct Case {
    int first;
    int second;
    const char* lead;
  };
  const Case cases[] = {
      {151, 150, "Southbank 1 trails by 1 run"},   {200, 150, "Southbank 1 trails by 50 runs"},
      {100, 101, "Southbank 1 leads by 1 run"},    {100, 150, "Southbank 1 leads by 50 runs"},
      {120, 120, "Scores are level"},              {0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lead);
    CardFixture f;
    f.db.exec(QStringLiteral("update INNINGS set inScore = %1 where rfInnings = %2").arg(c.first).arg(f.innings));
    std::vector<int> bat, bowl;
    const int second = f.addInnings(f.m.opposition, f.m.home, &bat, &bowl);
    scoreRuns(f, second, bat, bowl, c.second);
    const ScorecardModel& card = f.show(1, second);
    EXPECT_EQ(card.total.runs, c.second);
    EXPECT_EQ(card.status[spLead].text, c.lead);
    EXPECT_EQ(card.status[spLead].width, PanelWidth::TextPlus20);
  }
}

TEST(ScorecardEngine, RequiredRateAndProjectionsOfTheLastLimitedOversInnings) {
  MatchTypeRow type;
  type.maxOvers = 40;
  CardFixture f(type);
  f.db.exec(QStringLiteral("update INNINGS set inScore = 200 where rfInnings = %1").arg(f.innings));
  std::vector<int> bat, bowl;
  const int second = f.addInnings(f.m.opposition, f.m.home, &bat, &bowl);
  // 30 overs of five runs each from five bowlers: 150 after 180 balls.
  for (int ov = 0; ov < 30; ++ov) {
    const int o = f.fb.over(second, 0, true);
    for (int b = 0; b < 6; ++b) {
      Ball s;
      s.batter = bat[0];
      s.nonStriker = bat[1];
      s.bowler = bowl[static_cast<size_t>(ov % 5)];
      s.runs = b == 0 ? 4 : b == 1 ? 1 : 0;
      f.fb.ball(o, s);
    }
  }
  const ScorecardModel& card = f.show(1, second);
  EXPECT_EQ(card.total.runs, 150);
  EXPECT_EQ(card.status[spRunRate].text, " Run Rate: 5.00");
  EXPECT_EQ(card.status[spLead].text, "Southbank 1 trails by 50 runs");
  EXPECT_EQ(card.status[spRequiredRate].text, "Required run rate: 5.10 (51 runs from 60 balls)");
  EXPECT_EQ(card.status[spProjected].text,
            "Projected scores: 5.00/Over: 200;  6.00/Over: 210;  7.00/Over: 220;  8.00/Over: 230");
  EXPECT_TRUE(f.prompter.shown.isEmpty());

  // The first innings is not the last one: no rate, no projection.
  const ScorecardModel& first = f.show(1, f.innings);
  EXPECT_EQ(first.status[spRequiredRate].text, "");
  EXPECT_EQ(first.status[spProjected].text, "");
}

// The card's required rate and the ball window's band read one rule of the end of an innings: a
// side short of players is all out when no partner is left, and a batsman retired and not back is
// no partner. While the innings goes on the rate shows; once it is over, neither rate nor
// projections.
TEST(ScorecardEngine, TheRequiredRateEndsWhereTheBallWindowSaysTheInningsIsOver) {
  const struct {
    const char* what;
    int players;  // of each side
    int wickets;
    bool retired;  // one more batsman retired and not back
    bool over;
  } cases[] = {
      {"a side of six, four down", 6, 4, false, false},
      {"a side of six, five down", 6, 5, false, true},
      {"eight down and one retired", 11, 8, true, false},
      {"nine down and one retired", 11, 9, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MatchTypeRow type;
    type.maxOvers = 40;
    CardFixture f(type, c.players);
    f.db.exec(QStringLiteral("update INNINGS set inScore = 200 where rfInnings = %1").arg(f.innings));
    std::vector<int> bat, bowl;
    const int second = f.addInnings(f.m.opposition, f.m.home, &bat, &bowl);
    // The last man stays in; each of the others is bowled, or retires, in turn.
    const int o = f.fb.over(second, 0, false);
    size_t next = 0;
    auto row = [&](int dismissal) {
      Ball b;
      b.batter = bat[next++];
      b.nonStriker = bat.back();
      b.bowler = bowl[0];
      b.dismissal = dismissal;
      f.fb.ball(o, b);
    };
    Ball four;
    four.batter = bat[0];
    four.nonStriker = bat.back();
    four.bowler = bowl[0];
    four.runs = 4;
    f.fb.ball(o, four);
    if (c.retired) row(Dismissal::Retired);
    for (int w = 0; w < c.wickets; ++w) row(Dismissal::Bowled);

    const ScorecardModel& card = f.show(1, second);
    EXPECT_EQ(card.total.wickets, c.wickets);
    EXPECT_EQ(card.status[spLead].text, "Southbank 1 trails by 196 runs");
    const int balls = 1 + c.wickets;
    EXPECT_EQ(card.status[spRequiredRate].text,
              c.over ? QString()
                     : QStringLiteral("Required run rate: %1 (197 runs from %2 balls)")
                           .arg(formatFixed2(197 * 6.0 / (240 - balls)))
                           .arg(240 - balls));
    EXPECT_EQ(card.status[spProjected].text.isEmpty(), c.over);
    MatchRules rules;
    rules.inMaxOvers = 40;
    rules.blLimitedOvers = true;
    const InningsEnd end = ReadInningsEnd(*f.dm, second, rules, c.players, false);
    EXPECT_EQ(end.over(), c.over);
    if (c.over) EXPECT_EQ(end.text, QStringLiteral("All out for 4 - the innings is over"));
  }
}

TEST(ScorecardEngine, ARevisedTargetReplacesTheFirstInningsScoreAndOvers) {
  MatchTypeRow type;
  type.maxOvers = 40;
  CardFixture f(type);
  f.db.exec(QStringLiteral("update INNINGS set inScore = 250 where rfInnings = %1").arg(f.innings));
  std::vector<int> bat, bowl;
  InningsRow target;
  target.targetScore = 180;
  target.targetOvers = 30;
  const int second = f.addInnings(f.m.opposition, f.m.home, &bat, &bowl, target);
  scoreRuns(f, second, bat, bowl, 60);  // ten balls of six: two overs, the second of four balls

  const ScorecardModel& card = f.show(1, second);
  EXPECT_EQ(card.status[spLead].text, "Southbank 1 trails by 120 runs");
  // 30 overs less 12 balls (the second over is completed, so it counts six).
  EXPECT_EQ(card.status[spRequiredRate].text, "Required run rate: 4.32 (121 runs from 168 balls)");
}

TEST(ScorecardEngine, ARunOutOfTheNonStrikerDismissesHimAndCreditsNoBowler) {
  CardFixture f;
  const int o = f.over(false);
  Ball runOut = f.dot(0, 1, 0);
  runOut.runs = 1;
  runOut.dismissal = Dismissal::RunOut;
  runOut.nonStrikerOut = true;
  runOut.fielder = f.bowl[3];
  f.ball(o, runOut);
  f.ball(o, f.dot(2, 0, 0));

  const ScorecardModel& card = f.show();
  const BattingRow& out = batterRow(card, 1);
  EXPECT_EQ(out.howOut, "Run Out by P04 South1");
  EXPECT_EQ(out.bowler, "");
  EXPECT_EQ(out.runsAsScored, " >>");
  EXPECT_EQ(out.ballsFaced, "0");
  EXPECT_EQ(batterRow(card, 0).runs, 1);
  EXPECT_EQ(batterRow(card, 0).howOut, "Not Out");
  ASSERT_EQ(card.fallOfWickets.size(), 1u);
  EXPECT_EQ(card.fallOfWickets[0].outgoing, "P02 North1");
  EXPECT_EQ(card.fallOfWickets[0].notOut, "P01 North1(1)");
  EXPECT_EQ(bowlerRow(card, 0).wickets, "0");
  EXPECT_EQ(bowlerRow(card, 0).overCells, QStringList{QString::fromUtf8("1R · [0-1]")});
  // His time out is the run out's; the striker batted on.
  EXPECT_FALSE(out.out.isEmpty());
  EXPECT_TRUE(batterRow(card, 0).out.isEmpty());
}

TEST(ScorecardEngine, ARetiredBatsmanWhoComesBackIsNotOutAndNoWicketFell) {
  CardFixture f;
  const int o = f.over(false);
  Ball one = f.dot(0, 1, 0);
  one.runs = 1;
  f.ball(o, one);
  Ball retire = f.dot(1, 0, 0);  // the striker leaves between deliveries
  retire.dismissal = Dismissal::Retired;
  f.ball(o, retire);
  Ball bowled = f.dot(2, 0, 0);
  bowled.dismissal = Dismissal::Bowled;
  f.ball(o, bowled);
  Ball back = f.dot(1, 0, 0);  // he is back, and hits a four
  back.runs = 4;
  f.ball(o, back);
  Ball caught = f.dot(1, 0, 0);
  caught.dismissal = Dismissal::Caught;
  caught.fielder = f.bowl[0];
  f.ball(o, caught);
  // The next man retires and does not come back.
  Ball gone = f.dot(3, 0, 0);
  gone.dismissal = Dismissal::Retired;
  f.ball(o, gone);

  const ScorecardModel& card = f.show();
  EXPECT_EQ(batterRow(card, 1).howOut, "Caught and Bowled");
  EXPECT_EQ(batterRow(card, 1).runsAsScored, "4 >>");
  EXPECT_EQ(batterRow(card, 1).bowler, "P01 South1");
  EXPECT_EQ(batterRow(card, 1).balls, 2);
  EXPECT_EQ(batterRow(card, 2).howOut, "Bowled");
  EXPECT_EQ(batterRow(card, 3).howOut, "Retired Not Out");
  EXPECT_EQ(batterRow(card, 3).runsAsScored, "");
  EXPECT_EQ(batterRow(card, 0).howOut, "Not Out");
  EXPECT_EQ(card.total.wickets, 2);
  ASSERT_EQ(card.fallOfWickets.size(), 2u);
  EXPECT_EQ(card.fallOfWickets[0].outgoing, "P03 North1");
  EXPECT_EQ(card.fallOfWickets[1].outgoing, "P02 North1");
  // Retirements are events: no ball bowled, the symbol E.
  EXPECT_EQ(bowlerRow(card, 0).overCells, QStringList{QString::fromUtf8("1 E X 4 X E [2-5]")});
  EXPECT_EQ(bowlerRow(card, 0).over, "0.4");
}

TEST(ScorecardEngine, TeamPenaltiesCountForTheInningsTheyCredit) {
  CardFixture f;
  std::vector<int> bat2, bowl2;
  const int second = f.addInnings(f.m.opposition, f.m.home, &bat2, &bowl2);
  const int o = f.over(false);
  f.ball(o, f.dot(0, 1, 0));
  // Awarded during this innings to the other side: an event here, five runs there.
  const int awarded = f.ball(o, f.dot(0, 1, 0));
  f.fb.inningsEvent(second, awarded, 5);
  // Awarded to this innings on one of its own rows.
  const int own = f.ball(o, f.dot(0, 1, 0));
  f.fb.inningsEvent(f.innings, own, 7);

  const ScorecardModel& first = f.show();
  EXPECT_EQ(bowlerRow(first, 0).overCells, QStringList{QString::fromUtf8("· E E [0-0]")});
  EXPECT_EQ(batterRow(first, 0).balls, 1);
  EXPECT_EQ(first.extras[exPenalty].total, 7);
  EXPECT_EQ(first.extras[exPenalty].text, "7");
  EXPECT_EQ(first.total.runs, 7);
  EXPECT_EQ(first.work.legalBalls, 1);

  const int o2 = f.fb.over(second, 0, false);
  Ball five;
  five.batter = bat2[0];
  five.nonStriker = bat2[1];
  five.bowler = bowl2[0];
  five.penalty = true;
  f.fb.ball(o2, five);
  const ScorecardModel& card = f.show(1, second);
  EXPECT_EQ(card.extras[exPenalty].total, 10);
  EXPECT_EQ(card.extras[exPenalty].text, "5 5");
  EXPECT_EQ(card.total.runs, 10);
  EXPECT_EQ(bowlerRow(card, 0).overCells, QStringList{"P [0-0]"});
  ASSERT_EQ(card.overs.size(), 1u);
  EXPECT_EQ(card.overs[0].runs, 5);  // the penalty from elsewhere counts before the first over
  EXPECT_EQ(card.overs[0].score, "0/10");
}

TEST(ScorecardEngine, OverLimitsGiveOneInformationMessage) {
  struct Case {
    int maxOvers;
    int perBowler;
    int overs;
    int bowlers;  // taking turns
    QString expected;
  };
  const Case cases[] = {
      {2, 10, 3, 2, ScorecardEngine::kMaxOversExceeded},
      {10, 1, 3, 2, ScorecardEngine::kBowlerOversExceeded},
      {2, 1, 3, 1, ScorecardEngine::kMaxOversExceeded},  // both exceeded: only the first
      {3, 2, 3, 2, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected.toStdString());
    MatchTypeRow type;
    type.maxOvers = c.maxOvers;
    type.maxOversPerBowler = c.perBowler;
    CardFixture f(type);
    for (int ov = 0; ov < c.overs; ++ov) {
      const int o = f.over(true);
      for (int b = 0; b < 6; ++b) f.ball(o, f.dot(0, 1, ov % c.bowlers));
    }
    const ScorecardModel& card = f.show();
    const QStringList shown = f.prompter.texts(ScriptedPrompter::Kind::Information);
    if (c.expected.isEmpty()) {
      EXPECT_TRUE(shown.isEmpty());
    } else {
      EXPECT_EQ(shown, QStringList{c.expected});
      EXPECT_TRUE(card.hasMessage(CardMessage::Kind::Information));
    }
    // The grids grow to hold every over rather than writing past their end.
    EXPECT_EQ(card.oversGrid().rows, std::max(c.maxOvers, c.overs) + 1);
    EXPECT_EQ(card.bowlingGrid().cols, std::max(c.perBowler, (c.overs + c.bowlers - 1) / c.bowlers) + 8);
  }
}

// Captions lose their position and captain's mark; plain names are taken whole.
TEST(ScorecardEngine, NamesWithStopsSurviveOnTheCard) {
  CardFixture f;
  f.db.exec(QStringLiteral("update PLAYER set txFirstName = 'A.B.', txLastName = 'de Villiers' where rfPlayer = %1")
                .arg(f.m.opposition.players[3]));
  f.db.exec(QStringLiteral("update PLAYER set txFirstName = 'J.R.', txLastName = 'Smith' where rfPlayer = %1")
                .arg(f.m.home.players[0]));
  f.db.exec(QStringLiteral("update TEAMPLAYER set blCaptain = 1 where rfTeamPlayer = %1").arg(f.bat[0]));
  Ball caught = f.dot(0, 1, 0);
  caught.dismissal = Dismissal::Caught;
  caught.fielder = f.bowl[3];
  f.ball(f.over(false), caught);
  const ScorecardModel& card = f.show(1);
  EXPECT_EQ(batterRow(card, 0).batsman, QString::fromUtf8("1. J.R. Smith ©"));
  EXPECT_EQ(batterRow(card, 0).howOut, "Caught by A.B. de Villiers");
  ASSERT_EQ(card.fallOfWickets.size(), 1u);
  EXPECT_EQ(card.fallOfWickets[0].outgoing, "J.R. Smith");
}
