// The live scorecard on the main window's grids, against a real database: the shape of the grids
// for the innings' match type in both notations, the collapse options, clearing, the player-count
// messages, the preference colours, the remembered cell and the keys the commands read, and cells
// that say exactly what the engine's card says.
#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QDir>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QSplitter>
#include <QTest>
#include <QToolTip>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <iostream>
#include <memory>

#include "AppEnvironment.h"
#include "widgets/fmExtStringGrid.h"
#include "app/ScorecardDisplay.h"
#include "app/StatusBar.h"
#include "app/TVObject.h"
#include "app/fmMain.h"
#include "data/Settings.h"
#include "data/dmCricket.h"
#include "scorecard/ScorecardEngine.h"
#include "shell/MainCommands.h"
#include "support/Cricsheet.h"
#include "support/FixtureBuilder.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"

namespace th::test {
namespace {

using Ball = test::BallRow;

// The scorecard controls of the main window, built the way the main window builds them.
struct CardControls {
  CardControls() {
    root.resize(1200, 800);
    auto* box = new QVBoxLayout(&root);
    sb = new TStatusBar(&root);
    for (const auto& [text, width] : {std::pair{" Match:", 200}, {" Played At:", 100}, {" Start Date:", 100},
                                      {" End Date:", 100}, {" Duration:", 100}, {" Run Rate:", 50}})
      sb->addPanel(QString::fromLatin1(text), width);
    box->addWidget(sb);
    auto* row = new QHBoxLayout;
    grdOvers = new TExtStringGrid(&root);
    row->addWidget(grdOvers);
    auto* card = new QVBoxLayout;
    grdBatsmen = new TExtStringGrid(&root);
    card->addWidget(grdBatsmen);
    pnlBowlers = new QWidget(&root);
    auto* bowl = new QVBoxLayout(pnlBowlers);
    grdWickets = new TExtStringGrid(pnlBowlers);
    grdBowlers = new TExtStringGrid(pnlBowlers);
    bowl->addWidget(grdWickets);
    bowl->addWidget(grdBowlers);
    card->addWidget(pnlBowlers);
    row->addLayout(card, 1);
    box->addLayout(row, 1);
    sbStatus = new TStatusBar(&root);
    sbStatus->addPanel(QString(), 300);
    sbStatus->addPanel(QString(), 300);
    sbStatus->addPanel(QString(), 50);
    box->addWidget(sbStatus);
  }
  QWidget root;
  TStatusBar* sb;
  TStatusBar* sbStatus;
  TExtStringGrid* grdOvers;
  TExtStringGrid* grdBatsmen;
  QWidget* pnlBowlers;
  TExtStringGrid* grdWickets;
  TExtStringGrid* grdBowlers;
};

// A fresh database with one match of the given type, an innings of its home side, and the display
// over a data module attached to the same file.
class Display {
 public:
  explicit Display(const MatchTypeRow& type = {}, int players = 11) : fb(db.conn()) {
    app();
    m = fb.standardMatch(type, players);
    innings = addInnings(m.home, m.opposition, bat, bowl);
  }
  ~Display() {
    display.reset();
    if (dm) dm->Disconnect();
  }

  int addInnings(const SideKeys& batting, const SideKeys& fielding, std::vector<int>& batters, std::vector<int>& bowlers,
                 int inningsState = 0) {
    const int key = fb.innings(m, {.battingTeam = batting.team, .bowlingTeam = fielding.team, .inningsState = inningsState});
    batters = fb.inningsSide(key, batting);
    bowlers = fb.inningsSide(key, fielding);
    return key;
  }

  Ball dot(int striker, int nonStriker, int bowler) const {
    Ball b;
    b.batter = bat[static_cast<size_t>(striker)];
    b.nonStriker = bat[static_cast<size_t>(nonStriker)];
    b.bowler = bowl[static_cast<size_t>(bowler)];
    return b;
  }

  // Three overs: bowler 0, bowler 1, bowler 0 again; a four, a wide, leg byes, a catch.
  void scoreThreeOvers() {
    o1 = fb.over(innings, 0, true);
    for (int i = 0; i < 6; ++i) {
      Ball b = dot(0, 1, 0);
      if (i == 1) b.runs = 4;
      if (i == 3) b.runs = 1, b.batter = bat[0];
      if (i > 3) b.batter = bat[1], b.nonStriker = bat[0];
      fb.ball(o1, b);
    }
    o2 = fb.over(innings, 0, true);
    Ball wide = dot(0, 1, 1);
    wide.wide = 1;
    fb.ball(o2, wide);
    for (int i = 0; i < 6; ++i) {
      Ball b = dot(0, 1, 1);
      if (i == 2) b.legByes = 2;
      if (i == 5) b.dismissal = 2, b.fielder = bowl[4];
      fb.ball(o2, b);
    }
    o3 = fb.over(innings, 0, false);
    Ball b = dot(2, 1, 0);
    b.runs = 2;
    fb.ball(o3, b);
  }

