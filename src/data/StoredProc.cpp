#include "data/StoredProc.h"

namespace th {

StoredProc::StoredProc(Connection& conn, const QString& name) : conn_(conn), name_(name.toUpper()) {}

void StoredProc::prepare() {
  if (stmt_ && !stmt_->valid()) stmt_.reset();
  if (stmt_) return;
  Statement meta(conn_.transaction(),
                 QStringLiteral("select trim(rdb$parameter_name) from rdb$procedure_parameters "
                                "where rdb$procedure_name = :name and rdb$parameter_type = 0 "
                                "order by rdb$parameter_number"));
  std::vector<std::vector<Value>> rows;
  meta.execute([&](const QString&) { return Value(name_); }, nullptr, &rows);
  inputs_.clear();
  QStringList marks;
  for (const auto& r : rows) {
    inputs_ << r.front().asString().toUpper();
    marks << QStringLiteral(":") + inputs_.back();
  }
  QString sql = QStringLiteral("execute procedure \"%1\"").arg(QString(name_).replace(u'"', QLatin1String("\"\"")));
  if (!marks.isEmpty()) sql += QStringLiteral("(") + marks.join(QStringLiteral(", ")) + QStringLiteral(")");
  stmt_ = std::make_unique<Statement>(conn_.transaction(), sql);
}

void StoredProc::execute() {
  prepare();
  std::vector<std::vector<Value>> rows;
  stmt_->execute([this](const QString& n) { return params_.get(n); }, &outColumns_, &rows);
  outputs_ = rows.empty() ? std::vector<Value>() : rows.front();
}

Value StoredProc::output(const QString& name) const {
  const int i = outColumns_.indexOf(name.toUpper());
  if (i < 0 || static_cast<size_t>(i) >= outputs_.size()) return Value();
  return outputs_[static_cast<size_t>(i)];
}

int nextId(Connection& conn, const QString& tableName) {
  if (!conn.nextIdProc_) conn.nextIdProc_ = std::make_unique<StoredProc>(conn, QStringLiteral("NEXTID"));
  conn.nextIdProc_->setParam(QStringLiteral("TXTABLENAME"), Value(tableName.toUpper()));
  conn.nextIdProc_->execute();
  return conn.nextIdProc_->output(QStringLiteral("RF")).asInt();
}

}  // namespace th
