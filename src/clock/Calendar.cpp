#include "clock/Calendar.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace th {

CalendarError::CalendarError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}

namespace {

constexpr qint64 kMsPerMinute = 60000;

// Times of day in whole milliseconds, so that a half minute is exactly a half.
qint64 msOfDay(TDateTime t) { return std::llround(timePart(t) * kMsPerDay); }

// Whole minutes of a positive span, halves to the even minute.
qint64 roundToMinutes(qint64 ms) {
  qint64 q = ms / kMsPerMinute;
  const qint64 r = ms % kMsPerMinute;
  if (r * 2 > kMsPerMinute || (r * 2 == kMsPerMinute && q % 2 != 0)) ++q;
  return q;
}

// The minutes of a whole period; a period that does not run forwards counts nothing.
qint64 periodMinutes(const CalendarPeriod& p) {
  const qint64 span = msOfDay(p.dtEndPeriod) - msOfDay(p.dtStartPeriod);
  return span > 0 ? roundToMinutes(span) : 0;
}

// The periods that apply on a date: an exception range covering it replaces the base periods,
// even when it has no period at all (a day play was called off).
std::vector<CalendarPeriod> periodsOfDate(CalendarSource& src, int rfCalendar, int day) {
  std::vector<CalendarPeriod> all = src.dayPeriods(rfCalendar, day);
  bool exception = std::any_of(all.begin(), all.end(), [](const CalendarPeriod& p) { return p.exception; });
  if (!exception) exception = !src.exceptionDays(rfCalendar, day, day).empty();
  std::vector<CalendarPeriod> used;
  for (const CalendarPeriod& p : all)
    if (p.exception == exception) used.push_back(p);
  return used;
}

// The days first..last, all of which must lie in base ranges: each weekday is walked one base
// range at a time, then each exception day's minutes replace its base minutes.
qint64 wholeDayMinutes(CalendarSource& src, int rfCalendar, int first, int last) {
  qint64 total = 0;
  for (int k = 0; k < 7; ++k) {
    int day = first + k;
    while (day <= last) {
      const std::optional<CalendarRange> range = src.baseRangeContaining(rfCalendar, day);
      if (!range)
        throw CalendarError(QStringLiteral("Calendar does not exist for date ") + shortDate(day) +
                            QStringLiteral(" - Please ensure Calendar date range covers this date"));
      const int lastOfRange = std::min(datePart(range->dtEndDate), last);
      const int n = (lastOfRange - day) / 7 + 1;
      qint64 minutes = 0;
      for (const CalendarPeriod& p : src.basePeriods(rfCalendar, day)) minutes += periodMinutes(p);
      total += n * minutes;
      day += 7 * n;
    }
  }
  std::set<int> exceptionDates;
  for (const CalendarRange& r : src.exceptionDays(rfCalendar, first, last))
    for (int d = std::max(datePart(r.dtStartDate), first); d <= std::min(datePart(r.dtEndDate), last); ++d)
      exceptionDates.insert(d);
  for (int d : exceptionDates)
    for (const CalendarPeriod& p : src.dayPeriods(rfCalendar, d))
      total += p.exception ? periodMinutes(p) : -periodMinutes(p);
  return total;
}

}  // namespace

int PlayingMinutes(CalendarSource& calendars, int rfCalendar, TDateTime start, TDateTime end) {
  if (!calendars.exists(rfCalendar)) throw CalendarError(QStringLiteral("Calendar does not exist"));
  const int s = datePart(start);
  const int e = datePart(end);
  const qint64 timeOfStart = msOfDay(start);
  const qint64 timeOfEnd = msOfDay(end);
  qint64 total = 0;
  for (int d = s; d <= e; ++d) {
    if (d > s && d < e) {
      total += wholeDayMinutes(calendars, rfCalendar, d, e - 1);
      d = e - 1;
      continue;
    }
    for (const CalendarPeriod& p : periodsOfDate(calendars, rfCalendar, d)) {
      qint64 from = msOfDay(p.dtStartPeriod);
      qint64 to = msOfDay(p.dtEndPeriod);
      if (d == s) from = std::max(from, timeOfStart);
      if (d == e) to = std::min(to, timeOfEnd);
      if (to > from) total += roundToMinutes(to - from);
    }
  }
  return static_cast<int>(total + 1);
}

// ---- MemoryCalendar ----

void MemoryCalendar::addCalendar(int rfCalendar) { calendars_.push_back(rfCalendar); }

int MemoryCalendar::addRange(int rfCalendar, TDateTime dtStartDate, TDateTime dtEndDate, bool exception) {
  Range r;
  r.rfCalendar = rfCalendar;
  r.range.rfCalendarDateRange = static_cast<int>(ranges_.size()) + 1;
  r.range.dtStartDate = datePart(dtStartDate);
  r.range.dtEndDate = datePart(dtEndDate);
  r.exception = exception;
  ranges_.push_back(r);
  return r.range.rfCalendarDateRange;
}

void MemoryCalendar::addPeriod(int rfCalendarDateRange, int inDayNo, TDateTime dtStartPeriod, TDateTime dtEndPeriod) {
  ranges_.at(rfCalendarDateRange - 1).periods.push_back({inDayNo, timePart(dtStartPeriod), timePart(dtEndPeriod)});
}

bool MemoryCalendar::exists(int rfCalendar) {
  return std::find(calendars_.begin(), calendars_.end(), rfCalendar) != calendars_.end();
}

std::vector<CalendarPeriod> MemoryCalendar::periodsOf(int rfCalendar, TDateTime date, bool baseOnly) const {
  const int day = datePart(date);
  const int weekday = dayOfWeek(day);
  std::vector<CalendarPeriod> out;
  for (const Range& r : ranges_) {
    if (r.rfCalendar != rfCalendar || (baseOnly && r.exception)) continue;
    if (day < r.range.dtStartDate || day > r.range.dtEndDate) continue;
    for (const Period& p : r.periods)
      if (p.inDayNo == weekday) out.push_back({p.start, p.end, r.exception});
  }
  std::stable_sort(out.begin(), out.end(), [](const CalendarPeriod& a, const CalendarPeriod& b) {
    if (a.exception != b.exception) return a.exception;
    return a.dtStartPeriod < b.dtStartPeriod;
  });
  return out;
}

std::vector<CalendarPeriod> MemoryCalendar::dayPeriods(int rfCalendar, TDateTime date) {
  return periodsOf(rfCalendar, date, false);
}

std::vector<CalendarPeriod> MemoryCalendar::basePeriods(int rfCalendar, TDateTime date) {
  return periodsOf(rfCalendar, date, true);
}

std::optional<CalendarRange> MemoryCalendar::baseRangeContaining(int rfCalendar, TDateTime day) {
  const int d = datePart(day);
  for (const Range& r : ranges_)
    if (r.rfCalendar == rfCalendar && !r.exception && d >= r.range.dtStartDate && d <= r.range.dtEndDate)
      return r.range;
  return std::nullopt;
}

std::vector<CalendarRange> MemoryCalendar::exceptionDays(int rfCalendar, TDateTime from, TDateTime to) {
  const int f = datePart(from);
  const int t = datePart(to);
  std::vector<CalendarRange> out;
  for (const Range& r : ranges_)
    if (r.rfCalendar == rfCalendar && r.exception && r.range.dtStartDate <= t && r.range.dtEndDate >= f)
      out.push_back(r.range);
  return out;
}

}  // namespace th
