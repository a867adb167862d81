// Scoring on a shared database. One workstation scores an innings at a time: a copy that edits an
// innings holds it, every other copy is refused its edits of that innings with one plain message
// while it still follows the card, and a holder that dies lets go by itself. And the server
// stopping mid-over: the ball being entered waits with its entries and is saved once after the
// reconnect, or refused when another workstation took the innings meanwhile.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QComboBox>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

#include "AppEnvironment.h"
#include "app/ScorecardDisplay.h"
#include "app/TVObject.h"
#include "app/fmMain.h"
#include "data/Schema.h"
#include "data/Settings.h"
#include "data/dmCricket.h"
#include "scoring/Overs.h"
#include "scoring/fmBall.h"
#include "shell/ErrorGuard.h"
#include "support/FixtureBuilder.h"
#include "support/PrivateServer.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"

namespace th::test {
namespace {

// A match with two innings on a database of its own: a file for the embedded engine, or one on a
// private server.
struct SharedMatch {
  std::unique_ptr<PrivateServer> server;
  std::unique_ptr<TestDb> file;
  QString db;
  StandardMatch m;
  int innings = 0;
  int second = 0;
  std::vector<int> bat, bowl;

  // False (with the reason in `skipped`) when the server cannot run here.
  bool make(bool onServer, QString* skipped) {
    isolateSettings();
    if (onServer) {
      server = std::make_unique<PrivateServer>();
      if (!server->running()) {
        *skipped = server->reason();
        return false;
      }
      db = server->databaseName(server->dataDir() + QStringLiteral("/CLUB.FDB"));
      createCricketDatabase(db, connectionUser(), connectionPassword());
    } else {
      file = std::make_unique<TestDb>();
      db = file->path();
    }
    Connection c;
    c.attach(db, connectionUser(), connectionPassword());
    FixtureBuilder fb(c);
    m = fb.standardMatch();
    innings = fb.innings(m);
    bat = fb.inningsSide(innings, m.home);
    bowl = fb.inningsSide(innings, m.opposition);
    second = fb.innings(m.match, m.opposition.team, m.home.team);
    fb.commit();
    c.detach();
    return true;
  }

  // The program's main window on this database, as a workstation starts it.
  void startMainWindow(std::unique_ptr<TfrmMain>& w, ScriptedPrompter& prompter) {
    Settings::write(Hive::Machine, QStringLiteral("Database"), db);
    Settings::write(Hive::User, QStringLiteral("TV_Width"), QStringLiteral("360"));
    w = std::make_unique<TfrmMain>(prompter);
    w->resize(1280, 800);
    w->show();
    processEvents();
    ASSERT_NE(w->dfmCricket(), nullptr) << prompter.texts().join('|').toStdString();
  }

