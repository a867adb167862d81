// The wagon wheels as data, read from a real database: where each stroke ends, its colour, the
// sector totals, the labels of each side, the ball-by-ball records and their statistics.
#include <gtest/gtest.h>

#include "charts/ChartRows.h"
#include "charts/WagonWheel.h"
#include "scorecard/CardFixture.h"

using namespace th;
using namespace th::test;

namespace {

const QString kDot = QString(QChar(0x00B7));
const WheelColours kColours;

// 400 × 400 at 96 dpi: R = 170, F = 165, centre (200, 200).
const QSize kSize(400, 400);

void setLeftHanded(CardFixture& f, int rfTeamPlayer) {
  f.db.exec(QStringLiteral("update PLAYER set txBattingStance = 'L' where rfPlayer = "
                           "(select rfPlayer from TEAMPLAYER where rfTeamPlayer = %1)")
                .arg(rfTeamPlayer));
}

std::vector<QString> tokens(const WheelSeries& w) {
  std::vector<QString> out;
  for (const RecordToken& t : w.record) out.push_back(t.text);
  return out;
}

}  // namespace

TEST(WagonWheel, EachStrokeEndsAtItsAngleAndPowerInTheColourOfWhatItWasWorth) {
  CardFixture f;
  struct Case {
    const char* name;
    int angle, power, runs, wide;
    QPoint end;  // worked out by hand on the 400 × 400 picture
    QColor colour;
  };
  const Case cases[] = {
      {"single to the left", 0, 50, 1, 0, {118, 200}, kColours.other},
      // cos 60° in doubles is a hair above 0.5: 82.50000000000001 rounds up to 83.
      {"four reaches the circle", 60, 100, 4, 0, {117, 57}, kColours.fours},
      {"six goes 5% beyond it", 90, 105, 6, 0, {200, 27}, kColours.sixes},
      // and cos 120° a hair above −0.5: −49.49999999999998 rounds to −49.
      {"two", 120, 60, 2, 0, {249, 114}, kColours.twos},
      {"three to the right", 180, 70, 3, 0, {315, 200}, kColours.threes},
      {"dot behind the batsman", 270, 30, 0, 0, {200, 249}, kColours.dots},
      {"angle 360 is drawn", 360, 40, 1, 0, {134, 200}, kColours.other},
      {"scoreless at power 100 is not a dot line", 45, 100, 0, 0, {83, 83}, kColours.fours},
      {"wide", 0, 0, 0, 1, {200, 200}, kColours.dots},
  };
  const int o = f.over();
  for (const Case& c : cases) {
    Ball b = f.dot(0, 1, 0);
    b.angle = c.angle;
    b.power = c.power;
    b.runs = c.runs;
    b.wide = c.wide;
    f.ball(o, b);
  }
  // A stroke of unknown power, in the next over: counted, never drawn.
  Ball unknown = f.dot(0, 1, 1);
  unknown.angle = 10;
  unknown.power = -1;
  unknown.runs = 1;
  f.ball(f.over(), unknown);
  f.connect();

  const InningsRows rows = ReadInningsRows(*f.dm, f.innings);
  const WheelSeries w = BatsmanWheel(WheelRows(rows, f.bat[0], false), false);
  const WheelPicture p = WheelPictureOf(w, kSize, 1.0, kColours);
  EXPECT_EQ(p.geometry.F, 165);
  ASSERT_EQ(p.strokes.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(p.strokes[i].from, QPoint(200, 200));
    EXPECT_EQ(p.strokes[i].to, cases[i].end);
    EXPECT_EQ(p.strokes[i].colour, cases[i].colour);
    EXPECT_EQ(p.strokes[i].width, 2);
  }
  // 0–59: 1 + 0 + the wide's 0; 60–89: 4; 90–119: 6; 120–179: 2; 180–269: 3; 270–359: 0. The
  // stroke at 360 and the one of unknown power add to none.
  EXPECT_EQ(w.sectorTotals, (std::array<int, 6>{1, 4, 6, 2, 3, 0}));
  ASSERT_EQ(p.totals.size(), 6u);
  EXPECT_EQ(p.totals[1].text, "4");
  EXPECT_EQ(p.totals[1].colour, QColor(255, 0, 0));
  EXPECT_TRUE(p.totals[1].bold);

  EXPECT_EQ(tokens(w), (std::vector<QString>{"1", "4", "6", "2", "3", kDot, "1", kDot, kDot, " | ", "1"}));
  EXPECT_EQ(w.record[1].kind, StrokeKind::Four);
  EXPECT_EQ(w.record[3].kind, StrokeKind::Two);
  EXPECT_TRUE(w.record[5].plain && w.record[5].bold);
  EXPECT_TRUE(w.record[9].bold);
  const WheelStatistics& s = w.stats;
  EXPECT_EQ(s.ballsFaced, 9);  // the wide is no ball faced
  EXPECT_EQ(s.sixes, 1);
  EXPECT_EQ(s.fours, 1);
  EXPECT_EQ(s.threes, 1);
  EXPECT_EQ(s.twos, 1);
  EXPECT_EQ(s.other, 3);
  EXPECT_EQ(s.dots, 3);
  EXPECT_EQ(s.total, 18);
}

