#include "clock/CalendarDb.h"

#include "data/dmCricket.h"

namespace th {

namespace {

std::vector<CalendarPeriod> periods(Query& q, int rfCalendar, TDateTime date) {
  q.close();
  q.setParam(QStringLiteral("rfCalendar"), rfCalendar);
  q.setParam(QStringLiteral("dtDate"), Value::dateTime(datePart(date)));
  q.setParam(QStringLiteral("inDayNo"), dayOfWeek(date));
  q.open();
  std::vector<CalendarPeriod> out;
  for (int r = 0; r < q.recordCount(); ++r)
    out.push_back({q.fieldAt(r, QStringLiteral("dtStartPeriod")).asDateTime(),
                   q.fieldAt(r, QStringLiteral("dtEndPeriod")).asDateTime(),
                   q.fieldAt(r, QStringLiteral("blExceptionDay")).asString() == QLatin1String("1")});
  q.close();
  return out;
}

CalendarRange rangeAt(const Query& q, int r) {
  return {q.fieldAt(r, QStringLiteral("rfCalendarDateRange")).asInt(),
          static_cast<TDateTime>(datePart(q.fieldAt(r, QStringLiteral("dtStartDate")).asDateTime())),
          static_cast<TDateTime>(datePart(q.fieldAt(r, QStringLiteral("dtEndDate")).asDateTime()))};
}

}  // namespace

bool CalendarDb::exists(int rfCalendar) {
  // Read without moving the shared list's current row.
  Query& q = dm_.qryCalendar;
  if (!q.isOpen()) q.open();
  auto listed = [&] {
    for (int r = 0; r < q.recordCount(); ++r)
      if (q.fieldAt(r, QStringLiteral("rfCalendar")).asInt() == rfCalendar) return true;
    return false;
  };
  if (listed()) return true;
  // A calendar created since the list was read is known at once.
  q.reopen();
  return listed();
}

std::vector<CalendarPeriod> CalendarDb::dayPeriods(int rfCalendar, TDateTime date) {
  return periods(dm_.qryCalendarDayHours, rfCalendar, date);
}

std::vector<CalendarPeriod> CalendarDb::basePeriods(int rfCalendar, TDateTime date) {
  return periods(dm_.qryCalendarDayHoursBase, rfCalendar, date);
}

std::optional<CalendarRange> CalendarDb::baseRangeContaining(int rfCalendar, TDateTime day) {
  Query& q = dm_.qryCalendarMaxDate;
  q.close();
  q.setParam(QStringLiteral("rfCalendar"), rfCalendar);
  q.setParam(QStringLiteral("dtDate"), Value::dateTime(datePart(day)));
  q.open();
  std::optional<CalendarRange> out;
  if (!q.isEmpty()) out = rangeAt(q, 0);
  q.close();
  return out;
}

std::vector<CalendarRange> CalendarDb::exceptionDays(int rfCalendar, TDateTime from, TDateTime to) {
  Query& q = dm_.qryExceptionDays;
  q.close();
  q.setParam(QStringLiteral("rfCalendar"), rfCalendar);
  q.setParam(QStringLiteral("dtFrom"), Value::dateTime(datePart(from)));
  q.setParam(QStringLiteral("dtTo"), Value::dateTime(datePart(to)));
  q.open();
  std::vector<CalendarRange> out;
  for (int r = 0; r < q.recordCount(); ++r) out.push_back(rangeAt(q, r));
  q.close();
  return out;
}

}  // namespace th
