#include "widgets/ListEditor.h"

namespace th {

void CheckFailure::show(Prompter& prompter) const {
  if (box == Box::Error)
    prompter.error(message);
  else
    prompter.warning(message);
}

ListEditor::ListEditor(Connection& conn, Prompter& prompter, const QString& sql, const UpdateSql& update,
                       const QString& parentParam, const QString& keyColumn, const QString& table)
    : list(conn, sql, update), conn_(conn), prompter_(prompter), parentParam_(parentParam), keyColumn_(keyColumn),
      table_(table) {}

void ListEditor::open(int parentKey) {
  parentKey_ = parentKey;
  list.setParam(parentParam_, Value(parentKey));
  list.reopen();
}

void ListEditor::reread(const Value& key) {
  const Value at = key.isNull() ? currentKey() : key;
  list.reopen();
  if (!at.isNull()) list.locate({keyColumn_}, {at});
}

Value ListEditor::currentKey() const {
  if (empty()) return Value();
  return list.field(keyColumn_);
}

bool ListEditor::editing() const {
  const Dataset::State s = list.state();
  return s == Dataset::State::Edit || s == Dataset::State::Insert;
}

bool ListEditor::inserting() const { return list.state() == Dataset::State::Insert; }

ListEditor::Buttons ListEditor::buttons() const {
  Buttons b;
  const bool busy = editing();
  b.newRow = !busy;
  b.edit = !busy && !empty();
  b.remove = !busy && !empty();
  b.browse = busy;
  b.save = busy;
  b.grid = !busy;
  b.editors = busy;
  return b;
}

bool ListEditor::beginNew() {
  if (editing() || !list.isOpen()) return false;
  list.append();
  return true;
}

bool ListEditor::beginEdit() {
  if (editing() || empty()) return false;
  list.edit();
  return true;
}

bool ListEditor::undo() {
  if (!editing()) return false;
  const QString what = inserting() ? QStringLiteral("Insert Mode?") : QStringLiteral("Changes?");
  if (!prompter_.question(QStringLiteral("Undo ") + what)) return false;
  list.cancel();
  return true;
}

void ListEditor::cancelPending() {
  if (editing()) list.cancel();
}

bool ListEditor::deleteCurrent(const QString& failureText, const QStringList& cascade) {
  if (editing() || empty()) return false;
  if (!prompter_.question(QStringLiteral("Delete selected Record ?"))) return false;
  const Value key = currentKey();
  try {
    for (const QString& sql : cascade) {
      Query q(conn_, sql);
      q.setParam(QStringLiteral("key"), key);
      q.execute();
    }
    list.remove();
    conn_.apply({&list});
    return true;
  } catch (const DatabaseError& e) {
    try {
      conn_.rollbackRetaining();
    } catch (...) {
    }
    list.cancelUpdates();
    list.locate({keyColumn_}, {key});
    prompter_.error(failureText + e.message());
    return false;
  }
}

std::vector<std::pair<QString, Value>> ListEditor::entries() const {
  std::vector<std::pair<QString, Value>> e;
  for (const QString& f : list.fieldNames()) e.emplace_back(f, list.field(f));
  return e;
}

void ListEditor::restoreEntries(bool wasNew, const Value& key, const std::vector<std::pair<QString, Value>>& entries) {
  if (wasNew) {
    list.append();
  } else {
    if (!list.locate({keyColumn_}, {key})) return;
    list.edit();
  }
  for (const auto& [name, value] : entries)
    if (name.compare(keyColumn_, Qt::CaseInsensitive) != 0) list.setField(name, value);
}

}  // namespace th
