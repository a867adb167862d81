// The innings team windows, the team pick list and the player window, through their controls.
#include <QApplication>

#include "MatchFixture.h"
#include "setup/fmBrowseTeam.h"
#include "setup/fmBrowseTeamPlayer.h"
#include "setup/fmBulkSelectTeamPlayers.h"
#include "setup/fmMaintainPlayerDirect.h"
#include "setup/fmMaintainTeamPlayer.h"
#include "setup/fmSelectTeamInnings.h"

using namespace th;
using namespace th::test;
using Kind = ScriptedPrompter::Kind;

namespace {

class InningsTeams : public MatchFixture {
 protected:
  void SetUp() override {
    MatchFixture::SetUp();
    m = fb.standardMatch({}, 12);
    innings = fb.innings(m);
  }
  // Both sides listed and one ball: batter 1 facing, batter 2 at the other end, bowler 1.
  void scoreOneBall() {
    bat = fb.inningsSide(innings, m.home);
    bowl = fb.inningsSide(innings, m.opposition);
    fb.ball(fb.over(innings), {.batter = bat[0], .nonStriker = bat[1], .bowler = bowl[0]});
  }
  // Edits the row of the innings player in the member window.
  void editRow(TfrmBrowseTeamPlayer& w, int rfTeamPlayer, const std::function<void(TfrmMaintainTeamPlayer&)>& act) {
    ASSERT_TRUE(w.teamList().list.locate({"rfTeamPlayer"}, {Value(rfTeamPlayer)}));
    auto ran = whenModal<TfrmMaintainTeamPlayer>(act);
    w.btnEdit->click();
    EXPECT_TRUE(*ran);
  }
  StandardMatch m;
  int innings = 0;
  std::vector<int> bat, bowl;
};

}  // namespace

TEST_F(InningsTeams, FirstOpeningFillsTheListFromTheSquadInSquadOrder) {
  TfrmBrowseTeamPlayer w(dm(), innings, m.home.team, true, false);
  w.show();
  EXPECT_EQ(w.windowTitle(), "Browse Innings Player");
  EXPECT_EQ(w.grdTemplate->model()->headerData(5, Qt::Horizontal).toString(), "Batting Position");
  EXPECT_EQ(count("TEAMPLAYER", QStringLiteral("rfTeam = %1 and rfInnings = %2").arg(m.home.team).arg(innings)), 12);
  EXPECT_EQ(count("TEAMPLAYER", "inBattingPos <> inBowlingPos"), 0);
  EXPECT_EQ(w.grdTemplate->model()->rowCount(), 12);
  EXPECT_EQ(scalar(QStringLiteral("select rfPlayer from TEAMPLAYER where inBattingPos = 12")).asInt(), m.home.players[11]);
  // Twelve non-substitutes against eleven players allowed.
  w.btnClose->click();
  EXPECT_EQ(prompter.texts(Kind::Error), QStringList{"There are more than 11 Players in this team"});
  EXPECT_TRUE(w.isVisible());
}

TEST_F(InningsTeams, APlayerWhoBattedOrBowledCannotBecomeASubstitute) {
  scoreOneBall();
  TfrmBrowseTeamPlayer batting(dm(), innings, m.home.team, true, true);
  batting.show();
  EXPECT_FALSE(batting.btnNewTeam->isEnabled()) << "play has started";
  // The striker and the batter who only stood at the other end.
  for (int who : {bat[0], bat[1]}) {
    prompter.clear();
    editRow(batting, who, [&](TfrmMaintainTeamPlayer& e) {
      EXPECT_EQ(e.windowTitle(), "Team Player");
      EXPECT_FALSE(e.txBowlingPos->isEnabled());
      e.chkSubstitute->click();
      e.btnOK->click();
      EXPECT_EQ(prompter.texts(Kind::Error), QStringList{"This Player has batted in this Innings - Cannot be made a Substitute"});
      EXPECT_TRUE(e.isVisible());
    });
  }
  // Anyone else may be, and then holds neither position.
  prompter.clear();
  editRow(batting, bat[5], [&](TfrmMaintainTeamPlayer& e) {
    e.chkSubstitute->click();
    e.btnOK->click();
  });
  EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.texts().join(u'|').toStdString();
  EXPECT_EQ(count("TEAMPLAYER", QStringLiteral("rfTeamPlayer = %1 and blSubstitute = 1 and inBattingPos is null and "
                                               "inBowlingPos is null").arg(bat[5])),
            1);

  TfrmBrowseTeamPlayer bowling(dm(), innings, m.opposition.team, false, true);
  bowling.show();
  EXPECT_EQ(bowling.grdTemplate->model()->headerData(5, Qt::Horizontal).toString(), "Bowling Position");
  editRow(bowling, bowl[0], [&](TfrmMaintainTeamPlayer& e) {
    EXPECT_FALSE(e.txBattingPos->isEnabled());
    e.chkSubstitute->click();
    e.btnOK->click();
    EXPECT_EQ(prompter.texts(Kind::Error), QStringList{"This Player has bowled in this Innings - Cannot be made a Substitute"});
  });
}

