// Team penalties and timed notes of an innings, through their windows on a real database: the
// penalty recorded on a delivery from the ball-entry window, the note list's figures for a note
// tied to a delivery, the time bound of the innings set-up mode, and the printed report.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>
#include <QApplication>

#include "MainWindowFixture.h"
#include "data/dmCricket.h"
#include "print/fmReportPreview.h"
#include "scoring/BallEntry.h"
#include "scoring/InningsEvents.h"
#include "scoring/Overs.h"
#include "scoring/fmBall.h"
#include "scoring/fmInningsBallEvent.h"
#include "scoring/fmInningsEvent.h"
#include "scoring/fmMaintainInnings.h"

namespace th::test {
namespace {

using Kind = ScriptedPrompter::Kind;

class InningsEvents : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    MatchTypeRow type;
    type.runsPerWide = 2;
    m = fb.standardMatch(type);
    for (int i = 0; i < 2; ++i) innings[i] = fb.innings(m, {.battingTeam = i == 0 ? m.home.team : m.opposition.team});
    bat = fb.inningsSide(innings[0], m.home);
    bowl = fb.inningsSide(innings[0], m.opposition);
    fb.inningsSide(innings[1], m.opposition);
    fb.inningsSide(innings[1], m.home);
  }
  int ball(int over, int runs, int dismissal = 0, int wide = 0) {
    BallRow r;
    r.batter = bat[0];
    r.nonStriker = bat[1];
    r.bowler = bowl[0];
    r.runs = runs;
    r.dismissal = dismissal;
    r.wide = wide;
    return fb.ball(over, r);
  }
  // A dot ball in over 1 of the first innings, the main window open on that innings.
  struct Dot {
    int over = 0, ball = 0;
  };
  Dot openOnADot() {
    const int over = fb.over(innings[0], 1);
    const int dot = ball(over, 0);
    start();
    openInnings(m.season, m.grade, m.match, innings[0]);
    prompter.clear();
    return {over, dot};
  }
  StandardMatch m;
  int innings[2] = {0, 0};
  std::vector<int> bat, bowl;
};

TEST_F(InningsEvents, TeamPenaltyOnADeliveryFromTheBallWindow) {
  const auto [over, dot] = openOnADot();
  prompter.answer(false, kOverLessThanSix);
  auto ran = whenModal<TfrmBall>([&](TfrmBall& f) {
    f.btnUndo->click();
    f.grdBall->selectRow(0);
    ASSERT_TRUE(f.btnInningsEvent->isEnabled());
    auto inner = whenModal<TfrmInningsEvent>([&](TfrmInningsEvent& p) {
      EXPECT_EQ(p.windowTitle(), QStringLiteral("Team Penalty"));
      // A delivery without a penalty: a new one at once, worth 5.
      EXPECT_EQ(p.txPenalty->value(), 5);
      EXPECT_FALSE(p.btnNew->isEnabled());
      p.btnSave->click();
      p.cbInnings->setCurrentIndex(p.cbInnings->findData(innings[1]));
      p.txPenalty->setValue(0);
      p.btnSave->click();
      p.txPenalty->setValue(5);
      p.txDescription->setPlainText(QStringLiteral("Ball hit the helmet"));
      p.btnSave->click();
      EXPECT_EQ(prompter.texts(Kind::Error), (QStringList{QStringLiteral("An Innings must be selected"),
                                                          QStringLiteral("A Penalty must be selected")}));
      EXPECT_FALSE(p.btnNew->isEnabled());
      EXPECT_EQ(p.grdPenalty->rowCount(), 1);
    });
    f.btnInningsEvent->click();
    EXPECT_TRUE(*inner);
    // A delivery with a penalty can no longer be edited.
    f.grdBall->selectRow(0);
    f.btnEdit->click();
    EXPECT_EQ(prompter.texts(Kind::Information), QStringList{QStringLiteral("There are Team Penalties recorded on this Ball - Cannot Edit")});
    EXPECT_FALSE(f.entry().Entering());
  });
  w->windows.BallEntry(innings[0], over, QString(), bowl[0]);
  EXPECT_TRUE(*ran);
  EXPECT_EQ(db.count(QStringLiteral("INNINGSEVENT"),
                     QStringLiteral("rfBall = %1 and rfInnings = %2 and inPenalty = 5 and txDescription = 'Ball hit the helmet'").arg(dot).arg(innings[1])),
            1);
  // The other innings starts with the five runs.
  openInnings(m.season, m.grade, m.match, innings[1]);
  EXPECT_EQ(display().Model().total.runs, 5);
}

