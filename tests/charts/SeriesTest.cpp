// The strip under a wagon wheel and the overs chart as data: bars, lines and wicket bubbles of
// small innings worked out by hand, and the overs chart of real innings against the engine's
// overs table.
#include <gtest/gtest.h>

#include "charts/ChartRows.h"
#include "charts/OversChart.h"
#include "charts/StripChart.h"
#include "scorecard/CardFixture.h"
#include "scoring/Notation.h"
#include "support/Cricsheet.h"

using namespace th;
using namespace th::test;

namespace {

using Opt = std::optional<int>;

// Two overs: a team penalty of 2 credited from another innings starts the first; the first
// holds a four and a leg bye of the batsman, a two of his partner and a dot carrying a team
// penalty of 5; the second, by another bowler, two wickets and a three.
struct StripFixture : CardFixture {
  StripFixture() {
    std::vector<int> b2, f2;
    const int other = addInnings(m.opposition, m.home, &b2, &f2);
    const int o0 = fb.over(other, 0, true);
    Ball away;
    away.batter = b2[0], away.nonStriker = b2[1], away.bowler = f2[10];
    fb.inningsEvent(innings, fb.ball(o0, away), 2);

    const int o1 = over();
    Ball four = dot(0, 1, 0);
    four.runs = 4, four.power = 100;
    ball(o1, four);
    Ball legBye = dot(0, 1, 0);
    legBye.legByes = 1;
    ball(o1, legBye);
    Ball two = dot(1, 0, 0);
    two.runs = 2;
    ball(o1, two);
    fb.inningsEvent(innings, ball(o1, dot(0, 1, 0)), 5);

    const int o2 = over();
    Ball bowled = dot(0, 1, 1);
    bowled.dismissal = 1;
    ball(o2, bowled);
    Ball caught = dot(2, 1, 1);
    caught.dismissal = 2;
    ball(o2, caught);
    Ball three = dot(3, 1, 1);
    three.runs = 3;
    ball(o2, three);
    connect();
  }
};

}  // namespace

TEST(StripChart, BarsSplitEachOverBetweenThePlayerAndTheRestWithEveryPenaltyAndStackedWickets) {
  StripFixture f;
  const InningsRows rows = ReadInningsRows(*f.dm, f.innings);
  EXPECT_EQ(rows.penaltyFromElsewhere, 2);

  const StripSeries bat = BatsmanStrip(rows, f.bat[0]);
  EXPECT_EQ(bat.overs, (std::vector<int>{1, 2}));
  // 2 from elsewhere + 4 + 1 + 2 + the penalty of 5 tied to the dot.
  EXPECT_EQ(bat.overTotals, (std::vector<int>{14, 3}));
  EXPECT_EQ(bat.playerBars, (std::vector<Opt>{4, std::nullopt}));
  EXPECT_EQ(bat.otherBars, (std::vector<Opt>{10, 3}));
  EXPECT_EQ(bat.highest, 14);
  ASSERT_EQ(bat.bubbles.size(), 2u);
  const double r = 0.045 * 14;
  EXPECT_DOUBLE_EQ(bat.bubbles[0].x, 1);
  EXPECT_DOUBLE_EQ(bat.bubbles[0].y, 3 + 0.066 * 14);
  EXPECT_DOUBLE_EQ(bat.bubbles[0].radius, r);
  EXPECT_DOUBLE_EQ(bat.bubbles[1].y, bat.bubbles[0].y + 2.2 * r);
  EXPECT_EQ(bat.bubbles[1].label, "2");
  EXPECT_TRUE(bat.wickets[0].player);   // he was bowled
  EXPECT_FALSE(bat.wickets[1].player);  // his partner was caught

  const WheelColours colours;
  const ChartSpec spec = StripSpec(bat, colours, {});
  EXPECT_EQ(spec.title, "Batsman's Runs");
  EXPECT_TRUE(spec.stacked);
  EXPECT_FALSE(spec.legend);
  EXPECT_EQ(spec.labels, (QStringList{"1", "2"}));
  ASSERT_NE(spec.barsNamed("Overs"), nullptr);
  EXPECT_EQ(spec.barsNamed("Overs")->colour, colours.player);
  EXPECT_EQ(spec.barsNamed("Batters")->colour, colours.innings);
  EXPECT_EQ(spec.bubbles[0].bubbles[0].colour, colours.player);
  EXPECT_EQ(spec.bubbles[0].bubbles[1].colour, colours.innings);

  const StripSeries bowler = BowlerStrip(rows, f.bowl[1]);
  EXPECT_EQ(bowler.playerBars, (std::vector<Opt>{std::nullopt, 3}));
  EXPECT_EQ(bowler.otherBars, (std::vector<Opt>{14, std::nullopt}));
  EXPECT_TRUE(bowler.wickets[0].player);
  EXPECT_TRUE(bowler.wickets[1].player);
  EXPECT_EQ(StripSpec(bowler, colours, {}).title, "Bowling Spells");
  EXPECT_FALSE(BowlerStrip(rows, f.bowl[0]).wickets[0].player);
}

