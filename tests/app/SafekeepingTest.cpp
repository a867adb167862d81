// The backup, restore and tip windows driven from the main window's menus, and help: every
// window's page exists, and F1 opens the page of the window it was pressed in.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTextCursor>

#include "MainWindowFixture.h"
#include "widgets/fmHelpContext.h"
#include "app/fmMaintainPreferences.h"
#include "app/fmTip.h"
#include "data/dmCricket.h"
#include "safekeeping/DatabaseBackup.h"
#include "data/DatabaseFiles.h"
#include "safekeeping/fmDBBackup.h"
#include "safekeeping/fmDBRestore.h"
#include "setup/fmBrowseClub.h"
#include "shell/Tips.h"

namespace th::test {
namespace {

const QString kRestart = QStringLiteral("Must Restart Application after Restoring Database");

QString machine(const char* name) { return Settings::read(Hive::Machine, QString::fromLatin1(name)); }

class Safekeeping : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    Settings::write(Hive::Machine, QStringLiteral("Backup"), QString());
    fb.standardMatch();
  }
};

TEST_F(Safekeeping, ABackupIsTakenWhileTheProgramRunsAndBecomesTheLastBackup) {
  start();
  QString shown;
  auto ran = whenModal<TfrmDBBackup>([&](TfrmDBBackup& b) {
    shown = b.txtBackupFile->text();
    EXPECT_FALSE(b.txtBackupFile->isEnabled());
    b.btnOK->click();
  });
  w->mnuBackup->trigger();
  ASSERT_TRUE(*ran);
  const QRegularExpression name(QRegularExpression::escape(db.dir() + QStringLiteral("/Backup/Cricket-")) +
                                QStringLiteral("\\d{4}-\\d\\d-\\d\\d-\\d{6}\\.gbk"));
  EXPECT_TRUE(name.match(shown).hasMatch()) << shown.toStdString();
  EXPECT_EQ(prompter.texts(), QStringList{"Backup Complete"});
  EXPECT_GT(QFileInfo(shown).size(), 0);
  EXPECT_EQ(machine("Backup"), shown);
  // The next one goes to the same folder.
  Settings::write(Hive::Machine, QStringLiteral("Backup"), db.dir() + QStringLiteral("/elsewhere/Cricket-old.gbk"));
  ran = whenModal<TfrmDBBackup>([&](TfrmDBBackup& b) {
    EXPECT_EQ(folderPart(b.txtBackupFile->text()), db.dir() + QStringLiteral("/elsewhere/"));
    b.btnClose->click();
  });
  w->mnuBackup->trigger();
  EXPECT_TRUE(*ran);
  EXPECT_FALSE(QDir(db.dir() + QStringLiteral("/elsewhere")).exists());
}

TEST_F(Safekeeping, AFailedBackupSaysWhyAndKeepsTheLastBackup) {
  start();
  QFile blocker(db.dir() + QStringLiteral("/blocker"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  const struct {
    const char* why;
    QString database;
    QString last;
    QString message;  // the start of it
    bool staysOpen;
  } rows[] = {
      {"no folder", db.path(), db.dir() + QStringLiteral("/blocker/Cricket-x.gbk"), "Could not create Backup folder", true},
      {"no database", db.dir() + QStringLiteral("/missing.fdb"), db.dir() + QStringLiteral("/old/Cricket-x.gbk"),
       "Could not backup Database - ", false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.why);
    prompter.clear();
    Settings::write(Hive::Machine, QStringLiteral("Backup"), r.last);
    Settings::write(Hive::Machine, QStringLiteral("DataBase"), r.database);
    QString file;
    auto ran = whenModal<TfrmDBBackup>([&](TfrmDBBackup& b) {
      file = b.txtBackupFile->text();
      b.btnOK->click();
      EXPECT_EQ(b.isVisible(), r.staysOpen);
    });
    w->mnuBackup->trigger();
    ASSERT_TRUE(*ran);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].kind, ScriptedPrompter::Kind::Error);
    EXPECT_TRUE(prompter.shown[0].text.startsWith(r.message)) << prompter.shown[0].text.toStdString();
    EXPECT_EQ(machine("Backup"), r.last);
    EXPECT_FALSE(QFile::exists(file));
  }
  Settings::write(Hive::Machine, QStringLiteral("DataBase"), db.path());
}

