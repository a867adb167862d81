// A scorer sets up a match and its first innings through the main window alone and sees the
// innings' empty card.
#include "MainWindowFixture.h"
#include "scoring/fmMaintainInnings.h"
#include "setup/fmBrowseMatchPlayer.h"
#include "setup/fmBulkSelectMatchPlayers.h"
#include "setup/fmMaintainMatch.h"

using namespace th;
using namespace th::test;

namespace {

class MatchSetupFlow : public MainWindowTest {};

void chooseText(QComboBox* c, const QString& text) {
  const int i = c->findText(text);
  ASSERT_GE(i, 0) << text.toStdString();
  c->setCurrentIndex(i);
  emit c->activated(i);
}

}  // namespace

TEST_F(MatchSetupFlow, NewMatchBothSquadsAndTheFirstInningsThroughTheWindowsShowItsEmptyCard) {
  const int season = fb.season();
  const int grade = fb.grade(season);
  fb.club("Northcote", "NTH");
  fb.club("Southbank", "STH");
  fb.venue("Merri Creek Oval", "Pavilion End", "Far End");
  fb.matchType();
  fb.calendar();
  fb.umpire("Ann", "Umpire");
  fb.umpire("Bob", "Umpire");
  for (int i = 1; i <= 22; ++i) fb.player(QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Player"));
  start();
  expand(node(nlSeason, season));
  // The grade's "Matches" node: New there is a new match of the grade.
  QTreeWidgetItem* gradeNode = node(nlGrade, grade);
  expand(gradeNode);
  ASSERT_GT(gradeNode->childCount(), 0);
  click(gradeNode->child(0));
  ASSERT_EQ(TTVObject::LevelOf(selected()), nlMatches);

  // The match, then each squad ticked in bulk from the squad window.
  auto squad = [this](TfrmMaintainMatch& m, QPushButton* button, int first) {
    auto list = whenModal<TfrmBrowseMatchPlayer>([this, first](TfrmBrowseMatchPlayer& s) {
      auto bulk = whenModal<TfrmBulkSelectMatchPlayers>([first](TfrmBulkSelectMatchPlayers& b) {
        const QList<int> listed = b.Listed();
        for (int i = first; i < first + 11; ++i) b.SetTicked(listed[i], true);
        b.btnSelect->click();
      });
      s.btnNewTeam->click();
      EXPECT_TRUE(*bulk);
      EXPECT_EQ(s.grdTemplate->model()->rowCount(), 11);
      s.btnClose->click();
    });
    button->click();
    EXPECT_TRUE(*list);
    (void)m;
  };
  auto match = whenModal<TfrmMaintainMatch>([&](TfrmMaintainMatch& m) {
    chooseText(m.cboClubHome, "Northcote");
    chooseText(m.cboClubOpp, "Southbank");
    chooseText(m.cboVenue, "Merri Creek Oval");
    chooseText(m.cboMatchType, "Limited Overs");
    chooseText(m.cboCalendar, "Playing Calendar");
    m.dtStartDate->setDate(QDate(2024, 11, 2));
    m.dtEndDate->setDate(QDate(2024, 11, 2));
    m.btnApply->click();
    squad(m, m.btnHome, 0);
    squad(m, m.btnOpp, 11);
    EXPECT_TRUE(m.chkTeam_Home->isChecked());
    EXPECT_TRUE(m.chkTeam_Opp->isChecked());
    m.btnOK->click();
  });
  ASSERT_TRUE(action("mnuNew")->isEnabled());
  action("mnuNew")->trigger();
  ASSERT_TRUE(*match);
  ASSERT_TRUE(prompter.shown.isEmpty()) << prompter.texts().join(u'|').toStdString();
  const int rfMatch = db.scalar("select rfMatch from MATCH").asInt();
  ASSERT_GT(rfMatch, 0);

  // The navigator shows the new match; New on its "Innings" node opens the innings window.
  QTreeWidgetItem* matchNode = node(nlMatch, rfMatch);
  expand(matchNode);
  ASSERT_GT(matchNode->childCount(), 0);
  click(matchNode->child(0));
  ASSERT_EQ(TTVObject::LevelOf(selected()), nlInningsGroup);
  auto innings = whenModal<TfrmMaintainInnings>([&](TfrmMaintainInnings& i) {
    chooseText(i.cboUmpireFirst, "Ann Umpire");
    chooseText(i.cboUmpireSecond, "Bob Umpire");
    chooseText(i.cboTeamBatting, "Northcote");
    chooseText(i.cboTeamBowling, "Southbank");
    chooseText(i.cboVenueEnd, "Pavilion End");
    i.btnOK->click();
  });
  action("mnuNew")->trigger();
  ASSERT_TRUE(*innings);
  ASSERT_TRUE(prompter.shown.isEmpty()) << prompter.texts().join(u'|').toStdString();
  const int rfInnings = db.scalar("select rfInnings from INNINGS").asInt();
  ASSERT_GT(rfInnings, 0);
  EXPECT_EQ(db.count("TEAMPLAYER", QStringLiteral("rfInnings = %1").arg(rfInnings)), 22);

  expand(selected());
  click(node(nlInnings, rfInnings));
  EXPECT_TRUE(display().DetailsOpen());
  EXPECT_EQ(display().BattingCount(), 11) << "the batting card lists the eleven";
  EXPECT_EQ(display().BowlingCount(), 11) << "the bowling side in its order";
}
