// The ball-entry window on a real database, opened through the main window's New Over and Open
// Over wiring: deliveries entered from the keyboard, the save checks, who faces next, the clock,
// corrections (edit, move, delete) and the main card after each ball.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include "MainWindowFixture.h"
#include "data/dmCricket.h"
#include "scorecard/ScorecardEngine.h"
#include "scoring/Overs.h"
#include "scoring/fmBall.h"

namespace th::test {
namespace {

using Kind = ScriptedPrompter::Kind;

class BallEntryWindow : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    m = fb.standardMatch();
    InningsRow r;
    r.match = m.match;
    r.battingTeam = m.home.team;
    r.bowlingTeam = m.opposition.team;
    r.umpireFirst = m.umpireFirst;
    r.umpireSecond = m.umpireSecond;
    r.venueEndStart = m.venue.firstEnd;
    innings = fb.innings(r);
    bat = fb.inningsSide(innings, m.home);
    bowl = fb.inningsSide(innings, m.opposition);
  }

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

  int balls(const QString& where = QString()) {
    return db.count(QStringLiteral("BALL"), where);
  }
  const ScorecardModel& card() { return display().Model(); }

  StandardMatch m;
  int innings = 0;
  std::vector<int> bat, bowl;
};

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
    // The bowled striker's place is empty for the incoming batsman.
    EXPECT_EQ(f.cboBatsman->currentData().toInt(), 0);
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

}  // namespace
}  // namespace th::test
