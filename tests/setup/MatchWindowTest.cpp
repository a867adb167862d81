// The match window driven through its controls against a real database.
#include <QApplication>

#include "MatchFixture.h"
#include "clock/CalendarDb.h"
#include "setup/fmBrowseClub.h"
#include "scoring/fmMaintainInnings.h"
#include "setup/fmMaintainMatch.h"

using namespace th;
using namespace th::test;

namespace {

class MatchWindow : public MatchFixture {
 protected:
  // Season, grade, three clubs, a venue, a match type and a calendar.
  void SetUp() override {
    MatchFixture::SetUp();
    grade = fb.grade(fb.season());
    home = fb.club(QStringLiteral("Northcote"), QStringLiteral("NTH"));
    opp = fb.club(QStringLiteral("Southbank"), QStringLiteral("STH"));
    third = fb.club(QStringLiteral("Carlton"), QStringLiteral("CAR"));
    venue = fb.venue(QStringLiteral("Merri Creek Oval")).venue;
    type = fb.matchType();
    calendar = fb.calendar();
  }

  // Everything a new match needs, chosen as the user does.
  void fillNew(TfrmMaintainMatch& w) {
    choose(w.cboClubHome, QStringLiteral("Northcote"));
    choose(w.cboClubOpp, QStringLiteral("Southbank"));
    choose(w.cboVenue, QStringLiteral("Merri Creek Oval"));
    choose(w.cboMatchType, QStringLiteral("Limited Overs"));
    choose(w.cboCalendar, QStringLiteral("Playing Calendar"));
    w.dtStartDate->setDate(QDate(2024, 11, 2));
    w.dtEndDate->setDate(QDate(2024, 11, 3));
  }

  int grade = 0, home = 0, opp = 0, third = 0, venue = 0, type = 0, calendar = 0;
};

}  // namespace

TEST_F(MatchWindow, NewMatchHasExactlyTwoTeamsHomeFirst) {
  TfrmMaintainMatch w(dm());
  ASSERT_TRUE(w.Open(0, grade));
  w.show();
  EXPECT_EQ(w.windowTitle(), "Maintain Match");
  EXPECT_TRUE(w.chkWonByHome->isChecked());
  EXPECT_FALSE(w.chkWonByOpp->isChecked());
  EXPECT_FALSE(w.btnHome->isEnabled()) << "no teams before the first save";
  EXPECT_FALSE(w.btnApply->isEnabled());
  fillNew(w);
  EXPECT_TRUE(w.btnApply->isEnabled());
  w.btnApply->click();
  ASSERT_TRUE(prompter.shown.isEmpty()) << prompter.texts().join(u'|').toStdString();
  EXPECT_FALSE(w.btnApply->isEnabled());
  EXPECT_TRUE(w.btnHome->isEnabled());
  EXPECT_TRUE(w.isVisible()) << "Apply keeps the window open";

  ASSERT_EQ(count("MATCH"), 1);
  const int match = scalar("select rfMatch from MATCH").asInt();
  EXPECT_EQ(count("TEAM", QStringLiteral("rfMatch = %1").arg(match)), 2);
  EXPECT_EQ(scalar("select rfClub from TEAM order by rfTeam rows 1").asInt(), home) << "home team first";
  EXPECT_EQ(scalar("select rfClub from TEAM order by rfTeam desc rows 1").asInt(), opp);
  EXPECT_EQ(w.setup().HomeTeam(), scalar("select min(rfTeam) from TEAM").asInt());
  EXPECT_EQ(scalar("select blTossWonByHomeTeam from MATCH").asInt(), 1);
  EXPECT_EQ(scalar("select rfGrade from MATCH").asInt(), grade);

  // OK after a successful Apply writes nothing again and closes.
  w.btnOK->click();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(count("TEAM"), 2);
}

