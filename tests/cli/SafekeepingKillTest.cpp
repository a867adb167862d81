// A restore or a backup killed (SIGKILL) at random moments, again and again. After every kill the
// database at its path is, row by row, either the one the restore was replacing or the whole
// restored one (then with the replaced one in its archive); it passes the engine's full
// validation and opens in the program. A backup's name holds nothing or a whole backup. What the
// kills left behind is gone after the next complete run.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <functional>

#include "safekeeping/DatabaseBackup.h"
#include "data/DatabaseFiles.h"
#include "data/Settings.h"
#include "data/dmCricket.h"
#include "support/Cricsheet.h"
#include "support/FixtureBuilder.h"
#include "support/OldSchema.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"

namespace th::test {
namespace {

QStringList partFiles(const QString& folder) {
  return QDir(folder).entryList({QStringLiteral(".*.part-*")}, QDir::Files | QDir::Hidden);
}

void expectOpens(const QString& path) {
  ScriptedPrompter prompter;
  TdfmCricket dm(prompter);
  EXPECT_NO_THROW(dm.Connect(path));
  dm.Disconnect();
}

// A database of real matches, backed up; the database has moved on since.
struct Club {
  TestDb db;
  QString backup;
  std::map<QString, QStringList> restored;  // what a complete restore gives
  std::map<QString, QStringList> live;      // the database before the restore
  QString kept;                             // a copy of it, to start each run from
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();

  Club() {
    {
      FixtureBuilder fb(db.conn());
      for (const char* f : {"test_2002_aus_v_eng_mcg.json", "odi_2019_wc_final_eng_v_nz.json"})
        loadCricsheet(fb, cricsheetFile(QString::fromLatin1(f)));
      fb.commit();
    }
    db.detach();
    backup = db.dir() + QStringLiteral("/club.gbk");
    BackupDatabase(db.path(), backup);
    restored = databaseRows(db.path());
    db.reattach();
    db.exec(QStringLiteral("insert into CLUB (rfClub, txBrief, txDescription) values (900, 'LATE', 'After the backup')"));
    db.exec(QStringLiteral("update INNINGS set txNote = 'scored after the backup'"));
    db.detach();
    live = databaseRows(db.path());
    kept = db.dir() + QStringLiteral("/kept.fdb");
    EXPECT_TRUE(QFile::copy(db.path(), kept));
    // The killed processes keep their engine's lock files apart from every other test's.
    const QString locks = db.dir() + QStringLiteral("/locks");
    QDir().mkpath(locks + QStringLiteral("/tmp"));
    env.insert(QStringLiteral("FIREBIRD_LOCK"), locks);
    env.insert(QStringLiteral("FIREBIRD_TMP"), locks + QStringLiteral("/tmp"));
  }

  // The database as it was before the restore, and no archive.
  void reset() {
    QFile::remove(db.path());
    ASSERT_TRUE(QFile::copy(kept, db.path()));
    for (const QString& a : QDir(db.dir()).entryList({QStringLiteral("CRICKET-ARCHIVE*")}))
      QFile::remove(db.dir() + u'/' + a);
  }

