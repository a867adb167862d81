// Backup and restore through the server's service manager: a restored database holds every row
// of the original; a restore that fails puts the original back; the names of the files; the
// phase label of a restore.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <map>

#include "data/DatabaseBackup.h"
#include "data/DatabaseFiles.h"
#include "data/Settings.h"
#include "data/dmCricket.h"
#include "support/Cricsheet.h"
#include "support/FixtureBuilder.h"
#include "support/OldSchema.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"

using namespace th;
using namespace th::test;

namespace {

const QDateTime kWhen(QDate(2024, 5, 18), QTime(14, 32, 7));

std::map<QString, QStringList> picture(const QString& path) {
  Connection c;
  c.attach(path, connectionUser(), connectionPassword());
  std::map<QString, QStringList> out;
  for (const QString& t : userTables(c)) out[t] = tableRows(c, t);
  out[QStringLiteral("procedures")] = procedureNames(c);
  c.detach();
  return out;
}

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

TEST(BackupRestore, ARestoreFromADamagedBackupPutsTheDatabaseBack) {
  BackedUp b;
  QFile good(b.backup);
  ASSERT_TRUE(good.open(QIODevice::ReadOnly));
  const QByteArray bytes = good.readAll();
  const struct {
    const char* name;
    QByteArray content;
  } damaged[] = {{"cut in half", bytes.left(bytes.size() / 2)}, {"not a backup", QByteArray(4096, 'x')}};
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
    EXPECT_TRUE(out.message().endsWith(QStringLiteral("The database was put back as it was before the restore.")));
    EXPECT_FALSE(out.reason.isEmpty());
    EXPECT_FALSE(QFile::exists(out.archive));
    EXPECT_TRUE(picture(b.db.path()) == b.rows);
  }
}

TEST(BackupRestore, NothingIsTouchedWithoutABackupFileOrWhenTheDatabaseCannotBeMovedAside) {
  BackedUp b;
  const QString archive = archiveFileName(b.db.path(), kWhen);
  QFile taken(archive);
  ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
  taken.write("someone else's file");
  taken.close();
  const struct {
    QString backup;
    RestoreOutcome::Result result;
    const char* message;
  } rows[] = {
      {QString(), RestoreOutcome::Result::NoBackupFile, "Backup File does not exist"},
      {b.db.dir() + QStringLiteral("/none.gbk"), RestoreOutcome::Result::NoBackupFile, "Backup File does not exist"},
      {b.backup, RestoreOutcome::Result::NotArchived, "Cannot Archive Database"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.message);
    const RestoreOutcome out = RestoreDatabase(r.backup, b.db.path(), kWhen);
    EXPECT_EQ(out.result, r.result);
    EXPECT_EQ(out.message(), QString::fromLatin1(r.message));
    EXPECT_FALSE(out.replaced());
    EXPECT_TRUE(picture(b.db.path()) == b.rows);
  }
  ASSERT_TRUE(taken.open(QIODevice::ReadOnly));
  EXPECT_EQ(taken.readAll(), QByteArray("someone else's file"));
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
