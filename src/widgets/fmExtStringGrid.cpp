#include "widgets/fmExtStringGrid.h"

#include <QFontMetrics>
#include <algorithm>

#include <QBrush>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace th {

namespace {

// The frozen views show only when they leave the scrolling columns at least this much room.
constexpr int kLeastScrollingWidth = 60;

// A frozen edge of the grid: it draws only its own columns, takes no focus of its own (the
// grid's keyboard moves the cursor across every column), and hands the wheel to the grid.
class TFrozenView : public QTableView {
 public:
  TFrozenView(QAbstractScrollArea* grid, bool left) : QTableView(grid), grid_(grid), left_(left) {}

 protected:
  void wheelEvent(QWheelEvent* e) override { QCoreApplication::sendEvent(grid_->viewport(), e); }
  void paintEvent(QPaintEvent* e) override {
    QTableView::paintEvent(e);
    // A line at the inner edge, where the scrolling columns pass beneath.
    QPainter p(viewport());
    p.setPen(palette().color(QPalette::Dark));
    const int x = left_ ? viewport()->width() - 1 : 0;
    p.drawLine(x, 0, x, viewport()->height());
  }

 private:
  QAbstractScrollArea* grid_;
  bool left_;
};

}  // namespace

void TCellStyle::overlay(const TCellStyle& o) {
  if (o.color) color = o.color;
  if (o.fontColor) fontColor = o.fontColor;
  if (o.bold) bold = o.bold;
  if (o.fontSize) fontSize = o.fontSize;
  if (o.alignment) alignment = o.alignment;
}

// ---------------------------------------------------------------------------------------------
TExtStringGridModel::TExtStringGridModel(QObject* parent) : QAbstractTableModel(parent) {
  text_.resize(rows_);
  fixedFont_.setFamily(QStringLiteral("Arial"));
  fixedFont_.setBold(true);
}

int TExtStringGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_ - 1; }

int TExtStringGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols_; }

QString TExtStringGridModel::text(int col, int row) const {
  if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return QString();
  return text_[row][col];
}

void TExtStringGridModel::setText(int col, int row, const QString& t) {
  if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return;
  if (text_[row][col] == t) return;
  text_[row][col] = t;
  changed(col, row);
}

TCellStyle TExtStringGridModel::style(int col, int row) const {
  TCellStyle s;
  if (row == 0) {
    s.bold = fixedFont_.bold();
    s.alignment = fixedAlignment_;
  } else {
    s.bold = baseFont_.bold();
    s.alignment = Qt::AlignLeft;
    if (col >= 0 && col < colStyle_.size()) s.overlay(colStyle_[col]);
  }
  const auto it = cellStyle_.constFind(key(col, row));
  if (it != cellStyle_.constEnd()) s.overlay(*it);
  return s;
}

QVariant TExtStringGridModel::roleData(int col, int row, int role) const {
  switch (role) {
    case Qt::DisplayRole:
      return text(col, row);
    case Qt::TextAlignmentRole: {
      const TCellStyle s = style(col, row);
      return QVariant::fromValue(Qt::Alignment(*s.alignment | Qt::AlignVCenter));
    }
    case Qt::BackgroundRole: {
      const TCellStyle s = style(col, row);
      if (s.color) return QBrush(*s.color);
      return QVariant();
    }
    case Qt::ForegroundRole: {
      const TCellStyle s = style(col, row);
      if (s.fontColor) return QBrush(*s.fontColor);
      return QVariant();
    }
    case Qt::FontRole: {
      const TCellStyle s = style(col, row);
      QFont f = row == 0 ? fixedFont_ : baseFont_;
      if (s.bold) f.setBold(*s.bold);
      if (s.fontSize && *s.fontSize > 0) f.setPointSize(*s.fontSize);
      return f;
    }
    default:
      return QVariant();
  }
}

QVariant TExtStringGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return QVariant();
  return roleData(index.column(), index.row() + 1, role);
}

QVariant TExtStringGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return QVariant();
  return roleData(section, 0, role);
}

Qt::ItemFlags TExtStringGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void TExtStringGridModel::setCols(int n) {
  n = qMax(0, n);
  if (n == cols_) return;
  if (n > cols_) {
    beginInsertColumns(QModelIndex(), cols_, n - 1);
    for (auto& r : text_) r.resize(n);
    colStyle_.resize(n);
    cols_ = n;
    endInsertColumns();
  } else {
    beginRemoveColumns(QModelIndex(), n, cols_ - 1);
    for (auto& r : text_) r.resize(n);
    colStyle_.resize(n);
    for (auto it = cellStyle_.begin(); it != cellStyle_.end();)
      it = int(it.key() >> 32) >= n ? cellStyle_.erase(it) : std::next(it);
    cols_ = n;
    endRemoveColumns();
  }
}

