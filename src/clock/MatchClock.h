#pragma once
// The match clock: every delivery is stamped with the computer's clock, and the innings records
// how that clock relates to the match clock; a running offset removes paused time.
#include <QString>

#include <optional>

#include "clock/Calendar.h"
#include "data/DateTime.h"

namespace th {

class Query;

// The time of day cut to the whole minute; a seconds part of 59.901 or more counts as the next
// minute. An instant in the last tenth of a second before midnight gives 0 (midnight).
TDateTime RoundTimeToMinute(TDateTime t);
// The whole-day part plus RoundTimeToMinute; the last tenth of a second before midnight gives the
// next day's midnight.
TDateTime RoundDateTimeToMinute(TDateTime t);

// The innings' clock fields (INNINGS, as qryMatchDetails gives them).
struct InningsClock {
  TDateTime dtComputerTimeStamp = 0;
  TDateTime dtInningsTimeStamp = 0;
  bool blStopClock = false;
  bool blSetClock = false;
  TDateTime dtSetClockTimeStamp = 0;
};

// The match time of a delivery, unrounded.
TDateTime matchTime(const InningsClock& clock, TDateTime dtTimeStamp, double ftTimeOffset);
// dtMatchTime of a delivery: its match time to the minute; none while its time stamp is unknown (0).
std::optional<TDateTime> dtMatchTime(const InningsClock& clock, TDateTime dtTimeStamp, double ftTimeOffset);
// "dd/mm/yyyy hh:nn AM/PM".
QString matchTimeText(TDateTime t);

// The match time of row `row` of a delivery list (its dtTimeStamp and ftTimeOffset) on the clock
// of the innings shown in qryMatchDetails, as the ball grid shows it: "dd/mm/yyyy hh:nn AM/PM";
// empty while no innings is shown or the delivery's time stamp is unknown.
QString BallMatchTimeText(const Query& matchDetails, const Query& balls, int row);

// The clock columns of a saved delivery.
struct ClockStamp {
  TDateTime dtTimeStamp = 0;
  double ftTimeOffset = 0;
};

// What a new delivery is stamped with, and which innings flags its save must clear.
struct NewDeliveryStamp {
  TDateTime dtTimeStamp = 0;
  double ftTimeOffset = 0;
  bool clearStopClock = false;
  bool clearSetClock = false;
};
// Stamps a delivery saved for the first time at computer time `now`, after `previous` (none for
// the first delivery of the innings). After a pause it takes the previous delivery's match time;
// with the clock set it takes dtSetClockTimeStamp; otherwise it carries the previous offset.
NewDeliveryStamp stampNewDelivery(const InningsClock& clock, const std::optional<ClockStamp>& previous, TDateTime now);

// The innings duration of the top status panel: N + " minute" when N < 2, else N + " minutes";
// a summary innings always says " minutes".
QString inningsDurationText(int minutes, bool summary);
// The duration of a ball-by-ball innings from its first and last rows; empty when the innings
// has no row or a row's time is unknown. Calendar errors are thrown to the caller.
QString ballByBallDurationText(CalendarSource& calendars, int rfCalendar, const InningsClock& clock,
                               const std::optional<ClockStamp>& first, const std::optional<ClockStamp>& last);

// The IN, OUT and MINS cells of a batsman on the batting card. timeIn and timeOut are 0 when not
// set; inningsEnd is the match time of the innings' last delivery (dtInningsEnd for a summary
// innings), if any. A failure while counting the minutes leaves MINS empty.
struct BatsmanTimeCells {
  QString in;
  QString out;
  QString mins;
};
BatsmanTimeCells batsmanTimeCells(CalendarSource& calendars, int rfCalendar, TDateTime timeIn, TDateTime timeOut,
                                  std::optional<TDateTime> inningsEnd);

}  // namespace th
