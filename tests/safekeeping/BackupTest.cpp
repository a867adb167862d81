// Backup and restore through the server's service manager: a restored database holds every row
// of the original; a restore that fails, or is refused because the database is open, leaves the
// original as it was; what a restore left unfinished is refused; the names and modes of the
// files; the phase label of a restore.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <functional>
#include <map>
#include <memory>
#include <sys/stat.h>

#include "safekeeping/DatabaseBackup.h"
#include "data/DatabaseFiles.h"
#include "data/Settings.h"
#include "data/Schema.h"
#include "data/dmCricket.h"
#include "safekeeping/dmUpgrade.h"
#include "support/Cricsheet.h"
#include "support/FixtureBuilder.h"
#include "support/OldSchema.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"

using namespace th;
using namespace th::test;

namespace {

const QDateTime kWhen(QDate(2024, 5, 18), QTime(14, 32, 7));

// The part files (".NAME.part-<pid>") in a folder.
QStringList partFiles(const QString& folder) {
  return QDir(folder).entryList({QStringLiteral(".*.part-*")}, QDir::Files | QDir::Hidden);
}

int modeOf(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
}

std::map<QString, QStringList> picture(const QString& path) { return databaseRows(path); }

// A database with a real match and a note carrying a picture, backed up once.
struct BackedUp {
  TestDb db;
  QString backup;
  std::map<QString, QStringList> rows;
  BackedUp() {
    {
      FixtureBuilder fb(db.conn());
      const CricsheetMatch m = loadCricsheet(fb, cricsheetFile(QStringLiteral("odi_2019_wc_final_eng_v_nz.json")));
      fb.note(m.innings.front().innings, QStringLiteral("Super over"), encodeDateTime(2019, 7, 14, 18, 0), 0, 0,
              QByteArray("\xFF\xD8\xFF\xE0 not really a picture \x00\x01\x02", 30));
      fb.commit();
    }
    db.detach();
    rows = picture(db.path());
    backup = backupFileName(defaultBackupFolder(db.path()), kWhen);
    EXPECT_TRUE(CreateBackupFolder(backup));
    BackupDatabase(db.path(), backup);
  }
};

TEST(BackupRestore, TheRestoredDatabaseHoldsEveryRowAndTheReplacedOneIsKept) {
  BackedUp b;
  EXPECT_GT(QFileInfo(b.backup).size(), 0);
  EXPECT_GT(b.rows[QStringLiteral("BALL")].size(), 600);

  QStringList lines;
  const RestoreOutcome out = RestoreDatabase(b.backup, b.db.path(), kWhen.addSecs(60), [&](const QString& l) { lines << l; });
  ASSERT_EQ(out.result, RestoreOutcome::Result::Restored) << out.reason.toStdString();
  EXPECT_EQ(out.message(), QStringLiteral("Database Restored"));
  EXPECT_TRUE(out.replaced());
  EXPECT_EQ(out.archive, b.db.dir() + QStringLiteral("/CRICKET-ARCHIVE2024-05-18-143307.fdb"));
  // Every table, row by row, in the new file and in the one put aside.
  EXPECT_TRUE(picture(b.db.path()) == b.rows);
  EXPECT_TRUE(picture(out.archive) == b.rows);
  // The service talked through the phases the window shows.
  for (const char* phase : {"restoring table", "restoring data", "restoring index"})
    EXPECT_TRUE(lines.filter(QString::fromLatin1(phase)).size() > 0) << phase;
  // And the program opens it.
  ScriptedPrompter prompter;
  TdfmCricket dm(prompter);
  EXPECT_NO_THROW(dm.Connect(b.db.path()));
  dm.Disconnect();
}

TEST(BackupRestore, ARestoreFromADamagedBackupLeavesTheDatabaseAsItWas) {
  BackedUp b;
  QFile good(b.backup);
  ASSERT_TRUE(good.open(QIODevice::ReadOnly));
  const QByteArray bytes = good.readAll();
  const struct {
    const char* name;
    QByteArray content;
    const char* reason;  // part of it
  } damaged[] = {{"cut in half", bytes.left(bytes.size() / 2), "Backup incomplete"},
                 {"not a backup", QByteArray(4096, 'x'), ""}};
  int n = 0;
  for (const auto& d : damaged) {
    SCOPED_TRACE(d.name);
    const QString file = b.db.dir() + QStringLiteral("/damaged.gbk");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(d.content);
    f.close();
    const RestoreOutcome out = RestoreDatabase(file, b.db.path(), kWhen.addSecs(++n));
    EXPECT_EQ(out.result, RestoreOutcome::Result::Failed);
    EXPECT_FALSE(out.replaced());
    EXPECT_TRUE(out.message().startsWith(QStringLiteral("Could not restore Database - "))) << out.message().toStdString();
    EXPECT_TRUE(out.message().endsWith(QStringLiteral("The database was left as it was before the restore.")));
    EXPECT_FALSE(out.reason.isEmpty());
    EXPECT_TRUE(out.reason.contains(QLatin1String(d.reason))) << out.reason.toStdString();
    EXPECT_TRUE(out.archive.isEmpty());
    EXPECT_EQ(QDir(b.db.dir()).entryList({QStringLiteral("CRICKET-ARCHIVE*")}), QStringList());
    EXPECT_EQ(partFiles(b.db.dir()), QStringList());
    EXPECT_TRUE(picture(b.db.path()) == b.rows);
  }
}

TEST(BackupRestore, NothingIsTouchedWithoutABackupFileOrWhenTheDatabaseCannotBePutAside) {
  BackedUp b;
  const QString archive = archiveFileName(b.db.path(), kWhen);
  QFile taken(archive);
  ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
  taken.write("someone else's file");
  taken.close();
  const QString empty = b.db.dir() + QStringLiteral("/empty.gbk");
  QFile(empty).open(QIODevice::WriteOnly);
  const QString open = QStringLiteral("Cannot Archive Database - %1 is open in another program or on a database "
                                      "server; close that first").arg(b.db.path());
  const struct {
    QString backup;
    QDateTime when;
    bool heldOpen;  // another connection has the database open meanwhile
    RestoreOutcome::Result result;
    QString message;
  } rows[] = {
      {QString(), kWhen, false, RestoreOutcome::Result::NoBackupFile, "Backup File does not exist"},
      {b.db.dir() + QStringLiteral("/none.gbk"), kWhen, false, RestoreOutcome::Result::NoBackupFile, "Backup File does not exist"},
      // An empty file is no backup: nothing is put aside for it.
      {empty, kWhen.addSecs(1), false, RestoreOutcome::Result::NoBackupFile, "Backup File does not exist - " + empty + " is empty"},
      {b.backup, kWhen, false, RestoreOutcome::Result::NotArchived, "Cannot Archive Database"},
      // Its writes would go into the archive, lost from the restored database.
      {b.backup, kWhen.addSecs(2), true, RestoreOutcome::Result::NotArchived, open},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.message.toStdString());
    std::unique_ptr<Connection> other;
    if (r.heldOpen) {
      other = std::make_unique<Connection>();
      other->attach(b.db.path(), connectionUser(), connectionPassword());
    }
    const RestoreOutcome out = RestoreDatabase(r.backup, b.db.path(), r.when);
    if (other) {
      // It goes on working in the database, which is still the one at the path.
      other->executeImmediate(QStringLiteral("insert into CLUB (rfClub, txBrief, txDescription) values (900, 'LATE', 'Late Club')"));
      other->commitRetaining();
      other->executeImmediate(QStringLiteral("delete from CLUB where rfClub = 900"));
      other->commitRetaining();
      other->detach();
    }
    EXPECT_EQ(out.result, r.result);
    EXPECT_EQ(out.message(), r.message);
    EXPECT_FALSE(out.replaced());
    EXPECT_EQ(QDir(b.db.dir()).entryList({QStringLiteral("CRICKET-ARCHIVE*")}), QStringList{QFileInfo(archive).fileName()});
    EXPECT_EQ(partFiles(b.db.dir()), QStringList());
    EXPECT_TRUE(picture(b.db.path()) == b.rows);
  }
  ASSERT_TRUE(taken.open(QIODevice::ReadOnly));
  EXPECT_EQ(taken.readAll(), QByteArray("someone else's file"));
}

