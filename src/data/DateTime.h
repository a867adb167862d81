#pragma once
// The program's date-time: a double counting days since 1899-12-30, the fraction being the time
// of day. Day arithmetic on match clocks is then plain addition and subtraction.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace th {

using TDateTime = double;

constexpr double kMinutesPerDay = 1440.0;
constexpr double kSecondsPerDay = 86400.0;
constexpr double kMsPerDay = 86400000.0;

TDateTime encodeDate(int year, int month, int day);
TDateTime encodeTime(int hour, int minute, int second = 0, int ms = 0);
TDateTime encodeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0);

TDateTime fromQDate(const QDate& d);
TDateTime fromQDateTime(const QDateTime& dt);  // local wall-clock fields, no zone shift
QDate toQDate(TDateTime t);
QTime toQTime(TDateTime t);        // time of day, millisecond precision
QDateTime toQDateTime(TDateTime t);

// Whole days (floor) and time-of-day fraction in [0, 1).
int datePart(TDateTime t);
double timePart(TDateTime t);

// Decomposition of the time of day, milliseconds rounded to the nearest one.
void decodeTime(TDateTime t, int& hour, int& minute, int& second, int& ms);
void decodeDate(TDateTime t, int& year, int& month, int& day);

// 1 = Sunday ... 7 = Saturday.
int dayOfWeek(TDateTime t);

TDateTime now();

// Formats with Qt patterns on the date-time ("dd/MM/yyyy", "hh:mm").
QString formatDateTime(TDateTime t, const QString& pattern);
// The platform's short date format of this program: dd/MM/yyyy.
QString shortDate(TDateTime t);

}  // namespace th