  int count(const QString& table, const QString& where = QString()) {
    Connection c;
    c.attach(db, connectionUser(), connectionPassword());
    Query q(c, QStringLiteral("select count(*) from ") + table + (where.isEmpty() ? QString() : QStringLiteral(" where ") + where));
    q.open();
    const int n = q.fieldByIndex(0).asInt();
    q.close();
    c.detach();
    return n;
  }
};

TEST(InningsHold, OneCopyAtATimeHoldsAnInningsOnTheServerAndOnTheEmbeddedEngine) {
  for (bool onServer : {false, true}) {
    SCOPED_TRACE(onServer ? "server" : "embedded");
    SharedMatch s;
    QString skipped;
    if (!s.make(onServer, &skipped)) {
      std::printf("not run on a server: %s\n", qPrintable(skipped));
      continue;
    }
    ScriptedPrompter pa, pb;
    TdfmCricket a(pa), b(pb);
    a.Connect(s.db);
    b.Connect(s.db);

    EXPECT_TRUE(a.holds.Take(s.innings));
    EXPECT_TRUE(a.holds.Holds(s.innings));
    EXPECT_FALSE(b.holds.Take(s.innings));
    EXPECT_FALSE(b.holds.Holds(s.innings));
    // The other innings of the match is free, and once held is refused to the first.
    EXPECT_TRUE(b.holds.Take(s.second));
    EXPECT_FALSE(a.holds.Take(s.second));

    // The holder's own writes to its innings never meet its hold (a wait would end in a lock
    // time-out), and the other copy reads them.
    a.dbCricket.executeImmediate(QStringLiteral("update INNINGS set inScore = 17 where rfInnings = %1").arg(s.innings));
    a.dbCricket.commitRetaining();
    Query q(b.dbCricket, QStringLiteral("select inScore from INNINGS where rfInnings = :rfInnings"));
    q.setParam(QStringLiteral("rfInnings"), Value(s.innings));
    q.open();
    EXPECT_EQ(q.fieldByIndex(0).asInt(), 17);
    q.close();

    // Uses are counted: the hold goes with the last.
    EXPECT_TRUE(a.holds.Take(s.innings));
    a.holds.Release(s.innings);
    EXPECT_TRUE(a.holds.Holds(s.innings));
    EXPECT_FALSE(b.holds.Take(s.innings));
    a.holds.Release(s.innings);
    EXPECT_FALSE(a.holds.Holds(s.innings));
    EXPECT_TRUE(b.holds.Take(s.innings));
    EXPECT_FALSE(a.holds.Take(s.innings));

    // Disconnecting lets go of every hold.
    b.Disconnect();
    EXPECT_TRUE(a.holds.Take(s.innings));
    EXPECT_TRUE(a.holds.Take(s.second));
    a.Disconnect();
  }
}

// The server goes away: the holds went with the connection, and the copy says so until it is back.
// Then it takes them back, unless another workstation took one meanwhile.
TEST(InningsHold, AHoldLostWithTheConnectionIsNotHeldUntilItIsTakenBackAtTheReconnect) {
  for (const bool takenMeanwhile : {false, true}) {
    SCOPED_TRACE(takenMeanwhile ? "another workstation took it meanwhile" : "nobody took it");
    SharedMatch s;
    QString skipped;
    if (!s.make(true, &skipped)) GTEST_SKIP() << skipped.toStdString();
    ScriptedPrompter pa, pb;
    TdfmCricket a(pa), b(pb);
    a.Connect(s.db);
    ASSERT_TRUE(a.holds.Take(s.innings));
    ASSERT_TRUE(a.holds.Take(s.innings));  // two uses: the ball window and the innings window
    s.server->stop();
    EXPECT_THROW(a.Reconnect(), DatabaseError);
    EXPECT_FALSE(a.holds.Holds(s.innings));
    ASSERT_TRUE(s.server->restart()) << s.server->reason().toStdString();
    b.Connect(s.db);
    if (takenMeanwhile) ASSERT_TRUE(b.holds.Take(s.innings));
    const std::vector<int> lost = a.Reconnect();
    EXPECT_EQ(lost, takenMeanwhile ? std::vector<int>{s.innings} : std::vector<int>{});
    EXPECT_EQ(a.holds.Holds(s.innings), !takenMeanwhile);
    if (!takenMeanwhile) {
      // Held again for real: the other copy is refused, until both uses are done.
      EXPECT_FALSE(b.holds.Take(s.innings));
      a.holds.Release(s.innings);
      EXPECT_FALSE(b.holds.Take(s.innings));
      a.holds.Release(s.innings);
      EXPECT_TRUE(b.holds.Take(s.innings));
    }
    b.Disconnect();
    a.Disconnect();
  }
}

TEST(InningsHold, AWorkstationThatDiesLetsGoOfItsInningsByItself) {
  SharedMatch s;
  QString skipped;
  if (!s.make(true, &skipped)) GTEST_SKIP() << skipped.toStdString();
  // Another workstation: this test program started again, holding the innings (LockHolder.h).
  QProcess holder;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("TALLYHAWK_TEST_HOLD_DATABASE"), s.db);
  env.insert(QStringLiteral("TALLYHAWK_TEST_HOLD_INNINGS"), QString::number(s.innings));
  holder.setProcessEnvironment(env);
  holder.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=InningsHold.*")});
  QString verdict;
  while (verdict.isEmpty() && holder.waitForReadyRead(20000))
    while (holder.canReadLine()) {
      const QString line = QString::fromLatin1(holder.readLine()).trimmed();
      if (line == QLatin1String("held") || line == QLatin1String("refused") || line.startsWith(QLatin1String("failed")))
        verdict = line;
    }
  ASSERT_EQ(verdict, QStringLiteral("held"));

