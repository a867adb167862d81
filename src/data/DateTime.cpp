#include "data/DateTime.h"

#include <cmath>

namespace th {

namespace {
// A function, not a global, so other files' constants may use it during static initialisation.
QDate epoch() { return QDate::fromJulianDay(2415019); }

// Milliseconds of the time of day, rounded, carrying a full day into the date.
void split(TDateTime t, qint64& days, qint64& ms) {
  double d = std::floor(t);
  double frac = t - d;
  days = static_cast<qint64>(d);
  ms = static_cast<qint64>(std::llround(frac * kMsPerDay));
  if (ms >= static_cast<qint64>(kMsPerDay)) {
    ms -= static_cast<qint64>(kMsPerDay);
    ++days;
  }
}
}  // namespace

TDateTime encodeDate(int year, int month, int day) {
  return static_cast<double>(epoch().daysTo(QDate(year, month, day)));
}

TDateTime encodeTime(int hour, int minute, int second, int ms) {
  return (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + ms) / kMsPerDay;
}

TDateTime encodeDateTime(int year, int month, int day, int hour, int minute, int second, int ms) {
  return encodeDate(year, month, day) + encodeTime(hour, minute, second, ms);
}

TDateTime fromQDate(const QDate& d) { return d.isValid() ? static_cast<double>(epoch().daysTo(d)) : 0.0; }

TDateTime fromQDateTime(const QDateTime& dt) {
  if (!dt.isValid()) return 0.0;
  const QTime t = dt.time();
  return fromQDate(dt.date()) + encodeTime(t.hour(), t.minute(), t.second(), t.msec());
}

QDate toQDate(TDateTime t) {
  qint64 days, ms;
  split(t, days, ms);
  return epoch().addDays(days);
}

QTime toQTime(TDateTime t) {
  qint64 days, ms;
  split(t, days, ms);
  return QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms));
}

QDateTime toQDateTime(TDateTime t) { return QDateTime(toQDate(t), toQTime(t)); }

int datePart(TDateTime t) { return static_cast<int>(std::floor(t)); }

double timePart(TDateTime t) { return t - std::floor(t); }

void decodeTime(TDateTime t, int& hour, int& minute, int& second, int& ms) {
  qint64 days, total;
  split(t, days, total);
  hour = static_cast<int>(total / 3600000);
  minute = static_cast<int>((total / 60000) % 60);
  second = static_cast<int>((total / 1000) % 60);
  ms = static_cast<int>(total % 1000);
}

void decodeDate(TDateTime t, int& year, int& month, int& day) {
  const QDate d = toQDate(t);
  year = d.year();
  month = d.month();
  day = d.day();
}

int dayOfWeek(TDateTime t) {
  // QDate: Monday = 1 ... Sunday = 7.
  return toQDate(t).dayOfWeek() % 7 + 1;
}

TDateTime now() { return fromQDateTime(QDateTime::currentDateTime()); }

QString formatDateTime(TDateTime t, const QString& pattern) { return toQDateTime(t).toString(pattern); }

QString shortDate(TDateTime t) { return toQDate(t).toString(QStringLiteral("dd/MM/yyyy")); }

}  // namespace th