TEST(BackupRestore, ABackupWithoutTheControlRecordIsNotRestored) {
  TestDb db;
  db.exec(QStringLiteral("delete from CONTROLRECORD"));
  db.detach();
  const QString backup = db.dir() + QStringLiteral("/nocontrol.gbk");
  BackupDatabase(db.path(), backup);
  db.reattach();
  db.exec(QStringLiteral("insert into CLUB (rfClub, txBrief, txDescription) values (1, 'NTH', 'Northcote')"));
  db.detach();
  const auto before = picture(db.path());
  const RestoreOutcome out = RestoreDatabase(backup, db.path(), kWhen);
  EXPECT_EQ(out.result, RestoreOutcome::Result::Failed);
  EXPECT_EQ(out.reason, QStringLiteral("The restored database has no control record"));
  EXPECT_FALSE(out.replaced());
  EXPECT_TRUE(picture(db.path()) == before);
  EXPECT_EQ(partFiles(db.dir()), QStringList());
}

TEST(BackupRestore, BackupsTheirFolderAndRestoredDatabasesAreTheOwnersAlone) {
  BackedUp b;
  const mode_t old = ::umask(022);
  const QString backup = backupFileName(b.db.dir() + QStringLiteral("/new/Backup/"), kWhen);
  EXPECT_TRUE(CreateBackupFolder(backup));
  BackupDatabase(b.db.path(), backup);
  const RestoreOutcome out = RestoreDatabase(backup, b.db.path(), kWhen.addSecs(5));
  ::umask(old);
  ASSERT_EQ(out.result, RestoreOutcome::Result::Restored) << out.reason.toStdString();
  EXPECT_EQ(modeOf(b.db.dir() + QStringLiteral("/new")), 0700);
  EXPECT_EQ(modeOf(b.db.dir() + QStringLiteral("/new/Backup")), 0700);
  EXPECT_EQ(modeOf(backup), 0600);
  EXPECT_EQ(modeOf(b.db.path()), 0600);
  EXPECT_EQ(modeOf(out.archive), 0600);
  EXPECT_EQ(partFiles(b.db.dir()), QStringList());
  EXPECT_EQ(partFiles(b.db.dir() + QStringLiteral("/new/Backup")), QStringList());
}

