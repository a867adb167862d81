// The innings window driven through its controls against a real database.
#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "MatchFixture.h"
#include "clock/MatchClock.h"
#include "scoring/fmMaintainInnings.h"

using namespace th;
using namespace th::test;
using Kind = ScriptedPrompter::Kind;

namespace {

class InningsWindow : public MatchFixture {
 protected:
  void SetUp() override {
    MatchFixture::SetUp();
    // A two-day match from 13/01/2024 with squads of eleven.
    m = fb.standardMatch({}, 11);
    fb.connection().executeImmediate(
        QStringLiteral("update MATCH set dtEndDate = '2024-01-14' where rfMatch = %1").arg(m.match));
  }
  // Umpires, teams and the starting end as the user picks them.
  void fill(TfrmMaintainInnings& w, const QString& batting = QStringLiteral("Northcote 1"),
            const QString& bowling = QStringLiteral("Southbank 1")) {
    choose(w.cboUmpireFirst, QStringLiteral("Ann Umpire1"));
    choose(w.cboUmpireSecond, QStringLiteral("Bob Umpire1"));
    choose(w.cboTeamBatting, batting);
    choose(w.cboTeamBowling, bowling);
    choose(w.cboVenueEnd, QStringLiteral("Pavilion End"));
  }
  int inningsOf(int team) {
    return scalar(QStringLiteral("select max(rfInnings) from INNINGS where rfTeam_Batting = %1").arg(team)).asInt();
  }
  StandardMatch m;
};

}  // namespace

TEST_F(InningsWindow, ANewInningsStartsNumberOneWithoutTargetAndGetsBothTeamsFromTheSquads) {
  TfrmMaintainInnings w(dm());
  ASSERT_TRUE(w.Open(0, m.match));
  w.show();
  EXPECT_EQ(w.windowTitle(), "Maintain Innings");
  EXPECT_EQ(w.intInnings->value(), 1);
  EXPECT_FALSE(w.grpTarget->isEnabled()) << "the first innings has no target";
  EXPECT_EQ(w.dtInningsDate->date(), QDate(2024, 1, 13));
  EXPECT_FALSE(w.chkStopClock->isChecked());
  EXPECT_FALSE(w.chkSetClock->isChecked());
  EXPECT_FALSE(w.dtSetClockDate->isEnabled());
  EXPECT_FALSE(w.btnBatters->isEnabled()) << "not before the innings is saved";
  EXPECT_FALSE(w.btnEvent->isEnabled());
  EXPECT_FALSE(w.btnSelect->isVisible());
  EXPECT_TRUE(w.btnApply->isDefault());
  fill(w);
  w.btnApply->click();
  ASSERT_TRUE(prompter.shown.isEmpty()) << prompter.texts().join(u'|').toStdString();
  EXPECT_TRUE(w.btnBatters->isEnabled());
  EXPECT_TRUE(w.chkTeam_batting->isChecked());
  EXPECT_TRUE(w.chkTeam_Bowling->isChecked());

  const int innings = inningsOf(m.home.team);
  ASSERT_GT(innings, 0);
  EXPECT_EQ(scalar(QStringLiteral("select inInnings from INNINGS where rfInnings = %1").arg(innings)).asInt(), 1);
  // Batting side: both orders as the squad's; bowling side: the batting order reversed (M = 12).
  Query q(dm().dbCricket, QStringLiteral("select rfTeam, inBattingPos, inBowlingPos from TEAMPLAYER where rfInnings = :i "
                                         "order by rfTeam, inBattingPos"));
  q.setParam(QStringLiteral("i"), Value(innings));
  q.open();
  ASSERT_EQ(q.recordCount(), 22);
  for (int r = 0; r < 22; ++r) {
    const bool home = q.fieldAt(r, QStringLiteral("rfTeam")).asInt() == m.home.team;
    const int bat = q.fieldAt(r, QStringLiteral("inBattingPos")).asInt();
    EXPECT_EQ(bat, home ? r + 1 : r - 10);
    EXPECT_EQ(q.fieldAt(r, QStringLiteral("inBowlingPos")).asInt(), home ? bat : 12 - bat) << r;
  }
}

