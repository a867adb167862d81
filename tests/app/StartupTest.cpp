// Start-up and close of the main window against a real database: the connection and its error,
// the layout values with their guard, the collapse items, and what closing writes.
#include <gtest/gtest.h>

#include <QApplication>

#include <QMouseEvent>

#include <QScrollBar>

#include <QScreen>

#include <QGuiApplication>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QFile>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <memory>
#include <sys/stat.h>

#include "AppEnvironment.h"
#include "ProgramProcess.h"
#include "app/fmMain.h"
#include "data/Schema.h"
#include "data/Settings.h"
#include "data/dmCricket.h"
#include "support/CliRun.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"

namespace th::test {
namespace {

const QString kConnectError = QStringLiteral("Error Connecting to Database \"Cricket.gdb\" - ");
const QString kNotFound = QStringLiteral("Database not Found - Please correct Registry Entry");

QString user(const char* name) { return Settings::read(Hive::User, QString::fromLatin1(name)); }
void setUser(const char* name, const QString& v) { Settings::write(Hive::User, QString::fromLatin1(name), v); }

class Startup : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    app();
    isolateSettings();
    dir_ = new QTemporaryDir;
    dbPath_ = dir_->filePath(QStringLiteral("CRICKET.FDB"));
    createCricketDatabase(dbPath_, connectionUser(), connectionPassword());
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }

  void SetUp() override {
    // Each test (and each case of a table) starts from empty stores.
    prompter.clear();
    QFile::remove(Settings::filePath(Hive::User));
    QFile::remove(Settings::filePath(Hive::Machine));
    Settings::write(Hive::Machine, QStringLiteral("Database"), dbPath_);
  }
  void TearDown() override {
    if (w) w->close();
    w.reset();
  }

  TfrmMain& start() {
    w = std::make_unique<TfrmMain>(prompter);
    w->show();
    processEvents();
    return *w;
  }

  static QTemporaryDir* dir_;
  static QString dbPath_;
  ScriptedPrompter prompter;
  std::unique_ptr<TfrmMain> w;
};
QTemporaryDir* Startup::dir_ = nullptr;
QString Startup::dbPath_;

bool batterDetailHidden(const TfrmMain& m) {
  return m.grdBatsmen->ColHidden(0) && m.grdBatsmen->ColHidden(1) && m.grdBatsmen->ColHidden(2) &&
         m.grdBatsmen->ColHidden(3) && m.grdBatsmen->ColHidden(5) && !m.grdBatsmen->ColHidden(4);
}
bool anyBatterColHidden(const TfrmMain& m) {
  for (int c = 0; c < m.grdBatsmen->ColCount(); ++c)
    if (m.grdBatsmen->ColHidden(c)) return true;
  return false;
}
bool overColsHidden(const TfrmMain& m, bool hidden) {
  for (int c = 1; c <= 10; ++c)
    if (m.grdBowlers->ColHidden(c) != hidden) return false;
  return !m.grdBowlers->ColHidden(0) && !m.grdBowlers->ColHidden(11);
}

// Without stored widths the navigator shows its captions and the overs table its columns
// without scrolling sideways, never narrower than designed.
void expectContentWidths(const TfrmMain& m, bool tree, bool overs) {
  if (tree) {
    EXPECT_GE(m.treeWidth(), 73);
    EXPECT_EQ(m.TV->horizontalScrollBar()->maximum(), 0) << "tree " << m.treeWidth();
    EXPECT_GE(m.treeWidth(), 150) << "room for a match caption below season and grade";
  }
  if (overs) {
    EXPECT_GE(m.oversWidth(), 92);
    EXPECT_EQ(m.grdOvers->horizontalScrollBar()->maximum(), 0) << "overs " << m.oversWidth();
  }
}

