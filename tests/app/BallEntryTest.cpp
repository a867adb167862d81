// The ball-entry window on a real database, opened through the main window's New Over and Open
// Over wiring: deliveries entered from the keyboard, the save checks, who faces next, the clock,
// corrections (edit, move, delete) and the main card after each ball.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QTimeEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include "BallEntryFixture.h"
#include "data/dmCricket.h"
#include "scorecard/ScorecardEngine.h"
#include "scoring/Overs.h"
#include "scoring/BallEntry.h"
#include "scoring/fmBall.h"
#include "scoring/fmMaintainTimes.h"
#include "scoring/fmOver.h"

namespace th::test {
namespace {

using Kind = ScriptedPrompter::Kind;

// The row last saved, as stored.
struct Stored {
  int batter, nonStriker, runs, wide, power, dismissal;
};

TEST_F(BallEntryWindow, CommonDeliveriesFromTheKeyboardWithTheCardFollowing) {
  open();
  prompter.answer(true, kOverLessThanSix);
  int keys = 0;
  const auto press = [&](TfrmBall& f, int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    key(f, k, mods);
    ++keys;
  };
  const auto last = [&] {
    const QString sql = QStringLiteral(
        "select first 1 rfTeamPlayer_Batter, rfTeamPlayer_NotOutBatter, inRuns, inWide, inPower, coalesce(rfDismissal, 0) "
        "from BALL order by inBallNo desc");
    Stored st{};
    Query q(db.conn(), sql);
    q.open();
    st = {q.fieldByIndex(0).asInt(), q.fieldByIndex(1).asInt(), q.fieldByIndex(2).asInt(), q.fieldByIndex(3).asInt(),
          q.fieldByIndex(4).asInt(), q.fieldByIndex(5).asInt()};
    return st;
  };
  QStringList keyCounts;
  inOver(0, bowl[0], [&](TfrmBall& f) {
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Over 1 from Pavilion End - ") + f.entry().BowlerName(bowl[0]) + QStringLiteral(" (0.0)"));
    // The first delivery of the innings: both places empty, to be chosen.
    EXPECT_EQ(f.cboBatsman->currentData().toInt(), 0);
    EXPECT_EQ(f.cboNonStriker->currentData().toInt(), 0);
    pick(f.cboBatsman, bat[0]);
    pick(f.cboNonStriker, bat[1]);
    f.txRuns->setFocus();

    struct Step {
      const char* what;
      std::vector<std::pair<int, Qt::KeyboardModifiers>> keys;
      int striker;  // proposed before the keys
      Stored stored;
      int total, wickets;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier, alt = Qt::AltModifier;
    const std::vector<Step> steps = {
        {"dot ball", {{Qt::Key_Return, none}}, bat[0], {bat[0], bat[1], 0, 0, 0, 0}, 0, 0},
        {"single", {{Qt::Key_1, none}, {Qt::Key_Return, none}}, bat[0], {bat[0], bat[1], 1, 0, 0, 0}, 1, 0},
        {"four", {{Qt::Key_4, alt}, {Qt::Key_Return, none}}, bat[1], {bat[1], bat[0], 4, 0, 100, 0}, 5, 0},
        {"wide", {{Qt::Key_W, alt}, {Qt::Key_Return, none}}, bat[1], {bat[1], bat[0], 0, 1, 0, 0}, 6, 0},
        {"bowled", {{Qt::Key_O, alt}, {Qt::Key_D, alt}, {Qt::Key_B, none}, {Qt::Key_Return, none}}, bat[1],
         {bat[1], bat[0], 0, 0, 0, 1}, 6, 1},
    };
    for (const Step& st : steps) {
      SCOPED_TRACE(st.what);
      EXPECT_EQ(f.cboBatsman->currentData().toInt(), st.striker);
      EXPECT_EQ(QApplication::focusWidget(), f.txRuns);
      keys = 0;
      for (auto [k, mods] : st.keys) press(f, k, mods);
      keyCounts << QStringLiteral("%1 %2").arg(QString::fromLatin1(st.what)).arg(keys);
      const Stored got = last();
      EXPECT_EQ(got.batter, st.stored.batter);
      EXPECT_EQ(got.nonStriker, st.stored.nonStriker);
      EXPECT_EQ(got.runs, st.stored.runs);
      EXPECT_EQ(got.wide, st.stored.wide);
      EXPECT_EQ(got.power, st.stored.power);
      EXPECT_EQ(got.dismissal, st.stored.dismissal);
      EXPECT_EQ(card().total.runs, st.total);
      EXPECT_EQ(card().total.wickets, st.wickets);
      EXPECT_TRUE(prompter.texts(Kind::Error).isEmpty()) << prompter.texts().join(u'|').toStdString();
    }
    // The bowled striker's place goes to the incoming batsman, number 3.
    EXPECT_EQ(f.cboBatsman->currentData().toInt(), bat[2]);
    EXPECT_EQ(f.cboNonStriker->currentData().toInt(), bat[0]);
    EXPECT_EQ(f.grdBall->rowCount(), 5);
  });
  EXPECT_EQ(balls(), 5);
  // Four legal balls: asked, answered Yes, completed by one bowler.
  EXPECT_EQ(db.scalar(QStringLiteral("select blCompleted from OVER")).asInt(), 1);
  EXPECT_EQ(card().bowling[0].wicketCount, 1);
  EXPECT_EQ(card().bowling[0].runsConceded, 6);
  ASSERT_EQ(card().fallOfWickets.size(), 1u);
  EXPECT_EQ(card().fallOfWickets[0].score, 6);
  std::printf("keystrokes: %s\n", qPrintable(keyCounts.join(QStringLiteral(", "))));
}

TEST_F(BallEntryWindow, RefusedSavesInTheirOrderWithMessageAndFocus) {
  const int over1 = firstOver(bowl[1]);
  open();
  const int before = balls();
  using Set = std::function<void(TfrmBall&)>;
  auto field = [](TfrmBall& f, const char* name, int v) { f.entry().Balls().setField(QString::fromLatin1(name), Value(v)); };
  struct Case {
    const char* what;
    int over;  // 0: a new over of the first bowler
    Set set;
    QString message;
    const char* focus;
  };
  const std::vector<Case> cases = {
      {"no striker", 0, [&](TfrmBall& f) { pick(f.cboBatsman, 0); }, QStringLiteral("The Striker must be selected"), "cboBatsman"},
      {"no non-striker", 0, [&](TfrmBall& f) { pick(f.cboNonStriker, 0); }, QStringLiteral("The Non Striker must be selected"),
       "cboNonStriker"},
      {"same batsmen", 0, [&](TfrmBall& f) { pick(f.cboNonStriker, bat[0]); },
       QStringLiteral("The Non Striker cannot be the same as the Striker"), "cboNonStriker"},
      {"power 100 without a four", 0, [&](TfrmBall& f) { field(f, "inPower", 100); field(f, "inRuns", 3); },
       QStringLiteral("Power is 100% but runs scored is not at least a 4"), "txPower"},
      {"power above 100 without a six", 0, [&](TfrmBall& f) { field(f, "inPower", 101); field(f, "inRuns", 5); },
       QStringLiteral("Power is more than 100% but runs scored is not at least a 6"), "txPower"},
      {"out without a method", 0, [&](TfrmBall& f) { f.chkStrikerOut->click(); },
       QStringLiteral("Dismissal Method must be selected"), "cboDismissal"},
      {"leg byes and runs", 0, [&](TfrmBall& f) { field(f, "inLegBye", 1); field(f, "inRuns", 1); },
       QStringLiteral("There are Leg Byes recorded - No runs can be entered against the Batsman"), "txRuns"},
      {"bye and leg bye", 0, [&](TfrmBall& f) { f.txLegByes->setValue(1); f.txByes->setValue(1); },
       QStringLiteral("A Bye and a Leg Bye cannot be recorded on this Ball"), "txByes"},
      {"byes and runs", 0, [&](TfrmBall& f) { f.txByes->setValue(2); f.txRuns->setValue(1); },
       QStringLiteral("There are Byes recorded - No runs can be entered against the Batsman"), "txRuns"},
      {"handled the ball with runs", 0,
       [&](TfrmBall& f) {
         f.txRuns->setValue(2);
         f.chkStrikerOut->click();
         pick(f.cboDismissal, 7);
       },
       QStringLiteral("An Event has been recorded - Cannot record Runs or Extras"), "cboDismissal"},
      {"bowled off a no-ball", 0,
       [&](TfrmBall& f) {
         f.chkNoBall->click();
         f.chkStrikerOut->click();
         field(f, "rfDismissal", 1);
       },
       QStringLiteral("A No Ball has been Bowled - the Batsman cannot be out in this manner"), "cboDismissal"},
      {"dismissing a striker who batted later", over1,
       [&](TfrmBall& f) {
         f.btnUndo->click();
         f.grdBall->selectRow(0);
         f.btnEdit->click();
         f.chkStrikerOut->click();
         pick(f.cboDismissal, 1);
       },
       QStringLiteral("The Striker has been included in Subsequent Overs - Cannot be dismissed here"), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prompter.clear();
    if (c.over) prompter.answer(false, kOverLessThanSix);
    inOver(c.over, bowl[0], [&](TfrmBall& f) {
      pick(f.cboBatsman, bat[0]);
      pick(f.cboNonStriker, bat[1]);
      c.set(f);
      f.btnSave->click();
      processEvents();
      EXPECT_EQ(prompter.texts(Kind::Error), QStringList{c.message});
      if (c.focus) EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.focus));
      // Still entering, entries kept.
      EXPECT_TRUE(f.entry().Entering());
      EXPECT_TRUE(f.btnSave->isEnabled());
    });
    EXPECT_EQ(balls(), before);
  }
}

TEST_F(BallEntryWindow, SameBowlerForConsecutiveOversIsRefusedOnSave) {
  firstOver(bowl[0]);
  open();
  inOver(0, bowl[0], [&](TfrmBall& f) {
    EXPECT_EQ(f.entry().OverNo(), 2);
    EXPECT_EQ(f.windowTitle().left(21), QStringLiteral("Over 2 from Far End -"));
    f.btnSave->click();
    EXPECT_EQ(prompter.texts(Kind::Error), QStringList{QStringLiteral("Cannot select the same bowler for consecutive Overs")});
  });
  EXPECT_EQ(db.count(QStringLiteral("OVER")), 1);
}

TEST_F(BallEntryWindow, WhoFacesNextAcrossOversAndWickets) {
  open();
  // Over 1: a single mid-over, a single off the last ball; over 2 starts with the same striker.
  prompter.answer(true, kOverLessThanSix);
  inOver(0, bowl[0], [&](TfrmBall& f) {
    pick(f.cboBatsman, bat[0]);
    pick(f.cboNonStriker, bat[1]);
    f.txRuns->setValue(1);
    f.btnSave->click();
    EXPECT_EQ(f.cboBatsman->currentData().toInt(), bat[1]);  // a single mid-over changes ends
    f.btn1->click();
    f.btnSave->click();
  });
  inOver(0, bowl[1], [&](TfrmBall& f) {
    // A single off the last ball of the over: the same batsman faces the next over.
    EXPECT_EQ(f.cboBatsman->currentData().toInt(), bat[1]);
    EXPECT_EQ(f.cboNonStriker->currentData().toInt(), bat[0]);
    // A dot ball; then a retirement (code 12) of the non-striker empties nothing.
    f.btnSave->click();
    f.chkNonStrikerOut->click();
    pick(f.cboDismissal, 12);
    f.btnSave->click();
    EXPECT_TRUE(prompter.texts(Kind::Error).isEmpty()) << prompter.texts().join(u'|').toStdString();
    EXPECT_EQ(f.cboBatsman->currentData().toInt(), bat[1]);
    EXPECT_EQ(f.cboNonStriker->currentData().toInt(), bat[0]);
    // Caught on the striker: his place goes to number 3, and he is no longer offered.
    f.chkStrikerOut->click();
    pick(f.cboDismissal, 2);
    pick(f.cboFielder, bowl[3]);
    f.btnSave->click();
    EXPECT_EQ(f.cboBatsman->currentData().toInt(), bat[2]);
    EXPECT_EQ(f.cboNonStriker->currentData().toInt(), bat[0]);
    EXPECT_EQ(f.cboBatsman->findData(bat[1]), -1);
    prompter.answer(false, kOverLessThanSix);
  });
  EXPECT_EQ(card().total.wickets, 1);
  EXPECT_EQ(card().total.runs, 2);
  // Over 2 had three legal balls and the answer No: not completed.
  EXPECT_EQ(db.scalar(QStringLiteral("select blCompleted from OVER where inOver = 2")).asInt(), 0);
}

TEST_F(BallEntryWindow, ExtrasAndTheShotControls) {
  open();
  prompter.answer(true, kOverLessThanSix);
  inOver(0, bowl[0], [&](TfrmBall& f) {
    pick(f.cboBatsman, bat[0]);
    pick(f.cboNonStriker, bat[1]);
    // A wide disables the shot controls and the leg byes; byes stay open.
    f.txRuns->setValue(3);
    f.chkWide->click();
    EXPECT_FALSE(f.txLegByes->isEnabled());
    EXPECT_FALSE(f.txRuns->isEnabled());
    EXPECT_FALSE(f.ww->isEnabled());
    EXPECT_FALSE(f.chkNoBall->isEnabled());
    EXPECT_TRUE(f.txByes->isEnabled());
    EXPECT_EQ(f.txRuns->value(), 0);
    f.txByes->setValue(2);
    f.btnSave->click();
    // Ticking 6 sets 6 runs and power 105; typing power 100 sets 4 runs and ticks 4.
    f.chk6->click();
    EXPECT_EQ(f.txRuns->value(), 6);
    EXPECT_EQ(f.txPower->value(), 105);
    EXPECT_TRUE(f.txRuns->isReadOnly());
    f.chk6->click();
    EXPECT_EQ(f.txPower->value(), 99);
    f.txPower->setValue(100);
    EXPECT_TRUE(f.chk4->isChecked());
    EXPECT_EQ(f.txRuns->value(), 4);
    f.btnSave->click();
    // A no-ball run out with a run is accepted; bowled is not offered on a no-ball.
    f.chkNoBall->click();
    EXPECT_FALSE(f.chkWide->isEnabled());
    f.txRuns->setValue(1);
    f.chkStrikerOut->click();
    EXPECT_EQ(f.cboDismissal->findData(1), -1);
    pick(f.cboDismissal, 5);
    f.btnSave->click();
    EXPECT_TRUE(prompter.texts(Kind::Error).isEmpty()) << prompter.texts().join(u'|').toStdString();
  });
  EXPECT_EQ(db.count(QStringLiteral("BALL"), QStringLiteral("inWide = 1 and inByes = 2 and inRuns = 0")), 1);
  EXPECT_EQ(db.count(QStringLiteral("BALL"), QStringLiteral("inNoBall = 1 and rfDismissal = 5 and inRuns = 1")), 1);
  // 3 wides, a four, a no-ball with a run: 3 + 4 + 1 + 1.
  EXPECT_EQ(card().total.runs, 9);
  EXPECT_EQ(card().total.wickets, 1);
}

TEST_F(BallEntryWindow, ClicksOnTheFieldPictureAt96Dpi) {
  open();
  prompter.answer(false, kOverLessThanSix);
  inOver(0, bowl[0], [&](TfrmBall& f) {
    if (f.ww->dpi() != 96.0) GTEST_SKIP() << "screen at " << f.ww->dpi() << " dpi";
    struct Click {
      QPoint at;  // from the centre (75, 75)
      int angle, power, runs;
    };
    const std::vector<Click> clicks = {{{0, -62}, 90, 100, 4}, {{0, 62}, 270, 100, 4}, {{-62, 0}, 0, 100, 4}, {{31, 0}, 180, 50, 0}};
    for (const Click& c : clicks) {
      f.chk4->setChecked(false);
      f.entry().Balls().setField(QStringLiteral("inRuns"), Value(0));
      f.entry().Balls().setField(QStringLiteral("inPower"), Value(0));
      QTest::mouseClick(f.ww, Qt::LeftButton, Qt::NoModifier, QPoint(75, 75) + c.at);
      EXPECT_EQ(f.txAngle->value(), c.angle) << c.at.x() << "," << c.at.y();
      EXPECT_EQ(f.txPower->value(), c.power);
      EXPECT_EQ(f.txRuns->value(), c.runs);
    }
  });
}

// A database fault on demand: the server refuses any delivery of nine runs.
void refuseNineRuns(TestDb& db) {
  db.exec(QStringLiteral("create exception E_TEST_REFUSED 'refused by the test'"));
  db.exec(QStringLiteral(
      "create trigger T_TEST_REFUSE for BALL before insert or update as begin "
      "if (new.inRuns = 9) then exception E_TEST_REFUSED; end"));
}

TEST_F(BallEntryWindow, FailedSaveKeepsEntriesOverAndMemoryAndClockFlag) {
  refuseNineRuns(db);
  db.exec(QStringLiteral("update INNINGS set blStopClock = 1 where rfInnings = %1").arg(innings));
  open();
  prompter.answer(false, kOverLessThanSix);
  inOver(0, bowl[0], [&](TfrmBall& f) {
    pick(f.cboBatsman, bat[0]);
    pick(f.cboNonStriker, bat[1]);
    f.txRuns->setValue(9);
    f.btnSave->click();
    const QStringList errors = prompter.texts(Kind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Error while saving record - "))) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("refused by the test")));
    // Nothing written, the pause flag still set, the entries kept for a retry.
    EXPECT_EQ(db.count(QStringLiteral("OVER")), 0);
    EXPECT_EQ(balls(), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("select blStopClock from INNINGS")).asInt(), 1);
    EXPECT_EQ(f.entry().Over(), 0);
    EXPECT_TRUE(f.entry().Entering());
    EXPECT_EQ(f.txRuns->value(), 9);
    EXPECT_EQ(f.cboBatsman->currentData().toInt(), bat[0]);
    // The retry goes to a new over that is really there; the flag goes with the delivery.
    f.txRuns->setValue(0);
    f.btnSave->click();
    EXPECT_EQ(prompter.texts(Kind::Error).size(), 1);
    EXPECT_EQ(db.count(QStringLiteral("BALL B join OVER O on O.rfOver = B.rfOver")), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("select blStopClock from INNINGS")).asInt(), 0);
    // A failed second delivery does not become the memory of the next one.
    f.txRuns->setValue(9);
    f.btnSave->click();
    EXPECT_EQ(prompter.texts(Kind::Error).size(), 2);
    f.btnUndo->click();
    f.btnNew->click();
    EXPECT_EQ(f.cboBatsman->currentData().toInt(), bat[0]);
  });
  EXPECT_EQ(balls(), 1);
}

TEST_F(BallEntryWindow, PauseAndSetClockStampTheNextDelivery) {
  open();
  const TDateTime t0 = encodeDate(2024, 1, 13) + 10.0 / 24;  // the innings' computer time
  const double minute = 1.0 / (24 * 60);
  auto matchTimeOf = [&](int ballNo) {
    Query q(db.conn(), QStringLiteral(
        "select B.dtTimeStamp, B.ftTimeOffset, I.dtInningsTimeStamp, I.dtComputerTimeStamp from BALL B "
        "join OVER O on O.rfOver = B.rfOver join INNINGS I on I.rfInnings = O.rfInnings where B.inBallNo = %1").arg(ballNo));
    q.open();
    InningsClock c;
    c.dtInningsTimeStamp = q.field(QStringLiteral("dtInningsTimeStamp")).asDateTime();
    c.dtComputerTimeStamp = q.field(QStringLiteral("dtComputerTimeStamp")).asDateTime();
    return *dtMatchTime(c, q.field(QStringLiteral("dtTimeStamp")).asDateTime(), q.field(QStringLiteral("ftTimeOffset")).asDouble());
  };
  prompter.answer(false, kOverLessThanSix);
  inOver(0, bowl[0], [&](TfrmBall& f) {
    TDateTime clock = t0 + 5 * minute;
    f.entry().Now = [&clock] { return clock; };
    pick(f.cboBatsman, bat[0]);
    pick(f.cboNonStriker, bat[1]);
    f.btnSave->click();
    // Paused for twenty minutes: the next delivery takes the previous one's match time.
    db.exec(QStringLiteral("update INNINGS set blStopClock = 1"));
    clock += 20 * minute;
    f.btnSave->click();
    EXPECT_NEAR(matchTimeOf(2), matchTimeOf(1), 1e-9);
    EXPECT_EQ(db.scalar(QStringLiteral("select blStopClock from INNINGS")).asInt(), 0);
    // The clock set to 11:30: the next delivery's match time is 11:30.
    const TDateTime set = encodeDate(2024, 1, 13) + 11.5 / 24;
    db.exec(QStringLiteral("update INNINGS set blSetClock = 1, dtSetClockTimeStamp = '2024-01-13 11:30:00'"));
    clock += 3 * minute;
    f.btnSave->click();
    EXPECT_NEAR(matchTimeOf(3), set, 1e-9);
    EXPECT_EQ(db.scalar(QStringLiteral("select blSetClock from INNINGS")).asInt(), 0);
    EXPECT_TRUE(prompter.texts(Kind::Error).isEmpty()) << prompter.texts().join(u'|').toStdString();
  });
}

// Two overs: over 1 of three dot balls by the second bowler, over 2 of one dot ball by the first.
TEST_F(BallEntryWindow, DeletingADelivery) {
  const int over1 = firstOver(bowl[1]);
  const int over2 = firstOver(bowl[0], 1);
  db.exec(QStringLiteral("update OVER set inOver = 2 where rfOver = %1").arg(over2));
  fb.commit();
  // The single delivery of over 1 is not alone; make over 2's delivery the only one of the last over.
  open();
  // Over 1 keeps its first delivery only after deleting the others; deleting that last one is refused.
  prompter.answer(true, kDeleteBallQuestion);
  prompter.answer(true, kDeleteBallQuestion);
  prompter.answer(false, kOverLessThanSix);
  inOver(over1, bowl[1], [&](TfrmBall& f) {
    f.btnUndo->click();
    for (int i = 0; i < 2; ++i) {
      f.grdBall->selectRow(f.grdBall->rowCount() - 1);
      f.btnDelete->click();
    }
    EXPECT_EQ(f.grdBall->rowCount(), 1);
    f.grdBall->selectRow(0);
    f.btnDelete->click();
    EXPECT_EQ(prompter.texts(Kind::Error), QStringList{QStringLiteral("Only the Last Over can be deleted")});
  });
  EXPECT_EQ(balls(QStringLiteral("rfOver = %1").arg(over1)), 1);
  // The only delivery of the last over: the over goes with it and the window closes.
  prompter.clear();
  prompter.answer(true, kDeleteBallQuestion);
  bool closedByDelete = false;
  inOver(over2, bowl[0], [&](TfrmBall& f) {
    f.btnUndo->click();
    f.grdBall->selectRow(0);
    f.btnDelete->click();
    closedByDelete = !f.isVisible();
  });
  EXPECT_TRUE(closedByDelete);
  EXPECT_EQ(prompter.texts(Kind::Information), QStringList{QStringLiteral("Over has been Deleted - Please select next Over")});
  EXPECT_EQ(db.count(QStringLiteral("OVER")), 1);
  EXPECT_EQ(balls(), 1);
  EXPECT_EQ(card().bowling[1].balls, 1);
}

TEST_F(BallEntryWindow, EditAndMoveCorrectDeliveriesAndResetTheBatsmensTimes) {
  const int over = fb.over(innings, 1, false);
  auto add = [&](int runs, int dismissal) {
    BallRow r;
    r.batter = bat[0];
    r.nonStriker = bat[1];
    r.bowler = bowl[0];
    r.runs = runs;
    r.dismissal = dismissal;
    return fb.ball(over, r);
  };
  const int dot = add(0, 0), four = add(4, 0);
  add(0, 5);  // run out of the striker on a dot ball
  const int last = add(1, 0);
  (void)last;
  // A wrong stored time in, which the card must derive again after any correction.
  db.exec(QStringLiteral("update TEAMPLAYER set dtTimeIn = '2024-01-13 08:00:00' where rfTeamPlayer = %1").arg(bat[1]));
  open();
  prompter.answer(false, kOverLessThanSix);
  inOver(over, bowl[0], [&](TfrmBall& f) {
    f.btnUndo->click();
    // Move the four up: the two deliveries change places, their times stay in order.
    const Value t1 = db.scalar(QStringLiteral("select dtTimeStamp from BALL where rfBall = %1").arg(dot));
    f.grdBall->selectRow(1);
    EXPECT_TRUE(f.btnUp->isEnabled());
    f.btnUp->click();
    EXPECT_EQ(db.scalar(QStringLiteral("select inBallNo from BALL where rfBall = %1").arg(four)).asInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("select inBallNo from BALL where rfBall = %1").arg(dot)).asInt(), 2);
    EXPECT_EQ(db.scalar(QStringLiteral("select dtTimeStamp from BALL where rfBall = %1").arg(four)), t1);
    EXPECT_EQ(f.grdBall->currentRow(), 0);
    // Moves around the run out are refused.
    f.grdBall->selectRow(3);
    f.btnUp->click();
    f.grdBall->selectRow(2);
    f.btnDown->click();
    f.grdBall->selectRow(1);
    f.btnDown->click();
    EXPECT_EQ(prompter.texts(Kind::Information),
              (QStringList{QStringLiteral("A batsman has been dismissed on the previous row - Cannot perform Move operation"),
                           QStringLiteral("A batsman has been dismissed on this row - Cannot perform Move operation"),
                           QStringLiteral("A batsman has been dismissed on the next row - Cannot perform Move operation")}));
    // Edit the dot ball into a two.
    f.grdBall->selectRow(1);
    f.btnEdit->click();
    EXPECT_EQ(QApplication::focusWidget(), f.cboBatsman);
    f.txRuns->setValue(2);
    f.btnSave->click();
    EXPECT_EQ(db.scalar(QStringLiteral("select inRuns from BALL where rfBall = %1").arg(dot)).asInt(), 2);
    EXPECT_EQ(card().total.runs, 7);
  });
  EXPECT_EQ(balls(), 4);
  // The wrong time was reset and derived again from the rows: the first delivery's match time.
  EXPECT_EQ(db.scalar(QStringLiteral("select extract(hour from dtTimeIn) from TEAMPLAYER where rfTeamPlayer = %1").arg(bat[1])).asInt(), 10);
}

