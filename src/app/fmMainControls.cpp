// The main window's menus, tool bar and controls, and the sizes of its panes.
#include "app/fmMain.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QSvgRenderer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "app/Layout.h"
#include "app/MatchWindows.h"
#include "app/ReportWindows.h"
#include "app/SafekeepingWindows.h"
#include "app/ScorecardDisplay.h"
#include "app/TVObject.h"
#include "scorecard/fmCongratulations.h"

namespace th {

namespace {

// Designed shape of the grids before any innings is shown: eleven players, ten overs a bowler,
// fifty overs an innings.
constexpr int kBatsmenWidths[] = {37, 37, 46, 89, 197, 200, 152, 156, 54, 51};
constexpr int kOversWidths[] = {37, 36, 100, 40};
constexpr int kBowlerOvers = 10;
constexpr int kBowlerSummaryWidths[] = {40, 40, 50, 80, 40, 40, 40};  // 10 per heading character

TExtStringGrid* makeGrid(const char* name, QWidget* parent) {
  auto* g = new TExtStringGrid(parent);
  g->setObjectName(QString::fromLatin1(name));
  // Tab goes on to the next grid (the arrows move within one), so the keyboard reaches them all.
  g->setTabKeyNavigation(false);
  return g;
}

QAction* addItem(QMenu* menu, const char* name, const QString& text, const QKeySequence& key = {}) {
  QAction* a = menu->addAction(text);
  a->setObjectName(QString::fromLatin1(name));
  if (!key.isEmpty()) {
    a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
  }
  return a;
}

// The tool bar's pictures, one drawing a command among the resources (app/resources/tb*.svg),
// rendered sharp for screens of twice the density.
QIcon commandIcon(const char* name) {
  const qreal dpr = 2.0;
  QPixmap pm(QSize(24, 24) * dpr);
  pm.setDevicePixelRatio(dpr);
  pm.fill(Qt::transparent);
  QSvgRenderer svg(QStringLiteral(":/app/resources/%1.svg").arg(QLatin1String(name)));
  QPainter p(&pm);
  svg.render(&p, QRectF(0, 0, 24, 24));
  return QIcon(pm);
}

}  // namespace

// ---- Menus ---------------------------------------------------------------------------------
void TfrmMain::buildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("mnuMain"));

  mnuFile = bar->addMenu(QStringLiteral("&File"));
  mnuFile->setObjectName(QStringLiteral("mnuFile"));
  mnuImportCricsheet = addItem(mnuFile, "mnuImportCricsheet", QStringLiteral("Import Cricsheet Match..."));
  mnuFile->addSeparator();
  mnuPrinterSetup = addItem(mnuFile, "mnuPrinterSetup", QStringLiteral("&Printer Setup..."));
  mnuLivePublishing = addItem(mnuFile, "mnuLivePublishing", QStringLiteral("&Live Publishing..."));
  mnuFile->addSeparator();
  mnuExit = addItem(mnuFile, "mnuExit", QStringLiteral("&Exit"));

  mnuMaintenance = bar->addMenu(QStringLiteral("&Maintenance"));
  mnuMaintenance->setObjectName(QStringLiteral("mnuMaintenance"));
  mnuClub = addItem(mnuMaintenance, "mnuClub", QStringLiteral("&Club..."), QKeySequence(Qt::CTRL | Qt::Key_T));
  mnuVenue = addItem(mnuMaintenance, "mnuVenue", QStringLiteral("&Venue..."), QKeySequence(Qt::CTRL | Qt::Key_V));
  mnuPlayer = addItem(mnuMaintenance, "mnuPlayer", QStringLiteral("&Player..."), QKeySequence(Qt::CTRL | Qt::Key_P));
  mnuMatchType =
      addItem(mnuMaintenance, "mnuMatchType", QStringLiteral("&Match Type..."), QKeySequence(Qt::CTRL | Qt::Key_M));
  mnuEvent = addItem(mnuMaintenance, "mnuEvent", QStringLiteral("&Event..."), QKeySequence(Qt::CTRL | Qt::Key_N));
  mnuInningsState =
      addItem(mnuMaintenance, "mnuInningsState", QStringLiteral("&Innings State"), QKeySequence(Qt::CTRL | Qt::Key_G));
  mnuResult = addItem(mnuMaintenance, "mnuResult", QStringLiteral("&Result..."));
  mnuResult->setVisible(false);
  mnuDismissal = addItem(mnuMaintenance, "mnuDismissal", QStringLiteral("&Dismissal..."));
  mnuUmpire = addItem(mnuMaintenance, "mnuUmpire", QStringLiteral("&Umpire..."), QKeySequence(Qt::CTRL | Qt::Key_U));
  mnuCalendar =
      addItem(mnuMaintenance, "mnuCalendar", QStringLiteral("Ca&lendar..."), QKeySequence(Qt::CTRL | Qt::Key_C));
  mnuMaintenance->addSeparator();
  mnuPreferences =
      addItem(mnuMaintenance, "mnuPreferences", QStringLiteral("Pre&ferences..."), QKeySequence(Qt::CTRL | Qt::Key_F));

  mnuReports = bar->addMenu(QStringLiteral("&Reports"));
  mnuReports->setObjectName(QStringLiteral("mnuReports"));
  mnuReportsGrade = mnuReports->addMenu(QStringLiteral("&Grade"));
  mnuReportsGrade->setObjectName(QStringLiteral("mnuReportsGrade"));
  mnuPerformanceAnalysis = addItem(mnuReportsGrade, "mnuPerformanceAnalysis", QStringLiteral("&Performance Analysis..."),
                                   QKeySequence(Qt::CTRL | Qt::Key_A));
  mnuReportsMatch = mnuReports->addMenu(QStringLiteral("&Match"));
  mnuReportsMatch->setObjectName(QStringLiteral("mnuReportsMatch"));
  mnuScoreCard = addItem(mnuReportsMatch, "mnuScoreCard", QStringLiteral("Score Card..."), QKeySequence(Qt::CTRL | Qt::Key_S));
  mnuOversChart =
      addItem(mnuReportsMatch, "mnuOversChart", QStringLiteral("Overs Chart..."), QKeySequence(Qt::CTRL | Qt::Key_O));
  mnuPlayerReport = addItem(mnuReports, "mnuPlayerReport", QStringLiteral("&Player..."));

  mnuTools = bar->addMenu(QStringLiteral("&Tools"));
  mnuTools->setObjectName(QStringLiteral("mnuTools"));
  mnuBackup = addItem(mnuTools, "mnuBackup", QStringLiteral("&Backup Database..."));
  mnuRestore = addItem(mnuTools, "mnuRestore", QStringLiteral("&Restore Database..."));
  mnuTools->addSeparator();
  mnuExport = addItem(mnuTools, "mnuExport", QStringLiteral("&Export Match..."), QKeySequence(Qt::CTRL | Qt::Key_E));
  mnuImport = addItem(mnuTools, "mnuImport", QStringLiteral("&Import Match..."), QKeySequence(Qt::CTRL | Qt::Key_I));
  mnuTools->addSeparator();
  mnuDlsCalculator = addItem(mnuTools, "mnuDlsCalculator", QStringLiteral("Rain Rule (&DLS)..."));

  mnuHelp = bar->addMenu(QStringLiteral("&Help"));
  mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
  mnuHelpOnScoring = addItem(mnuHelp, "mnuHelpOnScoring", QStringLiteral("Help on Scoring...."));
  mnuTipOfTheDay = addItem(mnuHelp, "mnuTipOfTheDay", QStringLiteral("&Tip of the Day..."));
  mnuHomePage = addItem(mnuHelp, "mnuHomePage", QStringLiteral("Tallyhawk Home Page"));
  mnuHelp->addSeparator();
  mnuAbout = addItem(mnuHelp, "mnuAbout", QStringLiteral("&About..."));

  // The navigator's pop-up.
  mnuScores = new QMenu(this);
  mnuScores->setObjectName(QStringLiteral("mnuScores"));
  mnuNew = addItem(mnuScores, "mnuNew", QStringLiteral("&New..."));
  mnuEdit = addItem(mnuScores, "mnuEdit", QStringLiteral("&Edit..."));
  mnuDelete = addItem(mnuScores, "mnuDelete", QStringLiteral("&Delete..."));
  mnuScores->addSeparator();
  mnuBestPerformance = addItem(mnuScores, "mnuBestPerformance", QStringLiteral("&Performance Analysis..."));
  mnuImportMatch = addItem(mnuScores, "mnuImportMatch", QStringLiteral("&Import Match..."));
  mnuExportMatch = addItem(mnuScores, "mnuExportMatch", QStringLiteral("&Export Match..."));
  connect(mnuScores, &QMenu::aboutToShow, this, &TfrmMain::mnuScoresPopup);

  // The bowling analysis' pop-up.
  mnuBowler = new QMenu(this);
  mnuBowler->setObjectName(QStringLiteral("mnuBowler"));
  mnuNewOver = addItem(mnuBowler, "mnuNewOver", QStringLiteral("&New Over..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
  addAction(mnuNewOver);  // its key works wherever the focus is in the window
  mnuOpenOver = addItem(mnuBowler, "mnuOpenOver", QStringLiteral("&Open Over..."));
  mnuDeleteOver = addItem(mnuBowler, "mnuDeleteOver", QStringLiteral("&Delete Over..."));
  mnuEditBowler = addItem(mnuBowler, "mnuEditBowler", QStringLiteral("&Edit Bowler..."));
  mnuBowler->addSeparator();
  mnuMaintainBowler = addItem(mnuBowler, "mnuMaintainBowler", QStringLiteral("&Maintain Player..."));
  mnuBrowseBowlingTeam = addItem(mnuBowler, "mnuBrowseBowlingTeam", QStringLiteral("&Browse Bowling Team..."));
  mnuBowler->addSeparator();
  mnuBowlerWagonWheel = addItem(mnuBowler, "mnuBowlerWagonWheel", QStringLiteral("&Wagon Wheel..."));
  mnuBowlingStatistics = addItem(mnuBowler, "mnuBowlingStatistics", QStringLiteral("Bowling &Statistics"));
  mnuBowler->addSeparator();
  mnuCollapseBowler = addItem(mnuBowler, "mnuCollapseBowler", QStringLiteral("&Collapse"));
  mnuCollapseBowler->setCheckable(true);

  // The batting card's pop-up.
  mnuBatters = new QMenu(this);
  mnuBatters->setObjectName(QStringLiteral("mnuBatters"));
  mnuMaintainBatter = addItem(mnuBatters, "mnuMaintainBatter", QStringLiteral("&Maintain Player..."));
  mnuMaintainBatsmanTime = addItem(mnuBatters, "mnuMaintainBatsmanTime", QStringLiteral("Maintain Batsman's &Time..."));
  mnuBrowseBattingTeam = addItem(mnuBatters, "mnuBrowseBattingTeam", QStringLiteral("&Browse Batting Team..."));
  mnuBatters->addSeparator();
  mnuBatterWagonWheel = addItem(mnuBatters, "mnuBatterWagonWheel", QStringLiteral("&Wagon Wheel..."));
  mnuBattingStatistics = addItem(mnuBatters, "mnuBattingStatistics", QStringLiteral("Batting &Statistics"));
  mnuBatters->addSeparator();
  mnuCollapseBatter = addItem(mnuBatters, "mnuCollapseBatter", QStringLiteral("&Collapse"));
  mnuCollapseBatter->setCheckable(true);

  // The overs table's pop-up.
  mnuOvers = new QMenu(this);
  mnuOvers->setObjectName(QStringLiteral("mnuOvers"));
  mnuOversChartPopup = addItem(mnuOvers, "mnuOversChartPopup", QStringLiteral("Overs Chart..."));

  const std::pair<QAction*, void (TfrmMain::*)()> handlers[] = {
      {mnuImportCricsheet, &TfrmMain::mnuImportCricsheetClick},
      {mnuPrinterSetup, &TfrmMain::mnuPrinterSetupClick},
      {mnuLivePublishing, &TfrmMain::mnuLivePublishingClick},
      {mnuExit, &TfrmMain::mnuExitClick},
      {mnuClub, &TfrmMain::mnuClubClick},
      {mnuVenue, &TfrmMain::mnuVenueClick},
      {mnuPlayer, &TfrmMain::mnuPlayerClick},
      {mnuMatchType, &TfrmMain::mnuMatchTypeClick},
      {mnuEvent, &TfrmMain::mnuEventClick},
      {mnuInningsState, &TfrmMain::mnuInningsStateClick},
      {mnuResult, &TfrmMain::mnuResultClick},
      {mnuDismissal, &TfrmMain::mnuDismissalClick},
      {mnuUmpire, &TfrmMain::mnuUmpireClick},
      {mnuCalendar, &TfrmMain::mnuCalendarClick},
      {mnuPreferences, &TfrmMain::mnuPreferencesClick},
      {mnuPerformanceAnalysis, &TfrmMain::mnuPerformanceAnalysisClick},
      {mnuScoreCard, &TfrmMain::mnuScoreCardClick},
      {mnuOversChart, &TfrmMain::mnuOversChartClick},
      {mnuPlayerReport, &TfrmMain::mnuPlayerReportClick},
      {mnuBackup, &TfrmMain::mnuBackupClick},
      {mnuRestore, &TfrmMain::mnuRestoreClick},
      {mnuExport, &TfrmMain::mnuExportClick},
      {mnuImport, &TfrmMain::mnuImportClick},
      {mnuDlsCalculator, &TfrmMain::mnuDlsCalculatorClick},
      {mnuHelpOnScoring, &TfrmMain::mnuHelpOnScoringClick},
      {mnuTipOfTheDay, &TfrmMain::mnuTipOfTheDayClick},
      {mnuHomePage, &TfrmMain::mnuHomePageClick},
      {mnuAbout, &TfrmMain::mnuAboutClick},
      {mnuNew, &TfrmMain::mnuNewClick},
      {mnuEdit, &TfrmMain::mnuEditClick},
      {mnuDelete, &TfrmMain::mnuDeleteClick},
      {mnuBestPerformance, &TfrmMain::mnuBestPerformanceClick},
      {mnuImportMatch, &TfrmMain::mnuImportMatchClick},
      {mnuExportMatch, &TfrmMain::mnuExportMatchClick},
      {mnuNewOver, &TfrmMain::mnuNewOverClick},
      {mnuOpenOver, &TfrmMain::mnuOpenOverClick},
      {mnuDeleteOver, &TfrmMain::mnuDeleteOverClick},
      {mnuEditBowler, &TfrmMain::mnuEditBowlerClick},
      {mnuMaintainBowler, &TfrmMain::mnuMaintainBowlerClick},
      {mnuBrowseBowlingTeam, &TfrmMain::mnuBrowseBowlingTeamClick},
      {mnuBowlerWagonWheel, &TfrmMain::mnuBowlerWagonWheelClick},
      {mnuBowlingStatistics, &TfrmMain::mnuBowlingStatisticsClick},
      {mnuCollapseBowler, &TfrmMain::mnuCollapseBowlerClick},
      {mnuMaintainBatter, &TfrmMain::mnuMaintainBatterClick},
      {mnuMaintainBatsmanTime, &TfrmMain::mnuMaintainBatsmanTimeClick},
      {mnuBrowseBattingTeam, &TfrmMain::mnuBrowseBattingTeamClick},
      {mnuBatterWagonWheel, &TfrmMain::mnuBatterWagonWheelClick},
      {mnuBattingStatistics, &TfrmMain::mnuBattingStatisticsClick},
      {mnuCollapseBatter, &TfrmMain::mnuCollapseBatterClick},
      {mnuOversChartPopup, &TfrmMain::mnuOversChartClick},
  };
  for (const auto& [action, slot] : handlers) connect(action, &QAction::triggered, this, slot);
}

void TfrmMain::buildToolBar() {
  tbMain = new QToolBar(QStringLiteral("Commands"), this);
  tbMain->setObjectName(QStringLiteral("tbMain"));
  tbMain->setMovable(false);
  tbMain->setFloatable(false);
  tbMain->setIconSize(QSize(24, 24));
  tbMain->toggleViewAction()->setVisible(false);
  const struct {
    QAction* action;
    const char* hint;
    const char* icon;
    bool gapBefore;
  } buttons[] = {
      {mnuClub, "Maintain Clubs", "tbClub", false},
      {mnuPlayer, "Maintain Players", "tbPlayer", false},
      {mnuPreferences, "Preferences", "tbPreferences", false},
      {mnuPerformanceAnalysis, "Performance Analysis Reports", "tbPerformance", true},
      {mnuScoreCard, "Score Card", "tbScoreCard", false},
      {mnuOversChart, "Overs Chart", "tbOversChart", false},
      {mnuExport, "Export Match", "tbExport", true},
      {mnuImport, "Import Match", "tbImport", false},
      {mnuHelpOnScoring, "Help on Scoring", "tbHelp", true},
  };
  for (const auto& b : buttons) {
    if (b.gapBefore) tbMain->addSeparator();
    b.action->setIcon(commandIcon(b.icon));
    b.action->setIconVisibleInMenu(true);
    b.action->setToolTip(QString::fromLatin1(b.hint));
    b.action->setStatusTip(QString::fromLatin1(b.hint));
    tbMain->addAction(b.action);
  }
  mnuOversChartPopup->setIcon(mnuOversChart->icon());
  addToolBar(Qt::TopToolBarArea, tbMain);
  addToolBarBreak(Qt::TopToolBarArea);
}

// ---- Controls ------------------------------------------------------------------------------
void TfrmMain::buildControls() {
  // Top band: the match texts of the displayed scorecard.
  tbStatus = new QToolBar(QStringLiteral("Match"), this);
  tbStatus->setObjectName(QStringLiteral("tbStatus"));
  tbStatus->setMovable(false);
  tbStatus->setFloatable(false);
  tbStatus->toggleViewAction()->setVisible(false);
  sb = new TStatusBar(tbStatus);
  sb->setObjectName(QStringLiteral("sb"));
  sb->addPanel(QStringLiteral(" Match:"), 200);
  sb->addPanel(QStringLiteral(" Played At:"), 100);
  sb->addPanel(QStringLiteral(" Start Date:"), 100);
  sb->addPanel(QStringLiteral(" End Date:"), 100);
  sb->addPanel(QStringLiteral(" Duration:"), 100);
  sb->addPanel(QStringLiteral(" Run Rate:"), 50);
  tbStatus->addWidget(sb);
  addToolBar(Qt::TopToolBarArea, tbStatus);

  splMain = new QSplitter(Qt::Horizontal, this);
  splMain->setObjectName(QStringLiteral("splMain"));
  splMain->setChildrenCollapsible(false);

  TV = new QTreeWidget(splMain);
  TV->setObjectName(QStringLiteral("TV"));
  TV->setHeaderHidden(true);
  TV->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TV->setSelectionMode(QAbstractItemView::SingleSelection);
  TV->setMinimumWidth(24);
  // Seven levels deep: a tighter step leaves room for the match captions.
  TV->setIndentation(14);
  TV->setContextMenuPolicy(Qt::CustomContextMenu);
  // One column as wide as its captions: a narrow tree scrolls sideways only when it must.
  TV->header()->setStretchLastSection(false);
  TV->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // A laptop without a menu key opens the navigator's menu with Shift+F10, at the selected node.
  auto* treeMenuKey = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), TV);
  treeMenuKey->setContext(Qt::WidgetShortcut);
  connect(treeMenuKey, &QShortcut::activated, this, [this] {
    const QRect r = TV->currentItem() ? TV->visualItemRect(TV->currentItem()) : QRect();
    emit TV->customContextMenuRequested(r.isValid() ? r.center() : QPoint(0, 0));
  });
  connect(TV, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    // The node under the mouse is selected before its menu opens.
    if (QTreeWidgetItem* node = TV->itemAt(p); node && tvObject_) tvObject_->Select(node);
    mnuScores->popup(TV->viewport()->mapToGlobal(p));
    // The first command it offers is lit, so that the menu key and Enter run it.
    for (QAction* a : mnuScores->actions())
      if (a->isEnabled() && a->isVisible() && !a->isSeparator()) {
        mnuScores->setActiveAction(a);
        break;
      }
  });

  grdOvers = makeGrid("grdOvers", splMain);
  grdOvers->setMinimumWidth(24);
  grdOvers->setFixedAlignment(Qt::AlignLeft);
  grdOvers->setColCount(4);
  grdOvers->setRowCount(51);
  for (int c = 0; c < 4; ++c) grdOvers->setColWidths(c, kOversWidths[c]);

  splCard = new QSplitter(Qt::Vertical, splMain);
  splCard->setObjectName(QStringLiteral("splCard"));
  splCard->setChildrenCollapsible(false);

  grdBatsmen = makeGrid("grdBatsmen", splCard);
  grdBatsmen->setColCount(10);
  grdBatsmen->setRowCount(19);
  for (int c = 0; c < 10; ++c) grdBatsmen->setColWidths(c, kBatsmenWidths[c]);

  pnlBowlers = new QWidget(splCard);
  pnlBowlers->setObjectName(QStringLiteral("pnlBowlers"));
  pnlBowlers->setMinimumHeight(40);
  auto* box = new QVBoxLayout(pnlBowlers);
  box->setContentsMargins(0, 2, 0, 0);
  box->setSpacing(2);

  grdWickets = makeGrid("grdWickets", pnlBowlers);
  grdWickets->setColCount(11);
  grdWickets->setRowCount(3);
  grdWickets->setColWidths(0, 211);
  for (int c = 1; c < 11; ++c) grdWickets->setColWidths(c, 75);
  grdWickets->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Exactly its three rows tall, plus the scroll bar while the strip is wider than the panel.
  auto fitWickets = [this] {
    QScrollBar* bar = grdWickets->horizontalScrollBar();
    const int extra = bar->maximum() > 0 ? bar->sizeHint().height() : 0;
    grdWickets->setFixedHeight(grdWickets->RowHeights(0) + 2 * grdWickets->DefaultRowHeight() +
                               2 * grdWickets->frameWidth() + extra);
  };
  fitWickets();
  connect(grdWickets->horizontalScrollBar(), &QScrollBar::rangeChanged, this, fitWickets);
  box->addWidget(grdWickets);

  lblBowlingAnalysis = new QLabel(QStringLiteral("BOWLING ANALYSIS"), pnlBowlers);
  lblBowlingAnalysis->setObjectName(QStringLiteral("lblBowlingAnalysis"));
  QFont bold = lblBowlingAnalysis->font();
  bold.setBold(true);
  lblBowlingAnalysis->setFont(bold);
  lblBowlingAnalysis->setAlignment(Qt::AlignCenter);
  box->addWidget(lblBowlingAnalysis);

  grdBowlers = makeGrid("grdBowlers", pnlBowlers);
  grdBowlers->setColCount(1 + kBowlerOvers + 7);
  grdBowlers->setRowCount(12);
  grdBowlers->setColWidths(0, 210);
  for (int c = 1; c <= kBowlerOvers; ++c) grdBowlers->setColWidths(c, 60);
  for (int i = 0; i < 7; ++i) grdBowlers->setColWidths(1 + kBowlerOvers + i, kBowlerSummaryWidths[i]);
  box->addWidget(grdBowlers, 1);

  // Growing the window widens the card and the bowling analysis; the tree, the overs table and
  // the bowling panel keep their sizes.
  splMain->setStretchFactor(0, 0);
  splMain->setStretchFactor(1, 0);
  splMain->setStretchFactor(2, 1);
  splCard->setStretchFactor(0, 1);
  splCard->setStretchFactor(1, 0);
  setCentralWidget(splMain);
  // Designed sizes; the card takes whatever the window has beyond them.
  splMain->setSizes({TLayoutValues::DesignedTreeWidth, contentOversWidth(), 1000});
  splCard->setSizes({1000, TLayoutValues::DesignedBowlersHeight});
  keptOversWidth_ = contentOversWidth();
  connect(splMain, &QSplitter::splitterMoved, this, [this](int, int index) { keepOversWidth(index); });

  sbStatus = new TStatusBar(this);
  sbStatus->setObjectName(QStringLiteral("sbStatus"));
  sbStatus->setSizeGripEnabled(true);
  sbStatus->addPanel(QString(), 300);
  sbStatus->addPanel(QString(), 300);
  sbStatus->addPanel(QString(), 50);
  sbStatus->addPanel(QString(), 0);  // the rain rule's par and target, shown only when it applies
  setStatusBar(sbStatus);

  // The grids' pop-ups (the display remembers the cell under the pointer first) and
  // double-clicks.
  const std::pair<TExtStringGrid*, QMenu*> popups[] = {{grdBowlers, mnuBowler}, {grdBatsmen, mnuBatters}, {grdOvers, mnuOvers}};
  for (const auto& [grid, menu] : popups) {
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this,
            [grid, menu](const QPoint& p) { menu->popup(grid->viewport()->mapToGlobal(p)); });
  }
  connect(grdBowlers, &QAbstractItemView::doubleClicked, this, &TfrmMain::grdBowlersDblClick);
  // Enter on the bowling analysis does what a double-click does: the highlighted over opens.
  for (const QKeySequence& enter : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
    auto* key = new QShortcut(enter, grdBowlers, nullptr, nullptr, Qt::WidgetShortcut);
    connect(key, &QShortcut::activated, this, &TfrmMain::grdBowlersDblClick);
  }
  connect(grdBatsmen, &QAbstractItemView::doubleClicked, this, &TfrmMain::grdBatsmenDblClick);
  connect(grdOvers, &QAbstractItemView::doubleClicked, this, &TfrmMain::grdOversDblClick);
}

