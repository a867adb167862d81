// A whole limited-overs match scored from the keyboard alone, as a scorer types it at the ground:
// the main window's New Over on the highlighted bowler, the ball window's quick keys, corrections
// and Undo, Next Over, a team penalty, the end of the first innings, the chase to the target. The
// keys go to whichever window and widget has the keyboard, through the real message boxes and
// windows; before typing into a window that has just opened, the scorer waits until it has the
// keyboard, as one does at the ground (keys typed before a window is there are lost to it). The
// card is checked after every over against a tally kept by hand.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>

#include "BallEntryFixture.h"
#include "KeyboardSteps.h"
#include "MainWindowFixture.h"
#include "TypeAhead.h"
#include "data/dmCricket.h"
#include "scorecard/ScorecardEngine.h"
#include "scoring/BallEntry.h"
#include "scoring/Overs.h"
#include "scoring/fmBall.h"
#include "scoring/fmCloseInnings.h"
#include "scoring/fmInningsEvent.h"
#include "scoring/fmMaintainInnings.h"
#include "scoring/fmNextOver.h"

namespace th::test {
namespace {

// ---- The hand tally ----------------------------------------------------------------------------
struct Batted {
  int position;
  int runs;
  int balls;
  const char* howOut;  // how the card says he went; "" while in
};
struct Bowled {
  int position;  // in the bowling list
  const char* overs;
  int maidens;
  int runs;
  int wickets;
};
struct AfterOver {
  const char* when;
  int total;
  int wickets;
  const char* runRate;
  std::vector<int> overRuns;  // the overs table
  std::vector<Batted> batsmen;
  std::vector<Bowled> bowlers;
};

// Northcote bats first, Southbank chases; each side's squad in batting order.
const char* const kNorthcote[][2] = {{"Marcus", "Trescothick"}, {"Nick", "Knight"},   {"Michael", "Vaughan"},
                                     {"Nasser", "Hussain"},     {"Alec", "Stewart"},  {"Paul", "Collingwood"},
                                     {"Andrew", "Flintoff"},    {"Ian", "Blackwell"}, {"Craig", "White"},
                                     {"Darren", "Gough"},       {"James", "Anderson"}};
const char* const kSouthbank[][2] = {{"Matthew", "Hayden"}, {"Simon", "Katich"},   {"Ricky", "Ponting"},  {"Damien", "Martyn"},
                                     {"Andrew", "Symonds"}, {"Michael", "Bevan"},  {"Adam", "Gilchrist"}, {"Shane", "Warne"},
                                     {"Brett", "Lee"},      {"Brendon", "Julian"}, {"Stuart", "Clark"}};

class WholeMatchKeys : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    MatchTypeRow threeOvers;
    threeOvers.maxOvers = 3;
    m = fb.standardMatch(threeOvers);
    for (size_t i = 0; i < 11; ++i) {
      name(m.home.players[i], kNorthcote[i]);
      name(m.opposition.players[i], kSouthbank[i]);
    }
    InningsRow r;
    r.match = m.match;
    r.battingTeam = m.home.team;
    r.bowlingTeam = m.opposition.team;
    r.umpireFirst = m.umpireFirst;
    r.umpireSecond = m.umpireSecond;
    r.venueEndStart = m.venue.firstEnd;
    first = fb.innings(r);
    fb.inningsSide(first, m.home);
    fb.inningsSide(first, m.opposition);
    // The program opens on the innings it was last on.
    Settings::write(Hive::User, TfrmMain::kLastInnings, QString::number(first));
  }
  void name(int player, const char* const n[2]) {
    db.exec(QStringLiteral("update PLAYER set txFirstName = '%1', txLastName = '%2' where rfPlayer = %3")
                .arg(QString::fromLatin1(n[0]), QString::fromLatin1(n[1]))
                .arg(player));
  }

  // The main window on the database, with the real message boxes.
  void startWithBoxes() {
    fb.commit();
    Settings::write(Hive::Machine, QStringLiteral("Database"), db.path());
    Settings::write(Hive::User, QStringLiteral("TV_Width"), QStringLiteral("360"));
    w = std::make_unique<TfrmMain>(boxes);
    w->resize(1280, 800);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    ASSERT_NE(w->dfmCricket(), nullptr) << boxes.shown.join(u'|').toStdString();
    ASSERT_EQ(w->SelectedKey(), first);
  }

