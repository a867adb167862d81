#include "data/Dataset.h"

#include <algorithm>

namespace th {

Dataset::Dataset(Connection& conn, const QString& sql, const UpdateSql& up) : Query(conn, sql), update_(up) {}
Dataset::Dataset(Transaction& tra, const QString& sql, const UpdateSql& up) : Query(tra, sql), update_(up) {}

void Dataset::afterOpen() {
  editState_ = State::Browse;
  buffer_.clear();
  editModified_ = false;
  resetCache();
}

Statement& Dataset::updateStatement(const QString& sql) {
  // Prepared once per dataset while it is open: an apply of thousands of rows prepares each of
  // its statements once. One of an attachment that is gone is prepared afresh.
  auto& slot = updateStatements_[sql];
  if (!slot || !slot->valid()) slot = std::make_shared<Statement>(*tra_, sql);
  return *slot;
}

void Dataset::beforeClose() {
  updateStatements_.clear();
  // Closing throws away what was not applied.
  editState_ = State::Browse;
  buffer_.clear();
  status_.clear();
  original_.clear();
  deleted_.clear();
  order_.clear();
  deletedOrder_.clear();
}

void Dataset::resetCache() {
  status_.assign(rows_.size(), RowStatus::Unmodified);
  original_ = rows_;
  deleted_.clear();
  deletedOrder_.clear();
  order_.resize(rows_.size());
  for (size_t r = 0; r < rows_.size(); ++r) order_[r] = static_cast<int>(r);
}

Dataset::State Dataset::state() const {
  if (!open_) return State::Inactive;
  return editState_;
}

void Dataset::ensureBrowse() const {
  if (editState_ != State::Browse)
    throw DatabaseError(QStringLiteral("Dataset is in edit or insert mode"));
}

void Dataset::append() {
  requireOpen();
  if (editState_ != State::Browse) post();
  rows_.emplace_back(static_cast<size_t>(columns_.size()));
  status_.push_back(RowStatus::Inserted);
  original_.emplace_back(static_cast<size_t>(columns_.size()));
  order_.push_back(-1);
  current_ = static_cast<int>(rows_.size()) - 1;
  bof_ = eof_ = false;
  buffer_ = rows_.back();
  editState_ = State::Insert;
  editModified_ = false;
  if (onNewRecord) onNewRecord(*this);
}

void Dataset::insert() {
  requireOpen();
  if (editState_ != State::Browse) post();
  const int at = current_ < 0 ? 0 : current_;
  rows_.insert(rows_.begin() + at, std::vector<Value>(static_cast<size_t>(columns_.size())));
  status_.insert(status_.begin() + at, RowStatus::Inserted);
  original_.insert(original_.begin() + at, std::vector<Value>(static_cast<size_t>(columns_.size())));
  order_.insert(order_.begin() + at, -1);
  current_ = at;
  bof_ = eof_ = false;
  buffer_ = rows_[static_cast<size_t>(at)];
  editState_ = State::Insert;
  editModified_ = false;
  if (onNewRecord) onNewRecord(*this);
}

void Dataset::edit() {
  requireOpen();
  if (editState_ != State::Browse) return;
  buffer_ = currentRow();
  editState_ = State::Edit;
  editModified_ = false;
}

void Dataset::setField(const QString& name, const Value& v) {
  if (editState_ == State::Browse || !open_)
    throw DatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
  // A stray control code typed or pasted into a text is dropped: no document could carry it.
  if (v.type() == Value::Type::Text && FirstControlChar(v.asString()) >= 0) {
    buffer_[static_cast<size_t>(requireField(name))] = Value(WithoutControlChars(v.asString()));
    editModified_ = true;
    return;
  }
  buffer_[static_cast<size_t>(requireField(name))] = v;
  editModified_ = true;
}

Value Dataset::field(const QString& name) const {
  if (open_ && editState_ != State::Browse) return buffer_[static_cast<size_t>(requireField(name))];
  return Query::field(name);
}

void Dataset::post() {
  if (!open_ || editState_ == State::Browse) return;
  if (beforePost) beforePost(*this);
  calcRow(buffer_);
  rows_[static_cast<size_t>(current_)] = buffer_;
  if (status_[static_cast<size_t>(current_)] == RowStatus::Unmodified) status_[static_cast<size_t>(current_)] = RowStatus::Modified;
  editState_ = State::Browse;
  buffer_.clear();
  editModified_ = false;
}

void Dataset::cancel() {
  if (!open_ || editState_ == State::Browse) return;
  if (editState_ == State::Insert) {
    rows_.erase(rows_.begin() + current_);
    status_.erase(status_.begin() + current_);
    original_.erase(original_.begin() + current_);
    order_.erase(order_.begin() + current_);
    if (current_ >= static_cast<int>(rows_.size())) current_ = static_cast<int>(rows_.size()) - 1;
    eof_ = rows_.empty();
  }
  editState_ = State::Browse;
  buffer_.clear();
  editModified_ = false;
}

void Dataset::remove() {
  requireOpen();
  if (editState_ == State::Insert) {
    cancel();
    return;
  }
  if (editState_ == State::Edit) cancel();
  if (current_ < 0) throw DatabaseError(QStringLiteral("Dataset is empty"));
  const size_t r = static_cast<size_t>(current_);
  if (status_[r] != RowStatus::Inserted) {
    deleted_.push_back(original_[r]);
    deletedOrder_.push_back(order_[r]);
  }
  rows_.erase(rows_.begin() + current_);
  status_.erase(status_.begin() + current_);
  original_.erase(original_.begin() + current_);
  order_.erase(order_.begin() + current_);
  if (current_ >= static_cast<int>(rows_.size())) current_ = static_cast<int>(rows_.size()) - 1;
  eof_ = rows_.empty();
}

bool Dataset::updatesPending() const {
  if (!open_) return false;
  if (!deleted_.empty()) return true;
  for (RowStatus s : status_)
    if (s != RowStatus::Unmodified) return true;
  return false;
}

void Dataset::cancelUpdates() {
  if (!open_) return;
  cancel();
  // Back to the rows as last read or applied, each in its place; the cursor goes back to the
  // last row removed, the one the user was on.
  std::vector<std::pair<int, std::vector<Value>>> restored;
  for (size_t r = 0; r < rows_.size(); ++r)
    if (status_[r] != RowStatus::Inserted) restored.emplace_back(order_[r], original_[r]);
  for (size_t d = 0; d < deleted_.size(); ++d) restored.emplace_back(deletedOrder_[d], std::move(deleted_[d]));
  std::stable_sort(restored.begin(), restored.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  const int back = deletedOrder_.empty() ? -1 : deletedOrder_.back();
  rows_.clear();
  for (auto& [place, values] : restored) {
    if (place == back) current_ = static_cast<int>(rows_.size());
    rows_.push_back(std::move(values));
  }
  resetCache();
  if (current_ >= static_cast<int>(rows_.size())) current_ = static_cast<int>(rows_.size()) - 1;
  if (current_ < 0 && !rows_.empty()) current_ = 0;
  eof_ = rows_.empty();
}

void Dataset::runUpdate(UpdateKind kind, const QString& sql, std::vector<Value>& values,
                        const std::vector<Value>& original) {
  static const char* kNames[] = {"modify", "insert", "delete"};
  if (sql.trimmed().isEmpty())
    throw DatabaseError(QStringLiteral("No %1 statement for this query").arg(QLatin1String(kNames[static_cast<int>(kind)])));
  auto lookup = [&](const QString& name) -> Value {
    if (name.startsWith(QLatin1String("OLD_"))) {
      const int i = fieldIndex(name.mid(4));
      if (i >= 0) return original[static_cast<size_t>(i)];
    }
    const int i = fieldIndex(name);
    if (i < 0) throw DatabaseError(QStringLiteral("Unknown parameter %1").arg(name));
    return values[static_cast<size_t>(i)];
  };
  try {
    Statement& stmt = updateStatement(sql);
    stmt.execute(lookup, nullptr, nullptr);
    if (kind != UpdateKind::Delete && !update_.refreshSql.trimmed().isEmpty()) {
      Statement& refresh = updateStatement(update_.refreshSql);
      QStringList cols;
      std::vector<std::vector<Value>> rows;
      refresh.execute(lookup, &cols, &rows);
      if (!rows.empty())
        for (int c = 0; c < cols.size(); ++c) {
          const int i = fieldIndex(cols[c]);
          if (i >= 0) values[static_cast<size_t>(i)] = rows.front()[static_cast<size_t>(c)];
        }
    }
  } catch (const AbortError&) {
    throw;
  } catch (const DatabaseError& e) {
    failedRow_ = values;
    if (onUpdateError) onUpdateError(*this, kind, e);
    throw;
  }
}

QString Dataset::displayName(const QString& column) const {
  const auto it = displayNames_.constFind(column.toUpper());
  if (it != displayNames_.constEnd()) return *it;
  // A name as the server spells it (TXPOSTCODE): without its two-letter prefix, one word.
  if (column.size() > 2 && column == column.toUpper()) return column.mid(2, 1) + column.mid(3).toLower();
  // The prefix is the lower-case run before the first capital (tx, rf, in, bl, dt ...).
  int start = 0;
  while (start < column.size() && column[start].isLower()) ++start;
  if (start == column.size()) start = 0;
  QString out;
  for (int i = start; i < column.size(); ++i) {
    if (i > start && column[i].isUpper() && !column[i - 1].isUpper()) out += u' ';
    out += column[i];
  }
  return out;
}

Value Dataset::failedField(const QString& name) const {
  const int i = fieldIndex(name);
  if (i < 0 || static_cast<size_t>(i) >= failedRow_.size()) return Value();
  return failedRow_[static_cast<size_t>(i)];
}

void Dataset::writeUpdates() {
  if (!open_) return;
  failedRow_.clear();
  post();
  for (auto& d : deleted_) runUpdate(UpdateKind::Delete, update_.deleteSql, d, d);
  for (size_t r = 0; r < rows_.size(); ++r) {
    if (status_[r] == RowStatus::Modified)
      runUpdate(UpdateKind::Modify, update_.modifySql, rows_[r], original_[r]);
    else if (status_[r] == RowStatus::Inserted)
      runUpdate(UpdateKind::Insert, update_.insertSql, rows_[r], original_[r]);
  }
}

void Dataset::commitCache() {
  if (!open_) return;
  for (auto& row : rows_) calcRow(row);
  resetCache();
}

void Dataset::applyUpdates() { connection().apply({this}); }

}  // namespace th