TEST(StripChart, BubblesShrinkWithTheNumberOfBars) {
  const std::pair<int, double> cases[] = {{10, 1}, {40, 1}, {41, 0.8}, {60, 0.8}, {61, 0.7},
                                          {80, 0.7}, {81, 0.6}, {200, 0.6}, {201, 1}};
  for (auto [bars, factor] : cases) EXPECT_DOUBLE_EQ(StripBubbleFactor(bars), factor) << bars << " bars";
  double D = 0, C = 0;
  const std::tuple<int, double, double> overs[] = {{10, 1, 0.8},  {11, 1, 0.6},   {20, 1, 0.6},   {21, 1, 0.65},
                                                   {40, 1, 0.65}, {41, 0.8, 0.8}, {61, 0.7, 1},   {81, 0.6, 1},
                                                   {200, 0.6, 1}, {201, 1, 0.8}};
  for (auto [bars, d, c] : overs) {
    BubbleFactors(bars, D, C);
    EXPECT_DOUBLE_EQ(D, d) << bars << " bars";
    EXPECT_DOUBLE_EQ(C, c) << bars << " bars";
  }
}

// Seventeen wickets in one innings (rows no scorer could enter, but a database can hold): every
// one keeps its bubble, numbered on and stacked like the rest.
TEST(StripChart, ASeventeenthWicketIsPlacedLikeEveryOther) {
  CardFixture f;
  const int o = f.over();
  for (int i = 0; i < 17; ++i) {
    Ball b = f.dot(i % 10, i % 10 + 1, 0);
    b.dismissal = 5;
    f.ball(o, b);
  }
  f.connect();
  const InningsRows rows = ReadInningsRows(*f.dm, f.innings);
  const StripSeries s = BatsmanStrip(rows, f.bat[0]);
  ASSERT_EQ(s.bubbles.size(), 17u);
  EXPECT_EQ(s.bubbles[16].label, "17");
  EXPECT_DOUBLE_EQ(s.bubbles[16].y, s.bubbles[15].y + 2.2 * s.bubbles[16].radius);
  const OversInnings oi = OversInningsOf(rows);
  ASSERT_EQ(oi.wickets.size(), 17u);
  EXPECT_EQ(oi.wickets[16].wicket, 17);
  const ChartSpec spec = OversChartSpec(oi, "1st", nullptr, QString(), {});
  EXPECT_EQ(spec.bubblesNamed("Series5")->bubbles.size(), 17u);
}

namespace {

// Four overs: three completed (one with a wide, one with a team penalty tied to a dot, one with
// two wickets) and a fourth of four legal balls and a no-ball. A second innings of the match has
// only a wide, run out.
struct OversFixture : CardFixture {
  int second = 0;
  OversFixture() {
    const int o1 = over(true);
    for (int i = 0; i < 6; ++i) ball(o1, dot(0, 1, 0));
    Ball wide = dot(0, 1, 0);
    wide.wide = 1;
    ball(o1, wide);
    const int o2 = over(true);
    Ball four = dot(0, 1, 1);
    four.runs = 4, four.power = 100;
    ball(o2, four);
    fb.inningsEvent(innings, ball(o2, dot(0, 1, 1)), 5);
    for (int i = 0; i < 5; ++i) ball(o2, dot(0, 1, 1));
    const int o3 = over(true);
    Ball bowled = dot(0, 1, 0);
    bowled.dismissal = 1;
    ball(o3, bowled);
    Ball caught = dot(2, 1, 0);
    caught.dismissal = 2;
    ball(o3, caught);
    Ball single = dot(3, 1, 0);
    single.runs = 1;
    ball(o3, single);
    for (int i = 0; i < 3; ++i) ball(o3, dot(3, 1, 0));
    const int o4 = over(false);
    Ball two = dot(3, 1, 1);
    two.runs = 2;
    ball(o4, two);
    for (int i = 0; i < 3; ++i) ball(o4, dot(3, 1, 1));
    Ball noBall = dot(3, 1, 1);
    noBall.noBall = 1;
    ball(o4, noBall);

    std::vector<int> b2, f2;
    second = addInnings(m.opposition, m.home, &b2, &f2);
    Ball runOut;
    runOut.batter = b2[0], runOut.nonStriker = b2[1], runOut.bowler = f2[0], runOut.wide = 1, runOut.dismissal = 5;
    fb.ball(fb.over(second, 0, false), runOut);
    connect();
  }
};

}  // namespace