  void connect() {
    fb.commit();
    if (dm) return;
    dm = std::make_unique<TdfmCricket>(prompter);
    dm->Connect(db.path());
    display = std::make_unique<TScorecardDisplay>(*c.grdBatsmen, *c.grdWickets, *c.grdBowlers, *c.grdOvers, *c.sb,
                                                  *c.sbStatus, c.pnlBowlers, *dm, prompter);
    display->onOverCommandsEnabled = [this](bool on) { overCommands.push_back(on); };
    display->ShowCongratulations = [this](const QString& text) {
      congratulations << text;
      // What the scorer sees behind the window.
      totalWhenCongratulated = c.grdBatsmen->Cells(bcTotal, c.grdBatsmen->RowCount() - 1);
    };
  }

  // Start-up, then selecting the innings, as the main window does.
  void show(int key = 0) {
    connect();
    display->LayoutGrids();
    ASSERT_TRUE(display->LayoutForInnings(key ? key : innings));
    display->Refresh(key ? key : innings, 0);
  }

  void setAustralian(bool on) { db.exec(QStringLiteral("update CONTROLRECORD set blAustralian = %1").arg(on ? 1 : 0)); }

  TestDb db;
  FixtureBuilder fb;
  ScriptedPrompter prompter;
  StandardMatch m;
  int innings = 0;
  int o1 = 0, o2 = 0, o3 = 0;
  std::vector<int> bat, bowl;
  CardControls c;
  std::unique_ptr<TdfmCricket> dm;
  std::unique_ptr<TScorecardDisplay> display;
  std::vector<bool> overCommands;
  QStringList congratulations;
  QString totalWhenCongratulated;
};

QStringList headings(const TExtStringGrid& g) {
  QStringList l;
  for (int c = 0; c < g.ColCount(); ++c) l << g.Cells(c, 0);
  return l;
}

QStringList column(const TExtStringGrid& g, int col, int from, int to) {
  QStringList l;
  for (int r = from; r <= to; ++r) l << g.Cells(col, r);
  return l;
}

// Every cell of the grid against the model's grid, heading row included.
void expectSameCells(const TExtStringGrid& g, const CardGrid& card, const char* what) {
  SCOPED_TRACE(what);
  ASSERT_EQ(g.ColCount(), card.cols);
  ASSERT_EQ(g.RowCount(), card.rows);
  int differing = 0;
  for (int r = 0; r < card.rows; ++r)
    for (int col = 0; col < card.cols; ++col)
      if (g.Cells(col, r) != card.text(r, col) && ++differing <= 5)
        ADD_FAILURE() << "cell (" << col << ", " << r << "): " << g.Cells(col, r).toStdString() << " vs "
                      << card.text(r, col).toStdString();
  EXPECT_EQ(differing, 0);
}

const QStringList kBattingHeadings = {"IN",      "OUT",     "MINS",   "BALLS FACED", "BATSMAN",
                                      "RUNS AS SCORED", "HOW OUT", "BOWLER", "TOTAL", "SR"};
const QStringList kExtrasLabels = {"BYES", "LEG BYES", "WIDES", "NO BALLS", "PENALTY", "TOTAL SCORE"};

// ---- Shape ------------------------------------------------------------------------------------

TEST(ScorecardDisplay, StartUpLayoutIsAnElevenPlayerCardInThePreferredNotation) {
  for (const bool aus : {true, false}) {
    SCOPED_TRACE(aus ? "Australian" : "runs first");
    Display d;
    d.setAustralian(aus);
    d.connect();
    d.display->LayoutGrids();
    const TExtStringGrid& bat = *d.c.grdBatsmen;
    EXPECT_EQ(bat.RowCount(), 19);
    EXPECT_EQ(headings(bat), kBattingHeadings);
    EXPECT_EQ(column(bat, bcHowOut, 13, 18), kExtrasLabels);
    EXPECT_EQ(d.c.grdBowlers->ColCount(), 18);
    EXPECT_EQ(d.c.grdOvers->RowCount(), 51);
    EXPECT_EQ(headings(*d.c.grdOvers), (QStringList{"OVER", "RUNS", "BOWLER", "SCORE"}));
    EXPECT_EQ(column(*d.c.grdOvers, 0, 1, 3), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(d.c.grdOvers->ColWidths(2), 100);
    EXPECT_EQ(d.c.grdOvers->ColWidths(3), 40);
    EXPECT_EQ(d.c.grdWickets->ColCount(), 11);
    EXPECT_EQ(column(*d.c.grdWickets, 0, 0, 2), (QStringList{"FALL OF WICKETS", "OUTGOING BATSMAN", "NOT OUT BATSMAN"}));
    EXPECT_EQ(d.c.grdWickets->Cells(1, 0), aus ? "1 for" : "for 1");
    EXPECT_EQ(d.c.grdWickets->Cells(10, 0), aus ? "10 for" : "for 10");
    EXPECT_EQ(d.c.sb->panelText(0), " Match:");
    EXPECT_EQ(d.c.sb->panelText(5), " Run Rate:");
  }
}

// Sized for the innings' match type: players, overs an innings, overs a bowler; both notations.
TEST(ScorecardDisplay, GridsAreSizedForTheMatchTypeOfTheInnings) {
  struct Case {
    int players, maxOvers, perBowler;
    bool aus;
  };
  for (const Case k : {Case{11, 50, 10, false}, Case{13, 40, 8, true}, Case{13, 20, 4, false}}) {
    SCOPED_TRACE(testing::Message() << k.players << " players, " << k.maxOvers << "/" << k.perBowler
                                    << (k.aus ? ", Australian" : ", runs first"));
    MatchTypeRow type;
    type.maxPlayer = k.players;
    type.maxOvers = k.maxOvers;
    type.maxOversPerBowler = k.perBowler;
    Display d(type, k.players);
    d.setAustralian(k.aus);
    d.show();
    EXPECT_TRUE(d.prompter.shown.isEmpty()) << d.prompter.texts().join(" | ").toStdString();

    const TExtStringGrid& bat = *d.c.grdBatsmen;
    const int n = k.players;
    EXPECT_EQ(bat.ColCount(), 10);
    EXPECT_EQ(bat.RowCount(), n + 8);
    EXPECT_EQ(headings(bat), kBattingHeadings);
    EXPECT_EQ(bat.Cells(bcHowOut, n + 1), "");
    EXPECT_EQ(column(bat, bcHowOut, n + 2, n + 7), kExtrasLabels);
    EXPECT_EQ(bat.RowHeights(n), 18);
    EXPECT_EQ(bat.RowHeights(n + 2), 17);
    EXPECT_EQ(bat.RowHeights(n + 7), 25);
    EXPECT_EQ(bat.Cells(bcBatsman, n), QStringLiteral("%1. P%1 North1").arg(n));

    const TExtStringGrid& bowl = *d.c.grdBowlers;
    EXPECT_EQ(bowl.ColCount(), k.perBowler + 8);
    EXPECT_EQ(bowl.RowCount(), n + 1);
    QStringList expected = {"BOWLER"};
    for (int j = 1; j <= k.perBowler; ++j) expected << QString::number(j);
    expected << "OVER" << "MDNS" << "WIDES" << "NO BALLS";
    expected << (k.aus ? QStringList{"WKTS", "RUNS"} : QStringList{"RUNS", "WKTS"}) << "ECON";
    EXPECT_EQ(headings(bowl), expected);
    EXPECT_EQ(bowl.ColWidths(0), 210);
    EXPECT_EQ(bowl.ColWidths(1), 60);
    // Ten pixels per character of the summary headings.
    for (int c = k.perBowler + 1; c < bowl.ColCount(); ++c) EXPECT_EQ(bowl.ColWidths(c), 10 * bowl.Cells(c, 0).size());

    const TExtStringGrid& fow = *d.c.grdWickets;
    EXPECT_EQ(fow.ColCount(), n);
    EXPECT_EQ(fow.RowCount(), 3);
    EXPECT_EQ(fow.Cells(n - 1, 0), k.aus ? QStringLiteral("%1 for").arg(n - 1) : QStringLiteral("for %1").arg(n - 1));

    EXPECT_EQ(d.c.grdOvers->RowCount(), k.maxOvers + 1);
    EXPECT_EQ(d.c.grdOvers->Cells(0, k.maxOvers), QString::number(k.maxOvers));
  }
}

// A side larger than the match type allows: both messages, and the card is still shown whole.
TEST(ScorecardDisplay, AMatchTypeOfFewerPlayersThanTheSidesStillShowsTheCardAfterItsMessages) {
  MatchTypeRow type;
  type.maxPlayer = 11;
  Display d(type, 12);
  const int over = d.fb.over(d.innings, 0, false);
  Ball b;
  b.batter = d.bat[11];
  b.nonStriker = d.bat[10];
  b.bowler = d.bowl[11];
  b.runs = 6;
  d.fb.ball(over, b);
  d.show();

  EXPECT_EQ(d.prompter.texts(ScriptedPrompter::Kind::Error),
            (QStringList{ScorecardEngine::kTooManyBatsmen, ScorecardEngine::kTooManyBowlers}));
  EXPECT_TRUE(d.display->HasScorecard());
  const TExtStringGrid& bat = *d.c.grdBatsmen;
  // The twelfth batsman has his row, and the extras and total rows move below him.
  EXPECT_EQ(bat.RowCount(), 12 + 8);
  EXPECT_EQ(bat.Cells(bcBatsman, 12), "12. P12 North1");
  EXPECT_EQ(bat.Cells(bcTotal, 12), "6");
  EXPECT_EQ(bat.Cells(bcHowOut, 19), "TOTAL SCORE");
  EXPECT_EQ(bat.Cells(bcTotal, 19), "6");
  EXPECT_EQ(d.c.grdBowlers->Cells(0, 12), "12. P12 South1");
  EXPECT_EQ(d.c.grdBowlers->Cells(1, 12), d.display->Model().bowling[11].overCells.value(0));
  expectSameCells(bat, d.display->Model().battingGrid(), "batting card");
  expectSameCells(*d.c.grdBowlers, d.display->Model().bowlingGrid(), "bowling analysis");
}

// ---- Cells ------------------------------------------------------------------------------------

TEST(ScorecardDisplay, EveryCellAndPanelSaysWhatTheCardSays) {
  for (const bool aus : {true, false}) {
    SCOPED_TRACE(aus ? "Australian" : "runs first");
    Display d;
    d.setAustralian(aus);
    d.scoreThreeOvers();
    d.show();
    const ScorecardModel& card = d.display->Model();
    ASSERT_TRUE(card.filled);
    expectSameCells(*d.c.grdBatsmen, card.battingGrid(), "batting card");
    expectSameCells(*d.c.grdBowlers, card.bowlingGrid(), "bowling analysis");
    expectSameCells(*d.c.grdWickets, card.wicketsGrid(), "fall of wickets");
    expectSameCells(*d.c.grdOvers, card.oversGrid(), "overs table");
    for (int p = 0; p < spLead; ++p) EXPECT_EQ(d.c.sb->panelText(p), card.status[p].text) << "panel " << p;
    for (int p = spLead; p < spCount; ++p) EXPECT_EQ(d.c.sbStatus->panelText(p - spLead), card.status[p].text) << "panel " << p;

    // And the card is this innings': 4 + 1 + wide + 2 leg byes + 2.
    const TExtStringGrid& bat = *d.c.grdBatsmen;
    EXPECT_EQ(bat.Cells(bcTotal, 18), "10");
    EXPECT_EQ(bat.Cells(bcBowler, 18), aus ? "1 for" : "For 1 wickets");
    EXPECT_EQ(bat.Cells(bcTotal, 13 + exLegByes), "2");
    EXPECT_EQ(bat.Cells(bcRunsAsScored, 1), "4 1 >>");
    EXPECT_EQ(d.c.grdWickets->Cells(1, 0), aus ? "1 for 8" : "8 for 1");
    EXPECT_EQ(d.c.grdWickets->Cells(2, 0), aus ? "2 for" : "for 2");
    EXPECT_EQ(d.c.grdOvers->Cells(3, 2), aus ? "1/8" : "8/1");
    EXPECT_EQ(d.c.grdOvers->Cells(3, 3), aus ? "1/10" : "10/1");
  }
}

// ---- Collapse ---------------------------------------------------------------------------------

bool batterDetailHidden(const TExtStringGrid& g, bool hidden) {
  for (int c : {bcIn, bcOut, bcMins, bcBallsFaced, bcRunsAsScored})
    if (g.ColHidden(c) != hidden) return false;
  return !g.ColHidden(bcBatsman) && !g.ColHidden(bcHowOut) && !g.ColHidden(bcTotal);
}

bool overColumnsHidden(const TExtStringGrid& g, int overs, bool hidden) {
  for (int c = 1; c <= overs; ++c)
    if (g.ColHidden(c) != hidden) return false;
  for (int c = overs + 1; c < g.ColCount(); ++c)
    if (g.ColHidden(c)) return false;
  return !g.ColHidden(0);
}

TEST(ScorecardDisplay, CollapseHidesTheDetailColumnsAndTheOverCommandsFollowTheBowlingAnalysis) {
  MatchTypeRow type;
  type.maxOversPerBowler = 8;
  Display d(type);
  d.connect();
  d.display->SetCollapsed(true, true);
  d.display->LayoutGrids();
  const TExtStringGrid& bat = *d.c.grdBatsmen;
  const TExtStringGrid& bowl = *d.c.grdBowlers;
  EXPECT_TRUE(batterDetailHidden(bat, true));
  EXPECT_TRUE(overColumnsHidden(bowl, 10, true));
  EXPECT_FALSE(d.display->OverCommandsEnabled());
  ASSERT_FALSE(d.overCommands.empty());
  EXPECT_FALSE(d.overCommands.back());

  // Laid out for an innings of eight overs a bowler: still collapsed, every over column hidden.
  ASSERT_TRUE(d.display->LayoutForInnings(d.innings));
  EXPECT_TRUE(batterDetailHidden(bat, true));
  EXPECT_TRUE(overColumnsHidden(bowl, 8, true));
  EXPECT_FALSE(d.overCommands.back());

  d.display->SetBowlerCollapsed(false);
  EXPECT_TRUE(overColumnsHidden(bowl, 8, false));
  EXPECT_TRUE(batterDetailHidden(bat, true)) << "the batting card keeps its own state";
  EXPECT_TRUE(d.display->OverCommandsEnabled());
  EXPECT_TRUE(d.overCommands.back());
  for (int c = 1; c <= 8; ++c) EXPECT_EQ(bowl.ColWidths(c), 60);

  d.display->SetBatterCollapsed(false);
  EXPECT_TRUE(batterDetailHidden(bat, false));
  const int widths[] = {37, 37, 46, 89, 197, 200};
  for (int c = 0; c < 6; ++c) EXPECT_EQ(bat.ColWidths(c), widths[c]) << "column " << c;
  EXPECT_TRUE(d.display->BowlerCollapsed() == false && d.display->BatterCollapsed() == false);

  // Widths the scorer gave the columns stay from one innings to the next; the summary columns
  // move with the over columns and keep their own widths.
  d.c.grdBatsmen->setColWidths(bcHowOut, 250);
  d.c.grdBatsmen->setColWidths(bcIn, 50);
  d.c.grdOvers->setColWidths(2, 140);
  ASSERT_TRUE(d.display->LayoutForInnings(d.innings));
  EXPECT_EQ(bat.ColWidths(bcHowOut), 250);
  EXPECT_EQ(bat.ColWidths(bcIn), 50);
  EXPECT_EQ(d.c.grdOvers->ColWidths(2), 140);
  EXPECT_EQ(bowl.ColWidths(9), 40) << "OVER";
  EXPECT_EQ(bowl.ColWidths(12), 80) << "NO BALLS";
  d.display->LayoutGrids();
  EXPECT_EQ(bat.ColWidths(bcHowOut), 152) << "the start-up layout sets every width";
  EXPECT_EQ(bowl.ColWidths(10), 60);
  EXPECT_EQ(bowl.ColWidths(14), 80) << "NO BALLS after ten over columns";
}

// ---- Clearing ---------------------------------------------------------------------------------

TEST(ScorecardDisplay, ClearingEmptiesTheCardButKeepsItsLabelsAndShape) {
  MatchTypeRow type;
  type.maxPlayer = 13;
  Display d(type, 13);
  d.scoreThreeOvers();
  d.show();
  ASSERT_TRUE(d.display->HasScorecard());
  ASSERT_EQ(d.display->BattingCount(), 13);
  // Panels sized by their texts: the end date 20 pixels wider than its text, the required rate
  // gone while there is none.
  QLabel* endDate = d.c.sb->panel(spEndDate);
  EXPECT_EQ(endDate->maximumWidth(), endDate->fontMetrics().horizontalAdvance(endDate->text()) + 20);
  EXPECT_TRUE(d.c.sbStatus->panel(spRequiredRate - spLead)->isHidden());

  d.display->Clear();
  EXPECT_EQ(endDate->maximumWidth(), 100);
  EXPECT_FALSE(d.c.sbStatus->panel(spRequiredRate - spLead)->isHidden());
  EXPECT_FALSE(d.display->HasScorecard());
  EXPECT_EQ(d.display->BattingCount(), 0);
  EXPECT_EQ(d.display->BowlingCount(), 0);
  EXPECT_EQ(d.display->BowlerKey(1), 0);
  const TExtStringGrid& bat = *d.c.grdBatsmen;
  ASSERT_EQ(bat.RowCount(), 21);
  for (int r = 1; r < bat.RowCount(); ++r)
    for (int c = 0; c < bat.ColCount(); ++c) {
      const bool label = c == bcHowOut && r >= 15;
      if (!label) EXPECT_EQ(bat.Cells(c, r), "") << "batting cell " << c << ", " << r;
    }
  EXPECT_EQ(column(bat, bcHowOut, 15, 20), kExtrasLabels);
  EXPECT_EQ(headings(bat), kBattingHeadings);
  const TExtStringGrid& bowl = *d.c.grdBowlers;
  for (int r = 1; r < bowl.RowCount(); ++r)
    for (int c = 0; c < bowl.ColCount(); ++c) EXPECT_EQ(bowl.Cells(c, r), "") << "bowling cell " << c << ", " << r;
  const TExtStringGrid& fow = *d.c.grdWickets;
  EXPECT_EQ(fow.Cells(1, 0), "1 for");
  EXPECT_EQ(fow.Cells(1, 1), "");
  EXPECT_EQ(fow.Cells(1, 2), "");
  EXPECT_EQ(fow.Cells(0, 1), "OUTGOING BATSMAN");
  const TExtStringGrid& overs = *d.c.grdOvers;
  EXPECT_EQ(column(overs, 0, 1, 3), (QStringList{"1", "2", "3"}));
  EXPECT_EQ(column(overs, 3, 1, 3), (QStringList{"", "", ""}));
  const QStringList initial = {" Match:", " Played At:", " Start Date:", " End Date:", " Duration:", " Run Rate:"};
  for (int p = 0; p < 6; ++p) EXPECT_EQ(d.c.sb->panelText(p), initial[p]);
  for (int p = 0; p < 3; ++p) EXPECT_EQ(d.c.sbStatus->panelText(p), "");
}

// ---- Colours ----------------------------------------------------------------------------------

TEST(ScorecardDisplay, PreferenceColoursReachTheirAreas) {
  Display d;
  d.scoreThreeOvers();
  d.show();
  const TExtStringGrid& bat = *d.c.grdBatsmen;
  // The delivered preferences: a red total row with white text.
  for (int c : {bcHowOut, bcBowler, bcTotal}) {
    const TCellStyle s = bat.EffectiveStyle(c, 18);
    EXPECT_EQ(s.color, QColor(255, 46, 45)) << "column " << c;
    EXPECT_EQ(s.fontColor, QColor(Qt::white)) << "column " << c;
    EXPECT_EQ(s.bold, true);
    EXPECT_EQ(s.fontSize, 12);
  }
  EXPECT_EQ(bat.EffectiveStyle(bcSR, 18).color, QColor(255, 46, 45));
  EXPECT_EQ(bat.EffectiveStyle(bcBowler, 18).alignment, Qt::AlignRight);
  EXPECT_EQ(bat.RowHeights(18), 25);
  EXPECT_EQ(bat.CellFont(bcTotal, 18).pointSize(), 12);

  // Colours of their own, every byte different so that a swapped byte order shows.
  auto stored = [](int r, int g, int b) { return r | (g << 8) | (b << 16); };
  d.db.exec(QStringLiteral("update CONTROLRECORD set inGrandTotalColor = %1, inGrandTotalColorText = %2, "
                           "inStatsColor = %3, inBattersColorText = %4, inBowlersColor = %5, inFOWColor = %6, "
                           "inSubTotalsColor = %7, inExtrasColor = %8")
                .arg(stored(10, 20, 200))
                .arg(stored(250, 240, 1))
                .arg(stored(1, 2, 3))
                .arg(stored(90, 0, 180))
                .arg(stored(7, 77, 177))
                .arg(stored(33, 66, 99))
                .arg(stored(200, 100, 50))
                .arg(stored(120, 130, 140)));
  // Preferences re-lay the grids out, then the selected innings is laid out and refreshed.
  d.display->LayoutGrids();
  EXPECT_EQ(bat.EffectiveStyle(bcHowOut, 18).color, QColor(10, 20, 200)) << "the start-up layout reads them";
  ASSERT_TRUE(d.display->LayoutForInnings(d.innings));
  d.display->Refresh(d.innings, 0);
  EXPECT_EQ(bat.EffectiveStyle(bcBowler, 18).color, QColor(10, 20, 200));
  EXPECT_EQ(bat.EffectiveStyle(bcBowler, 18).fontColor, QColor(250, 240, 1));
  EXPECT_EQ(bat.EffectiveStyle(bcIn, 1).color, QColor(1, 2, 3));
  EXPECT_EQ(bat.EffectiveStyle(bcBallsFaced, 11).color, QColor(1, 2, 3));
  EXPECT_EQ(bat.EffectiveStyle(bcBatsman, 1).fontColor, QColor(90, 0, 180));
  EXPECT_EQ(bat.EffectiveStyle(bcBatsman, 1).bold, true);
  EXPECT_EQ(bat.EffectiveStyle(bcTotal, 1).color, QColor(200, 100, 50));
  EXPECT_EQ(bat.EffectiveStyle(bcTotal, 1).alignment, Qt::AlignRight);
  EXPECT_EQ(bat.EffectiveStyle(bcHowOut, 13).color, QColor(120, 130, 140));
  EXPECT_EQ(bat.EffectiveStyle(bcHowOut, 13).fontSize, 8);
  EXPECT_EQ(bat.EffectiveStyle(bcBowler, 13).color, QColor(Qt::white)) << "extras texts";
  EXPECT_EQ(bat.EffectiveStyle(bcBowler, 13).alignment, Qt::AlignLeft);
  EXPECT_EQ(bat.EffectiveStyle(bcHowOut, 12).color, std::nullopt) << "the empty row below the batsmen";
  const TExtStringGrid& bowl = *d.c.grdBowlers;
  EXPECT_EQ(bowl.EffectiveStyle(0, 3).color, QColor(7, 77, 177));
  EXPECT_EQ(bowl.EffectiveStyle(11, 3).color, QColor(200, 100, 50)) << "bowling summary";
  EXPECT_EQ(bowl.EffectiveStyle(11, 3).fontSize, 7);
  EXPECT_EQ(bowl.EffectiveStyle(1, 3).color, bowl.palette().color(QPalette::Base)) << "over cells";
  EXPECT_EQ(d.c.grdWickets->EffectiveStyle(0, 0).color, QColor(33, 66, 99));
  EXPECT_EQ(d.c.grdWickets->EffectiveStyle(0, 2).color, QColor(33, 66, 99));
  EXPECT_EQ(d.c.grdWickets->EffectiveStyle(1, 1).color, std::nullopt);
}

// ---- What the commands read -------------------------------------------------------------------

TEST(ScorecardDisplay, TheRememberedCellAndTheKeysTheCommandsTakeFromIt) {
  Display d;
  d.scoreThreeOvers();
  d.show();
  TScorecardDisplay& s = *d.display;
  d.c.root.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.c.root));

