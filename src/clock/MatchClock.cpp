#include "clock/MatchClock.h"

#include <cmath>

#include "data/Query.h"

namespace th {

namespace {

// Minutes since midnight after rounding; 1440 when the rounding reaches midnight.
int roundedMinuteOfDay(TDateTime t) {
  const qint64 total = std::llround(timePart(t) * kMsPerDay);  // up to a whole day
  int h = static_cast<int>(total / 3600000);
  int m = static_cast<int>((total / 60000) % 60);
  int s = static_cast<int>((total / 1000) % 60);
  const int ms = static_cast<int>(total % 1000);
  if (ms > 900) ++s;
  if (s == 60) {
    ++m;
    if (m == 60) {
      ++h;
      m = 0;
    }
  }
  return h * 60 + m;
}

}  // namespace

TDateTime RoundTimeToMinute(TDateTime t) {
  const int minutes = roundedMinuteOfDay(t);
  return minutes >= 1440 ? 0.0 : minutes / kMinutesPerDay;
}

TDateTime RoundDateTimeToMinute(TDateTime t) { return datePart(t) + roundedMinuteOfDay(t) / kMinutesPerDay; }

TDateTime matchTime(const InningsClock& clock, TDateTime dtTimeStamp, double ftTimeOffset) {
  return clock.dtInningsTimeStamp + dtTimeStamp - clock.dtComputerTimeStamp - ftTimeOffset;
}

std::optional<TDateTime> dtMatchTime(const InningsClock& clock, TDateTime dtTimeStamp, double ftTimeOffset) {
  if (dtTimeStamp == 0) return std::nullopt;
  return RoundDateTimeToMinute(matchTime(clock, dtTimeStamp, ftTimeOffset));
}

QString matchTimeText(TDateTime t) { return formatDateTime(t, QStringLiteral("dd/MM/yyyy hh:mm AP")); }

NewDeliveryStamp stampNewDelivery(const InningsClock& clock, const std::optional<ClockStamp>& previous, TDateTime now) {
  NewDeliveryStamp stamp;
  stamp.dtTimeStamp = RoundDateTimeToMinute(now);
  double f = previous ? previous->ftTimeOffset : 0.0;
  if (clock.blStopClock) {
    stamp.clearStopClock = true;
    // The gap since the previous delivery is not match time. Without a previous time stamp there
    // is no gap to measure, and the offset stays as it is.
    if (previous && previous->dtTimeStamp != 0) f += stamp.dtTimeStamp - previous->dtTimeStamp;
  }
  if (clock.blSetClock) {
    stamp.clearSetClock = true;
    f = stamp.dtTimeStamp - (clock.dtComputerTimeStamp + clock.dtSetClockTimeStamp - clock.dtInningsTimeStamp);
  }
  stamp.ftTimeOffset = f;
  return stamp;
}

QString BallMatchTimeText(const Query& matchDetails, const Query& balls, int row) {
  if (!matchDetails.isOpen() || matchDetails.isEmpty()) return QString();
  InningsClock clock;
  clock.dtInningsTimeStamp = matchDetails.field(QStringLiteral("dtInningsTimeStamp")).asDateTime();
  clock.dtComputerTimeStamp = matchDetails.field(QStringLiteral("dtComputerTimeStamp")).asDateTime();
  const auto t = dtMatchTime(clock, balls.fieldAt(row, QStringLiteral("dtTimeStamp")).asDateTime(),
                             balls.fieldAt(row, QStringLiteral("ftTimeOffset")).asDouble());
  return t ? matchTimeText(*t) : QString();
}

QString inningsDurationText(int minutes, bool summary) {
  if (!summary && minutes < 2) return QString::number(minutes) + QStringLiteral(" minute");
  return QString::number(minutes) + QStringLiteral(" minutes");
}

QString ballByBallDurationText(CalendarSource& calendars, int rfCalendar, const InningsClock& clock,
                               const std::optional<ClockStamp>& first, const std::optional<ClockStamp>& last) {
  if (!first || !last || first->dtTimeStamp == 0 || last->dtTimeStamp == 0) return {};
  const int n = PlayingMinutes(calendars, rfCalendar, matchTime(clock, first->dtTimeStamp, first->ftTimeOffset),
                               matchTime(clock, last->dtTimeStamp, last->ftTimeOffset));
  return inningsDurationText(n, false);
}

BatsmanTimeCells batsmanTimeCells(CalendarSource& calendars, int rfCalendar, TDateTime timeIn, TDateTime timeOut,
                                  std::optional<TDateTime> inningsEnd) {
  BatsmanTimeCells cells;
  const QString hhnn = QStringLiteral("hh:mm");
  if (timeIn != 0) cells.in = formatDateTime(timeIn, hhnn);
  if (timeOut != 0) cells.out = formatDateTime(timeOut, hhnn);
  if (cells.in.isEmpty()) return cells;
  try {
    if (!cells.out.isEmpty())
      cells.mins = QString::number(PlayingMinutes(calendars, rfCalendar, timeIn, timeOut));
    else if (inningsEnd)
      cells.mins = QString::number(PlayingMinutes(calendars, rfCalendar, timeIn, *inningsEnd));
  } catch (const std::exception&) {
    cells.mins.clear();
  }
  return cells;
}

}  // namespace th