TEST_F(MatchWindow, ChecksRefuseInOrderWithTheirFocusAndWriteNothing) {
  TfrmMaintainMatch w(dm());
  ASSERT_TRUE(w.Open(0, grade));
  w.show();
  QApplication::setActiveWindow(&w);
  // Each step fills one more field; the next check then speaks.
  const struct {
    std::function<void()> fill;
    const char* message;
    QWidget* focus;
  } steps[] = {
      {[] {}, "Clubs must be entered", w.cboClubHome},
      {[&] { choose(w.cboClubHome, "Northcote"); }, "Clubs must be entered", w.cboClubHome},
      {[&] { choose(w.cboClubOpp, "Northcote"); }, "The same Club cannot play a Match", w.cboClubOpp},
      {[&] { choose(w.cboClubOpp, "Southbank"); }, "Venue must be entered", w.cboVenue},
      {[&] { choose(w.cboVenue, "Merri Creek Oval"); }, "Match Type must be entered", w.cboMatchType},
      {[&] { choose(w.cboMatchType, "Limited Overs"); }, "Start and End date must be entered", w.dtStartDate},
      {[&] { w.dtStartDate->setDate(QDate(2024, 11, 3)); }, "Start and End date must be entered", w.dtStartDate},
      {[&] { w.dtEndDate->setDate(QDate(2024, 11, 2)); }, "Calendar must be entered", w.cboCalendar},
      {[&] { choose(w.cboCalendar, "Playing Calendar"); }, "End Date is earlier than Start Date", nullptr},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.message);
    s.fill();
    prompter.clear();
    w.btnOK->click();
    ASSERT_EQ(prompter.texts(ScriptedPrompter::Kind::Error), QStringList{QString::fromLatin1(s.message)});
    if (s.focus) EXPECT_EQ(QApplication::focusWidget(), s.focus);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(count("MATCH"), 0);
  }
  // A one-day match is accepted.
  w.dtEndDate->setDate(QDate(2024, 11, 3));
  prompter.clear();
  w.btnOK->click();
  EXPECT_TRUE(prompter.shown.isEmpty());
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(count("MATCH"), 1);
}

TEST_F(MatchWindow, TossBoxesAreExclusiveAndTheOppositionBoxStoresZero) {
  const MatchKeys m = fb.match({.grade = grade, .homeClub = home, .oppositionClub = opp, .venue = venue,
                                .calendar = calendar, .matchType = type});
  TfrmMaintainMatch w(dm());
  ASSERT_TRUE(w.Open(m.match, grade));
  EXPECT_TRUE(w.chkWonByHome->isChecked());
  w.chkWonByHome->click();
  EXPECT_FALSE(w.chkWonByHome->isChecked());
  EXPECT_TRUE(w.chkWonByOpp->isChecked());
  EXPECT_TRUE(w.btnApply->isEnabled());
  w.btnApply->click();
  EXPECT_EQ(scalar("select blTossWonByHomeTeam from MATCH").asInt(), 0);
  w.chkWonByOpp->click();
  EXPECT_TRUE(w.chkWonByHome->isChecked());
  w.btnOK->click();
  EXPECT_EQ(scalar("select blTossWonByHomeTeam from MATCH").asInt(), 1);
}

TEST_F(MatchWindow, ExchangedClubsTakeTheirSquadsAlongAndAChangedClubWithASquadIsRefused) {
  const MatchKeys m = fb.match({.grade = grade, .homeClub = home, .oppositionClub = opp, .venue = venue,
                                .calendar = calendar, .matchType = type});
  const int homePlayer = fb.player("Hank", "Home");
  const int oppPlayer = fb.player("Olly", "Away");
  fb.squadMember(m.homeTeam, homePlayer, 1);
  fb.squadMember(m.oppositionTeam, oppPlayer, 1);
  TfrmMaintainMatch w(dm());
  ASSERT_TRUE(w.Open(m.match, grade));
  w.show();
  EXPECT_TRUE(w.chkTeam_Home->isChecked());
  EXPECT_TRUE(w.chkTeam_Opp->isChecked());

  // A third club for the home team would hand it the old club's players.
  choose(w.cboClubHome, "Carlton");
  w.btnApply->click();
  EXPECT_EQ(prompter.texts(), QStringList{"Players have been selected for Northcote - Cannot change the Club"});
  EXPECT_EQ(scalar(QStringLiteral("select rfClub from TEAM where rfTeam = %1").arg(m.homeTeam)).asInt(), home);

  // Exchanging the clubs rewrites the two rows (same keys, home first) and each club keeps its own squad.
  prompter.clear();
  choose(w.cboClubHome, "Southbank");
  choose(w.cboClubOpp, "Northcote");
  w.btnApply->click();
  ASSERT_TRUE(prompter.shown.isEmpty()) << prompter.texts().join(u'|').toStdString();
  EXPECT_EQ(count("TEAM"), 2);
  EXPECT_EQ(scalar(QStringLiteral("select rfClub from TEAM where rfTeam = %1").arg(m.homeTeam)).asInt(), opp);
  EXPECT_EQ(scalar(QStringLiteral("select rfClub from TEAM where rfTeam = %1").arg(m.oppositionTeam)).asInt(), home);
  EXPECT_EQ(scalar(QStringLiteral("select rfTeam from TEAMPLAYERMATCH where rfPlayer = %1").arg(oppPlayer)).asInt(), m.homeTeam);
  EXPECT_EQ(scalar(QStringLiteral("select rfTeam from TEAMPLAYERMATCH where rfPlayer = %1").arg(homePlayer)).asInt(),
            m.oppositionTeam);
  EXPECT_EQ(w.setup().HomeTeam(), m.homeTeam);

  // Without a squad a club may change freely.
  exec(QStringLiteral("delete from TEAMPLAYERMATCH where rfTeam = %1").arg(m.homeTeam));
  choose(w.cboClubHome, "Carlton");
  w.btnOK->click();
  EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.texts().join(u'|').toStdString();
  EXPECT_EQ(scalar(QStringLiteral("select rfClub from TEAM where rfTeam = %1").arg(m.homeTeam)).asInt(), third);
}

