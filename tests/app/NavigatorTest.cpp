// The match navigator against a real database: its levels, captions and order, the placeholder
// children and state images, reading a level afresh on each expansion, what selecting a node
// shows, its pop-up menu, and deleting a row with everything below it.
#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>

#include "MainWindowFixture.h"
#include "data/dmCricket.h"
#include "scoring/fmMaintainInnings.h"
#include "setup/fmMaintainGrade.h"
#include "setup/fmMaintainSeason.h"

namespace th::test {
namespace {

// Two seasons (the later one without grades), a season's two grades, a grade's two matches and
// the first match's two innings, with names whose order differs from their captions' order.
class Navigator : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    winter = fb.season(QStringLiteral("Winter League"), QStringLiteral("WIN"), QStringLiteral("2025"));
    summer = fb.season(QStringLiteral("Summer 2023/24"), QStringLiteral("SUM"), QStringLiteral("2023"));
    // Ordered by grade name, shown by description.
    gradeB = fb.grade(summer, QStringLiteral("B Grade"), QStringLiteral("B"), QStringLiteral("Aardvark Cup"));
    gradeA = fb.grade(summer, QStringLiteral("A Grade"), QStringLiteral("A"), QStringLiteral("Zebra Shield"));
    umpire1 = fb.umpire(QStringLiteral("Ann"), QStringLiteral("Stone"));
    umpire2 = fb.umpire(QStringLiteral("Bob"), QStringLiteral("Wood"));
    matchType = fb.matchType();
    calendar = fb.calendar();
    northcote = side(QStringLiteral("Northcote"), QStringLiteral("N"));
    southbank = side(QStringLiteral("Southbank"), QStringLiteral("S"));
    oval = fb.venue(QStringLiteral("Queens Oval"));
    park = fb.venue(QStringLiteral("Bay Park"));
    // The later-dated match is written first.
    late = addMatch(gradeA, encodeDate(2024, 2, 10), northcote, southbank, oval);
    early = addMatch(gradeA, encodeDate(2024, 1, 6), southbank, northcote, park);
    inn1 = addInnings(late, northcote, southbank);
    inn2 = addInnings(late, southbank, northcote);
  }

  struct Club {
    int club = 0;
    QString name;
    std::vector<int> players;
  };
  Club side(const QString& name, const QString& initial) {
    Club c{fb.club(name), name, {}};
    for (int i = 1; i <= 11; ++i) c.players.push_back(fb.player(initial + QString::number(i), name));
    return c;
  }
  MatchKeys addMatch(int grade, TDateTime date, const Club& home, const Club& opp, const VenueKeys& venue) {
    MatchKeys k = fb.match({.grade = grade, .homeClub = home.club, .oppositionClub = opp.club, .venue = venue.venue,
                            .calendar = calendar, .matchType = matchType, .startDate = date});
    for (int i = 0; i < 11; ++i) {
      fb.squadMember(k.homeTeam, home.players[size_t(i)], i + 1);
      fb.squadMember(k.oppositionTeam, opp.players[size_t(i)], i + 1);
    }
    teams[k.match] = {{home.club, k.homeTeam}, {opp.club, k.oppositionTeam}};
    venues[k.match] = venue;
    sides[k.homeTeam] = home;
    sides[k.oppositionTeam] = opp;
    return k;
  }
  int addInnings(const MatchKeys& m, const Club& batting, const Club& bowling) {
    const int bat = batting.club == teams[m.match][0].first ? m.homeTeam : m.oppositionTeam;
    const int bowl = bat == m.homeTeam ? m.oppositionTeam : m.homeTeam;
    InningsRow r;
    r.match = m.match;
    r.battingTeam = bat;
    r.bowlingTeam = bowl;
    r.umpireFirst = umpire1;
    r.umpireSecond = umpire2;
    r.venueEndStart = venues[m.match].firstEnd;
    const int key = fb.innings(r);
    for (int team : {bat, bowl}) {
      SideKeys s;
      s.club = sides[team].club;
      s.team = team;
      s.players = sides[team].players;
      fb.inningsSide(key, s);
    }
    return key;
  }
  // A few deliveries with a penalty and a timed note, so that the innings has rows in every table
  // below it.
  void score(int innings) {
    Query bat(db.conn(), QStringLiteral("select rfTeamPlayer from TEAMPLAYER where rfInnings = :i and rfTeam = :t order by inBattingPos"));
    auto players = [&](int team) {
      bat.close();
      bat.setParam(QStringLiteral("i"), Value(innings));
      bat.setParam(QStringLiteral("t"), Value(team));
      bat.open();
      std::vector<int> keys;
      for (int r = 0; r < bat.recordCount(); ++r) keys.push_back(bat.fieldAt(r, QStringLiteral("rfTeamPlayer")).asInt());
      return keys;
    };
    Query who(db.conn(), QStringLiteral("select rfTeam_Batting, rfTeam_Bowling from INNINGS where rfInnings = :i"));
    who.setParam(QStringLiteral("i"), Value(innings));
    who.open();
    const auto batters = players(who.fieldAt(0, QStringLiteral("rfTeam_Batting")).asInt());
    const auto bowlers = players(who.fieldAt(0, QStringLiteral("rfTeam_Bowling")).asInt());
    const int over = fb.over(innings, 0, true);
    int last = 0;
    for (int b = 0; b < 6; ++b) {
      BallRow row;
      row.batter = batters[0];
      row.nonStriker = batters[1];
      row.bowler = bowlers[0];
      row.runs = b % 2 ? 0 : 2;
      last = fb.ball(over, row);
    }
    fb.inningsEvent(innings, last, 5);
    fb.note(innings, QStringLiteral("Rain stopped play"), encodeDate(2024, 2, 10) + encodeTime(11, 0), last);
  }

