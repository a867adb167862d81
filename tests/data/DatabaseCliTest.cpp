// tallyhawk-cli upgrade, run as the built program against database files.
#include <gtest/gtest.h>

#include <QProcess>

#include "data/dmUpgrade.h"
#include "support/OldSchema.h"
#include "support/TestDb.h"

using namespace th;
using namespace th::test;

namespace {

struct CliRun {
  int code = -1;
  QString out;
  QString err;
};

// The embedded engine opens a file in one process at a time: the test lets go of it meanwhile.
CliRun runCli(TestDb& db, const QStringList& args) {
  db.detach();
  QProcess p;
  p.start(QStringLiteral(TALLYHAWK_CLI), args);
  CliRun r;
  if (p.waitForFinished(120000)) {
    r.code = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
  }
  db.reattach();
  return r;
}

TEST(CliUpgrade, BringsAnOldDatabaseForwardOnceAndRefusesWhatItDoesNotKnow) {
  TestDb db;
  takeSchemaBack(db.conn(), QStringLiteral("5.2.6.0"));
  const CliRun first = runCli(db, {"upgrade", "--db", db.path()});
  EXPECT_EQ(first.code, 0) << first.err.toStdString();
  EXPECT_EQ(first.out, QStringLiteral("Upgraded %1 from version 5.2.6.0 to 5.5.4.0 in 13 steps\n").arg(db.path()));
  const CliRun again = runCli(db, {"upgrade", "--db", db.path()});
  EXPECT_EQ(again.code, 0);
  EXPECT_EQ(again.out, QStringLiteral("%1 is at version 5.5.4.0; nothing to do\n").arg(db.path()));

  db.exec(QStringLiteral("update CONTROLRECORD set txVersion = '7.0.0.0'"));
  const CliRun newer = runCli(db, {"upgrade", "--db", db.path()});
  EXPECT_EQ(newer.code, 1);
  EXPECT_EQ(newer.err, TdfmUpgrade::UnknownVersionText(QStringLiteral("7.0.0.0"), QStringLiteral("5.5.4.0")) + u'\n');
  EXPECT_EQ(db.scalar(QStringLiteral("select txVersion from CONTROLRECORD")).asString(), QStringLiteral("7.0.0.0"));

  EXPECT_EQ(runCli(db, {"upgrade", "--db"}).code, 2);
  EXPECT_EQ(runCli(db, {"upgrade", "--db", db.dir() + QStringLiteral("/none.fdb")}).code, 1);
}

}  // namespace
