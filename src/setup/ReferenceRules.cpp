#include "setup/ReferenceRules.h"

#include "data/SaveFailure.h"

#include <functional>
#include <utility>

#include "data/unGlobals.h"

namespace th {

namespace {

// The insert, modify, delete and refresh statements of a table edited column by column.
UpdateSql updateFor(const QString& table, const QString& key, const QStringList& columns) {
  QStringList all{key};
  all += columns;
  QStringList params, sets;
  for (const QString& c : all) params << QStringLiteral(":") + c;
  for (const QString& c : columns) sets << c + QStringLiteral(" = :") + c;
  UpdateSql up;
  up.insertSql = QStringLiteral("insert into %1 (%2) values (%3)").arg(table, all.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")));
  up.modifySql = QStringLiteral("update %1 set %2 where %3 = :OLD_%3").arg(table, sets.join(QStringLiteral(", ")), key);
  up.deleteSql = QStringLiteral("delete from %1 where %2 = :OLD_%2").arg(table, key);
  up.refreshSql = QStringLiteral("select * from %1 where %2 = :%2").arg(table, key);
  return up;
}

const QStringList kCodeColumns{QStringLiteral("txBrief"), QStringLiteral("txDescription")};

QList<GridColumn> codeGrid() {
  return {GridColumn::text(QStringLiteral("Code"), QStringLiteral("txBrief")),
          GridColumn::text(QStringLiteral("Description"), QStringLiteral("txDescription"))};
}

// A code-and-description table listed in the given order.
ReferenceTable codeTable(const QString& table, const QString& key, const QString& browse, const QString& maintain,
                         const QString& order) {
  ReferenceTable t;
  t.table = table;
  t.keyColumn = key;
  t.browseCaption = browse;
  t.maintainCaption = maintain;
  t.selectSql = QStringLiteral("select * from %1").arg(table);
  if (!order.isEmpty()) t.selectSql += QStringLiteral(" order by ") + order;
  t.update = updateFor(table, key, kCodeColumns);
  t.searchField = QStringLiteral("txBrief");
  t.searchLabel = QStringLiteral("Code:");
  t.columns = codeGrid();
  return t;
}

UsageCheck usage(const QString& sql, const QString& message) { return {sql, message}; }

void rollbackQuietly(Connection& conn) {
  try {
    conn.rollbackRetaining();
  } catch (...) {
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------

Value FieldLink::value() const { return isSet() ? dataset->field(field) : Value(); }

void FieldLink::set(const Value& v) const {
  if (!isSet()) return;
  if (dataset->state() == Dataset::State::Browse) dataset->edit();
  dataset->setField(field, v);
}

// ---------------------------------------------------------------------------------------------

ReferenceTable clubTable() {
  ReferenceTable t = codeTable(QStringLiteral("CLUB"), QStringLiteral("rfClub"), QStringLiteral("Browse Club"),
                               QStringLiteral("Maintain Club"), QStringLiteral("txBrief"));
  t.update = updateFor(t.table, t.keyColumn, kCodeColumns + QStringList{QStringLiteral("txPresident")});
  t.columns << GridColumn::text(QStringLiteral("Manager"), QStringLiteral("txPresident"));
  t.inUse = {usage(QStringLiteral("select count(*) from MATCH where rfClub_Home = :key or rfClub_Opposition = :key"),
                   QStringLiteral("This Club is used by a Match - Cannot delete this Club")),
             usage(QStringLiteral("select count(*) from TEAM where rfClub = :key"),
                   QStringLiteral("This Club is used by a Match Team - Cannot delete this Club"))};
  return t;
}

ReferenceTable matchTypeTable() {
  ReferenceTable t = codeTable(QStringLiteral("MATCHTYPE"), QStringLiteral("rfMatchType"),
                               QStringLiteral("Browse Match Type"), QStringLiteral("Maintain Match Type"),
                               QStringLiteral("txBrief"));
  t.update = updateFor(t.table, t.keyColumn,
                       kCodeColumns + QStringList{QStringLiteral("inMaxOvers"), QStringLiteral("inMaxOversPerBowler"),
                                                  QStringLiteral("inRunsPerNoBall"), QStringLiteral("inRunsPerWide"),
                                                  QStringLiteral("inMaxPlayer"), QStringLiteral("blDisplayFreeHit"),
                                                  QStringLiteral("blLimitedOvers"), QStringLiteral("inDlsG50")});
  t.newRecord = [](Dataset& ds) {
    ds.setField(QStringLiteral("inMaxOvers"), 50);
    ds.setField(QStringLiteral("inMaxOversPerBowler"), 10);
    ds.setField(QStringLiteral("inRunsPerNoBall"), 1);
    ds.setField(QStringLiteral("inRunsPerWide"), 1);
    ds.setField(QStringLiteral("inMaxPlayer"), 11);
    ds.setField(QStringLiteral("blDisplayFreeHit"), 0);
    ds.setField(QStringLiteral("blLimitedOvers"), 0);
    ds.setField(QStringLiteral("inDlsG50"), 200);  // the rain rule's G50 of club cricket
  };
  t.inUse = {usage(QStringLiteral("select count(*) from MATCH where rfMatchType = :key"),
                   QStringLiteral("This Match Type is used by a Match - Cannot delete this Match Type"))};
  return t;
}

ReferenceTable venueTable() {
  ReferenceTable t = codeTable(QStringLiteral("VENUE"), QStringLiteral("rfVenue"), QStringLiteral("Browse Venue"),
                               QStringLiteral("Maintain Venue"), QStringLiteral("txBrief"));
  t.inUse = {usage(QStringLiteral("select count(*) from MATCH where rfVenue = :key"),
                   QStringLiteral("This Venue is used by a Match - Cannot delete this Venue")),
             usage(QStringLiteral("select count(*) from INNINGS I join VENUEEND E on E.rfVenueEnd = I.rfVenueEnd_Start "
                                  "where E.rfVenue = :key"),
                   QStringLiteral("This Venue is used by an Innings - Cannot delete this Venue"))};
  // A venue's ends exist only with it.
  t.cascade = {QStringLiteral("delete from VENUEEND where rfVenue = :key")};
  return t;
}

ReferenceTable venueEndTable() {
  ReferenceTable t = codeTable(QStringLiteral("VENUEEND"), QStringLiteral("rfVenueEnd"),
                               QStringLiteral("Browse Venue End"), QStringLiteral("Maintain Venue End"), QString());
  t.selectSql = QStringLiteral("select * from VENUEEND where rfVenue = :rfVenue order by rfVenueEnd");
  t.update = updateFor(t.table, t.keyColumn, QStringList{QStringLiteral("rfVenue")} + kCodeColumns);
  // Every venue keeps exactly its two ends; only their codes and descriptions change.
  t.allowNew = false;
  t.allowDelete = false;
  t.allowSelect = false;
  return t;
}

ReferenceTable playerTable() {
  ReferenceTable t;
  t.table = QStringLiteral("PLAYER");
  t.keyColumn = QStringLiteral("rfPlayer");
  t.browseCaption = QStringLiteral("Browse Player");
  t.maintainCaption = QStringLiteral("Maintain Player");
  t.selectSql = QStringLiteral("select * from PLAYER order by txLastName, txFirstName");
  t.update = updateFor(t.table, t.keyColumn,
                       {QStringLiteral("txFirstName"), QStringLiteral("txLastName"), QStringLiteral("txAddress1"),
                        QStringLiteral("txAddress2"), QStringLiteral("txSuburb"), QStringLiteral("txPostCode"),
                        QStringLiteral("txTelephone"), QStringLiteral("txBattingStance"), QStringLiteral("biPicture"),
                        QStringLiteral("blActive")});
  t.searchField = QStringLiteral("txLastName");
  t.searchLabel = QStringLiteral("Last Name:");
  t.columns = {GridColumn::text(QStringLiteral("First Name"), QStringLiteral("txFirstName")),
               GridColumn::text(QStringLiteral("Last Name"), QStringLiteral("txLastName")),
               GridColumn::formatted(QStringLiteral("Stance"), QStringLiteral("txBattingStance"), stanceText),
               GridColumn::text(QStringLiteral("Telephone"), QStringLiteral("txTelephone")),
               GridColumn::flag(QStringLiteral("Active"), QStringLiteral("blActive"))};
  t.newRecord = [](Dataset& ds) {
    ds.setField(QStringLiteral("txBattingStance"), QStringLiteral("R"));
    ds.setField(QStringLiteral("blActive"), 1);
  };
  t.inUse = {usage(QStringLiteral("select count(*) from TEAMPLAYERMATCH where rfPlayer = :key"),
                   QStringLiteral("This Player is in a Match Team - Cannot delete this Player")),
             usage(QStringLiteral("select count(*) from TEAMPLAYER where rfPlayer = :key"),
                   QStringLiteral("This Player is in an Innings Team - Cannot delete this Player"))};
  return t;
}

ReferenceTable umpireTable() {
  ReferenceTable t;
  t.table = QStringLiteral("UMPIRE");
  t.keyColumn = QStringLiteral("rfUmpire");
  t.browseCaption = QStringLiteral("Browse Umpires");
  t.maintainCaption = QStringLiteral("Maintain Umpire");
  t.selectSql = QStringLiteral("select * from UMPIRE order by txLastName, txFirstName");
  t.update = updateFor(t.table, t.keyColumn, {QStringLiteral("txFirstName"), QStringLiteral("txLastName")});
  t.searchField = QStringLiteral("txLastName");
  t.searchLabel = QStringLiteral("Last Name:");
  t.columns = {GridColumn::text(QStringLiteral("First Name"), QStringLiteral("txFirstName")),
               GridColumn::text(QStringLiteral("Last Name"), QStringLiteral("txLastName"))};
  t.inUse = {usage(QStringLiteral("select count(*) from INNINGS where rfUmpire_First = :key or rfUmpire_Second = :key"),
                   QStringLiteral("This Umpire is used by an Innings - Cannot delete this Umpire"))};
  return t;
}

ReferenceTable eventTable() {
  ReferenceTable t = codeTable(QStringLiteral("EVENT"), QStringLiteral("rfEvent"), QStringLiteral("Browse Event"),
                               QStringLiteral("Maintain Event"), QStringLiteral("txBrief"));
  t.inUse = {usage(QStringLiteral("select count(*) from INNINGSBALLEVENT where rfEvent = :key"),
                   QStringLiteral("This Event is used by an Innings - Cannot delete this Event"))};
  return t;
}

ReferenceTable inningsStateTable() {
  ReferenceTable t = codeTable(QStringLiteral("INNINGSSTATE"), QStringLiteral("rfInningsState"),
                               QStringLiteral("Browse Innings State"), QStringLiteral("Maintain Innings State"),
                               QStringLiteral("txBrief"));
  t.inUse = {usage(QStringLiteral("select count(*) from INNINGS where rfInningsState = :key"),
                   QStringLiteral("This Innings State is used by an Innings - Cannot delete this Innings State"))};
  return t;
}

ReferenceTable resultTable() {
  ReferenceTable t = codeTable(QStringLiteral("RESULT"), QStringLiteral("rfResult"), QStringLiteral("Browse Result"),
                               QStringLiteral("Maintain Result"), QString());
  t.inUse = {usage(QStringLiteral("select count(*) from TEAM where rfResult = :key"),
                   QStringLiteral("This Result is used by a Match Team - Cannot delete this Result"))};
  return t;
}

ReferenceTable dismissalTable() {
  ReferenceTable t = codeTable(QStringLiteral("DISMISSAL"), QStringLiteral("rfDismissal"),
                               QStringLiteral("Browse Methods of Dismissal"), QStringLiteral("Maintain Dismissal"),
                               QStringLiteral("txBrief"));
  // Codes 1 to 13 carry the scoring rules: they can be renamed, never removed or added to.
  t.allowNew = false;
  t.canDelete = [](const Query& q) { return q.field(QStringLiteral("rfDismissal")).asInt() > 13; };
  t.inUse = {usage(QStringLiteral("select count(*) from BALL where rfDismissal = :key"),
                   QStringLiteral("This Dismissal is used by a Ball - Cannot delete this Dismissal")),
             usage(QStringLiteral("select count(*) from TEAMPLAYER where rfDismissal = :key"),
                   QStringLiteral("This Dismissal is used by an Innings Team - Cannot delete this Dismissal"))};
  return t;
}

ReferenceTable calendarTable() {
  ReferenceTable t = codeTable(QStringLiteral("CALENDAR"), QStringLiteral("rfCalendar"),
                               QStringLiteral("Browse Calendar"), QStringLiteral("Maintain Calendar"),
                               QStringLiteral("txBrief"));
  t.inUse = {usage(QStringLiteral("select count(*) from MATCH where rfCalendar = :key"),
                   QStringLiteral("This Calendar is used by a Match - Cannot delete this Calendar"))};
  // A calendar's ranges, their days and the days' periods go with it.
  t.cascade = {QStringLiteral("delete from CALENDARDAYHOURS where rfCalendarDay in (select D.rfCalendarDay from "
                              "CALENDARDAY D join CALENDARDATERANGE R on R.rfCalendarDateRange = D.rfCalendarDateRange "
                              "where R.rfCalendar = :key)"),
               QStringLiteral("delete from CALENDARDAY where rfCalendarDateRange in (select rfCalendarDateRange from "
                              "CALENDARDATERANGE where rfCalendar = :key)"),
               QStringLiteral("delete from CALENDARDATERANGE where rfCalendar = :key")};
  return t;
}

// ---------------------------------------------------------------------------------------------

void rereadAt(Dataset& ds, const QString& keyColumn, const Value& key) {
  ds.reopen();
  if (!key.isNull()) ds.locate({keyColumn}, {key});
}

bool saveRow(Dataset& ds, const QString& keyColumn, const QString& table, Prompter& prompter,
             const SaveOptions& options) {
  const Dataset::State state = ds.state();
  if (state != Dataset::State::Insert && state != Dataset::State::Edit) return true;
  const bool isNew = state == Dataset::State::Insert;
  const UpdateKind kind = isNew ? UpdateKind::Insert : UpdateKind::Modify;

  // The user's entries, to be given back if the database refuses them.
  std::vector<std::pair<QString, Value>> entries;
  for (const QString& f : ds.fieldNames()) entries.emplace_back(f, ds.field(f));
  const Value oldKey = ds.field(keyColumn);

  Connection& conn = ds.connection();
  QString unreported;
  bool reported = false;
  try {
    Value key = oldKey;
    if (isNew) {
      key = Value(nextId(conn, table));
      ds.setField(keyColumn, key);
    }
    if (options.prepare) options.prepare(key, isNew);
    ds.post();
    std::vector<Dataset*> all{&ds};
    all.insert(all.end(), options.also.begin(), options.also.end());
    conn.apply(all);
    if (options.reread) rereadAt(ds, keyColumn, key);
    return true;
  } catch (const AbortError&) {
    reported = true;
  } catch (const DatabaseError& e) {
    unreported = ReasonOrServerText(ds, e);
  }

  rollbackQuietly(conn);
  ds.cancelUpdates();
  for (Dataset* d : options.also) d->cancelUpdates();
  if (!reported) {
    if (options.failureText.isEmpty())
      prompter.error(QStringLiteral("Could not ") + UpdateKindText(kind));
    else
      prompter.error(options.failureText + unreported);
  }

  // Back into insert or edit with what the user typed.
  if (isNew) {
    ds.append();
  } else if (!ds.locate({keyColumn}, {oldKey})) {
    return false;
  } else {
    ds.edit();
  }
  for (const auto& [name, value] : entries)
    if (name.compare(keyColumn, Qt::CaseInsensitive) != 0) ds.setField(name, value);
  return false;
}

bool beginRowEdit(Dataset& ds, const QString& keyColumn, int key, const QString& parentColumn, int parentKey) {
  ds.reopen();
  if (key != 0) {
    if (!ds.locate({keyColumn}, {Value(key)})) return false;
    ds.edit();
    return true;
  }
  ds.append();
  if (!parentColumn.isEmpty()) ds.setField(parentColumn, Value(parentKey));
  return true;
}

// ---------------------------------------------------------------------------------------------

ReferenceList::ReferenceList(Connection& conn, Prompter& prompter, const ReferenceTable& table)
    : qryTemplate(conn, table.selectSql, table.update), conn_(conn), prompter_(prompter), table_(table) {
  if (table_.newRecord) qryTemplate.onNewRecord = table_.newRecord;
  // Refusals name a column as the list's heading does; the maintain windows' labels refine it.
  for (const GridColumn& c : table_.columns) qryTemplate.setDisplayName(c.field, c.title);
  qryTemplate.onUpdateError = [this](Dataset& ds, UpdateKind kind, const DatabaseError& e) {
    prompter_.error(WithReason(QStringLiteral("Could not ") + UpdateKindText(kind), RefusalReason(ds, e)));
    throw AbortError();
  };
}

void ReferenceList::open(const Value& position) {
  qryTemplate.reopen();
  if (!position.isNull()) qryTemplate.locate({table_.keyColumn}, {position});
}

void ReferenceList::reread() { rereadAt(qryTemplate, table_.keyColumn, currentKey()); }

Value ReferenceList::currentKey() const {
  if (!qryTemplate.isOpen() || qryTemplate.isEmpty()) return Value();
  return qryTemplate.field(table_.keyColumn);
}

bool ReferenceList::search(const QString& text) {
  if (!qryTemplate.isOpen() || qryTemplate.isEmpty()) return false;
  const int n = qryTemplate.recordCount();
  auto matches = [&](int row) {
    return qryTemplate.fieldAt(row, table_.searchField).asString().startsWith(text, Qt::CaseInsensitive);
  };
  for (int r = qryTemplate.recNo() + 1; r < n; ++r)
    if (matches(r)) {
      qryTemplate.setRecNo(r);
      return true;
    }
  return searchFirst(text);
}

bool ReferenceList::searchFirst(const QString& text) {
  if (!qryTemplate.isOpen()) return false;
  for (int r = 0; r < qryTemplate.recordCount(); ++r)
    if (qryTemplate.fieldAt(r, table_.searchField).asString().startsWith(text, Qt::CaseInsensitive)) {
      qryTemplate.setRecNo(r);
      return true;
    }
  return false;
}

ReferenceList::Buttons ReferenceList::buttons(bool hasTarget, bool maintenanceOnly) const {
  Buttons b;
  const bool any = qryTemplate.isOpen() && !qryTemplate.isEmpty();
  b.newRow = table_.allowNew;
  b.edit = any;
  b.remove = any && table_.allowDelete && (!table_.canDelete || table_.canDelete(qryTemplate));
  b.select = any && table_.allowSelect && hasTarget && !maintenanceOnly;
  return b;
}

void ReferenceList::beginNew() {
  if (qryTemplate.state() != Dataset::State::Browse) qryTemplate.cancel();
  qryTemplate.append();
}

void ReferenceList::beginEdit() {
  if (qryTemplate.isEmpty()) return;
  qryTemplate.edit();
}

bool ReferenceList::deleteCurrent() {
  if (!qryTemplate.isOpen() || qryTemplate.isEmpty()) return false;
  if (!table_.allowDelete || (table_.canDelete && !table_.canDelete(qryTemplate))) return false;
  const Value key = currentKey();
  for (const UsageCheck& check : table_.inUse) {
    Query q(conn_, check.sql);
    q.setParam(QStringLiteral("key"), key);
    q.open();
    if (!q.isEmpty() && q.fieldAt(0, q.fieldNames().front()).asInt() > 0) {
      prompter_.error(check.message);
      return false;
    }
  }
  if (!prompter_.question(QStringLiteral("Delete Selected Record ?"))) return false;
  try {
    for (const QString& sql : table_.cascade) {
      Query q(conn_, sql);
      q.setParam(QStringLiteral("key"), key);
      q.execute();
    }
    qryTemplate.remove();
    conn_.apply({&qryTemplate});
    return true;
  } catch (const AbortError&) {
    rollbackQuietly(conn_);
    qryTemplate.cancelUpdates();
  } catch (const DatabaseError&) {
    rollbackQuietly(conn_);
    qryTemplate.cancelUpdates();
    prompter_.error(QStringLiteral("Could not ") + UpdateKindText(UpdateKind::Delete));
  }
  qryTemplate.locate({table_.keyColumn}, {key});
  return false;
}

bool ReferenceList::selectInto(const FieldLink& target) const {
  if (!target.isSet() || qryTemplate.isEmpty()) return false;
  target.set(currentKey());
  return true;
}

bool ReferenceList::save(const SaveOptions& options) {
  return saveRow(qryTemplate, table_.keyColumn, table_.table, prompter_, options);
}

// ---------------------------------------------------------------------------------------------

QStringList matchTypeCheckMessages(Connection& conn, const Dataset& mt) {
  QStringList messages;
  const Value key = mt.field(QStringLiteral("rfMatchType"));
  const Value maxPlayer = mt.field(QStringLiteral("inMaxPlayer"));
  if (mt.field(QStringLiteral("inRunsPerNoBall")).asInt() == 0) messages << QStringLiteral("Penalty for a No Ball cannot be 0");
  if (mt.field(QStringLiteral("inRunsPerWide")).asInt() == 0) messages << QStringLiteral("Penalty for a Wide cannot be 0");
  if (maxPlayer.asInt() <= 10) messages << QStringLiteral("Number of Players must be 11 or greater");

  // Squads and innings teams already larger than the new limit. A substitute flag left empty by
  // an older version counts as "not a substitute", as every flag does.
  auto larger = [&](const QString& sql) {
    Query q(conn, sql);
    q.setParam(QStringLiteral("rfMatchType"), key);
    q.setParam(QStringLiteral("inMaxPlayer"), Value(maxPlayer.asInt()));
    q.open();
    return !q.isEmpty();
  };
  if (larger(QStringLiteral(
          "select T.rfmatch, T.rfteam from TeamPlayerMatch TP, Match M, Team T where M.rfMatchType = :rfMatchType "
          "and M.rfMatch = T.rfMatch and T.rfTeam = TP.rfTeam and coalesce(TP.blsubstitute, 0) = 0 "
          "group by T.rfMatch, T.rfTeam having count(*) > :inMaxPlayer")))
    messages << QStringLiteral("There are Match Teams with a greater number of Players - Cannot change Match Type");
  if (larger(QStringLiteral(
          "select T.rfmatch, T.rfteam, TP.rfInnings from TeamPlayer TP, Match M, Team T where M.rfMatchType = :rfMatchType "
          "and M.rfMatch = T.rfMatch and T.rfTeam = TP.rfTeam and coalesce(TP.blsubstitute, 0) = 0 "
          "group by T.rfMatch, T.rfTeam, TP.rfInnings having count(*) > :inMaxPlayer")))
    messages << QStringLiteral("There are Innings Teams with a greater number of Players - Cannot change Match Type");
  return messages;
}

void addVenueEnds(Dataset& ends, int rfVenue) {
  if (!ends.isOpen() || !ends.updatesPending()) {
    ends.setParam(QStringLiteral("rfVenue"), Value(rfVenue));
    ends.reopen();
  }
  Connection& conn = ends.connection();
  const struct {
    const char* brief;
    const char* description;
  } kEnds[] = {{"North", "Northern End"}, {"South", "Southern End"}};
  for (const auto& e : kEnds) {
    ends.append();
    ends.setField(QStringLiteral("rfVenueEnd"), Value(nextId(conn, QStringLiteral("VENUEEND"))));
    ends.setField(QStringLiteral("rfVenue"), Value(rfVenue));
    ends.setField(QStringLiteral("txBrief"), QString::fromLatin1(e.brief));
    ends.setField(QStringLiteral("txDescription"), QString::fromLatin1(e.description));
    ends.post();
  }
}

bool saveVenue(ReferenceList& venues, Dataset& ends) {
  SaveOptions o;
  o.also = {&ends};
  o.prepare = [&ends](const Value& key, bool isNew) {
    if (isNew) addVenueEnds(ends, key.asInt());
  };
  o.failureText = QStringLiteral("Cannot save Record - ");
  o.reread = true;
  // A venue saved with its ends reports a refusal in its own words, not the list's "Could not ...".
  struct Suspend {
    Dataset& ds;
    std::function<void(Dataset&, UpdateKind, const DatabaseError&)> kept;
    explicit Suspend(Dataset& d) : ds(d), kept(std::exchange(d.onUpdateError, nullptr)) {}
    ~Suspend() { ds.onUpdateError = kept; }
  } suspend(venues.qryTemplate);
  return venues.save(o);
}

QString stanceText(const Value& stance) {
  return stance.asString() == QLatin1String("L") ? QStringLiteral("Left Handed") : QStringLiteral("Right Handed");
}

QString rangeMessage(const QString& label, const Value& v, int min, int max) {
  if (v.isNull()) return QString();
  const qint64 n = v.asInt64();
  if (n >= min && n <= max) return QString();
  QString name = label.trimmed();
  if (name.endsWith(u':')) name.chop(1);
  return QStringLiteral("%1 must be between %2 and %3").arg(name).arg(min).arg(max);
}

}  // namespace th
