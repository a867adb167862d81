#include "scoring/BatsmanTimes.h"

#include "clock/MatchClock.h"
#include "data/dmCricket.h"

namespace th {

const QString kInBeforeStart = QStringLiteral("In Date earlier than the Match Start Date");
const QString kOutAfterEnd = QStringLiteral("Out Date later than the Match End Date");
const QString kInAfterOut = QStringLiteral("In Date later than the Out Date");
const QString kTimesNotSaved = QStringLiteral("Could not save record - ");

QString CheckBatsmanTimes(const TimeEntry& in, const TimeEntry& out, TDateTime matchStart, TDateTime matchEnd) {
  if (in.date != 0 && datePart(in.date) < datePart(matchStart)) return kInBeforeStart;
  if (out.date != 0 && datePart(out.date) > datePart(matchEnd)) return kOutAfterEnd;
  if (in.date != 0 && out.date != 0 && in.value() > out.value()) return kInAfterOut;
  return {};
}

Value StoredBatsmanTime(const TimeEntry& e) { return e.empty() ? Value() : Value::dateTime(e.value()); }

TDateTime CurrentMatchTime(TdfmCricket& dm, int rfInnings, TDateTime now) {
  Query clock(dm.dbCricket, QStringLiteral(
      "select I.dtInningsTimeStamp, I.dtComputerTimeStamp from Innings I where I.rfInnings = :rfInnings"));
  clock.setParam(QStringLiteral("rfInnings"), Value(rfInnings));
  clock.open();
  InningsClock c;
  if (!clock.isEmpty()) {
    c.dtInningsTimeStamp = clock.field(QStringLiteral("dtInningsTimeStamp")).asDateTime();
    c.dtComputerTimeStamp = clock.field(QStringLiteral("dtComputerTimeStamp")).asDateTime();
  }
  Query& prev = dm.qryPrevBall;
  prev.close();
  prev.setParam(QStringLiteral("rfInnings"), Value(rfInnings));
  prev.setParam(QStringLiteral("inOver"), Value(1 << 30));
  prev.setParam(QStringLiteral("inBallNo"), Value(1 << 30));
  prev.open();
  const double offset = prev.isEmpty() ? 0.0 : prev.field(QStringLiteral("ftTimeOffset")).asDouble();
  prev.close();
  return RoundDateTimeToMinute(matchTime(c, now, offset));
}

bool TimeSetByHand(const TimeEntry& entered, const Value& stored, bool storedMark) {
  if (entered.empty()) return false;
  if (storedMark) return true;
  const TDateTime was = stored.isNull() ? 0 : stored.asDateTime();
  if (was == 0) return true;
  // The window shows the stored time cut to its minute.
  const double e = entered.value(), tolerance = 1e-8;
  return !(was > e - tolerance && was < e + 1.0 / kMinutesPerDay - tolerance);
}

bool SaveBatsmanTimes(TdfmCricket& dm, int rfTeamPlayer, const TimeEntry& in, const TimeEntry& out, Prompter& prompter) {
  Dataset& tp = dm.qryTeamPlayer;
  try {
    tp.cancel();
    tp.close();
    tp.setParam(QStringLiteral("rfTeamPlayer"), Value(rfTeamPlayer));
    tp.open();
    if (tp.isEmpty()) throw DatabaseError(QStringLiteral("the batsman is no longer in the innings"));
    const bool inByHand = TimeSetByHand(in, tp.field(QStringLiteral("dtTimeIn")), tp.field(QStringLiteral("blTimeInCorrected")).asFlag());
    const bool outByHand =
        TimeSetByHand(out, tp.field(QStringLiteral("dtTimeOut")), tp.field(QStringLiteral("blTimeOutCorrected")).asFlag());
    tp.edit();
    tp.setField(QStringLiteral("dtTimeIn"), StoredBatsmanTime(in));
    tp.setField(QStringLiteral("dtTimeOut"), StoredBatsmanTime(out));
    tp.setField(QStringLiteral("blTimeInCorrected"), Value(inByHand ? 1 : 0));
    tp.setField(QStringLiteral("blTimeOutCorrected"), Value(outByHand ? 1 : 0));
  } catch (const DatabaseError& e) {
    tp.cancel();
    prompter.error(kTimesNotSaved + e.message());
    return false;
  }
  return dm.SaveRows({&tp}, kTimesNotSaved);
}

}  // namespace th