void TExtStringGridModel::setRows(int n) {
  n = qMax(1, n);
  if (n == rows_) return;
  if (n > rows_) {
    beginInsertRows(QModelIndex(), rows_ - 1, n - 2);
    text_.resize(n);
    for (int r = rows_; r < n; ++r) text_[r].resize(cols_);
    rows_ = n;
    endInsertRows();
  } else {
    beginRemoveRows(QModelIndex(), n - 1, rows_ - 2);
    text_.resize(n);
    for (auto it = cellStyle_.begin(); it != cellStyle_.end();)
      it = int(it.key() & 0xffffffffu) >= n ? cellStyle_.erase(it) : std::next(it);
    rows_ = n;
    endRemoveRows();
  }
}

void TExtStringGridModel::changed(int col, int row) {
  if (row == 0) {
    if (suspended_) headerDirty_ = true;
    else emit headerDataChanged(Qt::Horizontal, col, col);
  } else {
    if (suspended_) dirty_ = true;
    else emit dataChanged(index(row - 1, col), index(row - 1, col));
  }
}

// col -1: every column.
void TExtStringGridModel::colChanged(int col) {
  if (suspended_) {
    dirty_ = true;
    return;
  }
  if (rows_ <= 1 || cols_ == 0) return;
  if (col < 0) emit dataChanged(index(0, 0), index(rows_ - 2, cols_ - 1));
  else emit dataChanged(index(0, col), index(rows_ - 2, col));
}

void TExtStringGridModel::headingsChanged() {
  if (suspended_) headerDirty_ = true;
  else if (cols_ > 0) emit headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
}

void TExtStringGridModel::cellStyleChanged(int col, int row) { changed(col, row); }

void TExtStringGridModel::suspend() { ++suspended_; }

void TExtStringGridModel::resume() {
  if (suspended_ == 0) return;
  if (--suspended_ > 0) return;
  if (dirty_ && rows_ > 1 && cols_ > 0) emit dataChanged(index(0, 0), index(rows_ - 2, cols_ - 1));
  if (headerDirty_ && cols_ > 0) emit headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
  dirty_ = headerDirty_ = false;
}

// ---------------------------------------------------------------------------------------------
TExtStringGrid::TExtStringGrid(QWidget* parent) : QTableView(parent), model_(new TExtStringGridModel(this)) {
  model_->baseFont_ = font();
  setModel(model_);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setWordWrap(false);
  setCornerButtonEnabled(false);
  verticalHeader()->hide();
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(defaultRowHeight_);
  QHeaderView* h = horizontalHeader();
  h->setMinimumSectionSize(1);
  h->setDefaultSectionSize(64);
  h->setSectionResizeMode(QHeaderView::Interactive);
  h->setHighlightSections(false);
  h->setSectionsClickable(false);
  h->setFixedHeight(defaultRowHeight_ + 2);
  // A column resized, shown or hidden by the scorer or the program reaches the frozen views.
  connect(h, &QHeaderView::sectionResized, this, [this](int col) {
    if (syncing_) return;
    syncFrozenCol(col);
    placeFrozen();
  });
  connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { placeFrozen(); });
}

TExtStringGrid::~TExtStringGrid() = default;

int TExtStringGrid::ColCount() const { return model_->cols_; }
int TExtStringGrid::RowCount() const { return model_->rows_; }

void TExtStringGrid::setColCount(int n) {
  const int old = model_->cols_;
  model_->setCols(n);
  colWidths_.resize(model_->cols_);
  for (int c = old; c < model_->cols_; ++c) {
    colWidths_[c] = horizontalHeader()->defaultSectionSize();
    horizontalHeader()->resizeSection(c, colWidths_[c]);
  }
  // The last columns are frozen whatever their number.
  syncFrozen();
}

void TExtStringGrid::setRowCount(int n) { model_->setRows(n); }

QString TExtStringGrid::Cells(int col, int row) const { return model_->text(col, row); }

void TExtStringGrid::setCells(int col, int row, const QString& text) { model_->setText(col, row, text); }

