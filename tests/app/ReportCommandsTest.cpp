// The report commands of the main window on a real match: the printed score card from the card
// on show, the player reports of the scorecard's pop-ups, and both report dialogs driven through
// their controls.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "MainWindowFixture.h"
#include "reports/fmBestPerformance.h"
#include "reports/fmPlayerPerformance.h"
#include "reports/fmReportForm.h"
#include "print/fmReportPreview.h"
#include "support/Cricsheet.h"

using namespace th;
using namespace th::test;

namespace {

class ReportCommands : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    match = loadCricsheet(fb, cricsheetFile("wc2007/wc2007_final_aus_v_sl_bridgetown.json"));
    fb.commit();
    SetReportPreviewHandler([this](const ReportDocument& doc, const QString& caption) {
      shown.push_back(doc);
      captions << caption;
    });
  }
  void TearDown() override {
    SetReportPreviewHandler({});
    MainWindowTest::TearDown();
  }
  void trigger(const char* name) {
    QAction* a = action(name);
    ASSERT_TRUE(a->isEnabled()) << name << " is disabled";
    a->trigger();
    processEvents();
  }
  // The text of every detail band of a document, cells joined by "|".
  static QStringList rows(const ReportDocument& doc) {
    QStringList out;
    for (const ReportBand& b : doc.bands) {
      if (b.kind != BandKind::Detail) continue;
      QStringList cells;
      for (const ReportCell& c : b.cells) cells << c.text;
      out << cells.join(u'|');
    }
    return out;
  }
  static void tick(QListWidget* list, const QString& text) {
    const auto items = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << text.toStdString();
    items.front()->setCheckState(Qt::Checked);
  }
  CricsheetMatch match;
  std::vector<ReportDocument> shown;
  QStringList captions;
};

}  // namespace

TEST_F(ReportCommands, ScoreCardPrintsTheCardOnShow) {
  start();
  const CardInnings& inn = match.innings[0];
  openInnings(match.season, match.grade, match.match, inn.innings);
  trigger("mnuScoreCard");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(captions.front(), "Score Card");
  const ReportDocument& doc = shown.front();
  EXPECT_TRUE(doc.landscape);
  ASSERT_GE(doc.headerLines.size(), 2);
  EXPECT_TRUE(doc.headerLines[0].startsWith("Match: Australia V Sri Lanka")) << doc.headerLines[0].toStdString();
  const QStringList r = rows(doc);
  // The batting lines are the grid's rows: the first batsman first, the total row red and last.
  const ScorecardModel& card = display().Model();
  ASSERT_FALSE(r.isEmpty());
  EXPECT_TRUE(r.front().contains("|" + card.batting.front().batsman + "|")) << r.front().toStdString();
  EXPECT_TRUE(r.contains(QStringLiteral("||||||TOTAL SCORE|%1|%2").arg(card.total.text).arg(inn.total))) << r.join('\n').toStdString();
  EXPECT_TRUE(r.join('\n').contains("Over[Bowler]"));
  EXPECT_TRUE(w->isEnabled());
}

TEST_F(ReportCommands, BattingAndBowlingStatisticsFromTheCard) {
  start();
  openInnings(match.season, match.grade, match.match, match.innings[0].innings);
  clickCell(w->grdBatsmen, 4, 1);
  trigger("mnuBattingStatistics");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "Batting Performances for AC Gilchrist");
  EXPECT_TRUE(rows(shown[0]).join('\n').contains("Australia V Sri Lanka|1|149|104|13|8|143.27|"));
  clickCell(w->grdBowlers, 0, 1);
  trigger("mnuBowlingStatistics");
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(captions[1], "Player Bowling Statistics");
  EXPECT_TRUE(shown[1].title.startsWith("Bowling Performances for ")) << shown[1].title.toStdString();
}

