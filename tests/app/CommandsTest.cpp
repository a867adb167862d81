// The main window's commands on a real database: the menus, shortcuts and tool bar; which
// commands are wired; the checks of each command in their order with their messages; the
// consecutive-bowler rule; Delete Over; the collapse options and the commands they disable; the
// texts handed to the reports; the maintenance windows, preferences, restore, printer set-up,
// the home page and the about window.
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QHeaderView>
#include <cstring>
#include <QMenu>
#include <QPrintDialog>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include "MainWindowFixture.h"
#include "app/fmAbout.h"
#include "app/fmMaintainPreferences.h"
#include "data/dmCricket.h"
#include "shell/MainCommands.h"
#include "widgets/fmBrowse.h"

namespace th::test {
namespace {

using Kind = ScriptedPrompter::Kind;

// One standard match: its first innings has five overs, bowled alternately by the first two
// bowlers (so the first bowler has bowled overs 1, 3 and 5, the latest one, and the second
// overs 2 and 4); each over has a four by the opener.
class Commands : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    m = fb.standardMatch();
    db.exec(QStringLiteral("update MATCH set txNotes = 'Fine and sunny' where rfMatch = %1").arg(m.match));
    InningsRow extra;
    extra.note = QStringLiteral("Toss delayed");
    innings = addInnings(m.home, m.opposition, &bat, &bowl, extra);
    for (int o = 1; o <= 5; ++o) {
      const int over = fb.over(innings, 0, true);
      overs.push_back(over);
      for (int b = 1; b <= 6; ++b) {
        BallRow r;
        r.batter = bat[0];
        r.nonStriker = bat[1];
        r.bowler = bowl[o % 2 ? 0 : 1];
        r.runs = b == 3 ? 4 : 0;
        fb.ball(over, r);
      }
    }
  }

  int addInnings(const SideKeys& batting, const SideKeys& bowling, std::vector<int>* batters = nullptr,
                 std::vector<int>* bowlers = nullptr, InningsRow s = {}, bool sides = true) {
    s.battingTeam = batting.team;
    s.bowlingTeam = bowling.team;
    const int key = fb.innings(m, s);
    if (sides) {
      std::vector<int> b = fb.inningsSide(key, batting);
      std::vector<int> f = fb.inningsSide(key, bowling);
      if (batters) *batters = b;
      if (bowlers) *bowlers = f;
    }
    return key;
  }

  // Every window of the other parts records how it was opened.
  void recordWindows() {
    TCommandWindows& x = w->windows;
    auto note = [this](const QString& s) { calls << s; };
    x.BallEntry = [=, this](int i, int o, const QString& t, int b) { note(QStringLiteral("BallEntry %1 %2 %3 %4").arg(i).arg(o).arg(t).arg(b)); };
    x.SummaryInnings = [=, this](int i, int c) { note(QStringLiteral("SummaryInnings %1 %2").arg(i).arg(c)); };
    x.EditBowler = [=, this](int i, int o, int b) { note(QStringLiteral("EditBowler %1 %2 %3").arg(i).arg(o).arg(b)); };
    x.InningsPlayer = [=, this](int p) { note(QStringLiteral("InningsPlayer %1").arg(p)); };
    x.BatsmanTime = [=, this](int p) { note(QStringLiteral("BatsmanTime %1").arg(p)); };
    x.InningsTeam = [=, this](int i, int t, bool b) { note(QStringLiteral("InningsTeam %1 %2 %3").arg(i).arg(t).arg(b)); };
    x.BatterWagonWheel = [=, this](int i, int p, const TMatchDetails& d, const QString& n) {
      details = d;
      note(QStringLiteral("BatterWagonWheel %1 %2 %3").arg(i).arg(p).arg(n));
    };
    x.BowlerWagonWheel = [=, this](int i, int p, const QString& t, const TMatchDetails& d, const QString& n) {
      details = d;
      note(QStringLiteral("BowlerWagonWheel %1 %2 %3 %4").arg(i).arg(p).arg(t, n));
    };
    x.BattingStatistics = [=, this](int p, const QString& n, const QString& l) {
      note(QStringLiteral("BattingStatistics %1 %2 %3 %4").arg(p).arg(n, l).arg(w->isEnabled()));
    };
    x.BowlingStatistics = [=, this](int p, const QString& n, const QString& l) {
      note(QStringLiteral("BowlingStatistics %1 %2 %3 %4").arg(p).arg(n, l).arg(w->isEnabled()));
    };
    x.ScoreCard = [=, this](const TMatchDetails& d) {
      details = d;
      note(QStringLiteral("ScoreCard %1").arg(w->isEnabled()));
    };
    x.OversChart = [=, this](const TMatchDetails& d, int i) {
      details = d;
      note(QStringLiteral("OversChart %1").arg(i));
    };
    x.PerformanceAnalysis = [=, this](int g) { note(QStringLiteral("PerformanceAnalysis %1").arg(g)); };
    x.PlayerStatistics = [=, this] { note(QStringLiteral("PlayerStatistics")); };
    x.Backup = [=, this] { note(QStringLiteral("Backup")); };
    x.ExportMatch = [=, this](int mk) { note(QStringLiteral("ExportMatch %1").arg(mk)); };
    x.ImportMatch = [=, this] { note(QStringLiteral("ImportMatch")); };
    x.HelpOnScoring = [=, this] { note(QStringLiteral("HelpOnScoring")); };
    x.TipOfTheDay = [=, this] { note(QStringLiteral("TipOfTheDay")); };
    w->UpdateCommands();
  }

