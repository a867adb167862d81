// The squad windows (list, member, copy, bulk selection) driven through their controls.
#include <QApplication>

#include "MatchFixture.h"
#include "setup/fmBrowseMatchPlayer.h"
#include "setup/fmBulkSelectMatchPlayers.h"
#include "setup/fmMaintainMatchPlayer.h"
#include "setup/fmSelectMatchTeam.h"

using namespace th;
using namespace th::test;
using Kind = ScriptedPrompter::Kind;

namespace {

class Squads : public MatchFixture {
 protected:
  // A match of an 11-player type whose home squad is empty.
  void SetUp() override {
    MatchFixture::SetUp();
    m = fb.standardMatch({}, 0);
    team = m.home.team;
  }
  int player(const QString& first, const QString& last, bool active = true) {
    return fb.player(first, last, QStringLiteral("R"), active);
  }
  QList<int> positions() {
    Query q(dm().dbCricket, QStringLiteral("select inBattingPos from TEAMPLAYERMATCH where rfTeam = :t order by rfPlayer"));
    q.setParam(QStringLiteral("t"), Value(team));
    q.open();
    QList<int> out;
    for (int r = 0; r < q.recordCount(); ++r) out << q.fieldAt(r, QStringLiteral("inBattingPos")).asInt();
    return out;
  }
  StandardMatch m;
  int team = 0;
};

}  // namespace

TEST_F(Squads, CloseChecksSpeakInTheirOrder) {
  const struct {
    const char* name;
    int players;
    int captains, vices, keepers, substitutes;
    const char* message;  // null: the window closes
  } cases[] = {
      {"two captains among twelve", 12, 2, 0, 0, 0, "There is more than one nominated Captain"},
      {"two vice-captains", 11, 1, 2, 0, 0, "There is more than one nominated Vice Captain"},
      {"two keepers", 11, 0, 0, 2, 0, "There is more than one nominated Wicket Keeper"},
      {"twelve players", 12, 1, 1, 1, 0, "There are more than 11 Players in this team"},
      {"twelve with a substitute", 12, 1, 1, 1, 1, nullptr},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const MatchKeys mk = fb.match({.grade = m.grade, .homeClub = m.home.club, .oppositionClub = m.opposition.club,
                                   .venue = m.venue.venue, .calendar = m.calendar, .matchType = m.matchType});
    for (int i = 0; i < c.players; ++i) {
      SquadFlags f;
      // Responsibilities go to distinct players, the substitutes at the end.
      f.captain = i < c.captains;
      f.viceCaptain = i >= 3 && i < 3 + c.vices;
      f.wicketKeeper = i >= 6 && i < 6 + c.keepers;
      f.substitute = i >= c.players - c.substitutes;
      fb.squadMember(mk.homeTeam, player(QStringLiteral("C%1").arg(n), QStringLiteral("P%1").arg(i)), i + 1, f);
    }
    ++n;
    fb.commit();
    TfrmBrowseMatchPlayer w(dm(), mk.homeTeam, false);
    w.show();
    prompter.clear();
    w.btnClose->click();
    if (c.message) {
      EXPECT_EQ(prompter.texts(Kind::Error), QStringList{QString::fromLatin1(c.message)});
      EXPECT_TRUE(w.isVisible());
    } else {
      EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.texts().join(u'|').toStdString();
      EXPECT_FALSE(w.isVisible());
    }
  }
}