TEST_F(Safekeeping, ARestoreReplacesTheDatabaseAndEndsTheProgram) {
  start();
  const QString backup = db.dir() + QStringLiteral("/Cricket-2024-05-18-143207.gbk");
  BackupDatabase(db.path(), backup);
  Settings::write(Hive::Machine, QStringLiteral("Backup"), backup);
  db.detach();  // the test's own connection, so only the program holds the file
  QString label;
  auto ran = whenModal<TfrmDBRestore>([&](TfrmDBRestore& r) {
    EXPECT_EQ(r.txtBackupFile->text(), backup);
    EXPECT_TRUE(r.txtBackupFile->isReadOnly());
    r.btnOK->click();
    label = r.progress->text();
  });
  w->mnuRestore->trigger();
  processEvents();
  ASSERT_TRUE(*ran);
  EXPECT_EQ(prompter.texts(), (QStringList{"Database Restored", kRestart}));
  // The server restores indexes, then privileges: the label ends on one of them with its dots.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^(Indexes|Privileges)\\.+$")).match(label).hasMatch()) << label.toStdString();
  EXPECT_FALSE(w->isVisible());
  const QStringList archives = QDir(db.dir()).entryList({QStringLiteral("CRICKET-ARCHIVE*.fdb")});
  EXPECT_EQ(archives.size(), 1);
  db.reattach();
  EXPECT_EQ(db.count(QStringLiteral("CLUB")), 2);
}

TEST_F(Safekeeping, ARestoreThatTouchedNothingLetsTheProgramCarryOn) {
  start();
  const QString backup = db.dir() + QStringLiteral("/Cricket-2024-05-18-143207.gbk");
  BackupDatabase(db.path(), backup);
  // The test's own connection stays open: another program holds the database.
  const struct {
    QString last;
    QString message;
  } rows[] = {
      {QString(), "Backup File does not exist"},
      {db.dir() + QStringLiteral("/none.gbk"), "Backup File does not exist"},
      {backup, "Cannot Archive Database - " + db.path() + " is open in another program or on a database server; close that first"},
  };
  for (const auto& [last, message] : rows) {
    prompter.clear();
    Settings::write(Hive::Machine, QStringLiteral("Backup"), last);
    auto ran = whenModal<TfrmDBRestore>([&](TfrmDBRestore& r) {
      EXPECT_EQ(r.txtBackupFile->text(), last);
      r.btnOK->click();
    });
    w->mnuRestore->trigger();
    processEvents();
    ASSERT_TRUE(*ran);
    EXPECT_EQ(prompter.texts(), QStringList{message});
    EXPECT_EQ(QDir(db.dir()).entryList({QStringLiteral("CRICKET-ARCHIVE*")}), QStringList());
    ASSERT_NE(w->dfmCricket(), nullptr);
    EXPECT_TRUE(w->dfmCricket()->Connected());
    EXPECT_TRUE(w->isVisible());
  }
}

// Another program that tries to open the database while the restore window is open: this test
// program started again, holding the database as a scoring workstation does (LockHolder.h); its
// verdict, "held" or "failed: ..." when it could not open it.
QString openFromAnotherProgram(QProcess& other, const QString& database) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("TALLYHAWK_TEST_HOLD_DATABASE"), database);
  other.setProcessEnvironment(env);
  other.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=InningsHold.*")});
  while (other.waitForReadyRead(20000))
    while (other.canReadLine()) {
      const QString line = QString::fromLatin1(other.readLine()).trimmed();
      if (line == QLatin1String("held") || line == QLatin1String("refused")) return QStringLiteral("held");
      if (line.startsWith(QLatin1String("failed"))) return line;
    }
  return QStringLiteral("no answer");
}

TEST_F(Safekeeping, WhileTheRestoreWindowIsOpenTheDatabaseStaysTheProgramsAndAfterARefusalItGoesOnWithIt) {
  start();
  const QString backup = db.dir() + QStringLiteral("/Cricket-2024-05-18-143207.gbk");
  BackupDatabase(db.path(), backup);
  db.detach();  // the test's own connection, so only the program holds the file
  const struct {
    QString last;
    QString message;
  } rows[] = {
      {db.dir() + QStringLiteral("/none.gbk"), "Backup File does not exist"},
      {backup, "Database Restored"},
  };
  for (const auto& [last, message] : rows) {
    SCOPED_TRACE(message.toStdString());
    prompter.clear();
    Settings::write(Hive::Machine, QStringLiteral("Backup"), last);
    QProcess other;
    QString verdict;
    auto ran = whenModal<TfrmDBRestore>([&](TfrmDBRestore& r) {
      verdict = openFromAnotherProgram(other, db.path());
      r.btnOK->click();
    });
    w->mnuRestore->trigger();
    processEvents();
    other.kill();
    other.waitForFinished(5000);
    ASSERT_TRUE(*ran);
    EXPECT_TRUE(verdict.startsWith(QLatin1String("failed")) && verdict.contains(QLatin1String("open in another program")))
        << verdict.toStdString();
    if (message == QLatin1String("Database Restored")) {
      EXPECT_EQ(prompter.texts(), (QStringList{message, kRestart}));
      EXPECT_FALSE(w->isVisible());
    } else {
      // Refused: the program simply goes on with its database.
      EXPECT_EQ(prompter.texts(), QStringList{message});
      ASSERT_NE(w->dfmCricket(), nullptr);
      EXPECT_TRUE(w->dfmCricket()->Connected());
      EXPECT_TRUE(w->isVisible());
    }
  }
}

