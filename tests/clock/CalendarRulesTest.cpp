// The calendar chain's rules against a real database, without windows.
#include <gtest/gtest.h>

#include "clock/CalendarRules.h"
#include "support/FixtureBuilder.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"

using namespace th;
using th::test::FixtureBuilder;
using th::test::ScriptedPrompter;
using th::test::TestDb;
using Kind = ScriptedPrompter::Kind;

TEST(CalendarOverlap, TouchingEndsOverlap) {
  struct Case {
    qint64 s1, e1, s2, e2;
    bool overlap;
  };
  const Case cases[] = {
      {1, 5, 5, 9, true},    // second starts on the first's last day
      {1, 5, 6, 9, false},   // the day after
      {3, 4, 1, 9, true},    // inside
      {1, 9, 3, 4, true},    // around
      {6, 9, 1, 5, false},   // before
      {4, 4, 4, 4, true},    // the same single day
      {1, 3, 3, 3, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rangesOverlap(c.s1, c.e1, c.s2, c.e2), c.overlap) << c.s1 << "-" << c.e1 << " / " << c.s2 << "-" << c.e2;
    EXPECT_EQ(rangesOverlap(c.s2, c.e2, c.s1, c.e1), c.overlap) << "symmetric";
  }
}

TEST(CalendarTexts, DayNamesAndPeriodTimes) {
  const QStringList names{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  for (int d = 1; d <= 7; ++d) EXPECT_EQ(dayName(d), names[d - 1]);
  EXPECT_EQ(dayName(0), QString());
  EXPECT_EQ(dayName(8), QString());
  EXPECT_EQ(periodText(Value::dateTime(encodeTime(17, 45))), "05:45 PM");
  EXPECT_EQ(periodText(Value::dateTime(encodeDate(2024, 3, 1) + encodeTime(9, 5))), "09:05 AM");
  EXPECT_EQ(periodText(Value()), QString());
}

namespace {

class CalendarRules : public ::testing::Test {
 protected:
  TestDb db;
  ScriptedPrompter prompter;
  FixtureBuilder fb{db.conn()};
  int calendar = 0;

  void SetUp() override {
    calendar = fb.bareCalendar("SUMMER", "Summer");
    fb.commit();
  }

  // Enters a range in the list and saves it.
  bool saveRange(CalendarDateRangeList& ranges, TDateTime start, TDateTime end, bool exception) {
    EXPECT_TRUE(ranges.beginNew());
    if (start) ranges.list.setField("dtStartDate", Value::dateTime(start));
    if (end) ranges.list.setField("dtEndDate", Value::dateTime(end));
    ranges.list.setField("blExceptionDay", exception ? "1" : "0");
    return ranges.save();
  }
  int rows(const QString& table) { return db.count(table); }
};

}  // namespace

TEST_F(CalendarRules, NewOrdinaryRangeGetsSevenDaysAndADefaultWeekend) {
  CalendarDateRangeList ranges(db.conn(), prompter);
  ranges.open(calendar);
  ASSERT_TRUE(saveRange(ranges, encodeDate(2024, 10, 1), encodeDate(2025, 3, 31), false));
  EXPECT_TRUE(prompter.shown.isEmpty());
  EXPECT_FALSE(ranges.editing());
  ASSERT_EQ(ranges.list.recordCount(), 1) << "re-read";
  const int range = ranges.currentKey().asInt();

  Query days(db.conn(), "select rfCalendarDay, inDayNo, blPlayingDay from CALENDARDAY where rfCalendarDateRange = :r order by inDayNo");
  days.setParam("r", range);
  days.open();
  ASSERT_EQ(days.recordCount(), 7);
  for (int i = 0; i < 7; ++i) {
    const int dayNo = days.fieldAt(i, "inDayNo").asInt();
    EXPECT_EQ(dayNo, i + 1);
    const bool weekend = dayNo == 1 || dayNo == 7;
    EXPECT_EQ(days.fieldAt(i, "blPlayingDay").asString(), weekend ? "1" : "0") << dayNo;
    Query periods(db.conn(), "select dtStartPeriod, dtEndPeriod, txDescription from CALENDARDAYHOURS where rfCalendarDay = :d order by dtStartPeriod");
    periods.setParam("d", days.fieldAt(i, "rfCalendarDay"));
    periods.open();
    if (!weekend) {
      EXPECT_EQ(periods.recordCount(), 0) << dayNo;
      continue;
    }
    ASSERT_EQ(periods.recordCount(), 3) << dayNo;
    const struct {
      const char* start;
      const char* end;
      const char* description;
    } expected[] = {{"11:00 AM", "01:00 PM", "Morning Session"},
                    {"01:30 PM", "03:30 PM", "Afternoon Session"},
                    {"03:45 PM", "05:45 PM", "Evening Session"}};
    for (int p = 0; p < 3; ++p) {
      EXPECT_EQ(periodText(periods.fieldAt(p, "dtStartPeriod")), expected[p].start);
      EXPECT_EQ(periodText(periods.fieldAt(p, "dtEndPeriod")), expected[p].end);
      EXPECT_EQ(periods.fieldAt(p, "txDescription").asString(), expected[p].description);
      EXPECT_EQ(datePart(periods.fieldAt(p, "dtStartPeriod").asDateTime()), 0) << "time of day alone";
    }
  }

  // The default periods took their keys from the periods' own counter: one added by hand after
  // them saves with a fresh key.
  EXPECT_GE(db.scalar("select inRefID from ZZIDENTITYSEQUENCE where txTableName = 'CALENDARDAYHOURS'").asInt(),
            db.scalar("select max(rfCalendarDayHours) from CALENDARDAYHOURS").asInt());
  days.first();
  CalendarDayHoursList sunday(db.conn(), prompter);
  sunday.open(days.fieldAt(0, "rfCalendarDay").asInt());
  ASSERT_TRUE(sunday.newPeriod());
  sunday.list.setField("txDescription", "Twilight");
  const auto at = [](int h) { return std::optional<TDateTime>(encodeTime(h, 0)); };
  EXPECT_TRUE(sunday.save(at(18), at(19))) << prompter.texts().join(" | ").toStdString();
  EXPECT_EQ(db.count("CALENDARDAYHOURS"), 7);
  EXPECT_EQ(db.scalar("select count(distinct rfCalendarDayHours) from CALENDARDAYHOURS").asInt(), 7);
}

TEST_F(CalendarRules, NewExceptionRangeGetsOneIdleDay) {
  CalendarDateRangeList ranges(db.conn(), prompter);
  ranges.open(calendar);
  const TDateTime wednesday = encodeDate(2024, 11, 6);
  ASSERT_EQ(dayOfWeek(wednesday), 4);
  ASSERT_TRUE(saveRange(ranges, wednesday, wednesday, true));
  EXPECT_EQ(db.count("CALENDARDAY"), 1);
  EXPECT_EQ(db.count("CALENDARDAY", "inDayNo = 4 and blPlayingDay = '0'"), 1);
  EXPECT_EQ(db.count("CALENDARDAYHOURS"), 0);
}

TEST_F(CalendarRules, RangeChecksStopAtTheFirstFailureAndWriteNothing) {
  CalendarDateRangeList ranges(db.conn(), prompter);
  ranges.open(calendar);
  ASSERT_TRUE(saveRange(ranges, encodeDate(2024, 10, 1), encodeDate(2025, 3, 31), false));
  const int counter = db.scalar("select inRefID from ZZIDENTITYSEQUENCE where txTableName = 'CALENDARDATERANGE'").asInt();
  const int days = rows("CALENDARDAY");

  struct Case {
    TDateTime start, end;
    bool exception;
    Kind box;
    const char* message;  // empty: accepted
  };
  const TDateTime lastDay = encodeDate(2025, 3, 31);
  const Case cases[] = {
      {0, encodeDate(2025, 5, 1), false, Kind::Warning, "Please select a Start Date before saving."},
      {0, 0, false, Kind::Warning, "Please select a Start Date before saving."},
      {encodeDate(2025, 5, 1), 0, false, Kind::Warning, "Please select an End Date before saving."},
      {encodeDate(2025, 5, 1), encodeDate(2025, 5, 1), false, Kind::Warning, "Start Date must be earlier than End Date"},
      {encodeDate(2025, 5, 2), encodeDate(2025, 5, 1), false, Kind::Warning, "Start Date must be earlier than End Date"},
      {encodeDate(2025, 5, 1), encodeDate(2025, 5, 2), true, Kind::Warning,
       "On an Exception Day, the Start Date must be the same as the End Date"},
      {lastDay, encodeDate(2025, 9, 30), false, Kind::Error, "An overlapping date range has been detected"},
      {encodeDate(2024, 9, 1), encodeDate(2024, 10, 1), false, Kind::Error, "An overlapping date range has been detected"},
      {encodeDate(2024, 9, 1), encodeDate(2025, 9, 1), false, Kind::Error, "An overlapping date range has been detected"},
  };
  for (const Case& c : cases) {
    prompter.clear();
    EXPECT_FALSE(saveRange(ranges, c.start, c.end, c.exception)) << c.message;
    ASSERT_EQ(prompter.shown.size(), 1) << c.message;
    EXPECT_EQ(prompter.shown[0].kind, c.box) << c.message;
    EXPECT_EQ(prompter.shown[0].text, c.message);
    // Still being entered, with what the user typed.
    ASSERT_TRUE(ranges.inserting()) << c.message;
    EXPECT_EQ(ranges.list.field("dtStartDate").isNull(), c.start == 0);
    if (c.start) {
      EXPECT_EQ(ranges.list.field("dtStartDate").asDateTime(), c.start);
    }
    ranges.list.cancel();
  }
  EXPECT_EQ(rows("CALENDARDATERANGE"), 1);
  EXPECT_EQ(rows("CALENDARDAY"), days);
  EXPECT_EQ(db.scalar("select inRefID from ZZIDENTITYSEQUENCE where txTableName = 'CALENDARDATERANGE'").asInt(), counter);

  // The day after the last one is free; an exception day inside an ordinary range is allowed,
  // a second one on the same date is not.
  prompter.clear();
  EXPECT_TRUE(saveRange(ranges, lastDay + 1, encodeDate(2025, 9, 30), false));
  EXPECT_TRUE(saveRange(ranges, encodeDate(2024, 12, 25), encodeDate(2024, 12, 25), true));
  EXPECT_TRUE(prompter.shown.isEmpty());
  EXPECT_FALSE(saveRange(ranges, encodeDate(2024, 12, 25), encodeDate(2024, 12, 25), true));
  EXPECT_EQ(prompter.texts(), QStringList{"An overlapping date range has been detected"});
  ranges.list.cancel();

  // A range does not overlap itself when its dates are edited.
  prompter.clear();
  ASSERT_TRUE(ranges.list.locate({"dtStartDate"}, {Value::dateTime(encodeDate(2024, 10, 1))}));
  ASSERT_TRUE(ranges.beginEdit());
  ranges.list.setField("dtEndDate", Value::dateTime(encodeDate(2025, 3, 30)));
  EXPECT_TRUE(ranges.save());
  EXPECT_TRUE(prompter.shown.isEmpty());
  EXPECT_EQ(rows("CALENDARDAY"), days + 7 + 1) << "editing a range leaves its days as they are";
}

TEST_F(CalendarRules, AFailedRangeSaveRollsBackTheRangeItsDaysAndPeriods) {
  CalendarDateRangeList ranges(db.conn(), prompter);
  ranges.open(calendar);
  ASSERT_TRUE(ranges.beginNew());
  ranges.list.setField("dtStartDate", Value::dateTime(encodeDate(2024, 10, 1)));
  ranges.list.setField("dtEndDate", Value::dateTime(encodeDate(2025, 3, 31)));
  ranges.list.setField("txDescription", QString(41, u'x'));
  EXPECT_FALSE(ranges.save());
  ASSERT_EQ(prompter.shown.size(), 1);
  EXPECT_EQ(prompter.shown[0].kind, Kind::Error);
  EXPECT_TRUE(prompter.shown[0].text.startsWith("Could not save Calendar Date Range - ")) << prompter.shown[0].text.toStdString();
  EXPECT_GT(prompter.shown[0].text.size(), QString("Could not save Calendar Date Range - ").size()) << "with the server's message";
  EXPECT_EQ(rows("CALENDARDATERANGE"), 0);
  EXPECT_EQ(rows("CALENDARDAY"), 0);
  EXPECT_EQ(rows("CALENDARDAYHOURS"), 0);
  ASSERT_TRUE(ranges.inserting());
  EXPECT_EQ(ranges.list.field("txDescription").asString().size(), 41);

  // A failure after the range itself reached the database (no key counter for the days) takes
  // the range back out as well.
  ranges.list.setField("txDescription", "Summer");
  db.exec("update ZZIDENTITYSEQUENCE set txTableName = 'CALENDARDAY_GONE' where txTableName = 'CALENDARDAY'");
  prompter.clear();
  EXPECT_FALSE(ranges.save());
  EXPECT_EQ(prompter.texts(Kind::Error).size(), 1);
  EXPECT_EQ(rows("CALENDARDATERANGE"), 0);
  EXPECT_EQ(rows("CALENDARDAY"), 0);
  ASSERT_TRUE(ranges.inserting());
  EXPECT_EQ(ranges.list.field("txDescription").asString(), "Summer");

  db.exec("update ZZIDENTITYSEQUENCE set txTableName = 'CALENDARDAY' where txTableName = 'CALENDARDAY_GONE'");
  EXPECT_TRUE(ranges.save());
  EXPECT_EQ(rows("CALENDARDAY"), 7);
  EXPECT_EQ(rows("CALENDARDAYHOURS"), 6);
}

TEST_F(CalendarRules, DeletingARangeTakesItsDaysAndPeriods) {
  const int keep = fb.calendarRange(calendar, encodeDate(2023, 1, 1), encodeDate(2023, 12, 31));
  fb.calendarPeriod(fb.calendarDay(keep, 7, true), QTime(10, 0), QTime(12, 0));
  fb.commit();
  CalendarDateRangeList ranges(db.conn(), prompter);
  ranges.open(calendar);
  ASSERT_TRUE(saveRange(ranges, encodeDate(2024, 10, 1), encodeDate(2025, 3, 31), false));
  ASSERT_EQ(rows("CALENDARDAY"), 8);
  prompter.answer(true, "Delete selected Record ?");
  EXPECT_TRUE(ranges.deleteCurrent());
  EXPECT_EQ(rows("CALENDARDATERANGE"), 1);
  EXPECT_EQ(rows("CALENDARDAY"), 1);
  EXPECT_EQ(rows("CALENDARDAYHOURS"), 1);
}

TEST_F(CalendarRules, PeriodsRefuseOverlapsAndTouchingEnds) {
  const int range = fb.calendarRange(calendar, encodeDate(2024, 10, 1), encodeDate(2025, 3, 31));
  const int day = fb.calendarDay(range, 7, true);
  fb.calendarPeriod(day, QTime(11, 0), QTime(13, 0), "Morning");
  fb.commit();
  CalendarDayHoursList periods(db.conn(), prompter);
  periods.open(day);

  struct Case {
    QTime start, end;
    Kind box;
    const char* message;
  };
  const Case refused[] = {
      {QTime(13, 0), QTime(14, 0), Kind::Error, "An overlapping Time range has been detected"},
      {QTime(10, 0), QTime(11, 0), Kind::Error, "An overlapping Time range has been detected"},
      {QTime(11, 30), QTime(12, 0), Kind::Error, "An overlapping Time range has been detected"},
      {QTime(14, 0), QTime(14, 0), Kind::Warning, "Start Period must be earlier than End Period"},
      {QTime(15, 0), QTime(14, 0), Kind::Warning, "Start Period must be earlier than End Period"},
  };
  auto t = [](QTime q) { return std::optional<TDateTime>(encodeDate(2030, 1, 1) + encodeTime(q.hour(), q.minute())); };
  for (const Case& c : refused) {
    prompter.clear();
    ASSERT_TRUE(periods.newPeriod());
    periods.list.setField("txDescription", "Extra");
    EXPECT_FALSE(periods.save(t(c.start), t(c.end))) << c.message;
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].kind, c.box);
    EXPECT_EQ(prompter.shown[0].text, c.message);
    EXPECT_TRUE(periods.inserting());
    EXPECT_EQ(periods.list.field("txDescription").asString(), "Extra");
    periods.list.cancel();
  }
  prompter.clear();
  EXPECT_EQ(periods.check(std::nullopt, t(QTime(9, 0)))->message, "Please select a Start Period before saving.");
  EXPECT_EQ(periods.check(t(QTime(9, 0)), std::nullopt)->message, "Please select an End Period before saving.");
  EXPECT_EQ(db.count("CALENDARDAYHOURS"), 1);

  // Five minutes after the end is free; the date part is dropped before storing.
  ASSERT_TRUE(periods.newPeriod());
  EXPECT_TRUE(periods.save(t(QTime(13, 5)), t(QTime(14, 0))));
  EXPECT_TRUE(prompter.shown.isEmpty());
  EXPECT_EQ(db.scalar(QStringLiteral("select extract(year from dtStartPeriod) from CALENDARDAYHOURS where "
                                     "rfCalendarDayHours = %1").arg(periods.currentKey().asInt())).asInt(), 1899);
  // A period moved onto its own times does not overlap itself.
  ASSERT_TRUE(periods.list.locate({"txDescription"}, {Value("Morning")}));
  ASSERT_TRUE(periods.beginEdit());
  EXPECT_TRUE(periods.save(t(QTime(11, 0)), t(QTime(12, 55))));
}

