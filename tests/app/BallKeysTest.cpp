// The quick keys of the ball window, typed at full speed from the Runs box: each kind of ball in
// its few keys, and what reaches the database for it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>

#include "BallEntryFixture.h"
#include "TypeAhead.h"
#include "data/dmCricket.h"
#include "scoring/BallEntry.h"
#include "scoring/Overs.h"
#include "scoring/fmBall.h"

namespace th::test {
namespace {

// The fielding side by the names a scorer types.
const char* const kFielders[][2] = {{"Matthew", "Hayden"}, {"Justin", "Langer"}, {"Ricky", "Ponting"},
                                    {"Damien", "Martyn"},  {"Darren", "Lehmann"}, {"Andrew", "Symonds"},
                                    {"Adam", "Gilchrist"}, {"Shane", "Warne"},   {"Brett", "Lee"},
                                    {"Jason", "Gillespie"}, {"Glenn", "McGrath"}};

// The ball-entry fixture with the fielding side renamed as a scorer knows it.
class BallKeys : public BallEntryWindow {
 protected:
  void SetUp() override {
    BallEntryWindow::SetUp();
    for (size_t i = 0; i < m.opposition.players.size() && i < 11; ++i)
      db.exec(QStringLiteral("update PLAYER set txFirstName = '%1', txLastName = '%2' where rfPlayer = %3")
                  .arg(QString::fromLatin1(kFielders[i][0]), QString::fromLatin1(kFielders[i][1]))
                  .arg(m.opposition.players[i]));
  }
};

struct Stored {
  int runs = 0, byes = 0, legByes = 0, wide = 0, noBall = 0, penalty = 0, power = 0, dismissal = 0, nonStrikerOut = 0;
  int fielder = 0;  // index into the fielding side, -1 for none
};

TEST_F(BallKeys, EachKindOfBallInItsFewKeysFromTheRunsBox) {
  open();
  prompter.answer(false, kOverLessThanSix);
  // The bowler is Glenn McGrath (the last of the bowling list); the keeper Adam Gilchrist.
  const int bowler = bowl[10];
  struct Case {
    const char* what;
    QStringList keys;
    Stored stored;
  };
  const std::vector<Case> cases = {
      {"dot ball", {"Return"}, {}},
      {"single", {"1", "Return"}, {.runs = 1, .fielder = -1}},
      {"three", {"3", "Return"}, {.runs = 3, .fielder = -1}},
      {"four", {"F", "Return"}, {.runs = 4, .power = 100, .fielder = -1}},
      {"six", {"S", "Return"}, {.runs = 6, .power = 105, .fielder = -1}},
      {"wide", {"W", "Return"}, {.wide = 1, .fielder = -1}},
      {"wide, two run", {"W", "2", "Return"}, {.byes = 2, .wide = 1, .fielder = -1}},
      {"no-ball", {"N", "Return"}, {.noBall = 1, .fielder = -1}},
      {"no-ball hit for two", {"N", "2", "Return"}, {.runs = 2, .noBall = 1, .fielder = -1}},
      {"a bye", {"B", "Return"}, {.byes = 1, .fielder = -1}},
      {"two byes", {"2", "B", "Return"}, {.byes = 2, .fielder = -1}},
      {"a leg bye", {"L", "Return"}, {.legByes = 1, .fielder = -1}},
      {"four leg byes", {"4", "L", "Return"}, {.legByes = 4, .fielder = -1}},
      {"five penalty runs", {"P", "Return"}, {.penalty = 1, .fielder = -1}},
      {"bowled", {"O", "B", "Return"}, {.dismissal = 1, .fielder = -1}},
      {"lbw", {"O", "L", "Return"}, {.dismissal = 4, .fielder = -1}},
      {"caught by Ponting", {"O", "C", "P", "Return"}, {.dismissal = 2, .fielder = 2}},
      {"caught and bowled", {"O", "C", "M", "C", "Return"}, {.dismissal = 2, .fielder = 10}},
      {"stumped off a wide", {"W", "O", "S", "G", "I", "Return"}, {.wide = 1, .dismissal = 3, .fielder = 6}},
      {"run out at the other end going for a second", {"1", "U", "R", "W", "Return"},
       {.runs = 1, .dismissal = 5, .nonStrikerOut = 1, .fielder = 7}},
      {"striker run out", {"O", "R", "Return", "S", "Return"}, {.dismissal = 5, .fielder = 5}},
  };
  QStringList counts;
  inOver(0, bowler, [&](TfrmBall& f) {
    TypeAhead keys;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      // The next two not-out batsmen at the crease (a wicket takes one away).
      ASSERT_GE(f.cboBatsman->count(), 3);
      f.cboBatsman->setCurrentIndex(1);
      f.cboNonStriker->setCurrentIndex(2);
      f.txRuns->setFocus();
      const int before = db.count(QStringLiteral("BALL"));
      keys.typeAndWait(strokesOf(c.keys));
      ASSERT_TRUE(prompter.texts(ScriptedPrompter::Kind::Error).isEmpty()) << prompter.texts().join(u'|').toStdString();
      ASSERT_EQ(db.count(QStringLiteral("BALL")), before + 1);
      Query q(db.conn(), QStringLiteral("select first 1 inRuns, inByes, inLegBye, inWide, inNoBall, blPenalty, inPower, "
                                        "coalesce(rfDismissal, 0), blNonStrikerOut, coalesce(rfTeamPlayer_Fielder, 0) "
                                        "from BALL order by rfBall desc"));
      q.open();
      const Stored& w = c.stored;
      EXPECT_EQ(q.fieldByIndex(0).asInt(), w.runs);
      EXPECT_EQ(q.fieldByIndex(1).asInt(), w.byes);
      EXPECT_EQ(q.fieldByIndex(2).asInt(), w.legByes);
      EXPECT_EQ(q.fieldByIndex(3).asInt(), w.wide);
      EXPECT_EQ(q.fieldByIndex(4).asInt(), w.noBall);
      EXPECT_EQ(q.fieldByIndex(5).asInt(), w.penalty);
      EXPECT_EQ(q.fieldByIndex(6).asInt(), w.power);
      EXPECT_EQ(q.fieldByIndex(7).asInt(), w.dismissal);
      EXPECT_EQ(q.fieldByIndex(8).asInt(), w.nonStrikerOut);
      EXPECT_EQ(q.fieldByIndex(9).asInt(), w.fielder > 0 ? bowl[static_cast<size_t>(w.fielder)] : 0);
      // Ready for the next ball at once.
      EXPECT_EQ(QApplication::focusWidget(), f.txRuns);
      counts << QStringLiteral("%1 %2").arg(QString::fromLatin1(c.what)).arg(c.keys.size());
    }
  });
  std::printf("keystrokes: %s\n", qPrintable(counts.join(QStringLiteral(", "))));
}

}  // namespace
}  // namespace th::test