  TfrmMain& open(int which = 0) {
    start();
    recordWindows();
    openInnings(m.season, m.grade, m.match, which ? which : innings);
    prompter.clear();
    return *w;
  }
  void trigger(const char* name) {
    QAction* a = action(name);
    ASSERT_TRUE(a->isEnabled()) << name << " is disabled";
    a->trigger();
    processEvents();
  }

  StandardMatch m;
  int innings = 0;
  std::vector<int> bat, bowl, overs;
  QStringList calls;
  TMatchDetails details;
};

TEST_F(Commands, MenusShortcutsPopupsAndToolBar) {
  start();
  const struct {
    const char* name;
    const char* text;
    const char* key;
  } items[] = {
      {"mnuPrinterSetup", "&Printer Setup...", ""},   {"mnuExit", "&Exit", ""},
      {"mnuClub", "&Club...", "Ctrl+T"},              {"mnuVenue", "&Venue...", "Ctrl+V"},
      {"mnuPlayer", "&Player...", "Ctrl+P"},          {"mnuMatchType", "&Match Type...", "Ctrl+M"},
      {"mnuEvent", "&Event...", "Ctrl+N"},            {"mnuInningsState", "&Innings State", "Ctrl+G"},
      {"mnuResult", "&Result...", ""},                {"mnuDismissal", "&Dismissal...", ""},
      {"mnuUmpire", "&Umpire...", "Ctrl+U"},          {"mnuCalendar", "Ca&lendar...", "Ctrl+C"},
      {"mnuPreferences", "Pre&ferences...", "Ctrl+F"}, {"mnuPerformanceAnalysis", "&Performance Analysis...", "Ctrl+A"},
      {"mnuScoreCard", "Score Card...", "Ctrl+S"},    {"mnuOversChart", "Overs Chart...", "Ctrl+O"},
      {"mnuPlayerReport", "&Player...", ""},          {"mnuBackup", "&Backup Database...", ""},
      {"mnuRestore", "&Restore Database...", ""},     {"mnuExport", "&Export Match...", "Ctrl+E"},
      {"mnuImport", "&Import Match...", "Ctrl+I"},    {"mnuHelpOnScoring", "Help on Scoring....", ""},
      {"mnuTipOfTheDay", "&Tip of the Day...", ""},   {"mnuHomePage", "Tallyhawk Home Page", ""},
      {"mnuAbout", "&About...", ""},
  };
  for (const auto& i : items) {
    SCOPED_TRACE(i.name);
    QAction* a = action(i.name);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(), QString::fromUtf8(i.text));
    EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(i.key)));
  }
  EXPECT_FALSE(w->mnuResult->isVisible());

  auto texts = [](QMenu* menu) {
    QStringList l;
    for (QAction* a : menu->actions())
      if (!a->isSeparator()) l << a->text();
    return l;
  };
  EXPECT_EQ(texts(w->mnuBowler), (QStringList{"&New Over...", "&Open Over...", "&Delete Over...", "&Edit Bowler...",
                                              "&Maintain Player...", "&Browse Bowling Team...", "&Wagon Wheel...",
                                              "Bowling &Statistics", "&Collapse"}));
  EXPECT_EQ(texts(w->mnuBatters), (QStringList{"&Maintain Player...", "Maintain Batsman's &Time...",
                                               "&Browse Batting Team...", "&Wagon Wheel...", "Batting &Statistics",
                                               "&Collapse"}));
  EXPECT_EQ(texts(w->mnuOvers), QStringList{"Overs Chart..."});
  EXPECT_EQ(texts(w->mnuScores), (QStringList{"&New...", "&Edit...", "&Delete...", "&Performance Analysis...",
                                              "&Import Match...", "&Export Match..."}));

  QStringList hints;
  for (QAction* a : w->tbMain->actions())
    if (!a->isSeparator()) hints << a->toolTip();
  EXPECT_EQ(hints, (QStringList{"Maintain Clubs", "Maintain Players", "Preferences", "Performance Analysis Reports",
                                "Score Card", "Overs Chart", "Export Match", "Import Match", "Help on Scoring"}));
  for (QAction* a : w->tbMain->actions())
    if (!a->isSeparator()) EXPECT_FALSE(a->icon().isNull()) << a->toolTip().toStdString();
}

// Each tool-bar button shows a drawing of its own, read from the program's resources.
TEST_F(Commands, EveryToolBarButtonShowsADrawingOfItsOwn) {
  start();
  QList<QImage> pictures;
  for (QAction* a : w->tbMain->actions()) {
    if (a->isSeparator()) continue;
    const QImage picture = a->icon().pixmap(QSize(24, 24), 2.0).toImage();
    int inked = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        if (qAlpha(picture.pixel(x, y)) > 128) ++inked;
    EXPECT_GT(inked, picture.width() * picture.height() / 10) << a->toolTip().toStdString();
    for (const QImage& other : pictures) EXPECT_NE(picture, other) << a->toolTip().toStdString();
    pictures << picture;
  }
  EXPECT_EQ(pictures.size(), 9);
}