  int winter = 0, summer = 0, gradeA = 0, gradeB = 0;
  int umpire1 = 0, umpire2 = 0, matchType = 0, calendar = 0;
  Club northcote, southbank;
  VenueKeys oval, park;
  MatchKeys late, early;
  int inn1 = 0, inn2 = 0;
  std::map<int, std::vector<std::pair<int, int>>> teams;  // match -> (club, team), home first
  std::map<int, VenueKeys> venues;
  std::map<int, Club> sides;  // team -> club and squad
};

TEST_F(Navigator, LevelsCaptionsOrderAndPlaceholders) {
  start();
  QTreeWidgetItem* root = nav().Root();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(tree().topLevelItemCount(), 1);
  EXPECT_EQ(root->text(0), QStringLiteral("Seasons"));
  EXPECT_EQ(TTVObject::LevelOf(root), nlSeasons);
  EXPECT_TRUE(root->isExpanded());
  EXPECT_EQ(selected(), root);
  EXPECT_TRUE(nav().LazyLoading());
  // Seasons by the year played, shown by their description.
  EXPECT_EQ(captions(root), (QStringList{"Summer 2023/24", "Winter League"}));

  // Every row node starts closed with one placeholder of its own key and level.
  QTreeWidgetItem* s = root->child(0);
  EXPECT_EQ(TTVObject::KeyOf(s), summer);
  EXPECT_EQ(TTVObject::StateImage(s), 2);
  ASSERT_EQ(s->childCount(), 1);
  EXPECT_EQ(s->child(0)->text(0), QStringLiteral("2023"));
  EXPECT_EQ(TTVObject::KeyOf(s->child(0)), summer);
  EXPECT_EQ(TTVObject::LevelOf(s->child(0)), nlSeason);

  // A season: its "Grades" group with the grades by name, shown by description.
  expand(s);
  EXPECT_EQ(TTVObject::StateImage(s), 1);
  ASSERT_EQ(captions(s), QStringList{"Grades"});
  QTreeWidgetItem* grades = s->child(0);
  EXPECT_EQ(TTVObject::LevelOf(grades), nlGrades);
  EXPECT_EQ(TTVObject::KeyOf(grades), 0);
  EXPECT_TRUE(grades->isExpanded());
  EXPECT_EQ(selected(), grades);
  EXPECT_EQ(captions(grades), (QStringList{"Zebra Shield", "Aardvark Cup"}));
  EXPECT_EQ(captions(grades->child(0)), QStringList{"Zebra Shield"});  // placeholder

  // A grade: matches by start date, "home V opposition At venue".
  QTreeWidgetItem* a = node(nlGrade, gradeA);
  EXPECT_EQ(TTVObject::StateImage(a), 2);
  expand(a);
  ASSERT_EQ(captions(a), QStringList{"Matches"});
  EXPECT_EQ(captions(a->child(0)),
            (QStringList{"Southbank V Northcote At Bay Park", "Northcote V Southbank At Queens Oval"}));
  EXPECT_EQ(TTVObject::KeyOf(a->child(0)->child(0)), early.match);
  EXPECT_EQ(selected(), a->child(0));

  // A match: its innings by key, "number of batting club".
  QTreeWidgetItem* m = node(nlMatch, late.match);
  expand(m);
  ASSERT_EQ(captions(m), QStringList{"Innings"});
  EXPECT_EQ(captions(m->child(0)), (QStringList{"1 of Northcote", "2 of Southbank"}));
  QTreeWidgetItem* i = m->child(0)->child(0);
  EXPECT_EQ(TTVObject::KeyOf(i), inn1);
  EXPECT_EQ(TTVObject::LevelOf(i), nlInnings);
  ASSERT_EQ(i->childCount(), 1);
  EXPECT_EQ(TTVObject::KeyOf(i->child(0)), inn1);
  EXPECT_EQ(TTVObject::LevelOf(i->child(0)), nlInnings);

  // An innings: the placeholder goes and nothing comes; the innings is selected.
  expand(i);
  EXPECT_EQ(i->childCount(), 0);
  EXPECT_EQ(selected(), i);

  // The season without grades shows only its empty group.
  QTreeWidgetItem* win = node(nlSeason, winter);
  expand(win);
  ASSERT_EQ(captions(win), QStringList{"Grades"});
  EXPECT_EQ(win->child(0)->childCount(), 0);

  // Collapsing closes the node's picture; the children stay until the next expansion.
  tree().collapseItem(a);
  processEvents();
  EXPECT_EQ(TTVObject::StateImage(a), 2);
  EXPECT_EQ(a->child(0)->childCount(), 2);
}