TEST_F(ReportCommands, PerformanceAnalysisDialogChoosesAndRefuses) {
  start();
  bool ran = false;
  auto drive = [&](TfrmBestPerformance& d) {
    ran = true;
    EXPECT_EQ(d.windowTitle(), "Performance Analysis Reports");
    // Nothing chosen: the club is asked for first.
    d.btnOK->click();
    tick(d.lbSeasons, "Season 2006/07");
    ASSERT_EQ(d.cbGrades->count(), 1);
    d.cbGrades->setCurrentIndex(0);
    d.cboClub->setCurrentIndex(d.cboClub->findText("Australia"));
    ASSERT_EQ(d.lbMatches->count(), 1);
    d.btnOK->click();  // no match ticked
    d.btnSelectMatches->click();
    EXPECT_EQ(d.btnSelectMatches->text(), "Deselect All");
    d.btnOK->click();
    d.findChild<QRadioButton*>("rbStat2")->setChecked(true);
    d.btnOK->click();
    d.findChild<QRadioButton*>("rbStat4")->setChecked(true);
    d.btnOK->click();
    EXPECT_TRUE(d.isEnabled());
    EXPECT_TRUE(d.btnOK->isEnabled());
  };
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<TfrmBestPerformance*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    drive(*d);
    d->reject();
  });
  trigger("mnuPerformanceAnalysis");
  ASSERT_TRUE(ran);
  EXPECT_EQ(prompter.texts(), QStringList({TfrmBestPerformance::kSelectClub, TfrmBestPerformance::kSelectMatches}));
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(captions, QStringList({"Batting Performance", "Batting Partnerships", "Bowling Performance"}));
  EXPECT_EQ(shown[0].title, "Batting Performances for Australia");
  EXPECT_TRUE(shown[0].headerLines.contains("Matches: All"));
  EXPECT_TRUE(rows(shown[0]).join('\n').contains("AC Gilchrist|1|1|0|149|104|13|8|0|1|149|149.00|143.27|"));
  EXPECT_TRUE(rows(shown[1]).front().endsWith("|1|AC Gilchrist|ML Hayden|172")) << rows(shown[1]).front().toStdString();
}

TEST_F(ReportCommands, PerformanceAnalysisOfAGradeStartsOnIt) {
  start();
  TfrmBestPerformance d(*w->dfmCricket(), prompter, match.grade, nullptr);
  EXPECT_EQ(TickedTexts(d.lbSeasons), QStringList({"Season 2006/07"}));
  EXPECT_EQ(d.cbGrades->currentText(), "ICC World Cup");
  EXPECT_EQ(d.cboClub->count(), 2);
  EXPECT_EQ(d.cboClub->currentIndex(), -1);
  // Unticking the season empties what depended on it.
  d.btnSelectSeasons->click();
  d.btnSelectSeasons->click();
  EXPECT_EQ(d.cbGrades->count(), 0);
  EXPECT_EQ(d.cboClub->count(), 0);
}

TEST_F(ReportCommands, PlayerDialogReportsBowling) {
  start();
  bool ran = false;
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<TfrmPlayerPerformance*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    ran = true;
    EXPECT_EQ(d->windowTitle(), "Player Performance Analysis Reports");
    d->btnSelectSeasons->click();
    d->cboGrade->setCurrentIndex(d->cboGrade->findText("ALL GRADES"));
    d->cboClub->setCurrentIndex(d->cboClub->findText("ALL CLUBS"));
    d->cboStat->setCurrentIndex(1);
    d->cboPlayer->setCurrentIndex(d->cboPlayer->findText("GD McGrath"));
    EXPECT_NE(d->cboPlayer->findText("AC Gilchrist"), -1);  // in the side that bowled
    d->btnOK->click();
    ASSERT_EQ(d->lbMatches->count(), 1);
    d->btnSelectMatches->click();
    d->btnOK->click();
    d->reject();
  });
  trigger("mnuPlayerReport");
  ASSERT_TRUE(ran);
  EXPECT_EQ(prompter.texts(), QStringList({TfrmPlayerPerformance::kSelectMatches}));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "Bowling Performances for GD McGrath");
  EXPECT_TRUE(rows(shown[0]).join('\n').contains("Australia V Sri Lanka|2|7.0|0|1|0|31|1|(0|1|0|0|0)|42.00|4.43|31.00")) << rows(shown[0]).join('\n').toStdString();
}

// To look at the two dialogs: TALLYHAWK_SCREENSHOT_DIR=folder writes them there.
TEST_F(ReportCommands, DialogPictures) {
  const QByteArray out = qgetenv("TALLYHAWK_SCREENSHOT_DIR");
  if (out.isEmpty()) GTEST_SKIP() << "set TALLYHAWK_SCREENSHOT_DIR to a folder to write the pictures";
  start();
  TfrmBestPerformance best(*w->dfmCricket(), prompter, match.grade, nullptr);
  best.cboClub->setCurrentIndex(best.cboClub->findText("Australia"));
  best.btnSelectMatches->click();
  best.show();
  processEvents();
  EXPECT_TRUE(best.grab().save(QString::fromLocal8Bit(out) + "/report-dialog-performance.png"));
  TfrmPlayerPerformance player(*w->dfmCricket(), prompter, nullptr);
  player.btnSelectSeasons->click();
  player.cboGrade->setCurrentIndex(player.cboGrade->findText("ICC World Cup"));
  player.cboClub->setCurrentIndex(player.cboClub->findText("Australia"));
  player.cboPlayer->setCurrentIndex(player.cboPlayer->findText("AC Gilchrist"));
  player.btnSelectMatches->click();
  player.show();
  processEvents();
  EXPECT_TRUE(player.grab().save(QString::fromLocal8Bit(out) + "/report-dialog-player.png"));
}
