#include "clock/CalendarRules.h"

#include <cmath>

namespace th {

namespace {

void rollbackQuietly(Connection& conn) {
  try {
    conn.rollbackRetaining();
  } catch (...) {
  }
}

UpdateSql rangeUpdate() {
  return {QStringLiteral("insert into CALENDARDATERANGE (rfCalendarDateRange, rfCalendar, blExceptionDay, dtStartDate, "
                         "dtEndDate, txDescription) values (:rfCalendarDateRange, :rfCalendar, :blExceptionDay, "
                         ":dtStartDate, :dtEndDate, :txDescription)"),
          QStringLiteral("update CALENDARDATERANGE set rfCalendar = :rfCalendar, blExceptionDay = :blExceptionDay, "
                         "dtStartDate = :dtStartDate, dtEndDate = :dtEndDate, txDescription = :txDescription "
                         "where rfCalendarDateRange = :OLD_rfCalendarDateRange"),
          QStringLiteral("delete from CALENDARDATERANGE where rfCalendarDateRange = :OLD_rfCalendarDateRange"),
          QStringLiteral("select * from CALENDARDATERANGE where rfCalendarDateRange = :rfCalendarDateRange")};
}

UpdateSql dayUpdate() {
  return {QStringLiteral("insert into CALENDARDAY (rfCalendarDay, rfCalendarDateRange, inDayNo, blPlayingDay) values "
                         "(:rfCalendarDay, :rfCalendarDateRange, :inDayNo, :blPlayingDay)"),
          QStringLiteral("update CALENDARDAY set blPlayingDay = :blPlayingDay where rfCalendarDay = :OLD_rfCalendarDay"),
          QStringLiteral("delete from CALENDARDAY where rfCalendarDay = :OLD_rfCalendarDay"),
          QStringLiteral("select * from CALENDARDAY where rfCalendarDay = :rfCalendarDay")};
}

UpdateSql hoursUpdate() {
  return {QStringLiteral("insert into CALENDARDAYHOURS (rfCalendarDayHours, rfCalendarDay, dtStartPeriod, dtEndPeriod, "
                         "txDescription) values (:rfCalendarDayHours, :rfCalendarDay, :dtStartPeriod, :dtEndPeriod, "
                         ":txDescription)"),
          QStringLiteral("update CALENDARDAYHOURS set dtStartPeriod = :dtStartPeriod, dtEndPeriod = :dtEndPeriod, "
                         "txDescription = :txDescription where rfCalendarDayHours = :OLD_rfCalendarDayHours"),
          QStringLiteral("delete from CALENDARDAYHOURS where rfCalendarDayHours = :OLD_rfCalendarDayHours"),
          QStringLiteral("select * from CALENDARDAYHOURS where rfCalendarDayHours = :rfCalendarDayHours")};
}

bool isException(const Value& flag) { return flag.asString().trimmed() == QLatin1String("1"); }

}  // namespace

ReferenceTable calendarTable() {
  ReferenceTable t = codeTable(QStringLiteral("CALENDAR"), QStringLiteral("rfCalendar"),
                               QStringLiteral("Browse Calendar"), QStringLiteral("Maintain Calendar"),
                               QStringLiteral("txBrief"));
  t.inUse = {{QStringLiteral("select count(*) from MATCH where rfCalendar = :key"),
              QStringLiteral("This Calendar is used by a Match - Cannot delete this Calendar")}};
  // A calendar's ranges, their days and the days' periods go with it.
  t.cascade = {QStringLiteral("delete from CALENDARDAYHOURS where rfCalendarDay in (select D.rfCalendarDay from "
                              "CALENDARDAY D join CALENDARDATERANGE R on R.rfCalendarDateRange = D.rfCalendarDateRange "
                              "where R.rfCalendar = :key)"),
               QStringLiteral("delete from CALENDARDAY where rfCalendarDateRange in (select rfCalendarDateRange from "
                              "CALENDARDATERANGE where rfCalendar = :key)"),
               QStringLiteral("delete from CALENDARDATERANGE where rfCalendar = :key")};
  return t;
}

bool rangesOverlap(qint64 s1, qint64 e1, qint64 s2, qint64 e2) {
  auto within = [](qint64 x, qint64 lo, qint64 hi) { return x >= lo && x <= hi; };
  return within(s1, s2, e2) || within(e1, s2, e2) || within(s2, s1, e1) || within(e2, s1, e1);
}

QString dayName(int inDayNo) {
  static const char* kNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  if (inDayNo < 1 || inDayNo > 7) return QString();
  return QString::fromLatin1(kNames[inDayNo - 1]);
}

qint64 timeOfDayMs(TDateTime t) {
  qint64 ms = std::llround(timePart(t) * kMsPerDay);
  if (ms >= static_cast<qint64>(kMsPerDay)) ms -= static_cast<qint64>(kMsPerDay);
  return ms;
}

namespace {
// Whether a row of `others` other than the one keyed `key` spans an interval overlapping [s, e],
// its ends read through `at` (whole days for date ranges, time of day for periods).
bool overlapsAnother(const Query& others, const QString& keyColumn, const Value& key, const QString& startColumn,
                     const QString& endColumn, qint64 s, qint64 e, qint64 (*at)(TDateTime)) {
  for (int r = 0; r < others.recordCount(); ++r) {
    if (!key.isNull() && others.fieldAt(r, keyColumn) == key) continue;
    const Value os = others.fieldAt(r, startColumn);
    const Value oe = others.fieldAt(r, endColumn);
    if (os.isNull() || oe.isNull()) continue;
    if (rangesOverlap(s, e, at(os.asDateTime()), at(oe.asDateTime()))) return true;
  }
  return false;
}
}  // namespace

QString periodText(const Value& t) {
  if (t.isNull()) return QString();
  return toQTime(timePart(t.asDateTime())).toString(QStringLiteral("hh:mm AP"));
}

const DefaultPeriod kDefaultPeriods[3] = {{11, 0, 13, 0, "Morning Session"},
                                          {13, 30, 15, 30, "Afternoon Session"},
                                          {15, 45, 17, 45, "Evening Session"}};

// ---------------------------------------------------------------------------------------------

CalendarDateRangeList::CalendarDateRangeList(Connection& conn, Prompter& prompter)
    : ListEditor(conn, prompter,
                 QStringLiteral("select * from CALENDARDATERANGE where rfCalendar = :rfCalendar order by dtStartDate"),
                 rangeUpdate(), QStringLiteral("rfCalendar"), QStringLiteral("rfCalendarDateRange"),
                 QStringLiteral("CALENDARDATERANGE")) {}

bool CalendarDateRangeList::beginNew() {
  if (!ListEditor::beginNew()) return false;
  list.setField(QStringLiteral("rfCalendar"), Value(parentKey_));
  list.setField(QStringLiteral("blExceptionDay"), QStringLiteral("0"));
  return true;
}

std::optional<CheckFailure> CalendarDateRangeList::check() {
  using Box = CheckFailure::Box;
  const Value start = list.field(QStringLiteral("dtStartDate"));
  const Value end = list.field(QStringLiteral("dtEndDate"));
  const bool exception = isException(list.field(QStringLiteral("blExceptionDay")));
  if (start.isNull()) return CheckFailure{Box::Warning, QStringLiteral("Please select a Start Date before saving.")};
  if (end.isNull()) return CheckFailure{Box::Warning, QStringLiteral("Please select an End Date before saving.")};
  const qint64 s = datePart(start.asDateTime());
  const qint64 e = datePart(end.asDateTime());
  if (!exception && e <= s) return CheckFailure{Box::Warning, QStringLiteral("Start Date must be earlier than End Date")};
  if (exception && e != s)
    return CheckFailure{Box::Warning,
                        QStringLiteral("On an Exception Day, the Start Date must be the same as the End Date")};

  // Other ranges of the same kind in this calendar; a new row has no key yet and meets them all.
  const Value key = list.field(keyColumn_);
  Query others(conn_, QStringLiteral("select rfCalendarDateRange, dtStartDate, dtEndDate from CALENDARDATERANGE "
                                     "where rfCalendar = :rfCalendar and coalesce(blExceptionDay, '0') = :blExceptionDay"));
  others.setParam(QStringLiteral("rfCalendar"), Value(parentKey_));
  others.setParam(QStringLiteral("blExceptionDay"), exception ? QStringLiteral("1") : QStringLiteral("0"));
  others.open();
  if (overlapsAnother(others, keyColumn_, key, QStringLiteral("dtStartDate"), QStringLiteral("dtEndDate"), s, e,
                      [](TDateTime t) { return static_cast<qint64>(datePart(t)); }))
    return CheckFailure{Box::Error, QStringLiteral("An overlapping date range has been detected")};
  return std::nullopt;
}

bool CalendarDateRangeList::save() {
  if (!editing()) return false;
  if (const auto failure = check()) {
    failure->show(prompter_);
    return false;
  }
  const bool isNew = inserting();
  const auto typed = entries();
  const Value oldKey = list.field(keyColumn_);
  if (!conn_.transaction().active()) conn_.transaction().start();
  try {
    Value key = oldKey;
    if (isNew) {
      key = Value(nextId(conn_, table_));
      list.setField(keyColumn_, key);
    }
    const bool exception = isException(list.field(QStringLiteral("blExceptionDay")));
    const TDateTime start = list.field(QStringLiteral("dtStartDate")).asDateTime();
    list.post();
    // The range reaches the database first, uncommitted, so that its days and periods join it
    // in one commit.
    list.writeUpdates();
    if (isNew) {
      Query day(conn_, QStringLiteral("insert into CALENDARDAY (rfCalendarDay, rfCalendarDateRange, inDayNo, blPlayingDay) "
                                      "values (:rfCalendarDay, :rfCalendarDateRange, :inDayNo, :blPlayingDay)"));
      Query period(conn_, QStringLiteral("insert into CALENDARDAYHOURS (rfCalendarDayHours, rfCalendarDay, dtStartPeriod, "
                                         "dtEndPeriod, txDescription) values (:rfCalendarDayHours, :rfCalendarDay, "
                                         ":dtStartPeriod, :dtEndPeriod, :txDescription)"));
      auto addDay = [&](int dayNo, bool playing) {
        const int rfDay = nextId(conn_, QStringLiteral("CALENDARDAY"));
        day.setParam(QStringLiteral("rfCalendarDay"), Value(rfDay));
        day.setParam(QStringLiteral("rfCalendarDateRange"), key);
        day.setParam(QStringLiteral("inDayNo"), Value(dayNo));
        day.setParam(QStringLiteral("blPlayingDay"), playing ? QStringLiteral("1") : QStringLiteral("0"));
        day.execute();
        return rfDay;
      };
      if (exception) {
        addDay(dayOfWeek(start), false);
      } else {
        for (int dayNo = 1; dayNo <= 7; ++dayNo) {
          const bool playing = dayNo == 1 || dayNo == 7;
          const int rfDay = addDay(dayNo, playing);
          if (!playing) continue;
          for (const DefaultPeriod& p : kDefaultPeriods) {
            period.setParam(QStringLiteral("rfCalendarDayHours"), Value(nextId(conn_, QStringLiteral("CALENDARDAYHOURS"))));
            period.setParam(QStringLiteral("rfCalendarDay"), Value(rfDay));
            period.setParam(QStringLiteral("dtStartPeriod"), Value::dateTime(encodeTime(p.startHour, p.startMinute)));
            period.setParam(QStringLiteral("dtEndPeriod"), Value::dateTime(encodeTime(p.endHour, p.endMinute)));
            period.setParam(QStringLiteral("txDescription"), QString::fromLatin1(p.description));
            period.execute();
          }
        }
      }
    }
    conn_.commitRetaining();
    list.commitCache();
    reread(key);
    return true;
  } catch (const DatabaseError& e) {
    rollbackQuietly(conn_);
    list.cancelUpdates();
    prompter_.error(QStringLiteral("Could not save Calendar Date Range - ") + e.message());
    restoreEntries(isNew, oldKey, typed);
    return false;
  }
}

bool CalendarDateRangeList::deleteCurrent() {
  return ListEditor::deleteCurrent(
      QStringLiteral("Could not Delete record "),
      {QStringLiteral("delete from CALENDARDAYHOURS where rfCalendarDay in (select rfCalendarDay from CALENDARDAY "
                      "where rfCalendarDateRange = :key)"),
       QStringLiteral("delete from CALENDARDAY where rfCalendarDateRange = :key")});
}

// ---------------------------------------------------------------------------------------------

CalendarDayList::CalendarDayList(Connection& conn, Prompter& prompter)
    : ListEditor(conn, prompter,
                 QStringLiteral("select * from CALENDARDAY where rfCalendarDateRange = :rfCalendarDateRange"),
                 dayUpdate(), QStringLiteral("rfCalendarDateRange"), QStringLiteral("rfCalendarDay"),
                 QStringLiteral("CALENDARDAY")) {}

ListEditor::Buttons CalendarDayList::buttons() const {
  Buttons b = ListEditor::buttons();
  // The days of a range are fixed when the range is created.
  b.newRow = false;
  b.remove = false;
  return b;
}

bool CalendarDayList::hoursEnabled() const {
  return !editing() && !empty() && list.field(QStringLiteral("blPlayingDay")).asFlag();
}

bool CalendarDayList::save() {
  if (!editing()) return false;
  const Value key = list.field(keyColumn_);
  if (!list.field(QStringLiteral("blPlayingDay")).asFlag()) {
    Query periods(conn_, QStringLiteral("select count(*) from CALENDARDAYHOURS where rfCalendarDay = :rfCalendarDay"));
    periods.setParam(QStringLiteral("rfCalendarDay"), key);
    periods.open();
    if (periods.fieldAt(0, periods.fieldNames().front()).asInt() > 0) {
      prompter_.error(QStringLiteral("A non Playing day must not have Playing time allocated - Please remove all Playing "
                                     "hours by Clicking the HOURS button"));
      return false;
    }
  }
  const auto typed = entries();
  try {
    list.post();
    conn_.apply({&list});
    reread(key);
    return true;
  } catch (const DatabaseError& e) {
    rollbackQuietly(conn_);
    list.cancelUpdates();
    prompter_.error(QStringLiteral("Could not save Calendar Days - ") + e.message());
    restoreEntries(false, key, typed);
    return false;
  }
}

// ---------------------------------------------------------------------------------------------

CalendarDayHoursList::CalendarDayHoursList(Connection& conn, Prompter& prompter)
    : ListEditor(conn, prompter,
                 QStringLiteral("select * from CALENDARDAYHOURS where rfCalendarDay = :rfCalendarDay order by dtStartPeriod"),
                 hoursUpdate(), QStringLiteral("rfCalendarDay"), QStringLiteral("rfCalendarDayHours"),
                 QStringLiteral("CALENDARDAYHOURS")) {}

CalendarDayHoursList::Proposal CalendarDayHoursList::propose(std::optional<TDateTime> latestEnd) {
  if (!latestEnd) return {encodeTime(10, 0), encodeTime(11, 0)};
  const TDateTime e = timePart(*latestEnd);
  return {timePart(e + encodeTime(0, 5)), timePart(e + encodeTime(1, 0))};
}

std::optional<CalendarDayHoursList::Proposal> CalendarDayHoursList::newPeriod() {
  if (editing() || !list.isOpen()) return std::nullopt;
  std::optional<TDateTime> latest;
  if (!list.isEmpty()) {
    list.last();
    const Value e = list.field(QStringLiteral("dtEndPeriod"));
    if (!e.isNull()) latest = e.asDateTime();
  }
  list.append();
  list.setField(QStringLiteral("rfCalendarDay"), Value(parentKey_));
  const Proposal p = propose(latest);
  list.setField(QStringLiteral("dtStartPeriod"), Value::dateTime(p.start));
  list.setField(QStringLiteral("dtEndPeriod"), Value::dateTime(p.end));
  return p;
}

std::optional<CheckFailure> CalendarDayHoursList::check(const std::optional<TDateTime>& start,
                                                        const std::optional<TDateTime>& end) {
  using Box = CheckFailure::Box;
  if (!start) return CheckFailure{Box::Warning, QStringLiteral("Please select a Start Period before saving.")};
  if (!end) return CheckFailure{Box::Warning, QStringLiteral("Please select an End Period before saving.")};
  const qint64 s = timeOfDayMs(*start);
  const qint64 e = timeOfDayMs(*end);
  if (e <= s) return CheckFailure{Box::Warning, QStringLiteral("Start Period must be earlier than End Period")};

  const Value key = list.field(keyColumn_);
  Query others(conn_, QStringLiteral("select rfCalendarDayHours, dtStartPeriod, dtEndPeriod from CALENDARDAYHOURS "
                                     "where rfCalendarDay = :rfCalendarDay"));
  others.setParam(QStringLiteral("rfCalendarDay"), Value(parentKey_));
  others.open();
  if (overlapsAnother(others, keyColumn_, key, QStringLiteral("dtStartPeriod"), QStringLiteral("dtEndPeriod"), s, e,
                      timeOfDayMs))
    return CheckFailure{Box::Error, QStringLiteral("An overlapping Time range has been detected")};
  return std::nullopt;
}

bool CalendarDayHoursList::save(const std::optional<TDateTime>& start, const std::optional<TDateTime>& end) {
  if (!editing()) return false;
  list.setField(QStringLiteral("dtStartPeriod"), start ? Value::dateTime(timePart(*start)) : Value());
  list.setField(QStringLiteral("dtEndPeriod"), end ? Value::dateTime(timePart(*end)) : Value());
  if (const auto failure = check(start, end)) {
    failure->show(prompter_);
    return false;
  }
  const bool isNew = inserting();
  const auto typed = entries();
  const Value oldKey = list.field(keyColumn_);
  try {
    Value key = oldKey;
    if (isNew) {
      key = Value(nextId(conn_, table_));
      list.setField(keyColumn_, key);
    }
    list.post();
    conn_.apply({&list});
    reread(key);
    return true;
  } catch (const DatabaseError& e) {
    rollbackQuietly(conn_);
    list.cancelUpdates();
    prompter_.error(QStringLiteral("Could Not save Calendar Days - ") + e.message());
    restoreEntries(isNew, oldKey, typed);
    return false;
  }
}

}  // namespace th