// Until the windows of the other parts exist, their commands stay disabled.
TEST_F(Commands, CommandsWithoutTheirWindowAreDisabled) {
  start();
  w->windows = TCommandWindows{};
  w->UpdateCommands();
  openInnings(m.season, m.grade, m.match, innings);
  const char* wired[] = {"mnuPrinterSetup", "mnuExit", "mnuClub", "mnuVenue", "mnuPlayer", "mnuMatchType",
                         "mnuEvent", "mnuInningsState", "mnuDismissal", "mnuUmpire", "mnuCalendar",
                         "mnuPreferences", "mnuHomePage", "mnuAbout", "mnuDeleteOver", "mnuCollapseBowler",
                         "mnuCollapseBatter", "mnuDelete"};
  const char* waiting[] = {"mnuPerformanceAnalysis", "mnuScoreCard", "mnuOversChart", "mnuPlayerReport", "mnuBackup",
                           "mnuRestore", "mnuExport", "mnuImport", "mnuHelpOnScoring", "mnuTipOfTheDay",
                           "mnuNewOver", "mnuOpenOver", "mnuEditBowler", "mnuMaintainBowler", "mnuBrowseBowlingTeam",
                           "mnuBowlerWagonWheel", "mnuBowlingStatistics", "mnuMaintainBatter",
                           "mnuMaintainBatsmanTime", "mnuBrowseBattingTeam", "mnuBatterWagonWheel",
                           "mnuBattingStatistics", "mnuOversChartPopup", "mnuBestPerformance", "mnuImportMatch",
                           "mnuExportMatch"};
  for (const char* n : wired) EXPECT_TRUE(action(n)->isEnabled()) << n;
  for (const char* n : waiting) EXPECT_FALSE(action(n)->isEnabled()) << n;
  // A double-click on a disabled command does nothing either.
  clickCell(w->grdBowlers, 2, 1);
  w->grdBowlersDblClick();
  EXPECT_TRUE(prompter.shown.isEmpty());

  EXPECT_FALSE(w->mnuResult->isVisible());

  // With their windows they are offered (the navigator's only where they are visible).
  recordWindows();
  for (const char* n : waiting)
    if (action(n)->isVisible() && strcmp(n, "mnuRestore") != 0) EXPECT_TRUE(action(n)->isEnabled()) << n;
  EXPECT_FALSE(w->mnuRestore->isEnabled());
  click(node(nlMatch, m.match));
  EXPECT_TRUE(w->mnuExportMatch->isEnabled());
  EXPECT_TRUE(w->mnuImportMatch->isEnabled());
}

TEST_F(Commands, WithoutAnInningsOnlyScoreCardAndOversChartSaySo) {
  start();
  recordWindows();
  expand(node(nlSeason, m.season));
  click(node(nlGrade, m.grade));
  const char* quiet[] = {"mnuNewOver", "mnuOpenOver", "mnuDeleteOver", "mnuEditBowler", "mnuMaintainBowler",
                         "mnuBrowseBowlingTeam", "mnuBowlerWagonWheel", "mnuBowlingStatistics", "mnuMaintainBatter",
                         "mnuMaintainBatsmanTime", "mnuBrowseBattingTeam", "mnuBatterWagonWheel",
                         "mnuBattingStatistics"};
  for (const char* n : quiet) {
    trigger(n);
    EXPECT_TRUE(prompter.shown.isEmpty()) << n;
  }
  for (const char* n : {"mnuScoreCard", "mnuOversChart", "mnuOversChartPopup"}) {
    prompter.clear();
    trigger(n);
    ASSERT_EQ(prompter.shown.size(), 1) << n;
    EXPECT_EQ(prompter.shown[0].kind, Kind::Information);
    EXPECT_EQ(prompter.shown[0].text, kSelectInnings);
  }
  EXPECT_TRUE(calls.isEmpty()) << calls.join(u'|').toStdString();

  // The navigator's own: export wants a match, the analysis a grade.
  prompter.clear();
  trigger("mnuExport");
  w->mnuBestPerformanceClick();
  EXPECT_EQ(prompter.texts(), QStringList{kSelectMatchToExport});
  EXPECT_EQ(calls, QStringList{QStringLiteral("PerformanceAnalysis %1").arg(m.grade)});
  click(node(nlSeason, m.season));
  w->mnuBestPerformanceClick();
  EXPECT_EQ(prompter.texts().last(), kSelectGrade);
  expand(node(nlGrade, m.grade));
  click(node(nlMatch, m.match));
  calls.clear();
  w->mnuExportMatchClick();
  trigger("mnuPerformanceAnalysis");
  EXPECT_EQ(calls, (QStringList{QStringLiteral("ExportMatch %1").arg(m.match), QStringLiteral("PerformanceAnalysis 0")}));
}

TEST_F(Commands, SummaryInningsCommandsShowTheirMessage) {
  InningsRow s;
  s.summary = true;
  const int summary = addInnings(m.opposition, m.home, nullptr, nullptr, s);
  open(summary);
  ASSERT_TRUE(display().Summary());
  clickCell(w->grdBowlers, 1, 1);
  const struct {
    const char* action;
    const char* message;
  } cases[] = {
      {"mnuEditBowler", "A Summary Innings does not have individual Overs to edit"},
      {"mnuDeleteOver", "A Summary Innings does not have individual Overs to delete"},
      {"mnuBowlerWagonWheel", "A Summary Innings cannot view the Wagon Wheel of a bowler"},
      {"mnuBatterWagonWheel", "A Summary Innings cannot view the Wagon Wheel of a batsman"},
      {"mnuMaintainBatsmanTime", "Times can edited in the Summary Innings screen for this Innings"},
      {"mnuOversChart", "A Summary Innings does not have an Overs Chart"},
  };
  for (const auto& c : cases) {
    prompter.clear();
    trigger(c.action);
    ASSERT_EQ(prompter.shown.size(), 1) << c.action;
    EXPECT_EQ(prompter.shown[0].kind, Kind::Information);
    EXPECT_EQ(prompter.shown[0].text, QString::fromLatin1(c.message));
  }
  EXPECT_TRUE(calls.isEmpty()) << calls.join(u'|').toStdString();

  // Open Over and New Over go to the summary entry with the match's calendar.
  prompter.clear();
  trigger("mnuNewOver");
  trigger("mnuOpenOver");
  EXPECT_TRUE(prompter.shown.isEmpty());
  const QString entry = QStringLiteral("SummaryInnings %1 %2").arg(summary).arg(m.calendar);
  EXPECT_EQ(calls, (QStringList{entry, entry}));
}

