#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "clock/Calendar.h"
#include "clock/MatchClock.h"

using namespace th;

namespace {

constexpr int kCal = 1;
constexpr int kSunday = 1, kMonday = 2, kSaturday = 7;

TDateTime t(int h, int m, int s = 0) { return encodeTime(h, m, s); }

// Saturday 1 June 2024 (a function: the date conversions are not ready during static start-up).
TDateTime saturday() { return encodeDate(2024, 6, 1); }

QString failureOf(CalendarSource& c, int cal, TDateTime from, TDateTime to) {
  try {
    PlayingMinutes(c, cal, from, to);
  } catch (const CalendarError& e) {
    return e.message();
  }
  return {};
}

// Every weekday of June 2024 plays 10:00-12:30 and 13:10-17:00.
MemoryCalendar lunchCalendar() {
  MemoryCalendar c;
  c.addCalendar(kCal);
  const int r = c.addRange(kCal, encodeDate(2024, 6, 1), encodeDate(2024, 6, 30), false);
  for (int day = 1; day <= 7; ++day) {
    c.addPeriod(r, day, t(10, 0), t(12, 30));
    c.addPeriod(r, day, t(13, 10), t(17, 0));
  }
  return c;
}

// Saturdays 13:00-18:00 and Mondays 10:00-17:00, from `from` to `to`.
MemoryCalendar weekendCalendar(TDateTime from, TDateTime to) {
  MemoryCalendar c;
  c.addCalendar(kCal);
  const int r = c.addRange(kCal, from, to, false);
  c.addPeriod(r, kSaturday, t(13, 0), t(18, 0));
  c.addPeriod(r, kMonday, t(10, 0), t(17, 0));
  return c;
}

}  // namespace

