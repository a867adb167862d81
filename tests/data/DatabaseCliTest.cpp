// tallyhawk-cli upgrade, backup and restore, run as the built program against database files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include "safekeeping/dmUpgrade.h"
#include "support/OldSchema.h"
#include "support/TestDb.h"
#include "support/CliRun.h"

using namespace th;
using namespace th::test;

namespace {

TEST(CliUpgrade, BringsAnOldDatabaseForwardOnceAndRefusesWhatItDoesNotKnow) {
  TestDb db;
  takeSchemaBack(db.conn(), QStringLiteral("5.2.6.0"));
  const CliRun first = runCli(db, {"upgrade", "--db", db.path()});
  EXPECT_EQ(first.code, 0) << first.err.toStdString();
  EXPECT_EQ(first.out, QStringLiteral("Upgraded %1 from version 5.2.6.0 to 5.5.7.0 in 16 steps\n").arg(db.path()));
  const CliRun again = runCli(db, {"upgrade", "--db", db.path()});
  EXPECT_EQ(again.code, 0);
  EXPECT_EQ(again.out, QStringLiteral("%1 is at version 5.5.7.0; nothing to do\n").arg(db.path()));

  db.exec(QStringLiteral("update CONTROLRECORD set txVersion = '7.0.0.0'"));
  const CliRun newer = runCli(db, {"upgrade", "--db", db.path()});
  EXPECT_EQ(newer.code, 1);
  EXPECT_EQ(newer.err, TdfmUpgrade::UnknownVersionText(QStringLiteral("7.0.0.0"), QStringLiteral("5.5.7.0")) + u'\n');
  EXPECT_EQ(db.scalar(QStringLiteral("select txVersion from CONTROLRECORD")).asString(), QStringLiteral("7.0.0.0"));

  EXPECT_EQ(runCli(db, {"upgrade", "--db"}).code, 2);
  EXPECT_EQ(runCli(db, {"upgrade", "--db", db.dir() + QStringLiteral("/none.fdb")}).code, 1);
}

// A database of another schema version is not read column by column until something is
// missing: every command that opens it says which version it is and what to do.
TEST(CliOtherVersion, EveryCommandAsksForUpgradeOnAnOldDatabaseAndRefusesANewerOne) {
  TestDb db;
  takeSchemaBack(db.conn(), QStringLiteral("5.2.6.0"));
  const QString ours = TdfmUpgrade::ProgramVersion();
  const QString out = db.dir() + QStringLiteral("/out");
  const QList<QStringList> commands = {
      {"innings", "--db", db.path()},
      {"scorecard", "--db", db.path(), "--innings", "1"},
      {"export", "--db", db.path(), "--match", "1", out + ".xml"},
      {"export-cricsheet", "--db", db.path(), "--match", "1", out + ".json"},
      {"chart", "--db", db.path(), "--innings", "1", "--kind", "overs", "--png", out + ".png"},
  };
  for (const QStringList& c : commands) {
    const CliRun r = runCli(db, c);
    EXPECT_EQ(r.code, 1) << c.join(u' ').toStdString();
    // (A drawing command may have the window system's notes before it.)
    EXPECT_TRUE(r.err.endsWith(QStringLiteral("%1 is a database of schema version 5.2.6.0; this program reads version %2. Bring it "
                                              "up to date first: tallyhawk-cli upgrade --db %1\n")
                                   .arg(db.path(), ours)))
        << c.join(u' ').toStdString() << ": " << r.err.toStdString();
  }
  db.exec(QStringLiteral("update CONTROLRECORD set txVersion = '7.0.0.0'"));
  const CliRun newer = runCli(db, {"innings", "--db", db.path()});
  EXPECT_EQ(newer.code, 1);
  EXPECT_EQ(newer.err, QStringLiteral("%1 was written by a newer Tallyhawk (schema version 7.0.0.0); this program reads version %2\n")
                           .arg(db.path(), ours));
}

TEST(CliBackupRestore, ABackupRestoresAndADamagedOneLeavesTheDatabase) {
  TestDb db;
  db.exec(QStringLiteral("insert into CLUB (rfClub, txBrief, txDescription) values (1, 'NTH', 'Northcote')"));
  const QString file = db.dir() + QStringLiteral("/club.gbk");
  const CliRun backup = runCli(db, {"backup", "--db", db.path(), file});
  ASSERT_EQ(backup.code, 0) << backup.err.toStdString();
  EXPECT_EQ(backup.out, QStringLiteral("Backed up %1 to %2\n").arg(db.path(), file));
  // Without a file: a new one in the Backup folder beside the database.
  const CliRun proposed = runCli(db, {"backup", "--db", db.path()});
  EXPECT_EQ(proposed.code, 0) << proposed.err.toStdString();
  EXPECT_EQ(QDir(db.dir() + QStringLiteral("/Backup")).entryList({QStringLiteral("Cricket-*.gbk")}).size(), 1);

  db.exec(QStringLiteral("delete from CLUB"));
  const CliRun restore = runCli(db, {"restore", "--db", db.path(), file});
  EXPECT_EQ(restore.code, 0) << restore.err.toStdString();
  EXPECT_TRUE(restore.out.startsWith(QStringLiteral("Restored %1 from %2; the replaced database is kept as ").arg(db.path(), file)));
  EXPECT_EQ(db.count(QStringLiteral("CLUB")), 1);

  QFile damaged(db.dir() + QStringLiteral("/damaged.gbk"));
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  damaged.write(QByteArray(1000, 'x'));
  damaged.close();
  QThread::sleep(1);  // archive names are made to the second
  const CliRun failed = runCli(db, {"restore", "--db", db.path(), damaged.fileName()});
  EXPECT_EQ(failed.code, 1);
  EXPECT_TRUE(failed.err.startsWith(QStringLiteral("Could not restore Database - "))) << failed.err.toStdString();
  EXPECT_EQ(db.count(QStringLiteral("CLUB")), 1);

  EXPECT_EQ(runCli(db, {"restore", "--db", db.path()}).code, 2);
  EXPECT_EQ(runCli(db, {"backup", "--db", db.dir() + QStringLiteral("/none.fdb"), file + u'2'}).code, 1);
}

}  // namespace
