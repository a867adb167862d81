// "A legitimate Over has been bowled": the ball window says it in a band that never takes the
// keyboard, so keys typed at full speed after the sixth ball (the next over's key, or the next
// ball for a scorer who goes on) all do what they were typed for. The real message boxes are
// used, so a box that took the keyboard would show here as lost or mis-filed balls.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>

#include "BallEntryFixture.h"
#include "TypeAhead.h"
#include "widgets/fmMessagePrompter.h"
#include "data/dmCricket.h"
#include "scoring/BallEntry.h"
#include "scoring/Overs.h"
#include "scoring/fmNextOver.h"

namespace th::test {
namespace {

// Answers every real message box that stays up (Enter on it: its default button), noting its
// text, so that a box no key reached cannot hang the test.
class BoxWatch {
 public:
  BoxWatch() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) {
        waited_ = 0;
        return;
      }
      if (++waited_ < 20) return;  // a second: keys typed meanwhile reach it first
      waited_ = 0;
      seen << box->text();
      box->defaultButton() ? box->defaultButton()->click() : box->reject();
    });
    timer_.start(50);
  }
  QStringList seen;

 private:
  QTimer timer_;
  int waited_ = 0;
};

class OverBand : public BallEntryWindow {
 protected:
  static QLabel* band(TfrmBall& f) { return f.findChild<QLabel*>(QStringLiteral("lblOverBowled")); }
  static bool shown(TfrmBall& f) { return band(f) && band(f)->isVisible(); }
  // "inOver.inBallNo:runs" of every ball of the innings, in order.
  QStringList stored() {
    QStringList out;
    Query q(db.conn(), QStringLiteral("select O.inOver, B.inBallNo, B.inRuns from BALL B join OVER O on O.rfOver = B.rfOver "
                                      "where O.rfInnings = %1 order by O.inOver, B.inBallNo").arg(innings));
    for (q.open(); !q.eof(); q.next())
      out << QStringLiteral("%1.%2:%3").arg(q.fieldByIndex(0).asInt()).arg(q.fieldByIndex(1).asInt()).arg(q.fieldByIndex(2).asInt());
    return out;
  }
};

TEST_F(OverBand, KeysTypedAtFullSpeedAfterTheSixthBallAreAllStoredAsTyped) {
  db.exec(QStringLiteral("update CONTROLRECORD set blReminder = 1"));
  const QStringList firstOver = {"1.1:0", "1.2:0", "1.3:0", "1.4:0", "1.5:0", "1.6:1"};
  const struct {
    const char* what;
    QStringList after;  // typed straight after the sixth ball's Enter
    QStringList then;   // typed at full speed into the new over, after Enter in Next Over
    QStringList balls;  // the innings as stored afterwards
    bool band;          // the band on show at the end
    int overNo;         // the window's over at the end
  } cases[] = {
      // Next Over; then, once its window shows, Enter for the proposed bowler, and a two and a
      // dot in the new over.
      {"the next over", {"Ctrl+Shift+N"}, {"2", "Return", "Return"}, firstOver + QStringList{"2.1:2", "2.2:0"}, false, 2},
      // The umpire gave a seventh ball: the scorer goes on; the band comes again after it.
      {"a seventh ball", {"3", "Return"}, {}, firstOver + QStringList{"1.7:3"}, true, 1},
  };
  open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    db.exec(QStringLiteral("delete from OVER where rfInnings = %1").arg(innings));
    db.conn().commitRetaining();
    BoxWatch boxes;
    MessagePrompter real;
    TfrmBall f(*w->dfmCricket(), real, w.get());
    f.Open(innings, 0, QStringLiteral("0.0"), bowl[0]);
    f.show();
    QApplication::setActiveWindow(&f);
    f.activateWindow();
    processEvents();
    pick(f.cboBatsman, bat[0]);
    pick(f.cboNonStriker, bat[1]);
    f.txRuns->setFocus();
    processEvents();

    TypeAhead keys;
    // A window the keys opened is typed into as soon as it has the keyboard, and the ball window
    // again once it has it back on the new over.
    int stage = 0;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      QWindow* focus = QGuiApplication::focusWindow();
      if (stage == 0 && qobject_cast<TfrmNextOver*>(modal) && focus == modal->windowHandle()) {
        ++stage;
        keys.type(strokesOf({"Return"}));
      } else if (stage == 1 && !modal && focus == f.windowHandle() && f.entry().OverNo() == 2) {
        ++stage;
        keys.type(strokesOf(c.then));
      }
    });
    if (!c.then.isEmpty()) look.start(20);
    keys.typeAndWait(strokesOf(QStringList{"Return", "Return", "Return", "Return", "Return", "1", "Return"} + c.after));
    const int strokes = 7 + static_cast<int>(c.after.size()) + (c.then.isEmpty() ? 0 : 1 + static_cast<int>(c.then.size()));
    QTest::qWaitFor([&] { return keys.Typed() == strokes; }, 10000);
    processEvents();
    EXPECT_EQ(keys.Dropped(), 0);
    EXPECT_EQ(stored(), c.balls);
    EXPECT_TRUE(boxes.seen.isEmpty()) << boxes.seen.join(u'|').toStdString();
    EXPECT_EQ(f.entry().OverNo(), c.overNo);
    // The band: the message as it reads, taking no focus; the keyboard stays in Runs.
    ASSERT_NE(band(f), nullptr);
    EXPECT_EQ(shown(f), c.band);
    EXPECT_EQ(band(f)->text(), kOverReminder);
    EXPECT_EQ(band(f)->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(QGuiApplication::focusWindow(), f.windowHandle());
    EXPECT_EQ(QApplication::focusWidget(), f.txRuns);

    // Closing asks about the short new over as before (Enter: No), and nothing else.
    f.btnClose->click();
    for (int i = 0; i < 60 && f.isVisible(); ++i) processEvents();
    EXPECT_EQ(boxes.seen, c.overNo == 2 ? QStringList{kOverLessThanSix} : QStringList{});
  }
}

