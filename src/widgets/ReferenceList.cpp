#include "widgets/ReferenceList.h"

#include "data/SaveFailure.h"

#include <utility>
#include <vector>

#include "data/unGlobals.h"

namespace th {

namespace {

void rollbackQuietly(Connection& conn) {
  try {
    conn.rollbackRetaining();
  } catch (...) {
  }
}


QList<GridColumn> codeGrid() {
  return {GridColumn::text(QStringLiteral("Code"), QStringLiteral("txBrief")),
          GridColumn::text(QStringLiteral("Description"), QStringLiteral("txDescription"))};
}
}  // namespace

// ---------------------------------------------------------------------------------------------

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

// ---------------------------------------------------------------------------------------------

Value FieldLink::value() const { return isSet() ? dataset->field(field) : Value(); }

void FieldLink::set(const Value& v) const {
  if (!isSet()) return;
  if (dataset->state() == Dataset::State::Browse) dataset->edit();
  dataset->setField(field, v);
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
  if (table_.editRecord) table_.editRecord(qryTemplate);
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

QString rangeMessage(const QString& label, const Value& v, int min, int max) {
  if (v.isNull()) return QString();
  const qint64 n = v.asInt64();
  if (n >= min && n <= max) return QString();
  QString name = label.trimmed();
  if (name.endsWith(u':')) name.chop(1);
  return QStringLiteral("%1 must be between %2 and %3").arg(name).arg(min).arg(max);
}

}  // namespace th