TEST_F(Commands, SummaryEntryNeedsBothSidesAndAnOpenInnings) {
  InningsRow s;
  s.summary = true;
  const int bare = addInnings(m.opposition, m.home, nullptr, nullptr, s, false);
  s.inningsState = 2;
  const int closed = addInnings(m.opposition, m.home, nullptr, nullptr, s);
  open(bare);
  trigger("mnuNewOver");
  EXPECT_EQ(prompter.texts(), QStringList{kNoSummaryTeams});
  click(node(nlInnings, closed));
  prompter.clear();
  trigger("mnuNewOver");
  EXPECT_EQ(prompter.texts(), QStringList{kInningsClosed});
  EXPECT_TRUE(calls.isEmpty());
}

TEST_F(Commands, AClosedInningsCannotBeEdited) {
  InningsRow s;
  s.inningsState = 2;
  std::vector<int> b2, f2;
  const int closed = addInnings(m.opposition, m.home, &b2, &f2, s);
  const int over = fb.over(closed, 0, true);
  BallRow r;
  r.batter = b2[0];
  r.nonStriker = b2[1];
  r.bowler = f2[0];
  fb.ball(over, r);
  open(closed);
  for (const char* n : {"mnuNewOver", "mnuOpenOver", "mnuDeleteOver", "mnuEditBowler"}) {
    prompter.clear();
    // New Over leaves its own column behind: the over cell again for each.
    clickCell(w->grdBowlers, 1, 1);
    trigger(n);
    ASSERT_EQ(prompter.shown.size(), 1) << n;
    EXPECT_EQ(prompter.shown[0].text, kInningsClosed) << n;
    EXPECT_EQ(prompter.shown[0].kind, Kind::Information) << n;
  }
  prompter.clear();
  clickCell(w->grdBatsmen, 4, 1);
  trigger("mnuMaintainBatsmanTime");
  EXPECT_EQ(prompter.texts(), QStringList{kInningsClosed});
  EXPECT_TRUE(calls.isEmpty());
  EXPECT_EQ(db.count(QStringLiteral("OVER"), QStringLiteral("rfInnings = %1").arg(closed)), 1);

  // Looking is still allowed.
  prompter.clear();
  trigger("mnuBatterWagonWheel");
  trigger("mnuMaintainBatter");
  EXPECT_TRUE(prompter.shown.isEmpty());
  EXPECT_EQ(calls.size(), 2);
}