TEST_F(InningsEvents, TeamPenaltyCreditedToAnInningsCreatedFromItsWindow) {
  const auto [over, dot] = openOnADot();
  prompter.answer(false, kOverLessThanSix);
  int created = 0;
  // Through the main window's Open Over on the bowler's first over.
  clickCell(w->grdBowlers, 1, 1);
  auto ran = whenModal<TfrmBall>([&](TfrmBall& f) {
    f.btnUndo->click();
    f.grdBall->selectRow(0);
    auto inner = whenModal<TfrmInningsEvent>([&](TfrmInningsEvent& p) {
      ASSERT_TRUE(p.btnSearch->isEnabled());
      auto setup = whenModal<TfrmMaintainInnings>([&](TfrmMaintainInnings& i) {
        for (auto [box, text] : {std::pair{i.cboUmpireFirst, "Ann Umpire1"}, {i.cboUmpireSecond, "Bob Umpire1"},
                                 {i.cboTeamBatting, "Northcote 1"}, {i.cboTeamBowling, "Southbank 1"},
                                 {i.cboVenueEnd, "Pavilion End"}}) {
          EXPECT_GE(box->findText(QString::fromUtf8(text)), 0) << text;
          box->setCurrentIndex(box->findText(QString::fromUtf8(text)));
          emit box->activated(box->currentIndex());
        }
        i.intInnings->setValue(2);
        i.btnApply->click();
        EXPECT_TRUE(i.btnSelect->isEnabled()) << prompter.texts().join(u'|').toStdString();
        i.btnSelect->click();
      });
      p.btnSearch->click();
      EXPECT_TRUE(*setup);
      created = db.scalar(QStringLiteral("select max(rfInnings) from INNINGS")).asInt();
      EXPECT_GT(created, innings[1]);
      EXPECT_EQ(p.cbInnings->currentData().toInt(), created) << "the new innings is chosen";
      p.btnSave->click();
    });
    f.btnInningsEvent->click();
    EXPECT_TRUE(*inner);
  });
  action("mnuOpenOver")->trigger();
  ASSERT_TRUE(*ran);
  ASSERT_TRUE(prompter.texts(Kind::Error).isEmpty()) << prompter.texts().join(u'|').toStdString();
  EXPECT_EQ(db.count(QStringLiteral("INNINGSEVENT"), QStringLiteral("rfBall = %1 and rfInnings = %2 and inPenalty = 5").arg(dot).arg(created)), 1);
  EXPECT_EQ(db.count(QStringLiteral("TEAMPLAYER"), QStringLiteral("rfInnings = %1").arg(created)), 22) << "both sides from the squads";
  // The navigator gains the new innings and stays on the one being scored.
  ASSERT_NE(node(nlInnings, created), nullptr);
  EXPECT_EQ(TTVObject::KeyOf(selected()), innings[0]);
  EXPECT_EQ(TTVObject::LevelOf(selected()), nlInnings);
}