TEST_F(InningsTeams, DeleteIsRefusedWhileABallOrASummaryNamesThePlayerOrTheInningsIsASummary) {
  scoreOneBall();
  TfrmBrowseTeamPlayer w(dm(), innings, m.home.team, true, true);
  w.show();
  ASSERT_TRUE(w.teamList().list.locate({"rfTeamPlayer"}, {Value(bat[1])}));
  w.btnDelete->click();
  EXPECT_EQ(prompter.texts(Kind::Error),
            QStringList{"This Player is named on the Balls or Scores of this Innings - Cannot delete a Team Player"});
  EXPECT_EQ(count("TEAMPLAYER", QStringLiteral("rfTeamPlayer = %1").arg(bat[1])), 1);

  prompter.clear();
  ASSERT_TRUE(w.teamList().list.locate({"rfTeamPlayer"}, {Value(bat[8])}));
  prompter.answer(true, "Delete this Team Player?");
  w.btnDelete->click();
  EXPECT_EQ(count("TEAMPLAYER", QStringLiteral("rfTeamPlayer = %1").arg(bat[8])), 0);

  prompter.clear();
  exec(QStringLiteral("update INNINGS set blSummary = 1 where rfInnings = %1").arg(innings));
  ASSERT_TRUE(w.teamList().list.locate({"rfTeamPlayer"}, {Value(bat[9])}));
  w.btnDelete->click();
  EXPECT_EQ(prompter.texts(Kind::Error), QStringList{"This is a Summary Innings - Cannot delete a Team Player"});
  EXPECT_EQ(count("TEAMPLAYER", QStringLiteral("rfTeamPlayer = %1").arg(bat[9])), 1);
}

TEST_F(InningsTeams, BulkSelectionKeepsThePlayersWhoBattedAndFillsTheModesLowestFreePosition) {
  scoreOneBall();
  TeamList list(dm(), TeamListMode::Bowling, m.opposition.team, innings);
  list.Open();
  TfrmBulkSelectTeamPlayers w(list);
  w.show();
  EXPECT_EQ(w.windowTitle(), "Select Innings Players");
  // Unticking the bowler of the ball would orphan it: refused, nothing changes.
  w.SetTicked(m.opposition.players[0], false);
  w.btnSelect->click();
  EXPECT_EQ(prompter.texts(Kind::Error),
            QStringList{"This Player is named on the Balls or Scores of this Innings - Cannot delete a Team Player"});
  EXPECT_EQ(count("TEAMPLAYER", QStringLiteral("rfTeam = %1").arg(m.opposition.team)), 12);
  EXPECT_TRUE(w.isVisible());

  prompter.clear();
  const int fresh = fb.player("Nat", "Newcomer");
  fb.commit();
  w.rgSortOrderClick();
  w.SetTicked(m.opposition.players[0], true);
  w.SetTicked(m.opposition.players[3], false);  // bowling positions 4 and 5 are freed
  w.SetTicked(m.opposition.players[4], false);
  w.SetTicked(fresh, true);
  w.btnSelect->click();
  EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.texts().join(u'|').toStdString();
  EXPECT_EQ(scalar(QStringLiteral("select inBowlingPos from TEAMPLAYER where rfPlayer = %1").arg(fresh)).asInt(), 4);
  EXPECT_TRUE(scalar(QStringLiteral("select inBattingPos from TEAMPLAYER where rfPlayer = %1").arg(fresh)).isNull());
  EXPECT_EQ(count("TEAMPLAYER", QStringLiteral("rfPlayer = %1").arg(m.opposition.players[3])), 0);
}

