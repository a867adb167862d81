// A milestone reached while the scorer types on: the ball window shows it in its band until the
// next ball, and no key typed meanwhile is lost or goes anywhere else; away from the ball window
// the congratulations window shows it without taking the keyboard.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "BallEntryFixture.h"
#include "TypeAhead.h"
#include "data/dmCricket.h"
#include "scorecard/fmCongratulations.h"
#include "scoring/BallEntry.h"
#include "scoring/Overs.h"
#include "scoring/fmBall.h"

namespace th::test {
namespace {

class Milestones : public BallEntryWindow {
 protected:
  // An innings at 48 for none: the opener has all 48 off six balls of over 1 and faces over 2.
  void SetUp() override {
    BallEntryWindow::SetUp();
    const int over = fb.over(innings, 1, true);
    for (int runs : {8, 8, 8, 8, 9, 7}) {
      BallRow b;
      b.batter = bat[0];
      b.nonStriker = bat[1];
      b.bowler = bowl[1];
      b.runs = runs;
      fb.ball(over, b);
    }
  }

  // A new over of the first bowler, the ball window active with the keyboard, as the scorer has it.
  void inNewOver(const std::function<void(TfrmBall&)>& act) { inOver(0, bowl[0], act); }

  struct Stored {
    int ballNo, batter, runs, power, dismissal;
  };
  std::vector<Stored> over2() {
    Query q(db.conn(), QStringLiteral("select B.inBallNo, B.rfTeamPlayer_Batter, B.inRuns, B.inPower, coalesce(B.rfDismissal, 0) "
                                      "from BALL B join OVER O on O.rfOver = B.rfOver where O.inOver = 2 order by B.inBallNo"));
    q.open();
    std::vector<Stored> out;
    for (q.first(); !q.eof(); q.next())
      out.push_back({q.fieldByIndex(0).asInt(), q.fieldByIndex(1).asInt(), q.fieldByIndex(2).asInt(), q.fieldByIndex(3).asInt(),
                     q.fieldByIndex(4).asInt()});
    return out;
  }

  TypeAhead keys;
};

const QString kFifty = QStringLiteral("Congratulations P01 North1 on 50 runs in 7 balls And Northcote 1 on 50 runs in 7 balls");

TEST_F(Milestones, BallsTypedAtFullSpeedAcrossAMilestoneAreAllStored) {
  open();
  prompter.answer(false, kOverLessThanSix);
  inNewOver([&](TfrmBall& f) {
    ASSERT_EQ(f.cboBatsman->currentData().toInt(), bat[0]);
    ASSERT_EQ(QApplication::focusWidget(), f.txRuns);
    // Two to reach fifty, then on without a pause: a single, a dot, a four, and bowled.
    keys.typeAndWait(strokesOf({"2", "Return", "1", "Return", "Return", "Alt+4", "Return", "Alt+O", "Alt+D", "B", "Return"}));
    EXPECT_EQ(keys.Dropped(), 0);
    EXPECT_TRUE(prompter.texts(ScriptedPrompter::Kind::Error).isEmpty()) << prompter.texts().join(u'|').toStdString();
    // The band went with the next ball; nothing else took the keyboard.
    EXPECT_FALSE(f.lblMilestone->isVisible());
    EXPECT_EQ(TfrmCongratulations::Showing(), nullptr);
    EXPECT_EQ(QGuiApplication::focusWindow(), f.windowHandle());
  });
  const std::vector<Stored> got = over2();
  ASSERT_EQ(got.size(), 5u);
  const std::vector<Stored> want = {
      {1, bat[0], 2, 0, 0}, {2, bat[0], 1, 0, 0}, {3, bat[1], 0, 0, 0}, {4, bat[1], 4, 100, 0}, {5, bat[1], 0, 0, 1}};
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(got[i].ballNo, want[i].ballNo);
    EXPECT_EQ(got[i].batter, want[i].batter);
    EXPECT_EQ(got[i].runs, want[i].runs);
    EXPECT_EQ(got[i].power, want[i].power);
    EXPECT_EQ(got[i].dismissal, want[i].dismissal);
  }
  // Recorded as before: the flags and the timed note under the kind "Event".
  EXPECT_EQ(db.scalar(QStringLiteral("select bl50 from TEAMPLAYER where rfTeamPlayer = %1").arg(bat[0])).asInt(), 1);
  EXPECT_EQ(db.scalar(QStringLiteral("select bl50 from INNINGS where rfInnings = %1").arg(innings)).asInt(), 1);
  EXPECT_EQ(db.scalar(QStringLiteral("select txLongDescription from INNINGSBALLEVENT where rfInnings = %1").arg(innings)).asString(),
            kFifty);
  EXPECT_EQ(display().Model().total.runs, 55);
  EXPECT_EQ(display().Model().total.wickets, 1);
}

TEST_F(Milestones, TheBandStaysUntilTheNextBallAndTheWindowNeverTakesTheKeyboard) {
  open();
  prompter.answer(false, kOverLessThanSix);
  inNewOver([&](TfrmBall& f) {
    keys.typeAndWait(strokesOf({"2", "Return"}));
    EXPECT_TRUE(f.lblMilestone->isVisible());
    EXPECT_EQ(f.lblMilestone->text(), kFifty);
    EXPECT_EQ(f.lblMilestone->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(QApplication::focusWidget(), f.txRuns);
    // A refused ball is not the next ball: the band stays.
    prompter.clear();
    keys.typeAndWait(strokesOf({"Alt+O", "Return"}));
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Error), QStringList{QStringLiteral("Dismissal Method must be selected")});
    EXPECT_TRUE(f.lblMilestone->isVisible());
    keys.typeAndWait(strokesOf({"Alt+O", "Return"}));
    EXPECT_FALSE(f.lblMilestone->isVisible());
    EXPECT_EQ(over2().size(), 2u);
  });

  // Away from the ball window (the card of an innings whose opener is past fifty unflagged): the
  // congratulations window shows over the main window, which keeps the keyboard.
  db.exec(QStringLiteral("update TEAMPLAYER set bl50 = 0 where rfTeamPlayer = %1").arg(bat[0]));
  db.exec(QStringLiteral("update INNINGS set bl50 = 0 where rfInnings = %1").arg(innings));
  db.conn().commitRetaining();
  QApplication::setActiveWindow(w.get());
  processEvents();
  QWidget* before = QApplication::focusWidget();
  w->display()->Refresh(innings, 0);
  processEvents();
  TfrmCongratulations* c = TfrmCongratulations::Showing();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->lblMessage->text(), QStringLiteral("Congratulations P01 North1 on 50 runs in 8 balls And Northcote 1 on 50 runs in 8 balls"));
  EXPECT_FALSE(c->isModal());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget(), before);
  EXPECT_EQ(QApplication::activeWindow(), w.get());
  c->btnClose->click();
  processEvents();
  EXPECT_EQ(TfrmCongratulations::Showing(), nullptr);
}

}  // namespace
}  // namespace th::test
