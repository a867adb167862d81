#pragma once
// A standard match with its first innings and both sides, the main window on it, and the
// ball-entry window opened the way the main window opens it (a new over of a bowler, or an over
// already there) for a test to act in.
#include <QComboBox>
#include <QTest>

#include "MainWindowFixture.h"
#include "scorecard/ScorecardEngine.h"
#include "scoring/fmBall.h"

namespace th::test {

class BallEntryWindow : public InningsOnMainWindow {
 protected:
  TfrmMain& open() {
    start();
    openInnings(m.season, m.grade, m.match, innings);
    prompter.clear();
    return *w;
  }

  // Opens the window for the over (0: a new over of the bowler) and acts in it; the window is
  // closed afterwards if the act left it open.
  void inOver(int rfOver, int bowler, const std::function<void(TfrmBall&)>& act) {
    auto ran = whenModal<TfrmBall>([act](TfrmBall& f) {
      QApplication::setActiveWindow(&f);
      f.activateWindow();
      processEvents();
      act(f);
    });
    w->windows.BallEntry(innings, rfOver, QStringLiteral("0.0"), bowler);
    EXPECT_TRUE(*ran);
  }

  static void key(TfrmBall& f, int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &f;
    QTest::keyClick(target, static_cast<Qt::Key>(k), mods);
    processEvents();
  }
  static void pick(QComboBox* c, int key) { c->setCurrentIndex(c->findData(key)); }

  // Over `inOver` of `dots` dot balls by `bowler`, all faced by the opener.
  int dotOver(int inOver, int bowler, int dots, bool completed) {
    const int over = fb.over(innings, inOver, completed);
    for (int b = 0; b < dots; ++b) {
      BallRow r;
      r.batter = bat[0];
      r.nonStriker = bat[1];
      r.bowler = bowler;
      fb.ball(over, r);
    }
    return over;
  }
  // An over already bowled: over 1 by `bowler`, `ballsInIt` dot balls faced by the opener.
  int firstOver(int bowler, int ballsInIt = 3) { return dotOver(1, bowler, ballsInIt, false); }
  // A completed over numbered inOver: six dots to the openers by the bowler.
  int sixDots(int inOver, int bowler) { return dotOver(inOver, bowler, 6, true); }

  int balls(const QString& where = QString()) { return db.count(QStringLiteral("BALL"), where); }
  const ScorecardModel& card() { return display().Model(); }
};

}  // namespace th::test
