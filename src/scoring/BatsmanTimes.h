#pragma once
// A batsman's time in and time out as the scorer corrects them: the checks against the match's
// dates, the values stored with their marks of a time set by hand, and the match time "now".
#include <QString>

#include "data/Database.h"
#include "data/DateTime.h"
#include "data/Prompter.h"

namespace th {

class TdfmCricket;

// One group of the window: a date (whole days, 0 when empty) and a time of day.
struct TimeEntry {
  TDateTime date = 0;
  TDateTime time = 0;
  bool empty() const { return date == 0 && time == 0; }
  TDateTime value() const { return datePart(date) + timePart(time); }
};

extern const QString kInBeforeStart;  // "In Date earlier than the Match Start Date"
extern const QString kOutAfterEnd;    // "Out Date later than the Match End Date"
extern const QString kInAfterOut;     // "In Date later than the Out Date"
extern const QString kTimesNotSaved;  // "Could not save record - "

// The first failed check's message, or empty.
QString CheckBatsmanTimes(const TimeEntry& in, const TimeEntry& out, TDateTime matchStart, TDateTime matchEnd);

// What the column stores: null for an empty group (so that the card stamps the batsman from the
// rows again), else date + time of day.
Value StoredBatsmanTime(const TimeEntry& e);

// The match time at computer time `now` in the innings: the innings clock with the running
// offset of its latest delivery (0 before the first), cut to the minute.
TDateTime CurrentMatchTime(TdfmCricket& dm, int rfInnings, TDateTime now);

// Whether a time saved from the window is one set by hand (its mark, blTimeInCorrected or
// blTimeOutCorrected), which the reset after a corrected delivery keeps. An empty group hands the
// time back to the card; a marked time stays marked; any other is marked when it differs from the
// stored one to the minute the window shows, so saving the card's own stamp does not freeze it.
bool TimeSetByHand(const TimeEntry& entered, const Value& stored, bool storedMark);

// Writes both times of the innings player with their marks through qryTeamPlayer, committed
// retaining. A failure cancels, rolls back retaining and says "Could not save record - " with
// the message.
bool SaveBatsmanTimes(TdfmCricket& dm, int rfTeamPlayer, const TimeEntry& in, const TimeEntry& out, Prompter& prompter);

}  // namespace th