TEST_F(InningsEvents, NoteListFiguresBoundsNewKeysAndTheReport) {
  // Over 1: 7 runs and a wicket; over 2: 0, 4 and a wide (worth 2 here) before the note's ball.
  const int over1 = fb.over(innings[0], 1, true);
  ball(over1, 3);
  ball(over1, 4);
  ball(over1, 0, 1);
  const int over2 = fb.over(innings[0], 2);
  ball(over2, 0);
  ball(over2, 4);
  const int wide = ball(over2, 0, 0, 1);
  db.exec(QStringLiteral("update CONTROLRECORD set blAustralian = 1"));
  start();
  TdfmCricket& dm = *w->dfmCricket();
  const TDateTime end = encodeDate(2024, 1, 13), at = encodeDateTime(2024, 1, 14, 11, 5);
  std::vector<ReportDocument> printed;
  SetReportPreviewHandler([&](const ReportDocument& d, const QString&) { printed.push_back(d); });
  {
    // From the ball-entry window: tied to the wide, no bound on the time, the time kept as given.
    TfrmInningsBallEvent f(dm, prompter);
    f.Open(innings[0], wide, 1, end, at);
    f.show();
    processEvents();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Event"));
    EXPECT_FALSE(f.dtDate->isEnabled());
    f.btnSave->click();
    EXPECT_EQ(prompter.texts(Kind::Error), QStringList{QStringLiteral("An Event must be selected")});
    f.cbEvent->setCurrentIndex(1);
    f.txLongDescription->setText(QStringLiteral("Drinks"));
    f.btnSave->click();
    ASSERT_EQ(f.grdEvent->rowCount(), 1);
    // 7 runs, then 0, 4 and a wide worth the match type's 2 runs; one wicket.
    EXPECT_EQ(f.grdEvent->item(0, 8)->text(), QStringLiteral("1/13"));
    EXPECT_EQ(f.grdEvent->item(0, 6)->text(), QStringLiteral("2"));
    EXPECT_EQ(f.grdEvent->item(0, 7)->text(), QStringLiteral("3"));
    EXPECT_EQ(f.grdEvent->item(0, 9)->text(), QStringLiteral("Far End"));
    // What the note says is on the list, and no column cuts its text.
    EXPECT_EQ(f.grdEvent->horizontalHeaderItem(2)->text(), QStringLiteral("Description"));
    EXPECT_EQ(f.grdEvent->item(0, 2)->text(), QStringLiteral("Drinks"));
    for (int c = 0; c < f.grdEvent->columnCount(); ++c)
      EXPECT_GE(f.grdEvent->columnWidth(c), f.grdEvent->fontMetrics().horizontalAdvance(f.grdEvent->item(0, c)->text()))
          << "column " << c;
    f.btnPrint->click();
    f.btnUndo->click();
    f.reject();
  }
  const int key = db.scalar(QStringLiteral("select rfInningsBallEvent from INNINGSBALLEVENT")).asInt();
  EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("select dtTimeStamp from INNINGSBALLEVENT")).asDateTime(), at);
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0].title, QStringLiteral("Innings Events"));
  ASSERT_EQ(printed[0].bands.size(), 1u);
  EXPECT_EQ(printed[0].bands[0].cells[2].text, QStringLiteral("Drinks"));
  EXPECT_EQ(printed[0].bands[0].cells[6].text, QStringLiteral("1/13"));
  EXPECT_EQ(printed[0].headerLines[0], QStringLiteral("Match: ") + db.scalar(QStringLiteral("select txDescription from CLUB where rfClub = %1").arg(m.home.club)).asString() +
                                           QStringLiteral(" V ") + db.scalar(QStringLiteral("select txDescription from CLUB where rfClub = %1").arg(m.opposition.club)).asString());
  prompter.clear();
  {
    // From the innings set-up window: a date after the match is refused; editing the note keeps
    // its stored time and gives it a new key.
    TfrmInningsBallEvent f(dm, prompter);
    f.Open(innings[0], -1, 0, end, encodeDateTime(2024, 1, 13, 10, 0));
    f.show();
    processEvents();
    f.cbEvent->setCurrentIndex(1);
    f.dtDate->setDate(QDate(2024, 1, 14));
    f.btnSave->click();
    EXPECT_EQ(prompter.texts(Kind::Error), QStringList{QStringLiteral("The Event time must be within the bounds of the Match")});
    f.btnUndo->click();
    f.grdEvent->selectRow(0);
    f.btnEdit->click();
    EXPECT_EQ(f.txLongDescription->text(), QStringLiteral("Drinks"));
    f.txLongDescription->setText(QStringLiteral("Drinks break"));
    f.btnSave->click();
    f.btnUndo->click();
    f.reject();
  }
  SetReportPreviewHandler({});
  EXPECT_EQ(db.count(QStringLiteral("INNINGSBALLEVENT")), 1);
  EXPECT_NE(db.scalar(QStringLiteral("select rfInningsBallEvent from INNINGSBALLEVENT")).asInt(), key);
  EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("select dtTimeStamp from INNINGSBALLEVENT")).asDateTime(), at);
  EXPECT_EQ(db.scalar(QStringLiteral("select txLongDescription from INNINGSBALLEVENT")).asString(), QStringLiteral("Drinks break"));
}