TEST(OversChart, OversRunsScoreAndRunRateOverByOver) {
  OversFixture f;
  const OversInnings a = OversInningsOf(ReadInningsRows(*f.dm, f.innings));
  EXPECT_EQ(a.overs, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(a.overTotals, (std::vector<int>{1, 9, 1, 3}));  // the tied penalty adds to its over
  EXPECT_EQ(a.progressive, (std::vector<int>{1, 10, 11, 14}));
  ASSERT_EQ(a.runRate.size(), 4u);
  EXPECT_DOUBLE_EQ(a.runRate[0], 1.0);
  EXPECT_DOUBLE_EQ(a.runRate[1], 5.0);
  EXPECT_DOUBLE_EQ(a.runRate[2], 11.0 / 3);
  // Three completed overs and four legal balls: 3.66668 overs.
  EXPECT_DOUBLE_EQ(OversOfBalls(22), 3.66668);
  EXPECT_DOUBLE_EQ(a.totalOvers, 3.66668);
  EXPECT_DOUBLE_EQ(a.runRate[3], 14 / 3.66668);
  EXPECT_DOUBLE_EQ(a.averageRunRate, 14 / 3.66668);
  EXPECT_EQ(a.finalScore, 14);
  EXPECT_EQ(a.highest, 9);
  ASSERT_EQ(a.wickets.size(), 2u);
  EXPECT_EQ(a.wickets[1].bar, 2);
  EXPECT_EQ(a.wickets[1].overTotal, 1);
  EXPECT_EQ(a.wickets[1].progressive, 11);

  const OversInnings b = OversInningsOf(ReadInningsRows(*f.dm, f.second));
  EXPECT_EQ(b.runRate, (std::vector<double>{0.0}));  // no legal ball
  EXPECT_DOUBLE_EQ(b.averageRunRate, 0);

  const std::vector<OtherInnings> others = ReadOtherInnings(*f.dm, f.innings);
  ASSERT_EQ(others.size(), 1u);
  EXPECT_EQ(others[0].rfInnings, f.second);
  EXPECT_EQ(others[0].text, "2 of " + f.db.scalar(QStringLiteral("select txDescription from CLUB where rfClub = %1")
                                                     .arg(f.m.opposition.club))
                                         .asString());
}

TEST(OversChart, WicketBubblesStandOverTheirOwnBarsAndStackTwoRadiiApart) {
  OversFixture f;
  const OversInnings a = OversInningsOf(ReadInningsRows(*f.dm, f.innings));
  const OversInnings b = OversInningsOf(ReadInningsRows(*f.dm, f.second));

  // Both "Overs", no "Total": scaled by the higher over total (9), 4 bars: D 1, C 0.8.
  OversOptions o;
  ChartSpec c = OversChartSpec(a, "1st Innings", &b, "2 of Them", o);
  EXPECT_EQ(c.title, "Overs Chart");
  EXPECT_EQ(c.pointsPerPage, 10);
  const double r = 0.012 * 9;
  const auto& bars1 = c.bubblesNamed("Series5")->bubbles;
  ASSERT_EQ(bars1.size(), 2u);
  EXPECT_DOUBLE_EQ(bars1[0].radius, r);
  EXPECT_DOUBLE_EQ(bars1[0].x, 2 - 0.8 * r);  // left of its over
  EXPECT_DOUBLE_EQ(bars1[0].y, 0.016 * 9 + 1);
  EXPECT_DOUBLE_EQ(bars1[1].y, bars1[0].y + 2 * r);
  const auto& bars2 = c.bubblesNamed("Series9")->bubbles;
  ASSERT_EQ(bars2.size(), 1u);
  EXPECT_DOUBLE_EQ(bars2[0].x, 0 + 0.8 * r);  // right of its over
  const auto& line1 = c.bubblesNamed("Series10")->bubbles;
  EXPECT_DOUBLE_EQ(line1[0].radius, 0.013 * 9);
  EXPECT_DOUBLE_EQ(line1[0].y, 11);
  EXPECT_DOUBLE_EQ(line1[1].y, 11 + 2 * 0.013 * 9);
  EXPECT_EQ(c.barsNamed("Series1")->title, "Overs Chart - 1st Innings");
  EXPECT_EQ(c.lineNamed("Series7")->title, "Progressive Score - 2 of Them");
  EXPECT_EQ(c.lineNamed("Series8")->title, "Run Rate - 2 of Them");
  EXPECT_EQ(c.barsNamed("Series6")->colour, QColor(255, 0, 0));
  EXPECT_EQ(c.lineNamed("Series3")->colour, QColor(0, 0, 255));
  EXPECT_FALSE(c.lineNamed("Series2")->visible);
  EXPECT_FALSE(c.lineNamed("Series4")->inLegend);

  // "Total" of the current innings: scaled by its final score, no sideways shift.
  o.total1 = true;
  c = OversChartSpec(a, "1st Innings", &b, "2 of Them", o);
  EXPECT_EQ(c.pointsPerPage, 0);
  const auto& shifted = c.bubblesNamed("Series5")->bubbles;
  EXPECT_DOUBLE_EQ(shifted[0].x, 2);
  EXPECT_DOUBLE_EQ(shifted[0].radius, 0.012 * 14);
  EXPECT_DOUBLE_EQ(c.bubblesNamed("Series10")->bubbles[0].radius, 0.013 * 14);
  EXPECT_TRUE(c.lineNamed("Series2")->visible);

  // "Total" of the compared innings only: scaled by its final score (1).
  o = {};
  o.total2 = true;
  c = OversChartSpec(a, "1st Innings", &b, "2 of Them", o);
  EXPECT_DOUBLE_EQ(c.bubblesNamed("Series11")->bubbles[0].radius, 0.013 * 1);
  EXPECT_DOUBLE_EQ(c.bubblesNamed("Series5")->bubbles[0].radius, 0.012 * 1);

  // Nothing compared: only the current innings' series, its bars scaled by its own highest over.
  o = {};
  c = OversChartSpec(a, "1st Innings", nullptr, QString(), o);
  EXPECT_EQ(c.barsNamed("Series6"), nullptr);
  EXPECT_DOUBLE_EQ(c.bubblesNamed("Series5")->bubbles[0].x, 2);
  EXPECT_DOUBLE_EQ(c.bubblesNamed("Series5")->bubbles[0].radius, 0.012 * 9);
}

// Real innings: the chart's runs per over and progressive score are the engine's overs table.
TEST(OversChart, RealInningsMatchTheEnginesOversTable) {
  TestDb db;
  FixtureBuilder fb(db.conn());
  const CricsheetMatch match = loadCricsheet(fb, cricsheetFile("odi_2019_wc_final_eng_v_nz.json"));
  ScriptedPrompter prompter;
  TdfmCricket dm(prompter);
  dm.Connect(db.path());
  CalendarDb calendar(dm);
  ScorecardEngine engine(dm, calendar);
  const bool aus = db.scalar("select blAustralian from CONTROLRECORD").asFlag();
  int checked = 0;
  for (const CardInnings& inn : match.innings) {
    SCOPED_TRACE(inn.team.toStdString());
    ASSERT_TRUE(engine.LayOutInnings(inn.innings));
    engine.RefreshScorecard(inn.innings, 0);
    const ScorecardModel& card = engine.model();
    const OversInnings chart = OversInningsOf(ReadInningsRows(dm, inn.innings));
    ASSERT_EQ(chart.overTotals.size(), card.overs.size());
    int wickets = 0;
    for (size_t k = 0; k < card.overs.size(); ++k) {
      EXPECT_EQ(chart.overTotals[k], card.overs[k].runs) << "over " << k + 1;
      while (static_cast<size_t>(wickets) < chart.wickets.size() && chart.wickets[wickets].bar == static_cast<int>(k))
        ++wickets;
      EXPECT_EQ(scoreSlashText(chart.progressive[k], wickets, aus), card.overs[k].score) << "over " << k + 1;
    }
    EXPECT_EQ(chart.finalScore, inn.total);
    EXPECT_DOUBLE_EQ(chart.totalOvers, OversOfBalls(inn.legalBalls));
    ++checked;
  }
  EXPECT_GE(checked, 2);
  dm.Disconnect();
}
