#include "widgets/DatasetModel.h"

#include <QPainter>
#include <QPen>

namespace th {

namespace colors {
// The classic system colours the scorers know: info background, window, button face.
QColor infoBackground() { return QColor(255, 255, 225); }
QColor window() { return QColor(255, 255, 255); }
QColor buttonFace() { return QColor(240, 240, 240); }
}  // namespace colors

namespace {
QImage drawBox(bool ticked) {
  QImage img(15, 15, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(QColor(96, 96, 96), 1));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(1.5, 1.5, 12, 12));
  if (ticked) {
    QPen pen(QColor(0, 128, 0), 2.2);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    const QPointF pts[] = {{4.0, 7.5}, {6.5, 10.5}, {11.5, 4.5}};
    p.drawPolyline(pts, 3);
  }
  return img;
}
}  // namespace

const QImage& tickImage() {
  static const QImage img = drawBox(true);
  return img;
}

const QImage& noTickImage() {
  static const QImage img = drawBox(false);
  return img;
}

DatasetModel::DatasetModel(Query& query, QObject* parent) : QAbstractTableModel(parent), query_(query) {}

void DatasetModel::setColumns(const QList<GridColumn>& columns) {
  beginResetModel();
  columns_ = columns;
  endResetModel();
}

void DatasetModel::setLocked(bool locked) {
  if (locked_ == locked) return;
  locked_ = locked;
  if (rowCount() > 0)
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}

void DatasetModel::refresh() {
  beginResetModel();
  endResetModel();
}

int DatasetModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() || !query_.isOpen()) return 0;
  return query_.recordCount();
}

int DatasetModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

Value DatasetModel::cellValue(int row, int column) const {
  if (!query_.isOpen() || column < 0 || column >= columns_.size()) return Value();
  const QString& f = columns_[column].field;
  if (!query_.hasField(f)) return Value();
  return query_.fieldAt(row, f);
}

QString DatasetModel::cellText(int row, int column) const {
  if (column < 0 || column >= columns_.size()) return QString();
  const GridColumn& c = columns_[column];
  if (c.kind == GridColumn::Kind::Flag) return QString();
  const Value v = cellValue(row, column);
  return c.format ? c.format(v) : v.asString();
}

QColor DatasetModel::rowColor(int row) const {
  if (locked_) return colors::buttonFace();
  return (row + 1) % 2 == 1 ? colors::infoBackground() : colors::window();
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return QVariant();
  const GridColumn& c = columns_[index.column()];
  switch (role) {
    case Qt::DisplayRole:
      return cellText(index.row(), index.column());
    case Qt::BackgroundRole:
      return rowColor(index.row());
    case Qt::ForegroundRole:
      return QColor(Qt::black);
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(c.alignment);
    case kFlagImageRole:
      if (c.kind == GridColumn::Kind::Flag)
        return cellValue(index.row(), index.column()).asFlag() ? tickImage() : noTickImage();
      return QVariant();
    default:
      return QVariant();
  }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columns_.size())
    return columns_[section].title;
  return QVariant();
}

}  // namespace th
