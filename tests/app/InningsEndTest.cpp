// The end of an innings in the ball window: it says so, a further ball needs the scorer's Yes,
// Close Innings stores the state, and the next innings opens with the sides swapped and the score
// to pass filled in, to be scored at once.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "MainWindowFixture.h"
#include "TypeAhead.h"
#include "data/dmCricket.h"
#include "scoring/InningsEnd.h"
#include "scoring/Overs.h"
#include "scoring/fmBall.h"
#include "scoring/fmCloseInnings.h"
#include "scoring/fmMaintainInnings.h"

namespace th::test {
namespace {

class InningsEnds : public MainWindowTest {
 protected:
  void setUpMatch(const MatchTypeRow& type = {}) {
    m = fb.standardMatch(type);
    innings = inningsOf(m.home, m.opposition);
    bat = fb.inningsSide(innings, m.home);
    bowl = fb.inningsSide(innings, m.opposition);
  }
  int inningsOf(const SideKeys& batting, const SideKeys& bowling) {
    return fb.innings(m, {.battingTeam = batting.team, .bowlingTeam = bowling.team});
  }
  // New Over for the bowler on row `row` of the bowling analysis, through the main window.
  void newOver(int row, const std::function<void(TfrmBall&)>& act) {
    clickCell(w->grdBowlers, 0, row);
    auto ran = whenModal<TfrmBall>([act](TfrmBall& f) {
      activate(f);
      act(f);
    });
    action("mnuNewOver")->trigger();
    processEvents();
    EXPECT_TRUE(*ran);
  }
  // The window the scorer is looking at has the keyboard.
  static void activate(QWidget& window) {
    QApplication::setActiveWindow(&window);
    window.activateWindow();
    processEvents();
  }
  int state(int rfInnings) {
    return db.scalar(QStringLiteral("select coalesce(rfInningsState, 0) from INNINGS where rfInnings = %1").arg(rfInnings)).asInt();
  }
  int stateKey(const char* brief) {
    return db.scalar(QStringLiteral("select rfInningsState from INNINGSSTATE where txBrief = '%1'").arg(QString::fromLatin1(brief)))
        .asInt();
  }

  StandardMatch m;
  int innings = 0;
  std::vector<int> bat, bowl;
  TypeAhead keys;
};

TEST_F(InningsEnds, AllOutSaysSoTheNextBallNeedsAYesAndTheChaseStartsSidesSwapped) {
  setUpMatch();
  // Nine down for 4 after over 1; the last man in, the number ten on strike.
  const int over1 = fb.over(innings, 1, true);
  for (int k = 0; k < 9; ++k) {
    BallRow b;
    b.batter = bat[static_cast<size_t>(k)];
    b.nonStriker = bat[9];
    b.bowler = bowl[1];
    b.runs = k == 0 ? 4 : 0;
    b.dismissal = k == 0 ? 0 : 1;
    fb.ball(over1, b);
  }
  {
    BallRow b;
    b.batter = bat[0];
    b.nonStriker = bat[9];
    b.bowler = bowl[1];
    b.dismissal = 1;
    fb.ball(over1, b);
  }
  start();
  openInnings(m.season, m.grade, m.match, innings);
  prompter.clear();
  int chase = 0;
  std::shared_ptr<bool> next;
  newOver(1, [&](TfrmBall& f) {
    EXPECT_FALSE(f.lblInningsEnd->isVisible());
    if (f.cboBatsman->currentData().toInt() != bat[9]) f.cboBatsman->setCurrentIndex(f.cboBatsman->findData(bat[9]));
    if (f.cboNonStriker->currentData().toInt() != bat[10]) f.cboNonStriker->setCurrentIndex(f.cboNonStriker->findData(bat[10]));
    f.txRuns->setFocus();
    // The last wicket, and a habitual Enter typed straight after it.
    prompter.answer(false, QStringLiteral("All out for 4 - the innings is over. Score another ball into this innings?"));
    keys.typeAndWait(strokesOf({"O", "B", "Return", "Return"}));
    EXPECT_TRUE(f.lblInningsEnd->isVisible());
    EXPECT_EQ(f.lblInningsEnd->text(), QStringLiteral("All out for 4 - the innings is over.  Ctrl+Enter closes it and starts the next innings."));
    EXPECT_EQ(db.count(QStringLiteral("BALL")), 11);  // the Enter after it stored nothing
    EXPECT_TRUE(prompter.answers.isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), f.txRuns);

    // Close Innings: All Out proposed, the next innings ticked; Enter takes it.
    auto closing = onModal<TfrmCloseInnings>([&](TfrmCloseInnings& c) {
      EXPECT_EQ(c.cboState->currentText(), QStringLiteral("All Out"));
      EXPECT_TRUE(c.chkNext->isChecked());
      EXPECT_EQ(c.lblEnd->text(), QStringLiteral("All out for 4 - the innings is over"));
      activate(c);
      keys.typeAndWait(strokesOf({"Return"}));
    });
    prompter.answer(false, kOverLessThanSix);
    // The innings window for the chase, filled in: saved with Enter, closed with Escape.
    next = onModal<TfrmMaintainInnings>([&](TfrmMaintainInnings& n) {
      const Dataset& row = n.setup().qryInnings;
      EXPECT_EQ(row.field(QStringLiteral("rfTeam_Batting")).asInt(), m.opposition.team);
      EXPECT_EQ(row.field(QStringLiteral("rfTeam_Bowling")).asInt(), m.home.team);
      EXPECT_EQ(row.field(QStringLiteral("rfUmpire_First")).asInt(), m.umpireFirst);
      EXPECT_EQ(row.field(QStringLiteral("rfUmpire_Second")).asInt(), m.umpireSecond);
      EXPECT_EQ(row.field(QStringLiteral("rfVenueEnd_Start")).asInt(), m.venue.firstEnd);
      EXPECT_EQ(row.field(QStringLiteral("inInnings")).asInt(), 1);
      EXPECT_EQ(row.field(QStringLiteral("inTargetScore")).asInt(), 4);  // the score to pass
      EXPECT_EQ(n.cboTeamBatting->currentText(), QStringLiteral("Southbank 1"));
      activate(n);
      keys.typeAndWait(strokesOf({"Return"}));
      EXPECT_TRUE(prompter.texts(ScriptedPrompter::Kind::Error).isEmpty()) << prompter.texts().join(u'|').toStdString();
      keys.typeAndWait(strokesOf({"Escape"}));
    });
    keys.typeAndWait(strokesOf({"Ctrl+Return"}));
    EXPECT_TRUE(*closing);
  });
  EXPECT_TRUE(*next);
  EXPECT_EQ(state(innings), stateKey("ALLOUT"));
  chase = db.scalar(QStringLiteral("select max(rfInnings) from INNINGS")).asInt();
  ASSERT_NE(chase, innings);
  EXPECT_EQ(db.count(QStringLiteral("TEAMPLAYER"), QStringLiteral("rfInnings = %1").arg(chase)), 22);
  // The navigator went on to the chase, ready for its first over; the closed innings refuses one.
  EXPECT_EQ(w->SelectedKey(), chase);
  EXPECT_EQ(display().Model().status[spLead].text, QStringLiteral("Southbank 1 trails by 4 runs"));
  prompter.clear();
  openInnings(m.season, m.grade, m.match, innings);
  clickCell(w->grdBowlers, 0, 1);
  action("mnuNewOver")->trigger();
  EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Information), QStringList{kInningsClosed});
}