TEST_F(Navigator, EveryExpansionReadsTheLevelAfresh) {
  start();
  expand(node(nlSeason, summer));
  QTreeWidgetItem* a = node(nlGrade, gradeA);
  expand(a);
  ASSERT_EQ(a->child(0)->childCount(), 2);

  // Another window adds a match (committed on its own connection) and a grade.
  const MatchKeys added = addMatch(gradeA, encodeDate(2024, 1, 20), northcote, southbank, park);
  fb.grade(summer, QStringLiteral("C Grade"), QStringLiteral("C"), QStringLiteral("Colts"));
  fb.commit();

  tree().collapseItem(a);
  processEvents();
  expand(a);
  EXPECT_EQ(captions(a->child(0)), (QStringList{"Southbank V Northcote At Bay Park", "Northcote V Southbank At Bay Park",
                                                "Northcote V Southbank At Queens Oval"}));
  EXPECT_EQ(TTVObject::KeyOf(a->child(0)->child(1)), added.match);

  QTreeWidgetItem* s = node(nlSeason, summer);
  tree().collapseItem(s);
  processEvents();
  expand(s);
  EXPECT_EQ(captions(s->child(0)), (QStringList{"Zebra Shield", "Aardvark Cup", "Colts"}));
}

TEST_F(Navigator, AnInningsOrItsPlaceholderShowsItsCardAnythingElseClearsIt) {
  score(inn1);
  start();
  QTreeWidgetItem* i = openInnings(summer, gradeA, late.match, inn1);
  EXPECT_EQ(selected(), i);
  EXPECT_EQ(TTVObject::StateImage(i), 1);
  EXPECT_EQ(display().ShownInnings(), inn1);
  EXPECT_EQ(w->sb->panelText(0), QStringLiteral(" Match: Northcote V Southbank"));
  EXPECT_EQ(w->grdBatsmen->Cells(4, 1), QStringLiteral("1. N1 Northcote"));
  EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.texts().join(u'|').toStdString();

  // A grade: every grid empty, the top panels back to their first texts.
  click(node(nlGrade, gradeA));
  EXPECT_FALSE(display().HasScorecard());
  EXPECT_EQ(w->grdBatsmen->Cells(4, 1), QString());
  EXPECT_EQ(w->grdBowlers->Cells(0, 1), QString());
  EXPECT_EQ(w->sb->panelText(0), QStringLiteral(" Match:"));
  EXPECT_EQ(w->sb->panelText(5), QStringLiteral(" Run Rate:"));

  // The other innings, then the placeholder under the first: it carries the first's key.
  click(node(nlInnings, inn2));
  EXPECT_EQ(display().ShownInnings(), inn2);
  EXPECT_EQ(w->grdBatsmen->Cells(4, 1), QStringLiteral("1. S1 Southbank"));
  ASSERT_EQ(i->childCount(), 1);
  tree().setCurrentItem(i->child(0));
  processEvents();
  EXPECT_EQ(display().ShownInnings(), inn1);
  EXPECT_EQ(w->grdBatsmen->Cells(4, 1), QStringLiteral("1. N1 Northcote"));

  // The keyboard moves the selection as a click does.
  click(node(nlInnings, inn2));
  QTest::keyClick(&tree(), Qt::Key_Up);
  processEvents();
  EXPECT_EQ(selected(), i);
  EXPECT_EQ(display().ShownInnings(), inn1);
}

