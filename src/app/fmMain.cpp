#include "app/fmMain.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QShowEvent>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <exception>

#include "app/Layout.h"
#include "data/Database.h"
#include "data/Settings.h"
#include "data/dmCricket.h"

namespace th {

namespace {

// Designed shape of the grids before any innings is shown: eleven players, ten overs a bowler,
// fifty overs an innings.
constexpr int kBatsmenWidths[] = {37, 37, 46, 89, 197, 200, 152, 156, 54, 51};
constexpr int kBatterDetailCols[] = {0, 1, 2, 3, 5};  // hidden by Collapse
constexpr int kOversWidths[] = {37, 36, 100, 40};
constexpr int kBowlerOvers = 10;
constexpr int kBowlerSummaryWidths[] = {40, 40, 50, 80, 40, 40, 40};  // 10 per heading character

TExtStringGrid* makeGrid(const char* name, QWidget* parent) {
  auto* g = new TExtStringGrid(parent);
  g->setObjectName(QString::fromLatin1(name));
  return g;
}

}  // namespace

TfrmMain::TfrmMain(Prompter& prompter, QWidget* parent) : QMainWindow(parent), prompter_(prompter) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(QStringLiteral("Tallyhawk"));
  setMinimumSize(800, 600);
  setWindowState(windowState() | Qt::WindowMaximized);
  buildControls();
}

TfrmMain::~TfrmMain() {
  // A window freed without closing (start-up failed) still lets go of the database.
  if (dfmCricket_) {
    try {
      dfmCricket_->Disconnect();
    } catch (...) {
    }
  }
  if (splash_) delete splash_.data();
}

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
  // One column as wide as its captions: a narrow tree scrolls sideways only when it must.
  TV->header()->setStretchLastSection(false);
  TV->header()->setSectionResizeMode(QHeaderView::ResizeToContents);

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
  splMain->setSizes({TLayoutValues::DesignedTreeWidth, TLayoutValues::DesignedOversWidth, 1000});
  splCard->setSizes({1000, TLayoutValues::DesignedBowlersHeight});

  sbStatus = new TStatusBar(this);
  sbStatus->setObjectName(QStringLiteral("sbStatus"));
  sbStatus->setSizeGripEnabled(true);
  sbStatus->addPanel(QString(), 300);
  sbStatus->addPanel(QString(), 300);
  sbStatus->addPanel(QString(), 50);
  setStatusBar(sbStatus);

  mnuBowler = new QMenu(this);
  mnuBowler->setObjectName(QStringLiteral("mnuBowler"));
  mnuCollapseBowler = mnuBowler->addAction(QStringLiteral("&Collapse"));
  mnuCollapseBowler->setObjectName(QStringLiteral("mnuCollapseBowler"));
  mnuCollapseBowler->setCheckable(true);
  connect(mnuCollapseBowler, &QAction::triggered, this, &TfrmMain::mnuCollapseBowlerClick);

  mnuBatters = new QMenu(this);
  mnuBatters->setObjectName(QStringLiteral("mnuBatters"));
  mnuCollapseBatter = mnuBatters->addAction(QStringLiteral("&Collapse"));
  mnuCollapseBatter->setObjectName(QStringLiteral("mnuCollapseBatter"));
  mnuCollapseBatter->setCheckable(true);
  connect(mnuCollapseBatter, &QAction::triggered, this, &TfrmMain::mnuCollapseBatterClick);

  grdBowlers->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(grdBowlers, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { mnuBowler->popup(grdBowlers->viewport()->mapToGlobal(p)); });
  grdBatsmen->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(grdBatsmen, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { mnuBatters->popup(grdBatsmen->viewport()->mapToGlobal(p)); });
}

void TfrmMain::setSplash(QWidget* splash) { splash_ = splash; }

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
void TfrmMain::setOversWidth(int w) { setPaneSize(splMain, 1, w, 2); }
void TfrmMain::setBowlersHeight(int h) { setPaneSize(splCard, 1, h, 0); }

// ---- Start-up -----------------------------------------------------------------------------
void TfrmMain::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  if (!shown_ && !e->spontaneous()) {
    shown_ = true;
    FormShow();
  }
}