TEST_F(Commands, AnInvalidCellDoesNothing) {
  open();
  struct Case {
    const char* what;
    std::function<void()> cell;
  } cases[] = {
      {"heading row", [&] { QTest::mouseClick(w->grdBowlers->horizontalHeader()->viewport(), Qt::LeftButton, {},
                                              QPoint(w->grdBowlers->columnViewportPosition(2) + 5, 5)); }},
      {"the empty row below the batsmen", [&] { clickCell(w->grdBatsmen, 4, 12); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.cell();
    processEvents();
    for (const char* n : {"mnuOpenOver", "mnuDeleteOver", "mnuEditBowler", "mnuMaintainBowler", "mnuBowlerWagonWheel",
                          "mnuBowlingStatistics", "mnuMaintainBatter", "mnuBatterWagonWheel", "mnuBattingStatistics",
                          "mnuMaintainBatsmanTime"})
      trigger(n);
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.texts().join(u'|').toStdString();
    EXPECT_TRUE(calls.isEmpty()) << calls.join(u'|').toStdString();
  }
  // The name column is no over: Open Over does nothing there, New Over starts one.
  clickCell(w->grdBowlers, 0, 2);
  trigger("mnuOpenOver");
  trigger("mnuDeleteOver");
  EXPECT_TRUE(calls.isEmpty());
  trigger("mnuNewOver");
  EXPECT_EQ(calls, QStringList{QStringLiteral("BallEntry %1 0 %2 %3").arg(innings).arg(display().BowlerOverText(2)).arg(bowl[1])});
}

TEST_F(Commands, OverCommandsAndTheConsecutiveBowlerRule) {
  open();
  ASSERT_EQ(display().BowlerOverCount(1), 3);
  ASSERT_EQ(display().BowlerOverCount(2), 2);
  const QString text1 = display().BowlerOverText(1), text2 = display().BowlerOverText(2);
  EXPECT_FALSE(text1.isEmpty());
  const struct {
    const char* what;
    const char* action;
    int col, row;
    QString opened;  // empty: refused with the consecutive-bowler message
  } cases[] = {
      {"New Over for the latest over's bowler", "mnuNewOver", 2, 1, QString()},
      {"New Over for the other bowler", "mnuNewOver", 2, 2, QStringLiteral("BallEntry %1 0 %2 %3").arg(innings).arg(text2).arg(bowl[1])},
      {"the cell after his third over", "mnuOpenOver", 4, 1, QString()},
      {"the cell after his second over", "mnuOpenOver", 3, 2, QStringLiteral("BallEntry %1 0 %2 %3").arg(innings).arg(text2).arg(bowl[1])},
      {"his second over (the innings' third)", "mnuOpenOver", 2, 1,
       QStringLiteral("BallEntry %1 %2 %3 %4").arg(innings).arg(overs[2]).arg(text1).arg(bowl[0])},
      {"the other's first over", "mnuOpenOver", 1, 2,
       QStringLiteral("BallEntry %1 %2 %3 %4").arg(innings).arg(overs[1]).arg(text2).arg(bowl[1])},
      {"Edit Bowler on his third over", "mnuEditBowler", 3, 1,
       QStringLiteral("EditBowler %1 %2 %3").arg(innings).arg(overs[4]).arg(bowl[0])},
      {"Edit Bowler beyond his overs", "mnuEditBowler", 4, 1, QStringLiteral("-")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    prompter.clear();
    calls.clear();
    clickCell(w->grdBowlers, c.col, c.row);
    trigger(c.action);
    if (c.opened.isEmpty()) {
      EXPECT_TRUE(calls.isEmpty()) << calls.join(u'|').toStdString();
      ASSERT_EQ(prompter.shown.size(), 1);
      EXPECT_EQ(prompter.shown[0].kind, Kind::Error);
      EXPECT_EQ(prompter.shown[0].text, kSameBowler);
    } else if (c.opened == QLatin1String("-")) {
      EXPECT_TRUE(calls.isEmpty());
      EXPECT_TRUE(prompter.shown.isEmpty());
    } else {
      EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.texts().join(u'|').toStdString();
      EXPECT_EQ(calls, QStringList{c.opened});
      // The card is shown afresh when the window closes.
      EXPECT_EQ(display().ShownInnings(), innings);
    }
  }

  // A double-click on an over cell opens it.
  calls.clear();
  const QModelIndex cell = w->grdBowlers->model()->index(1, 2);  // grid row 2, his second over
  clickCell(w->grdBowlers, 2, 2);
  QTest::mouseDClick(w->grdBowlers->viewport(), Qt::LeftButton, {}, w->grdBowlers->visualRect(cell).center());
  processEvents();
  EXPECT_EQ(calls, QStringList{QStringLiteral("BallEntry %1 %2 %3 %4").arg(innings).arg(overs[3]).arg(text2).arg(bowl[1])});
}

// The over commands act on the bowling analysis' highlighted cell, which the keyboard moves and a
// click on the batting card leaves where it is; New Over has a key and Enter opens the over.
TEST_F(Commands, OverCommandsActOnTheHighlightedCellFromTheKeyboard) {
  open();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  const QString text2 = display().BowlerOverText(2);
  const auto newOverKey = [&] {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    processEvents();
  };
  EXPECT_EQ(action("mnuNewOver")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+N")));
  // Tab goes from grid to grid (not cell by cell), so the keyboard reaches the bowling analysis.
  w->TV->setFocus();
  for (QWidget* next : std::initializer_list<QWidget*>{w->grdOvers, w->grdBatsmen, w->grdWickets, w->grdBowlers}) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next);
  }
  // The mouse on the first bowler's second over, then one key down to the second bowler.
  clickCell(w->grdBowlers, 2, 1);
  w->grdBowlers->setFocus();
  QTest::keyClick(w->grdBowlers, Qt::Key_Down);
  newOverKey();
  EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.texts().join(u'|').toStdString();
  EXPECT_EQ(calls, QStringList{QStringLiteral("BallEntry %1 0 %2 %3").arg(innings).arg(text2).arg(bowl[1])});
  // Enter opens the highlighted over: his second (the innings' fourth).
  calls.clear();
  w->grdBowlers->setFocus();
  QTest::keyClick(w->grdBowlers, Qt::Key_Return);
  processEvents();
  EXPECT_EQ(calls, QStringList{QStringLiteral("BallEntry %1 %2 %3 %4").arg(innings).arg(overs[3]).arg(text2).arg(bowl[1])});
  // A click on the batting card leaves the bowling analysis' highlight where it is.
  calls.clear();
  clickCell(w->grdBatsmen, 1, 3);
  newOverKey();
  EXPECT_EQ(calls, QStringList{QStringLiteral("BallEntry %1 0 %2 %3").arg(innings).arg(text2).arg(bowl[1])});
  // Up to the first bowler, who bowled the latest over: refused.
  calls.clear();
  w->grdBowlers->setFocus();
  QTest::keyClick(w->grdBowlers, Qt::Key_Up);
  newOverKey();
  EXPECT_TRUE(calls.isEmpty()) << calls.join(u'|').toStdString();
  EXPECT_EQ(prompter.texts(Kind::Error), QStringList{kSameBowler});
}

// The latest over was finished by a replacement after an injury: neither of its bowlers may
// start the next one.
TEST_F(Commands, NewOverRefusesEveryBowlerOfTheLatestOver) {
  // The first bowler started over 5; the third finished it.
  db.exec(QStringLiteral("update BALL set rfTeamPlayer_Bowler = %1 where rfOver = %2 and inBallNo > 1").arg(bowl[2]).arg(overs[4]));
  open();
  for (int row = 1; row <= 3; ++row) {
    SCOPED_TRACE(row);
    prompter.clear();
    calls.clear();
    clickCell(w->grdBowlers, 0, row);
    trigger("mnuNewOver");
    if (display().BowlerKey(row) == bowl[1]) {
      EXPECT_EQ(calls.size(), 1);
    } else {
      EXPECT_TRUE(calls.isEmpty()) << calls.join(u'|').toStdString();
      EXPECT_EQ(prompter.texts(Kind::Error), QStringList{kSameBowler});
    }
  }
}

TEST_F(Commands, DeleteOverOnlyTheLatestAfterItsQuestion) {
  open();
  ASSERT_EQ(w->grdBatsmen->Cells(8, 1), QStringLiteral("20"));
  // Not the latest over.
  clickCell(w->grdBowlers, 2, 1);
  trigger("mnuDeleteOver");
  ASSERT_EQ(prompter.shown.size(), 1);
  EXPECT_EQ(prompter.shown[0].kind, Kind::Error);
  EXPECT_EQ(prompter.shown[0].text, kOnlyLastOver);
  clickCell(w->grdBowlers, 2, 2);
  prompter.clear();
  trigger("mnuDeleteOver");
  EXPECT_EQ(prompter.texts(), QStringList{kOnlyLastOver});

  // The latest: No keeps it, Yes deletes it with its balls.
  clickCell(w->grdBowlers, 3, 1);
  prompter.clear();
  prompter.answer(false, kDeleteOverQuestion);
  trigger("mnuDeleteOver");
  EXPECT_EQ(db.count(QStringLiteral("OVER"), QStringLiteral("rfOver = %1").arg(overs[4])), 1);
  prompter.answer(true, kDeleteOverQuestion);
  trigger("mnuDeleteOver");
  EXPECT_EQ(prompter.texts(), (QStringList{kDeleteOverQuestion, kDeleteOverQuestion}));
  EXPECT_EQ(db.count(QStringLiteral("OVER"), QStringLiteral("rfOver = %1").arg(overs[4])), 0);
  EXPECT_EQ(db.count(QStringLiteral("BALL"), QStringLiteral("rfOver = %1").arg(overs[4])), 0);
  EXPECT_EQ(db.count(QStringLiteral("OVER"), QStringLiteral("rfInnings = %1").arg(innings)), 4);
  // The card afresh, with the innings' total written back.
  EXPECT_EQ(display().BowlerOverCount(1), 2);
  EXPECT_EQ(w->grdBatsmen->Cells(8, 1), QStringLiteral("16"));
  EXPECT_EQ(db.scalar(QStringLiteral("select inScore from INNINGS where rfInnings = %1").arg(innings)).asInt(), 16);

  // Now the second bowler's second over is the latest.
  prompter.clear();
  clickCell(w->grdBowlers, 2, 2);
  prompter.answer(true, kDeleteOverQuestion);
  trigger("mnuDeleteOver");
  EXPECT_EQ(db.count(QStringLiteral("OVER"), QStringLiteral("rfInnings = %1").arg(innings)), 3);
}

TEST_F(Commands, AFailingOverDeleteRollsBackAndLeavesTheCard) {
  db.exec(QStringLiteral("create exception EX_TEST_BALLS 'Balls are kept for the test'"));
  db.exec(QStringLiteral("create trigger TR_TEST_BALLS for BALL before delete as begin exception EX_TEST_BALLS; end"));
  open();
  clickCell(w->grdBowlers, 3, 1);
  prompter.answer(true, kDeleteOverQuestion);
  trigger("mnuDeleteOver");
  const QStringList errors = prompter.texts(Kind::Error);
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].startsWith(kDeleteOverFailure)) << errors[0].toStdString();
  EXPECT_TRUE(errors[0].contains(QStringLiteral("Balls are kept for the test")));
  EXPECT_EQ(db.count(QStringLiteral("BALL"), QStringLiteral("rfOver = %1").arg(overs[4])), 6);
  EXPECT_EQ(display().BowlerOverCount(1), 3);
  EXPECT_EQ(w->grdBatsmen->Cells(8, 1), QStringLiteral("20"));
}

