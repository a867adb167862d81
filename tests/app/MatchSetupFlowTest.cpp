// A scorer sets up a match and its first innings through the main window alone and sees the
// innings' empty card; then scores, corrects, prints, exports and backs up through the windows.
#include "MainWindowFixture.h"
#include "support/QtPrinters.h"
#include "scoring/fmMaintainInnings.h"
#include "setup/fmBrowseMatchPlayer.h"
#include "setup/fmBulkSelectMatchPlayers.h"
#include "setup/fmMaintainMatch.h"
#include "app/fmChartCommands.h"
#include "charts/fmOversChart.h"
#include "charts/fmWagonWheel.h"
#include "safekeeping/fmDBBackup.h"
#include "interchange/fmExportMatch.h"
#include "print/ReportRenderer.h"
#include "print/fmReportPreview.h"
#include "scoring/Overs.h"
#include "scoring/fmBall.h"

#include <QFile>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace th;
using namespace th::test;

namespace {

void chooseText(QComboBox* c, const QString& text) {
  const int i = c->findText(text);
  ASSERT_GE(i, 0) << text.toStdString();
  c->setCurrentIndex(i);
  emit c->activated(i);
}

class MatchSetupFlow : public MainWindowTest {
 protected:
  // Reference rows from the fixture; the match, both squads and the first innings (Northcote
  // batting from the Pavilion End) through the main window's windows. Sets rfInnings.
  void inningsThroughTheWindows(const std::function<void(TfrmMain&)>& beforeShow = {});
  int rfInnings = 0;
};

}  // namespace

