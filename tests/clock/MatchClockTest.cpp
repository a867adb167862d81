#include <gtest/gtest.h>

#include <cmath>

#include "clock/MatchClock.h"

using namespace th;

namespace {

// Whole minutes since 1899-12-30, for comparing instants without floating noise.
long long minutes(TDateTime t) { return std::llround(t * kMinutesPerDay); }

// A function: the date conversions are not ready during static start-up.
TDateTime day() { return encodeDate(2024, 6, 1); }

TDateTime at(int h, int m, int s = 0, int ms = 0) { return day() + encodeTime(h, m, s, ms); }

}  // namespace

TEST(MatchClock, RoundTimeToMinute) {
  struct Case {
    int h, m, s, ms;
    int toH, toM;
  };
  const Case cases[] = {
      {10, 14, 59, 901, 10, 15}, {10, 14, 59, 900, 10, 14}, {10, 14, 59, 950, 10, 15}, {10, 14, 30, 0, 10, 14},
      {10, 59, 59, 950, 11, 0},  {0, 0, 0, 0, 0, 0},        {10, 14, 0, 0, 10, 14},    {23, 59, 59, 900, 23, 59},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1:%2:%3.%4").arg(c.h).arg(c.m).arg(c.s).arg(c.ms).toStdString());
    const TDateTime t = at(c.h, c.m, c.s, c.ms);
    EXPECT_EQ(minutes(RoundTimeToMinute(t)), c.toH * 60 + c.toM);
    EXPECT_EQ(minutes(RoundDateTimeToMinute(t)), minutes(day()) + c.toH * 60 + c.toM);
  }
  // The last tenth of a second before midnight: midnight, and for a date-time the next day.
  for (int ms : {901, 950, 999}) {
    SCOPED_TRACE(ms);
    const TDateTime t = at(23, 59, 59, ms);
    EXPECT_EQ(RoundTimeToMinute(t), 0.0);
    EXPECT_EQ(RoundDateTimeToMinute(t), day() + 1);
  }
}

TEST(MatchClock, MatchTimeOfADelivery) {
  InningsClock clock;
  clock.dtInningsTimeStamp = at(10, 0);
  clock.dtComputerTimeStamp = at(14, 0);
  const std::optional<TDateTime> shown = dtMatchTime(clock, at(14, 37), 0);
  ASSERT_TRUE(shown);
  EXPECT_EQ(minutes(*shown), minutes(at(10, 37)));
  EXPECT_EQ(matchTimeText(*shown), "01/06/2024 10:37 AM");
  EXPECT_EQ(matchTimeText(at(15, 5)), "01/06/2024 03:05 PM");
  EXPECT_FALSE(dtMatchTime(clock, 0, 0));  // not known
}

