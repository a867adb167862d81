#include "widgets/fmGrid.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPainter>
#include <QScreen>
#include <algorithm>

namespace th {

TDatasetGrid::TDatasetGrid(QWidget* parent) : QTableView(parent) {
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setAlternatingRowColors(false);  // the model colours the rows
  setWordWrap(false);
  setShowGrid(true);
  setGridStyle(Qt::SolidLine);
  verticalHeader()->setVisible(false);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  horizontalHeader()->setStretchLastSection(true);
  // A selected row keeps its colour readable when the grid loses the focus.
  QPalette pal = palette();
  pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
  pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(QPalette::Active, QPalette::HighlightedText));
  // A locked grid still shows which row is being entered, quietly.
  pal.setColor(QPalette::Disabled, QPalette::Highlight, QColor(205, 214, 228));
  pal.setColor(QPalette::Disabled, QPalette::HighlightedText, QColor(60, 60, 60));
  setPalette(pal);
}

void TDatasetGrid::setDatasetModel(DatasetModel* model) {
  model_ = model;
  setModel(model);
  for (int c = 0; c < model->columns().size(); ++c)
    if (model->columns()[c].kind == GridColumn::Kind::Flag) {
      setItemDelegateForColumn(c, new TFlagDelegate(this));
      setColumnWidth(c, scaledPixels(this, 80));
    } else {
      setColumnWidth(c, scaledPixels(this, 130));
    }
  connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& cur) {
    if (!syncing_ && cur.isValid()) emit rowChanged(cur.row());
  });
}

void TDatasetGrid::refresh() {
  if (!model_) return;
  syncing_ = true;
  model_->refresh();
  syncing_ = false;
  // Fitted again whenever rows are read, so a longer text added since is not cut.
  if (model_->rowCount() > 0) fitColumns();
  showCurrent();
}

void TDatasetGrid::fitColumns() {
  fitted_ = true;
  resizeColumnsToContents();
  for (int c = 0; c < model_->columnCount(); ++c) {
    const bool flag = model_->columns()[c].kind == GridColumn::Kind::Flag;
    const int w = columnWidth(c) + scaledPixels(this, 12);
    setColumnWidth(c, flag ? std::max(w, scaledPixels(this, 70)) : std::clamp(w, scaledPixels(this, 70), scaledPixels(this, 420)));
  }
}

void TDatasetGrid::showCurrent() {
  if (!model_) return;
  syncing_ = true;
  const int rows = model_->rowCount();
  const int row = model_->currentRow();
  if (rows > 0 && row >= 0 && row < rows) {
    setCurrentIndex(model_->index(row, 0));
    selectRow(row);
    scrollTo(model_->index(row, 0));
  } else {
    clearSelection();
  }
  syncing_ = false;
}

void TDatasetGrid::setUsable(bool usable) {
  if (model_) model_->setLocked(!usable);
  setEnabled(usable);
}

void TDatasetGrid::keyPressEvent(QKeyEvent* e) {
  // Ctrl+Delete would delete the row in other grids; here rows are deleted only by the button.
  if (e->key() == Qt::Key_Delete && (e->modifiers() & Qt::ControlModifier)) {
    e->accept();
    return;
  }
  const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
  if (enter && !(e->modifiers() & ~Qt::KeypadModifier) && currentIndex().isValid() &&
      isSignalConnected(QMetaMethod::fromSignal(&TDatasetGrid::enterPressed))) {
    e->accept();
    emit enterPressed();
    return;
  }
  QTableView::keyPressEvent(e);
}

void TFlagDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem opt(option);
  initStyleOption(&opt, index);
  opt.text.clear();
  QStyledItemDelegate::paint(painter, opt, index);
  const QImage img = index.data(kFlagImageRole).value<QImage>();
  if (img.isNull()) return;
  const QRect r(option.rect.center().x() - img.width() / 2, option.rect.center().y() - img.height() / 2, img.width(),
                img.height());
  painter->drawImage(r, img);
}

int scaledPixels(const QWidget* w, int pixels) {
  const QScreen* s = w && w->screen() ? w->screen() : nullptr;
  const double dpi = s ? s->logicalDotsPerInch() : 96.0;
  return qRound(pixels * dpi / 96.0);
}

void setScaledMinimumSize(QWidget* w, int width, int height) {
  w->setMinimumSize(scaledPixels(w, width), scaledPixels(w, height));
}

void chainTabOrder(const QList<QWidget*>& widgets) {
  QList<QWidget*> order;
  for (QWidget* w : widgets) {
    if (!w) continue;
    if (w->focusPolicy() != Qt::NoFocus) {
      order << w;
      continue;
    }
    for (QWidget* c : w->findChildren<QWidget*>())
      if (c->focusPolicy() != Qt::NoFocus && !c->focusProxy()) order << c;
  }
  for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void paintEditor(QWidget* w, EditorLook look) {
  const QColor c = look == EditorLook::Mandatory  ? colors::infoBackground()
                   : look == EditorLook::Optional ? colors::window()
                                                  : colors::buttonFace();
  QPalette pal = w->palette();
  pal.setColor(QPalette::Base, c);
  if (qobject_cast<QComboBox*>(w)) pal.setColor(QPalette::Button, c);
  w->setPalette(pal);
  w->setProperty("thMandatory", look == EditorLook::Mandatory);
}

bool showsEntryColour(const QWidget* w) { return w->palette().color(QPalette::Base) == colors::infoBackground(); }

}  // namespace th