TEST_F(Navigator, ARestartReopensTheLastInningsAndEditingAnInningsKeepsItOnShow) {
  score(inn1);
  start();
  openInnings(summer, gradeA, late.match, inn1);
  click(node(nlInnings, inn2));
  // A match selected last does not make the innings forgotten.
  click(node(nlMatch, early.match));
  w->close();
  w.reset();
  start();
  ASSERT_EQ(TTVObject::LevelOf(selected()), nlInnings);
  EXPECT_EQ(TTVObject::KeyOf(selected()), inn2);
  EXPECT_EQ(display().ShownInnings(), inn2);
  EXPECT_EQ(w->grdBatsmen->Cells(4, 1), QStringLiteral("1. S1 Southbank"));

  // Maintain Innings on the innings on show, saved with OK: still selected, its card still there.
  auto ran = whenModal<TfrmMaintainInnings>([](TfrmMaintainInnings& m) { m.btnOK->click(); });
  action("mnuEdit")->trigger();
  processEvents();
  EXPECT_TRUE(*ran);
  EXPECT_EQ(TTVObject::KeyOf(selected()), inn2);
  EXPECT_EQ(TTVObject::LevelOf(selected()), nlInnings);
  EXPECT_EQ(display().ShownInnings(), inn2);
  EXPECT_EQ(w->grdBatsmen->Cells(4, 1), QStringLiteral("1. S1 Southbank"));

  // An innings that has gone since is not looked for.
  Settings::write(Hive::User, TfrmMain::kLastInnings, QStringLiteral("99999"));
  w->close();
  w.reset();
  start();
  EXPECT_EQ(TTVObject::LevelOf(selected()), nlSeasons);
  EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.texts().join(u'|').toStdString();
}

TEST_F(Navigator, ShiftF10OpensTheMenuOfTheSelectedNodeForALaptopWithoutAMenuKey) {
  start();
  expand(node(nlSeason, summer));
  click(node(nlGrade, gradeA));
  QApplication::setActiveWindow(w.get());
  tree().setFocus();
  bool opened = false;
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    opened = menu && menu->objectName() == QStringLiteral("mnuScores");
    if (menu) {
      EXPECT_EQ(menu->activeAction(), action("mnuNew")) << "the first command is lit for Enter";
      menu->close();
    }
  });
  QTest::keyClick(&tree(), Qt::Key_F10, Qt::ShiftModifier);
  processEvents();
  EXPECT_TRUE(opened);
  EXPECT_EQ(TTVObject::KeyOf(selected()), gradeA) << "the menu is the selected node's";
}