void MatchSetupFlow::inningsThroughTheWindows(const std::function<void(TfrmMain&)>& beforeShow) {
  const int season = fb.season();
  const int grade = fb.grade(season);
  fb.club("Northcote", "NTH");
  fb.club("Southbank", "STH");
  fb.venue("Merri Creek Oval", "Pavilion End", "Far End");
  fb.matchType();
  fb.calendar();
  fb.umpire("Ann", "Umpire");
  fb.umpire("Bob", "Umpire");
  for (int i = 1; i <= 22; ++i) fb.player(QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Player"));
  start(beforeShow);
  expand(node(nlSeason, season));
  // The grade's "Matches" node: New there is a new match of the grade.
  QTreeWidgetItem* gradeNode = node(nlGrade, grade);
  expand(gradeNode);
  ASSERT_GT(gradeNode->childCount(), 0);
  click(gradeNode->child(0));
  ASSERT_EQ(TTVObject::LevelOf(selected()), nlMatches);

  // The match, then each squad ticked in bulk from the squad window.
  auto squad = [this](TfrmMaintainMatch& m, QPushButton* button, int first) {
    auto list = whenModal<TfrmBrowseMatchPlayer>([this, first](TfrmBrowseMatchPlayer& s) {
      auto bulk = whenModal<TfrmBulkSelectMatchPlayers>([first](TfrmBulkSelectMatchPlayers& b) {
        const QList<int> listed = b.Listed();
        for (int i = first; i < first + 11; ++i) b.SetTicked(listed[i], true);
        b.btnSelect->click();
      });
      s.btnNewTeam->click();
      EXPECT_TRUE(*bulk);
      EXPECT_EQ(s.grdTemplate->model()->rowCount(), 11);
      s.btnClose->click();
    });
    button->click();
    EXPECT_TRUE(*list);
    (void)m;
  };
  auto match = whenModal<TfrmMaintainMatch>([&](TfrmMaintainMatch& m) {
    chooseText(m.cboClubHome, "Northcote");
    chooseText(m.cboClubOpp, "Southbank");
    chooseText(m.cboVenue, "Merri Creek Oval");
    chooseText(m.cboMatchType, "Limited Overs");
    chooseText(m.cboCalendar, "Playing Calendar");
    m.dtStartDate->setDate(QDate(2024, 11, 2));
    m.dtEndDate->setDate(QDate(2024, 11, 2));
    m.btnApply->click();
    squad(m, m.btnHome, 0);
    squad(m, m.btnOpp, 11);
    EXPECT_TRUE(m.chkTeam_Home->isChecked());
    EXPECT_TRUE(m.chkTeam_Opp->isChecked());
    m.btnOK->click();
  });
  ASSERT_TRUE(action("mnuNew")->isEnabled());
  action("mnuNew")->trigger();
  ASSERT_TRUE(*match);
  ASSERT_TRUE(prompter.shown.isEmpty()) << prompter.texts().join(u'|').toStdString();
  const int rfMatch = db.scalar("select rfMatch from MATCH").asInt();
  ASSERT_GT(rfMatch, 0);

  // The navigator shows the new match; New on its "Innings" node opens the innings window.
  QTreeWidgetItem* matchNode = node(nlMatch, rfMatch);
  expand(matchNode);
  ASSERT_GT(matchNode->childCount(), 0);
  click(matchNode->child(0));
  ASSERT_EQ(TTVObject::LevelOf(selected()), nlInningsGroup);
  auto innings = whenModal<TfrmMaintainInnings>([&](TfrmMaintainInnings& i) {
    chooseText(i.cboUmpireFirst, "Ann Umpire");
    chooseText(i.cboUmpireSecond, "Bob Umpire");
    chooseText(i.cboTeamBatting, "Northcote");
    chooseText(i.cboTeamBowling, "Southbank");
    chooseText(i.cboVenueEnd, "Pavilion End");
    i.btnOK->click();
  });
  action("mnuNew")->trigger();
  ASSERT_TRUE(*innings);
  ASSERT_TRUE(prompter.shown.isEmpty()) << prompter.texts().join(u'|').toStdString();
  rfInnings = db.scalar("select rfInnings from INNINGS").asInt();
  ASSERT_GT(rfInnings, 0);
  EXPECT_EQ(db.count("TEAMPLAYER", QStringLiteral("rfInnings = %1").arg(rfInnings)), 22);

  expand(selected());
  click(node(nlInnings, rfInnings));
}

TEST_F(MatchSetupFlow, NewMatchBothSquadsAndTheFirstInningsThroughTheWindowsShowItsEmptyCard) {
  inningsThroughTheWindows();
  ASSERT_GT(rfInnings, 0);
  EXPECT_TRUE(display().DetailsOpen());
  EXPECT_EQ(display().BattingCount(), 11) << "the batting card lists the eleven";
  EXPECT_EQ(display().BowlingCount(), 11) << "the bowling side in its order";
}

// The scorer's day after the set-up: an over from the keyboard through New Over, the card, fall
// of wickets and bowling following; a ball corrected through Open Over; the score card, the wagon
// wheel and the overs chart printed; the match exported; the database backed up.
TEST_F(MatchSetupFlow, AnOverScoredCorrectedPrintedExportedAndBackedUpThroughTheWindows) {
  inningsThroughTheWindows([this](TfrmMain& main) { InstallChartWindows(main, prompter); });
  ASSERT_GT(rfInnings, 0);
  prompter.clear();
  auto key = [](int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(k), mods);
    processEvents();
  };
  auto placeBatsman = [](QComboBox* c, const char* name) {
    const int i = c->findText(QString::fromLatin1(name), Qt::MatchContains);
    ASSERT_GT(i, 0) << name;
    c->setCurrentIndex(i);
  };

  // New Over on the first bowler of the analysis.
  clickCell(w->grdBowlers, 0, 1);
  ASSERT_TRUE(action("mnuNewOver")->isEnabled());
  prompter.answer(true, kOverLessThanSix);
  auto over = whenModal<TfrmBall>([&](TfrmBall& f) {
    QApplication::setActiveWindow(&f);
    processEvents();
    EXPECT_TRUE(f.windowTitle().startsWith(QStringLiteral("Over 1 from Pavilion End - "))) << f.windowTitle().toStdString();
    placeBatsman(f.cboBatsman, "P01");
    placeBatsman(f.cboNonStriker, "P02");
    f.txRuns->setFocus();
    const Qt::KeyboardModifiers alt = Qt::AltModifier;
    key(Qt::Key_Return);                 // a dot
    key(Qt::Key_1), key(Qt::Key_Return);  // a single: P02 faces
    key(Qt::Key_4, alt), key(Qt::Key_Return);
    key(Qt::Key_W, alt), key(Qt::Key_Return);
    key(Qt::Key_O, alt), key(Qt::Key_D, alt), key(Qt::Key_B), key(Qt::Key_Return);  // bowled
    EXPECT_EQ(f.grdBall->rowCount(), 5);
    f.btnClose->click();
  });
  action("mnuNewOver")->trigger();
  ASSERT_TRUE(*over);
  EXPECT_TRUE(prompter.texts(ScriptedPrompter::Kind::Error).isEmpty()) << prompter.texts().join(u'|').toStdString();
  EXPECT_EQ(db.count("BALL"), 5);

  // The card, the fall of wickets and the bowling analysis follow the over.
  const TExtStringGrid& bat = *w->grdBatsmen;
  EXPECT_EQ(QStringList({bat.Cells(4, 1), bat.Cells(6, 1), bat.Cells(8, 1)}),
            QStringList({"1. P01 Player", "Not Out", "1"}));
  EXPECT_EQ(QStringList({bat.Cells(4, 2), bat.Cells(6, 2), bat.Cells(7, 2), bat.Cells(8, 2), bat.Cells(3, 2)}),
            QStringList({"2. P02 Player", "Bowled", "P22 Player", "4", "2"}));
  EXPECT_EQ(QStringList({w->grdWickets->Cells(1, 0), w->grdWickets->Cells(1, 1), w->grdWickets->Cells(1, 2)}),
            QStringList({"1 for 6", "P02 Player", "P01 Player(1)"}));
  const TExtStringGrid& bowling = *w->grdBowlers;
  EXPECT_EQ(QStringList({bowling.Cells(0, 1), bowling.Cells(11, 1), bowling.Cells(13, 1), bowling.Cells(15, 1),
                         bowling.Cells(16, 1)}),
            QStringList({"1. P22 Player", "1", "1", "1", "6"}));
  EXPECT_EQ(w->grdOvers->Cells(3, 1), "1/6");

  // The dot ball was a two: Open Over on the bowler's first over, the row edited.
  clickCell(w->grdBowlers, 1, 1);
  ASSERT_TRUE(action("mnuOpenOver")->isEnabled());
  prompter.answer(true, kOverLessThanSix);
  over = whenModal<TfrmBall>([&](TfrmBall& f) {
    ASSERT_EQ(f.grdBall->rowCount(), 5);
    // The window opens on a new delivery: Undo leaves it for the list of the over.
    EXPECT_FALSE(f.btnEdit->isEnabled());
    f.btnUndo->click();
    f.grdBall->selectRow(0);
    f.btnEdit->click();
    f.txRuns->setValue(2);
    f.btnSave->click();
    f.btnClose->click();
  });
  action("mnuOpenOver")->trigger();
  ASSERT_TRUE(*over);
  EXPECT_EQ(db.count("BALL"), 5);
  EXPECT_EQ(db.scalar("select sum(inRuns) from BALL").asInt(), 7) << prompter.texts().join(u'|').toStdString();
  EXPECT_EQ(bat.Cells(8, 1), "3");
  EXPECT_EQ(w->grdOvers->Cells(3, 1), "1/8");
  EXPECT_EQ(w->grdWickets->Cells(1, 0), "1 for 8");

  // The wagon wheel of the opener and the overs chart, printed to PDF.
  QTemporaryDir dir;
  QStringList printed;
  SetReportPreviewHandler([&](const ReportDocument& doc, const QString& caption) {
    const QString file = dir.filePath(QStringLiteral("%1.pdf").arg(printed.size()));
    QString error;
    EXPECT_TRUE(ReportRenderer::writePdf(doc, file, &error)) << error.toStdString();
    EXPECT_GT(QFileInfo(file).size(), 1000);
    EXPECT_GE(ReportRenderer::pageCount(doc), 1);
    printed << caption;
  });
  action("mnuScoreCard")->trigger();
  processEvents();
  clickCell(w->grdBatsmen, 4, 1);
  auto wheel = whenModal<TfrmWagonWheel>([](TfrmWagonWheel& ww) { ww.btnPrint->click(); });
  action("mnuBatterWagonWheel")->trigger();
  EXPECT_TRUE(*wheel);
  auto chart = whenModal<TfrmOversChart>([](TfrmOversChart& oc) { oc.btnPrint->click(); });
  action("mnuOversChart")->trigger();
  EXPECT_TRUE(*chart);
  SetReportPreviewHandler({});
  ASSERT_EQ(printed.size(), 3);
  EXPECT_EQ(printed[0], QStringLiteral("Score Card"));
  EXPECT_TRUE(printed[1].startsWith(QStringLiteral("Wagon Wheel - "))) << printed[1].toStdString();
  EXPECT_EQ(printed[2], QStringLiteral("Overs Chart"));

  // The match exported from its node, then the database backed up.
  const int rfMatch = db.scalar("select rfMatch from MATCH").asInt();
  click(node(nlMatch, rfMatch));
  const QString exported = dir.filePath(QStringLiteral("Match.xml"));
  auto exporting = whenModal<TfrmExportMatch>([&](TfrmExportMatch& x) {
    x.txtExportFile()->setText(exported);
    x.btnOK->click();
  });
  action("mnuExport")->trigger();
  EXPECT_TRUE(*exporting);
  QFile xml(exported);
  ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
  const QByteArray body = xml.readAll();
  EXPECT_TRUE(body.contains("P02")) << body.left(3000).toStdString();
  QString backup;
  auto backingUp = whenModal<TfrmDBBackup>([&](TfrmDBBackup& b) {
    backup = b.txtBackupFile->text();
    b.btnOK->click();
  });
  action("mnuBackup")->trigger();
  EXPECT_TRUE(*backingUp);
  EXPECT_GT(QFileInfo(backup).size(), 0);
  EXPECT_EQ(prompter.texts().mid(prompter.texts().size() - 2),
            QStringList({QStringLiteral("Export Completed"), QStringLiteral("Backup Complete")}));
}