TEST_F(CalendarRules, NewPeriodIsProposedAfterTheLatestOne) {
  using P = CalendarDayHoursList;
  const P::Proposal none = P::propose(std::nullopt);
  EXPECT_EQ(periodText(Value::dateTime(none.start)), "10:00 AM");
  EXPECT_EQ(periodText(Value::dateTime(none.end)), "11:00 AM");

  const int range = fb.calendarRange(calendar, encodeDate(2024, 10, 1), encodeDate(2025, 3, 31));
  const int day = fb.calendarDay(range, 1, true);
  fb.calendarPeriod(day, QTime(15, 45), QTime(17, 45));
  fb.calendarPeriod(day, QTime(11, 0), QTime(13, 0));
  fb.commit();
  CalendarDayHoursList periods(db.conn(), prompter);
  periods.open(day);
  const auto p = periods.newPeriod();
  ASSERT_TRUE(p);
  EXPECT_EQ(periodText(Value::dateTime(p->start)), "05:50 PM");
  EXPECT_EQ(periodText(Value::dateTime(p->end)), "06:45 PM");
  EXPECT_EQ(periods.list.field("rfCalendarDay"), Value(day));
  EXPECT_FALSE(periods.newPeriod()) << "ignored while a row is being entered";

  CalendarDayHoursList empty(db.conn(), prompter);
  empty.open(fb.calendarDay(range, 7, true));
  const auto q = empty.newPeriod();
  ASSERT_TRUE(q);
  EXPECT_EQ(periodText(Value::dateTime(q->start)), "10:00 AM");
  EXPECT_EQ(periodText(Value::dateTime(q->end)), "11:00 AM");
}