TEST_F(InningsEvents, TheInningsWindowOpensTheEventLogWithTheInningsStartTime) {
  start();
  auto ran = whenModal<TfrmMaintainInnings>([&](TfrmMaintainInnings& f) {
    ASSERT_TRUE(f.btnEvent->isEnabled());
    auto inner = whenModal<TfrmInningsBallEvent>([&](TfrmInningsBallEvent& e) {
      // Mode 0, no delivery: the time may be chosen, starting at the innings' start.
      EXPECT_TRUE(e.dtDate->isEnabled());
      EXPECT_EQ(e.dtDate->date(), QDate(2024, 1, 13));
      EXPECT_EQ(e.dtTime->time(), QTime(10, 0));
    });
    f.btnEvent->click();
    EXPECT_TRUE(*inner);
  });
  w->windows.Innings(innings[0], m.match);
  EXPECT_TRUE(*ran);
}

// An innings without a start time (an imported match) offers the match's last day, not the
// calendar's zero; and a note is typed with the keyboard alone, every field by its accelerator.
TEST_F(InningsEvents, ANoteTypedFromTheKeyboardForAnInningsWithoutAStartTime) {
  db.exec(QStringLiteral("update INNINGS set dtInningsTimeStamp = null where rfInnings = %1").arg(innings[0]));
  const QDate lastDay = toQDate(db.scalar(QStringLiteral("select dtEndDate from MATCH where rfMatch = %1").arg(m.match)).asDateTime());
  start();
  auto key = [](int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(k), mods);
    processEvents();
  };
  QString firstEvent;
  auto ran = whenModal<TfrmMaintainInnings>([&](TfrmMaintainInnings& f) {
    auto inner = whenModal<TfrmInningsBallEvent>([&](TfrmInningsBallEvent& e) {
      QApplication::setActiveWindow(&e);
      processEvents();
      EXPECT_EQ(e.dtDate->date(), lastDay);
      firstEvent = e.cbEvent->itemText(1);
      ASSERT_FALSE(firstEvent.isEmpty());
      key(Qt::Key_R, Qt::AltModifier);
      ASSERT_EQ(QApplication::focusWidget(), e.txLongDescription);
      QTest::keyClicks(e.txLongDescription, QStringLiteral("Covers on"));
      key(Qt::Key_E, Qt::AltModifier);
      ASSERT_EQ(QApplication::focusWidget(), e.cbEvent);
      key(Qt::Key_Down);
      EXPECT_EQ(e.cbEvent->currentText(), firstEvent);
      key(Qt::Key_Return);  // Save
      EXPECT_EQ(e.grdEvent->rowCount(), 1);
      key(Qt::Key_C, Qt::AltModifier);
    });
    f.btnEvent->click();
    EXPECT_TRUE(*inner);
  });
  w->windows.Innings(innings[0], m.match);
  EXPECT_TRUE(*ran);
  EXPECT_TRUE(prompter.texts(Kind::Error).isEmpty()) << prompter.texts().join(u'|').toStdString();
  EXPECT_EQ(db.scalar(QStringLiteral("select txLongDescription from INNINGSBALLEVENT")).asString(), QStringLiteral("Covers on"));
  EXPECT_EQ(toQDate(db.scalar(QStringLiteral("select dtTimeStamp from INNINGSBALLEVENT")).asDateTime()), lastDay);
}

}  // namespace
}  // namespace th::test