  ScriptedPrompter prompter;
  TdfmCricket here(prompter);
  here.Connect(s.db);
  EXPECT_FALSE(here.holds.Take(s.innings));
  // Its computer stops without a word: the server ends its attachment and the hold with it.
  holder.kill();
  holder.waitForFinished(5000);
  QElapsedTimer t;
  t.start();
  bool taken = false;
  while (!(taken = here.holds.Take(s.innings)) && t.elapsed() < 15000) QThread::msleep(100);
  EXPECT_TRUE(taken);
  std::printf("free %lld ms after the holder died\n", static_cast<long long>(t.elapsed()));
  here.Disconnect();
}

// The follower: the program's main window on the shared database, the innings selected, its
// scoring windows only recorded.
class Follower : public ::testing::Test {
 protected:
  void SetUp() override {
    app();
    QString skipped;
    if (!s.make(true, &skipped)) GTEST_SKIP() << skipped.toStdString();
    scorerConn.attach(s.db, connectionUser(), connectionPassword());
    fb = std::make_unique<FixtureBuilder>(scorerConn);
    scorer = std::make_unique<TdfmCricket>(scorerPrompter);
    scorer->Connect(s.db);
    // Two balls already scored, so the follower's card has a bowler to click.
    ASSERT_TRUE(scorer->holds.Take(s.innings));
    over = fb->over(s.innings, 1);
    ball(1);
    ball(0);

    ASSERT_NO_FATAL_FAILURE(s.startMainWindow(w, prompter));
    TCommandWindows& x = w->windows;
    x.BallEntry = [this](int i, int, const QString&, int) { calls << QStringLiteral("BallEntry %1").arg(i); };
    x.Innings = [this](int i, int) { calls << QStringLiteral("Innings %1").arg(i); };
    x.EditBowler = [this](int i, int, int) { calls << QStringLiteral("EditBowler %1").arg(i); };
    x.InningsPlayer = [this](int p) { calls << QStringLiteral("InningsPlayer %1").arg(p); };
    x.BatsmanTime = [this](int p) { calls << QStringLiteral("BatsmanTime %1").arg(p); };
    x.InningsTeam = [this](int i, int, bool) { calls << QStringLiteral("InningsTeam %1").arg(i); };
    for (int level : {nlSeason, nlGrade, nlMatch}) {
      const int key = level == nlSeason ? s.m.season : level == nlGrade ? s.m.grade : s.m.match;
      QTreeWidgetItem* n = w->navigator()->Find(level, key);
      ASSERT_NE(n, nullptr) << level;
      w->TV->expandItem(n);
      processEvents();
    }
    select(nlInnings, s.innings);
  }
  void TearDown() override {
    if (w) w->close();
    w.reset();
    if (scorer) scorer->Disconnect();
    fb.reset();
    if (scorerConn.connected()) scorerConn.detach();
  }

