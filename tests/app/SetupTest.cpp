// First run: the program's set-up makes a database and names it in the settings, so the first
// start shows the main window; a setting that is already there is never replaced.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "AppEnvironment.h"
#include "app/Setup.h"
#include "app/fmMain.h"
#include "data/Database.h"
#include "data/Settings.h"
#include "data/dmCricket.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"

namespace th::test {
namespace {

QString machine(const char* name) { return Settings::read(Hive::Machine, QString::fromLatin1(name)); }

class FirstRun : public ::testing::Test {
 protected:
  void SetUp() override {
    app();
    isolateSettings();
    QFile::remove(Settings::filePath(Hive::User));
    QFile::remove(Settings::filePath(Hive::Machine));
    ASSERT_TRUE(dir.isValid());
    path = dir.filePath(QStringLiteral("data/Tallyhawk/CRICKET.FDB"));
  }
  QTemporaryDir dir;
  QString path;
};

TEST_F(FirstRun, CreatesTheDatabaseWritesTheSettingsAndTheMainWindowOpensOnIt) {
  EXPECT_TRUE(prepareFirstRun(path));
  EXPECT_TRUE(QFileInfo(path).isFile());
  EXPECT_EQ(machine("Database"), QFileInfo(path).absoluteFilePath());
  // The club's data is the owner's alone: the file, and both folders made for it.
  const auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                      QFileDevice::WriteOther | QFileDevice::ExeOther;
  EXPECT_EQ(QFile::permissions(path) & (owner | others), owner);
  for (const QString& folder : {dir.filePath(QStringLiteral("data")), dir.filePath(QStringLiteral("data/Tallyhawk"))})
    EXPECT_EQ(QFile::permissions(folder) & (owner | QFileDevice::ExeOwner | others), owner | QFileDevice::ExeOwner) << folder.toStdString();
  // No secret is written on a first run: the connection falls back to its default.
  EXPECT_EQ(machine("Password"), QString());
  EXPECT_EQ(QFile::permissions(Settings::filePath(Hive::Machine)) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
  {
    Connection c;
    c.attach(path, connectionUser(), connectionPassword());
    Query q(c, QStringLiteral("select txVersion from CONTROLRECORD"));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_FALSE(q.field(QStringLiteral("txVersion")).asString().isEmpty());
    c.detach();
  }
  ScriptedPrompter prompter;
  TfrmMain w(prompter);
  w.show();
  processEvents();
  EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.texts().join(u'|').toStdString();
  ASSERT_NE(w.dfmCricket(), nullptr);
  EXPECT_TRUE(w.dfmCricket()->Connected());
  w.close();
}

TEST_F(FirstRun, ASetDatabaseIsLeftAloneEvenWhenItsFileIsMissing) {
  const QString missing = dir.filePath(QStringLiteral("elsewhere/CRICKET.FDB"));
  Settings::write(Hive::Machine, QStringLiteral("Database"), missing);
  EXPECT_FALSE(prepareFirstRun(path));
  EXPECT_EQ(machine("Database"), missing);
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_FALSE(QFile::exists(missing));
  EXPECT_EQ(machine("Password"), QString());
}

TEST_F(FirstRun, ADatabaseLeftAtThePathIsAdoptedNotReplaced) {
  ASSERT_TRUE(prepareFirstRun(path));
  {
    Connection c;
    c.attach(path, connectionUser(), connectionPassword());
    c.executeImmediate(QStringLiteral("insert into SEASON (rfSeason, txBrief, txDescription, txYearPlayed) "
                                      "values (900, 'S', 'Kept season', '2024')"));
    c.commitRetaining();
    c.detach();
  }
  // The settings are lost, the database is not.
  QFile::remove(Settings::filePath(Hive::Machine));
  Settings::write(Hive::Machine, QStringLiteral("Password"), QStringLiteral("own-password"));
  EXPECT_TRUE(prepareFirstRun(path));
  EXPECT_EQ(machine("Database"), QFileInfo(path).absoluteFilePath());
  EXPECT_EQ(machine("Password"), QStringLiteral("own-password")) << "a password already set is kept";
  Settings::write(Hive::Machine, QStringLiteral("Password"), QString());
  Connection c;
  c.attach(path, connectionUser(), connectionPassword());
  Query q(c, QStringLiteral("select count(*) N from SEASON where rfSeason = 900"));
  q.open();
  EXPECT_EQ(q.field(QStringLiteral("N")).asInt(), 1);
  c.detach();
}

TEST_F(FirstRun, AFolderThatCannotBeMadeFailsWithoutWritingTheSetting) {
  QFile blocker(dir.filePath(QStringLiteral("file")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // A plain file stands where the folder should be.
  EXPECT_THROW(prepareFirstRun(dir.filePath(QStringLiteral("file/CRICKET.FDB"))), DatabaseError);
  EXPECT_EQ(machine("Database"), QString());
}

}  // namespace
}  // namespace th::test