TEST_F(Commands, CollapseHidesColumnsDisablesTheOverCommandsAndIsSaved) {
  open();
  clickCell(w->grdBowlers, 1, 1);
  trigger("mnuCollapseBowler");
  EXPECT_TRUE(w->mnuCollapseBowler->isChecked());
  for (int c = 1; c <= 10; ++c) EXPECT_TRUE(w->grdBowlers->ColHidden(c)) << c;
  for (const char* n : {"mnuOpenOver", "mnuDeleteOver", "mnuEditBowler"}) EXPECT_FALSE(action(n)->isEnabled()) << n;
  EXPECT_TRUE(action("mnuNewOver")->isEnabled());
  // Nor does a double-click open an over.
  w->grdBowlersDblClick();
  EXPECT_TRUE(calls.isEmpty());

  trigger("mnuCollapseBatter");
  for (int c : {0, 1, 2, 3, 5}) EXPECT_TRUE(w->grdBatsmen->ColHidden(c)) << c;
  EXPECT_FALSE(w->grdBatsmen->ColHidden(4));

  // Another innings keeps the options.
  click(node(nlMatch, m.match)->child(0));
  click(node(nlInnings, innings));
  for (int c = 1; c <= 10; ++c) EXPECT_TRUE(w->grdBowlers->ColHidden(c)) << c;
  EXPECT_FALSE(action("mnuDeleteOver")->isEnabled());

  w->close();
  EXPECT_EQ(Settings::read(Hive::User, QStringLiteral("CollapseBowler")), QStringLiteral("1"));
  EXPECT_EQ(Settings::read(Hive::User, QStringLiteral("CollapseBatter")), QStringLiteral("1"));
  w.reset();

  // The next start comes up collapsed; expanding gives the commands back.
  start();
  recordWindows();
  EXPECT_TRUE(w->mnuCollapseBowler->isChecked());
  EXPECT_FALSE(action("mnuOpenOver")->isEnabled());
  trigger("mnuCollapseBowler");
  for (const char* n : {"mnuOpenOver", "mnuDeleteOver", "mnuEditBowler"}) EXPECT_TRUE(action(n)->isEnabled()) << n;
  for (int c = 1; c <= 10; ++c) EXPECT_FALSE(w->grdBowlers->ColHidden(c)) << c;
}