  // ---- What the scorer looks at ----
  TfrmBall* ballWindow() { return withKeyboard<TfrmBall>(); }
  // The ball window ready for the next ball: the keyboard in Runs.
  std::function<bool()> readyForBall(const QString& caption = QString()) {
    return [this, caption] {
      TfrmBall* f = ballWindow();
      return f && QApplication::focusWidget() == f->txRuns && (caption.isEmpty() || f->windowTitle().startsWith(caption));
    };
  }
  std::function<bool()> box(const QString& text) {
    return [text] {
      auto* b = withKeyboard<QMessageBox>();
      return b && b->text() == text;
    };
  }
  std::function<bool()> mainWindow() {
    return [this] {
      if (QApplication::activeModalWidget() || QGuiApplication::focusWindow() != w->windowHandle()) return false;
      QWidget* f = QApplication::focusWidget();
      return f && f->window() == w.get();
    };
  }

  void type(const QStringList& strokes) { keys.type(strokesOf(strokes)); }
  // "Alt+K M Return": the strokes of a burst, as typed.
  void type(const char* strokes) { type(QString::fromLatin1(strokes).split(u' ', Qt::SkipEmptyParts)); }

  // The steps that bring the keyboard to the bowling analysis and its highlight to the bowler at
  // `row`, one key at a time as the scorer watches the highlight move, then New Over.
  void newOverFromTheMainWindow(Scorer& s, int row) {
    for (int tab = 0; tab < 8; ++tab)
      s.then(QStringLiteral("the main window with the keyboard"), mainWindow(), [this] {
        if (QApplication::focusWidget() != w->grdBowlers) type({"Tab"});
      });
    for (int move = 0; move < 12; ++move)
      s.then(
          QStringLiteral("the bowling analysis with the keyboard"),
          [this] { return mainWindow()() && QApplication::focusWidget() == w->grdBowlers; },
          [this, row] {
            const int at = display().CurrentCell(true).row;
            if (at < row)
              type({"Down"});
            else if (at > row)
              type({"Up"});
          });
    s.then(
        QStringLiteral("the bowler highlighted"),
        [this, row] { return mainWindow()() && display().CurrentCell(true).row == row; }, [this] { type({"Ctrl+Shift+N"}); });
  }

  // "A legitimate Over has been bowled": the band that says so, and takes no keys.
  std::function<bool()> overBowled() {
    return [this] { return readyForBall()() && ballWindow()->lblOverBowled->isVisible(); };
  }

  // The card against the tally.
  void checkCard(const AfterOver& t) {
    SCOPED_TRACE(t.when);
    const ScorecardModel& c = display().Model();
    EXPECT_EQ(c.total.runs, t.total);
    EXPECT_EQ(c.total.wickets, t.wickets);
    EXPECT_EQ(c.status[spRunRate].text.toStdString(), std::string(" Run Rate: ") + t.runRate);
    std::vector<int> overRuns;
    for (const OverRow& o : c.overs) overRuns.push_back(o.runs);
    EXPECT_EQ(overRuns, t.overRuns);
    for (int p = 1; p <= static_cast<int>(c.batting.size()); ++p) {
      const BattingRow& b = c.batting[static_cast<size_t>(p - 1)];
      auto it = std::find_if(t.batsmen.begin(), t.batsmen.end(), [p](const Batted& x) { return x.position == p; });
      SCOPED_TRACE(b.name.toStdString());
      if (it == t.batsmen.end()) {
        EXPECT_TRUE(b.total.isEmpty() && b.ballsFaced.isEmpty())
            << b.total.toStdString() << " (" << b.ballsFaced.toStdString() << ")";
        continue;
      }
      EXPECT_EQ(b.total.toStdString(), std::to_string(it->runs));
      EXPECT_EQ(b.ballsFaced.toStdString(), std::to_string(it->balls));
      EXPECT_EQ(b.howOut.toStdString(), it->howOut);
    }
    for (int p = 1; p <= static_cast<int>(c.bowling.size()); ++p) {
      const BowlingRow& b = c.bowling[static_cast<size_t>(p - 1)];
      auto it = std::find_if(t.bowlers.begin(), t.bowlers.end(), [p](const Bowled& x) { return x.position == p; });
      SCOPED_TRACE(b.name.toStdString());
      if (it == t.bowlers.end()) {
        EXPECT_TRUE(b.over.isEmpty()) << b.over.toStdString();
        continue;
      }
      EXPECT_EQ(QStringList({b.over, b.maidens, b.runs, b.wickets}).join(u' ').toStdString(),
                std::string(it->overs) + " " + std::to_string(it->maidens) + " " + std::to_string(it->runs) + " " +
                    std::to_string(it->wickets));
    }
  }