  // The scorer saves a ball.
  void ball(int runs) {
    BallRow b;
    b.batter = s.bat[0];
    b.nonStriker = s.bat[1];
    b.bowler = s.bowl[0];
    b.runs = runs;
    fb->ball(over, b);
    fb->commit();
  }
  void select(int level, int key) {
    QTreeWidgetItem* n = w->navigator()->Find(level, key);
    ASSERT_NE(n, nullptr);
    w->TV->setCurrentItem(n);
    processEvents();
  }
  // A click on a cell of a grid (row 1 is the first body row).
  void clickCell(TExtStringGrid* grid, int col, int row) {
    const QModelIndex index = grid->model()->index(row - 1, col);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualRect(index).center());
    processEvents();
  }
  void trigger(const char* name) {
    auto* a = w->findChild<QAction*>(QString::fromLatin1(name));
    ASSERT_NE(a, nullptr) << name;
    ASSERT_TRUE(a->isEnabled()) << name;
    a->trigger();
    processEvents();
  }
  bool cardTotal(int runs) {
    QElapsedTimer t;
    t.start();
    while (w->display()->Model().total.runs != runs && t.elapsed() < 2000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return w->display()->Model().total.runs == runs;
  }

  SharedMatch s;
  Connection scorerConn;
  std::unique_ptr<FixtureBuilder> fb;
  ScriptedPrompter scorerPrompter;
  std::unique_ptr<TdfmCricket> scorer;
  int over = 0;
  ScriptedPrompter prompter;
  std::unique_ptr<TfrmMain> w;
  QStringList calls;
};

TEST_F(Follower, EveryEditOfTheHeldInningsIsRefusedWithOneMessageWhileItsCardFollows) {
  ASSERT_TRUE(cardTotal(1));
  struct Case {
    const char* what;
    std::function<void()> act;
  };
  const std::vector<Case> cases = {
      {"New Over", [&] { clickCell(w->grdBowlers, 1, 1); trigger("mnuNewOver"); }},
      {"Open Over", [&] { clickCell(w->grdBowlers, 1, 1); trigger("mnuOpenOver"); }},
      {"Edit Bowler", [&] { clickCell(w->grdBowlers, 1, 1); trigger("mnuEditBowler"); }},
      {"Delete Over", [&] { clickCell(w->grdBowlers, 1, 1); trigger("mnuDeleteOver"); }},
      {"Maintain Batter", [&] { clickCell(w->grdBatsmen, 1, 1); trigger("mnuMaintainBatter"); }},
      {"Batsman's Time", [&] { clickCell(w->grdBatsmen, 1, 1); trigger("mnuMaintainBatsmanTime"); }},
      {"Batting Team", [&] { clickCell(w->grdBatsmen, 1, 1); trigger("mnuBrowseBattingTeam"); }},
      {"Edit the innings", [&] { trigger("mnuEdit"); }},
      {"Delete the innings", [&] { trigger("mnuDelete"); }},
      {"Delete its match", [&] {
         select(nlMatch, s.m.match);
         trigger("mnuDelete");
         select(nlInnings, s.innings);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prompter.clear();
    calls.clear();
    c.act();
    EXPECT_EQ(prompter.texts(), QStringList{TInningsHolds::kHeldElsewhere});
    EXPECT_EQ(calls, QStringList());
  }
  EXPECT_EQ(s.count(QStringLiteral("INNINGS")), 2);
  EXPECT_EQ(s.count(QStringLiteral("BALL")), 2);

  // Refused, it still follows the scorer's balls.
  ball(4);
  EXPECT_TRUE(cardTotal(5));
  EXPECT_EQ(w->HeldInnings(), 0);
}

TEST_F(Follower, OnceTheScorerLetsGoTheFollowerHoldsTheInningsWhileItStaysSelected) {
  scorer->holds.Release(s.innings);
  clickCell(w->grdBowlers, 1, 1);
  prompter.clear();
  trigger("mnuOpenOver");
  EXPECT_EQ(calls, QStringList{QStringLiteral("BallEntry %1").arg(s.innings)});
  EXPECT_EQ(prompter.texts(), QStringList());
  EXPECT_EQ(w->HeldInnings(), s.innings);
  // Between overs too: the first copy is refused now.
  EXPECT_FALSE(scorer->holds.Take(s.innings));
  // The other innings stays free; leaving the innings lets go of it.
  EXPECT_TRUE(scorer->holds.Take(s.second));
  scorer->holds.Release(s.second);
  select(nlMatch, s.m.match);
  EXPECT_EQ(w->HeldInnings(), 0);
  EXPECT_TRUE(scorer->holds.Take(s.innings));
}

// The scorer's copy on the server with its ball window open; the program's guard offers the
// reconnect as it does in the program.
class ServerOutage : public ::testing::Test {
 protected:
  void SetUp() override {
    app();
    QString skipped;
    if (!s.make(true, &skipped)) GTEST_SKIP() << skipped.toStdString();
    ASSERT_NO_FATAL_FAILURE(s.startMainWindow(w, prompter));
    app().guard.prompter = &prompter;
    app().guard.reconnect = [this] { w->Reconnect(); };
    for (int level : {nlSeason, nlGrade, nlMatch, nlInnings}) {
      const int key = level == nlSeason ? s.m.season : level == nlGrade ? s.m.grade : level == nlMatch ? s.m.match : s.innings;
      QTreeWidgetItem* n = w->navigator()->Find(level, key);
      ASSERT_NE(n, nullptr) << level;
      if (level == nlInnings)
        w->TV->setCurrentItem(n);
      else
        w->TV->expandItem(n);
      processEvents();
    }
  }
  void TearDown() override {
    app().guard = TErrorGuard();
    if (w) w->close();
    w.reset();
  }

  // Opens the ball window for a new over of the first bowler and acts in it.
  void inNewOver(const std::function<void(TfrmBall&)>& act) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
      auto* f = qobject_cast<TfrmBall*>(QApplication::activeModalWidget());
      if (!f) {
        ADD_FAILURE() << "no ball window";
        return;
      }
      ran = true;
      QApplication::setActiveWindow(f);
      f->activateWindow();
      processEvents();
      act(*f);
      if (f->isVisible()) f->reject();
    });
    w->windows.BallEntry(s.innings, 0, QStringLiteral("0.0"), s.bowl[0]);
    EXPECT_TRUE(ran);
  }
  static void key(int k) {
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(k));
    processEvents();
  }
  // The balls as stored: runs of each in playing order.
  QList<int> stored() {
    Connection c;
    c.attach(s.db, connectionUser(), connectionPassword());
    Query q(c, QStringLiteral("select B.inRuns from BALL B join OVER O on O.rfOver = B.rfOver "
                              "where O.rfInnings = :i order by O.inOver, B.inBallNo"));
    q.setParam(QStringLiteral("i"), Value(s.innings));
    q.open();
    QList<int> out;
    for (; !q.eof(); q.next()) out << q.fieldByIndex(0).asInt();
    q.close();
    c.detach();
    return out;
  }
  // Types the runs, as the scorer does.
  static void enter(TfrmBall& f, int runs) {
    f.txRuns->setFocus();
    f.txRuns->selectAll();
    if (runs) key(Qt::Key_0 + runs);
  }
  // Types the runs and presses Apply.
  static void apply(TfrmBall& f, int runs) {
    enter(f, runs);
    key(Qt::Key_Return);
  }

  SharedMatch s;
  ScriptedPrompter prompter;
  std::unique_ptr<TfrmMain> w;
};

