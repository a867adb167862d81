// The help pages against the program: every menu path a page names in bold ("Tools, Backup
// Database...") is a path of the main window's menus.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QRegularExpression>

#include "MainWindowFixture.h"

namespace th::test {
namespace {

class HelpMenuPaths : public MainWindowTest {};

QString plain(QString text) { return text.remove(u'&').trimmed(); }

// The menu of that title among the actions, or nullptr.
QMenu* menuOf(const QList<QAction*>& actions, const QString& title) {
  for (QAction* a : actions)
    if (a->menu() && plain(a->text()) == title) return a->menu();
  return nullptr;
}

bool hasItem(const QList<QAction*>& actions, const QString& title) {
  for (QAction* a : actions)
    if (!a->menu() && plain(a->text()).remove(QStringLiteral("...")).trimmed() == QString(title).remove(QStringLiteral("...")).trimmed())
      return true;
  return false;
}

TEST_F(HelpMenuPaths, EveryMenuPathAPageNamesIsInTheMenus) {
  start();
  const QList<QAction*> top = w->menuBar()->actions();
  QStringList titles;
  for (QAction* a : top) titles << plain(a->text());
  const QDir help(QStringLiteral(TALLYHAWK_SOURCE_DIR "/src/app/help"));
  const QStringList pages = help.entryList({QStringLiteral("*.htm")});
  ASSERT_FALSE(pages.isEmpty());
  static const QRegularExpression bold(QStringLiteral("<b>([^<]+)</b>"));
  int paths = 0;
  for (const QString& page : pages) {
    QFile f(help.filePath(page));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << page.toStdString();
    const QString html = QString::fromUtf8(f.readAll());
    for (auto it = bold.globalMatch(html); it.hasNext();) {
      const QStringList steps = it.next().captured(1).split(QStringLiteral(", "));
      if (steps.size() < 2 || !titles.contains(steps.front())) continue;
      ++paths;
      SCOPED_TRACE(page.toStdString() + ": " + steps.join(QStringLiteral(", ")).toStdString());
      QList<QAction*> level = top;
      for (int i = 0; i + 1 < steps.size(); ++i) {
        QMenu* m = menuOf(level, steps[i]);
        ASSERT_NE(m, nullptr) << "no menu " << steps[i].toStdString();
        level = m->actions();
      }
      EXPECT_TRUE(hasItem(level, steps.back())) << "no item " << steps.back().toStdString();
    }
  }
  EXPECT_GE(paths, 5);
}

}  // namespace
}  // namespace th::test