// What an earlier version left at the path when it was killed restoring: the engine's own restore
// stopped while it activated the indexes, the database it replaced in the archive beside it.
TEST(BackupRestore, ADatabaseARestoreLeftUnfinishedIsRefusedNamingTheArchive) {
  BackedUp b;
  const QString archive = archiveFileName(b.db.path(), kWhen);
  ASSERT_TRUE(QFile::rename(b.db.path(), archive));
  QProcess gbak;
  gbak.setProcessChannelMode(QProcess::MergedChannels);
  gbak.start(QStringLiteral("gbak"), {QStringLiteral("-c"), QStringLiteral("-v"), QStringLiteral("-user"), connectionUser(),
                                      QStringLiteral("-password"), connectionPassword(), b.backup, b.db.path()});
  ASSERT_TRUE(gbak.waitForStarted(10000)) << "gbak (firebird3.0-utils) is needed";
  QByteArray said;
  while (said.count("activating and creating deferred index") < 20 && gbak.state() == QProcess::Running) {
    gbak.waitForReadyRead(1000);
    said += gbak.readAll();
  }
  gbak.kill();
  gbak.waitForFinished(10000);
  ASSERT_TRUE(QFileInfo(b.db.path()).isFile()) << said.toStdString();
  // The file has every row and opens; only its header says it is unfinished.
  const QString refused = b.db.path() + QStringLiteral(" is in maintenance: a restore into it did not run to its end (or "
                                                       "an administrator shut it down), so it cannot be used. The database "
                                                       "it replaced is kept as ") + archive +
                          QStringLiteral(": put that file back in its place, or restore again from a backup.");
  ScriptedPrompter prompter;
  TdfmCricket dm(prompter);
  try {
    dm.Connect(b.db.path());
    ADD_FAILURE() << "opened";
  } catch (const DatabaseError& e) {
    EXPECT_EQ(e.message(), refused);
  }
  EXPECT_FALSE(dm.Connected());
  // Nor does the upgrade at start-up write into it; the connection reports it.
  TdfmUpgrade upgrade;
  try {
    upgrade.UpgradeDatabase(b.db.path());
    ADD_FAILURE() << "upgraded";
  } catch (const UpgradeNotOpenedError& e) {
    EXPECT_EQ(e.message(), refused);
  }
  EXPECT_EQ(upgrade.statementsRun, 0);
  // Without an archive beside it, the message says how to mend it all the same.
  ASSERT_TRUE(QFile::rename(archive, b.db.dir() + QStringLiteral("/kept.fdb")));
  try {
    dm.Connect(b.db.path());
    ADD_FAILURE() << "opened";
  } catch (const DatabaseError& e) {
    EXPECT_TRUE(e.message().endsWith(QStringLiteral("No archive of the database it replaced is beside it: restore it again "
                                                    "from a backup."))) << e.message().toStdString();
  }
  // A restore over it mends it.
  const RestoreOutcome out = RestoreDatabase(b.backup, b.db.path(), kWhen.addSecs(9));
  ASSERT_EQ(out.result, RestoreOutcome::Result::Restored) << out.reason.toStdString();
  EXPECT_NO_THROW(dm.Connect(b.db.path()));
  dm.Disconnect();
  EXPECT_TRUE(picture(b.db.path()) == b.rows);
}