TEST_F(Navigator, ReadOnlyTreeKeepsItsSelectionVisibleAndDrawsGroupsInBoldRed) {
  start();
  expand(node(nlSeason, summer));
  EXPECT_EQ(tree().editTriggers(), QAbstractItemView::NoEditTriggers);
  const QPalette pal = tree().palette();
  EXPECT_EQ(pal.color(QPalette::Inactive, QPalette::Highlight), pal.color(QPalette::Active, QPalette::Highlight));

  // Count strongly red pixels in the rows of a group node and of a row node.
  click(node(nlSeason, winter));  // nothing of interest selected
  const QImage shot = tree().viewport()->grab().toImage();
  auto redPixels = [&](QTreeWidgetItem* n) {
    const QRect r = tree().visualItemRect(n);
    int red = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) {
        const QColor c = shot.pixelColor(x * shot.width() / tree().viewport()->width(),
                                         y * shot.height() / tree().viewport()->height());
        if (c.red() > 150 && c.green() < 90 && c.blue() < 90) ++red;
      }
    return red;
  };
  EXPECT_GT(redPixels(nav().Root()), 10);
  EXPECT_GT(redPixels(node(nlSeason, summer)->child(0)), 10);  // "Grades"
  EXPECT_EQ(redPixels(node(nlGrade, gradeA)), 0);
}