// ---- Layout values ------------------------------------------------------------------------
int TfrmMain::treeWidth() const { return splMain->sizes().value(0); }
int TfrmMain::oversWidth() const { return splMain->sizes().value(1); }
int TfrmMain::bowlersHeight() const { return splCard->sizes().value(1); }

// Changes one pane of a splitter that has been laid out (the window is being shown); the pane
// `taker` gives or takes the difference.
static void setPaneSize(QSplitter* splitter, int pane, int size, int taker) {
  QList<int> s = splitter->sizes();
  int total = 0;
  for (int v : s) total += v;
  s[pane] = qMax(0, size);
  int others = 0;
  for (int i = 0; i < s.size(); ++i)
    if (i != taker) others += s[i];
  s[taker] = qMax(1, total - others);
  splitter->setSizes(s);
}

void TfrmMain::setTreeWidth(int w) { setPaneSize(splMain, 0, w, 2); }
void TfrmMain::setOversWidth(int w) {
  setPaneSize(splMain, 1, w, 2);
  keptOversWidth_ = oversWidth();
}

int TfrmMain::contentTreeWidth() {
  const int chrome = 2 * TV->frameWidth() + TV->verticalScrollBar()->sizeHint().width();
  TV->resizeColumnToContents(0);
  const int captions = TV->columnWidth(0);
  // A match caption ("Home V Opposition At ...") sits six levels down, its innings one further.
  const int matchCaption = 6 * TV->indentation() + TV->iconSize().width() + 8 + TV->fontMetrics().averageCharWidth() * 28;
  return std::max({int(TLayoutValues::DesignedTreeWidth), captions + chrome, matchCaption + chrome});
}

int TfrmMain::contentOversWidth() const {
  int columns = 0;
  for (int c = 0; c < grdOvers->ColCount(); ++c) columns += grdOvers->ColWidths(c);
  return std::max(int(TLayoutValues::DesignedOversWidth),
                  columns + 2 * grdOvers->frameWidth() + grdOvers->verticalScrollBar()->sizeHint().width());
}

void TfrmMain::keepOversWidth(int index) {
  QList<int> s = splMain->sizes();
  if (s.size() != 3) return;
  if (index != 1) {
    keptOversWidth_ = s[1];
    return;
  }
  const int total = s[0] + s[1] + s[2];
  const int cardLeast = std::max(24, splMain->widget(2)->minimumSizeHint().width());
  int card = total - s[0] - keptOversWidth_;
  int overs = keptOversWidth_;
  if (card < cardLeast) {
    // The card is as narrow as it goes: the overs table gives way after it.
    card = cardLeast;
    overs = std::max(grdOvers->minimumWidth(), total - s[0] - card);
  }
  splMain->setSizes({s[0], overs, card});
}
void TfrmMain::setBowlersHeight(int h) { setPaneSize(splCard, 1, h, 0); }

}  // namespace th
