#include "widgets/ExtStringGrid.h"

#include <QFontMetrics>
#include <algorithm>

#include <QBrush>
#include <QEvent>
#include <QHeaderView>

namespace th {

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
}

void TExtStringGrid::setDefaultRowHeight(int h) {
  defaultRowHeight_ = qMax(1, h);
  verticalHeader()->setDefaultSectionSize(defaultRowHeight_);
}

int TExtStringGrid::RowHeights(int row) const {
  if (row == 0) return horizontalHeader()->height();
  if (row < 0 || row >= RowCount()) return 0;
  return rowHeight(row - 1);
}

void TExtStringGrid::setRowHeights(int row, int height) {
  if (row == 0) {
    horizontalHeader()->setFixedHeight(qMax(1, height));
    return;
  }
  if (row < 0 || row >= RowCount()) return;
  setRowHeight(row - 1, qMax(1, height));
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
    viewport()->update();
    horizontalHeader()->viewport()->update();
  }
}

}  // namespace th
