#include "app/ScorecardDisplay.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QToolTip>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <optional>

#include "widgets/fmExtStringGrid.h"
#include "app/StatusBar.h"
#include "clock/CalendarDb.h"
#include "data/Prompter.h"
#include "data/dmCricket.h"
#include "scorecard/ScorecardEngine.h"

namespace th {

namespace {

// Columns of the batting card that Collapse hides.
constexpr int kBatterDetailCols[] = {bcIn, bcOut, bcMins, bcBallsFaced, bcRunsAsScored};
constexpr int kOverColumnWidth = 60;
constexpr int kSummaryColumns = 7;
constexpr int kBatterTotalColumns = 2;  // TOTAL and SR
constexpr int kCardPointSize = 8;

// Arial where there is Arial, else a face of its widths (Liberation Sans and Arimo share its
// metrics), else the narrowest common sans serif, so that times and headings fit their columns.
QString cardFamily() {
  static const QString family = [] {
    for (const char* f : {"Arial", "Liberation Sans", "Arimo", "Helvetica", "DejaVu Sans Condensed"})
      if (QFontDatabase::hasFamily(QString::fromLatin1(f))) return QString::fromLatin1(f);
    return QApplication::font().family();
  }();
  return family;
}

Qt::Alignment alignmentOf(CardAlign a) {
  switch (a) {
    case CardAlign::Left: return Qt::AlignLeft;
    case CardAlign::Centre: return Qt::AlignHCenter;
    case CardAlign::Right: return Qt::AlignRight;
    case CardAlign::Default: break;
  }
  return Qt::AlignLeft;
}

}  // namespace

QColor TScorecardDisplay::colourOf(int stored) { return colorFromStored(stored); }

TScorecardDisplay::TScorecardDisplay(TExtStringGrid& grdBatsmen, TExtStringGrid& grdWickets, TExtStringGrid& grdBowlers,
                                     TExtStringGrid& grdOvers, TStatusBar& sb, TStatusBar& sbStatus, QWidget* pnlBowlers,
                                     TdfmCricket& dm, Prompter& prompter, QObject* parent)
    : QObject(parent),
      grdBatsmen_(grdBatsmen),
      grdWickets_(grdWickets),
      grdBowlers_(grdBowlers),
      grdOvers_(grdOvers),
      sb_(sb),
      sbStatus_(sbStatus),
      pnlBowlers_(pnlBowlers),
      dm_(dm),
      prompter_(prompter),
      calendars_(std::make_unique<CalendarDb>(dm)),
      engine_(std::make_unique<ScorecardEngine>(dm, *calendars_)) {
  ShowCongratulations = [this](const QString& message) { prompter_.information(message); };
  // A database open for reading only: the card is worked out and shown, its write-backs held.
  engine_->setHoldWrites(dm.ReadOnly());
  grdOvers_.setFixedAlignment(Qt::AlignLeft);
  // However narrow the window, the bowler's name and his figures stay in view, and so do each
  // batsman's name and total; the overs and the strokes, how out and bowler scroll between them.
  grdBowlers_.setFrozenCols(1, kSummaryColumns);
  grdBatsmen_.setFrozenCols(bcBatsman + 1, kBatterTotalColumns);
  // The fall of wickets keeps its row labels beside the later wickets.
  grdWickets_.setFrozenCols(1, 0);
  for (TExtStringGrid* g : {&grdBatsmen_, &grdBowlers_})
    for (QTableView* v : g->CellViews()) v->horizontalHeader()->viewport()->installEventFilter(this);
  for (TExtStringGrid* g : {&grdBatsmen_, &grdWickets_, &grdBowlers_, &grdOvers_})
    for (QTableView* v : g->CellViews()) v->viewport()->installEventFilter(this);
}

TScorecardDisplay::~TScorecardDisplay() {
  for (TExtStringGrid* g : {&grdBatsmen_, &grdBowlers_})
    for (QTableView* v : g->CellViews()) v->horizontalHeader()->viewport()->removeEventFilter(this);
  for (TExtStringGrid* g : {&grdBatsmen_, &grdWickets_, &grdBowlers_, &grdOvers_})
    for (QTableView* v : g->CellViews()) v->viewport()->removeEventFilter(this);
}

const ScorecardModel& TScorecardDisplay::Model() const { return engine_->model(); }

// ---- Layout -------------------------------------------------------------------------------
void TScorecardDisplay::readPreferences() {
  const PreferenceValues prefs = th::readPreferences(dm_);
  colours_ = cardColoursOf(prefs);
  australian_ = prefs.blAustralian;
}

void TScorecardDisplay::LayoutGrids() {
  readPreferences();
  // The card's widths are made for eight-point Arial; headings in bold.
  const QFont body(cardFamily(), kCardPointSize);
  QFont heading = body;
  heading.setBold(true);
  for (TExtStringGrid* g : {&grdBatsmen_, &grdWickets_, &grdBowlers_, &grdOvers_}) {
    g->setFont(body);
    g->setFixedFont(heading);
  }
  // The engine's card is emptied with the grids, so what the commands read matches the screen.
  engine_->ClearDisplay();
  layout_ = ScorecardModel{};  // eleven players, fifty overs, ten a bowler
  layout_.australian = australian_;
  layout_.colours = colours_;
  shownInnings_ = 0;
  beginUpdate();
  render(layout_, Render::Shape);
  endUpdate();
  tellOverCommands();
}

bool TScorecardDisplay::LayoutForInnings(int rfInnings) {
  engine_->ClearDisplay();
  shownInnings_ = 0;
  if (!engine_->LayOutInnings(rfInnings)) return false;
  const ScorecardModel& m = engine_->model();
  layout_ = ScorecardModel{};
  layout_.inMaxPlayer = m.inMaxPlayer;
  layout_.inMaxOvers = m.inMaxOvers;
  layout_.inMaxOversPerBowler = m.inMaxOversPerBowler;
  layout_.australian = m.australian;
  layout_.colours = m.colours;
  beginUpdate();
  render(layout_, Render::Size);
  endUpdate();
  tellOverCommands();
  return true;
}

void TScorecardDisplay::Refresh(int rfInnings, int writeBackFlag) {
  beginUpdate();
  engine_->RefreshScorecard(rfInnings, writeBackFlag);
  const ScorecardModel& m = engine_->model();
  render(m, Render::Texts);
  shownInnings_ = m.filled ? rfInnings : 0;
  endUpdate();
  if (onRefreshed) onRefreshed(m);
  // Over the finished card, not over half-filled grids.
  if (!m.congratulation.isEmpty() && ShowCongratulations) ShowCongratulations(m.congratulation);
}

void TScorecardDisplay::Clear() {
  engine_->ClearDisplay();
  shownInnings_ = 0;
  // An empty card in the shape now laid out: labels where the grids have their rows.
  ScorecardModel empty;
  empty.inMaxPlayer = layout_.inMaxPlayer;
  empty.inMaxOvers = layout_.inMaxOvers;
  empty.inMaxOversPerBowler = layout_.inMaxOversPerBowler;
  empty.australian = layout_.australian;
  empty.colours = layout_.colours;
  beginUpdate();
  render(empty, Render::Texts);
  endUpdate();
}

// ---- Rendering ----------------------------------------------------------------------------
void TScorecardDisplay::render(const ScorecardModel& model, Render how) {
  const CardGrid bowling = model.bowlingGrid();
  const bool reshaped[] = {
      renderGrid(grdBatsmen_, model.battingGrid(), model.colours, how),
      renderGrid(grdWickets_, model.wicketsGrid(), model.colours, how),
      renderGrid(grdBowlers_, bowling, model.colours, how),
      renderGrid(grdOvers_, model.oversGrid(), model.colours, how),
  };
  if (reshaped[0]) applyBatterCollapse(false);
  if (reshaped[2]) {
    // The summary columns follow the over columns, whose number is the match type's.
    for (int c = bowling.cols - kSummaryColumns; c < bowling.cols; ++c)
      grdBowlers_.setColWidths(c, bowling.colWidths[static_cast<size_t>(c)]);
    applyBowlerCollapse();
  } else {
    fitOverColumns();
  }
  // The fall of wickets shows whole names and scores: its designed widths are the least.
  const CardGrid wickets = model.wicketsGrid();
  for (int c = 0; c < wickets.cols; ++c) grdWickets_.FitColWidth(c, wickets.colWidths[static_cast<size_t>(c)]);
  renderStatus(model);
}

bool TScorecardDisplay::renderGrid(TExtStringGrid& grid, const CardGrid& cells, const CardColours& colours,
                                   Render how) {
  const int oldCols = grid.ColCount();
  const bool reshape = how != Render::Texts || oldCols != cells.cols || grid.RowCount() != cells.rows;
  if (reshape) {
    grid.setColCount(cells.cols);
    grid.setRowCount(cells.rows);
    // Hidden states belong to column positions: a column that moved (fewer over columns) shows
    // again until the collapse options are applied afresh. Widths the scorer gave the columns
    // stay from one innings to the next; the start-up layout sets them all.
    for (int c = 0; c < cells.cols; ++c) {
      grid.clearColStyle(c);
      grid.setColHidden(c, false);
      if (how == Render::Shape || c >= oldCols) grid.setColWidths(c, cells.colWidths[static_cast<size_t>(c)]);
    }
  }
  const QColor window = grid.palette().color(QPalette::Base);
  auto colourNamed = [&](const QString& name) -> std::optional<QColor> {
    if (name.isEmpty()) return std::nullopt;
    if (name == QLatin1String("white")) return QColor(Qt::white);
    if (name == QLatin1String("window")) return window;
    const int v = colours.byColumn(name);
    if (v < 0) return std::nullopt;
    return colourOf(v);
  };
  // One style per area, looked up once.
  std::optional<AreaStyle> styles[static_cast<int>(CardArea::FowLabel) + 1];
  for (int r = 0; r < cells.rows; ++r) {
    // The heading row keeps its height; the body rows take the card's.
    if (r > 0 && grid.RowHeights(r) != cells.rowHeights[static_cast<size_t>(r)])
      grid.setRowHeights(r, cells.rowHeights[static_cast<size_t>(r)]);
    for (int c = 0; c < cells.cols; ++c) {
      const CardCell& cell = cells.at(r, c);
      grid.setCells(c, r, cell.text);
      auto& slot = styles[static_cast<int>(cell.area)];
      if (!slot) slot = styleOf(cell.area);
      const AreaStyle& s = *slot;
      grid.clearCellStyle(c, r);
      if (const auto back = colourNamed(s.background)) grid.setCellColor(c, r, *back);
      if (const auto fore = colourNamed(s.text)) grid.setCellFontColor(c, r, *fore);
      if (s.bold) grid.setCellBold(c, r, true);
      if (s.pointSize > 0) grid.setCellFontSize(c, r, s.pointSize);
      if (s.align != CardAlign::Default) grid.setCellAlignment(c, r, alignmentOf(s.align));
    }
  }
  return reshape;
}

void TScorecardDisplay::renderStatus(const ScorecardModel& model) {
  for (int p = 0; p < spCount; ++p) {
    TStatusBar& bar = p < spLead ? sb_ : sbStatus_;
    const int i = p < spLead ? p : p - spLead;
    QLabel* panel = bar.panel(i);
    if (!panel) continue;
    const StatusText& st = model.status[p];
    panel->setText(st.text);
    const int textWidth = panel->fontMetrics().horizontalAdvance(st.text);
    int width = bar.panelWidth(i);
    switch (st.width) {
      case PanelWidth::Initial:
        // The designed width, unless the text would be cut off.
        width = std::max(width, textWidth + 12);
        break;
      case PanelWidth::TextPlus20: width = textWidth + 20; break;
      case PanelWidth::TextPlus20OrZero: width = st.text.isEmpty() ? 0 : textWidth + 20; break;
    }
    panel->setVisible(width > 0);
    if (width <= 0) continue;
    bar.sizePanel(i, width);
  }
}

// ---- Collapse -----------------------------------------------------------------------------
void TScorecardDisplay::SetCollapsed(bool bowler, bool batter) {
  collapseBowler_ = bowler;
  collapseBatter_ = batter;
  grdBatsmen_.BeginUpdate();
  applyBatterCollapse(true);
  grdBatsmen_.EndUpdate();
  grdBowlers_.BeginUpdate();
  applyBowlerCollapse();
  grdBowlers_.EndUpdate();
  tellOverCommands();
}

void TScorecardDisplay::SetBowlerCollapsed(bool collapsed) { SetCollapsed(collapsed, collapseBatter_); }

void TScorecardDisplay::SetBatterCollapsed(bool collapsed) { SetCollapsed(collapseBowler_, collapsed); }

void TScorecardDisplay::applyBatterCollapse(bool restoreWidths) {
  const CardGrid shape = layout_.battingGrid();
  for (int c : kBatterDetailCols) {
    if (!collapseBatter_ && restoreWidths) grdBatsmen_.setColWidths(c, shape.colWidths[static_cast<size_t>(c)]);
    grdBatsmen_.setColHidden(c, collapseBatter_);
  }
}

void TScorecardDisplay::applyBowlerCollapse() {
  for (int c = 1; c <= overColumns(); ++c) grdBowlers_.setColHidden(c, collapseBowler_);
  fitOverColumns();
}

void TScorecardDisplay::fitOverColumns() {
  for (int c = 1; c <= overColumns(); ++c) grdBowlers_.FitColWidth(c, kOverColumnWidth);
}

int TScorecardDisplay::overColumns() const { return std::max(0, grdBowlers_.ColCount() - 1 - kSummaryColumns); }

void TScorecardDisplay::tellOverCommands() {
  if (onOverCommandsEnabled) onOverCommandsEnabled(OverCommandsEnabled());
}

void TScorecardDisplay::beginUpdate() {
  for (TExtStringGrid* g : {&grdBatsmen_, &grdWickets_, &grdBowlers_, &grdOvers_}) g->BeginUpdate();
}

void TScorecardDisplay::endUpdate() {
  for (TExtStringGrid* g : {&grdBatsmen_, &grdWickets_, &grdBowlers_, &grdOvers_}) g->EndUpdate();
  if (pnlBowlers_) pnlBowlers_->update();
}

// ---- The remembered cell ------------------------------------------------------------------
void TScorecardDisplay::RememberCell(TExtStringGrid* grid, int col, int row) {
  cell_.grid = grid == &grdBatsmen_   ? TRememberedCell::Grid::Batsmen
               : grid == &grdBowlers_ ? TRememberedCell::Grid::Bowlers
                                      : TRememberedCell::Grid::None;
  cell_.col = col;
  cell_.row = row;
}

bool TScorecardDisplay::eventFilter(QObject* watched, QEvent* event) {
  // A cell too narrow for its text (a long innings' strokes, an over's symbols) shows it whole
  // under the pointer.
  if (event->type() == QEvent::ToolTip) {
    for (TExtStringGrid* g : {&grdBatsmen_, &grdWickets_, &grdBowlers_, &grdOvers_}) {
      for (QTableView* v : g->CellViews()) {
        if (watched != v->viewport()) continue;
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = v->indexAt(help->pos());
        const int row = index.row() + 1;
        const QString text = index.isValid() ? g->Cells(index.column(), row) : QString();
        const int need = QFontMetrics(g->CellFont(index.column(), row)).horizontalAdvance(text) + 6;
        if (!text.isEmpty() && need > v->columnWidth(index.column()))
          QToolTip::showText(help->globalPos(), text, v->viewport(), v->visualRect(index));
        else
          QToolTip::hideText();
        return true;
      }
    }
  }
  // A release remembers the cell; so does the context-menu request, which on this platform comes
  // with the press and takes the release into the menu. A frozen column's cells are its own
  // view's.
  const bool release = event->type() == QEvent::MouseButtonRelease;
  const bool menu = event->type() == QEvent::ContextMenu;
  if (release || menu) {
    const QPoint pos = release ? static_cast<QMouseEvent*>(event)->position().toPoint()
                               : static_cast<QContextMenuEvent*>(event)->pos();
    const bool keyboard = menu && static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard;
    for (TExtStringGrid* g : {&grdBatsmen_, &grdBowlers_}) {
      for (QTableView* v : g->CellViews()) {
        if (watched == v->viewport() && keyboard) {
          // The menu key opens the pop-up on the highlighted cell.
          const QModelIndex index = g->currentIndex();
          RememberCell(g, index.isValid() ? index.column() : -1, index.isValid() ? index.row() + 1 : -1);
        } else if (watched == v->viewport()) {
          const QModelIndex index = v->indexAt(pos);
          if (index.isValid()) {
            RememberCell(g, index.column(), index.row() + 1);
            g->setCurrentIndex(index);
          } else {
            RememberCell(g, -1, -1);
          }
        } else if (watched == v->horizontalHeader()->viewport()) {
          const int col = v->horizontalHeader()->logicalIndexAt(pos);
          RememberCell(g, col, col >= 0 ? 0 : -1);
        }
      }
    }
  }
  return QObject::eventFilter(watched, event);
}

TScorecardDisplay::TCell TScorecardDisplay::CurrentCell(bool bowling) const {
  const QModelIndex index = (bowling ? grdBowlers_ : grdBatsmen_).currentIndex();
  if (!index.isValid()) return {};
  return {index.column(), index.row() + 1};
}

// ---- What the commands read ---------------------------------------------------------------
int TScorecardDisplay::BattingCount() const { return static_cast<int>(Model().batting.size()); }
int TScorecardDisplay::BowlingCount() const { return static_cast<int>(Model().bowling.size()); }

int TScorecardDisplay::BatterKey(int row) const {
  return ValidBattingRow(row) ? Model().batting[static_cast<size_t>(row - 1)].rfTeamPlayer.toInt() : 0;
}

int TScorecardDisplay::BowlerKey(int row) const {
  return ValidBowlingRow(row) ? Model().bowling[static_cast<size_t>(row - 1)].rfTeamPlayer.toInt() : 0;
}

QString TScorecardDisplay::BatterCaption(int row) const {
  return ValidBattingRow(row) ? Model().batting[static_cast<size_t>(row - 1)].batsman : QString();
}

QString TScorecardDisplay::BowlerCaption(int row) const {
  return ValidBowlingRow(row) ? Model().bowling[static_cast<size_t>(row - 1)].bowler : QString();
}

int TScorecardDisplay::BowlerOverCount(int row) const {
  const auto& bowling = Model().work.bowling;
  if (!ValidBowlingRow(row) || static_cast<size_t>(row - 1) >= bowling.size()) return 0;
  return static_cast<int>(bowling[static_cast<size_t>(row - 1)].overList.size());
}

int TScorecardDisplay::BowlerOverKey(int row, int c) const {
  if (c < 1 || c > BowlerOverCount(row)) return 0;
  // Each over text starts with its over's key: rfOver + "|" + symbols.
  return Model().work.bowling[static_cast<size_t>(row - 1)].overList[c - 1].section(u'|', 0, 0).toInt();
}

QString TScorecardDisplay::BowlerOverText(int row) const {
  return ValidBowlingRow(row) ? Model().bowling[static_cast<size_t>(row - 1)].over : QString();
}

bool TScorecardDisplay::DetailsOpen() const { return dm_.qryMatchDetails.isOpen() && !dm_.qryMatchDetails.isEmpty(); }

bool TScorecardDisplay::Summary() const {
  return DetailsOpen() && dm_.qryMatchDetails.field(QStringLiteral("blSummary")).asFlag();
}

int TScorecardDisplay::InningsState() const {
  return DetailsOpen() ? dm_.qryMatchDetails.field(QStringLiteral("rfInningsState")).asInt() : 0;
}

}  // namespace th