TEST(MatchClock, StampingCarriesPausesAndSetsTheClock) {
  InningsClock clock;
  clock.dtInningsTimeStamp = at(10, 0);
  clock.dtComputerTimeStamp = at(10, 0);

  // Running clock: the offset is carried and the time stamp cut to the minute.
  const NewDeliveryStamp first = stampNewDelivery(clock, std::nullopt, at(11, 0, 30));
  EXPECT_EQ(minutes(first.dtTimeStamp), minutes(at(11, 0)));
  EXPECT_EQ(first.ftTimeOffset, 0.0);
  EXPECT_FALSE(first.clearStopClock || first.clearSetClock);

  // Paused after that delivery: the next, 45 minutes later, takes the same match time.
  clock.blStopClock = true;
  const NewDeliveryStamp resumed = stampNewDelivery(clock, ClockStamp{first.dtTimeStamp, first.ftTimeOffset}, at(11, 45));
  EXPECT_TRUE(resumed.clearStopClock);
  EXPECT_FALSE(resumed.clearSetClock);
  EXPECT_EQ(minutes(resumed.ftTimeOffset), 45);
  EXPECT_EQ(minutes(matchTime(clock, resumed.dtTimeStamp, resumed.ftTimeOffset)), minutes(at(11, 0)));
  clock.blStopClock = false;

  const NewDeliveryStamp later = stampNewDelivery(clock, ClockStamp{resumed.dtTimeStamp, resumed.ftTimeOffset}, at(11, 50));
  EXPECT_EQ(minutes(later.ftTimeOffset), 45);
  EXPECT_EQ(minutes(matchTime(clock, later.dtTimeStamp, later.ftTimeOffset)), minutes(at(11, 5)));

  // A second pause, of 10 minutes: the offsets add up to 55.
  clock.blStopClock = true;
  const NewDeliveryStamp second = stampNewDelivery(clock, ClockStamp{later.dtTimeStamp, later.ftTimeOffset}, at(12, 0));
  EXPECT_EQ(minutes(second.ftTimeOffset), 55);
  EXPECT_EQ(minutes(matchTime(clock, second.dtTimeStamp, second.ftTimeOffset)), minutes(at(11, 5)));
  clock.blStopClock = false;

  // Set clock to 15:20: this delivery shows 15:20 whatever the computer says; later ones advance.
  clock.blSetClock = true;
  clock.dtSetClockTimeStamp = at(15, 20);
  const NewDeliveryStamp set = stampNewDelivery(clock, ClockStamp{later.dtTimeStamp, later.ftTimeOffset}, at(12, 3));
  EXPECT_TRUE(set.clearSetClock);
  EXPECT_EQ(minutes(*dtMatchTime(clock, set.dtTimeStamp, set.ftTimeOffset)), minutes(at(15, 20)));
  clock.blSetClock = false;
  const NewDeliveryStamp after = stampNewDelivery(clock, ClockStamp{set.dtTimeStamp, set.ftTimeOffset}, at(12, 10));
  EXPECT_EQ(minutes(*dtMatchTime(clock, after.dtTimeStamp, after.ftTimeOffset)), minutes(at(15, 27)));

  // A pause and a set clock together: the set clock wins.
  clock.blStopClock = clock.blSetClock = true;
  const NewDeliveryStamp both = stampNewDelivery(clock, ClockStamp{after.dtTimeStamp, after.ftTimeOffset}, at(13, 0));
  EXPECT_TRUE(both.clearStopClock && both.clearSetClock);
  EXPECT_EQ(minutes(*dtMatchTime(clock, both.dtTimeStamp, both.ftTimeOffset)), minutes(at(15, 20)));
}

// A pause before the first delivery of an innings, or after a delivery whose time is unknown,
// has no gap to measure: the offset stays, and the match time follows the computer clock.
TEST(MatchClock, PauseWithoutAPreviousTimeKeepsTheOffset) {
  InningsClock clock;
  clock.dtInningsTimeStamp = at(10, 0);
  clock.dtComputerTimeStamp = at(9, 0);
  clock.blStopClock = true;
  const NewDeliveryStamp first = stampNewDelivery(clock, std::nullopt, at(9, 30));
  EXPECT_TRUE(first.clearStopClock);
  EXPECT_EQ(first.ftTimeOffset, 0.0);
  EXPECT_EQ(minutes(*dtMatchTime(clock, first.dtTimeStamp, first.ftTimeOffset)), minutes(at(10, 30)));

  const NewDeliveryStamp unknown = stampNewDelivery(clock, ClockStamp{0, 2.0 / kMinutesPerDay}, at(9, 40));
  EXPECT_EQ(minutes(unknown.ftTimeOffset), 2);
}

TEST(MatchClock, DurationTexts) {
  EXPECT_EQ(inningsDurationText(1, false), "1 minute");
  EXPECT_EQ(inningsDurationText(2, false), "2 minutes");
  EXPECT_EQ(inningsDurationText(151, false), "151 minutes");
  EXPECT_EQ(inningsDurationText(1, true), "1 minutes");
}