void TExtStringGrid::clearBody() {
  BeginUpdate();
  for (int r = 1; r < RowCount(); ++r)
    for (int c = 0; c < ColCount(); ++c) setCells(c, r, QString());
  EndUpdate();
}

int TExtStringGrid::ColWidths(int col) const { return col >= 0 && col < colWidths_.size() ? colWidths_[col] : 0; }

void TExtStringGrid::setColWidths(int col, int width) {
  if (col < 0 || col >= colWidths_.size()) return;
  colWidths_[col] = qMax(0, width);
  if (!isColumnHidden(col)) horizontalHeader()->resizeSection(col, colWidths_[col]);
}

bool TExtStringGrid::ColHidden(int col) const { return isColumnHidden(col); }

void TExtStringGrid::setColHidden(int col, bool hidden) {
  if (col < 0 || col >= ColCount()) return;
  setColumnHidden(col, hidden);
  if (!hidden) horizontalHeader()->resizeSection(col, colWidths_[col]);
  syncFrozenCol(col);
  placeFrozen();
}

void TExtStringGrid::setDefaultRowHeight(int h) {
  defaultRowHeight_ = qMax(1, h);
  for (QTableView* v : CellViews()) v->verticalHeader()->setDefaultSectionSize(defaultRowHeight_);
}

int TExtStringGrid::RowHeights(int row) const {
  if (row == 0) return horizontalHeader()->height();
  if (row < 0 || row >= RowCount()) return 0;
  return rowHeight(row - 1);
}

void TExtStringGrid::setRowHeights(int row, int height) {
  if (row == 0) {
    for (QTableView* v : CellViews()) v->horizontalHeader()->setFixedHeight(qMax(1, height));
    placeFrozen();
    return;
  }
  if (row < 0 || row >= RowCount()) return;
  for (QTableView* v : CellViews()) v->setRowHeight(row - 1, qMax(1, height));
}

namespace {
template <typename F>
void editCol(QVector<TCellStyle>& styles, int col, F f) {
  if (col >= 0 && col < styles.size()) f(styles[col]);
}
}  // namespace

void TExtStringGrid::setColColor(int col, const QColor& c) {
  editCol(model_->colStyle_, col, [&](TCellStyle& s) { s.color = c; });
  model_->colChanged(col);
}
void TExtStringGrid::setColFontColor(int col, const QColor& c) {
  editCol(model_->colStyle_, col, [&](TCellStyle& s) { s.fontColor = c; });
  model_->colChanged(col);
}
void TExtStringGrid::setColBold(int col, bool bold) {
  editCol(model_->colStyle_, col, [&](TCellStyle& s) { s.bold = bold; });
  model_->colChanged(col);
}
void TExtStringGrid::setColFontSize(int col, int points) {
  editCol(model_->colStyle_, col, [&](TCellStyle& s) { s.fontSize = points; });
  model_->colChanged(col);
}
void TExtStringGrid::setColAlignment(int col, Qt::Alignment a) {
  editCol(model_->colStyle_, col, [&](TCellStyle& s) { s.alignment = a & Qt::AlignHorizontal_Mask; });
  model_->colChanged(col);
}
void TExtStringGrid::clearColStyle(int col) {
  editCol(model_->colStyle_, col, [&](TCellStyle& s) { s = TCellStyle(); });
  model_->colChanged(col);
}

namespace {
bool inGrid(const TExtStringGrid& g, int col, int row) { return col >= 0 && col < g.ColCount() && row >= 0 && row < g.RowCount(); }
}  // namespace

#define TH_CELL_SETTER(NAME, TYPE, FIELD, EXPR)                          \
  void TExtStringGrid::NAME(int col, int row, TYPE v) {                   \
    if (!inGrid(*this, col, row)) return;                                 \
    model_->cellStyle_[TExtStringGridModel::key(col, row)].FIELD = EXPR; \
    model_->cellStyleChanged(col, row);                                   \
  }
TH_CELL_SETTER(setCellColor, const QColor&, color, v)
TH_CELL_SETTER(setCellFontColor, const QColor&, fontColor, v)
TH_CELL_SETTER(setCellBold, bool, bold, v)
TH_CELL_SETTER(setCellFontSize, int, fontSize, v)
TH_CELL_SETTER(setCellAlignment, Qt::Alignment, alignment, v & Qt::AlignHorizontal_Mask)
#undef TH_CELL_SETTER

void TExtStringGrid::clearCellStyle(int col, int row) {
  if (model_->cellStyle_.remove(TExtStringGridModel::key(col, row))) model_->cellStyleChanged(col, row);
}