TEST_F(ServerOutage, TheBallBeingEnteredWaitsWithItsEntriesAndIsSavedOnceAfterTheReconnect) {
  inNewOver([&](TfrmBall& f) {
    f.cboBatsman->setCurrentIndex(f.cboBatsman->findData(s.bat[0]));
    f.cboNonStriker->setCurrentIndex(f.cboNonStriker->findData(s.bat[1]));
    for (int runs : {1, 0, 4}) apply(f, runs);
    ASSERT_EQ(stored(), (QList<int>{1, 0, 4}));
    ASSERT_EQ(prompter.texts(), QStringList());

    // The server stops while the scorer enters the next ball.
    enter(f, 2);
    s.server->stop();
    // The scorer waits for the server: the first offer declined, the second accepted while it is
    // still down, the third once it is back.
    prompter.answer(false);
    key(Qt::Key_Return);
    ASSERT_EQ(prompter.texts().size(), 1);
    EXPECT_TRUE(prompter.texts()[0].startsWith(TErrorGuard::kConnectionLost)) << prompter.texts()[0].toStdString();
    prompter.clear();
    prompter.answer(true);
    key(Qt::Key_Return);
    ASSERT_EQ(prompter.texts().size(), 2) << prompter.texts().join('|').toStdString();
    EXPECT_TRUE(prompter.texts()[0].startsWith(TErrorGuard::kConnectionLost));
    EXPECT_TRUE(prompter.texts()[1].startsWith(TErrorGuard::kReconnectFailed));
    // The entries wait; nothing was claimed saved.
    EXPECT_EQ(f.txRuns->value(), 2);
    EXPECT_TRUE(f.entry().Entering());
    EXPECT_EQ(f.entry().SavedCount(), 3);

    ASSERT_TRUE(s.server->restart()) << s.server->reason().toStdString();
    EXPECT_EQ(stored(), (QList<int>{1, 0, 4}));
    prompter.clear();
    prompter.answer(true);
    key(Qt::Key_Return);
    ASSERT_EQ(prompter.texts().size(), 1) << prompter.texts().join('|').toStdString();
    EXPECT_TRUE(prompter.texts()[0].startsWith(TErrorGuard::kConnectionLost));
    EXPECT_TRUE(w->dfmCricket()->holds.Holds(s.innings));
    EXPECT_EQ(f.txRuns->value(), 2);
    prompter.clear();
    key(Qt::Key_Return);
    EXPECT_EQ(prompter.texts(), QStringList());
    EXPECT_EQ(stored(), (QList<int>{1, 0, 4, 2}));
    // Scoring goes on.
    apply(f, 6);
    EXPECT_EQ(stored(), (QList<int>{1, 0, 4, 2, 6}));
    EXPECT_EQ(f.entry().SavedCount(), 5);
    prompter.answer(false, kOverLessThanSix);
  });
  EXPECT_EQ(w->display()->Model().total.runs, 13);
}