TEST_F(Navigator, PopupMenuSelectsTheNodeUnderTheMouseAndOffersItsItems) {
  start();
  // The match and innings windows are handed over at start; taken away again here.
  w->windows.Match = nullptr;
  w->windows.Innings = nullptr;
  w->UpdateCommands();
  expand(node(nlSeason, summer));
  expand(node(nlGrade, gradeA));
  expand(node(nlMatch, late.match));
  struct Case {
    const char* what;
    std::function<QTreeWidgetItem*()> at;
    bool edit, del, performance, importExport;
    const char* lit;  // the first command offered, lit for the menu key and Enter
  } cases[] = {
      {"root", [&] { return nav().Root(); }, false, false, false, false, "mnuNew"},
      {"season", [&] { return node(nlSeason, summer); }, true, true, false, false, "mnuNew"},
      {"grades group", [&] { return node(nlSeason, summer)->child(0); }, false, false, false, false, "mnuNew"},
      {"grade", [&] { return node(nlGrade, gradeA); }, true, true, true, false, "mnuNew"},
      {"match", [&] { return node(nlMatch, late.match); }, false, true, false, true, "mnuDelete"},
      {"innings", [&] { return node(nlInnings, inn1); }, false, true, false, false, "mnuDelete"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTreeWidgetItem* n = c.at();
    tree().scrollToItem(n);
    const QPoint at = tree().visualItemRect(n).center();
    QContextMenuEvent e(QContextMenuEvent::Mouse, at, tree().viewport()->mapToGlobal(at));
    QApplication::sendEvent(tree().viewport(), &e);
    processEvents();
    EXPECT_EQ(selected(), n);
    EXPECT_TRUE(w->mnuScores->isVisible());
    // Edit on a match or an innings waits for their windows; Delete is there for every row.
    EXPECT_EQ(w->mnuEdit->isEnabled(), c.edit);
    EXPECT_EQ(w->mnuDelete->isEnabled(), c.del);
    EXPECT_EQ(w->mnuBestPerformance->isVisible(), c.performance);
    EXPECT_EQ(w->mnuImportMatch->isVisible(), c.importExport);
    EXPECT_EQ(w->mnuExportMatch->isVisible(), c.importExport);
    EXPECT_EQ(w->mnuNew->isEnabled(), TTVObject::LevelOf(n) <= nlGrade);
    ASSERT_NE(w->mnuScores->activeAction(), nullptr);
    EXPECT_EQ(w->mnuScores->activeAction()->objectName(), QString::fromLatin1(c.lit));
    w->mnuScores->hide();
  }

  // Once the match and innings windows exist, New and Edit are offered on their levels too.
  w->windows.Match = [](int, int) {};
  w->windows.Innings = [](int, int) {};
  w->UpdateCommands();
  click(node(nlInnings, inn1));
  w->mnuScoresPopup();
  EXPECT_TRUE(w->mnuNew->isEnabled());
  EXPECT_TRUE(w->mnuEdit->isEnabled());
}

TEST_F(Navigator, NewAndEditOpenTheSeasonAndGradeWindowsAndReloadTheirLevel) {
  start();
  // New on the root: an empty season window; saved, the seasons are read again.
  click(nav().Root());
  auto ran = whenModal<TfrmMaintainSeason>([](TfrmMaintainSeason& s) {
    EXPECT_EQ(s.txYearPlayed->text(), QString());
    EXPECT_EQ(s.txDescription->text(), QString());
    type(s.txBrief, QStringLiteral("AUT"));
    type(s.txDescription, QStringLiteral("Autumn Cup"));
    type(s.txYearPlayed, QStringLiteral("2024"));
    s.btnOK->click();
  });
  action("mnuNew")->trigger();
  EXPECT_TRUE(*ran);
  EXPECT_EQ(captions(nav().Root()), (QStringList{"Summer 2023/24", "Autumn Cup", "Winter League"}));
  EXPECT_EQ(selected(), nav().Root());

  // Edit on a grade: that grade; the season's grades are read again and its group selected.
  expand(node(nlSeason, summer));
  click(node(nlGrade, gradeB));
  ran = whenModal<TfrmMaintainGrade>([](TfrmMaintainGrade& g) {
    EXPECT_EQ(g.txGradeName->text(), QStringLiteral("B Grade"));
    type(g.txDescription, QStringLiteral("Bronze Cup"));
    g.btnOK->click();
  });
  action("mnuEdit")->trigger();
  EXPECT_TRUE(*ran);
  QTreeWidgetItem* s = node(nlSeason, summer);
  EXPECT_EQ(captions(s->child(0)), (QStringList{"Zebra Shield", "Bronze Cup"}));
  EXPECT_EQ(selected(), s->child(0));

  // New on a grade makes a sibling in the same season.
  click(node(nlGrade, gradeA));
  ran = whenModal<TfrmMaintainGrade>([](TfrmMaintainGrade& g) {
    EXPECT_EQ(g.txGradeName->text(), QString());
    type(g.txBrief, QStringLiteral("C"));
    type(g.txDescription, QStringLiteral("Colts"));
    type(g.txGradeName, QStringLiteral("C Grade"));
    g.btnOK->click();
  });
  action("mnuNew")->trigger();
  EXPECT_TRUE(*ran);
  EXPECT_EQ(db.count(QStringLiteral("GRADE"), QStringLiteral("rfSeason = %1").arg(summer)), 3);
  EXPECT_EQ(captions(node(nlSeason, summer)->child(0)), (QStringList{"Zebra Shield", "Bronze Cup", "Colts"}));
}

// Rows left behind by a delete: any row whose parent is gone.
int orphans(TestDb& db) {
  const char* checks[] = {
      "select count(*) from GRADE g where not exists (select 1 from SEASON s where s.rfSeason = g.rfSeason)",
      "select count(*) from MATCH m where not exists (select 1 from GRADE g where g.rfGrade = m.rfGrade)",
      "select count(*) from TEAM t where not exists (select 1 from MATCH m where m.rfMatch = t.rfMatch)",
      "select count(*) from TEAMPLAYERMATCH x where not exists (select 1 from TEAM t where t.rfTeam = x.rfTeam)",
      "select count(*) from INNINGS i where not exists (select 1 from MATCH m where m.rfMatch = i.rfMatch)",
      "select count(*) from TEAMPLAYER x where not exists (select 1 from INNINGS i where i.rfInnings = x.rfInnings)",
      "select count(*) from TEAMPLAYER x where not exists (select 1 from TEAM t where t.rfTeam = x.rfTeam)",
      "select count(*) from OVER o where not exists (select 1 from INNINGS i where i.rfInnings = o.rfInnings)",
      "select count(*) from BALL b where not exists (select 1 from OVER o where o.rfOver = b.rfOver)",
      "select count(*) from INNINGSEVENT e where not exists (select 1 from INNINGS i where i.rfInnings = e.rfInnings)",
      "select count(*) from INNINGSEVENT e where not exists (select 1 from BALL b where b.rfBall = e.rfBall)",
      "select count(*) from INNINGSBALLEVENT e where not exists (select 1 from INNINGS i where i.rfInnings = e.rfInnings)",
      "select count(*) from INNINGSBALLEVENT e where e.rfBall is not null and not exists (select 1 from BALL b where b.rfBall = e.rfBall)",
  };
  int n = 0;
  for (const char* sql : checks) {
    const int c = db.scalar(QString::fromLatin1(sql)).asInt();
    EXPECT_EQ(c, 0) << sql;
    n += c;
  }
  return n;
}

TEST_F(Navigator, DeleteRemovesTheRowWithEverythingBelowAndReloadsItsLevel) {
  struct Case {
    int level;
    const char* question;
    const char* table;
    const char* keyColumn;
    int rowLevelReloaded;  // the row whose children are shown again (0: the seasons)
  } cases[] = {
      {nlInnings, "Delete Innings?", "INNINGS", "rfInnings", nlMatch},
      {nlMatch, "Delete Match?", "MATCH", "rfMatch", nlGrade},
      {nlGrade, "Delete Grade?", "GRADE", "rfGrade", nlSeason},
      {nlSeason, "Delete Season?", "SEASON", "rfSeason", 0},
  };
  score(inn1);
  score(inn2);
  // Rows of the other grade and season that must survive.
  const MatchKeys other = addMatch(gradeB, encodeDate(2024, 3, 2), southbank, northcote, oval);
  const int otherInnings = addInnings(other, southbank, northcote);
  score(otherInnings);
  start();

  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    prompter.clear();
    const int key = c.level == nlInnings ? inn1 : c.level == nlMatch ? late.match : c.level == nlGrade ? gradeA : summer;
    // Open the branch down to the row and select it.
    if (c.level >= nlSeason) expand(node(nlSeason, summer));
    if (c.level >= nlGrade) expand(node(nlGrade, gradeA));
    if (c.level >= nlMatch) expand(node(nlMatch, late.match));
    click(node(c.level, key));
    if (c.level == nlInnings) ASSERT_EQ(display().ShownInnings(), inn1);

    // No keeps everything.
    prompter.answer(false, QString::fromLatin1(c.question));
    action("mnuDelete")->trigger();
    EXPECT_EQ(db.count(QString::fromLatin1(c.table), QStringLiteral("%1 = %2").arg(QString::fromLatin1(c.keyColumn)).arg(key)), 1);
    EXPECT_EQ(selected(), nav().Find(c.level, key));

    prompter.answer(true, QString::fromLatin1(c.question));
    action("mnuDelete")->trigger();
    EXPECT_EQ(prompter.texts(), (QStringList{QString::fromLatin1(c.question), QString::fromLatin1(c.question)}));
    EXPECT_EQ(db.count(QString::fromLatin1(c.table), QStringLiteral("%1 = %2").arg(QString::fromLatin1(c.keyColumn)).arg(key)), 0);
    EXPECT_EQ(orphans(db), 0);
    EXPECT_EQ(nav().Find(c.level, key), nullptr);
    // The level above was read again and its group (or the root) is selected; no card is shown.
    if (c.rowLevelReloaded) {
      QTreeWidgetItem* above = selected()->parent();
      EXPECT_EQ(TTVObject::LevelOf(above), c.rowLevelReloaded);
      EXPECT_EQ(TTVObject::LevelOf(selected()), c.level - 1);
    } else {
      EXPECT_EQ(selected(), nav().Root());
    }
    EXPECT_FALSE(display().HasScorecard());
    EXPECT_EQ(w->grdBatsmen->Cells(4, 1), QString());
  }
  // Nothing of the other season's or grade's rows went with them.
  EXPECT_EQ(db.count(QStringLiteral("SEASON")), 1);
  EXPECT_EQ(db.count(QStringLiteral("MATCH")), 0);  // gradeB lived in the deleted season
  EXPECT_EQ(captions(nav().Root()), QStringList{"Winter League"});
  (void)other;
}