// A left-hander's wheel turns its labels round and keeps his strokes where they were stored;
// the bowler's wheel shows the same strokes mirrored, under right-handed labels.
TEST(WagonWheel, LeftHandersLabelsChangeSidesAndTheBowlersWheelMirrorsTheirStrokes) {
  CardFixture f;
  setLeftHanded(f, f.bat[0]);
  const int o = f.over();
  const int angles[] = {0, 60, 90, 180, 250, 300, 359};
  for (int a : angles) {
    Ball b = f.dot(0, 1, 0);
    b.angle = a;
    b.power = 50;
    b.runs = 1;
    f.ball(o, b);
  }
  f.connect();
  const InningsRows rows = ReadInningsRows(*f.dm, f.innings);
  const QHash<int, InningsPlayer> players = ReadInningsPlayers(*f.dm, f.innings);
  ASSERT_TRUE(players.value(f.bat[0]).leftHanded);
  EXPECT_FALSE(players.value(f.bat[1]).leftHanded);

  struct Label {
    const char* text;
    QPoint at;
  };
  auto labels = [](const WheelPicture& p) {
    std::vector<std::pair<QString, QPoint>> out;
    for (const WheelText& t : p.labels) out.emplace_back(t.text, t.topLeft);
    return out;
  };
  // L = 170 × 125 div 100 = 212; upper labels at y = 30, lower at 370.
  const WheelSeries batsman = BatsmanWheel(WheelRows(rows, f.bat[0], false), players.value(f.bat[0]).leftHanded);
  EXPECT_EQ(labels(WheelPictureOf(batsman, kSize, 1.0, kColours)),
            (std::vector<std::pair<QString, QPoint>>{{"Off", {94, 30}},
                                                      {"On", {286, 30}},
                                                      {"Fine Leg", {283, 370}},  // lower right, as at 250°
                                                      {"3rd Man", {84, 370}}}));
  std::vector<int> drawn;
  for (const WheelStroke& s : batsman.strokes) drawn.push_back(s.angle);
  EXPECT_EQ(drawn, std::vector<int>(std::begin(angles), std::end(angles)));

  const WheelSeries bowler =
      BowlerWheel(WheelRows(rows, f.bowl[0], true), rows.rules, [&](int p) { return players.value(p).leftHanded; });
  drawn.clear();
  for (const WheelStroke& s : bowler.strokes) drawn.push_back(s.angle);
  EXPECT_EQ(drawn, (std::vector<int>{180, 120, 90, 0, 290, 240, 181}));
  EXPECT_EQ(labels(WheelPictureOf(bowler, kSize, 1.0, kColours)),
            (std::vector<std::pair<QString, QPoint>>{
                {"On", {94, 30}}, {"Off", {306, 30}}, {"3rd Man", {283, 370}}, {"Fine Leg", {64, 370}}}));
  // Mirrored strokes fall in the mirrored sectors: 180 → 180–269, 120 → 120–179, 0 → 0–59 …
  EXPECT_EQ(bowler.sectorTotals, (std::array<int, 6>{1, 0, 1, 1, 3, 1}));
}