TCellStyle TExtStringGrid::EffectiveStyle(int col, int row) const { return model_->style(col, row); }

void TExtStringGrid::FitColWidth(int col, int minimum) {
  // The cell's text is drawn with a small margin each side.
  constexpr int kMargin = 8;
  int width = minimum;
  for (int r = 0; r < RowCount(); ++r) {
    const QString text = Cells(col, r);
    if (!text.isEmpty()) width = std::max(width, QFontMetrics(CellFont(col, r)).horizontalAdvance(text) + kMargin);
  }
  if (width != ColWidths(col)) setColWidths(col, width);
}

QFont TExtStringGrid::CellFont(int col, int row) const { return model_->roleData(col, row, Qt::FontRole).value<QFont>(); }

void TExtStringGrid::setFixedAlignment(Qt::Alignment a) {
  model_->fixedAlignment_ = a & Qt::AlignHorizontal_Mask;
  model_->headingsChanged();
}

void TExtStringGrid::setFixedFont(const QFont& f) {
  model_->fixedFont_ = f;
  model_->headingsChanged();
}

void TExtStringGrid::changeEvent(QEvent* e) {
  if (e->type() == QEvent::FontChange) {
    model_->baseFont_ = font();
    if (RowCount() > 1 && ColCount() > 0) model_->colChanged(-1);
  }
  QTableView::changeEvent(e);
}

void TExtStringGrid::BeginUpdate() {
  if (updateCount_++ == 0) {
    setUpdatesEnabled(false);
    model_->suspend();
  }
}

void TExtStringGrid::EndUpdate() {
  if (updateCount_ == 0) return;
  if (--updateCount_ == 0) {
    model_->resume();
    setUpdatesEnabled(true);
    for (QTableView* v : CellViews()) {
      v->viewport()->update();
      v->horizontalHeader()->viewport()->update();
    }
  }
}

// ---- Frozen columns ---------------------------------------------------------------------------
QList<QTableView*> TExtStringGrid::CellViews() const {
  QList<QTableView*> views{const_cast<TExtStringGrid*>(this)};
  for (QTableView* v : frozen_)
    if (v) views << v;
  return views;
}

void TExtStringGrid::setFrozenCols(int left, int right) {
  frozenLeft_ = qMax(0, left);
  frozenRight_ = qMax(0, right);
  if (!frozen_[0] && frozenLeft_ + frozenRight_ > 0) {
    frozen_[0] = makeFrozenView(true);
    frozen_[1] = makeFrozenView(false);
  }
  syncFrozen();
}

bool TExtStringGrid::frozenIn(int side, int col) const {
  if (col < 0 || col >= ColCount()) return false;
  if (side == 0) return col < frozenLeft_;
  return col >= ColCount() - frozenRight_ && col >= frozenLeft_;
}

bool TExtStringGrid::ColFrozen(int col) const { return frozenIn(0, col) || frozenIn(1, col); }

QTableView* TExtStringGrid::makeFrozenView(bool left) {
  auto* v = new TFrozenView(this, left);
  v->setObjectName(left ? QStringLiteral("frozenLeft") : QStringLiteral("frozenRight"));
  v->setModel(model_);
  v->setSelectionModel(selectionModel());
  v->setEditTriggers(QAbstractItemView::NoEditTriggers);
  v->setSelectionMode(selectionMode());
  v->setSelectionBehavior(selectionBehavior());
  v->setVerticalScrollMode(verticalScrollMode());
  v->setWordWrap(false);
  v->setCornerButtonEnabled(false);
  v->setFrameShape(QFrame::NoFrame);
  v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The grid keeps the keyboard; a click on a frozen cell gives it the focus, and the frozen view
  // then draws the current cell as focused.
  v->setFocusPolicy(Qt::NoFocus);
  v->setFocusProxy(this);
  QHeaderView* rows = v->verticalHeader();
  rows->hide();
  rows->setMinimumSectionSize(1);
  rows->setSectionResizeMode(QHeaderView::Fixed);
  rows->setDefaultSectionSize(defaultRowHeight_);
  for (int r = 0; r < model_->rowCount(); ++r) v->setRowHeight(r, rowHeight(r));
  QHeaderView* h = v->horizontalHeader();
  h->setMinimumSectionSize(1);
  h->setSectionResizeMode(QHeaderView::Interactive);
  h->setHighlightSections(false);
  h->setSectionsClickable(false);
  h->setFixedHeight(horizontalHeader()->height());
  // A frozen column widened by the scorer is widened in the grid.
  connect(h, &QHeaderView::sectionResized, this, [this, v](int col, int, int size) {
    if (syncing_ || size <= 0 || v->isColumnHidden(col)) return;
    horizontalHeader()->resizeSection(col, size);
  });
  connect(v->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, v->verticalScrollBar(), &QScrollBar::setValue);
  // What happens on a frozen cell happens on the grid.
  connect(v, &QAbstractItemView::pressed, this, &QAbstractItemView::pressed);
  connect(v, &QAbstractItemView::clicked, this, &QAbstractItemView::clicked);
  connect(v, &QAbstractItemView::doubleClicked, this, &QAbstractItemView::doubleClicked);
  connect(v, &QAbstractItemView::activated, this, &QAbstractItemView::activated);
  v->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(v, &QWidget::customContextMenuRequested, this, [this, v](const QPoint& p) {
    if (contextMenuPolicy() == Qt::CustomContextMenu)
      emit customContextMenuRequested(viewport()->mapFromGlobal(v->viewport()->mapToGlobal(p)));
  });
  v->hide();
  return v;
}