// The band stays until the next ball or the over is closed: a refused ball and a correction leave
// it; a ball taken back below six and the next over take it away; an over opened when it was
// already complete shows none after a correction; with the reminder switched off there is none.
TEST_F(OverBand, TheBandStaysUntilTheNextBallOrTheOverIsClosed) {
  db.exec(QStringLiteral("update CONTROLRECORD set blReminder = 1"));
  open();
  int over1 = 0;
  inOver(0, bowl[0], [&](TfrmBall& f) {
    pick(f.cboBatsman, bat[0]);
    pick(f.cboNonStriker, bat[1]);
    for (int b = 0; b < 5; ++b) f.btnSave->click();
    EXPECT_FALSE(shown(f)) << "five balls";
    const int narrowest = f.minimumSizeHint().width();
    f.btnSave->click();
    EXPECT_TRUE(shown(f)) << "the sixth";
    // It wraps: the window needs no more width than before, so it still fits beside the card.
    EXPECT_LE(f.minimumSizeHint().width(), narrowest);
    // Refused: no ball, the band stays.
    f.chkStrikerOut->click();
    f.btnSave->click();
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Error), QStringList{QStringLiteral("Dismissal Method must be selected")});
    EXPECT_TRUE(shown(f)) << "a refused ball";
    f.btnUndo->click();
    // A correction of a ball of the complete over: not a new ball, the band stays.
    f.grdBall->selectRow(0);
    f.btnEdit->click();
    f.txRuns->setValue(2);
    f.btnSave->click();
    EXPECT_TRUE(shown(f)) << "a correction";
    // Undo Last Ball: five balls left, the over is not complete.
    prompter.answer(true, kDeleteBallQuestion);
    f.btnUndoLast->click();
    EXPECT_FALSE(shown(f)) << "taken back";
    f.btnSave->click();
    EXPECT_TRUE(shown(f)) << "the sixth again";
    over1 = f.entry().Over();
    // The next over: gone.
    auto chooser = whenModal<TfrmNextOver>([](TfrmNextOver& n) { n.btnOK->click(); });
    f.btnNextOver->click();
    EXPECT_TRUE(*chooser);
    EXPECT_EQ(f.entry().OverNo(), 2);
    EXPECT_FALSE(shown(f)) << "the next over";
  });
  EXPECT_TRUE(prompter.texts(ScriptedPrompter::Kind::Information).isEmpty()) << prompter.texts().join(u'|').toStdString();

  // Opened on the complete over: a correction is no reason to remind.
  inOver(over1, bowl[0], [&](TfrmBall& f) {
    EXPECT_FALSE(shown(f)) << "opened";
    f.btnUndo->click();
    f.grdBall->selectRow(1);
    f.btnEdit->click();
    f.txRuns->setValue(3);
    f.btnSave->click();
    EXPECT_FALSE(shown(f)) << "corrected";
  });

  // Switched off: a seventh ball brings no band.
  db.exec(QStringLiteral("update CONTROLRECORD set blReminder = 0"));
  db.conn().commitRetaining();
  inOver(over1, bowl[0], [&](TfrmBall& f) {
    f.btnSave->click();
    EXPECT_EQ(f.entry().SavedCount(), 7);
    EXPECT_FALSE(shown(f)) << "switched off";
  });
  EXPECT_TRUE(prompter.texts(ScriptedPrompter::Kind::Information).isEmpty()) << prompter.texts().join(u'|').toStdString();
}

}  // namespace
}  // namespace th::test

namespace th::test {
namespace {

// The card's warning of a bowler past his overs, reached from a ball just saved, is a band of the
// ball window too: the next ball typed at once is stored, and no box is shown.
TEST_F(OverBand, TheCardsOverLimitWarningIsABandThatTakesNoKeys) {
  db.exec(QStringLiteral("update MATCHTYPE set inMaxOversPerBowler = 1"));
  for (int o = 1; o <= 2; ++o) sixDots(o, bowl[static_cast<size_t>(o - 1)]);
  open();
  prompter.answer(false, kOverLessThanSix);
  inOver(0, bowl[0], [&](TfrmBall& f) {
    TypeAhead keys;
    keys.typeAndWait(strokesOf({"1", "Return", "Return"}));
    EXPECT_EQ(keys.Dropped(), 0);
    EXPECT_EQ(stored().mid(12), (QStringList{"3.1:1", "3.2:0"}));
    EXPECT_TRUE(f.lblCardNotice->isVisible());
    EXPECT_EQ(f.lblCardNotice->text(), QStringLiteral("A Bowler has exceeded the maximum allowable Overs set in the Match Type"));
    EXPECT_EQ(f.lblCardNotice->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(QApplication::focusWidget(), f.txRuns);
  });
  // Once the window has closed (its band would not be seen), and away from it, the card says it
  // as before.
  const QString warning = QStringLiteral("A Bowler has exceeded the maximum allowable Overs set in the Match Type");
  EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Information), QStringList{warning});
  display().Refresh(innings, 0);
  EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Information), QStringList(2, warning));
}

}  // namespace
}  // namespace th::test