  // A release over the second over cell of the first bowler.
  TExtStringGrid& bowl = *d.c.grdBowlers;
  const QRect over2 = bowl.visualRect(bowl.model()->index(0, 2));
  QTest::mouseClick(bowl.viewport(), Qt::LeftButton, {}, over2.center());
  EXPECT_EQ(s.RememberedCell().grid, TRememberedCell::Grid::Bowlers);
  EXPECT_EQ(s.RememberedRow(), 1);
  EXPECT_EQ(s.RememberedCol(), 2);
  EXPECT_EQ(s.BowlerKey(s.RememberedRow()), d.bowl[0]);
  EXPECT_EQ(s.BowlerOverCount(1), 2);
  EXPECT_EQ(s.BowlerOverKey(1, s.RememberedCol()), d.o3);
  EXPECT_EQ(s.BowlerOverKey(1, 1), d.o1);
  EXPECT_EQ(s.BowlerOverKey(2, 1), d.o2);
  EXPECT_EQ(s.BowlerOverKey(1, 3), 0);
  EXPECT_EQ(s.BowlerOverKey(3, 1), 0) << "a bowler who has not bowled";
  EXPECT_EQ(s.BowlerOverText(1), "1.1");
  EXPECT_EQ(s.BowlerOverText(2), "1");
  EXPECT_EQ(s.BowlerOverText(1), bowl.Cells(11, 1)) << "the OVER cell";
  EXPECT_EQ(s.BowlerCaption(2), "2. P02 South1");