void TfrmMain::FormShow() {
  // 1. Double buffering: every Qt widget paints into a back buffer already.

  // 2. Bring the database up to the program's schema.
  UpgradeDatabase();

  // 3. No administrator check: on Linux the settings store, the embedded engine's lock folder and
  //    the default database are the user's own, so an ordinary account is the right one (see
  //    docs/decisions.md).

  // 4. The help file sits beside the program.
  helpFile_ = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("cricket.chm"));

  // 5. The data module and its one connection.
  try {
    dfmCricket_ = std::make_unique<TdfmCricket>(prompter_);
    dfmCricket_->Connect();
  } catch (const std::exception& ex) {
    const auto* db = dynamic_cast<const DatabaseError*>(&ex);
    const QString message = db ? db->message() : QString::fromLocal8Bit(ex.what());
    if (dfmCricket_) {
      try {
        dfmCricket_->Disconnect();
      } catch (...) {
      }
      dfmCricket_.reset();
    }
    // The splash stays on top of everything: out of the way first, or it hides the message.
    closeSplash();
    prompter_.error(QStringLiteral("Error Connecting to Database \"Cricket.gdb\" - ") + message);
    Terminate();
    return;
  }

  // 6. Layout values, in order; reading them left unset the first that is not a whole number and
  //    every one after it.
  const TLayoutValues layout = TLayoutValues::read();
  if (layout.treeWidth) setTreeWidth(*layout.treeWidth);
  if (layout.bowlersHeight) setBowlersHeight(*layout.bowlersHeight);
  if (layout.oversWidth) setOversWidth(*layout.oversWidth);
  started_ = true;

  // 7. Collapse states.
  mnuCollapseBowler->setChecked(layout.collapseBowler);
  mnuCollapseBatter->setChecked(layout.collapseBatter);

  // 8.-10. The scorecard engine's lists, the navigator with its seasons, the grids' layout.
  CreateScorecardLists();
  CreateNavigator();
  LayoutGrids();

  // 11. Start-up is done.
  closeSplash();
  QMetaObject::invokeMethod(this, &TfrmMain::StartupMessage, Qt::QueuedConnection);
}

void TfrmMain::StartupMessage() {
  if (Settings::read(Hive::User, QStringLiteral("Tip")) == QLatin1String("1")) ShowTips();
}

void TfrmMain::closeSplash() {
  if (!splash_) return;
  splash_->close();
  splash_->deleteLater();
  splash_.clear();
}

void TfrmMain::Terminate() {
  terminated_ = true;
  // Before the message loop runs, the program looks at terminated(); once it runs, this ends it
  // at its next turn.
  QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

// ---- Close --------------------------------------------------------------------------------
void TfrmMain::closeEvent(QCloseEvent* e) {
  FormClose();
  e->accept();
}

void TfrmMain::FormClose() {
  if (closed_) return;
  closed_ = true;
  CloseDown();
}

void TfrmMain::CloseDown() {
  // 1. Disconnect and free the data module.
  if (dfmCricket_) {
    try {
      dfmCricket_->Disconnect();
    } catch (const DatabaseError& ex) {
      // Closing goes on: the layout is still worth keeping.
      prompter_.error(ex.message());
    }
    dfmCricket_.reset();
  }
  // 2. The navigator and the engine's lists.
  FreeNavigator();
  FreeScorecardLists();
  // 3. The layout. A start-up that never restored it leaves the user's stored values alone.
  if (!started_) return;
  TLayoutValues v;
  v.treeWidth = treeWidth();
  v.oversWidth = oversWidth();
  v.bowlersHeight = bowlersHeight();
  v.collapseBowler = mnuCollapseBowler->isChecked();
  v.collapseBatter = mnuCollapseBatter->isChecked();
  v.write();
}

// ---- Collapse -----------------------------------------------------------------------------
void TfrmMain::mnuCollapseBowlerClick() { ApplyBowlerCollapse(); }

void TfrmMain::mnuCollapseBatterClick() { ApplyBatterCollapse(); }

void TfrmMain::ApplyBatterCollapse() {
  const bool collapsed = mnuCollapseBatter->isChecked();
  grdBatsmen->BeginUpdate();
  for (int c : kBatterDetailCols) grdBatsmen->setColHidden(c, collapsed);
  grdBatsmen->EndUpdate();
}

void TfrmMain::ApplyBowlerCollapse() {
  const bool collapsed = mnuCollapseBowler->isChecked();
  grdBowlers->BeginUpdate();
  // Over columns lie between the name and the seven summary columns.
  for (int c = 1; c < grdBowlers->ColCount() - 7; ++c) {
    grdBowlers->setColWidths(c, 60);
    grdBowlers->setColHidden(c, collapsed);
  }
  grdBowlers->EndUpdate();
}

// ---- Steps of later parts -----------------------------------------------------------------
void TfrmMain::UpgradeDatabase() {
  // The schema upgrade is not built yet. Every database this program makes is created at its own
  // schema version, so there is nothing to convert or upgrade until older files are supported.
}

void TfrmMain::CreateScorecardLists() {
  // The scorecard engine's working lists arrive with the engine.
}

void TfrmMain::FreeScorecardLists() {}

void TfrmMain::CreateNavigator() {
  // The navigator object and its seasons arrive with the navigator.
}

void TfrmMain::FreeNavigator() {}

void TfrmMain::LayoutGrids() {
  // Headings, labels, colours and fonts come with the scorecard display; the collapse states
  // already apply to the designed grids.
  ApplyBatterCollapse();
  ApplyBowlerCollapse();
}

void TfrmMain::ShowTips() {
  // The tip of the day window arrives with the help and tips.
}

}  // namespace th