TEST_F(InningsWindow, SubstitutesTakeTheLastPositionsOfBothSides) {
  // Each squad has a substitute named first: at position 1 in the home squad, in the middle of the
  // opposition's.
  const int homeSub = fb.player("Sam", "Home"), oppSub = fb.player("Sid", "Away");
  fb.squadMember(m.home.team, homeSub, 1, {.substitute = true});
  fb.squadMember(m.opposition.team, oppSub, 6, {.substitute = true});
  fb.commit();
  exec(QStringLiteral("update TEAMPLAYERMATCH set inBattingPos = inBattingPos + 1 where rfTeam = %1 and blSubstitute = 0")
           .arg(m.home.team));
  exec(QStringLiteral("update TEAMPLAYERMATCH set inBattingPos = inBattingPos + 1 where rfTeam = %1 and inBattingPos >= 6 "
                      "and blSubstitute = 0").arg(m.opposition.team));
  TfrmMaintainInnings w(dm());
  ASSERT_TRUE(w.Open(0, m.match));
  w.show();
  fill(w);
  w.btnApply->click();
  ASSERT_TRUE(prompter.shown.isEmpty()) << prompter.texts().join(u'|').toStdString();
  const int innings = inningsOf(m.home.team);
  auto positions = [&](int player) {
    Query q(dm().dbCricket, QStringLiteral("select inBattingPos, inBowlingPos from TEAMPLAYER where rfInnings = :i and rfPlayer = :p"));
    q.setParam(QStringLiteral("i"), Value(innings));
    q.setParam(QStringLiteral("p"), Value(player));
    q.open();
    return std::pair{q.fieldAt(0, QStringLiteral("inBattingPos")).asInt(), q.fieldAt(0, QStringLiteral("inBowlingPos")).asInt()};
  };
  // Home bats, players at 2..12: the substitute comes after them in both orders.
  EXPECT_EQ(positions(homeSub), (std::pair{13, 13}));
  // Opposition bowls, players at 1..5 and 7..12: bowling 13 - batting (12 down to 1 without 7), the substitute 13.
  EXPECT_EQ(positions(oppSub).second, 13);
  EXPECT_EQ(positions(m.opposition.players[10]).second, 1) << "the last batter bowls first";
  EXPECT_EQ(count("TEAMPLAYER", QStringLiteral("rfInnings = %1 and rfTeam = %2 and inBowlingPos between 1 and 12")
                                    .arg(innings).arg(m.opposition.team)),
            11);
}

TEST_F(InningsWindow, ChecksRefuseInOrder) {
  TfrmMaintainInnings w(dm());
  ASSERT_TRUE(w.Open(0, m.match));
  w.show();
  QApplication::setActiveWindow(&w);
  const struct {
    std::function<void()> fill;
    const char* message;
    QWidget* focus;
  } steps[] = {
      {[] {}, "Umpires must be selected", w.cboUmpireFirst},
      {[&] {
         choose(w.cboUmpireFirst, "Ann Umpire1");
         choose(w.cboUmpireSecond, "Bob Umpire1");
       },
       "Batting and Bowling Team must be entered", w.cboTeamBatting},
      {[&] { choose(w.cboTeamBatting, "Northcote 1"); }, "Batting and Bowling Team must be entered", w.cboTeamBatting},
      {[&] { choose(w.cboTeamBowling, "Northcote 1"); }, "Batting and Bowling Team cannot be the same", w.cboTeamBowling},
      {[&] { choose(w.cboTeamBowling, "Southbank 1"); }, "Venue End Start must be selected", w.cboVenueEnd},
      {[&] {
         choose(w.cboVenueEnd, "Far End");
         w.dtComputerDate->clear();
       },
       "The Innings Synchronization date/time must be entered", nullptr},
      {[&] {
         w.dtComputerDate->setDate(QDate(2024, 1, 13));
         w.dtInningsDate->clear();
       },
       "The Innings Synchronization date/time must be entered", nullptr},
      {[&] { w.dtInningsDate->setDate(QDate(2024, 1, 15)); }, "The Innings Synchronization date/time must be within the bounds of the Match",
       nullptr},
      {[&] {
         w.dtInningsDate->setDate(QDate(2024, 1, 13));
         w.dtInningsTime->setTime(QTime(11, 0));
         w.chkSetClock->click();
         w.dtSetClockDate->setDate(QDate(2024, 1, 13));
         w.dtSetClockTime->setTime(QTime(10, 59));
       },
       "The new Clock date/time must be within the bounds of the Innings", nullptr},
      // With no ball bowled the reference time is 0, so only the match's last day bounds the clock.
      {[&] { w.dtSetClockDate->setDate(QDate(2024, 1, 15)); }, "The new Clock date/time must be within the bounds of the Innings",
       nullptr},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.message);
    s.fill();
    prompter.clear();
    w.btnOK->click();
    ASSERT_EQ(prompter.texts(Kind::Error), QStringList{QString::fromLatin1(s.message)});
    if (s.focus) EXPECT_EQ(QApplication::focusWidget(), s.focus);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(count("INNINGS"), 0);
  }
  w.dtSetClockDate->setDate(QDate(2024, 1, 14));
  prompter.clear();
  w.btnOK->click();
  EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.texts().join(u'|').toStdString();
  EXPECT_EQ(count("INNINGS", "blSetClock = 1"), 1);
  EXPECT_EQ(RoundDateTimeToMinute(scalar("select dtSetClockTimeStamp from INNINGS").asDateTime()),
            encodeDateTime(2024, 1, 14, 10, 59));
}