  // The batting card shares the one cell; the right button remembers it too.
  TExtStringGrid& bat = *d.c.grdBatsmen;
  const QRect third = bat.visualRect(bat.model()->index(2, bcBatsman));
  QTest::mouseClick(bat.viewport(), Qt::RightButton, {}, third.center());
  EXPECT_EQ(s.RememberedCell().grid, TRememberedCell::Grid::Batsmen);
  EXPECT_EQ(s.RememberedRow(), 3);
  EXPECT_EQ(s.RememberedCol(), bcBatsman);
  EXPECT_EQ(s.BatterKey(3), d.bat[2]);
  EXPECT_EQ(s.BatterCaption(3), "3. P03 North1");
  EXPECT_TRUE(s.ValidBattingRow(11));
  EXPECT_FALSE(s.ValidBattingRow(12)) << "the empty row below the batsmen";
  EXPECT_FALSE(s.ValidBattingRow(0)) << "the headings";
  EXPECT_EQ(s.BatterKey(12), 0);

  // A context-menu request comes with the press here, and the menu takes the release: it
  // remembers the cell too.
  const QRect fifth = bat.visualRect(bat.model()->index(4, bcHowOut));
  QContextMenuEvent menu(QContextMenuEvent::Mouse, fifth.center(), bat.viewport()->mapToGlobal(fifth.center()));
  QApplication::sendEvent(bat.viewport(), &menu);
  EXPECT_EQ(s.RememberedRow(), 5);
  EXPECT_EQ(s.RememberedCol(), bcHowOut);