  // Runs the command; kills it after `killAfterMs` unless negative, counted from the moment
  // `started` (given the process id) says it has begun its work when it is given. The time it
  // ran, in ms.
  qint64 run(const QStringList& args, int killAfterMs, const std::function<bool(qint64)>& started = {}) {
    QProcess p;
    p.setProcessEnvironment(killAfterMs >= 0 ? OwnEngineLocks(env, db.dir() + QStringLiteral("/locks")) : env);
    p.start(QStringLiteral(TALLYHAWK_CLI), args);
    EXPECT_TRUE(p.waitForStarted(10000));
    QElapsedTimer t;
    t.start();
    if (killAfterMs >= 0) {
      const qint64 pid = p.processId();
      while (started && !started(pid) && !p.waitForFinished(1)) {
      }
      p.waitForFinished(killAfterMs);
      // Only the child itself, and only while it runs.
      if (p.state() == QProcess::Running && pid > 1) ::kill(static_cast<pid_t>(pid), SIGKILL);
    }
    if (p.state() != QProcess::NotRunning) EXPECT_TRUE(p.waitForFinished(60000));
    if (killAfterMs < 0) EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return t.elapsed();
  }
};

TEST(SafekeepingKill, AKilledRestoreLeavesTheDatabaseItReplacesOrTheWholeRestoredOne) {
  Club club;
  const QString path = club.db.path();
  const QStringList restore = {"restore", "--db", path, club.backup};
  // A complete run, timed, gives the restored database and keeps the one it replaced.
  const qint64 complete = club.run(restore, -1);
  ASSERT_TRUE(databaseRows(path) == club.restored);
  club.reset();

  QRandomGenerator random(20240518);
  const int kills = 30;
  int before = 0, after = 0, cutShort = 0, killed = 0;
  // A loaded machine stretches the run: kill on until a quarter of the kills landed inside one.
  for (int k = 0; k < kills * 4 && (k < kills || cutShort < kills / 4); ++k, ++killed) {
    SCOPED_TRACE("kill " + std::to_string(k));
    const int at = static_cast<int>(random.bounded(static_cast<quint32>(complete * 3 / 2)));
    club.run(restore, at);
    if (!partFiles(club.db.dir()).isEmpty()) ++cutShort;
    ASSERT_TRUE(QFileInfo(path).isFile()) << "no database at its path after a kill at " << at << " ms";
    const auto rows = databaseRows(path);
    const QStringList archives = QDir(club.db.dir()).entryList({QStringLiteral("CRICKET-ARCHIVE*.fdb")});
    if (rows == club.live) {
      ++before;
    } else {
      ASSERT_TRUE(rows == club.restored) << "neither the old database nor the restored one after a kill at " << at << " ms";
      ++after;
      ASSERT_EQ(archives.size(), 1);
      EXPECT_TRUE(databaseRows(club.db.dir() + u'/' + archives[0]) == club.live);
    }
    expectOpens(path);
    expectValidDatabase(path);
    club.reset();
  }
  std::printf("restore killed %d times within %lld ms: %d left the database it replaced (%d of them cut short "
              "mid-restore), %d the restored one\n",
              killed, static_cast<long long>(complete), before, cutShort, after);
  // The moments are spread over a whole run: many must land inside it.
  EXPECT_GE(cutShort, kills / 4);

  // The next restore removes what the kills left, and runs as if they had not been.
  club.run(restore, -1);
  EXPECT_EQ(partFiles(club.db.dir()), QStringList());
  EXPECT_TRUE(databaseRows(path) == club.restored);
  expectValidDatabase(path);
}

TEST(SafekeepingKill, AKilledBackupLeavesNothingUnderItsNameOrAWholeBackup) {
  Club club;
  const QString file = club.db.dir() + QStringLiteral("/Backup/Cricket-2024-05-18-143207.gbk");
  const QStringList backup = {"backup", "--db", club.db.path(), file};
  const qint64 complete = club.run(backup, -1);
  const qint64 size = QFileInfo(file).size();
  ASSERT_GT(size, 0);
  // Killed while the server writes (from the moment its file appears, under either name).
  const QString part = folderPart(file) + QStringLiteral(".") + QFileInfo(file).fileName() + QStringLiteral(".part-");
  QRandomGenerator random(20240519);
  const int kills = 16;
  int none = 0, whole = 0, cutShort = 0, killed = 0;
  for (int k = 0; k < kills * 4 && (k < kills || cutShort < kills / 4); ++k, ++killed) {
    SCOPED_TRACE("kill " + std::to_string(k));
    QFile::remove(file);
    const int at = static_cast<int>(random.bounded(static_cast<quint32>(complete)));
    club.run(backup, at, [&](qint64 pid) { return QFileInfo::exists(part + QString::number(pid)) || QFileInfo::exists(file); });
    if (!partFiles(folderPart(file)).isEmpty()) ++cutShort;
    if (!QFileInfo::exists(file)) {
      ++none;
      continue;
    }
    ++whole;
    EXPECT_EQ(QFileInfo(file).size(), size) << "a backup cut short under its name after a kill at " << at << " ms";
  }
  std::printf("backup killed %d times within %lld ms: %d left no backup (%d of them cut short), %d a whole one\n", killed,
              static_cast<long long>(complete), none, cutShort, whole);
  EXPECT_GE(cutShort, kills / 4);
  // A whole backup restores; the next backup removes the kills' part files.
  club.run(backup, -1);
  EXPECT_EQ(partFiles(folderPart(file)), QStringList());
  const RestoreOutcome out = RestoreDatabase(file, club.db.path(), QDateTime::currentDateTime());
  ASSERT_EQ(out.result, RestoreOutcome::Result::Restored) << out.reason.toStdString();
  EXPECT_TRUE(databaseRows(club.db.path()) == club.live);
}

}  // namespace
}  // namespace th::test
