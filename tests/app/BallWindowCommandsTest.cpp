// The ball-entry window's commands in an over it opened itself (New Over: the over is written
// with its first delivery) and in an over that was already there (Open Over): every correction
// must find the same over, number the next ball after the last, and leave its completion asked.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QTimer>

#include "BallEntryFixture.h"
#include "widgets/fmMessagePrompter.h"
#include "data/dmCricket.h"
#include "scoring/BallEntry.h"
#include "scoring/Overs.h"
#include "scoring/fmInningsEvent.h"
#include "scoring/fmNextOver.h"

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
    bool askedIfOpened;  // ... and in one opened on it: only when its count changed
  };
  const std::vector<Case> cases = {
      {"team penalty on the dot ball",
       [&](TfrmBall& f) {
         f.btnUndo->click();
         f.grdBall->selectRow(1);
         auto penalty = whenModal<TfrmInningsEvent>([&](TfrmInningsEvent& p) {
           p.cbInnings->setCurrentIndex(p.cbInnings->findData(innings));
           p.btnSave->click();
         });
         f.btnInningsEvent->click();
         EXPECT_TRUE(*penalty);
         EXPECT_EQ(db.count(QStringLiteral("INNINGSEVENT"), QStringLiteral("rfBall = %1").arg(f.entry().CurrentRow().rfBall)), 1);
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
       QStringLiteral("1,2"), 2, 3, true, false},
      {"undo the last ball",
       [&](TfrmBall& f) {
         prompter.answer(true, kDeleteBallQuestion);
         key(f, Qt::Key_Z, Qt::ControlModifier);
         EXPECT_TRUE(f.isVisible());
         EXPECT_EQ(QApplication::focusWidget(), f.txRuns) << "straight on with the next ball";
       },
       QStringLiteral("1"), 1, 2, true, true},
      {"correct the single into a two",
       [&](TfrmBall& f) {
         f.btnUndo->click();
         f.grdBall->selectRow(0);
         f.btnEdit->click();
         f.txRuns->setValue(2);
         f.btnSave->click();
       },
       QStringLiteral("1,2"), 2, 3, true, false},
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

// The reminder after each further ball saved into a complete over, not after a correction that
// leaves it complete; it is the band, which a correction leaves on show, and no message box.
TEST_F(BallWindowCommands, TheOverReminderAfterEachFurtherBallButNotAfterACorrection) {
  db.exec(QStringLiteral("update CONTROLRECORD set blReminder = 1"));
  open();
  inOver(0, bowl[0], [&](TfrmBall& f) {
    pick(f.cboBatsman, bat[0]);
    pick(f.cboNonStriker, bat[1]);
    const struct {
      const char* what;
      std::function<void()> act;
      bool due;   // this save is reminded of
      bool band;  // the band on show after it
    } steps[] = {
        {"five balls", [&] { for (int b = 0; b < 5; ++b) f.btnSave->click(); }, false, false},
        {"a wide", [&] { f.chkWide->click(); f.btnSave->click(); }, false, false},
        {"the sixth legal ball", [&] { f.btnSave->click(); }, true, true},
        {"a seventh ball", [&] { f.btnSave->click(); }, true, true},
        {"a wide after it", [&] { f.chkWide->click(); f.btnSave->click(); }, true, true},
        {"a correction of the first ball",
         [&] {
           f.btnUndo->click();
           f.grdBall->selectRow(0);
           f.btnEdit->click();
           f.txRuns->setValue(2);
           f.btnSave->click();
         },
         false, true},
        {"a wide corrected into a legal ball: still complete",
         [&] {
           f.btnUndo->click();
           f.grdBall->selectRow(5);
           f.btnEdit->click();
           f.chkWide->click();
           f.btnSave->click();
         },
         false, true},
    };
    for (const auto& st : steps) {
      SCOPED_TRACE(st.what);
      st.act();
      EXPECT_EQ(f.entry().ReminderDue(), st.due);
      EXPECT_EQ(f.lblOverBowled->isVisible(), st.band);
      EXPECT_TRUE(prompter.texts(Kind::Error).isEmpty()) << prompter.texts().join(u'|').toStdString();
    }
  });
  EXPECT_FALSE(prompter.texts(Kind::Information).contains(kOverReminder));
  EXPECT_EQ(balls(), 9);
  EXPECT_EQ(card().total.runs, 3);  // the wide left and the corrected two
}

// The two Out boxes are one choice, whichever is ticked last; the row saved names the batsman the
// window shows as out.
TEST_F(BallWindowCommands, TheOutBoxesAreOneChoiceAndTheRowNamesTheBatsmanShownOut) {
  open();
  const struct {
    const char* what;
    bool strikerLast;  // the striker's box ticked after the non-striker's, or the other way round
    int code;          // the way out then chosen
    size_t striker, nonStriker;
  } cases[] = {
      {"non-striker's box, then the striker's", true, 1, 0, 1},
      {"striker's box, then the non-striker's", false, 5, 2, 3},
  };
  int turn = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    prompter.clear();
    prompter.answer(false, kOverLessThanSix);
    inOver(0, bowl[static_cast<size_t>(turn++ % 2)], [&](TfrmBall& f) {
      pick(f.cboBatsman, bat[c.striker]);
      pick(f.cboNonStriker, bat[c.nonStriker]);
      QCheckBox* first = c.strikerLast ? f.chkNonStrikerOut : f.chkStrikerOut;
      QCheckBox* last = c.strikerLast ? f.chkStrikerOut : f.chkNonStrikerOut;
      first->click();
      pick(f.cboDismissal, 5);
      last->click();
      EXPECT_TRUE(last->isChecked());
      EXPECT_FALSE(first->isChecked());
      // The list is the one for the batsman now out, and the way out is asked again.
      EXPECT_EQ(f.cboDismissal->currentData().toInt(), 0);
      EXPECT_EQ(f.cboDismissal->findData(1) >= 0, c.strikerLast) << "bowled is a way out of the striker only";
      EXPECT_EQ(f.cboDismissal->findData(13) >= 0, !c.strikerLast);
      const int shownOut = (c.strikerLast ? f.cboBatsman : f.cboNonStriker)->currentData().toInt();
      pick(f.cboDismissal, c.code);
      f.btnSave->click();
      EXPECT_TRUE(prompter.texts(Kind::Error).isEmpty()) << prompter.texts().join(u'|').toStdString();
      Query q(db.conn(), QStringLiteral("select first 1 rfTeamPlayer_Batter, rfTeamPlayer_NotOutBatter, blNonStrikerOut, "
                                        "rfDismissal from BALL order by rfBall desc"));
      q.open();
      th::BallRow saved;
      saved.rfTeamPlayer_Batter = q.fieldByIndex(0).asInt();
      saved.rfTeamPlayer_NotOutBatter = q.fieldByIndex(1).asInt();
      saved.blNonStrikerOut = q.fieldByIndex(2).asInt() == 1;
      saved.rfDismissal = q.fieldByIndex(3).asInt();
      EXPECT_EQ(saved.rfDismissal, c.code);
      EXPECT_EQ(dismissedBatsman(saved), shownOut);
    });
  }
  EXPECT_EQ(card().total.wickets, 2);
}

// After a wicket the next batsman in the batting order who has not batted is proposed; a
// batsman chosen instead hands the keys back to Runs, so the runs typed and Enter make the ball.
TEST_F(BallWindowCommands, AfterAWicketTheNextBatsmanInIsProposedAndTheKeysGoBackToRuns) {
  open();
  prompter.answer(false, kOverLessThanSix);
  inOver(0, bowl[0], [&](TfrmBall& f) {
    pick(f.cboBatsman, bat[0]);
    pick(f.cboNonStriker, bat[1]);
    // The opener at the other end retires (he has batted, so he is not proposed again later).
    f.chkNonStrikerOut->click();
    pick(f.cboDismissal, Dismissal::Retired);
    f.btnSave->click();
    EXPECT_EQ(f.cboNonStriker->currentData().toInt(), bat[1]) << "a retirement empties no place";
    pick(f.cboNonStriker, bat[2]);
    // Bowled: number 4 is the next who has not batted.
    f.chkStrikerOut->click();
    pick(f.cboDismissal, Dismissal::Bowled);
    f.btnSave->click();
    EXPECT_EQ(f.cboBatsman->currentData().toInt(), bat[3]);
    EXPECT_EQ(f.cboNonStriker->currentData().toInt(), bat[2]);
    EXPECT_EQ(QApplication::focusWidget(), f.txRuns);
    // The scorer sends in number 6 instead, from the keyboard: two keys down the list, then 2 and Enter.
    key(f, Qt::Key_K, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.cboBatsman);
    key(f, Qt::Key_Down);
    key(f, Qt::Key_Down);
    EXPECT_EQ(f.cboBatsman->currentData().toInt(), bat[5]);
    EXPECT_EQ(QApplication::focusWidget(), f.cboBatsman) << "choosing stays in the box";
    key(f, Qt::Key_2);
    EXPECT_EQ(QApplication::focusWidget(), f.txRuns);
    key(f, Qt::Key_Return);
    EXPECT_EQ(db.scalar(QStringLiteral("select first 1 rfTeamPlayer_Batter from BALL order by rfBall desc")).asInt(), bat[5]);
    EXPECT_EQ(db.scalar(QStringLiteral("select first 1 inRuns from BALL order by rfBall desc")).asInt(), 2);
    // Enter in a batsman box confirms him and goes back to Runs; a name picked from the list does too.
    key(f, Qt::Key_T, Qt::AltModifier);
    key(f, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.txRuns);
    EXPECT_EQ(balls(), 3);
    f.cboNonStriker->setFocus();
    f.cboNonStriker->setCurrentIndex(f.cboNonStriker->findData(bat[2]));
    emit f.cboNonStriker->activated(f.cboNonStriker->currentIndex());
    EXPECT_EQ(QApplication::focusWidget(), f.txRuns);
  });
}

// Undo Last Ball asks once each time, deletes as Delete does, and the card follows.
TEST_F(BallWindowCommands, UndoTheLastBallAsksOnceAndTheCardFollows) {
  open();
  inOver(0, bowl[0], [&](TfrmBall& f) {
    pick(f.cboBatsman, bat[0]);
    pick(f.cboNonStriker, bat[1]);
    f.txRuns->setValue(4);
    f.btnSave->click();
    f.txRuns->setValue(1);
    f.btnSave->click();
    EXPECT_EQ(card().total.runs, 5);
    const auto undo = [&](bool yes) {
      prompter.answer(yes, kDeleteBallQuestion);
      key(f, Qt::Key_Z, Qt::ControlModifier);
    };
    undo(false);
    EXPECT_EQ(balls(), 2);
    EXPECT_TRUE(f.entry().Inserting());
    EXPECT_EQ(f.entry().CurrentRow().inBallNo, 3);
    undo(true);
    EXPECT_EQ(balls(), 1);
    EXPECT_EQ(card().total.runs, 4);
    EXPECT_EQ(f.entry().CurrentRow().inBallNo, 2);
    EXPECT_EQ(f.cboBatsman->currentData().toInt(), bat[0]) << "the four's striker faces again";
    // The over's only ball: the over goes with it, as with Delete.
    undo(true);
    EXPECT_FALSE(f.isVisible());
  });
  EXPECT_EQ(prompter.texts(Kind::Question), QStringList(3, kDeleteBallQuestion));
  EXPECT_EQ(prompter.texts(Kind::Information), QStringList{kOverDeleted});
  EXPECT_EQ(balls(), 0);
  EXPECT_EQ(db.count(QStringLiteral("OVER")), 0);
  EXPECT_EQ(card().total.runs, 0);
}

// Once the over is complete, one key offers the next over with the bowlers who may bowl it, and
// the window goes on with it.
TEST_F(BallWindowCommands, NextOverOffersTheBowlersWhoMayBowlItAndGoesOnInTheWindow) {
  const int over1 = sixDots(1, bowl[1]);
  open();
  inOver(0, bowl[0], [&](TfrmBall& f) {
    for (int b = 0; b < 5; ++b) f.btnSave->click();
    EXPECT_FALSE(f.btnNextOver->isEnabled()) << "five balls";
    f.btnSave->click();
    ASSERT_TRUE(f.btnNextOver->isEnabled());
    QStringList offered;
    auto chooser = whenModal<TfrmNextOver>([&](TfrmNextOver& n) {
      EXPECT_EQ(n.windowTitle(), QStringLiteral("Next Over"));
      EXPECT_EQ(n.lblOver->text(), QStringLiteral("Over 3"));
      for (int i = 0; i < n.lstBowlers->count(); ++i) offered << n.lstBowlers->item(i)->text();
      // Enter takes the one proposed: the bowler of the over before.
      EXPECT_EQ(n.lstBowlers->currentItem()->data(Qt::UserRole).toInt(), bowl[1]);
      QTest::keyClick(n.lstBowlers, Qt::Key_Return);
    });
    key(f, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(*chooser);
    EXPECT_FALSE(offered.contains(f.entry().BowlerName(bowl[0]))) << "he bowled the over just finished";
    EXPECT_EQ(offered.size(), static_cast<int>(bowl.size()) - 1);
    EXPECT_EQ(f.entry().OverNo(), 3);
    EXPECT_EQ(f.entry().Bowler(), bowl[1]);
    EXPECT_TRUE(f.windowTitle().startsWith(QStringLiteral("Over 3 from Pavilion End - ") + f.entry().BowlerName(bowl[1])))
        << f.windowTitle().toStdString();
    EXPECT_EQ(f.grdBall->rowCount(), 0);
    EXPECT_FALSE(f.btnNextOver->isEnabled());
    EXPECT_TRUE(prompter.texts(Kind::Question).isEmpty()) << "six balls: complete without a question";
    // A dot off the last ball: the other batsman faces the new over.
    EXPECT_EQ(f.cboBatsman->currentData().toInt(), bat[0]);
    EXPECT_EQ(f.focusWidget(), f.txRuns);
    f.btnSave->click();
    prompter.answer(false, kOverLessThanSix);
  });
  EXPECT_EQ(db.scalar(QStringLiteral("select blCompleted from OVER where inOver = 2")).asInt(), 1);
  EXPECT_EQ(db.count(QStringLiteral("BALL B join OVER O on O.rfOver = B.rfOver"),
                     QStringLiteral("O.inOver = 3 and B.rfTeamPlayer_Bowler = %1").arg(bowl[1])), 1);
}

// A bowler who has bowled all the overs one bowler may is not offered, nor proposed, for the next
// (seen at the ground: the bowler of the over before, at his tenth, was proposed, and the card's
// warning box took the next ball's Enter).
TEST_F(BallWindowCommands, NextOverLeavesOutABowlerWhoHasBowledHisOvers) {
  db.exec(QStringLiteral("update MATCHTYPE set inMaxOversPerBowler = 1"));
  for (int o = 1; o <= 2; ++o) sixDots(o, bowl[static_cast<size_t>(o)]);
  open();
  inOver(0, bowl[3], [&](TfrmBall& f) {
    for (int b = 0; b < 6; ++b) f.btnSave->click();
    const auto offer = f.entry().NextOver();
    ASSERT_TRUE(offer.has_value());
    for (int gone : {bowl[1], bowl[2], bowl[3]})
      EXPECT_EQ(std::count(offer->bowlers.begin(), offer->bowlers.end(), gone), 0) << f.entry().BowlerName(gone).toStdString();
    EXPECT_EQ(offer->bowlers.size(), bowl.size() - 3);
    // Not the bowler of the over before (he has bowled his one over): the first who may.
    EXPECT_EQ(offer->proposed, bowl[0]);
  });
}

// No over follows the last of a limited-overs innings (one over here).
TEST_F(BallWindowCommands, NextOverIsNotOfferedAfterTheLastOverOfTheInnings) {
  db.exec(QStringLiteral("update MATCHTYPE set blLimitedOvers = 1, inMaxOvers = 1"));
  const int over1 = sixDots(1, bowl[1]);
  open();
  inOver(over1, bowl[1], [&](TfrmBall& f) {
    EXPECT_EQ(f.entry().LegitimateBalls(), 6);
    EXPECT_FALSE(f.btnNextOver->isEnabled()) << "its key does nothing while it is disabled";
  });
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
