#include "data/Query.h"

#include <atomic>

#include "data/DatabaseError.h"

namespace th {

Query::Query(Connection& conn, const QString& sql) : tra_(&conn.transaction()), sqlText_(sql) {}
Query::Query(Transaction& tra, const QString& sql) : tra_(&tra), sqlText_(sql) {}
Query::~Query() = default;

void Query::setSql(const QString& sql) {
  close();
  unprepare();
  sqlText_ = sql;
}

void Query::prepare() {
  // A statement of an attachment that is gone is prepared afresh.
  if (stmt_ && !stmt_->valid()) stmt_.reset();
  if (!stmt_) stmt_ = std::make_unique<Statement>(*tra_, sqlText_);
}

Statement::ColumnOrigin Query::columnOrigin(const QString& name) {
  prepare();
  const QString upper = name.toUpper();
  for (const Statement::ColumnOrigin& o : stmt_->columnOrigins())
    if (o.alias == upper) return o;
  return {};
}

QString Query::plan() {
  prepare();
  return stmt_->plan();
}

int Query::textLength(const QString& name) {
  const Statement::ColumnOrigin o = columnOrigin(name);
  if (o.relation.isEmpty() || o.field.isEmpty()) return 0;
  return connection().columnLength(o.relation, o.field);
}

void Query::unprepare() {
  close();
  stmt_.reset();
}

void Query::open() {
  if (open_) close();
  prepare();
  rows_.clear();
  stmt_->execute([this](const QString& n) { return params_.get(n); }, &columns_, &rows_);
  for (const QString& c : calcNames_) columns_ << c;
  index_.clear();
  for (int i = 0; i < columns_.size(); ++i)
    if (!index_.contains(columns_[i])) index_.insert(columns_[i], i);
  const int width = static_cast<int>(columns_.size());
  for (auto& row : rows_) {
    row.resize(static_cast<size_t>(width));
    calcRow(row);
  }
  open_ = true;
  static std::atomic<quint64> opened{0};
  generation_ = ++opened;
  current_ = rows_.empty() ? -1 : 0;
  bof_ = true;
  eof_ = rows_.empty();
  afterOpen();
}

void Query::close() {
  if (!open_) return;
  beforeClose();
  open_ = false;
  rows_.clear();
  current_ = -1;
  bof_ = eof_ = true;
}

void Query::reopen() {
  close();
  open();
}

void Query::execute() {
  prepare();
  stmt_->execute([this](const QString& n) { return params_.get(n); }, nullptr, nullptr);
}

int Query::rowsAffected() const { return stmt_ ? stmt_->rowsAffected() : 0; }

bool Query::eof() const { return !open_ || eof_; }

void Query::first() {
  requireOpen();
  current_ = rows_.empty() ? -1 : 0;
  bof_ = true;
  eof_ = rows_.empty();
}

void Query::next() {
  requireOpen();
  if (current_ + 1 < static_cast<int>(rows_.size())) {
    ++current_;
    bof_ = false;
  } else {
    eof_ = true;
  }
}

void Query::prior() {
  requireOpen();
  if (current_ > 0) {
    --current_;
    eof_ = false;
  } else {
    bof_ = true;
  }
}

void Query::last() {
  requireOpen();
  current_ = static_cast<int>(rows_.size()) - 1;
  eof_ = true;
  bof_ = rows_.empty();
}

void Query::setRecNo(int index) {
  requireOpen();
  if (index < 0 || index >= static_cast<int>(rows_.size())) return;
  current_ = index;
  bof_ = eof_ = false;
}

bool Query::locate(const QStringList& fields, const QList<Value>& values) {
  requireOpen();
  QList<int> idx;
  for (const QString& f : fields) idx << requireField(f);
  for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
    bool all = true;
    for (int k = 0; k < idx.size() && all; ++k) all = rows_[static_cast<size_t>(r)][static_cast<size_t>(idx[k])] == values.value(k);
    if (all) {
      current_ = r;
      bof_ = eof_ = false;
      return true;
    }
  }
  return false;
}

bool Query::hasField(const QString& name) const { return index_.contains(name.toUpper()); }

int Query::fieldIndex(const QString& name) const { return index_.value(name.toUpper(), -1); }

int Query::requireField(const QString& name) const {
  const int i = fieldIndex(name);
  if (i < 0) throw DatabaseError(QStringLiteral("Field '%1' not found").arg(name));
  return i;
}

Value Query::field(const QString& name) const {
  const int i = requireField(name);
  if (current_ < 0) return Value();
  return rows_[static_cast<size_t>(current_)][static_cast<size_t>(i)];
}

Value Query::fieldByIndex(int col) const {
  if (current_ < 0 || col < 0 || col >= static_cast<int>(columns_.size())) return Value();
  return rows_[static_cast<size_t>(current_)][static_cast<size_t>(col)];
}

Value Query::fieldAt(int row, const QString& name) const {
  const int i = requireField(name);
  if (row < 0 || row >= static_cast<int>(rows_.size())) return Value();
  return rows_[static_cast<size_t>(row)][static_cast<size_t>(i)];
}

void Query::addCalcField(const QString& name) {
  if (!calcNames_.contains(name.toUpper())) calcNames_ << name.toUpper();
}

void Query::setRowValue(std::vector<Value>& row, const QString& name, const Value& v) const {
  const int i = requireField(name);
  if (static_cast<size_t>(i) < row.size()) row[static_cast<size_t>(i)] = v;
}

void Query::calcRow(std::vector<Value>& row) {
  if (onCalcFields && !calcNames_.isEmpty()) onCalcFields(*this, row);
}

void Query::requireOpen() const {
  if (!open_) throw DatabaseError(QStringLiteral("Dataset not open"));
}

std::vector<Value>& Query::currentRow() {
  requireOpen();
  if (current_ < 0) throw DatabaseError(QStringLiteral("Dataset is empty"));
  return rows_[static_cast<size_t>(current_)];
}

const std::vector<Value>& Query::currentRowConst() const {
  requireOpen();
  if (current_ < 0) throw DatabaseError(QStringLiteral("Dataset is empty"));
  return rows_[static_cast<size_t>(current_)];
}

}  // namespace th