  // The over's ball numbers as stored, by innings and over number.
  QString ballNumbers(int innings, int over) {
    QStringList n;
    Query q(db.conn(), QStringLiteral("select B.inBallNo from BALL B join OVER O on O.rfOver = B.rfOver "
                                      "where O.rfInnings = %1 and O.inOver = %2 order by B.inBallNo")
                           .arg(innings)
                           .arg(over));
    for (q.open(); !q.eof(); q.next()) n << q.fieldByIndex(0).asString();
    return n.join(u',');
  }

  StandardMatch m;
  int first = 0;
  RecordedBoxes boxes;
  TypeAhead keys;
};

// The tally kept by hand, after every over (worked out ball by ball beside the keys typed).
// Batsmen by batting position: runs, balls, how out; bowlers by bowling position: overs,
// maidens, runs, wickets. Bowling to Northcote: Lee 9, Clark 11; to Southbank (the innings window
// made the bowling order the batting order reversed): Anderson 1, Gough 2.
// clang-format off
const AfterOver kTally[] = {
    {"Northcote after over 1", 19, 1, "19.00", {19},
     {{1, 7, 2, "Not Out"}, {2, 0, 2, "Bowled"}, {3, 12, 2, "Not Out"}},
     {{9, "1", 0, 19, 1}}},
    {"Northcote after over 2", 37, 4, "18.50", {19, 18},
     {{1, 13, 4, "Caught by Ricky Ponting"}, {2, 0, 2, "Bowled"}, {3, 12, 2, "Not Out"}, {4, 6, 2, "LBW"},
      {5, 6, 2, "Hit Wicket"}},
     {{9, "1", 0, 19, 1}, {11, "1", 0, 18, 3}}},
    {"Northcote all out", 52, 10, "19.50", {19, 18, 15},
     {{1, 13, 4, "Caught by Ricky Ponting"}, {2, 0, 2, "Bowled"}, {3, 12, 2, "Stumped by Adam Gilchrist"}, {4, 6, 2, "LBW"},
      {5, 6, 2, "Hit Wicket"}, {6, 0, 0, "Run Out by Shane Warne"}, {7, 13, 3, "Run Out Backing Up by Brett Lee"},
      {8, 0, 0, "Timed Out"}, {9, 0, 1, "Caught and Bowled"}, {10, 0, 1, "Obstructing the Field"}, {11, 0, 0, "Not Out"}},
     {{9, "1.4", 0, 34, 3}, {11, "1", 0, 18, 3}}},
    {"Southbank after over 1", 31, 0, "31.00", {31},
     {{1, 9, 6, "Not Out"}, {2, 0, 2, "Not Out"}},
     {{2, "1", 0, 15, 0}}},
    {"Southbank after over 2", 51, 2, "25.50", {31, 20},
     {{1, 15, 8, "Run Out by Andrew Flintoff"}, {2, 0, 2, "Not Out"}, {3, 14, 4, "Handled the Ball"}},
     {{1, "1", 0, 20, 0}, {2, "1", 0, 15, 0}}},
    {"Southbank reach the target", 56, 4, "22.40", {31, 20, 5},
     {{1, 15, 8, "Run Out by Andrew Flintoff"}, {2, 0, 3, "Hit the Ball Twice"}, {3, 14, 4, "Handled the Ball"},
      {4, 0, 0, "Retired Out"}, {5, 1, 1, "Not Out"}, {6, 4, 1, "Not Out"}},
     {{1, "1", 0, 20, 0}, {2, "1.3", 0, 20, 0}}},
};
// clang-format on