TEST_F(Navigator, DeleteOfTheOtherSeasonLeavesThisOneWhole) {
  score(inn1);
  const int before[] = {db.count(QStringLiteral("BALL")), db.count(QStringLiteral("TEAMPLAYER")),
                        db.count(QStringLiteral("INNINGSEVENT")), db.count(QStringLiteral("INNINGSBALLEVENT"))};
  start();
  click(node(nlSeason, winter));
  prompter.answer(true, QStringLiteral("Delete Season?"));
  action("mnuDelete")->trigger();
  EXPECT_EQ(db.count(QStringLiteral("SEASON")), 1);
  const int after[] = {db.count(QStringLiteral("BALL")), db.count(QStringLiteral("TEAMPLAYER")),
                       db.count(QStringLiteral("INNINGSEVENT")), db.count(QStringLiteral("INNINGSBALLEVENT"))};
  EXPECT_TRUE(std::equal(std::begin(before), std::end(before), std::begin(after)));
  EXPECT_EQ(captions(nav().Root()), QStringList{"Summer 2023/24"});
}

TEST_F(Navigator, AFailingDeleteRollsBackShowsItsMessageAndLeavesTheTreeAlone) {
  score(inn1);
  // The match row refuses to go, after the innings below it have already been deleted.
  db.exec(QStringLiteral("create exception EX_TEST_KEEP 'Matches are kept for the test'"));
  db.exec(QStringLiteral("create trigger TR_TEST_KEEP for MATCH before delete as begin exception EX_TEST_KEEP; end"));
  const int balls = db.count(QStringLiteral("BALL"));
  const int innings = db.count(QStringLiteral("INNINGS"));
  const int players = db.count(QStringLiteral("TEAMPLAYER"));
  start();
  expand(node(nlSeason, summer));
  QTreeWidgetItem* grade = node(nlGrade, gradeA);
  expand(grade);
  click(grade);
  QTreeWidgetItem* matches = grade->child(0);
  const QStringList shown = captions(matches);

  prompter.answer(true, QStringLiteral("Delete Grade?"));
  action("mnuDelete")->trigger();
  const QStringList errors = prompter.texts(ScriptedPrompter::Kind::Error);
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Could not delete Grade - "))) << errors[0].toStdString();
  EXPECT_TRUE(errors[0].contains(QStringLiteral("Matches are kept for the test"))) << errors[0].toStdString();
  // Everything is back, the innings deleted before the refusal included.
  EXPECT_EQ(db.count(QStringLiteral("GRADE"), QStringLiteral("rfGrade = %1").arg(gradeA)), 1);
  EXPECT_EQ(db.count(QStringLiteral("INNINGS")), innings);
  EXPECT_EQ(db.count(QStringLiteral("BALL")), balls);
  EXPECT_EQ(db.count(QStringLiteral("TEAMPLAYER")), players);
  // The same nodes, the same selection.
  EXPECT_EQ(node(nlGrade, gradeA), grade);
  EXPECT_EQ(grade->child(0), matches);
  EXPECT_EQ(captions(matches), shown);
  EXPECT_EQ(selected(), grade);

  // The connection is still good for the next delete.
  prompter.clear();
  expand(node(nlMatch, late.match));
  click(node(nlInnings, inn1));
  prompter.answer(true, QStringLiteral("Delete Innings?"));
  action("mnuDelete")->trigger();
  EXPECT_TRUE(prompter.texts(ScriptedPrompter::Kind::Error).isEmpty());
  EXPECT_EQ(db.count(QStringLiteral("INNINGS"), QStringLiteral("rfInnings = %1").arg(inn1)), 0);
}

}  // namespace
}  // namespace th::test