TEST_F(MatchWindow, ClubsAndVenueAreLockedOnceAnInningsExists) {
  const StandardMatch s = fb.standardMatch({}, 2);
  fb.innings(s.match, s.home.team, s.opposition.team);
  TfrmMaintainMatch w(dm());
  ASSERT_TRUE(w.Open(s.match, s.grade));
  for (QComboBox* c : {w.cboClubHome, w.cboClubOpp, w.cboVenue}) EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
  EXPECT_TRUE(w.cboMatchType->isEnabled());
  // The club list opened from a locked club is for looking only.
  auto ran = whenModal<TfrmBrowse>([](TfrmBrowse& b) {
    EXPECT_EQ(b.windowTitle(), "Browse Club");
    EXPECT_FALSE(b.btnSelect->isEnabled());
  });
  w.btnClubHome->click();
  EXPECT_TRUE(*ran);
}

TEST_F(MatchWindow, AFailedSaveLeavesTheDatabaseAsBeforeAndKeepsTheEntries) {
  // The server refuses the opposition's team row: the match row before it must not stay.
  dm();
  exec(QStringLiteral("alter table TEAM add constraint CK_TEST_TEAM check (rfClub <> %1)").arg(opp));
  TfrmMaintainMatch w(dm());
  ASSERT_TRUE(w.Open(0, grade));
  w.show();
  fillNew(w);
  w.btnApply->click();
  ASSERT_EQ(prompter.shown.size(), 1) << prompter.texts().join(u'|').toStdString();
  EXPECT_TRUE(prompter.shown[0].text.startsWith("Could Not Save Changes - ")) << prompter.shown[0].text.toStdString();
  EXPECT_EQ(count("MATCH"), 0);
  EXPECT_EQ(count("TEAM"), 0);
  EXPECT_TRUE(w.setup().isNew()) << "the new match is still being entered";
  EXPECT_EQ(w.cboClubHome->currentText(), "Northcote");
  EXPECT_EQ(w.cboClubOpp->currentText(), "Southbank");

  exec(QStringLiteral("alter table TEAM drop constraint CK_TEST_TEAM"));
  prompter.clear();
  w.btnOK->click();
  EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.texts().join(u'|').toStdString();
  EXPECT_EQ(count("MATCH"), 1);
  EXPECT_EQ(count("TEAM"), 2);
}

TEST_F(MatchWindow, ACalendarCreatedWhileRunningIsKnownAtOnce) {
  CalendarDb calendars(dm());
  EXPECT_TRUE(calendars.exists(calendar));
  // Created after the data module read its list, as the calendar windows do.
  Query add(dm().dbCricket, QStringLiteral("insert into CALENDAR (rfCalendar, txBrief, txDescription) values (:k, 'NEW', 'New Calendar')"));
  const int fresh = dm().NextID(QStringLiteral("CALENDAR"));
  add.setParam(QStringLiteral("k"), Value(fresh));
  add.execute();
  dm().dbCricket.commitRetaining();
  EXPECT_TRUE(calendars.exists(fresh));
  EXPECT_FALSE(calendars.exists(fresh + 100));
  TfrmMaintainMatch w(dm());
  ASSERT_TRUE(w.Open(0, grade));
  EXPECT_GE(w.cboCalendar->findText(QStringLiteral("New Calendar")), 0);
}

