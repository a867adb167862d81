// tallyhawk-cli's command line and its one-line errors, run as the built program: help, a
// repeated option, a database that is not there, held by another program or half built, a
// read-only database and commands that must not write.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "data/Database.h"
#include "data/Schema.h"
#include "data/Settings.h"
#include "support/TestDb.h"
#include "support/CliRun.h"

using namespace th;
using th::test::CliRun;
using th::test::runCli;
using th::test::TestDb;

namespace {

double ballIndexStatistic(TestDb& db) {
  return db.scalar("select max(i.rdb$statistics) from rdb$indices i join rdb$index_segments s on s.rdb$index_name = i.rdb$index_name "
                   "where i.rdb$relation_name = 'BALL' and s.rdb$field_name = 'RFOVER'")
      .asDouble();
}

}  // namespace

TEST(CliCommandLine, HelpRepeatsAndMissingFilesGetOneLineAnswers) {
  TestDb db;
  const QString path = db.path();
  const QString none = db.dir() + "/none.fdb";
  struct Case {
    QStringList args;
    int code;
    QString out;  // a prefix of standard output
    QString err;  // all of standard error, or a prefix when it ends with "…"
  };
  db.detach();
  const Case cases[] = {
      {{"--help"}, 0, "usage: tallyhawk-cli <command> [options]", ""},
      {{"scorecard", "--help"}, 0, "  scorecard [--db PATH] --innings KEY", ""},
      {{"innings", "--help"}, 0, "  scorecard [--db PATH]", ""},
      {{"create-db", "--help"}, 0, "usage: tallyhawk-cli", ""},
      {{"innings", "--db", path, "--db", path}, 2, "", "--db given twice\n…"},
      {{"scorecard", "--db", path, "--innings", "1", "--innings", "2"}, 2, "", "--innings given twice\n…"},
      {{"innings", "--json", "--json", "--db", path}, 2, "", "--json given twice\n…"},
      {{"innings", "--db", none}, 1, "", "no database file at " + none + "\n"},
      {{"innings", "--db", db.dir()}, 1, "", "no database file at " + db.dir() + "\n"},
      {{"scorecard", "--db", none, "--innings", "1"}, 1, "", "no database file at " + none + "\n"},
      {{"scorecard", "--db", path, "--innings", "99999"}, 1, "", "no innings with key 99999\n"},
  };
  for (const Case& c : cases) {
    const CliRun r = runCli(c.args);
    const QString what = c.args.join(' ');
    EXPECT_EQ(r.code, c.code) << what.toStdString() << "\n" << r.err.toStdString();
    if (c.out.isEmpty())
      EXPECT_EQ(r.out, "") << what.toStdString();
    else
      EXPECT_TRUE(r.out.startsWith(c.out)) << what.toStdString() << "\n" << r.out.toStdString();
    if (c.err.endsWith(QChar(0x2026)))
      EXPECT_TRUE(r.err.startsWith(c.err.chopped(1))) << what.toStdString() << "\n" << r.err.toStdString();
    else
      EXPECT_EQ(r.err, c.err) << what.toStdString();
  }

  // Held by another process of the embedded engine (this one).
  db.reattach();
  const CliRun held = runCli({"innings", "--db", path});
  EXPECT_EQ(held.code, 1);
  EXPECT_EQ(held.err, path + " is open in another program (close Tallyhawk or the other tool first)\n");
}

TEST(CliCommandLine, AHalfBuiltDatabaseIsRefusedByName) {
  th::test::isolateSettings();
  QTemporaryDir dir;
  const QString path = dir.filePath("HALF.FDB");
  Connection::createDatabase(path, connectionUser(), connectionPassword());
  {
    Connection conn;
    conn.attach(path, connectionUser(), connectionPassword());
    conn.executeScript(schemaScript(schemaScriptNames().front()));
    conn.detach();
  }
  for (const QStringList& args : {QStringList{"innings", "--db", path}, QStringList{"scorecard", "--db", path, "--innings", "1"}}) {
    const CliRun r = runCli(args);
    EXPECT_EQ(r.code, 1) << args.join(' ').toStdString();
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(r.err.startsWith("Could not open " + path + " - " + path + " is not a complete Tallyhawk database"))
        << r.err.toStdString();
    EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
  }
}

TEST(CliCommandLine, ReadingCommandsNeverWriteAndOpenAReadOnlyDatabase) {
  TestDb db;
  // Rows in a table whose indexes were made empty: a writing connection would measure them.
  for (int i = 1; i <= 40; ++i)
    db.exec(QString("insert into BALL (rfBall, rfOver, rfTeamPlayer_Batter, rfTeamPlayer_Bowler) values (%1, %2, 1, 2)").arg(i).arg(i % 8));
  db.detach();
  const QString path = db.path();
  for (const QStringList& args : {QStringList{"innings", "--db", path}, QStringList{"scorecard", "--db", path, "--innings", "1"}})
    runCli(args);
  db.reattach();
  EXPECT_EQ(ballIndexStatistic(db), 0.0) << "a reading command wrote index statistics";
  db.detach();

  QProcess gfix;
  gfix.start("gfix", {"-mode", "read_only", "-user", connectionUser(), path});
  ASSERT_TRUE(gfix.waitForFinished(30000));
  ASSERT_EQ(gfix.exitCode(), 0) << gfix.readAllStandardError().toStdString();
  const CliRun list = runCli({"innings", "--db", path, "--json"});
  EXPECT_EQ(list.code, 0) << list.err.toStdString();
  EXPECT_EQ(list.out.trimmed(), "[\n]");
  const CliRun write = runCli({"scorecard", "--db", path, "--innings", "1", "--write-back"});
  EXPECT_EQ(write.code, 1);
  EXPECT_EQ(write.err, path + " is open for reading only: changes cannot be saved\n");
}
