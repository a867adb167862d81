#pragma once
// A read query: fetches all its rows on open, so they stay readable across commits.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "data/Connection.h"
#include "data/Statement.h"
#include "data/Value.h"

namespace th {

// A read query: fetches all its rows on open and lets the caller move over them.
class Query {
 public:
  explicit Query(Connection& conn, const QString& sql = QString());
  Query(Transaction& tra, const QString& sql);
  virtual ~Query();

  void setSql(const QString& sql);
  const QString& sql() const { return sqlText_; }
  void setParam(const QString& name, const Value& v) { params_.set(name, v); }
  Value param(const QString& name) const { return params_.get(name); }
  ParamSet& params() { return params_; }

  void setForwardOnly(bool on) { forwardOnly_ = on; }
  bool forwardOnly() const { return forwardOnly_; }

  void prepare();
  void unprepare();
  bool prepared() const { return stmt_ != nullptr; }
  void open();
  void close();
  bool isOpen() const { return open_; }
  // Closes and opens again with the same parameters.
  void reopen();
  // Runs a statement that returns no rows.
  void execute();
  int rowsAffected() const;

  bool eof() const;
  bool bof() const { return bof_; }
  bool isEmpty() const { return rows_.empty(); }
  void first();
  void next();
  void prior();
  void last();
  int recordCount() const { return static_cast<int>(rows_.size()); }
  int recNo() const { return current_; }  // 0-based; -1 when empty
  void setRecNo(int index);
  bool locate(const QStringList& fields, const QList<Value>& values);

  bool hasField(const QString& name) const;
  int fieldIndex(const QString& name) const;  // -1 when absent
  // The table and column an output column is read from (prepares the statement when needed);
  // empty for an expression or an unknown name.
  Statement::ColumnOrigin columnOrigin(const QString& name);
  // The optimiser's plan for the statement (prepares it when needed).
  QString plan();
  // The most characters a text column can hold, from the database's metadata; 0 when unlimited
  // or not text. Editors bound to the column take it as their limit.
  int textLength(const QString& name);
  const QStringList& fieldNames() const { return columns_; }
  virtual Value field(const QString& name) const;
  Value fieldAt(int row, const QString& name) const;
  // The current row's value of a column by its index (see fieldIndex), for hot loops.
  Value fieldByIndex(int col) const;
  // A row's value by column index, without a copy; `row` and `col` must be in range.
  const Value& valueAt(int row, int col) const { return rows_[static_cast<size_t>(row)][static_cast<size_t>(col)]; }
  // Different for every open of every query: a reader that keeps column indexes for a hot loop
  // knows by it when they must be looked up again.
  quint64 generation() const { return generation_; }

  // Calculated fields: filled for every row after fetching by the callback.
  void addCalcField(const QString& name);
  std::function<void(Query&, std::vector<Value>& row)> onCalcFields;
  void setRowValue(std::vector<Value>& row, const QString& name, const Value& v) const;

  Transaction& transaction() const { return *tra_; }
  Connection& connection() const { return tra_->connection(); }

 protected:
  // Hooks for subclasses around fetching and closing.
  virtual void afterOpen() {}
  virtual void beforeClose() {}
  void requireOpen() const;
  std::vector<Value>& currentRow();
  const std::vector<Value>& currentRowConst() const;
  void calcRow(std::vector<Value>& row);
  int requireField(const QString& name) const;

  Transaction* tra_;
  QString sqlText_;
  ParamSet params_;
  std::unique_ptr<Statement> stmt_;
  bool open_ = false;
  bool forwardOnly_ = false;
  QStringList columns_;
  QHash<QString, int> index_;
  QStringList calcNames_;
  std::vector<std::vector<Value>> rows_;
  int current_ = -1;
  bool bof_ = true;
  bool eof_ = true;
  quint64 generation_ = 0;
};

}  // namespace th