  // A cell too narrow for its text shows it whole under the pointer; one that fits shows nothing.
  const QRect name = bowl.visualRect(bowl.model()->index(0, 0));
  QHelpEvent noTip(QEvent::ToolTip, name.center(), bowl.viewport()->mapToGlobal(name.center()));
  QApplication::sendEvent(bowl.viewport(), &noTip);
  EXPECT_EQ(QToolTip::text(), "");
  // Over cells fit their text; one the scorer narrowed does not.
  d.c.grdBowlers->setColWidths(1, 30);
  const QRect firstOver = bowl.visualRect(bowl.model()->index(0, 1));
  QHelpEvent tip(QEvent::ToolTip, firstOver.center(), bowl.viewport()->mapToGlobal(firstOver.center()));
  QApplication::sendEvent(bowl.viewport(), &tip);
  EXPECT_EQ(QToolTip::text(), bowl.Cells(1, 1));
  EXPECT_TRUE(bowl.Cells(1, 1).endsWith("]"));
  QToolTip::hideText();

  // The cell outlives a change of innings.
  s.Clear();
  EXPECT_EQ(s.RememberedRow(), 5);
  s.SetRememberedCol(200);
  EXPECT_EQ(s.RememberedCol(), 200);
}

TEST(ScorecardDisplay, TheInningsStateAndSummaryFlagComeFromTheInningsLaidOut) {
  Display d;
  const int closed = d.fb.codeRow(QStringLiteral("INNINGSSTATE"), QStringLiteral("DEC"), QStringLiteral("Declared"));
  std::vector<int> bat2, bowl2;
  const int second = d.addInnings(d.m.opposition, d.m.home, bat2, bowl2, closed);
  d.connect();
  EXPECT_FALSE(d.display->DetailsOpen());
  EXPECT_EQ(d.display->InningsState(), 0);
  d.show(second);
  EXPECT_EQ(d.display->InningsState(), closed);
  EXPECT_FALSE(d.display->Summary());
  d.show(d.innings);
  EXPECT_EQ(d.display->InningsState(), 0);
  d.db.exec(QStringLiteral("update INNINGS set blSummary = 1 where rfInnings = %1").arg(d.innings));
  d.fb.commit();
  ASSERT_TRUE(d.display->LayoutForInnings(d.innings));
  EXPECT_TRUE(d.display->Summary());
}

// A milestone is congratulated once the card is on the screen, not behind half-filled grids.
TEST(ScorecardDisplay, ACongratulationIsShownOverTheFinishedCard) {
  Display d;
  const int over = d.fb.over(d.innings, 0, false);
  for (int i = 0; i < 9; ++i) {
    Ball b = d.dot(0, 1, 0);
    b.runs = 6;
    d.fb.ball(over, b);
  }
  d.show();
  ASSERT_EQ(d.congratulations.size(), 1);
  EXPECT_TRUE(d.congratulations[0].startsWith("Congratulations P01 North1 on 50 runs in 9 balls"))
      << d.congratulations[0].toStdString();
  EXPECT_EQ(d.totalWhenCongratulated, "54");
  EXPECT_TRUE(d.prompter.shown.isEmpty()) << d.prompter.texts().join(" | ").toStdString();
  // Once only.
  d.display->Refresh(d.innings, 0);
  EXPECT_EQ(d.congratulations.size(), 1);
}


// ---- Looking at it ------------------------------------------------------------------------------

// Cells whose text is wider than their column, for the one looking at the pictures.
QStringList clippedCells(const TExtStringGrid& g) {
  QStringList l;
  for (int r = 0; r < g.RowCount(); ++r)
    for (int c = 0; c < g.ColCount(); ++c) {
      if (g.ColHidden(c) || g.Cells(c, r).isEmpty()) continue;
      const int need = QFontMetrics(g.CellFont(c, r)).horizontalAdvance(g.Cells(c, r)) + 6;
      if (need > g.ColWidths(c))
        l << QStringLiteral("%1(%2,%3) \"%4\" needs %5 of %6")
                 .arg(g.objectName())
                 .arg(c)
                 .arg(r)
                 .arg(g.Cells(c, r))
                 .arg(need)
                 .arg(g.ColWidths(c));
    }
  return l;
}

TEST(ScorecardDisplay, OverAndFallOfWicketCellsShowTheirWholeText) {
  Display d;
  d.db.exec(QStringLiteral("update PLAYER set txFirstName = 'Bartholomew', txLastName = 'Wolstenholme-Fotheringay' "
                           "where rfPlayer = (select rfPlayer from TEAMPLAYER where rfTeamPlayer = %1)")
                .arg(d.bat[0]));
  d.scoreThreeOvers();
  // A long over: four wides and six fours.
  const int o = d.fb.over(d.innings, 0, true);
  for (int i = 0; i < 10; ++i) {
    Ball b = d.dot(2, 1, 2);
    if (i < 4) b.wide = 1;
    else b.runs = 4;
    d.fb.ball(o, b);
  }
  d.show();
  const TExtStringGrid& fow = *d.c.grdWickets;
  const TExtStringGrid& bowl = *d.c.grdBowlers;
  ASSERT_TRUE(fow.Cells(1, 1).contains("Wolstenholme")) << fow.Cells(1, 1).toStdString();
  EXPECT_EQ(clippedCells(fow), QStringList{});
  EXPECT_EQ(clippedCells(bowl), QStringList{});
  // Designed widths are the least: the empty wicket columns and short overs keep them.
  EXPECT_EQ(fow.ColWidths(10), 75);
  EXPECT_GT(fow.ColWidths(1), 75);
  EXPECT_EQ(bowl.ColWidths(0), 210);
  EXPECT_EQ(bowl.ColWidths(5), 60);
}

// Selects the innings in the main window's navigator, opening its season, grade and match first,
// as the scorer does; the window lays the card out and fills it.
void selectInnings(TfrmMain& w, const CricsheetMatch& match, int innings) {
  TTVObject& tv = *w.navigator();
  const std::pair<int, int> path[] = {{nlSeason, match.season}, {nlGrade, match.grade}, {nlMatch, match.match}};
  for (const auto& [level, key] : path) {
    QTreeWidgetItem* node = tv.Find(level, key);
    ASSERT_NE(node, nullptr) << "level " << level;
    tv.LoadChildren(node);
  }
  QTreeWidgetItem* node = tv.Find(nlInnings, innings);
  ASSERT_NE(node, nullptr);
  tv.Select(node);
  processEvents();
}

// Pictures of the main window with a real match's two innings, in both notations and with the
// batting card collapsed. Written only when TALLYHAWK_SCREENSHOT_DIR names a folder.
TEST(ScorecardDisplayLook, MainWindowPictures) {
  const QString dir = qEnvironmentVariable("TALLYHAWK_SCREENSHOT_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "set TALLYHAWK_SCREENSHOT_DIR to write the pictures";
  app();
  TestDb db;
  FixtureBuilder fb(db.conn());
  const CricsheetMatch match = loadCricsheet(fb, cricsheetFile(QStringLiteral("odi_2003_wc_aus_v_sl_centurion.json")));
  ASSERT_GE(match.innings.size(), 2u);
  fb.commit();
  Settings::write(Hive::Machine, QStringLiteral("Database"), db.path());

  ScriptedPrompter prompter;
  TfrmMain w(prompter);
  w.show();
  processEvents();
  ASSERT_FALSE(w.terminated()) << prompter.texts().join(" | ").toStdString();
  ASSERT_NE(w.display(), nullptr);
  ASSERT_NE(w.navigator(), nullptr);
  TScorecardDisplay& display = *w.display();
  display.ShowCongratulations = [](const QString&) {};
  w.setWindowState(Qt::WindowNoState);
  w.resize(1800, 1000);
  processEvents();
  // The navigator and the overs table at their first-run widths; the card takes the rest.
  w.splCard->setSizes({1000, 340});
  // Each innings' total stored, as the saves of a scored match leave it, for the lead.
  for (const CardInnings& inn : match.innings) display.Refresh(inn.innings, 1);

  struct Shot {
    const char* file;
    bool australian;
    size_t innings;
    bool collapseBatter;
  };
  for (const Shot& s : {Shot{"scorecard-australian.png", true, 0, false}, Shot{"scorecard-runs-first.png", false, 1, false},
                        Shot{"scorecard-batting-collapsed.png", true, 1, true}}) {
    db.exec(QStringLiteral("update CONTROLRECORD set blAustralian = %1").arg(s.australian ? 1 : 0));
    db.conn().commitRetaining();
    w.mnuCollapseBatter->setChecked(s.collapseBatter);
    w.mnuCollapseBatterClick();
    // The preferences changed: the window lays its grids out again.
    w.PreferencesChanged();
    selectInnings(w, match, match.innings[s.innings].innings);
    ASSERT_TRUE(display.HasScorecard());
    for (const TExtStringGrid* g : {w.grdBatsmen, w.grdWickets, w.grdBowlers, w.grdOvers})
      for (const QString& c : clippedCells(*g)) std::cout << s.file << ": " << c.toStdString() << "\n";
    const QString path = QDir(dir).filePath(QString::fromLatin1(s.file));
    ASSERT_TRUE(w.grab().save(path)) << path.toStdString();
    std::cout << "wrote " << path.toStdString() << "\n";
  }
  EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.texts().join(" | ").toStdString();
  w.close();
}

}  // namespace
}  // namespace th::test
