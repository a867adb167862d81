#pragma once
// A prepared statement bound to a transaction, executed with named parameters.
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "data/PreparedSql.h"
#include "data/Value.h"

namespace Firebird {
class IStatement;
class IMessageMetadata;
}  // namespace Firebird

namespace th {

class Transaction;

// A parsed, prepared statement bound to a transaction.
class Statement {
 public:
  Statement(Transaction& tra, const QString& sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  const QStringList& paramNames() const { return sql_.paramNames; }
  bool hasOutput() const;
  // Where each output column comes from: its table and column (both empty for an expression).
  struct ColumnOrigin {
    QString alias;
    QString relation;
    QString field;
  };
  std::vector<ColumnOrigin> columnOrigins() const;
  // The access plan the optimiser chose when the statement was prepared ("PLAN ...").
  QString plan() const;
  // False once its connection detached: the statement must be prepared again.
  bool valid() const { return stmt_ != nullptr; }
  // Executes with the parameters looked up by name (case-insensitive). Rows of a select are
  // appended to `rows`; `columns` receives the output column names (upper case).
  void execute(const std::function<Value(const QString&)>& param, QStringList* columns,
               std::vector<std::vector<Value>>* rows);
  int rowsAffected() const { return rowsAffected_; }

 private:
  struct Impl;
  Transaction& tra_;
  PreparedSql sql_;
  Firebird::IStatement* stmt_ = nullptr;
  Firebird::IMessageMetadata* inMeta_ = nullptr;
  Firebird::IMessageMetadata* outMeta_ = nullptr;
  int rowsAffected_ = 0;
};

// Case-insensitive parameter values, as queries and stored procedures hand them to a statement.
class ParamSet {
 public:
  void set(const QString& name, const Value& v) { values_[name.toUpper()] = v; }
  Value get(const QString& name) const { return values_.value(name.toUpper()); }
  bool has(const QString& name) const { return values_.contains(name.toUpper()); }
  void clear() { values_.clear(); }

 private:
  QHash<QString, Value> values_;
};

}  // namespace th