TEST_F(Commands, ReportsAndChartsReceiveTheTextsOfTheCardOnShow) {
  open();
  QTreeWidgetItem* inn = selected();
  trigger("mnuScoreCard");
  // Disabled while the preview is up, enabled again afterwards.
  EXPECT_EQ(calls, QStringList{"ScoreCard 0"});
  EXPECT_TRUE(w->isEnabled());
  const ScorecardModel& card = display().Model();
  EXPECT_EQ(details.HomeClub, QStringLiteral("Northcote 1"));
  EXPECT_EQ(details.OppositionClub, QStringLiteral("Southbank 1"));
  EXPECT_EQ(details.Venue, QStringLiteral("Oval 1"));
  EXPECT_EQ(details.StartDate, card.work.startDate);
  EXPECT_FALSE(details.StartDate.isEmpty());
  EXPECT_EQ(details.EndDate, card.work.endDate);
  EXPECT_EQ(details.Duration, card.work.duration);
  EXPECT_EQ(details.InningsCaption, inn->text(0));
  EXPECT_EQ(details.InningsCaption, QStringLiteral("1 of Northcote 1"));
  EXPECT_EQ(details.SeasonCaption, QStringLiteral("Season 1"));
  EXPECT_EQ(details.GradeCaption, QStringLiteral("A Grade"));
  EXPECT_EQ(details.MatchNotes, QStringLiteral("Fine and sunny"));
  EXPECT_EQ(details.InningsNote, QStringLiteral("Toss delayed"));
  EXPECT_EQ(details.Umpire1, QStringLiteral("Ann Umpire1"));
  EXPECT_EQ(details.Umpire2, QStringLiteral("Bob Umpire1"));
  EXPECT_EQ(details.RunRate, QStringLiteral("4.00"));

  // The charts get the first eight texts, the grade and the run rate (their printed headers show them).
  const TMatchDetails full = details;
  calls.clear();
  QTest::mouseClick(w->grdOvers->viewport(), Qt::LeftButton, {}, w->grdOvers->visualRect(w->grdOvers->model()->index(0, 1)).center());
  QTest::mouseDClick(w->grdOvers->viewport(), Qt::LeftButton, {}, w->grdOvers->visualRect(w->grdOvers->model()->index(0, 1)).center());
  processEvents();
  EXPECT_EQ(calls, QStringList{QStringLiteral("OversChart %1").arg(innings)});
  EXPECT_EQ(details, full.ForCharts());
  EXPECT_EQ(details.GradeCaption, QStringLiteral("A Grade"));
  EXPECT_EQ(details.RunRate, QStringLiteral("4.00"));
  EXPECT_EQ(details.Umpire1, QString());
  EXPECT_EQ(details.SeasonCaption, QStringLiteral("Season 1"));

  // The wagon wheels, with the name part of the caption.
  calls.clear();
  clickCell(w->grdBatsmen, 4, 1);
  QTest::mouseDClick(w->grdBatsmen->viewport(), Qt::LeftButton, {}, w->grdBatsmen->visualRect(w->grdBatsmen->model()->index(0, 4)).center());
  processEvents();
  clickCell(w->grdBowlers, 0, 2);
  trigger("mnuBowlerWagonWheel");
  EXPECT_EQ(calls, (QStringList{QStringLiteral("BatterWagonWheel %1 %2 P01 North1").arg(innings).arg(bat[0]),
                                QStringLiteral("BowlerWagonWheel %1 %2 %3 P02 South1").arg(innings).arg(bowl[1]).arg(display().BowlerOverText(2))}));
  EXPECT_EQ(details, full.ForCharts());
}

TEST_F(Commands, PlayerAndTeamCommandsOpenWithTheirKeys) {
  open();
  clickCell(w->grdBatsmen, 4, 2);
  for (const char* n : {"mnuMaintainBatter", "mnuMaintainBatsmanTime", "mnuBrowseBattingTeam", "mnuBattingStatistics"})
    trigger(n);
  clickCell(w->grdBowlers, 0, 1);
  for (const char* n : {"mnuMaintainBowler", "mnuBrowseBowlingTeam", "mnuBowlingStatistics"}) trigger(n);
  const int batter = m.home.players[1], bowler = m.opposition.players[0];
  EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.texts().join(u'|').toStdString();
  EXPECT_EQ(calls, (QStringList{QStringLiteral("InningsPlayer %1").arg(bat[1]), QStringLiteral("BatsmanTime %1").arg(bat[1]),
                                QStringLiteral("InningsTeam %1 %2 1").arg(innings).arg(m.home.team),
                                // The window is disabled while the statistics are shown.
                                QStringLiteral("BattingStatistics %1 P02 North1 %2 0").arg(batter).arg(m.match),
                                QStringLiteral("InningsPlayer %1").arg(bowl[0]),
                                QStringLiteral("InningsTeam %1 %2 0").arg(innings).arg(m.opposition.team),
                                QStringLiteral("BowlingStatistics %1 P01 South1 %2 0").arg(bowler).arg(m.match)}));
  EXPECT_TRUE(w->isEnabled());
  EXPECT_FALSE(w->dfmCricket()->qryMatchStats.isOpen());
  EXPECT_EQ(display().ShownInnings(), innings);
}

TEST_F(Commands, PlayerMatchesListsEveryMatchOfThePlayerOnTheSide) {
  // The opener bats in a second, later match of his club too.
  const MatchKeys second = fb.match({.grade = m.grade, .homeClub = m.home.club, .oppositionClub = m.opposition.club,
                                     .venue = m.venue.venue, .calendar = m.calendar, .matchType = m.matchType,
                                     .startDate = encodeDate(2024, 2, 3)});
  InningsRow r;
  r.match = second.match;
  r.battingTeam = second.homeTeam;
  r.bowlingTeam = second.oppositionTeam;
  const int inn2 = fb.innings(r);
  fb.inningsPlayer(inn2, second.homeTeam, m.home.players[0], {.battingPos = 1});
  fb.commit();
  TdfmCricket dm(prompter);
  dm.Connect(db.path());
  const TPlayerMatches batting = PlayerMatches(dm, bat[0], true);
  EXPECT_EQ(batting.rfPlayer, m.home.players[0]);
  EXPECT_EQ(batting.playerName, QStringLiteral("P01 North1"));
  EXPECT_EQ(batting.matches, QStringLiteral("%1,%2").arg(m.match).arg(second.match));
  // He never bowled: on the bowling side his club's fielding innings count, of which there is none.
  EXPECT_EQ(PlayerMatches(dm, bat[0], false).matches, QString());
  EXPECT_FALSE(dm.qryMatchStats.isOpen());
  dm.Disconnect();
}