void TExtStringGrid::syncFrozenCol(int col) {
  if (!frozen_[0] || col < 0 || col >= ColCount()) return;
  syncing_ = true;
  for (int side = 0; side < 2; ++side) {
    QTableView* v = frozen_[side];
    const bool show = frozenIn(side, col) && !isColumnHidden(col);
    if (v->isColumnHidden(col) == show) v->setColumnHidden(col, !show);
    if (show && v->columnWidth(col) != columnWidth(col)) v->setColumnWidth(col, columnWidth(col));
  }
  syncing_ = false;
}

void TExtStringGrid::syncFrozen() {
  if (!frozen_[0]) return;
  for (int c = 0; c < ColCount(); ++c) syncFrozenCol(c);
  placeFrozen();
}

int TExtStringGrid::frozenWidth(int side) const {
  int width = 0;
  for (int c = 0; c < ColCount(); ++c)
    if (frozenIn(side, c) && !isColumnHidden(c)) width += columnWidth(c);
  return width;
}

bool TExtStringGrid::frozenShown() const {
  return (frozen_[0] && !frozen_[0]->isHidden()) || (frozen_[1] && !frozen_[1]->isHidden());
}

void TExtStringGrid::placeFrozen() {
  if (!frozen_[0]) return;
  const QRect body = viewport()->geometry();
  const bool headed = !horizontalHeader()->isHidden();
  const int top = headed ? horizontalHeader()->geometry().top() : body.top();
  const int widths[2] = {frozenWidth(0), frozenWidth(1)};
  // While every column fits, the grid shows them all where they are.
  const bool scrolls = horizontalScrollBar()->maximum() > 0 && body.width() - widths[0] - widths[1] >= kLeastScrollingWidth;
  for (int side = 0; side < 2; ++side) {
    QTableView* v = frozen_[side];
    const int w = widths[side];
    if (!scrolls || w <= 0) {
      v->hide();
      continue;
    }
    v->horizontalHeader()->setVisible(headed);
    v->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    v->setGeometry(side == 0 ? body.left() : body.right() + 1 - w, top, w, body.bottom() + 1 - top);
    v->show();
    v->raise();
    v->verticalScrollBar()->setValue(verticalScrollBar()->value());
  }
}

void TExtStringGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
  QScrollBar* bar = horizontalScrollBar();
  const int before = bar->value();
  QTableView::scrollTo(index, hint);
  if (!index.isValid() || !frozenShown()) return;
  const int col = index.column();
  // A frozen column is in view wherever the others are.
  if (ColFrozen(col)) {
    bar->setValue(before);
    return;
  }
  // Any other between the frozen views, its left edge first when it is wider than their gap.
  const int left = frozenWidth(0);
  const int right = viewport()->width() - frozenWidth(1);
  const int start = horizontalHeader()->sectionPosition(col);
  const int end = start + columnWidth(col);
  int value = before;
  if (start - value < left || end - start > right - left) value = start - left;
  else if (end - value > right) value = end - right;
  bar->setValue(std::clamp(value, bar->minimum(), bar->maximum()));
}

void TExtStringGrid::resizeEvent(QResizeEvent* e) {
  QTableView::resizeEvent(e);
  placeFrozen();
}

void TExtStringGrid::updateGeometries() {
  QTableView::updateGeometries();
  placeFrozen();
}

}  // namespace th