// Killed creations, restores and backups leave part files; the next one in the folder, or the
// next open of a database there for work, removes those of processes that have ended, and leaves
// those of one that still runs. A reading open writes nothing.
TEST(BackupRestore, PartFilesOfProcessesThatEndedAreRemovedByTheNextWriterInTheFolder) {
  BackedUp b;
  // The id of a process that has ended.
  QProcess shell;
  shell.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("echo $$")});
  ASSERT_TRUE(shell.waitForFinished(10000));
  const QString dead = QString::fromLatin1(shell.readAllStandardOutput()).trimmed();
  ASSERT_FALSE(dead.isEmpty());
  const QString backups = folderPart(b.backup);
  ScriptedPrompter prompter;
  auto open = [&](Connection::Access access) {
    TdfmCricket dm(prompter);
    dm.Connect(b.db.path(), access);
    dm.Disconnect();
  };
  const struct {
    const char* writer;
    QString folder;
    QString name;
    std::function<void()> run;
    bool removes = true;
  } rows[] = {
      {"restore", b.db.dir(), QStringLiteral("CRICKET.FDB"),
       [&] { EXPECT_EQ(RestoreDatabase(b.backup, b.db.path(), kWhen.addSecs(30)).result, RestoreOutcome::Result::Restored); }},
      {"backup", backups, QStringLiteral("Cricket-2024-05-18-143207.gbk"),
       [&] { BackupDatabase(b.db.path(), backupFileName(backups, kWhen.addSecs(40))); }},
      {"creation", b.db.dir(), QStringLiteral("OTHER.FDB"),
       [&] { createCricketDatabase(b.db.dir() + QStringLiteral("/OTHER.FDB"), connectionUser(), connectionPassword()); }},
      {"opening to read", b.db.dir(), QStringLiteral("OTHER.FDB"), [&] { open(Connection::Access::ReadOnly); }, false},
      {"opening for work", b.db.dir(), QStringLiteral("OTHER.FDB"), [&] { open(Connection::Access::ReadWrite); }},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.writer);
    const QString stale = r.folder + QStringLiteral("/.") + r.name + QStringLiteral(".part-") + dead;
    const QString live = r.folder + QStringLiteral("/.") + r.name + QStringLiteral(".part-1");  // init runs for ever
    for (const QString& f : {stale, live}) {
      QFile file(f);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(QByteArray(3 << 20, 'p'));
    }
    r.run();
    EXPECT_EQ(QFile::exists(stale), !r.removes);
    EXPECT_TRUE(QFile::exists(live));
    QFile::remove(stale);
    QFile::remove(live);
  }
}