TEST(TipWindow, CyclesFromItsFirstTipShowsTheRedWordsAndWritesTheSetting) {
  app();
  isolateSettings();
  for (const bool tick : {true, false}) {
    Settings::write(Hive::User, QStringLiteral("Tip"), tick ? QStringLiteral("0") : QStringLiteral("1"));
    TfrmTip t(nullptr, 10);
    t.show();
    EXPECT_EQ(t.windowTitle(), QStringLiteral("Tallyhawk Tip of the Day"));
    EXPECT_EQ(t.chkTip->isChecked(), !tick);
    EXPECT_EQ(t.txtTip->toPlainText(), Tips()[10].text);
    // "accidental" and "Esc" are red, the words beside them are not.
    auto colourAt = [&](int pos) {
      QTextCursor c(t.txtTip->document());
      c.setPosition(pos + 1);
      return c.charFormat().foreground().color();
    };
    const int accidental = Tips()[10].text.indexOf(QStringLiteral("accidental"));
    EXPECT_EQ(colourAt(accidental), QColor(255, 0, 0));
    EXPECT_EQ(colourAt(Tips()[10].text.indexOf(QStringLiteral("Esc"))), QColor(255, 0, 0));
    EXPECT_NE(colourAt(accidental - 3), QColor(255, 0, 0));
    QList<int> seen;
    for (int i = 0; i < 12; ++i) {
      t.btnNext->click();
      seen << t.shownTip();
    }
    EXPECT_EQ(seen, (QList<int>{11, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    t.chkTip->setChecked(tick);
    t.btnClose->click();
    EXPECT_EQ(Settings::read(Hive::User, QStringLiteral("Tip")), tick ? QStringLiteral("1") : QStringLiteral("0"));
  }
}

TEST(Tips, TwelveTipsWithTheirRedWords) {
  ASSERT_EQ(Tips().size(), 12u);
  const struct {
    int tip;
    QStringList red;
  } rows[] = {{0, {"Innings", "CTRL-S"}}, {4, {"Copy Team", "Browse Match Player"}}, {5, {"Backup"}},
              {7, {"Calendar", "Exception"}}, {8, {"Innings"}}, {10, {"accidental", "Esc"}}};
  for (const auto& r : rows) {
    const TipText& t = Tips()[static_cast<size_t>(r.tip)];
    QStringList red;
    for (const auto& range : t.red) red << t.text.mid(range.start, range.length);
    EXPECT_EQ(red, r.red) << r.tip;
  }
  // The first Backup of tip 5, the Innings of "included in an Innings" in tip 8.
  EXPECT_EQ(Tips()[5].red[0].start, 0);
  EXPECT_EQ(Tips()[8].red[0].start, Tips()[8].text.indexOf(QStringLiteral("included in an Innings")) + 15);
}

// ---- Help -----------------------------------------------------------------------------------
const QString kPages = QStringLiteral(TALLYHAWK_SOURCE_DIR "/src/app/help");

TEST(HelpPages, EveryWindowsContextHasItsPageAndEveryPageLeadsToTheIntroduction) {
  const int contexts[] = {50,  60,  70,  90,  100, 101, 110, 150, 170, 180, 190, 200, 210, 260, 270, 280, 290, 300,
                          310, 320, 330, 340, 350, 360, 370, 380, 400, 410, 420, 430, 435, 440, 480, 490, 600, 650};
  for (int c : contexts) {
    QFile page(kPages + QStringLiteral("/%1.htm").arg(c));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << c;
    const QString html = QString::fromUtf8(page.readAll());
    EXPECT_TRUE(html.contains(QStringLiteral("<title>"))) << c;
    EXPECT_TRUE(html.contains(QStringLiteral("href=\"intro.htm\""))) << c;
  }
  EXPECT_TRUE(QFile::exists(kPages + QStringLiteral("/intro.htm")));
}

class Help : public Safekeeping {
 protected:
  void SetUp() override {
    Safekeeping::SetUp();
    qputenv("TALLYHAWK_HELP_DIR", kPages.toLocal8Bit());
    HelpOpener = [this](const QUrl& url) {
      opened << url.fileName();
      return true;
    };
  }
  void TearDown() override {
    HelpOpener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    qunsetenv("TALLYHAWK_HELP_DIR");
    Safekeeping::TearDown();
  }
  QString f1(QWidget* in) {
    opened.clear();
    QTest::keyClick(in, Qt::Key_F1);
    return opened.join(u',');
  }
  QStringList opened;
};

TEST_F(Help, F1OpensThePageOfTheWindowItIsPressedIn) {
  start();
  EXPECT_EQ(f1(w->TV), QStringLiteral("60.htm"));
  EXPECT_EQ(f1(w->grdBowlers), QStringLiteral("60.htm"));

  TfrmBrowseClub clubs(db.conn(), prompter, w.get());
  clubs.show();
  EXPECT_EQ(f1(clubs.findChild<QWidget*>()), QStringLiteral("260.htm"));
  TfrmMaintainPreferences preferences(*w->dfmCricket(), prompter, w.get());
  preferences.show();
  EXPECT_EQ(f1(&preferences), QStringLiteral("330.htm"));
  TfrmDBBackup backup(prompter, w.get());
  backup.show();
  EXPECT_EQ(f1(backup.btnOK), QStringLiteral("480.htm"));
  TfrmDBRestore restore(prompter, w.get());
  restore.show();
  EXPECT_EQ(f1(restore.txtBackupFile), QStringLiteral("490.htm"));
  // A window without a page of its own opens the page of the window it was opened from.
  TfrmTip tip(w.get(), 0);
  tip.show();
  EXPECT_EQ(f1(tip.btnNext), QStringLiteral("60.htm"));
  // A new window class gets its page with one line.
  RegisterHelpContext("TfrmTip", HelpContext::Preferences);
  EXPECT_EQ(f1(tip.btnNext), QStringLiteral("330.htm"));
  RegisterHelpContext("TfrmTip", 0);

  opened.clear();
  w->mnuHelpOnScoring->trigger();
  EXPECT_EQ(opened, QStringList{"intro.htm"});
}

TEST_F(Help, WithoutThePagesHelpDoesNothingAndSaysNothing) {
  qputenv("TALLYHAWK_HELP_DIR", db.dir().toLocal8Bit());  // holds no pages
  start();
  ASSERT_TRUE(HelpFolder().isEmpty());
  w->mnuHelpOnScoring->trigger();
  EXPECT_EQ(f1(w->TV), QString());
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_TRUE(prompter.shown.isEmpty());
}

}  // namespace
}  // namespace th::test

namespace th::test {
namespace {

// Pictures of the three windows, written only when TALLYHAWK_SCREENSHOT_DIR names a folder.
TEST(SafekeepingScreenshots, Windows) {
  if (qEnvironmentVariableIsEmpty("TALLYHAWK_SCREENSHOT_DIR")) GTEST_SKIP() << "TALLYHAWK_SCREENSHOT_DIR not set";
  app();
  isolateSettings();
  ScriptedPrompter prompter;
  Settings::write(Hive::Machine, QStringLiteral("DataBase"), QStringLiteral("/home/scorer/.local/share/Brennmoor/Tallyhawk/CRICKET.FDB"));
  Settings::write(Hive::Machine, QStringLiteral("Backup"), QStringLiteral("/home/scorer/.local/share/Brennmoor/Tallyhawk/Backup/Cricket-2024-05-18-143207.gbk"));
  TfrmDBBackup backup(prompter);
  TfrmDBRestore restore(prompter);
  TfrmTip tip(nullptr, 10);
  const QString dir = qEnvironmentVariable("TALLYHAWK_SCREENSHOT_DIR");
  for (auto [w, name] : {std::pair<QWidget*, const char*>{&backup, "backup"}, {&restore, "restore"}, {&tip, "tip"}}) {
    w->show();
    if (w == &restore) restore.progress->setText(QStringLiteral("Indexes...."));
    processEvents();
    EXPECT_TRUE(w->grab().save(QDir(dir).filePath(QString::fromLatin1(name) + QStringLiteral(".png"))));
  }
}

}  // namespace
}  // namespace th::test
