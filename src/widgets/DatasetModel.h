#pragma once
// A read-only table model over a query's rows, for the grids of the list windows: one column per
// field with its title and display form, rows alternating between the info-background colour
// and white, flags drawn as a tick or an empty box.
#include <QAbstractTableModel>
#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <functional>

#include "data/Database.h"

namespace th {

// The standard colours of the program's editors and grids.
namespace colors {
QColor infoBackground();  // entry colour of a mandatory field; odd grid rows
QColor window();          // an optional field; even grid rows
QColor buttonFace();      // a locked field; a grid that cannot be used
}  // namespace colors

// The two pictures a flag column shows, loaded once.
const QImage& tickImage();
const QImage& noTickImage();

struct GridColumn {
  enum class Kind { Text, Flag };
  QString title;
  QString field;
  Kind kind = Kind::Text;
  // The text shown for a value; none: the value as text.
  std::function<QString(const Value&)> format;
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;

  static GridColumn text(const QString& title, const QString& field) { return {title, field, Kind::Text, {}}; }
  static GridColumn flag(const QString& title, const QString& field) {
    return {title, field, Kind::Flag, {}, Qt::AlignCenter};
  }
  static GridColumn formatted(const QString& title, const QString& field, std::function<QString(const Value&)> f) {
    return {title, field, Kind::Text, std::move(f)};
  }
};

// Role carrying a flag column's picture, for a delegate that centres it.
constexpr int kFlagImageRole = Qt::UserRole + 1;

class DatasetModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit DatasetModel(Query& query, QObject* parent = nullptr);

  void setColumns(const QList<GridColumn>& columns);
  const QList<GridColumn>& columns() const { return columns_; }
  // The whole grid drawn on the button-face colour (it cannot be used while a row is edited).
  void setLocked(bool locked);
  bool locked() const { return locked_; }

  // The query's current row (-1 when none).
  int currentRow() const { return query_.isOpen() ? query_.recNo() : -1; }

  // Call after the query's rows changed (opened, row added, posted, cancelled, removed).
  void refresh();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // The text a cell shows.
  QString cellText(int row, int column) const;
  // Background of a row: odd record numbers (the first row is number 1) info background, even white.
  QColor rowColor(int row) const;

 private:
  Value cellValue(int row, int column) const;

  Query& query_;
  QList<GridColumn> columns_;
  bool locked_ = false;
};

}  // namespace th