TEST(BackupRestore, AFailedBackupRaisesTheServersReasonAndLeavesNoFile) {
  TestDb db;
  db.detach();
  const QString file = db.dir() + QStringLiteral("/Cricket-x.gbk");
  try {
    BackupDatabase(db.dir() + QStringLiteral("/missing.fdb"), file);
    ADD_FAILURE() << "no error";
  } catch (const DatabaseError& e) {
    EXPECT_FALSE(e.message().isEmpty());
  }
  EXPECT_FALSE(QFile::exists(file));
}

TEST(BackupRestore, FileNamesCarryTheTimeStamp) {
  EXPECT_EQ(fileTimeStamp(kWhen), QStringLiteral("2024-05-18-143207"));
  EXPECT_EQ(backupFileName(QStringLiteral("/data/Backup/"), kWhen), QStringLiteral("/data/Backup/Cricket-2024-05-18-143207.gbk"));
  EXPECT_EQ(archiveFileName(QStringLiteral("/data/CRICKET.FDB"), kWhen),
            QStringLiteral("/data/CRICKET-ARCHIVE2024-05-18-143207.fdb"));
  const struct {
    const char* last;
    const char* proposed;
  } rows[] = {
      {"", "/home/u/Tallyhawk/Backup/Cricket-2024-05-18-143207.gbk"},
      {"/media/stick/Cricket-2024-01-01-100000.gbk", "/media/stick/Cricket-2024-05-18-143207.gbk"},
      {"C:\\old\\Cricket-2020.gbk", "C:\\old\\Cricket-2024-05-18-143207.gbk"},
  };
  for (const auto& r : rows)
    EXPECT_EQ(ProposedBackupFile(QString::fromLatin1(r.last), QStringLiteral("/home/u/Tallyhawk/CRICKET.FDB"), kWhen),
              QString::fromLatin1(r.proposed));
}

TEST(BackupRestore, ThePhaseLabelFollowsTheServiceAndCountsDotsEveryTenLines) {
  struct Step {
    int privileges, indexes;
    const char* before;  // a line shown before them, or null
    const char* shown;   // what the label shows at the end
  };
  const Step rows[] = {
      {25, 12, nullptr, "Indexes."},       // Privileges. at 10, Privileges.. at 20, Indexes. at 30
      {0, 9, "restoring data for table BALL", "Data"},
      {10, 0, "restoring stored procedure NEXTID", "Privileges."},
      {0, 0, "restoring table BALL", "Schema"},
      {0, 0, "restoring stored procedure NEXTID", "Stored Procedures"},
      {0, 20, nullptr, "Indexes.."},
  };
  for (const Step& s : rows) {
    SCOPED_TRACE(s.shown);
    RestoreProgress p;
    QString label;
    QStringList changes;
    auto feed = [&](const QString& line) {
      if (const auto t = p.feed(line)) {
        label = *t;
        changes << *t;
      }
    };
    feed(QStringLiteral("gbak: opened file x.gbk"));
    if (s.before) feed(QString::fromLatin1(s.before));
    for (int i = 0; i < s.privileges; ++i) feed(QStringLiteral("gbak:    restoring privilege for user SYSDBA"));
    for (int i = 0; i < s.indexes; ++i) feed(QStringLiteral("gbak:    restoring index PK_BALL"));
    feed(QStringLiteral("gbak:finishing, closing, and going home"));
    EXPECT_EQ(label, QString::fromLatin1(s.shown));
    if (s.privileges == 25)
      EXPECT_EQ(changes, (QStringList{"Privileges.", "Privileges..", "Indexes."}));
  }
}

}  // namespace
