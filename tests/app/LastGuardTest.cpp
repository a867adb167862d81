// The program's last guard: an exception escaping a slot is shown and the program goes on; a
// lost connection is offered a reconnect and what is on screen stays. And a database open for
// reading only says so and refuses changes.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTest>

#include <stdexcept>

#include "MainWindowFixture.h"
#include "data/dmCricket.h"
#include "shell/ErrorGuard.h"

namespace th::test {
namespace {

TEST(LastGuard, EachKindOfFailureIsShownOnceAndALostConnectionOffersAReconnect) {
  struct Case {
    const char* name;
    std::exception_ptr error;
    bool answer;         // to the reconnect question, when asked
    bool reconnectFails;
    QStringList shown;   // what the prompter showed, in order
    int reconnects;
  };
  const DatabaseError lost(QStringLiteral("Error writing data to the connection."), QList<long>{335544727L});
  const QString question = TErrorGuard::kConnectionLost + lost.message();
  const Case cases[] = {
      {"server error", std::make_exception_ptr(DatabaseError("violation of PRIMARY or UNIQUE KEY constraint")), false, false,
       {"violation of PRIMARY or UNIQUE KEY constraint"}, 0},
      {"reported already", std::make_exception_ptr(AbortError()), false, false, {}, 0},
      {"plain exception", std::make_exception_ptr(std::runtime_error("disk full")), false, false, {"disk full"}, 0},
      {"unknown", std::make_exception_ptr(42), false, false, {TErrorGuard::kUnexpected}, 0},
      {"lost, reconnected", std::make_exception_ptr(lost), true, false, {question}, 1},
      {"lost, declined", std::make_exception_ptr(lost), false, false, {question}, 0},
      {"lost, reconnect fails", std::make_exception_ptr(lost), true, true,
       {question, TErrorGuard::kReconnectFailed + "server gone"}, 1},
      {"detached under us", std::make_exception_ptr(notConnectedError()), true, false,
       {TErrorGuard::kConnectionLost + "Database not connected"}, 1},
  };
  for (const Case& c : cases) {
    ScriptedPrompter prompter;
    if (c.shown.size() && c.shown.front().startsWith(TErrorGuard::kConnectionLost)) prompter.answer(c.answer);
    TErrorGuard guard;
    guard.prompter = &prompter;
    int reconnects = 0;
    guard.reconnect = [&] {
      ++reconnects;
      if (c.reconnectFails) throw DatabaseError("server gone");
    };
    guard.Report(c.error);
    EXPECT_EQ(prompter.texts(), c.shown) << c.name;
    EXPECT_EQ(reconnects, c.reconnects) << c.name;
  }
}

class LostConnection : public MainWindowTest {
 protected:
  void TearDown() override {
    app().guard = TErrorGuard();
    MainWindowTest::TearDown();
  }
};

// Presses the key on the tree, as the user does: the event goes through the application.
void press(QTreeWidget& tree, QTreeWidgetItem* n, Qt::Key key) {
  tree.setCurrentItem(n);
  QTest::keyClick(&tree, key);
  processEvents();
}

TEST_F(LostConnection, ANavigatorClickWithTheConnectionGoneAsksToReconnectAndKeepsTheTree) {
  const int season = fb.season(QStringLiteral("Season 2030"));
  const int grade = fb.grade(season, QStringLiteral("Under 12"));
  start();
  app().guard.prompter = &prompter;
  app().guard.reconnect = [this] { w->Reconnect(); };
  QTreeWidgetItem* s = node(nlSeason, season);
  ASSERT_NE(s, nullptr);
  const int before = s->childCount();

  w->dfmCricket()->dbCricket.detach();
  prompter.answer(false);
  press(tree(), s, Qt::Key_Plus);
  ASSERT_EQ(prompter.texts(), QStringList{TErrorGuard::kConnectionLost + "Database not connected"});
  // The window lives and its tree is as it was.
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(node(nlSeason, season), s);
  EXPECT_EQ(s->childCount(), before);

  // Again, and this time reconnect: the next expansion reads the grades.
  prompter.clear();
  press(tree(), s, Qt::Key_Minus);
  prompter.answer(true);
  press(tree(), s, Qt::Key_Plus);
  ASSERT_EQ(prompter.texts(), QStringList{TErrorGuard::kConnectionLost + "Database not connected"});
  EXPECT_TRUE(w->dfmCricket()->Connected());
  prompter.clear();
  press(tree(), s, Qt::Key_Minus);
  press(tree(), s, Qt::Key_Plus);
  EXPECT_EQ(prompter.texts(), QStringList());
  EXPECT_NE(nav().Find(nlGrade, grade), nullptr);
}

TEST_F(LostConnection, AReadOnlyDatabaseSaysSoAtStartAndRefusesADelete) {
  const int season = fb.season(QStringLiteral("Season 2030"));
  fb.commit();
  db.detach();
  QProcess gfix;
  gfix.start("gfix", {"-mode", "read_only", "-user", connectionUser(), db.path()});
  ASSERT_TRUE(gfix.waitForFinished(30000));
  ASSERT_EQ(gfix.exitCode(), 0) << gfix.readAllStandardError().toStdString();
  db.reattach();
  start();
  ASSERT_EQ(prompter.texts(),
            QStringList{db.path() + " is open for reading only: every match can be looked at, but no change can be saved."});
  EXPECT_TRUE(w->dfmCricket()->ReadOnly());
  prompter.clear();
  click(node(nlSeason, season));
  prompter.answer(true);
  action("mnuDelete")->trigger();
  processEvents();
  const QStringList shown = prompter.texts();
  ASSERT_EQ(shown.size(), 2) << shown.join('|').toStdString();
  EXPECT_TRUE(shown[1].endsWith(db.path() + " is open for reading only: changes cannot be saved")) << shown[1].toStdString();
  EXPECT_NE(nav().Find(nlSeason, season), nullptr);
  EXPECT_EQ(db.count("SEASON"), 1);
}

}  // namespace
}  // namespace th::test