TEST_F(CalendarRules, APlayingDayWithPeriodsCannotBeUnticked) {
  const int range = fb.calendarRange(calendar, encodeDate(2024, 10, 1), encodeDate(2025, 3, 31));
  const int saturday = fb.calendarDay(range, 7, true);
  fb.calendarPeriod(saturday, QTime(11, 0), QTime(13, 0));
  fb.commit();
  CalendarDayList days(db.conn(), prompter);
  days.open(range);
  EXPECT_FALSE(days.buttons().newRow);
  EXPECT_FALSE(days.buttons().remove);
  EXPECT_FALSE(days.beginNew());
  EXPECT_TRUE(days.hoursEnabled());

  ASSERT_TRUE(days.beginEdit());
  EXPECT_FALSE(days.hoursEnabled()) << "only while browsing";
  days.list.setField("blPlayingDay", "0");
  EXPECT_FALSE(days.save());
  EXPECT_EQ(prompter.texts(Kind::Error),
            QStringList{"A non Playing day must not have Playing time allocated - Please remove all Playing hours by "
                        "Clicking the HOURS button"});
  EXPECT_TRUE(days.editing());
  EXPECT_EQ(db.count("CALENDARDAY", "blPlayingDay = '1'"), 1);

  // With its periods gone the change is saved, and Hours is no longer offered.
  days.list.cancel();
  CalendarDayHoursList periods(db.conn(), prompter);
  periods.open(saturday);
  prompter.answer(true, "Delete selected Record ?");
  ASSERT_TRUE(periods.deleteCurrent("Could not Delete Record "));
  ASSERT_TRUE(days.beginEdit());
  days.list.setField("blPlayingDay", "0");
  EXPECT_TRUE(days.save());
  EXPECT_EQ(db.count("CALENDARDAY", "blPlayingDay = '0'"), 1);
  EXPECT_FALSE(days.hoursEnabled());
}