TEST_F(Squads, MemberWindowAppliesTheResponsibilityRulesAndRefusesADuplicate) {
  const int ann = player("Ann", "Able"), bob = player("Bob", "Baker");
  fb.squadMember(team, ann, 1);
  TfrmBrowseMatchPlayer w(dm(), team, false);
  w.show();
  EXPECT_EQ(w.windowTitle(), "Browse Match Player");
  EXPECT_FALSE(w.btnCopy->isEnabled()) << "copying is offered only for an empty squad";

  const TeamList& list = w.teamList();
  ASSERT_FALSE(list.details().teamClub.isEmpty());
  auto ran = whenModal<TfrmMaintainMatchPlayer>([&](TfrmMaintainMatchPlayer& m) {
    EXPECT_EQ(m.windowTitle(), "Match Player");
    EXPECT_EQ(m.txBattingPos->text(), "2") << "the next free position";
    // Nobody of this club has played an innings yet: All lists every active player, and says so.
    EXPECT_TRUE(m.chkAll->isChecked());
    EXPECT_EQ(m.cboPlayer->count(), 2);
    EXPECT_TRUE(m.lblHint->isVisibleTo(&m));
    EXPECT_EQ(m.lblHint->text(), QStringLiteral("No Player has played an Innings for ") + list.details().teamClub +
                                     " yet, so all active Players are listed (All).");
    // The same player twice would double his figures.
    choose(m.cboPlayer, "Ann Able");
    m.btnApply->click();
    EXPECT_EQ(prompter.texts(Kind::Error), QStringList{"This Player is already in this Team"});
    choose(m.cboPlayer, "Bob Baker");
    m.chkViceCaptain->click();
    m.chkCaptain->click();
    EXPECT_TRUE(m.chkCaptain->isChecked());
    EXPECT_FALSE(m.chkViceCaptain->isChecked()) << "captain clears vice-captain";
    m.chkWicketKeeper->click();
    m.chkSubstitute->click();
    EXPECT_FALSE(m.chkCaptain->isChecked());
    EXPECT_FALSE(m.chkWicketKeeper->isChecked());
    EXPECT_FALSE(m.txBattingPos->isEnabled()) << "a substitute has no position";
    m.chkWicketKeeper->click();
    EXPECT_FALSE(m.chkSubstitute->isChecked()) << "a keeper is no substitute";
    m.chkWicketKeeper->click();
    m.chkSubstitute->click();
    m.chkCaptain->click();
    EXPECT_FALSE(m.chkSubstitute->isChecked()) << "a captain is no substitute";
    EXPECT_TRUE(m.txBattingPos->isEnabled());
    m.btnOK->click();
    EXPECT_FALSE(m.isVisible());
  });
  w.btnNew->click();
  ASSERT_TRUE(*ran);
  EXPECT_EQ(count("TEAMPLAYERMATCH", QStringLiteral("rfPlayer = %1 and blCaptain = 1 and blSubstitute = 0 and "
                                                   "blViceCaptain = 0 and inBattingPos = 2").arg(bob)),
            1);
  EXPECT_EQ(w.grdTemplate->model()->rowCount(), 2);

  // No player chosen.
  prompter.clear();
  auto empty = whenModal<TfrmMaintainMatchPlayer>([&](TfrmMaintainMatchPlayer& m) {
    m.btnOK->click();
    EXPECT_EQ(prompter.texts(Kind::Error), QStringList{"Player must be selected"});
    EXPECT_TRUE(m.isVisible());
  });
  w.btnNew->click();
  EXPECT_TRUE(*empty);
  EXPECT_EQ(count("TEAMPLAYERMATCH"), 2);
}

TEST_F(Squads, EditRefusesAPositionAnotherPlayerHolds) {
  const int ann = player("Ann", "Able"), bob = player("Bob", "Baker");
  fb.squadMember(team, ann, 1);
  fb.squadMember(team, bob, 2);
  TfrmBrowseMatchPlayer w(dm(), team, false);
  w.show();
  ASSERT_TRUE(w.teamList().list.locate({"rfPlayer"}, {Value(bob)}));
  auto ran = whenModal<TfrmMaintainMatchPlayer>([&](TfrmMaintainMatchPlayer& m) {
    m.txBattingPos->setFocus();
    m.txBattingPos->selectAll();
    QTest::keyClicks(m.txBattingPos, "1");
    m.btnOK->click();
    EXPECT_EQ(prompter.texts(Kind::Error),
              QStringList{"Batting Position 1 is held by Ann Able - choose another Position, or move the Player up or down in the list"});
    EXPECT_TRUE(m.isVisible()) << "the entry stays to be corrected";
    m.txBattingPos->selectAll();
    QTest::keyClicks(m.txBattingPos, "3");
    m.btnOK->click();
    EXPECT_FALSE(m.isVisible());
  });
  w.btnEdit->click();
  ASSERT_TRUE(*ran);
  EXPECT_EQ(count("TEAMPLAYERMATCH", "inBattingPos = 1"), 1);
  EXPECT_EQ(count("TEAMPLAYERMATCH", QStringLiteral("rfPlayer = %1 and inBattingPos = 3").arg(bob)), 1);
}