TEST_F(InningsWindow, TheSameNumberTwiceIsRefusedForOneBattingTeamOnly) {
  fb.innings(m, {.inningsNo = 1});
  TfrmMaintainInnings w(dm());
  ASSERT_TRUE(w.Open(0, m.match));
  w.show();
  QApplication::setActiveWindow(&w);
  EXPECT_TRUE(w.grpTarget->isEnabled()) << "the second innings may carry a target";
  fill(w);
  w.btnApply->click();
  EXPECT_EQ(prompter.texts(Kind::Error),
            QStringList{"Please select a different Innings No. as Innings 1 has already been recorded"});
  EXPECT_EQ(QApplication::focusWidget(), w.intInnings);
  EXPECT_EQ(count("INNINGS"), 1);
  prompter.clear();
  choose(w.cboTeamBatting, "Southbank 1");
  choose(w.cboTeamBowling, "Northcote 1");
  w.txttargetScore->setValue(181);  // to win: the score to pass is 180
  w.btnOK->click();
  EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.texts().join(u'|').toStdString();
  EXPECT_EQ(count("INNINGS", QStringLiteral("rfTeam_Batting = %1 and inInnings = 1 and inTargetScore = 180").arg(m.opposition.team)), 1);
}

TEST_F(InningsWindow, OnceAnOverExistsTeamsAndStartTimesAreLockedAndTheClockCannotGoBeforeTheLastBall) {
  const auto [innings, bat, bowl] = fb.inningsWithSides(m);
  const int over = fb.over(innings);
  // Scored live from 10:00: the last ball stamped 10:20.
  fb.ball(over, {.batter = bat[0], .nonStriker = bat[1], .bowler = bowl[0], .timeStamp = encodeDateTime(2024, 1, 13, 10, 20)});
  TfrmMaintainInnings w(dm());
  ASSERT_TRUE(w.Open(innings, m.match));
  w.show();
  EXPECT_EQ(w.setup().ReferenceClock(), encodeDateTime(2024, 1, 13, 10, 20));
  EXPECT_FALSE(w.cboTeamBatting->isEnabled());
  EXPECT_FALSE(w.cboTeamBowling->isEnabled());
  EXPECT_TRUE(w.dtComputerDate->isReadOnly());
  EXPECT_TRUE(w.dtInningsTime->isReadOnly());
  EXPECT_FALSE(w.btnComputer->isEnabled());
  EXPECT_FALSE(w.btnInnings->isEnabled());
  EXPECT_FALSE(w.chkSummary->isEnabled());
  EXPECT_TRUE(w.btnBatters->isEnabled());
  // The clock pickers show the last ball's time.
  EXPECT_EQ(w.dtSetClockTime->time(), QTime(10, 20));

  w.chkSetClock->click();
  w.dtSetClockTime->setTime(QTime(10, 15));
  w.btnApply->click();
  EXPECT_EQ(prompter.texts(Kind::Error),
            QStringList{"The new Clock time cannot be before the start of Innings or the last ball bowled"});
  prompter.clear();
  w.dtSetClockTime->setTime(QTime(10, 30));
  w.btnApply->click();
  EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.texts().join(u'|').toStdString();
  EXPECT_EQ(count("INNINGS", "blSetClock = 1 and blStopClock = 0"), 1);
  // Pausing an existing innings takes the set flag away and shows the last ball's time.
  w.chkStopClock->click();
  EXPECT_FALSE(w.chkSetClock->isChecked());
  EXPECT_EQ(w.dtSetClockTime->time(), QTime(10, 20));
}