TEST(PlayingMinutes, WithinOneDayAroundABreak) {
  MemoryCalendar c = lunchCalendar();
  ASSERT_EQ(dayOfWeek(saturday()), kSaturday);
  struct Case {
    const char* name;
    TDateTime in, out;
    int minutes;
  };
  const Case cases[] = {
      {"across lunch", t(12, 0), t(13, 30), 30 + 20 + 1},
      {"in and out at once", t(12, 0), t(12, 0), 1},
      {"in during lunch", t(12, 45), t(13, 30), 20 + 1},
      {"out during lunch", t(12, 0), t(12, 50), 30 + 1},
      {"all of lunch only", t(12, 30), t(13, 10), 1},
      {"before play to after play", t(8, 0), t(19, 0), 150 + 230 + 1},
      {"out before in", t(13, 30), t(12, 0), 1},
      // Halves go to the even minute.
      {"half a minute", t(12, 0), t(12, 0, 30), 0 + 1},
      {"one and a half", t(12, 0), t(12, 1, 30), 2 + 1},
      {"two and a half", t(12, 0), t(12, 2, 30), 2 + 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(PlayingMinutes(c, kCal, saturday() + k.in, saturday() + k.out), k.minutes);
  }
}

TEST(PlayingMinutes, OverANonPlayingDay) {
  // In on Saturday at 16:00, out on Monday at 10:30: 120 + 0 (Sunday) + 30 + 1.
  MemoryCalendar c = weekendCalendar(encodeDate(2024, 5, 1), encodeDate(2024, 6, 30));
  EXPECT_EQ(PlayingMinutes(c, kCal, saturday() + t(16, 0), saturday() + 2 + t(10, 30)), 151);
  // Two weeks later: two more Saturdays (300 each) and Mondays (420 each), Sundays nothing.
  EXPECT_EQ(PlayingMinutes(c, kCal, saturday() + t(16, 0), saturday() + 16 + t(10, 30)), 151 + 2 * 300 + 2 * 420);
}

TEST(PlayingMinutes, FailsWithoutCalendarOrBaseRange) {
  MemoryCalendar c = weekendCalendar(encodeDate(2024, 5, 1), saturday());
  EXPECT_EQ(failureOf(c, 99, saturday(), saturday()), "Calendar does not exist");
  // Sunday 2 June is a whole day of the innings that no range covers.
  EXPECT_EQ(failureOf(c, kCal, saturday() + t(16, 0), saturday() + 2 + t(10, 30)),
            "Calendar does not exist for date 02/06/2024 - Please ensure Calendar date range covers this date");
  // The first and the last day need no range: outside one they count nothing.
  EXPECT_EQ(PlayingMinutes(c, kCal, saturday() + t(16, 0), saturday() + 1 + t(10, 30)), 120 + 1);
  EXPECT_EQ(PlayingMinutes(c, kCal, saturday() + 1 + t(16, 0), saturday() + 2 + t(10, 30)), 1);
}

TEST(PlayingMinutes, WholeDaysAcrossTwoBaseRanges) {
  // May plays Saturdays 13:00-18:00; June plays Saturdays and Sundays 11:00-13:00.
  MemoryCalendar c;
  c.addCalendar(kCal);
  const int may = c.addRange(kCal, encodeDate(2024, 5, 1), encodeDate(2024, 5, 31), false);
  c.addPeriod(may, kSaturday, t(13, 0), t(18, 0));
  const int june = c.addRange(kCal, encodeDate(2024, 6, 1), encodeDate(2024, 6, 30), false);
  c.addPeriod(june, kSaturday, t(11, 0), t(13, 0));
  c.addPeriod(june, kSunday, t(11, 0), t(13, 0));
  // From Wednesday 15 May to Wednesday 12 June: May Saturdays 18 and 25, June Saturdays 1 and 8,
  // June Sundays 2 and 9.
  EXPECT_EQ(PlayingMinutes(c, kCal, encodeDate(2024, 5, 15) + t(9, 0), encodeDate(2024, 6, 12) + t(9, 0)),
            2 * 300 + 4 * 120 + 1);
}

TEST(PlayingMinutes, ExceptionDaysReplaceTheBaseDay) {
  MemoryCalendar c = lunchCalendar();
  // Wednesday 5 June: play only 14:00-15:00. Thursday 6 June: no play at all.
  const int short5 = c.addRange(kCal, encodeDate(2024, 6, 5), encodeDate(2024, 6, 5), true);
  c.addPeriod(short5, dayOfWeek(encodeDate(2024, 6, 5)), t(14, 0), t(15, 0));
  c.addRange(kCal, encodeDate(2024, 6, 6), encodeDate(2024, 6, 6), true);
  const int day = 150 + 230;

  // As whole days: Tuesday 4 to Friday 7, with the 5th and the 6th inside.
  EXPECT_EQ(PlayingMinutes(c, kCal, encodeDate(2024, 6, 4) + t(17, 0), encodeDate(2024, 6, 7) + t(10, 0)),
            60 + 0 + 1);
  // A week: five ordinary whole days plus the two exceptions.
  EXPECT_EQ(PlayingMinutes(c, kCal, encodeDate(2024, 6, 2) + t(17, 0), encodeDate(2024, 6, 10) + t(10, 0)),
            5 * day + 60 + 1);
  // As first and last days.
  EXPECT_EQ(PlayingMinutes(c, kCal, encodeDate(2024, 6, 5) + t(14, 30), encodeDate(2024, 6, 5) + t(16, 0)), 30 + 1);
  EXPECT_EQ(PlayingMinutes(c, kCal, encodeDate(2024, 6, 5) + t(10, 0), encodeDate(2024, 6, 5) + t(12, 0)), 1);
  EXPECT_EQ(PlayingMinutes(c, kCal, encodeDate(2024, 6, 6) + t(10, 0), encodeDate(2024, 6, 6) + t(12, 0)), 1);
  EXPECT_EQ(PlayingMinutes(c, kCal, encodeDate(2024, 6, 4) + t(16, 0), encodeDate(2024, 6, 5) + t(14, 20)),
            60 + 20 + 1);
}

// Day by day, with no shortcut, as a check on the walk over whole days.
namespace {
int dayByDay(MemoryCalendar& c, TDateTime from, TDateTime to) {
  const int s = datePart(from), e = datePart(to);
  auto ms = [](TDateTime x) { return std::llround(timePart(x) * kMsPerDay); };
  double total = 0;
  for (int d = s; d <= e; ++d) {
    if (d > s && d < e && !c.baseRangeContaining(kCal, d)) throw CalendarError("uncovered");
    const bool exception = !c.exceptionDays(kCal, d, d).empty();
    for (const CalendarPeriod& p : c.dayPeriods(kCal, d)) {
      if (p.exception != exception) continue;
      long long a = ms(p.dtStartPeriod), b = ms(p.dtEndPeriod);
      if (d == s) a = std::max(a, ms(from));
      if (d == e) b = std::min(b, ms(to));
      if (b > a) total += std::nearbyint((b - a) / 60000.0);
    }
  }
  return static_cast<int>(total) + 1;
}
}  // namespace

TEST(PlayingMinutes, AgreesWithCountingDayByDay) {
  std::mt19937 rng(20240601);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const int first = static_cast<int>(encodeDate(2024, 3, 1));
  int failed = 0, counted = 0;  // the generator must reach both outcomes
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    MemoryCalendar c;
    c.addCalendar(kCal);
    // Two or three base ranges one after another, sometimes with a gap between them.
    int start = first;
    for (int r = pick(2, 3); r > 0; --r) {
      const int end = start + pick(1, 40);
      const int range = c.addRange(kCal, start, end, false);
      for (int day = 1; day <= 7; ++day) {
        int from = pick(8 * 60, 11 * 60);
        for (int n = pick(0, 3); n > 0; --n) {
          const int to = from + pick(5, 150);
          c.addPeriod(range, day, from / kMinutesPerDay, to / kMinutesPerDay);
          from = to + pick(1, 60);
        }
      }
      start = end + 1 + (pick(0, 9) == 0 ? pick(1, 3) : 0);
    }
    for (int n = pick(0, 4); n > 0; --n) {
      const int date = first + pick(0, start - first);
      if (!c.exceptionDays(kCal, date, date).empty()) continue;
      const int range = c.addRange(kCal, date, date, true);
      for (int k = pick(0, 2), from = pick(9 * 60, 12 * 60); k > 0; --k, from += 120)
        c.addPeriod(range, dayOfWeek(date), from / kMinutesPerDay, (from + pick(10, 90)) / kMinutesPerDay);
    }
    const TDateTime from = first + pick(0, start - first) + pick(0, 86399) / kSecondsPerDay;
    const TDateTime to = from + pick(0, 30) + pick(0, 86399) / kSecondsPerDay;
    bool referenceFailed = false;
    int expected = 0;
    try {
      expected = dayByDay(c, from, to);
    } catch (const CalendarError&) {
      referenceFailed = true;
    }
    if (referenceFailed) {
      ++failed;
      EXPECT_FALSE(failureOf(c, kCal, from, to).isEmpty());
    } else {
      ++counted;
      EXPECT_EQ(PlayingMinutes(c, kCal, from, to), expected);
    }
  }
  EXPECT_GT(failed, 10);
  EXPECT_GT(counted, 150);
}