TEST_F(InningsEnds, OversBowledTargetReachedAndADeclaration) {
  MatchTypeRow oneOver;
  oneOver.maxOvers = 1;
  setUpMatch(oneOver);
  const int chase = inningsOf(m.opposition, m.home);
  const std::vector<int> chaseBat = fb.inningsSide(chase, m.opposition);
  fb.inningsSide(chase, m.home);
  start();
  openInnings(m.season, m.grade, m.match, innings);
  prompter.clear();
  // The one over: six dots; a habitual Enter asks, and Yes scores the ball all the same.
  newOver(1, [&](TfrmBall& f) {
    f.cboBatsman->setCurrentIndex(f.cboBatsman->findData(bat[0]));
    f.cboNonStriker->setCurrentIndex(f.cboNonStriker->findData(bat[1]));
    f.txRuns->setFocus();
    keys.typeAndWait(strokesOf({"Return", "Return", "Return", "Return", "Return", "1", "Return"}));
    EXPECT_EQ(f.lblInningsEnd->text(),
              QStringLiteral("1 over bowled - the innings is over at 0 for 1.  Ctrl+Enter closes it and starts the next innings."));
    prompter.answer(true, QStringLiteral("1 over bowled - the innings is over at 0 for 1. Score another ball into this innings?"));
    keys.typeAndWait(strokesOf({"Return"}));
    EXPECT_EQ(db.count(QStringLiteral("BALL")), 7);
    // Once said, it is not asked again for this end.
    keys.typeAndWait(strokesOf({"Return"}));
    EXPECT_EQ(db.count(QStringLiteral("BALL")), 8);
    auto closing = onModal<TfrmCloseInnings>([&](TfrmCloseInnings& c) {
      EXPECT_EQ(c.cboState->currentText(), QStringLiteral("Overs Completed"));
      c.chkNext->setChecked(false);
      c.btnOK->click();
    });
    keys.typeAndWait(strokesOf({"Ctrl+Return"}));
    EXPECT_TRUE(*closing);
  });
  EXPECT_EQ(state(innings), stateKey("OVERS"));

  // The chase of 1 (the first innings' total, written back as its window closed): a four.
  EXPECT_EQ(db.scalar(QStringLiteral("select inScore from INNINGS where rfInnings = %1").arg(innings)).asInt(), 1);
  openInnings(m.season, m.grade, m.match, chase);
  newOver(1, [&](TfrmBall& f) {
    f.cboBatsman->setCurrentIndex(f.cboBatsman->findData(chaseBat[0]));
    f.cboNonStriker->setCurrentIndex(f.cboNonStriker->findData(chaseBat[1]));
    f.txRuns->setFocus();
    // Declaring is offered at any time: Declared proposed while the innings is not over.
    auto declare = onModal<TfrmCloseInnings>([&](TfrmCloseInnings& c) {
      EXPECT_EQ(c.cboState->currentText(), QStringLiteral("Declared"));
      c.btnCancel->click();
    });
    keys.typeAndWait(strokesOf({"Ctrl+Return"}));
    EXPECT_TRUE(*declare);
    EXPECT_TRUE(f.isVisible());
    keys.typeAndWait(strokesOf({"F", "Return"}));
    EXPECT_EQ(keys.Dropped(), 0);
    EXPECT_EQ(f.lblInningsEnd->text(),
              QStringLiteral("Target reached at 0 for 4 - the innings is over.  Ctrl+Enter closes it and starts the next innings."));
    auto closing = onModal<TfrmCloseInnings>([&](TfrmCloseInnings& c) {
      EXPECT_EQ(c.cboState->currentText(), QStringLiteral("Target Reached"));
      c.chkNext->setChecked(false);
      c.btnOK->click();
    });
    prompter.answer(false, kOverLessThanSix);
    keys.typeAndWait(strokesOf({"Ctrl+Return"}));
    EXPECT_TRUE(*closing);
  });
  EXPECT_EQ(state(chase), stateKey("TARGET"));
}

}  // namespace
}  // namespace th::test