TEST_F(MatchWindow, ANewMatchCopiesBothSquadsFromTheClubsPreviousMatchesAndMakesItsFirstInningsFromTheToss) {
  fb.umpire(QStringLiteral("Ann"), QStringLiteral("Stone"));
  fb.umpire(QStringLiteral("Bob"), QStringLiteral("Wood"));
  // Each club's previous match with a squad: Northcote's holds a retired player, who is not copied.
  auto earlier = [&](int club, int day, int players, bool oneRetired) {
    const MatchKeys k = fb.match({.grade = grade, .homeClub = club, .oppositionClub = third, .venue = venue,
                                  .calendar = calendar, .matchType = type, .startDate = encodeDate(2024, 10, day)});
    for (int i = 0; i < players; ++i)
      fb.squadMember(k.homeTeam, fb.player(QStringLiteral("P%1").arg(club * 100 + i), QStringLiteral("Club%1").arg(club),
                                           QStringLiteral("R"), !(oneRetired && i == 0)),
                     i + 1);
  };
  earlier(home, 19, 11, true);
  earlier(opp, 26, 12, false);
  TfrmMaintainMatch w(dm());
  ASSERT_TRUE(w.Open(0, grade));
  bool inningsOpened = false;
  w.FirstInnings = [&](int rfMatch, int batting, int bowling) {
    TfrmMaintainInnings i(dm(), &w);
    ASSERT_TRUE(i.Open(0, rfMatch));
    i.SetSides(batting, bowling);
    i.show();
    inningsOpened = true;
    EXPECT_EQ(i.cboTeamBatting->currentText(), "Northcote") << "Southbank chose to bowl";
    EXPECT_EQ(i.cboTeamBowling->currentText(), "Southbank");
    choose(i.cboUmpireFirst, QStringLiteral("Ann Stone"));
    choose(i.cboUmpireSecond, QStringLiteral("Bob Wood"));
    choose(i.cboVenueEnd, QStringLiteral("Pavilion End"));
    i.btnOK->click();
    EXPECT_FALSE(i.isVisible()) << prompter.texts().join(u'|').toStdString();
  };
  w.show();
  EXPECT_FALSE(w.btnCopySquads->isEnabled()) << "a new match has no teams yet";
  EXPECT_FALSE(w.btnFirstInnings->isEnabled());
  fillNew(w);
  w.chkWonByOpp->click();
  w.btnApply->click();
  ASSERT_TRUE(prompter.shown.isEmpty()) << prompter.texts().join(u'|').toStdString();
  const int homeTeam = w.setup().HomeTeam(), oppTeam = w.setup().OppositionTeam();

  ASSERT_TRUE(w.btnCopySquads->isEnabled());
  w.btnCopySquads->click();
  EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Information),
            QStringList{"Squad copied from the previous Match of Northcote and Southbank"});
  EXPECT_EQ(count("TEAMPLAYERMATCH", QStringLiteral("rfTeam = %1").arg(homeTeam)), 10);
  EXPECT_EQ(count("TEAMPLAYERMATCH", QStringLiteral("rfTeam = %1").arg(oppTeam)), 12);
  EXPECT_TRUE(w.chkTeam_Home->isChecked());
  EXPECT_TRUE(w.chkTeam_Opp->isChecked());
  EXPECT_FALSE(w.btnCopySquads->isEnabled()) << "only empty squads are filled";

  prompter.clear();
  prompter.answer(false, "Southbank won the toss - did they choose to bat?");
  ASSERT_TRUE(w.btnFirstInnings->isEnabled());
  w.btnFirstInnings->click();
  EXPECT_TRUE(inningsOpened);
  EXPECT_EQ(count("INNINGS", QStringLiteral("rfMatch = %1 and rfTeam_Batting = %2 and rfTeam_Bowling = %3 and inInnings = 1")
                                 .arg(w.setup().Match()).arg(homeTeam).arg(oppTeam)),
            1);
  EXPECT_EQ(count("TEAMPLAYER"), 22) << "both innings teams from the copied squads";
  EXPECT_FALSE(w.btnFirstInnings->isEnabled()) << "the match has its first innings";
  EXPECT_FALSE(w.cboClubHome->isEnabled()) << "clubs are locked once an innings exists";

  // A club with no earlier squad is told so, and nothing is copied.
  TfrmMaintainMatch other(dm());
  ASSERT_TRUE(other.Open(0, grade));
  other.show();
  choose(other.cboClubHome, QStringLiteral("Carlton"));
  choose(other.cboClubOpp, QStringLiteral("Northcote"));
  choose(other.cboVenue, QStringLiteral("Merri Creek Oval"));
  choose(other.cboMatchType, QStringLiteral("Limited Overs"));
  choose(other.cboCalendar, QStringLiteral("Playing Calendar"));
  other.dtStartDate->setDate(QDate(2024, 11, 9));
  other.dtEndDate->setDate(QDate(2024, 11, 9));
  other.btnApply->click();
  prompter.clear();
  other.btnCopySquads->click();
  EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Information),
            QStringList{"Squad copied from the previous Match of Northcote\nNo earlier Squad to copy for Carlton"});
}