// A move writes two rows; the server refuses the one written second (rows go in over order).
TEST_F(BallEntryWindow, AMoveRefusedAtItsSecondRowLeavesBothBallsAndTheNextMoveWorks) {
  db.exec(QStringLiteral("create table TEST_REFUSED (rfBall integer)"));
  db.exec(QStringLiteral("create exception E_TEST_REFUSED 'ball refused by the test'"));
  db.exec(QStringLiteral("create trigger T_TEST_REFUSE for BALL before update as begin "
                         "if (exists(select 1 from TEST_REFUSED R where R.rfBall = new.rfBall)) then exception E_TEST_REFUSED; end"));
  const struct {
    const char* what;
    int row;  // the row selected
    bool up;
    int refused;  // the row written second: the later of the two
  } cases[] = {{"up", 2, true, 2}, {"down", 0, false, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int over = fb.over(innings, 0, false);
    std::vector<int> keys;
    for (int runs : {0, 4, 1}) {
      BallRow r;
      r.batter = bat[0];
      r.nonStriker = bat[1];
      r.bowler = bowl[0];
      r.runs = runs;
      keys.push_back(fb.ball(over, r));
    }
    fb.commit();
    // Each ball's number and time, from the test's own connection (committed rows only).
    auto stored = [&] {
      QStringList rows;
      Query q(db.conn(), QStringLiteral("select rfBall, inBallNo, dtTimeStamp from BALL where rfOver = %1 order by rfBall").arg(over));
      for (q.open(); !q.eof(); q.next())
        rows << QStringLiteral("%1:%2:%3").arg(q.fieldByIndex(0).asInt()).arg(q.fieldByIndex(1).asInt()).arg(q.fieldByIndex(2).asDateTime(), 0, 'f', 8);
      return rows;
    };
    const QStringList before = stored();
    if (!w) open();
    prompter.clear();
    prompter.answer(false, kOverLessThanSix);
    db.exec(QStringLiteral("insert into TEST_REFUSED values (%1)").arg(keys[static_cast<size_t>(c.refused)]));
    inOver(over, bowl[0], [&](TfrmBall& f) {
      f.btnUndo->click();
      f.grdBall->selectRow(c.row);
      (c.up ? f.btnUp : f.btnDown)->click();
      const QStringList errors = prompter.texts(Kind::Error);
      ASSERT_EQ(errors.size(), 1);
      EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Error while saving record - "))) << errors[0].toStdString();
      EXPECT_TRUE(errors[0].contains(QStringLiteral("ball refused by the test")));
      EXPECT_EQ(f.grdBall->rowCount(), 3);
      EXPECT_EQ(f.grdBall->currentRow(), c.row) << "the ball stays where it was";
      // A commit of the window's transaction brings nothing of the failed move in.
      db.exec(QStringLiteral("delete from TEST_REFUSED"));
      w->dfmCricket()->dbCricket.commitRetaining();
      EXPECT_EQ(stored(), before);
      // The same move again goes through: the two balls exchange numbers and times, once.
      prompter.clear();
      f.grdBall->selectRow(c.row);
      (c.up ? f.btnUp : f.btnDown)->click();
      EXPECT_TRUE(prompter.texts(Kind::Error).isEmpty()) << prompter.texts().join(u'|').toStdString();
      EXPECT_EQ(f.grdBall->currentRow(), c.up ? c.row - 1 : c.row + 1);
    });
    QStringList expected = before;
    const int a = c.up ? c.row - 1 : c.row, b = a + 1;
    expected[a] = before[a].section(u':', 0, 0) + u':' + before[b].section(u':', 1);
    expected[b] = before[b].section(u':', 0, 0) + u':' + before[a].section(u':', 1);
    EXPECT_EQ(stored(), expected);
    EXPECT_EQ(db.count(QStringLiteral("(select rfOver, inBallNo from BALL group by rfOver, inBallNo having count(*) > 1) D")), 0);
  }
}

TEST_F(BallEntryWindow, TotalsWrittenBackOnCloseWithRefreshOnEachBallOff) {
  db.exec(QStringLiteral("update CONTROLRECORD set blRefreshOnEachBall = 'N', blReminder = 1"));
  open();
  inOver(0, bowl[0], [&](TfrmBall& f) {
    pick(f.cboBatsman, bat[0]);
    pick(f.cboNonStriker, bat[1]);
    for (int b = 0; b < 6; ++b) {
      f.txRuns->setValue(b == 5 ? 4 : 0);
      f.btnSave->click();
    }
    // Not refreshed ball by ball; the reminder after the sixth legitimate ball, in its band.
    EXPECT_EQ(card().total.runs, 0);
    EXPECT_TRUE(prompter.texts(Kind::Information).isEmpty());
    EXPECT_TRUE(f.lblOverBowled->isVisible());
    EXPECT_EQ(f.lblOverBowled->text(), QStringLiteral("A legitimate Over has been bowled - Please start a new Over"));
  });
  // Six legitimate balls: completed without a question; the totals written back at close.
  EXPECT_EQ(db.scalar(QStringLiteral("select blCompleted from OVER")).asInt(), 1);
  EXPECT_EQ(db.scalar(QStringLiteral("select inScore from INNINGS")).asInt(), 4);
  EXPECT_EQ(card().total.runs, 4);
}

TEST_F(BallEntryWindow, EditBowlerRefusesTheBowlerOfTheNextOrPreviousOver) {
  // Overs 1 to 6 bowled by bowlers 0, 1, 2, 3, 4, 5 in turn, one delivery each.
  std::vector<int> overs;
  for (int o = 1; o <= 6; ++o) {
    overs.push_back(fb.over(innings, o, true));
    BallRow r;
    r.batter = bat[0];
    r.nonStriker = bat[1];
    r.bowler = bowl[static_cast<size_t>(o - 1)];
    fb.ball(overs.back(), r);
  }
  open();
  auto edit = [&](int over, int from, int to, bool ok) {
    prompter.clear();
    auto ran = whenModal<TfrmOver>([&](TfrmOver& f) {
      EXPECT_EQ(f.windowTitle(), QStringLiteral("Edit Bowler"));
      EXPECT_EQ(f.cboBowlers->currentIndex(), from);
      f.cboBowlers->setCurrentIndex(to);
      f.btnOK->click();
      EXPECT_EQ(f.isVisible(), !ok);
    });
    w->windows.EditBowler(innings, overs[static_cast<size_t>(over - 1)], bowl[static_cast<size_t>(from)]);
    EXPECT_TRUE(*ran);
    EXPECT_EQ(prompter.texts(Kind::Error),
              ok ? QStringList{} : QStringList{QStringLiteral("Cannot select the same bowler for consecutive Overs")});
    return db.scalar(QStringLiteral("select rfTeamPlayer_Bowler from BALL where rfOver = %1").arg(overs[static_cast<size_t>(over - 1)])).asInt();
  };
  EXPECT_EQ(edit(5, 4, 5, false), bowl[4]);  // the bowler of over 6
  EXPECT_EQ(edit(5, 4, 3, false), bowl[4]);  // the bowler of over 4
  EXPECT_EQ(edit(1, 0, 1, false), bowl[0]);  // over 2
  EXPECT_EQ(edit(1, 0, 5, true), bowl[5]);
  EXPECT_EQ(edit(5, 4, 0, true), bowl[0]);
}

TEST_F(BallEntryWindow, BatsmansTimesSetClearedAndKeptThroughACorrection) {
  const int over = firstOver(bowl[0]);
  // The computer's clock runs an hour behind the match clock.
  db.exec(QStringLiteral("update INNINGS set dtComputerTimeStamp = '2024-01-13 09:00:00'"));
  open();
  auto times = [&](int key) {
    Query q(db.conn(), QStringLiteral("select dtTimeIn, dtTimeOut from TEAMPLAYER where rfTeamPlayer = %1").arg(key));
    q.open();
    return std::pair{q.fieldByIndex(0), q.fieldByIndex(1)};
  };
  auto inWindow = [&](int key, const std::function<void(TfrmMaintainTimes&)>& act) {
    auto ran = whenModal<TfrmMaintainTimes>(act);
    w->windows.BatsmanTime(key);
    EXPECT_TRUE(*ran);
  };
  // A batsman who never batted, saved untouched: both times stay empty (null), not 0.
  inWindow(bat[5], [&](TfrmMaintainTimes& f) {
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Maintain Batsman's Time"));
    EXPECT_FALSE(f.btnApply->isEnabled());
    f.btnOk->click();
    EXPECT_FALSE(f.isVisible());
  });
  EXPECT_TRUE(times(bat[5]).first.isNull());
  EXPECT_TRUE(times(bat[5]).second.isNull());
  // "Current Time" is the match time; a date before the match is refused; clearing stores null.
  inWindow(bat[0], [&](TfrmMaintainTimes& f) {
    f.Now = [] { return encodeDateTime(2024, 1, 13, 10, 41, 25); };
    f.btnTimeIn->click();
    EXPECT_EQ(f.dtTimeIn->time(), QTime(11, 41));
    EXPECT_EQ(f.dtDateIn->date(), QDate(2024, 1, 13));
    f.dtDateIn->setDate(QDate(2024, 1, 12));
    f.btnApply->click();
    EXPECT_EQ(prompter.texts(Kind::Error), QStringList{QStringLiteral("In Date earlier than the Match Start Date")});
    f.dtDateIn->setDate(QDate(2024, 1, 13));
    f.btnClearOut->click();
    f.btnApply->click();
    EXPECT_FALSE(f.btnApply->isEnabled());
  });
  EXPECT_DOUBLE_EQ(times(bat[0]).first.asDateTime(), encodeDateTime(2024, 1, 13, 11, 41));
  EXPECT_TRUE(times(bat[0]).second.isNull());
  // A correction of a delivery resets the stamped times, not the one set by hand.
  db.exec(QStringLiteral("update TEAMPLAYER set dtTimeIn = '2024-01-13 07:00:00' where rfTeamPlayer = %1").arg(bat[1]));
  prompter.answer(false, kOverLessThanSix);
  inOver(over, bowl[0], [&](TfrmBall& f) {
    f.btnUndo->click();
    f.grdBall->selectRow(0);
    f.btnEdit->click();
    f.txRuns->setValue(2);
    f.btnSave->click();
  });
  EXPECT_DOUBLE_EQ(times(bat[0]).first.asDateTime(), encodeDateTime(2024, 1, 13, 11, 41));
  EXPECT_EQ(db.scalar(QStringLiteral("select extract(hour from dtTimeIn) from TEAMPLAYER where rfTeamPlayer = %1").arg(bat[1])).asInt(), 11);
}


TEST_F(BallEntryWindow, TimesSetByHandOutliveTheRunAndClearingOneHandsItBack) {
  const int over = firstOver(bowl[0]);
  open();
  auto time = [&](int key) {
    const Value v = db.scalar(QStringLiteral("select dtTimeIn from TEAMPLAYER where rfTeamPlayer = %1").arg(key));
    return v.isNull() ? QString() : formatDateTime(v.asDateTime(), QStringLiteral("hh:mm"));
  };
  auto marks = [&](int key) {
    return db.scalar(QStringLiteral("select coalesce(blTimeInCorrected, 0) * 10 + coalesce(blTimeOutCorrected, 0) "
                                    "from TEAMPLAYER where rfTeamPlayer = %1").arg(key)).asInt();
  };
  auto inWindow = [&](int key, const std::function<void(TfrmMaintainTimes&)>& act) {
    auto ran = whenModal<TfrmMaintainTimes>(act);
    w->windows.BatsmanTime(key);
    EXPECT_TRUE(*ran);
  };
  // Both openers were stamped with the first ball's match time.
  const QString stamped = time(bat[1]);
  ASSERT_EQ(stamped, QStringLiteral("10:00"));
  ASSERT_EQ(time(bat[0]), stamped);

  // The card's own stamp saved untouched (shown to the minute) stays the card's; a typed time is
  // marked as set by hand, the empty time out is not.
  db.exec(QStringLiteral("update TEAMPLAYER set dtTimeIn = '2024-01-13 10:00:40' where rfTeamPlayer = %1").arg(bat[1]));
  inWindow(bat[1], [&](TfrmMaintainTimes& f) { f.btnOk->click(); });
  EXPECT_EQ(marks(bat[1]), 0);
  inWindow(bat[0], [&](TfrmMaintainTimes& f) {
    f.dtTimeIn->setTime(QTime(9, 55));
    f.btnOk->click();
  });
  EXPECT_EQ(time(bat[0]), QStringLiteral("09:55"));
  EXPECT_EQ(marks(bat[0]), 10);

  // A correction of a delivery, with a wrong stamp stored for the other opener.
  auto correctBall = [&](int row, int runs) {
    db.exec(QStringLiteral("update TEAMPLAYER set dtTimeIn = '2024-01-13 07:00:00' where rfTeamPlayer = %1").arg(bat[1]));
    prompter.clear();
    prompter.answer(false, kOverLessThanSix);
    inOver(over, bowl[0], [&](TfrmBall& f) {
      f.btnUndo->click();
      f.grdBall->selectRow(row);
      f.btnEdit->click();
      f.txRuns->setValue(runs);
      f.btnSave->click();
    });
    EXPECT_TRUE(prompter.texts(Kind::Error).isEmpty()) << prompter.texts().join(u'|').toStdString();
  };
  correctBall(0, 2);
  EXPECT_EQ(time(bat[0]), QStringLiteral("09:55"));
  EXPECT_EQ(time(bat[1]), stamped);

  // The next run of the program, on the same file: the mark came with the row.
  w->close();
  w.reset();
  open();
  correctBall(1, 1);
  EXPECT_EQ(time(bat[0]), QStringLiteral("09:55"));
  EXPECT_EQ(time(bat[1]), stamped);
  EXPECT_EQ(card().batting[0].in, QStringLiteral("09:55"));
  EXPECT_EQ(card().batting[1].in, stamped);

  // Cleared in the window, the time is the card's again: a correction stamps it from the rows.
  inWindow(bat[0], [&](TfrmMaintainTimes& f) {
    f.btnClearIn->click();
    f.btnOk->click();
  });
  EXPECT_EQ(marks(bat[0]), 0);
  EXPECT_EQ(time(bat[0]), QString());
  db.exec(QStringLiteral("update TEAMPLAYER set dtTimeIn = '2024-01-13 07:00:00' where rfTeamPlayer = %1").arg(bat[0]));
  correctBall(2, 3);
  EXPECT_EQ(time(bat[0]), stamped);
}

}  // namespace
}  // namespace th::test
