#pragma once
// A batsman's time in and time out as the scorer corrects them: the checks against the match's
// dates, the values stored, the match time "now", and keeping corrected times through the
// reset that follows an edit of a past delivery.
#include <QSet>
#include <QString>
#include <functional>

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

// Writes both times of the innings player through qryTeamPlayer, committed retaining. A
// failure cancels, rolls back retaining and says "Could not save record - " with the message.
bool SaveBatsmanTimes(TdfmCricket& dm, int rfTeamPlayer, const TimeEntry& in, const TimeEntry& out, Prompter& prompter);

// The players whose times the scorer set by hand in this run. The reset after an edit of a past
// delivery keeps their times: `reset` clears every batsman's stored times, after which the
// corrected ones are written back as they were.
class TCorrectedTimes {
 public:
  void Mark(int rfTeamPlayer) { keys_.insert(rfTeamPlayer); }
  bool Marked(int rfTeamPlayer) const { return keys_.contains(rfTeamPlayer); }
  void ResetKeepingCorrected(TdfmCricket& dm, const std::function<void()>& reset) const;

 private:
  QSet<int> keys_;
};

}  // namespace th
