// The ball-entry window's commands in an over it opened itself (New Over: the over is written
// with its first delivery) and in an over that was already there (Open Over): every correction
// must find the same over, number the next ball after the last, and leave its completion asked.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <QMessageBox>
#include <QTimer>

#include "BallEntryFixture.h"
#include "app/MessagePrompter.h"
#include "data/dmCricket.h"
#include "scoring/BallEntry.h"
#include "scoring/Overs.h"
#include "scoring/fmInningsEvent.h"

namespace th::test {
namespace {

using Kind = ScriptedPrompter::Kind;

class BallWindowCommands : public BallEntryWindow {
 protected:
  // The latest over of the innings, as stored.
  int latestOver() {
    return db.scalar(QStringLiteral("select max(rfOver) from OVER where rfInnings = %1").arg(innings)).asInt();
  }
  // "1,2,3": the over's ball numbers in order.
  QString ballNumbers(int over) {
    QStringList n;
    Query q(db.conn(), QStringLiteral("select inBallNo from BALL where rfOver = %1 order by inBallNo").arg(over));
    for (q.open(); !q.eof(); q.next()) n << q.fieldByIndex(0).asString();
    return n.join(u',');
  }
  // Two balls by the openers: a single, then a dot (so the second opener is on strike after it).
  void twoBalls(TfrmBall& f) {
    if (f.cboBatsman->currentData().toInt() == 0) {
      pick(f.cboBatsman, bat[0]);
      pick(f.cboNonStriker, bat[1]);
    }
    f.txRuns->setValue(1);
    f.btnSave->click();
    f.btnSave->click();
  }
};

// Each correction, in a window that opened the over itself and in one opened on it afterwards.
TEST_F(BallWindowCommands, EveryCorrectionFindsTheOverWhicheverWayTheWindowOpenedIt) {
  open();
  struct Case {
    const char* what;
    std::function<void(TfrmBall&)> act;
    QString numbers;   // the over's ball numbers afterwards
    int gridRows;      // rows the window lists afterwards
    int nextBall;      // the number the next delivery takes
    bool askedIfNew;   // completion asked on close in the window that opened the over
    bool askedIfOpened;
  };
  const std::vector<Case> cases = {
      {"team penalty on the dot ball",
       [&](TfrmBall& f) {
         f.btnUndo->click();
         f.grdBall->selectRow(1);
         auto penalty = whenModal<TfrmInningsEvent>([](TfrmInningsEvent& p) { p.btnSave->click(); });
         f.btnInningsEvent->click();
         EXPECT_TRUE(*penalty);
         f.btnNew->click();
       },
       QStringLiteral("1,2"), 2, 3, true, true},
      {"delete the single",
       [&](TfrmBall& f) {
         f.btnUndo->click();
         f.grdBall->selectRow(0);
         prompter.answer(true, kDeleteBallQuestion);
         f.btnDelete->click();
         EXPECT_TRUE(f.isVisible()) << "the over is still there";
         f.btnNew->click();
       },
       QStringLiteral("2"), 1, 3, true, true},
      {"move the dot ball up",
       [&](TfrmBall& f) {
         f.btnUndo->click();
         f.grdBall->selectRow(1);
         f.btnUp->click();
         f.btnNew->click();
       },
       QStringLiteral("1,2"), 2, 3, true, true},
      {"correct the single into a two",
       [&](TfrmBall& f) {
         f.btnUndo->click();
         f.grdBall->selectRow(0);
         f.btnEdit->click();
         f.txRuns->setValue(2);
         f.btnSave->click();
       },
       QStringLiteral("1,2"), 2, 3, true, true},
  };
  int turn = 0;
  for (const bool opened : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (opened ? ", opened on the over" : ", in the new over"));
      // Bowlers take turns, so each case has an over of its own.
      const int bowler = bowl[static_cast<size_t>(turn++ % 2)];
      prompter.clear();
      int over = 0;
      if (opened) {
        prompter.answer(true, kOverLessThanSix);
        inOver(0, bowler, [&](TfrmBall& f) { twoBalls(f); });
        over = latestOver();
      }
      const bool asked = opened ? c.askedIfOpened : c.askedIfNew;
      prompter.clear();
      inOver(over, bowler, [&](TfrmBall& f) {
        if (!opened) {
          twoBalls(f);
          over = latestOver();
        }
        // The dot ball's striker faces the next ball after every one of these corrections.
        const int onStrike = db.scalar(
            QStringLiteral("select rfTeamPlayer_Batter from BALL where rfOver = %1 and inBallNo = 2").arg(over)).asInt();
        c.act(f);
        EXPECT_EQ(f.entry().Over(), over);
        EXPECT_EQ(ballNumbers(over), c.numbers);
        EXPECT_EQ(f.grdBall->rowCount(), c.gridRows);
        EXPECT_EQ(f.entry().CurrentRow().inBallNo, c.nextBall);
        EXPECT_EQ(f.cboBatsman->currentData().toInt(), onStrike);
        if (asked) prompter.answer(true, kOverLessThanSix);
      });
      EXPECT_EQ(prompter.texts(Kind::Question).contains(kOverLessThanSix), asked);
      EXPECT_FALSE(prompter.texts(Kind::Information).contains(kOverDeleted));
      prompter.answers.clear();
      // Asked and answered Yes (or answered before): one bowler's completed over.
      EXPECT_EQ(db.scalar(QStringLiteral("select blCompleted from OVER where rfOver = %1").arg(over)).asInt(), 1);
    }
  }
  EXPECT_EQ(db.count(QStringLiteral("(select rfOver, inBallNo from BALL group by rfOver, inBallNo having count(*) > 1) D")), 0);
}

// The real question on closing a short over, answered with a habitual Enter: not completed.
TEST_F(BallWindowCommands, EnterOnTheShortOverQuestionLeavesItNotCompleted) {
  open();
  MessagePrompter real;
  TfrmBall f(*w->dfmCricket(), real, w.get());
  f.Open(innings, 0, QStringLiteral("0.0"), bowl[0]);
  f.show();
  processEvents();
  pick(f.cboBatsman, bat[0]);
  pick(f.cboNonStriker, bat[1]);
  for (int b = 0; b < 3; ++b) f.btnSave->click();
  QString asked;
  std::function<void()> pressEnter = [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      QTimer::singleShot(10, pressEnter);
      return;
    }
    asked = box->text();
    QTest::keyClick(box, Qt::Key_Return);
  };
  QTimer::singleShot(0, pressEnter);
  f.btnClose->click();
  EXPECT_EQ(asked, kOverLessThanSix);
  EXPECT_EQ(db.scalar(QStringLiteral("select blCompleted from OVER")).asInt(), 0);
  EXPECT_EQ(balls(), 3);
}

}  // namespace
}  // namespace th::test