TEST_F(CalendarRules, BrowseAsksBeforeUndoingAndCloseCancels) {
  CalendarDateRangeList ranges(db.conn(), prompter);
  ranges.open(calendar);
  ASSERT_TRUE(ranges.beginNew());
  EXPECT_FALSE(ranges.beginNew()) << "New does nothing while a row is entered";
  EXPECT_EQ(ranges.list.field("blExceptionDay").asString(), "0");
  EXPECT_EQ(ranges.list.field("rfCalendar"), Value(calendar));
  const ListEditor::Buttons b = ranges.buttons();
  EXPECT_FALSE(b.newRow);
  EXPECT_FALSE(b.edit);
  EXPECT_FALSE(b.grid);
  EXPECT_TRUE(b.browse);
  EXPECT_TRUE(b.save);
  prompter.answer(false, "Undo Insert Mode?");
  EXPECT_FALSE(ranges.undo());
  EXPECT_TRUE(ranges.inserting());
  prompter.answer(true, "Undo Insert Mode?");
  EXPECT_TRUE(ranges.undo());
  EXPECT_TRUE(ranges.empty());

  ASSERT_TRUE(saveRange(ranges, encodeDate(2024, 10, 1), encodeDate(2025, 3, 31), false));
  ASSERT_TRUE(ranges.beginEdit());
  prompter.answer(true, "Undo Changes?");
  EXPECT_TRUE(ranges.undo());
  ASSERT_TRUE(ranges.beginEdit());
  ranges.list.setField("txDescription", "Unsaved");
  ranges.cancelPending();
  EXPECT_FALSE(ranges.editing());
  EXPECT_TRUE(db.scalar("select txDescription from CALENDARDATERANGE").isNull());
}
