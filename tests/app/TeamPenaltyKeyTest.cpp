// Team Penalty from the keyboard: Ctrl+T in the ball window, on the ball just saved while the next
// is untouched, or on the ball selected in the grid; the scorer then goes on with the next ball.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>

#include "BallEntryFixture.h"
#include "data/dmCricket.h"
#include "scoring/BallEntry.h"
#include "scoring/Overs.h"
#include "scoring/fmInningsEvent.h"

namespace th::test {
namespace {

class TeamPenaltyKey : public BallEntryWindow {
 protected:
  int penaltiesOn(int ball) { return db.count(QStringLiteral("INNINGSEVENT"), QStringLiteral("rfBall = %1").arg(ball)); }
  int ballNo(int n) {
    return db.scalar(QStringLiteral("select rfBall from BALL where inBallNo = %1").arg(n)).asInt();
  }
};

TEST_F(TeamPenaltyKey, CtrlTRecordsATeamPenaltyAndTheNextBallGoesOn) {
  open();
  inOver(0, bowl[0], [&](TfrmBall& f) {
    pick(f.cboBatsman, bat[0]);
    pick(f.cboNonStriker, bat[1]);
    EXPECT_TRUE(f.btnInningsEvent->toolTip().startsWith(QStringLiteral("Ctrl+T")));
    key(f, Qt::Key_Return);  // a dot, to carry the penalty

    // Every Team Penalty window that opens records the penalty for this innings.
    int windows = 0;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
      auto* p = qobject_cast<TfrmInningsEvent*>(QApplication::activeModalWidget());
      if (!p) return;
      ++windows;
      p->cbInnings->setCurrentIndex(p->cbInnings->findData(innings));
      p->btnSave->click();
      p->btnClose->click();
    });
    answer.start(10);

    // The next ball is untouched: Ctrl+T is the penalty on the dot.
    key(f, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(penaltiesOn(ballNo(1)), 1);
    // On with the next ball, from Runs.
    EXPECT_TRUE(f.entry().Inserting());
    EXPECT_EQ(f.entry().CurrentRow().inBallNo, 2);
    EXPECT_EQ(QApplication::focusWidget(), f.txRuns);
    EXPECT_EQ(card().total.runs, 5);

    // A ball being typed is not put aside: Ctrl+T does nothing, and the two is saved as typed.
    key(f, Qt::Key_2);
    key(f, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(f.txRuns->value(), 2);
    EXPECT_TRUE(f.entry().Inserting());
    key(f, Qt::Key_Return);
    EXPECT_EQ(db.scalar(QStringLiteral("select inRuns from BALL where inBallNo = 2")).asInt(), 2);
    EXPECT_EQ(windows, 1);

    // A ball with runs carries none (its window does not open); a dot selected in the grid does.
    key(f, Qt::Key_Return);
    key(f, Qt::Key_B, Qt::ControlModifier);  // browse
    f.grdBall->selectRow(1);
    key(f, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(windows, 1);
    f.grdBall->selectRow(2);
    key(f, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(windows, 2);
    EXPECT_EQ(penaltiesOn(ballNo(3)), 1);
    EXPECT_EQ(penaltiesOn(ballNo(2)), 0);
    EXPECT_FALSE(f.entry().Entering()) << "still browsing, where the scorer was";
    prompter.answer(false, kOverLessThanSix);
  });
  EXPECT_TRUE(prompter.texts(ScriptedPrompter::Kind::Error).isEmpty()) << prompter.texts().join(u'|').toStdString();
  EXPECT_EQ(card().total.runs, 2 + 5 + 5);
}

}  // namespace
}  // namespace th::test
