// Making and opening databases: what is a server string, a creation cut short leaves nothing
// behind, a file without the program's schema is refused by name, the file is the owner's alone,
// index statistics are measured only when they need it and never wait for another client, and a
// read-only database opens for reading.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <cmath>
#include <sys/stat.h>

#include "data/Database.h"
#include "data/Schema.h"
#include "data/Settings.h"
#include "data/dmCricket.h"
#include "scorecard/CardFixture.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"

using namespace th;
using th::test::ScriptedPrompter;
using th::test::TestDb;

namespace {

QStringList entries(const QString& dir) {
  return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

double ballIndexStatistic(TestDb& db) {
  return db.scalar("select max(i.rdb$statistics) from rdb$indices i join rdb$index_segments s on s.rdb$index_name = i.rdb$index_name "
                   "where i.rdb$relation_name = 'BALL' and s.rdb$field_name = 'RFOVER'")
      .asDouble();
}

void fillBalls(TestDb& db) {
  for (int i = 1; i <= 40; ++i)
    db.exec(QString("insert into BALL (rfBall, rfOver, rfTeamPlayer_Batter, rfTeamPlayer_Bowler) values (%1, %2, 1, 2)").arg(i).arg(i % 8));
}

}  // namespace

TEST(ServerStrings, OnlyAHostAColonAndAnAbsolutePathNameAServer) {
  struct Case {
    const char* text;
    bool server;
  };
  const Case cases[] = {
      {"scorebox:/var/lib/firebird/CRICKET.FDB", true},
      {"localhost/3051:/data/CRICKET.FDB", true},
      {"db.club.example/gds_db:/data/CRICKET.FDB", true},
      {"10.0.0.7:/data/CRICKET.FDB", true},
      {"[::1]/3050:/data/CRICKET.FDB", true},
      {"scorebox:C:\\Cricket\\CRICKET.FDB", true},
      {"inet://scorebox/data/CRICKET.FDB", true},
      {"./club:2024/CRICKET.FDB", false},
      {"../club:2024/CRICKET.FDB", false},
      {"club 2024:/CRICKET.FDB", false},
      {"archive:2024/CRICKET.FDB", false},
      {"/home/scorer/club:2024/CRICKET.FDB", false},
      {"/home/scorer/CRICKET.FDB", false},
      {"CRICKET.FDB", false},
      {"C:\\Cricket\\CRICKET.FDB", false},
      {"C:/Cricket/CRICKET.FDB", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isServerDatabase(QString::fromUtf8(c.text)), c.server) << c.text;
}

TEST(ServerStrings, ARelativePathWithAColonIsTakenForAFile) {
  th::test::isolateSettings();
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkpath("club:2024"));
  const QString old = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  ScriptedPrompter prompter;
  TdfmCricket dm(prompter);
  QStringList seen;
  for (int run = 0; run < 2; ++run) {
    // First no file there, then one: missing is "not found", present is a plain refusal of a
    // name the engine cannot open; neither goes looking for a host.
    if (run == 1) {
      QFile f("club:2024/CRICKET.FDB");
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("not a database");
    }
    try {
      dm.Connect("./club:2024/CRICKET.FDB");
      seen << "opened";
    } catch (const DatabaseError& e) {
      seen << e.message();
    }
  }
  QDir::setCurrent(old);
  ASSERT_EQ(seen.size(), 2);
  EXPECT_EQ(seen[0], "Database not Found - Please correct Registry Entry");
  EXPECT_TRUE(seen[1].startsWith("The database engine cannot open a file whose path holds a colon: " + dir.path() + "/club:2024/CRICKET.FDB"))
      << seen[1].toStdString();
}

TEST(Creation, ANewDatabaseIsTheOwnersAloneAndAppearsOnlyWhenComplete) {
  th::test::isolateSettings();
  QTemporaryDir dir;
  const QString path = dir.filePath("CRICKET.FDB");

  // Stopped after its first script: nothing at the path, no part-built file beside it.
  int asked = 0;
  EXPECT_THROW(createCricketDatabase(path, connectionUser(), connectionPassword(), [&] { return ++asked > 1; }),
               DatabaseError);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(entries(dir.path()), QStringList());

  // While it is built, the path stays free; when done it is there, mode 0600, alone.
  bool pathSeenDuringBuild = false;
  createCricketDatabase(path, connectionUser(), connectionPassword(), [&] {
    pathSeenDuringBuild = pathSeenDuringBuild || QFileInfo::exists(path);
    return false;
  });
  EXPECT_FALSE(pathSeenDuringBuild);
  EXPECT_EQ(entries(dir.path()), QStringList{"CRICKET.FDB"});
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // An existing file is never replaced.
  const qint64 size = QFileInfo(path).size();
  EXPECT_THROW(createCricketDatabase(path, connectionUser(), connectionPassword()), DatabaseError);
  EXPECT_EQ(QFileInfo(path).size(), size);
  EXPECT_EQ(entries(dir.path()), QStringList{"CRICKET.FDB"});
}

TEST(Opening, AFileWithoutTheProgramsCompleteSchemaIsRefusedByName) {
  th::test::isolateSettings();
  struct Case {
    const char* name;
    QStringList scripts;  // what was run of the schema
    const char* lacks;
  };
  const QStringList all = schemaScriptNames();
  ASSERT_EQ(all.size(), 4);
  const Case cases[] = {
      {"tables only", {all[0]}, "the procedures NEXTID"},
      {"no delivered rows", {all[0], all[1], all[2]}, "its preferences row"},
  };
  for (const Case& c : cases) {
    QTemporaryDir dir;
    const QString path = dir.filePath("HALF.FDB");
    Connection::createDatabase(path, connectionUser(), connectionPassword());
    {
      Connection conn;
      conn.attach(path, connectionUser(), connectionPassword());
      for (const QString& s : c.scripts) conn.executeScript(schemaScript(s));
      conn.detach();
    }
    ScriptedPrompter prompter;
    TdfmCricket dm(prompter);
    try {
      dm.Connect(path);
      ADD_FAILURE() << c.name << ": opened";
    } catch (const DatabaseError& e) {
      EXPECT_TRUE(e.message().startsWith(path + " is not a complete Tallyhawk database")) << e.message().toStdString();
      EXPECT_TRUE(e.message().contains(c.lacks)) << c.name << ": " << e.message().toStdString();
    }
    EXPECT_FALSE(dm.Connected()) << c.name;
  }
}

TEST(IndexStatistics, IndexesMadeOnEmptyTablesAreMeasuredOnceTheyHoldRows) {
  TestDb db;
  EXPECT_EQ(ballIndexStatistic(db), 0.0);
  // Empty tables are not measured: nothing would change.
  EXPECT_EQ(refreshStaleIndexStatistics(db.conn()), 0);
  fillBalls(db);
  EXPECT_GT(refreshStaleIndexStatistics(db.conn()), 0);
  EXPECT_GT(ballIndexStatistic(db), 0.0);
  // Once measured, never again.
  EXPECT_EQ(refreshStaleIndexStatistics(db.conn()), 0);
}

// Statistics taken when the file was small are taken again once it has grown: by a connection
// that may write, within the start-up budget, and by nothing that only reads.
TEST(IndexStatistics, ATableThatHasGrownIsMeasuredAgainByAWritingConnection) {
  th::test::CardFixture f;
  auto balls = [&](int n) {
    for (int i = 0; i < n; i += 6) {
      const int o = f.over(true);
      for (int j = 0; j < 6; ++j) f.ball(o, f.dot(0, 1, 0));
    }
    f.fb.commit();
  };
  auto keys = [&](const char* index) {
    const double sel = f.db.scalar(QStringLiteral("select rdb$statistics from rdb$indices where rdb$index_name = '%1'").arg(index)).asDouble();
    return sel > 0 ? static_cast<int>(std::lround(1 / sel)) : 0;
  };
  balls(12);
  EXPECT_GT(refreshStaleIndexStatistics(f.db.conn()), 0);
  EXPECT_EQ(keys("PK_BALL"), 12);
  EXPECT_EQ(refreshStaleIndexStatistics(f.db.conn()), 0) << "nothing is stale";
  // Grown by a few rows: still good enough.
  balls(30);
  EXPECT_EQ(refreshStaleIndexStatistics(f.db.conn()), 0);
  balls(1200);
  const int rows = f.db.count(QStringLiteral("BALL"));
  // With no time to spare a refresh still measures one index, and a table's primary key last,
  // so that the table still shows as stale to the next one.
  EXPECT_EQ(refreshStaleIndexStatistics(f.db.conn(), 0), 1);
  EXPECT_EQ(keys("PK_BALL"), 12);
  f.db.detach();
  ScriptedPrompter prompter;
  {
    TdfmCricket reader(prompter);
    reader.Connect(f.db.path(), Connection::Access::ReadOnly);
  }
  f.db.reattach();
  EXPECT_EQ(keys("PK_BALL"), 12) << "a read-only connection measured";
  f.db.detach();
  {
    TdfmCricket writer(prompter);
    writer.Connect(f.db.path());
  }
  f.db.reattach();
  EXPECT_EQ(keys("PK_BALL"), rows);
  EXPECT_GT(keys("IX_BALL_BOWLER"), 0);
  EXPECT_EQ(refreshStaleIndexStatistics(f.db.conn()), 0);
}

TEST(IndexStatistics, OnlyAConnectionThatMayWriteMeasuresAndNoneWaitsForAnother) {
  TestDb db;
  fillBalls(db);
  db.detach();
  ScriptedPrompter prompter;
  {
    TdfmCricket reader(prompter);
    reader.Connect(db.path(), Connection::Access::ReadOnly);
    EXPECT_TRUE(reader.ReadOnly());
    reader.Disconnect();
  }
  db.reattach();
  EXPECT_EQ(ballIndexStatistic(db), 0.0) << "a read-only connection measured";

  // Another connection measuring the same indexes, not yet committed: we skip them at once.
  Connection other;
  other.attach(db.path(), connectionUser(), connectionPassword());
  Query idx(other, "select trim(rdb$index_name) as N from rdb$indices where rdb$relation_name = 'BALL' and coalesce(rdb$system_flag, 0) = 0");
  idx.open();
  for (; !idx.eof(); idx.next()) other.executeImmediate("SET STATISTICS INDEX \"" + idx.field("N").asString() + "\"");
  const auto start = std::chrono::steady_clock::now();
  TdfmCricket writer(prompter);
  EXPECT_NO_THROW(writer.Connect(db.path()));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "waited for the other client";
  writer.Disconnect();
  other.rollbackRetaining();
  other.detach();
  EXPECT_EQ(ballIndexStatistic(db), 0.0);

  // Alone, the writer measures them.
  TdfmCricket alone(prompter);
  alone.Connect(db.path());
  alone.Disconnect();
  EXPECT_GT(ballIndexStatistic(db), 0.0);
}

TEST(ReadOnly, AReadOnlyDatabaseOpensForReadingAndRefusesChanges) {
  TestDb db;
  db.exec("insert into SEASON values (1, 'S1', 'Season One', '2023')");
  fillBalls(db);
  db.detach();
  QProcess gfix;
  gfix.start("gfix", {"-mode", "read_only", "-user", connectionUser(), db.path()});
  ASSERT_TRUE(gfix.waitForFinished(30000));
  ASSERT_EQ(gfix.exitCode(), 0) << gfix.readAllStandardError().toStdString();

  ScriptedPrompter prompter;
  TdfmCricket dm(prompter);
  ASSERT_NO_THROW(dm.Connect(db.path()));
  EXPECT_TRUE(dm.ReadOnly());
  EXPECT_TRUE(dm.dbCricket.databaseReadOnly());
  dm.qrySeason.open();
  EXPECT_EQ(dm.qrySeason.recordCount(), 1);

  dm.qrySeason.edit();
  dm.qrySeason.setField("txDescription", Value("Changed"));
  EXPECT_FALSE(dm.SaveRows({&dm.qrySeason}, "Could not save - "));
  EXPECT_EQ(prompter.texts(), QStringList{"Could not save - " + db.path() + " is open for reading only: changes cannot be saved"});
  EXPECT_FALSE(dm.qrySeason.updatesPending());
  prompter.clear();
  EXPECT_FALSE(dm.DeleteWithProcedure(dm.spDeleteSeason, "RFSEASON", 1, "Could not delete - "));
  EXPECT_EQ(prompter.texts().size(), 1);
  dm.qrySeason.reopen();
  EXPECT_EQ(dm.qrySeason.fieldAt(0, "txDescription").asString(), "Season One");
  dm.Disconnect();
}