TEST_F(ServerOutage, ABallOfAScorerWhoseInningsWentToAnotherWorkstationMeanwhileIsRefused) {
  inNewOver([&](TfrmBall& f) {
    f.cboBatsman->setCurrentIndex(f.cboBatsman->findData(s.bat[0]));
    f.cboNonStriker->setCurrentIndex(f.cboNonStriker->findData(s.bat[1]));
    apply(f, 1);
    ASSERT_EQ(stored(), QList<int>{1});
    enter(f, 3);
    s.server->stop();
    prompter.answer(false);
    key(Qt::Key_Return);
    ASSERT_TRUE(s.server->restart()) << s.server->reason().toStdString();

    // A second scorer takes the innings and scores a ball of its own.
    ScriptedPrompter otherPrompter;
    TdfmCricket other(otherPrompter);
    other.Connect(s.db);
    ASSERT_TRUE(other.holds.Take(s.innings));
    {
      FixtureBuilder fb(other.dbCricket);
      BallRow b;
      b.batter = s.bat[0];
      b.nonStriker = s.bat[1];
      b.bowler = s.bowl[1];
      b.runs = 5;
      fb.ball(fb.over(s.innings, 2), b);
      fb.commit();
    }

    // The reconnect tells at once; Apply, and Delete of a saved ball, say so again and write nothing.
    prompter.clear();
    prompter.answer(true);
    key(Qt::Key_Return);
    ASSERT_EQ(prompter.texts().size(), 2) << prompter.texts().join('|').toStdString();
    EXPECT_TRUE(prompter.texts()[0].startsWith(TErrorGuard::kConnectionLost));
    EXPECT_EQ(prompter.texts()[1], TInningsHolds::kHeldElsewhere);
    EXPECT_FALSE(w->dfmCricket()->holds.Holds(s.innings));
    prompter.clear();
    key(Qt::Key_Return);
    EXPECT_EQ(prompter.texts(), QStringList{TInningsHolds::kHeldElsewhere});
    EXPECT_EQ(f.txRuns->value(), 3);
    EXPECT_TRUE(f.entry().Entering());
    f.btnUndo->click();
    f.grdBall->selectRow(0);
    processEvents();
    prompter.clear();
    f.btnDelete->click();
    EXPECT_EQ(prompter.texts(), QStringList{TInningsHolds::kHeldElsewhere});
    EXPECT_EQ(stored(), (QList<int>{1, 5}));
    other.Disconnect();
  });
}

}  // namespace
}  // namespace th::test
