#pragma once
// The main window over a fresh database of its own: the window is started on the database the
// test filled, and driven through its tree, grids and actions.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "AppEnvironment.h"
#include "app/ScorecardDisplay.h"
#include "app/TVObject.h"
#include "app/fmMain.h"
#include "data/Settings.h"
#include "support/FixtureBuilder.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"

namespace th::test {

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app();
    // The settings store outlives a test inside one test program: no innings is reopened from an
    // earlier test.
    Settings::write(Hive::User, TfrmMain::kLastInnings, QString());
  }
  void TearDown() override {
    if (w) w->close();
    w.reset();
  }

  // Commits the fixture and opens the window on it.
  TfrmMain& start(const std::function<void(TfrmMain&)>& beforeShow = {}) {
    fb.commit();
    Settings::write(Hive::Machine, QStringLiteral("Database"), db.path());
    // Wide enough that a click reaches an innings node.
    if (Settings::read(Hive::User, QStringLiteral("TV_Width")).isEmpty())
      Settings::write(Hive::User, QStringLiteral("TV_Width"), QStringLiteral("360"));
    w = std::make_unique<TfrmMain>(prompter);
    if (beforeShow) beforeShow(*w);
    w->resize(1280, 800);
    w->show();
    processEvents();
    EXPECT_NE(w->dfmCricket(), nullptr) << prompter.texts().join(u'|').toStdString();
    return *w;
  }

  QTreeWidget& tree() { return *w->TV; }
  TTVObject& nav() { return *w->navigator(); }
  TScorecardDisplay& display() { return *w->display(); }
  QTreeWidgetItem* selected() { return tree().currentItem(); }
  QAction* action(const char* name) {
    auto* a = w->findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_NE(a, nullptr) << "no action " << name;
    return a;
  }

  // The node of that level and key; fails the test when it is not in the tree.
  QTreeWidgetItem* node(int level, int key) {
    QTreeWidgetItem* n = nav().Find(level, key);
    EXPECT_NE(n, nullptr) << "no node of level " << level << " and key " << key;
    return n;
  }
  static QStringList captions(QTreeWidgetItem* parent) {
    QStringList l;
    for (int i = 0; parent && i < parent->childCount(); ++i) l << parent->child(i)->text(0);
    return l;
  }
  // A click on the node, as the user selects it.
  void click(QTreeWidgetItem* n, Qt::MouseButton button = Qt::LeftButton) {
    tree().scrollToItem(n);
    const QRect r = tree().visualItemRect(n);
    EXPECT_TRUE(tree().viewport()->rect().contains(r.center())) << n->text(0).toStdString();
    QTest::mouseClick(tree().viewport(), button, Qt::NoModifier, r.center());
    processEvents();
  }
  void expand(QTreeWidgetItem* n) {
    tree().expandItem(n);
    processEvents();
  }
  // Expands the way down to an innings and selects it.
  QTreeWidgetItem* openInnings(int season, int grade, int match, int innings) {
    expand(node(nlSeason, season));
    expand(node(nlGrade, grade));
    expand(node(nlMatch, match));
    QTreeWidgetItem* n = node(nlInnings, innings);
    click(n);
    return n;
  }

  // Typing into an editor, as the user replaces its text.
  static void type(QLineEdit* e, const QString& text) {
    e->setFocus();
    e->selectAll();
    if (text.isEmpty())
      QTest::keyClick(e, Qt::Key_Delete);
    else
      QTest::keyClicks(e, text);
  }

  // A release over a cell of a grid (grid rows: 0 the headings, 1.. the body).
  void clickCell(TExtStringGrid* grid, int col, int row) {
    const QModelIndex index = grid->model()->index(row - 1, col);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualRect(index).center());
    processEvents();
  }

  // Acts on the modal window of type W that the next step opens, then closes it if still open.
  template <class W>
  std::shared_ptr<bool> whenModal(std::function<void(W&)> act) {
    auto ran = std::make_shared<bool>(false);
    QTimer::singleShot(0, [act, ran] {
      QWidget* top = QApplication::activeModalWidget();
      W* m = qobject_cast<W*>(top);
      if (!m) {
        ADD_FAILURE() << "expected modal window not shown";
        if (auto* d = qobject_cast<QDialog*>(top)) d->reject();
        return;
      }
      *ran = true;
      QPointer<W> guard(m);
      act(*m);
      if (guard && guard->isVisible()) guard->reject();
    });
    return ran;
  }

  TestDb db;
  FixtureBuilder fb{db.conn()};
  ScriptedPrompter prompter;
  std::unique_ptr<TfrmMain> w;
};

// A standard match with its first innings (the home side batting) and both sides' innings rows,
// for the main window to open on.
class InningsOnMainWindow : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    m = fb.standardMatch();
    innings = fb.innings(m);
    bat = fb.inningsSide(innings, m.home);
    bowl = fb.inningsSide(innings, m.opposition);
  }

  StandardMatch m;
  int innings = 0;
  std::vector<int> bat, bowl;  // rfTeamPlayer keys in batting and bowling order
};

}  // namespace th::test