TEST_F(WholeMatchKeys, TwoInningsFromTheKeyboardMatchTheTallyAfterEveryOver) {
  startWithBoxes();
  Scorer s(keys, *w);
  s.describe = [this] {
    TfrmBall* f = qobject_cast<TfrmBall*>(QApplication::activeModalWidget());
    if (!f) return QString();
    return QStringLiteral("%1; rows %2, entering %3, current row %4; shown: %5")
        .arg(f->windowTitle())
        .arg(f->grdBall->rowCount())
        .arg(f->entry().Entering())
        .arg(f->grdBall->currentRow())
        .arg(boxes.shown.join(u'|'));
  };
  auto nextOver = [] { return withKeyboard<TfrmNextOver>() != nullptr; };
  auto closeInnings = [] { return withKeyboard<TfrmCloseInnings>() != nullptr; };

  // ---- Northcote: over 1, Lee, New Over from the main window -----------------------------------
  newOverFromTheMainWindow(s, 9);
  s.then(QStringLiteral("over 1 opened"), readyForBall(QStringLiteral("Over 1 from Pavilion End - Brett Lee")), [this] {
    // The openers, Trescothick and Knight, typed into the empty places; then a six, a three that
    // was a single, a dot typed twice, a dot.
    type("Alt+K M Alt+T N Return  S Return  3 Return  Return  Return");
  });
  // The stray dot (ball 3) deleted: Browse, up from the last ball, Delete, Yes.
  s.then(QStringLiteral("four balls in over 1"), readyForBall(), [this] { type("Ctrl+B Up Ctrl+D"); });
  s.then(QStringLiteral("Delete this Ball?"), box(kDeleteBallQuestion), [this] { type("Return"); });
  // The three corrected to one: up to ball 2, Edit, Runs, 1, Enter.
  s.then(
      QStringLiteral("ball 3 deleted"), [this] { return ballWindow() && ballWindow()->grdBall->rowCount() == 3; },
      [this] { type("Up Ctrl+E Alt+R 1 Return"); });
  // Knight bowled; Vaughan in, two sixes; and straight on to Next Over.
  s.then(QStringLiteral("ball 2 corrected"), readyForBall(), [this] { type("O B Return  S Return  S Return  Ctrl+Shift+N"); });
  // The bowlers who may bowl over 2: Clark is the last of them.
  s.then(QStringLiteral("Next Over"), nextOver, [this] { type("End Return"); });
  s.then(QStringLiteral("over 2 opened"), readyForBall(QStringLiteral("Over 2 from Far End - Stuart Clark")), [this] {
    checkCard(kTally[0]);
    // Trescothick six, caught; Hussain six, lbw; Stewart six, hit wicket.
    type("S Return  O C P Return  S Return  O L Return  S Return  O H Return");
  });
  // The over's band; Escape closes the window, and over 3 is opened from the main window again.
  s.then(QStringLiteral("over 2 bowled"), overBowled(), [this] { type("Escape"); });
  s.then(QStringLiteral("back in the main window"), mainWindow(), [this] { checkCard(kTally[1]); });
  newOverFromTheMainWindow(s, 9);
  s.then(QStringLiteral("over 3 opened"), readyForBall(QStringLiteral("Over 3 from Pavilion End - Brett Lee")), [this] {
    // At full speed, across the team's fifty: Vaughan stumped off a wide; Flintoff six, six (50),
    // a single and Collingwood run out at the other end; Blackwell timed out; White caught and
    // bowled; Flintoff run out backing up; Gough obstructing the field off a no-ball: all out.
    type(
        "W O S G Return  S Return  S Return  1 U R W Return  O T Return  O C L Return  U R R R R Return L Return"
        "  N O O Return");
  });
  s.then(
      QStringLiteral("all out"), [this] { return readyForBall()() && ballWindow()->lblInningsEnd->isVisible(); },
      [this] {
        EXPECT_EQ(ballWindow()->lblInningsEnd->text(),
                  QStringLiteral("All out for 52 - the innings is over.  Ctrl+Enter closes it and starts the next innings."));
        checkCard(kTally[2]);
        type("Ctrl+Return");
      });
  // Closed All Out, the next innings started; over 3 was short (Enter: not completed).
  s.then(QStringLiteral("Close Innings"), closeInnings, [this] {
    EXPECT_EQ(withKeyboard<TfrmCloseInnings>()->cboState->currentText(), QStringLiteral("All Out"));
    type("Return");
  });
  s.then(QStringLiteral("the short over asked"), box(kOverLessThanSix), [this] { type("Return"); });
  s.then(
      QStringLiteral("the chase's innings window"), [] { return withKeyboard<TfrmMaintainInnings>() != nullptr; },
      [this] { type("Return"); });
  s.then(
      QStringLiteral("the chase saved"),
      [] { return withKeyboard<TfrmMaintainInnings>() && !withKeyboard<TfrmMaintainInnings>()->btnApply->isEnabled(); },
      [this] { type("Escape"); });

  // ---- Southbank's chase of 53: over 1, Gough, New Over from the main window -------------------
  int chase = 0;
  s.then(QStringLiteral("the main window on the chase"), mainWindow(), [&] {
    chase = w->SelectedKey();
    EXPECT_NE(chase, first);
  });
  newOverFromTheMainWindow(s, 2);
  s.then(QStringLiteral("the chase's over 1"), readyForBall(QStringLiteral("Over 1 from Pavilion End - Darren Gough")), [this] {
    // Hayden and Katich; a wide, a wide with two run, a no-ball, a no-ball hit for four, a bye,
    // four leg byes, a leg bye, five penalty runs, a dot, and Team Penalty on the dot.
    type(
        "Alt+K M Alt+T S Return  W Return  W 2 Return  N Return  N F Return  B Return  4 L Return  L Return  P Return"
        "  Return  Ctrl+T");
  });
  // Five penalty runs to the batting side: the innings credited is the chase, last of the
  // match's innings; 5 runs as proposed.
  s.then(
      QStringLiteral("Team Penalty"), [] { return withKeyboard<TfrmInningsEvent>() != nullptr; }, [this] { type("End Return"); });
  s.then(
      QStringLiteral("the penalty saved"),
      [] { return withKeyboard<TfrmInningsEvent>() && !withKeyboard<TfrmInningsEvent>()->btnSave->isEnabled(); },
      [this] { type("Escape"); });
  // The next ball goes on: a four, a single; Next Over, Anderson first of the list.
  s.then(QStringLiteral("back in the over"), readyForBall(), [this] { type("F Return  1 Return  Ctrl+Shift+N"); });
  s.then(QStringLiteral("Next Over"), nextOver, [this] { type("Home Return"); });
  s.then(QStringLiteral("the chase's over 2"), readyForBall(QStringLiteral("Over 2 from Far End - James Anderson")), [this] {
    checkCard(kTally[3]);
    // Hayden six, run out (Flintoff); Ponting six, six, and a three typed by mistake.
    type("S Return  O R Return F Return  S Return  S Return  3 Return  Ctrl+Z");
  });
  s.then(QStringLiteral("Undo Last Ball asks"), box(kDeleteBallQuestion), [this] { type("Return"); });
  // Across the fifty: two, then Ponting handled the ball; Next Over, Gough proposed (he bowled
  // the over before): Enter.
  s.then(QStringLiteral("the three undone"), readyForBall(), [this] { type("2 Return  O H H Return  Ctrl+Shift+N"); });
  s.then(QStringLiteral("Next Over"), nextOver, [this] { type("Return"); });
  s.then(QStringLiteral("the chase's over 3"), readyForBall(QStringLiteral("Over 3 from Pavilion End - Darren Gough")), [this] {
    checkCard(kTally[4]);
    // Katich hit the ball twice; Martyn retired out at the other end; Symonds a single; Bevan
    // four: the target.
    type("O H H H Return  U R R Return  1 Return  F Return");
  });
  s.then(
      QStringLiteral("target reached"), [this] { return readyForBall()() && ballWindow()->lblInningsEnd->isVisible(); },
      [this] {
        checkCard(kTally[5]);
        type("Ctrl+Return");
      });
  // Target Reached; no innings after it.
  s.then(QStringLiteral("Close Innings"), closeInnings, [this] {
    EXPECT_EQ(withKeyboard<TfrmCloseInnings>()->cboState->currentText(), QStringLiteral("Target Reached"));
    type("Alt+N");
  });
  // (A mnemonic clicks its box a moment later, as the box is seen to change.)
  s.then(
      QStringLiteral("the next innings unticked"),
      [] { return withKeyboard<TfrmCloseInnings>() && !withKeyboard<TfrmCloseInnings>()->chkNext->isChecked(); },
      [this] { type("Return"); });
  s.then(QStringLiteral("the short over asked"), box(kOverLessThanSix), [this] { type("Return"); });
  s.then(QStringLiteral("the match scored"), mainWindow());

  ASSERT_TRUE(s.run());
  EXPECT_EQ(keys.Dropped(), 0);
  EXPECT_TRUE(boxes.errors.isEmpty()) << boxes.errors.join(u'|').toStdString();
  // The only boxes: the two deletions' question and the two short overs'; the over bowled is said
  // in the ball window's band.
  EXPECT_EQ(boxes.shown.join(u'|').toStdString(),
            QStringList({kDeleteBallQuestion, kOverLessThanSix, kDeleteBallQuestion, kOverLessThanSix}).join(u'|').toStdString());

  // As stored: both innings closed with their totals; every over's balls numbered once each.
  EXPECT_EQ(
      db.scalar(QStringLiteral("select inScore || '/' || inWickets from INNINGS where rfInnings = %1").arg(first)).asString(),
      QStringLiteral("52/10"));
  EXPECT_EQ(
      db.scalar(QStringLiteral("select inScore || '/' || inWickets from INNINGS where rfInnings = %1").arg(chase)).asString(),
      QStringLiteral("56/4"));
  EXPECT_EQ(db.count(QStringLiteral("INNINGS"), QStringLiteral("rfInningsState is null or rfInningsState = 0")), 0);
  const std::vector<std::tuple<int, int, const char*>> numbers = {
      {first, 1, "1,2,4,5,6,7"}, {first, 2, "1,2,3,4,5,6"}, {first, 3, "1,2,3,4,5,6,7,8"}, {chase, 1, "1,2,3,4,5,6,7,8,9,10,11"},
      {chase, 2, "1,2,3,4,5,6"}, {chase, 3, "1,2,3,4"}};
  for (const auto& [innings, over, want] : numbers)
    EXPECT_EQ(ballNumbers(innings, over).toStdString(), want) << "innings " << innings << ", over " << over;
  EXPECT_EQ(
      db.scalar(QStringLiteral("select count(*) from (select B.rfOver, B.inBallNo from BALL B group by B.rfOver, B.inBallNo "
                               "having count(*) > 1)"))
          .asInt(),
      0);
  // The team fifties, congratulated as they were reached.
  EXPECT_EQ(db.scalar(QStringLiteral("select sum(bl50) from INNINGS")).asInt(), 2);
  // The team penalty on the dot ball, the chase's ninth row of over 1.
  EXPECT_EQ(
      db.scalar(QStringLiteral("select B.inBallNo from INNINGSEVENT E join BALL B on B.rfBall = E.rfBall "
                               "join OVER O on O.rfOver = B.rfOver where E.rfInnings = %1 and E.inPenalty = 5 and O.inOver = 1")
                    .arg(chase))
          .asInt(),
      9);
}

// Tab leaves the list of balls for the buttons (arrows move in the list), so the buttons without
// a key of their own, Event among them, are within the keyboard's reach.
class BallListKeys : public BallEntryWindow {};

TEST_F(BallListKeys, TabLeavesTheListForTheButtons) {
  open();
  prompter.answer(false, kOverLessThanSix);
  inOver(0, bowl[0], [&](TfrmBall& f) {
    pick(f.cboBatsman, bat[0]);
    pick(f.cboNonStriker, bat[1]);
    f.txRuns->setFocus();
    key(f, Qt::Key_Return);                  // a dot
    key(f, Qt::Key_B, Qt::ControlModifier);  // Browse: the list has the keyboard
    ASSERT_EQ(QApplication::focusWidget(), f.grdBall);
    for (int i = 0; i < 20 && QApplication::focusWidget() != f.btnEvent; ++i) key(f, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.btnEvent);
  });
}

}  // namespace
}  // namespace th::test