TEST(PlayingMinutes, BatsmanTimeCells) {
  MemoryCalendar c = lunchCalendar();
  BatsmanTimeCells out = batsmanTimeCells(c, kCal, saturday() + t(12, 0), saturday() + t(13, 30), saturday() + t(16, 0));
  EXPECT_EQ(out.in, "12:00");
  EXPECT_EQ(out.out, "13:30");
  EXPECT_EQ(out.mins, "51");
  // Not out: minutes up to the innings' last delivery.
  BatsmanTimeCells notOut = batsmanTimeCells(c, kCal, saturday() + t(12, 0), 0, saturday() + t(13, 30));
  EXPECT_EQ(notOut.in, "12:00");
  EXPECT_EQ(notOut.out, "");
  EXPECT_EQ(notOut.mins, "51");
  BatsmanTimeCells none = batsmanTimeCells(c, kCal, 0, saturday() + t(13, 30), saturday() + t(16, 0));
  EXPECT_EQ(none.in, "");
  EXPECT_EQ(none.out, "13:30");
  EXPECT_EQ(none.mins, "");
  // A calendar failure leaves only the minutes empty.
  BatsmanTimeCells failed = batsmanTimeCells(c, 99, saturday() + t(12, 0), saturday() + t(13, 30), std::nullopt);
  EXPECT_EQ(failed.in, "12:00");
  EXPECT_EQ(failed.out, "13:30");
  EXPECT_EQ(failed.mins, "");
}

TEST(PlayingMinutes, InningsDurationFromFirstAndLastRows) {
  MemoryCalendar c = lunchCalendar();
  InningsClock clock;
  clock.dtInningsTimeStamp = saturday() + t(12, 0);
  clock.dtComputerTimeStamp = saturday() + t(20, 0);
  const ClockStamp first{saturday() + t(20, 0), 0};
  EXPECT_EQ(ballByBallDurationText(c, kCal, clock, first, first), "1 minute");
  // The last row at computer time 21:40 after a 10-minute pause: match time 13:30.
  const ClockStamp last{saturday() + t(21, 40), 10 / kMinutesPerDay};
  EXPECT_EQ(ballByBallDurationText(c, kCal, clock, first, last), "51 minutes");
  EXPECT_EQ(ballByBallDurationText(c, kCal, clock, std::nullopt, std::nullopt), "");
  EXPECT_EQ(ballByBallDurationText(c, kCal, clock, ClockStamp{0, 0}, last), "");
  EXPECT_THROW(ballByBallDurationText(c, 99, clock, first, last), CalendarError);
}