// An innings imported with its balls but without a synchronisation (as a Cricsheet match comes)
// shows it locked: its state and umpires can still be changed and saved, and the times stay empty.
TEST_F(InningsWindow, AnInningsWithOversAndNoSynchronisationCanStillBeSaved) {
  const auto [innings, bat, bowl] = fb.inningsWithSides(m);
  fb.ball(fb.over(innings), {.batter = bat[0], .nonStriker = bat[1], .bowler = bowl[0]});
  fb.connection().executeImmediate(
      QStringLiteral("update INNINGS set dtComputerTimeStamp = null, dtInningsTimeStamp = null where rfInnings = %1").arg(innings));
  TfrmMaintainInnings w(dm());
  ASSERT_TRUE(w.Open(innings, m.match));
  w.show();
  ASSERT_TRUE(w.dtComputerDate->isReadOnly());
  w.DBMemo1->setPlainText(QStringLiteral("Rain at tea"));
  w.btnOK->click();
  EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.texts().join(u'|').toStdString();
  EXPECT_EQ(scalar(QStringLiteral("select txNote from INNINGS where rfInnings = %1").arg(innings)).asString(),
            QStringLiteral("Rain at tea"));
  EXPECT_EQ(count("INNINGS", "dtComputerTimeStamp is null and dtInningsTimeStamp is null"), 1);
}

TEST_F(InningsWindow, AFailedSaveKeepsTheEntriesAndWritesNothing) {
  dm();
  exec(QStringLiteral("alter table INNINGS add constraint CK_TEST_INN check (rfVenueEnd_Start <> %1)").arg(m.venue.firstEnd));
  TfrmMaintainInnings w(dm());
  ASSERT_TRUE(w.Open(0, m.match));
  w.show();
  fill(w);
  w.btnApply->click();
  ASSERT_EQ(prompter.shown.size(), 1) << prompter.texts().join(u'|').toStdString();
  EXPECT_TRUE(prompter.shown[0].text.startsWith("Could Not Save Changes - "));
  EXPECT_EQ(count("INNINGS"), 0);
  EXPECT_EQ(count("TEAMPLAYER"), 0);
  EXPECT_TRUE(w.setup().isNew());
  EXPECT_EQ(w.cboTeamBatting->currentText(), "Northcote 1");
  prompter.clear();
  choose(w.cboVenueEnd, "Far End");
  w.btnOK->click();
  EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.texts().join(u'|').toStdString();
  EXPECT_EQ(count("INNINGS"), 1);
  EXPECT_EQ(count("TEAMPLAYER"), 22);
}

TEST_F(InningsWindow, SelectRefusesASummaryInnings) {
  const int innings = fb.innings(m, {.summary = true});
  int chosen = 0;
  TfrmMaintainInnings w(dm());
  w.SetSelectTarget(&chosen);
  ASSERT_TRUE(w.Open(innings, m.match));
  w.show();
  EXPECT_TRUE(w.btnSelect->isVisible());
  EXPECT_FALSE(w.btnSelect->isEnabled()) << "only after a save";
  w.btnApply->setEnabled(true);
  w.btnApply->click();
  ASSERT_TRUE(w.btnSelect->isEnabled());
  w.btnSelect->click();
  EXPECT_EQ(prompter.texts(Kind::Error), QStringList{"A summary Innings cannot be selected"});
  EXPECT_EQ(chosen, 0);
  EXPECT_TRUE(w.isVisible());
  prompter.clear();
  w.chkSummary->click();
  w.btnApply->click();
  w.btnSelect->click();
  EXPECT_EQ(chosen, innings);
  EXPECT_FALSE(w.isVisible());
}

TEST_F(InningsWindow, DeleteOrEscapeInTheStateBoxClearsTheState) {
  const int closed = fb.codeRow(QStringLiteral("INNINGSSTATE"), QStringLiteral("CL"), QStringLiteral("Closed Early"));
  const int innings = fb.innings(m, {.inningsState = closed});
  for (Qt::Key key : {Qt::Key_Delete, Qt::Key_Escape}) {
    SCOPED_TRACE(key);
    exec(QStringLiteral("update INNINGS set rfInningsState = %1").arg(closed));
    TfrmMaintainInnings w(dm());
    ASSERT_TRUE(w.Open(innings, m.match));
    w.show();
    EXPECT_EQ(w.cboState->currentText(), "Closed Early");
    QTest::keyClick(w.cboState, key);
    EXPECT_EQ(w.cboState->currentIndex(), -1);
    EXPECT_TRUE(w.isVisible()) << "Esc in the state box does not close the window";
    w.btnOK->click();
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.texts().join(u'|').toStdString();
    EXPECT_TRUE(scalar("select rfInningsState from INNINGS").isNull());
  }
}