// The bowler's record: one token per delivery, his runs conceded, and fours, sixes and wickets
// judged by the stroke and the dismissal, not by what the ball cost him.
TEST(WagonWheel, BowlersRecordJudgesFoursBySixesByTheStrokeAndCountsEveryWicketOfHis) {
  MatchTypeRow type;
  type.runsPerNoBall = 1;
  type.runsPerWide = 1;
  CardFixture f(type);
  struct Case {
    const char* name;
    Ball ball;
    const char* token;
    StrokeKind kind;
  };
  auto row = [&](Ball b) {
    Ball r = f.dot(0, 1, 0);
    r.runs = b.runs, r.byes = b.byes, r.legByes = b.legByes, r.wide = b.wide, r.noBall = b.noBall;
    r.dismissal = b.dismissal, r.power = b.power, r.angle = 90;
    return r;
  };
  const Case cases[] = {
      {"no-ball hit for four", {.runs = 4, .noBall = 1, .power = 100}, "N4", StrokeKind::Four},
      {"wide with three byes", {.byes = 3, .wide = 1}, "W4", StrokeKind::Other},
      {"stumped off a wide", {.wide = 1, .dismissal = 3}, "WX", StrokeKind::Other},
      {"no-ball with two byes", {.byes = 2, .noBall = 1}, "NB2", StrokeKind::Other},
      {"bowled", {.dismissal = 1}, "X", StrokeKind::Dot},
      {"two leg byes", {.legByes = 2}, "L2", StrokeKind::Dot},
      {"six", {.runs = 6, .power = 105}, "6", StrokeKind::Six},
      {"two", {.runs = 2, .power = 40}, "2", StrokeKind::Two},
      {"run out", {.dismissal = 5}, "R", StrokeKind::Dot},  // no wicket of his
  };
  const int o = f.over();
  for (const Case& c : cases) f.ball(o, row(c.ball));
  f.connect();
  const InningsRows rows = ReadInningsRows(*f.dm, f.innings);
  const WheelSeries w = BowlerWheel(WheelRows(rows, f.bowl[0], true), rows.rules, {});
  ASSERT_EQ(w.record.size(), std::size(cases));
  ASSERT_EQ(w.strokes.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(w.record[i].text, cases[i].token);
    EXPECT_EQ(w.strokes[i].kind, cases[i].kind);
    if (cases[i].kind != StrokeKind::Dot) EXPECT_EQ(w.record[i].kind, cases[i].kind);
  }
  EXPECT_EQ(w.strokes[3].value, 3);  // two byes and the no-ball's one
  const WheelStatistics& s = w.stats;
  EXPECT_EQ(s.total, 5 + 4 + 1 + 3 + 6 + 2);
  EXPECT_EQ(s.fours, 1);
  EXPECT_EQ(s.sixes, 1);
  EXPECT_EQ(s.twos, 1);
  EXPECT_EQ(s.threes, 0);
  EXPECT_EQ(s.other, 1 + 4 + 1 + 3);  // the no-ball's run of the four is an other run
  EXPECT_EQ(s.dots, 3);
  EXPECT_EQ(s.wickets, 2);  // the stumping off the wide as well, not the run out
  EXPECT_EQ(s.total, 4 * s.fours + 6 * s.sixes + 2 * s.twos + 3 * s.threes + s.other);
}

// Rows that are not deliveries never reach a wheel; a player with none gets an empty field.
TEST(WagonWheel, EventsStayOffTheWheelAndAPlayerWithoutDeliveriesGetsAnEmptyField) {
  CardFixture f;
  const int o = f.over();
  Ball four = f.dot(0, 1, 0);
  four.runs = 4;
  four.power = 100;
  four.angle = 90;
  f.ball(o, four);
  Ball retired = f.dot(0, 1, 0);
  retired.dismissal = 12;
  f.ball(o, retired);
  const int penalised = f.ball(o, f.dot(1, 2, 0));
  f.fb.inningsEvent(f.innings, penalised, 5);
  f.connect();
  const InningsRows rows = ReadInningsRows(*f.dm, f.innings);
  EXPECT_EQ(WheelRows(rows, f.bat[0], false).size(), 1u);
  EXPECT_EQ(WheelRows(rows, f.bat[1], false).size(), 0u);
  EXPECT_EQ(WheelRows(rows, f.bowl[0], true).size(), 1u);

  // The same rows as the data module's own wheel queries give.
  for (auto [query, player] : {std::pair{&f.dm->qryBattersBalls, f.bat[0]}, std::pair{&f.dm->qryBowlersBalls, f.bowl[0]}}) {
    query->close();
    query->setParam(QStringLiteral("rfTeamPlayer"), Value(player));
    query->setParam(QStringLiteral("rfInnings"), Value(f.innings));
    query->open();
    EXPECT_EQ(query->recordCount(), 1);
    query->close();
  }

  const WheelSeries empty = BatsmanWheel(WheelRows(rows, f.bat[5], false), false);
  const WheelPicture p = WheelPictureOf(empty, kSize, 1.0, kColours);
  EXPECT_TRUE(p.strokes.empty());
  EXPECT_EQ(p.labels.size(), 4u);
  EXPECT_EQ(p.sectorLines.size(), 6u);
  for (const WheelText& t : p.totals) EXPECT_EQ(t.text, "0");
  EXPECT_EQ(RecordText(empty.record), "");
}
