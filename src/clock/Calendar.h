#pragma once
// Playing minutes between two instants, counted inside the playing periods of a calendar, so
// that lunch, tea and non-playing days are left out.
#include <QString>

#include <optional>
#include <stdexcept>
#include <vector>

#include "data/DateTime.h"

namespace th {

// "Calendar does not exist" and the message of a whole day no base range covers.
class CalendarError : public std::runtime_error {
 public:
  explicit CalendarError(const QString& message);
  const QString& message() const { return message_; }

 private:
  QString message_;
};

// A playing period of a day; only the time of day of its two ends counts.
struct CalendarPeriod {
  TDateTime dtStartPeriod = 0;
  TDateTime dtEndPeriod = 0;
  bool exception = false;  // it belongs to an exception range
};

struct CalendarRange {
  int rfCalendarDateRange = 0;
  TDateTime dtStartDate = 0;  // both days included
  TDateTime dtEndDate = 0;
};

// The calendar look-ups. The database implementation runs the data module's queries; tests use
// MemoryCalendar. Dates are whole days (a time of day is ignored).
class CalendarSource {
 public:
  virtual ~CalendarSource() = default;
  // qryCalendar: the calendar is a row.
  virtual bool exists(int rfCalendar) = 0;
  // qryCalendarDayHours: the periods of every range containing the date, for the date's weekday,
  // exception ranges first, then by start time.
  virtual std::vector<CalendarPeriod> dayPeriods(int rfCalendar, TDateTime date) = 0;
  // qryCalendarDayHoursBase: the same from base (ordinary) ranges only.
  virtual std::vector<CalendarPeriod> basePeriods(int rfCalendar, TDateTime date) = 0;
  // qryCalendarMaxDate: the base range containing the day, if any.
  virtual std::optional<CalendarRange> baseRangeContaining(int rfCalendar, TDateTime day) = 0;
  // qryExceptionDays: the exception ranges having a date within from..to (both included).
  virtual std::vector<CalendarRange> exceptionDays(int rfCalendar, TDateTime from, TDateTime to) = 0;
};

// Whole minutes from start to end inside the calendar's playing periods, plus one. Throws
// CalendarError when the calendar does not exist or a whole day between the start day and the end
// day lies in no base range.
int PlayingMinutes(CalendarSource& calendars, int rfCalendar, TDateTime start, TDateTime end);

// Calendars held in memory, shaped like the CALENDAR tables.
class MemoryCalendar : public CalendarSource {
 public:
  void addCalendar(int rfCalendar);
  // A date range of the calendar; returns its key.
  int addRange(int rfCalendar, TDateTime dtStartDate, TDateTime dtEndDate, bool exception);
  // A playing period of the range's day inDayNo (1 = Sunday ... 7 = Saturday).
  void addPeriod(int rfCalendarDateRange, int inDayNo, TDateTime dtStartPeriod, TDateTime dtEndPeriod);

  bool exists(int rfCalendar) override;
  std::vector<CalendarPeriod> dayPeriods(int rfCalendar, TDateTime date) override;
  std::vector<CalendarPeriod> basePeriods(int rfCalendar, TDateTime date) override;
  std::optional<CalendarRange> baseRangeContaining(int rfCalendar, TDateTime day) override;
  std::vector<CalendarRange> exceptionDays(int rfCalendar, TDateTime from, TDateTime to) override;

 private:
  struct Period {
    int inDayNo;
    TDateTime start;
    TDateTime end;
  };
  struct Range {
    int rfCalendar;
    CalendarRange range;
    bool exception;
    std::vector<Period> periods;
  };
  std::vector<CalendarPeriod> periodsOf(int rfCalendar, TDateTime date, bool baseOnly) const;

  std::vector<int> calendars_;
  std::vector<Range> ranges_;
};

}  // namespace th
