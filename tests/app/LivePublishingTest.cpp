// Live publishing from the main window: with a folder set, every refresh of the card writes its
// page; the folder is chosen from the File menu; a folder that is missing is told once in the
// status bar and the card is shown all the same.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QStatusBar>

#include "MainWindowFixture.h"
#include "scorecard/LivePublisher.h"

namespace th::test {
namespace {

class LivePublishing : public InningsOnMainWindow {
 protected:
  void SetUp() override {
    InningsOnMainWindow::SetUp();
    over = fb.over(innings, 0, false);
  }
  void TearDown() override {
    Settings::write(Hive::User, QStringLiteral("PublishFolder"), QString());
    InningsOnMainWindow::TearDown();
  }
  void ball(int runs) {
    BallRow b;
    b.batter = bat[0];
    b.nonStriker = bat[1];
    b.bowler = bowl[0];
    b.runs = runs;
    fb.ball(over, b);
    fb.commit();
  }
  QString page() {
    QFile f(QDir(folder.path()).filePath(TLivePublisher::PageName(innings)));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  int over = 0;
  QTemporaryDir folder;
};

TEST_F(LivePublishing, EveryRefreshWritesTheInningsPageAndTheMenuSetsTheFolder) {
  ball(4);
  start();
  auto ran = whenModal<QInputDialog>([&](QInputDialog& d) {
    d.setTextValue(folder.path());
    d.accept();
  });
  action("mnuLivePublishing")->trigger();
  processEvents();
  EXPECT_TRUE(*ran);
  EXPECT_EQ(Settings::read(Hive::User, QStringLiteral("PublishFolder")), folder.path());
  EXPECT_EQ(prompter.texts(), QStringList());

  openInnings(m.season, m.grade, m.match, innings);
  const QString first = page();
  ASSERT_FALSE(first.isEmpty()) << "no page after the card was shown";
  EXPECT_TRUE(first.contains("<td class=\"n runs\">4</td>")) << first.toStdString();
  EXPECT_TRUE(QFile::exists(QDir(folder.path()).filePath("index.html")));

  // Another ball saved (here by another hand), the card refreshed: the page follows.
  ball(6);
  click(node(nlMatch, m.match));
  click(node(nlInnings, innings));
  EXPECT_TRUE(page().contains("<td class=\"n runs\">10</td>")) << page().toStdString();
}

TEST_F(LivePublishing, AMissingFolderIsToldOnceInTheStatusBarAndTheCardIsStillShown) {
  ball(4);
  const QString missing = folder.filePath("not-there");
  Settings::write(Hive::User, QStringLiteral("PublishFolder"), missing);
  start();
  openInnings(m.season, m.grade, m.match, innings);
  EXPECT_EQ(w->sbStatus->currentMessage(), "Live scorecard not published: the folder " + missing + " does not exist");
  EXPECT_EQ(display().Model().total.runs, 4);
  w->sbStatus->clearMessage();
  click(node(nlMatch, m.match));
  click(node(nlInnings, innings));
  EXPECT_EQ(display().Model().total.runs, 4);
  EXPECT_EQ(w->sbStatus->currentMessage(), QString()) << "told again";
  EXPECT_EQ(prompter.texts(), QStringList());
}

}  // namespace
}  // namespace th::test
