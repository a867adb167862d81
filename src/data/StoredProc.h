#pragma once
// A stored procedure called with named inputs, and the program's key generator over one.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "data/Connection.h"
#include "data/Statement.h"
#include "data/Value.h"

namespace th {

// A stored procedure called with named inputs; its outputs are read by name after execute.
class StoredProc {
 public:
  StoredProc(Connection& conn, const QString& name);
  void setParam(const QString& name, const Value& v) { params_.set(name, v); }
  void execute();
  Value output(const QString& name) const;
  const QString& name() const { return name_; }
  void unprepare() { stmt_.reset(); }

 private:
  void prepare();
  Connection& conn_;
  QString name_;
  ParamSet params_;
  QStringList inputs_;
  std::unique_ptr<Statement> stmt_;
  QStringList outColumns_;
  std::vector<Value> outputs_;
};

// Reads one integer key from NEXTID for the upper-case table name.
int nextId(Connection& conn, const QString& tableName);

}  // namespace th
