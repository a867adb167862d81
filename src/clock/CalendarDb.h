#pragma once
// The playing calendars of the database, read through the data module's calendar queries.
#include "clock/Calendar.h"

namespace th {

class TdfmCricket;

class CalendarDb : public CalendarSource {
 public:
  explicit CalendarDb(TdfmCricket& dm) : dm_(dm) {}

  bool exists(int rfCalendar) override;
  std::vector<CalendarPeriod> dayPeriods(int rfCalendar, TDateTime date) override;
  std::vector<CalendarPeriod> basePeriods(int rfCalendar, TDateTime date) override;
  std::optional<CalendarRange> baseRangeContaining(int rfCalendar, TDateTime day) override;
  std::vector<CalendarRange> exceptionDays(int rfCalendar, TDateTime from, TDateTime to) override;

 private:
  TdfmCricket& dm_;
};

}  // namespace th