TEST_F(InningsTeams, MovingNextToARowWithoutAPositionWritesNothing) {
  fb.inningsPlayer(innings, m.home.team, m.home.players[0], {.battingPos = 0});
  fb.inningsPlayer(innings, m.home.team, m.home.players[1], {.battingPos = 1});
  TfrmBrowseTeamPlayer w(dm(), innings, m.home.team, true, false);
  w.show();
  ASSERT_EQ(w.teamList().list.field("rfPlayer").asInt(), m.home.players[0]) << "a row without a position sorts first";
  w.btnDown->click();
  EXPECT_TRUE(scalar(QStringLiteral("select inBattingPos from TEAMPLAYER where rfPlayer = %1").arg(m.home.players[0])).isNull());
  EXPECT_EQ(scalar(QStringLiteral("select inBattingPos from TEAMPLAYER where rfPlayer = %1").arg(m.home.players[1])).asInt(), 1);
  EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(InningsTeams, TheTeamListPicksOnlyBeforePlayAndRecordsResultAndPoints) {
  const int won = fb.codeRow(QStringLiteral("RESULT"), QStringLiteral("BP"), QStringLiteral("Bonus Point Win"));
  fb.commit();
  Dataset& inn = dm().qryInnings;
  inn.setParam("rfMatch", Value(m.match));
  inn.reopen();
  const FieldLink link{&inn, QStringLiteral("rfTeam_Bowling")};
  {
    TfrmBrowseTeam w(dm(), m.match, nullptr);
    w.Open(link, link, true);
    EXPECT_EQ(w.windowTitle(), "Browse Team");
    EXPECT_FALSE(w.btnSelect->isEnabled()) << "the innings has overs";
    EXPECT_FALSE(w.btnNew->isEnabled());
    EXPECT_FALSE(w.btnDelete->isEnabled());
    EXPECT_EQ(w.grdTemplate->model()->rowCount(), 2);
    EXPECT_EQ(w.qryTemplate.field("rfTeam").asInt(), m.opposition.team) << "positioned on the bowling team";
    auto ran = whenModal<TfrmMaintainTeam>([&](TfrmMaintainTeam& t) {
      EXPECT_EQ(t.windowTitle(), "Maintain Team");
      choose(t.cboResult, "Bonus Point Win");
      type(t.txPoints, "6.5");
      t.btnOK->click();
    });
    w.btnEdit->click();
    ASSERT_TRUE(*ran);
  }
  EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.texts().join(u'|').toStdString();
  EXPECT_EQ(scalar(QStringLiteral("select rfResult from TEAM where rfTeam = %1").arg(m.opposition.team)).asInt(), won);
  EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select nmPoints from TEAM where rfTeam = %1").arg(m.opposition.team)).asDouble(), 6.5);
  TfrmBrowseTeam w(dm(), m.match, nullptr);
  w.Open(link, link, false);
  w.grdTemplate->setCurrentIndex(w.grdTemplate->model()->index(0, 0));
  ASSERT_TRUE(w.btnSelect->isEnabled());
  w.btnSelect->click();
  EXPECT_EQ(inn.field("rfTeam_Bowling").asInt(), m.home.team);
  inn.cancel();
}

TEST_F(InningsTeams, ThePlayerWindowChecksItsFieldsAndReportsARefusedName) {
  auto players = TfrmMaintainPlayerDirect::PlayerList(dm());
  TfrmMaintainPlayerDirect w(*players);
  ASSERT_TRUE(w.Open(0, true));
  w.show();
  EXPECT_EQ(w.windowTitle(), "Maintain Player");
  EXPECT_EQ(w.cboBattingStance->currentText(), "Right Handed");
  EXPECT_TRUE(w.chkActive->isChecked());
  type(w.txFirstName, "P01");
  w.btnOK->click();
  EXPECT_EQ(prompter.texts(Kind::Error), QStringList{"A Mandatory field is empty. Please enter a value in the field."});
  prompter.clear();
  // First and last name of a player already in the pool.
  type(w.txLastName, "North1");
  w.btnOK->click();
  EXPECT_EQ(prompter.texts(), QStringList{"This player is already in the pool of Players"});
  EXPECT_TRUE(w.isVisible());
  prompter.clear();
  type(w.txLastName, "Newman");
  w.btnOK->click();
  EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.texts().join(u'|').toStdString();
  EXPECT_EQ(count("PLAYER", "txLastName = 'Newman' and txBattingStance = 'R' and blActive = 1"), 1);

  // Editing the player behind an innings player.
  const int tp = fb.inningsPlayer(innings, m.home.team, m.home.players[2], {.battingPos = 3});
  fb.commit();
  TfrmMaintainPlayerDirect e(*players);
  ASSERT_TRUE(e.Open(tp, false));
  EXPECT_EQ(e.txFirstName->text(), "P03");
}

TEST_F(InningsTeams, CopyTakesTheActivePlayersOfAnEarlierInningsListOfTheClub) {
  const MatchKeys earlier = fb.match({.grade = m.grade, .homeClub = m.home.club, .oppositionClub = m.opposition.club,
                                      .venue = m.venue.venue, .calendar = m.calendar, .matchType = m.matchType,
                                      .startDate = encodeDate(2023, 12, 2)});
  const int before = fb.innings(earlier.match, earlier.homeTeam, earlier.oppositionTeam);
  const int keep = fb.player("Kim", "Keep"), gone = fb.player("Gus", "Gone", "R", false);
  fb.inningsPlayer(before, earlier.homeTeam, keep, {.battingPos = 1, .bowlingPos = 2});
  fb.inningsPlayer(before, earlier.homeTeam, gone, {.battingPos = 2, .bowlingPos = 1});
  // A fresh innings of the home team with an empty squad: its list stays empty.
  const MatchKeys next = fb.match({.grade = m.grade, .homeClub = m.home.club, .oppositionClub = m.opposition.club,
                                   .venue = m.venue.venue, .calendar = m.calendar, .matchType = m.matchType,
                                   .startDate = encodeDate(2024, 2, 3)});
  const int now = fb.innings(next.match, next.homeTeam, next.oppositionTeam);
  TfrmBrowseTeamPlayer w(dm(), now, next.homeTeam, true, false);
  w.show();
  ASSERT_TRUE(w.teamList().empty());
  ASSERT_TRUE(w.btnCopy->isEnabled());
  prompter.answer(true, "Select Active Players into the Team?");
  auto ran = whenModal<TfrmSelectTeamInnings>([&](TfrmSelectTeamInnings& s) {
    EXPECT_EQ(s.windowTitle(), "Select Team Innings");
    EXPECT_EQ(s.grdInnings->model()->headerData(0, Qt::Horizontal).toString(), "Batting Club");
    ASSERT_GE(s.grdInnings->model()->rowCount(), 1);
    EXPECT_EQ(s.grdsource->model()->headerData(2, Qt::Horizontal).toString(), "Batting Pos");
    s.btnSelect->click();
  });
  w.btnCopy->click();
  ASSERT_TRUE(*ran);
  EXPECT_TRUE(prompter.texts(Kind::Error).isEmpty()) << prompter.texts().join(u'|').toStdString();
  EXPECT_EQ(count("TEAMPLAYER", QStringLiteral("rfInnings = %1").arg(now)), 1);
  EXPECT_EQ(count("TEAMPLAYER", QStringLiteral("rfInnings = %1 and rfPlayer = %2 and inBowlingPos = 2").arg(now).arg(keep)), 1);
  EXPECT_EQ(w.grdTemplate->model()->rowCount(), 1);
}
