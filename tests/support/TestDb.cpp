#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

#include "data/Schema.h"
#include "data/Settings.h"

namespace th::test {

namespace {

// The embedded engine keeps shared mutexes in its lock folder; a process killed while it holds
// one (the kill tests kill at random moments) leaves every later attach through that folder
// waiting for ever. So each test program takes a lock folder of its own before the engine is
// loaded, which the programs it starts inherit (a second copy of the program or the command line
// on the same database must share it); a test that kills keeps its victims apart on top of that.
struct PrivateEngineLocks {
  PrivateEngineLocks() {
    // Started by a test program: the folder it gave.
    if (!qEnvironmentVariableIsEmpty("TALLYHAWK_TEST_LOCKS")) return;
    QByteArray dir = QDir::tempPath().toLocal8Bit() + "/tallyhawk-test-locks-XXXXXX";
    if (!mkdtemp(dir.data())) return;
    owner = getpid();
    path = QString::fromLocal8Bit(dir);
    QDir().mkpath(path + QStringLiteral("/tmp"));
    qputenv("FIREBIRD_LOCK", dir);
    qputenv("FIREBIRD_TMP", dir + "/tmp");
    qputenv("TALLYHAWK_TEST_LOCKS", dir);
  }
  ~PrivateEngineLocks() {
    if (owner == getpid() && !path.isEmpty()) QDir(path).removeRecursively();
  }
  pid_t owner = 0;
  QString path;
};
const PrivateEngineLocks privateEngineLocks;

}  // namespace

QProcessEnvironment OwnEngineLocks(const QProcessEnvironment& env, const QString& base) {
  static int made = 0;
  const QString folder = QStringLiteral("%1-%2").arg(base).arg(++made);
  QDir().mkpath(folder + QStringLiteral("/tmp"));
  QProcessEnvironment own = env;
  own.insert(QStringLiteral("FIREBIRD_LOCK"), folder);
  own.insert(QStringLiteral("FIREBIRD_TMP"), folder + QStringLiteral("/tmp"));
  return own;
}

void isolateSettings() {
  static QTemporaryDir settingsDir;
  if (qEnvironmentVariableIsEmpty("TALLYHAWK_SETTINGS_DIR") ||
      qEnvironmentVariable("TALLYHAWK_SETTINGS_DIR") != settingsDir.path())
    qputenv("TALLYHAWK_SETTINGS_DIR", settingsDir.path().toLocal8Bit());
}

bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

void expectValidDatabase(const QString& path) {
  QProcess gfix;
  gfix.start(QStringLiteral("gfix"), {QStringLiteral("-v"), QStringLiteral("-full"), QStringLiteral("-n"), QStringLiteral("-user"),
                                      connectionUser(), path});
  ASSERT_TRUE(gfix.waitForFinished(60000));
  const QByteArray report = gfix.readAllStandardOutput() + gfix.readAllStandardError();
  EXPECT_EQ(gfix.exitCode(), 0) << report.toStdString();
  for (const QByteArray& line : report.split('\n'))
    if (line.contains("Number of")) EXPECT_TRUE(line.contains("warnings")) << report.toStdString();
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