TEST_F(Startup, FirstRunConnectsWithDesignedSizesAndExpandedGrids) {
  TfrmMain& m = start();
  EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.texts().join(u'|').toStdString();
  ASSERT_NE(m.dfmCricket(), nullptr);
  EXPECT_TRUE(m.dfmCricket()->Connected());
  EXPECT_FALSE(m.terminated());
  EXPECT_EQ(m.windowTitle(), QStringLiteral("Tallyhawk"));
  EXPECT_EQ(m.minimumSize(), QSize(800, 600));
  EXPECT_TRUE(m.windowState() & Qt::WindowMaximized);
  expectContentWidths(m, true, true);
  EXPECT_EQ(m.bowlersHeight(), 246);
  EXPECT_EQ(m.TV->width(), m.treeWidth());
  EXPECT_EQ(m.grdOvers->width(), m.oversWidth());
  EXPECT_EQ(m.pnlBowlers->height(), 246);
  // The window starts on the screen's available area, maximised or not.
  EXPECT_EQ(TfrmMain(prompter).geometry(), QGuiApplication::primaryScreen()->availableGeometry());
  EXPECT_FALSE(m.mnuCollapseBowler->isChecked());
  EXPECT_FALSE(m.mnuCollapseBatter->isChecked());
  EXPECT_FALSE(anyBatterColHidden(m));
  EXPECT_TRUE(overColsHidden(m, false));
  EXPECT_TRUE(m.HelpFile().endsWith(QStringLiteral("/cricket.chm")));
}