TEST_F(Commands, MaintenanceItemsOpenTheirListsForMaintenanceOnly) {
  start();
  const struct {
    const char* action;
    const char* window;
  } cases[] = {
      {"mnuClub", "th::TfrmBrowseClub"},         {"mnuVenue", "th::TfrmBrowseVenue"},
      {"mnuPlayer", "th::TfrmBrowsePlayer"},     {"mnuMatchType", "th::TfrmBrowseMatchType"},
      {"mnuEvent", "th::TfrmBrowseEvent"},       {"mnuInningsState", "th::TfrmBrowseInningsState"},
      {"mnuResult", "th::TfrmBrowseResult"},     {"mnuDismissal", "th::TfrmBrowseDismissal"},
      {"mnuUmpire", "th::TfrmBrowseUmpire"},     {"mnuCalendar", "th::TfrmBrowseCalendar"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    auto ran = whenModal<TfrmBrowse>([&](TfrmBrowse& b) {
      EXPECT_STREQ(b.metaObject()->className(), c.window);
      EXPECT_FALSE(b.btnSelect->isEnabled());
    });
    action(c.action)->trigger();
    EXPECT_TRUE(*ran);
  }
  // The shortcut reaches the same window.
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  auto ran = whenModal<TfrmBrowse>([](TfrmBrowse& b) { EXPECT_STREQ(b.metaObject()->className(), "th::TfrmBrowseClub"); });
  QTest::keyClick(w->TV, Qt::Key_T, Qt::ControlModifier);
  EXPECT_TRUE(*ran);
  EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(Commands, PreferencesLayTheCardOutAgain) {
  db.exec(QStringLiteral("update CONTROLRECORD set blAustralian = 0"));
  open();
  const int summaryCol = 1 + 10;  // after the ten over columns
  EXPECT_EQ(w->grdBowlers->Cells(summaryCol + 4, 0).toStdString(), "RUNS");
  auto ran = whenModal<TfrmMaintainPreferences>([](TfrmMaintainPreferences& p) {
    p.chkAustralian->setChecked(true);
    p.btnOK->click();
  });
  trigger("mnuPreferences");
  EXPECT_TRUE(*ran);
  EXPECT_EQ(w->grdBowlers->Cells(summaryCol + 4, 0), QStringLiteral("WKTS"));
  EXPECT_EQ(w->grdBowlers->Cells(summaryCol + 5, 0), QStringLiteral("RUNS"));
  // The innings is shown again, in the new notation.
  EXPECT_EQ(display().ShownInnings(), innings);
  EXPECT_EQ(w->grdOvers->Cells(3, 1), QStringLiteral("0/4"));
}

TEST_F(Commands, RestoreClosesDownAndReconnectsOrEndsTheProgram) {
  open();
  bool closedMeanwhile = false;
  w->windows.Restore = [&] {
    closedMeanwhile = w->dfmCricket() == nullptr && w->navigator() == nullptr && w->display() == nullptr &&
                      Settings::read(Hive::User, QStringLiteral("TV_Width")) == QString::number(w->treeWidth());
    return false;
  };
  w->UpdateCommands();
  trigger("mnuRestore");
  EXPECT_TRUE(closedMeanwhile);
  // Not restored: back as after start-up.
  ASSERT_NE(w->dfmCricket(), nullptr);
  EXPECT_TRUE(w->dfmCricket()->Connected());
  EXPECT_EQ(captions(nav().Root()), QStringList{"Season 1"});
  // As after start-up, the innings on show before is shown again.
  EXPECT_EQ(TTVObject::LevelOf(selected()), nlInnings);
  EXPECT_EQ(TTVObject::KeyOf(selected()), innings);
  EXPECT_TRUE(prompter.shown.isEmpty());
  EXPECT_EQ(display().ShownInnings(), innings);

  // Restored: the program must start again.
  w->windows.Restore = [] { return true; };
  w->UpdateCommands();
  trigger("mnuRestore");
  EXPECT_EQ(prompter.shown.size(), 1);
  EXPECT_EQ(prompter.shown[0].kind, Kind::Warning);
  EXPECT_EQ(prompter.shown[0].text, kRestartAfterRestore);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(w->dfmCricket(), nullptr);
}

// Receives the address the home-page command hands to the desktop.
class UrlCatcher : public QObject {
  Q_OBJECT
 public slots:
  void open(const QUrl& url) { urls << url; }

 public:
  QList<QUrl> urls;
};

TEST_F(Commands, HomePageAboutAndPrinterSetup) {
  start();
  UrlCatcher catcher;
  QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
  trigger("mnuHomePage");
  QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
  ASSERT_EQ(catcher.urls.size(), 1);
  EXPECT_EQ(catcher.urls[0], QUrl(TfrmMain::HomePage));

  auto ran = whenModal<TfrmAbout>([](TfrmAbout& a) {
    EXPECT_EQ(a.windowTitle(), QStringLiteral("About Tallyhawk"));
    a.btnOK->click();
  });
  trigger("mnuAbout");
  EXPECT_TRUE(*ran);

  ran = whenModal<QPrintDialog>([this](QPrintDialog& d) {
    EXPECT_EQ(d.printer(), &w->printer());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Printer Setup"));
  });
  trigger("mnuPrinterSetup");
  EXPECT_TRUE(*ran);
}

}  // namespace
}  // namespace th::test

#include "CommandsTest.moc"
