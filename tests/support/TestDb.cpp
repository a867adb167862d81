#include "support/TestDb.h"

#include <QDir>
#include <stdexcept>

#include "data/Schema.h"
#include "data/Settings.h"

namespace th::test {

void isolateSettings() {
  static QTemporaryDir settingsDir;
  if (qEnvironmentVariableIsEmpty("TALLYHAWK_SETTINGS_DIR") ||
      qEnvironmentVariable("TALLYHAWK_SETTINGS_DIR") != settingsDir.path())
    qputenv("TALLYHAWK_SETTINGS_DIR", settingsDir.path().toLocal8Bit());
}

TestDb::TestDb() {
  isolateSettings();
  if (!dir_.isValid()) throw std::runtime_error("no temporary folder");
  path_ = dir_.path() + QStringLiteral("/CRICKET.FDB");
  createCricketDatabase(path_, connectionUser(), connectionPassword());
  conn_ = std::make_unique<Connection>();
  conn_->attach(path_, connectionUser(), connectionPassword());
}

TestDb::~TestDb() {
  try {
    if (conn_) conn_->detach();
  } catch (...) {
  }
}

void TestDb::detach() { conn_->detach(); }

void TestDb::reattach() {
  if (conn_->connected()) conn_->detach();
  conn_->attach(path_, connectionUser(), connectionPassword());
}

Value TestDb::scalar(const QString& sql) {
  Query q(*conn_, sql);
  q.open();
  return q.isEmpty() ? Value() : q.fieldAt(0, q.fieldNames().front());
}

int TestDb::count(const QString& table, const QString& where) {
  QString sql = QStringLiteral("select count(*) from ") + table;
  if (!where.isEmpty()) sql += QStringLiteral(" where ") + where;
  return scalar(sql).asInt();
}

void TestDb::exec(const QString& sql) {
  conn_->executeImmediate(sql);
  conn_->commitRetaining();
}

}  // namespace th::test