// The three sizes are applied in the order tree, bowling panel, overs grid; the first value that
// is not a whole number stops the applying.
TEST_F(Startup, LayoutValuesAppliedUntilTheFirstThatIsNotAWholeNumber) {
  struct Case {
    const char* tv;
    const char* bowlers;
    const char* overs;
    int tree, height, width;  // 0: the width of the pane's contents
  } cases[] = {
      {"150", "200", "120", 150, 200, 120},
      {"abc", "200", "120", 0, 246, 0},   // tree not a number: none applied
      {"150", "200", "x", 150, 200, 0},   // overs alone: the first two applied
      {"150", "", "120", 150, 246, 0},    // the panel height stops the overs width too
      {"150", "200", "12.5", 150, 200, 0},
      {"", "", "", 0, 246, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 / %2 / %3").arg(c.tv, c.bowlers, c.overs).toStdString());
    SetUp();
    setUser("TV_Width", QString::fromLatin1(c.tv));
    setUser("grdBowlers_Height", QString::fromLatin1(c.bowlers));
    setUser("grdOvers_Width", QString::fromLatin1(c.overs));
    TfrmMain& m = start();
    EXPECT_TRUE(prompter.shown.isEmpty());
    if (c.tree) EXPECT_EQ(m.treeWidth(), c.tree);
    EXPECT_EQ(m.bowlersHeight(), c.height);
    if (c.width) EXPECT_EQ(m.oversWidth(), c.width);
    expectContentWidths(m, c.tree == 0, c.width == 0);
    EXPECT_EQ(m.TV->width(), m.treeWidth());
    TearDown();
  }
}

// The scorer drags a splitter handle as with the mouse.
void dragHandle(QSplitter* splitter, int index, int dx) {
  QSplitterHandle* h = splitter->handle(index);
  const QPoint at = h->rect().center();
  auto send = [&](QEvent::Type type, QPoint p, Qt::MouseButtons buttons) {
    QMouseEvent e(type, p, h->mapToGlobal(p), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(h, &e);
  };
  send(QEvent::MouseButtonPress, at, Qt::LeftButton);
  send(QEvent::MouseMove, at + QPoint(dx, 0), Qt::LeftButton);
  send(QEvent::MouseButtonRelease, at + QPoint(dx, 0), Qt::NoButton);
  processEvents();
}

TEST_F(Startup, WideningTheNavigatorNarrowsTheCardNotTheOversTable) {
  TfrmMain& m = start();
  m.setWindowState(Qt::WindowNoState);
  m.resize(1400, 800);
  processEvents();
  const QList<int> before = m.splMain->sizes();
  dragHandle(m.splMain, 1, 120);
  const QList<int> wider = m.splMain->sizes();
  EXPECT_EQ(wider[0], before[0] + 120);
  EXPECT_EQ(wider[1], before[1]) << "the overs table keeps its width";
  EXPECT_EQ(wider[2], before[2] - 120);
  dragHandle(m.splMain, 1, -60);
  EXPECT_EQ(m.splMain->sizes()[1], before[1]);
  // Its own handle still sizes the overs table, against the card.
  dragHandle(m.splMain, 2, 40);
  EXPECT_EQ(m.splMain->sizes()[1], before[1] + 40);
  EXPECT_EQ(m.splMain->sizes()[0], before[0] + 60);
}

TEST_F(Startup, OnlyOneCollapsesAGrid) {
  const struct {
    const char* value;
    bool collapsed;
  } cases[] = {{"0", false}, {"", false}, {"yes", false}, {"1 ", false}, {"1", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    SetUp();
    setUser("CollapseBowler", QString::fromLatin1(c.value));
    TfrmMain& bowler = start();
    EXPECT_EQ(bowler.mnuCollapseBowler->isChecked(), c.collapsed);
    EXPECT_TRUE(overColsHidden(bowler, c.collapsed));
    EXPECT_FALSE(bowler.mnuCollapseBatter->isChecked());
    EXPECT_FALSE(anyBatterColHidden(bowler));
    TearDown();

    SetUp();
    setUser("CollapseBatter", QString::fromLatin1(c.value));
    TfrmMain& batter = start();
    EXPECT_EQ(batter.mnuCollapseBatter->isChecked(), c.collapsed);
    EXPECT_EQ(batterDetailHidden(batter), c.collapsed);
    if (!c.collapsed) EXPECT_FALSE(anyBatterColHidden(batter));
    EXPECT_TRUE(overColsHidden(batter, false));
    TearDown();
  }
}

TEST_F(Startup, CollapseItemsToggleTheDetailColumns) {
  TfrmMain& m = start();
  m.mnuCollapseBatter->trigger();
  EXPECT_TRUE(m.mnuCollapseBatter->isChecked());
  EXPECT_TRUE(batterDetailHidden(m));
  m.mnuCollapseBatter->trigger();
  EXPECT_FALSE(anyBatterColHidden(m));
  EXPECT_EQ(m.grdBatsmen->ColWidths(5), 200);

  m.mnuCollapseBowler->trigger();
  EXPECT_TRUE(overColsHidden(m, true));
  m.mnuCollapseBowler->trigger();
  EXPECT_TRUE(overColsHidden(m, false));
  EXPECT_EQ(m.grdBowlers->columnWidth(1), 60);
}

TEST_F(Startup, ClosingWritesAllFiveValuesEvenWhenNoneWasRead) {
  start();
  w->close();
  EXPECT_EQ(user("TV_Width"), QString::number(w->treeWidth()));
  EXPECT_EQ(user("grdOvers_Width"), QString::number(w->oversWidth()));
  EXPECT_GT(w->treeWidth(), 73);
  EXPECT_EQ(user("grdBowlers_Height"), QStringLiteral("246"));
  EXPECT_EQ(user("CollapseBowler"), QStringLiteral("0"));
  EXPECT_EQ(user("CollapseBatter"), QStringLiteral("0"));
  EXPECT_EQ(w->dfmCricket(), nullptr);
}

TEST_F(Startup, ClosingWritesWhatTheWindowShowsAndTheNextStartRestoresIt) {
  setUser("TV_Width", QStringLiteral("junk"));
  setUser("grdBowlers_Height", QStringLiteral("180"));
  TfrmMain& m = start();
  // The user drags the splitters and collapses the bowling analysis.
  m.splMain->setSizes({140, 110, m.splMain->width() - 250});
  m.splCard->setSizes({m.splCard->height() - 210, 210});
  m.mnuCollapseBowler->trigger();
  processEvents();
  m.close();
  EXPECT_EQ(user("TV_Width"), QStringLiteral("140"));
  EXPECT_EQ(user("grdOvers_Width"), QStringLiteral("110"));
  EXPECT_EQ(user("grdBowlers_Height"), QStringLiteral("210"));
  EXPECT_EQ(user("CollapseBowler"), QStringLiteral("1"));
  EXPECT_EQ(user("CollapseBatter"), QStringLiteral("0"));
  w.reset();

  TfrmMain& again = start();
  EXPECT_EQ(again.treeWidth(), 140);
  EXPECT_EQ(again.oversWidth(), 110);
  EXPECT_EQ(again.bowlersHeight(), 210);
  EXPECT_TRUE(again.mnuCollapseBowler->isChecked());
  EXPECT_TRUE(overColsHidden(again, true));
}

// Each bad database shows one error, the connect text followed by the reason, and ends the
// application; the user's layout is not overwritten by a start that never restored it.
TEST_F(Startup, ADatabaseThatCannotBeOpenedShowsTheConnectErrorAndEnds) {
  QTemporaryDir junkDir;
  const QString junk = junkDir.filePath(QStringLiteral("CRICKET.FDB"));
  {
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("this is not a database\n");
  }
  const struct {
    QString database;
    QString reason;  // empty: the server's own message
  } cases[] = {
      {dir_->filePath(QStringLiteral("missing/CRICKET.FDB")), kNotFound},
      {QString(), kNotFound},
      {junk, QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.database.toStdString());
    SetUp();
    Settings::write(Hive::Machine, QStringLiteral("Database"), c.database);
    setUser("TV_Width", QStringLiteral("150"));
    TfrmMain& m = start();
    ASSERT_EQ(prompter.shown.size(), 1) << prompter.texts().join(u'|').toStdString();
    EXPECT_EQ(prompter.shown[0].kind, ScriptedPrompter::Kind::Error);
    const QString text = prompter.shown[0].text;
    // The second line names the database the setting gave and the settings file holding it.
    const QString second = QStringLiteral("\nDatabase: %1 (the Database key of %2)")
                               .arg(c.database.isEmpty() ? QStringLiteral("none given") : c.database,
                                    Settings::filePath(Hive::Machine));
    if (!c.reason.isEmpty()) {
      EXPECT_EQ(text, kConnectError + c.reason + second);
    } else {
      EXPECT_TRUE(text.startsWith(kConnectError)) << text.toStdString();
      EXPECT_TRUE(text.endsWith(second)) << text.toStdString();
      EXPECT_GT(text.size(), kConnectError.size() + second.size()) << "the server's message is missing";
      EXPECT_NE(text, kConnectError + kNotFound + second);
    }
    EXPECT_TRUE(m.terminated());
    EXPECT_EQ(m.dfmCricket(), nullptr);
    // Start-up stopped before the layout.
    EXPECT_EQ(m.treeWidth(), 73);
    m.close();
    EXPECT_EQ(user("TV_Width"), QStringLiteral("150"));
    EXPECT_EQ(user("CollapseBowler"), QString());
    EXPECT_EQ(Settings::read(Hive::Machine, QStringLiteral("Database")), c.database);
    TearDown();
  }
  // The file that is not a database is left as it was.
  QFile f(junk);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("this is not a database\n"));
  EXPECT_FALSE(QFile::exists(dir_->filePath(QStringLiteral("missing/CRICKET.FDB"))));
}

// The real program run by a user who may read the database file but not write it.
TEST(StartupProcess, ADatabaseThatMayOnlyBeReadIsRefusedSayingWhatToDo) {
  app();
  TestDb db;
  db.detach();
  QTemporaryDir home;
  const QString file = home.filePath(QStringLiteral("data/Brennmoor/Tallyhawk/CRICKET.FDB"));
  for (const char* folder : {"runtime", "settings", "locks/tmp", "data/Brennmoor/Tallyhawk"})
    ASSERT_TRUE(QDir().mkpath(home.filePath(QLatin1String(folder))));
  QFile::setPermissions(home.filePath("runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  ASSERT_TRUE(QFile::copy(db.path(), file));
  ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner));
  auto bytes = [&] {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  const QByteArray before = bytes();
  QProcess p;
  QProcessEnvironment env = programEnvironment(home);
  env.insert(QStringLiteral("HOME"), home.path());
  env.insert(QStringLiteral("FIREBIRD_LOCK"), home.filePath(QStringLiteral("locks")));
  env.insert(QStringLiteral("FIREBIRD_TMP"), home.filePath(QStringLiteral("locks/tmp")));
  p.setProcessEnvironment(env);
  startUnprivileged(p, QStringLiteral(TALLYHAWK_PROGRAM), {});
  const bool ended = p.waitForFinished(60000);
  if (!ended) p.kill(), p.waitForFinished(5000);
  ASSERT_TRUE(ended) << "still running";
  EXPECT_EQ(messages(p.readAllStandardError()),
            QStringList{QStringLiteral("error: Error Connecting to Database \"Cricket.gdb\" - %1 may only be read: its "
                                       "permissions do not let you write it, and the database engine opens only files it "
                                       "may write. To work with it, make it writable (chmod u+w %1)\\nDatabase: %1 (the Database key of %2)")
                            .arg(file, home.filePath(QStringLiteral("settings/Tallyhawk-machine.ini")))});
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0400u);
  EXPECT_TRUE(bytes() == before);
}

TEST_F(Startup, TheSplashIsClosedWhenStartUpEndsEitherWay) {
  for (bool good : {true, false}) {
    SCOPED_TRACE(good);
    SetUp();
    if (!good) Settings::write(Hive::Machine, QStringLiteral("Database"), QString());
    QPointer<QWidget> splash = new QWidget(nullptr, Qt::SplashScreen);
    splash->show();
    w = std::make_unique<TfrmMain>(prompter);
    w->setSplash(splash);
    w->show();
    EXPECT_TRUE(splash.isNull() || !splash->isVisible());
    processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull());
    TearDown();
  }
}

}  // namespace
}  // namespace th::test
