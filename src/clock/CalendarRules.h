#pragma once
// What the calendar windows decide: the date ranges of a calendar with the days and default
// periods a new range creates, the playing-day rule of a range's days, and the periods of a day
// with their proposal for a new one; the checks of each save in their order and the overlap
// test shared by ranges and periods; the calendar list's table.
#include <QString>
#include <optional>

#include "data/DateTime.h"
#include "widgets/ListEditor.h"
#include "widgets/ReferenceList.h"

namespace th {

// The calendars as their browse and maintain windows show them; a calendar's ranges, days and
// periods are deleted with it.
ReferenceTable calendarTable();

// Two ranges overlap when either end of one lies within the other, all bounds included: a range
// ending on a day and one starting on that day overlap.
bool rangesOverlap(qint64 s1, qint64 e1, qint64 s2, qint64 e2);

// "Sunday" ... "Saturday" for 1 to 7, empty otherwise.
QString dayName(int inDayNo);
// A period's start or end as "hh:mm AM/PM".
QString periodText(const Value& t);
// The time of day of an instant in whole milliseconds, for exact comparisons.
qint64 timeOfDayMs(TDateTime t);

// A default playing period of the days 1 and 7 of a new ordinary range.
struct DefaultPeriod {
  int startHour, startMinute, endHour, endMinute;
  const char* description;
};
extern const DefaultPeriod kDefaultPeriods[3];

// "Calendar Date Range": the ranges of one calendar.
class CalendarDateRangeList : public ListEditor {
 public:
  CalendarDateRangeList(Connection& conn, Prompter& prompter);

  bool beginNew() override;
  // The first failing check of the row being edited, if any.
  std::optional<CheckFailure> check();
  // Checks, then writes the range (and for a new one its days and periods) in one unit of work.
  // A refused check or a failed write leaves the row in edit with the user's entries.
  bool save();
  // Removes the current range with its days and their periods.
  bool deleteCurrent();
};

// "Calendar Days of Play": the day rows of one range.
class CalendarDayList : public ListEditor {
 public:
  CalendarDayList(Connection& conn, Prompter& prompter);

  Buttons buttons() const override;
  bool beginNew() override { return false; }
  // "&Hours...": only in browse state on a playing day.
  bool hoursEnabled() const;
  bool save();
};

// "Periods of Play": the periods of one day.
class CalendarDayHoursList : public ListEditor {
 public:
  CalendarDayHoursList(Connection& conn, Prompter& prompter);

  struct Proposal {
    TDateTime start = 0;
    TDateTime end = 0;
  };
  // The start and end proposed for a period after one ending at `latestEnd` (none: 10:00 AM to
  // 11:00 AM).
  static Proposal propose(std::optional<TDateTime> latestEnd);
  // Appends a period for the day and returns the times proposed for it (the window's pickers
  // show them); none while a row is being edited.
  std::optional<Proposal> newPeriod();
  bool beginNew() override { return newPeriod().has_value(); }
  // Copies the pickers' times of day into the row, checks and saves.
  bool save(const std::optional<TDateTime>& start, const std::optional<TDateTime>& end);
  std::optional<CheckFailure> check(const std::optional<TDateTime>& start, const std::optional<TDateTime>& end);
};

}  // namespace th
