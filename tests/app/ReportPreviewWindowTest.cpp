// Every report opened the way a scorer opens it, into the real preview window: it must answer
// (zoom, Save as PDF, Escape) with nothing left over it, and give the caller back enabled.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "MainWindowFixture.h"
#include "PreviewDriver.h"
#include "reports/fmBestPerformance.h"
#include "reports/fmPlayerPerformance.h"
#include "support/Cricsheet.h"

using namespace th;
using namespace th::test;

namespace {

class ReportPreviewWindow : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    match = loadCricsheet(fb, cricsheetFile("wc2007/wc2007_final_aus_v_sl_bridgetown.json"));
    fb.commit();
  }
  QString pdf(const QString& name) const { return QDir(dir.path()).filePath(name + ".pdf"); }
  static void expectAnswered(const PreviewRun& r, const QString& caption) {
    SCOPED_TRACE(caption.toStdString());
    ASSERT_TRUE(r.shown) << "no preview";
    EXPECT_EQ(r.caption, caption);
    EXPECT_FALSE(r.otherModalOver) << "a box stood over the preview";
    EXPECT_TRUE(r.zoomed);
    EXPECT_TRUE(r.pdfWritten);
    EXPECT_TRUE(r.closedByEscape);
    EXPECT_FALSE(r.forced) << "the preview had to be forced shut";
  }
  static void tick(QListWidget* list, const QString& text) {
    const auto items = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << text.toStdString();
    items.front()->setCheckState(Qt::Checked);
  }
  QTemporaryDir dir;
  CricsheetMatch match;
};

}  // namespace

TEST_F(ReportPreviewWindow, SeasonReportsFromThePerformanceDialog) {
  start();
  const struct {
    const char* stat;
    QString caption;
  } reports[] = {{"rbStat0", "Batting Performance"}, {"rbStat3", "Bowling Performance"}, {"rbStat2", "Batting Partnerships"}};
  bool ran = false;
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<TfrmBestPerformance*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    ran = true;
    tick(d->lbSeasons, "Season 2006/07");
    d->cbGrades->setCurrentIndex(0);
    d->cboClub->setCurrentIndex(d->cboClub->findText("Australia"));
    d->btnSelectMatches->click();
    for (const auto& r : reports) {
      d->findChild<QRadioButton*>(r.stat)->setChecked(true);
      PreviewDriver driver(pdf(r.caption));
      d->btnOK->click();
      expectAnswered(driver.run(), r.caption);
      EXPECT_TRUE(d->isEnabled());
      EXPECT_TRUE(d->btnOK->isEnabled());
    }
    d->reject();
  });
  action("mnuPerformanceAnalysis")->trigger();
  EXPECT_TRUE(ran);
  EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join('|').toStdString();
  EXPECT_TRUE(w->isEnabled());
}

TEST_F(ReportPreviewWindow, PlayerReportsFromThePlayerDialog) {
  start();
  const struct {
    int stat;
    const char* player;
    QString caption;
  } reports[] = {{0, "AC Gilchrist", "Player Batting Statistics"}, {1, "GD McGrath", "Player Bowling Statistics"}};
  bool ran = false;
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<TfrmPlayerPerformance*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    ran = true;
    d->btnSelectSeasons->click();
    d->cboGrade->setCurrentIndex(d->cboGrade->findText("ALL GRADES"));
    d->cboClub->setCurrentIndex(d->cboClub->findText("ALL CLUBS"));
    for (const auto& r : reports) {
      d->cboStat->setCurrentIndex(r.stat);
      d->cboPlayer->setCurrentIndex(d->cboPlayer->findText(r.player));
      d->btnSelectMatches->click();
      PreviewDriver driver(pdf(r.caption));
      d->btnOK->click();
      expectAnswered(driver.run(), r.caption);
      EXPECT_TRUE(d->isEnabled());
    }
    d->reject();
  });
  action("mnuPlayerReport")->trigger();
  EXPECT_TRUE(ran);
  EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join('|').toStdString();
}

TEST_F(ReportPreviewWindow, ReportsFromTheCard) {
  start();
  openInnings(match.season, match.grade, match.match, match.innings[0].innings);
  const struct {
    TExtStringGrid* grid;
    int col;
    const char* action;
    QString caption;
  } reports[] = {{w->grdBatsmen, 4, "mnuScoreCard", "Score Card"},
                 {w->grdBatsmen, 4, "mnuBattingStatistics", "Player Batting Statistics"},
                 {w->grdBowlers, 0, "mnuBowlingStatistics", "Player Bowling Statistics"}};
  for (const auto& r : reports) {
    clickCell(r.grid, r.col, 1);
    PreviewDriver driver(pdf(r.caption));
    action(r.action)->trigger();
    expectAnswered(driver.run(), r.caption);
    EXPECT_TRUE(w->isEnabled());
  }
  EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join('|').toStdString();
}
