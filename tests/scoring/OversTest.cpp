// The over rules, the field picture's geometry and the batsman-time checks: pure functions.
#include <gtest/gtest.h>

#include "scoring/BatsmanTimes.h"
#include "scoring/Overs.h"
#include "scoring/ShotGeometry.h"

namespace th {
namespace {

TEST(Overs, EndOfAnOver) {
  const std::vector<int> ends = {11, 12};
  struct Case {
    std::vector<int> ends;
    int start, over, expected;
  };
  const std::vector<Case> cases = {
      {ends, 11, 1, 11}, {ends, 11, 2, 12}, {ends, 12, 2, 11}, {ends, 12, 3, 12},
      // Three ends: from the first, the last; from any other, the first.
      {{1, 2, 3}, 1, 4, 3}, {{1, 2, 3}, 2, 4, 1},
      // One end: every over from it; none: odd overs from the start, even ones from nowhere.
      {{5}, 5, 2, 5}, {{}, 7, 2, 0}, {{}, 7, 1, 7},
  };
  for (const Case& c : cases) EXPECT_EQ(OverEndKey(c.ends, c.start, c.over), c.expected) << c.start << " over " << c.over;
}

BallRow delivery(int bowler = 1) {
  BallRow b;
  b.rfTeamPlayer_Bowler = bowler;
  return b;
}

TEST(Overs, CompletionOnClose) {
  BallRow wide = delivery(), noBall = delivery(), penalty = delivery();
  wide.inWide = 1;
  noBall.inNoBall = 1;
  penalty.rfInnings = 9;  // a team penalty tied to it
  auto over = [](std::vector<BallRow> first, int more, int bowler = 1) {
    for (int i = 0; i < more; ++i) first.push_back(delivery(bowler));
    return first;
  };
  struct Case {
    const char* what;
    std::vector<BallRow> rows;
    int legal;
    bool ask;
    bool completedIfYes, completedIfNo;
  };
  std::vector<BallRow> injury = over({}, 3);
  for (int i = 0; i < 3; ++i) injury.push_back(delivery(2));
  const std::vector<Case> cases = {
      {"six with a wide asks", over({wide}, 5), 5, true, true, false},
      {"seven with a wide does not", over({wide}, 6), 6, false, true, true},
      {"only wides and no-balls", {wide, noBall}, 0, false, false, false},
      {"bowler changed mid-over", injury, 6, false, false, false},
      {"a team penalty is no ball", over({penalty}, 5), 5, true, true, false},
      {"empty", {}, 0, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const OverCompletion oc = CompletionOf(c.rows);
    EXPECT_EQ(oc.legalBalls, c.legal);
    EXPECT_EQ(oc.ask(), c.ask);
    EXPECT_EQ(CompletedFlag(oc, true), c.completedIfYes);
    EXPECT_EQ(CompletedFlag(oc, false), c.completedIfNo);
  }
}

// On closing, a short over is asked about only when it changed since the window opened on it;
// the reminder follows a save that adds a ball to a complete over or completes it.
TEST(Overs, WhenClosingAsksAndWhenTheReminderComes) {
  const OverCompletion two{2, true}, three{3, true}, twoShared{2, false}, six{6, true};
  const struct {
    const char* what;
    OverCompletion now;
    std::optional<OverCompletion> atOpening;
    bool asks;
  } closing[] = {
      {"opened new", two, std::nullopt, true},
      {"unchanged", two, two, false},
      {"a ball more", three, two, true},
      {"a ball deleted", two, three, true},
      {"a change of bowler", twoShared, two, true},
      {"complete now", six, two, false},
  };
  for (const auto& c : closing) EXPECT_EQ(AsksOnClose(c.now, c.atOpening), c.asks) << c.what;
  const struct {
    bool newBall;
    int before, after;
    bool due;
  } reminder[] = {
      {true, 5, 5, false}, {true, 5, 6, true}, {true, 6, 7, true}, {true, 6, 6, true},  // a wide into a complete over
      {false, 6, 6, false}, {false, 5, 6, true}, {false, 6, 5, false},
  };
  for (const auto& r : reminder)
    EXPECT_EQ(OverReminderDue(r.newBall, r.before, r.after), r.due) << r.newBall << " " << r.before << "->" << r.after;
}

TEST(ShotGeometry, ClicksAndTheirDrawing) {
  struct Click {
    int x, y;
    double dpi;
    int angle, power;
  };
  const std::vector<Click> clicks = {
      {75, 13, 96, 90, 100}, {75, 137, 96, 270, 100}, {13, 75, 96, 0, 100}, {106, 75, 96, 180, 50},
      {75, 75, 96, 0, 0},  // the centre itself has no direction
      {150, 150, 192, 0, 0} /* the centre at 192 dpi */, {150, 26, 192, 90, 100},
      {44, 44, 96, 45, 71},  // upper left, 45 degrees
  };
  for (const Click& c : clicks) {
    const ShotClick s = ShotOfClick(c.x, c.y, c.dpi);
    EXPECT_EQ(s.angle, c.angle) << c.x << "," << c.y << " at " << c.dpi;
    EXPECT_EQ(s.power, c.power) << c.x << "," << c.y << " at " << c.dpi;
  }
  // ShotOffset: the point of the shot, halves rounded to even.
  EXPECT_EQ(ShotOffset({75, 75}, 90, 100, 60), QPoint(75, 15));
  EXPECT_EQ(ShotOffset({75, 75}, 0, 50, 60), QPoint(45, 75));
  EXPECT_EQ(ShotOffset({75, 75}, 270, 105, 60), QPoint(75, 138));
  const FieldPicture p = FieldPictureOf(150, 150, 96, 180, 100, QStringLiteral("L"));
  EXPECT_EQ(p.radius, 60);
  EXPECT_EQ(p.circleTopLeft, QPoint(18, 18));
  EXPECT_EQ(p.circleBottomRight, QPoint(133, 133));
  EXPECT_EQ(p.shotEnd, QPoint(133, 75));
  EXPECT_EQ(p.shotColour, FieldPicture::ShotColour::Blue);
  EXPECT_EQ(p.stanceText, QStringLiteral("Left Handed"));
  ASSERT_EQ(p.labels.size(), 4u);
  EXPECT_EQ(p.labels[2].text, QStringLiteral("Fine Leg"));
  EXPECT_EQ(FieldPictureOf(150, 150, 96, 0, 99, QStringLiteral("R")).labels[0].text, QStringLiteral("On"));
  EXPECT_TRUE(FieldPictureOf(150, 150, 96, 0, 106, QStringLiteral("X")).labels.empty());
  EXPECT_EQ(FieldPictureOf(150, 150, 96, 0, 106, QString()).shotColour, FieldPicture::ShotColour::Red);
}

TEST(BatsmanTimes, ChecksInTheirOrderAndWhatIsStored) {
  const TDateTime start = encodeDate(2024, 1, 13), end = encodeDate(2024, 1, 14);
  auto at = [](int day, int h, int m) { return TimeEntry{encodeDate(2024, 1, day), encodeTime(h, m)}; };
  const TimeEntry none;
  struct Case {
    TimeEntry in, out;
    QString message;
  };
  const std::vector<Case> cases = {
      {at(13, 10, 0), none, QString()},
      {at(12, 10, 0), none, kInBeforeStart},
      {none, at(15, 10, 0), kOutAfterEnd},
      {at(12, 10, 0), at(15, 10, 0), kInBeforeStart},
      {at(13, 11, 0), at(13, 11, 0), QString()},
      {at(13, 11, 0), at(13, 10, 59), kInAfterOut},
      {none, at(13, 9, 0), QString()},  // only an out-date: no order check
  };
  for (const Case& c : cases) EXPECT_EQ(CheckBatsmanTimes(c.in, c.out, start, end), c.message);
  EXPECT_TRUE(StoredBatsmanTime(none).isNull());
  EXPECT_DOUBLE_EQ(StoredBatsmanTime(at(13, 10, 30)).asDateTime(), encodeDate(2024, 1, 13) + encodeTime(10, 30));
}

}  // namespace
}  // namespace th