TEST_F(Squads, MovesSwapPositionsAndStopAtTheEnds) {
  const int a = player("Ann", "Able"), b = player("Bob", "Baker"), c = player("Cat", "Cole");
  fb.squadMember(team, a, 1);
  fb.squadMember(team, b, 2);
  fb.squadMember(team, c, 3);
  TfrmBrowseMatchPlayer w(dm(), team, false);
  w.show();
  EXPECT_FALSE(w.btnUp->isEnabled()) << "first row";
  w.btnDown->click();
  EXPECT_EQ(positions(), (QList<int>{2, 1, 3}));
  EXPECT_EQ(w.teamList().list.field("rfPlayer").asInt(), a) << "the moved player stays selected";
  w.btnDown->click();
  EXPECT_EQ(positions(), (QList<int>{3, 1, 2}));
  EXPECT_FALSE(w.btnDown->isEnabled()) << "last row";
  w.btnUp->click();
  EXPECT_EQ(positions(), (QList<int>{2, 1, 3}));
  // The same from the keyboard, in the grid.
  w.grdTemplate->setFocus();
  QTest::keyClick(w.grdTemplate, Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(positions(), (QList<int>{3, 1, 2}));
  QTest::keyClick(w.grdTemplate, Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(positions(), (QList<int>{2, 1, 3}));

  // A move the server refuses leaves both positions as they were and is reported once.
  exec(QStringLiteral("create unique index UX_TEST_TPM on TEAMPLAYERMATCH (rfTeam, inBattingPos)"));
  prompter.clear();
  w.btnUp->click();
  ASSERT_EQ(prompter.shown.size(), 1);
  EXPECT_TRUE(prompter.shown[0].text.startsWith("Cannot Perform this Operation on this Match Player - "));
  EXPECT_EQ(positions(), (QList<int>{2, 1, 3}));
  exec(QStringLiteral("drop index UX_TEST_TPM"));
  prompter.clear();

  // Search by last name from the current row on, then from the top.
  w.txSearch->setText("c");
  QTest::keyClick(w.txSearch, Qt::Key_Return);
  EXPECT_EQ(w.teamList().list.field("rfPlayer").asInt(), c);
  w.txSearch->setText("ab");
  w.btnSearch->click();
  EXPECT_EQ(w.teamList().list.field("rfPlayer").asInt(), a);
}

TEST_F(Squads, BulkSelectionFillsTheLowestFreePositionsAndLeavesSubstitutesAndUnlistedPlayers) {
  const int p1 = player("Ann", "Able"), p2 = player("Bob", "Baker"), p4 = player("Dan", "Dunn");
  const int sub = player("Sam", "Sub"), retired = player("Old", "Timer", false);
  const int n1 = player("Ned", "New"), n2 = player("Olly", "Other");
  fb.squadMember(team, p1, 1);
  fb.squadMember(team, p2, 2);
  fb.squadMember(team, p4, 4);
  fb.squadMember(team, sub, 0, {.substitute = true});
  fb.squadMember(team, retired, 5);
  TeamList list(dm(), TeamListMode::Squad, team);
  list.Open();
  TfrmBulkSelectMatchPlayers w(list);
  EXPECT_EQ(w.windowTitle(), "Select Match Players");
  EXPECT_EQ(w.Ticked().size(), 3) << "the active non-substitutes start ticked";
  EXPECT_FALSE(w.Listed().contains(retired));
  w.SetTicked(p2, false);
  w.SetTicked(sub, false);
  w.SetTicked(n1, true);
  w.SetTicked(n2, true);
  w.btnSelect->click();
  EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.texts().join(u'|').toStdString();
  auto pos = [&](int p) {
    return scalar(QStringLiteral("select inBattingPos from TEAMPLAYERMATCH where rfTeam = %1 and rfPlayer = %2").arg(team).arg(p));
  };
  EXPECT_EQ(count("TEAMPLAYERMATCH", QStringLiteral("rfPlayer = %1").arg(p2)), 0);
  EXPECT_EQ(pos(n1).asInt(), 2) << "2 was freed by Bob";
  EXPECT_EQ(pos(n2).asInt(), 3);
  EXPECT_EQ(count("TEAMPLAYERMATCH", QStringLiteral("rfPlayer = %1").arg(sub)), 1) << "a substitute stays";
  EXPECT_EQ(count("TEAMPLAYERMATCH", QStringLiteral("rfPlayer = %1").arg(retired)), 1)
      << "an inactive member was never offered, so he stays";
}

TEST_F(Squads, BulkPositionsAfterOneTwoFourAreThreeThenFiveInTheOrderTheBoxesWereTicked) {
  const int p1 = player("Ann", "Able"), p2 = player("Bob", "Baker"), p4 = player("Dan", "Dunn");
  const int n1 = player("Ned", "New"), n2 = player("Olly", "Other"), n3 = player("Pat", "Park");
  fb.squadMember(team, p1, 1);
  fb.squadMember(team, p2, 2);
  fb.squadMember(team, p4, 4);
  TeamList list(dm(), TeamListMode::Squad, team);
  list.Open();
  TfrmBulkSelectMatchPlayers w(list);
  w.rbRecentlyAdded->click();
  EXPECT_EQ(w.Listed().front(), n3) << "newest key first";
  EXPECT_EQ(w.Ticked().size(), 3) << "ticks survive a new order";
  // Ticked Olly, Pat, then Ned, with a change of order between: whatever the list shows, the
  // positions follow the ticks.
  w.SetTicked(n2, true);
  w.rbLastName->click();
  w.SetTicked(n3, true);
  w.SetTicked(n1, true);
  EXPECT_EQ(w.Ticked(), (QList<int>{p1, p2, p4, n2, n3, n1}));
  ASSERT_TRUE(list.ApplyBulk(w.Listed(), w.Ticked(), prompter));
  auto pos = [&](int p) {
    return scalar(QStringLiteral("select inBattingPos from TEAMPLAYERMATCH where rfPlayer = %1").arg(p)).asInt();
  };
  EXPECT_EQ(pos(n2), 3);
  EXPECT_EQ(pos(n3), 5);
  EXPECT_EQ(pos(n1), 6);
  // Unticking and ticking again puts a player at the end of the ticks.
  TfrmBulkSelectMatchPlayers again(list);
  again.SetTicked(p1, false);
  again.SetTicked(p1, true);
  EXPECT_EQ(again.Ticked().back(), p1);
}

TEST_F(Squads, BulkSelectionOffersThePlayersTickedBeyondTheNumberAsSubstitutes) {
  QList<int> thirteen;
  for (int i = 0; i < 13; ++i) thirteen << player(QStringLiteral("F%1").arg(i), QStringLiteral("L%1").arg(i));
  TeamList list(dm(), TeamListMode::Squad, team);
  list.Open();
  // No: nothing changes.
  prompter.answer(false, "There are more than 11 Players in this Team - add F11 L11, F12 L12 as Substitutes?");
  EXPECT_FALSE(list.ApplyBulk(thirteen, thirteen, prompter));
  EXPECT_EQ(count("TEAMPLAYERMATCH"), 0);
  // Yes: the last two ticked are substitutes after the eleven.
  prompter.answer(true);
  ASSERT_TRUE(list.ApplyBulk(thirteen, thirteen, prompter));
  EXPECT_EQ(count("TEAMPLAYERMATCH"), 13);
  EXPECT_EQ(count("TEAMPLAYERMATCH", "blSubstitute = 1"), 2);
  for (int i = 0; i < 13; ++i) {
    SCOPED_TRACE(i);
    const QString row = QStringLiteral("rfPlayer = %1 and inBattingPos = %2 and blSubstitute = %3")
                            .arg(thirteen[i]).arg(i + 1).arg(i >= 11 ? 1 : 0);
    EXPECT_EQ(count("TEAMPLAYERMATCH", row), 1);
  }
  EXPECT_FALSE(list.CloseCheck()) << "eleven players and two substitutes close";

  // A member ticked again after a new player becomes the substitute; a ticked substitute stays one
  // and is not counted.
  prompter.clear();
  QList<int> order = thirteen.mid(1, 10);
  order << thirteen[11] << thirteen[12] << player("New", "Man") << thirteen[0];
  QList<int> listed = order;
  prompter.answer(true, "There are more than 11 Players in this Team - add F0 L0 as a Substitute?");
  ASSERT_TRUE(list.ApplyBulk(listed, order, prompter));
  EXPECT_EQ(count("TEAMPLAYERMATCH", QStringLiteral("rfPlayer = %1 and blSubstitute = 1 and inBattingPos > 11").arg(thirteen[0])), 1);
  EXPECT_EQ(count("TEAMPLAYERMATCH", QStringLiteral("rfPlayer = %1 and blSubstitute = 0 and inBattingPos = 1").arg(order[12])), 1)
      << "the new player takes the freed first place";
  EXPECT_EQ(count("TEAMPLAYERMATCH", "blSubstitute = 1"), 3);
}

TEST_F(Squads, AFailedBulkApplyChangesNothing) {
  QList<int> twelve;
  for (int i = 0; i < 12; ++i) twelve << player(QStringLiteral("F%1").arg(i), QStringLiteral("L%1").arg(i));
  TeamList list(dm(), TeamListMode::Squad, team);
  list.Open();
  // The server refuses the last of three new rows: the first two must not stay either.
  exec(QStringLiteral("alter table TEAMPLAYERMATCH add constraint CK_TEST_TPM check (rfPlayer <> %1)").arg(twelve[2]));
  EXPECT_FALSE(list.ApplyBulk(twelve, twelve.mid(0, 3), prompter));
  ASSERT_EQ(prompter.shown.size(), 1);
  EXPECT_TRUE(prompter.shown[0].text.startsWith("Cannot Perform this Operation on this Match Player - "));
  EXPECT_EQ(count("TEAMPLAYERMATCH"), 0);
  EXPECT_TRUE(list.empty());
  // Nothing of the failed apply comes back with a later commit.
  EXPECT_TRUE(list.ApplyBulk(twelve, twelve.mid(0, 2), prompter));
  EXPECT_EQ(count("TEAMPLAYERMATCH"), 2);
}

TEST_F(Squads, CopyTakesOnlyTheActivePlayersOfAnEarlierSquad) {
  const MatchKeys earlier = fb.match({.grade = m.grade, .homeClub = m.home.club, .oppositionClub = m.opposition.club,
                                      .venue = m.venue.venue, .calendar = m.calendar, .matchType = m.matchType,
                                      .startDate = encodeDate(2023, 12, 2)});
  const int keep = player("Kim", "Keep"), gone = player("Gus", "Gone", false);
  fb.squadMember(earlier.homeTeam, keep, 1, {.captain = true});
  fb.squadMember(earlier.homeTeam, gone, 2);
  TfrmBrowseMatchPlayer list(dm(), team, false);
  list.show();
  ASSERT_TRUE(list.btnCopy->isEnabled());
  prompter.answer(true, "Select Active Players into the Team?");
  auto ran = whenModal<TfrmSelectMatchTeam>([&](TfrmSelectMatchTeam& w) {
    EXPECT_EQ(w.windowTitle(), "Select Match Team");
    EXPECT_EQ(w.grdInnings->model()->rowCount(), 1);
    EXPECT_EQ(w.grdsource->model()->rowCount(), 2) << "the earlier squad as it was";
    w.btnSelect->click();
    EXPECT_FALSE(w.isVisible());
  });
  list.btnCopy->click();
  ASSERT_TRUE(*ran);
  EXPECT_EQ(count("TEAMPLAYERMATCH", QStringLiteral("rfTeam = %1").arg(team)), 1);
  EXPECT_EQ(count("TEAMPLAYERMATCH", QStringLiteral("rfTeam = %1 and rfPlayer = %2 and blCaptain = 1").arg(team).arg(keep)), 1);
  EXPECT_EQ(list.grdTemplate->model()->rowCount(), 1);
  EXPECT_FALSE(list.btnCopy->isEnabled());
}

TEST_F(Squads, DeleteAsksAndNewTeamIsWithdrawnOncePlayHasStarted) {
  const int a = player("Ann", "Able");
  fb.squadMember(team, a, 1);
  TfrmBrowseMatchPlayer w(dm(), team, true);
  w.show();
  EXPECT_FALSE(w.btnNewTeam->isEnabled());
  prompter.answer(false, "Delete this Match Player?");
  w.btnDelete->click();
  EXPECT_EQ(count("TEAMPLAYERMATCH"), 1);
  prompter.answer(true, "Delete this Match Player?");
  w.btnDelete->click();
  EXPECT_EQ(count("TEAMPLAYERMATCH"), 0);
  EXPECT_FALSE(w.btnDelete->isEnabled());
  EXPECT_FALSE(w.btnPrint->isEnabled());
  EXPECT_TRUE(w.btnCopy->isEnabled());
}

TEST_F(Squads, AMemberTheServerRefusesIsReportedOnceAndStaysInTheWindow) {
  const int refused = player("Rex", "Refused");
  dm();
  exec(QStringLiteral("alter table TEAMPLAYERMATCH add constraint CK_TEST_MEMBER check (rfPlayer <> %1)").arg(refused));
  TfrmBrowseMatchPlayer w(dm(), team, false);
  w.show();
  auto ran = whenModal<TfrmMaintainMatchPlayer>([&](TfrmMaintainMatchPlayer& m) {
    EXPECT_TRUE(m.chkAll->isChecked()) << "a new club lists every active player";
    choose(m.cboPlayer, "Rex Refused");
    m.chkCaptain->click();
    m.btnOK->click();
    ASSERT_EQ(prompter.shown.size(), 1) << prompter.texts().join(u'|').toStdString();
    EXPECT_TRUE(prompter.shown[0].text.startsWith("Could Not Save Changes - ")) << prompter.shown[0].text.toStdString();
    EXPECT_TRUE(m.isVisible());
    EXPECT_EQ(m.cboPlayer->currentText(), "Rex Refused") << "the entries are kept";
    EXPECT_TRUE(m.chkCaptain->isChecked());
    EXPECT_EQ(count("TEAMPLAYERMATCH"), 0);
  });
  w.btnNew->click();
  ASSERT_TRUE(*ran);
  EXPECT_EQ(w.grdTemplate->model()->rowCount(), 0);
}