TEST_F(InningsWindow, TeamsThatCannotBeCreatedAreReportedOnceAndTheInningsStaysSaved) {
  dm();
  // The server refuses one player of the bowling side.
  exec(QStringLiteral("alter table TEAMPLAYER add constraint CK_TEST_TP check (rfPlayer <> %1)").arg(m.opposition.players[5]));
  TfrmMaintainInnings w(dm());
  ASSERT_TRUE(w.Open(0, m.match));
  w.show();
  fill(w);
  w.btnApply->click();
  ASSERT_EQ(prompter.shown.size(), 1) << prompter.texts().join(u'|').toStdString();
  EXPECT_TRUE(prompter.shown[0].text.startsWith("Could Not Create Team - ")) << prompter.shown[0].text.toStdString();
  EXPECT_EQ(count("INNINGS"), 1);
  EXPECT_EQ(count("TEAMPLAYER", QStringLiteral("rfTeam = %1").arg(m.home.team)), 11) << "the batting side was created";
  EXPECT_EQ(count("TEAMPLAYER", QStringLiteral("rfTeam = %1").arg(m.opposition.team)), 0) << "none of the bowling side";
  EXPECT_TRUE(w.chkTeam_batting->isChecked());
  EXPECT_FALSE(w.chkTeam_Bowling->isChecked());
}

TEST_F(InningsWindow, TheTargetIsOpenOnlyForTheLastOfAnEvenNumberOfInnings) {
  auto add = [&](int batting, int bowling) {
    return fb.innings(m, {.battingTeam = batting, .bowlingTeam = bowling});
  };
  struct Case {
    const char* what;
    int innings;  // 0: a new one
    bool target;
  };
  auto check = [&](const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      TfrmMaintainInnings w(dm());
      ASSERT_TRUE(w.Open(c.innings, m.match));
      EXPECT_EQ(w.grpTarget->isEnabled(), c.target);
    }
  };
  const int first = add(m.home.team, m.opposition.team);
  check({{"the only innings", first, false}, {"a new second innings", 0, true}});
  const int chase = add(m.opposition.team, m.home.team);
  fb.commit();
  check({{"the first of two", first, false}, {"the last of two", chase, true}, {"a new third innings", 0, false}});
}

// The target is asked for and shown as cricketers give it, the runs to win; the innings row keeps
// the score to pass (the other side's score), which the card and stored files read.
TEST_F(InningsWindow, TheTargetIsTheRunsToWinAndIsStoredAsTheScoreToPass) {
  const int first = fb.innings(m);
  const int chase = fb.innings(m, {.battingTeam = m.opposition.team});
  (void)first;
  fb.commit();
  auto stored = [&] { return scalar(QStringLiteral("select inTargetScore from INNINGS where rfInnings = %1").arg(chase)).asInt(); };
  const struct {
    const char* what;
    int typed;  // what the scorer types: the runs to win
    int stored;
  } cases[] = {{"63 to win after 62 all out", 63, 62}, {"no target", 0, 0}, {"a revised 181 to win", 181, 180}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    {
      TfrmMaintainInnings w(dm());
      ASSERT_TRUE(w.Open(chase, m.match));
      w.show();
      ASSERT_TRUE(w.grpTarget->isEnabled());
      const auto* label = qobject_cast<QLabel*>(static_cast<QFormLayout*>(w.grpTarget->layout())->labelForField(w.txttargetScore));
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->text(), QStringLiteral("Runs to win:"));
      w.txttargetScore->setFocus();
      w.txttargetScore->selectAll();
      QTest::keyClicks(w.txttargetScore, QString::number(c.typed));
      w.btnOK->click();
      ASSERT_TRUE(prompter.shown.isEmpty()) << prompter.texts().join(u'|').toStdString();
    }
    EXPECT_EQ(stored(), c.stored);
    // Opened again, the window shows the runs to win from what is stored.
    TfrmMaintainInnings again(dm());
    ASSERT_TRUE(again.Open(chase, m.match));
    EXPECT_EQ(again.txttargetScore->value(), c.typed);
  }
  // A score to pass stored by an import (Cricsheet writes its target less one) reads as its target.
  fb.connection().executeImmediate(QStringLiteral("update INNINGS set inTargetScore = 352 where rfInnings = %1").arg(chase));
  fb.commit();
  TfrmMaintainInnings imported(dm());
  ASSERT_TRUE(imported.Open(chase, m.match));
  EXPECT_EQ(imported.txttargetScore->value(), 353);
}
