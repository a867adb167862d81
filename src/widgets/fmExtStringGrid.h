#pragma once
// A string grid whose columns and single cells each carry their own background colour, text
// colour, font size and weight, and horizontal alignment, over Qt's table view.
//
// Rows are numbered as the scorecard numbers them: row 0 is the fixed heading row (drawn by the
// horizontal header, so it stays in place while the body scrolls), rows 1 .. RowCount() - 1 are
// the body. Cells are addressed column first, Cells(col, row).
//
// BeginUpdate/EndUpdate nest; until the outermost EndUpdate the grid neither repaints nor
// reports single cell changes, so filling a whole card costs one repaint.
//
// Frozen columns: the first and last columns may stay in place while the rest scroll sideways.
// Each frozen edge is a second view over the same model and selection laid over that edge of the
// grid, so the keyboard, the current cell, the selection, column widths and row heights are the
// grid's own; the views show only while the grid is too wide for its window.
#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QTableView>
#include <QVector>
#include <optional>

namespace th {

// The look of a column or a cell; an unset field falls back to the column's, then the grid's.
struct TCellStyle {
  std::optional<QColor> color;      // background
  std::optional<QColor> fontColor;  // text
  std::optional<bool> bold;
  std::optional<int> fontSize;      // points
  std::optional<Qt::Alignment> alignment;

  // Fields set in `over` replace ours.
  void overlay(const TCellStyle& over);
  bool operator==(const TCellStyle&) const = default;
};

class TExtStringGridModel;

class TExtStringGrid : public QTableView {
  Q_OBJECT
 public:
  explicit TExtStringGrid(QWidget* parent = nullptr);
  ~TExtStringGrid() override;

  // Counts include the heading row and column 0.
  int ColCount() const;
  int RowCount() const;
  void setColCount(int n);
  void setRowCount(int n);

  QString Cells(int col, int row) const;
  void setCells(int col, int row, const QString& text);
  // Empties every body cell (texts only; styles stay).
  void clearBody();

  // Width 0 is a width, not hidden: hiding is its own state so a column comes back at its width.
  int ColWidths(int col) const;
  void setColWidths(int col, int width);
  // Widens or narrows the column to its widest text in its own font, heading included, never
  // below `minimum`.
  void FitColWidth(int col, int minimum);
  bool ColHidden(int col) const;
  void setColHidden(int col, bool hidden);

  int DefaultRowHeight() const { return defaultRowHeight_; }
  void setDefaultRowHeight(int h);
  // Row 0 is the heading row's height.
  int RowHeights(int row) const;
  void setRowHeights(int row, int height);

  // Column styles apply to the body rows of the column (headings keep the heading style); a
  // cell's own style wins over its column's.
  void setColColor(int col, const QColor& c);
  void setColFontColor(int col, const QColor& c);
  void setColBold(int col, bool bold);
  void setColFontSize(int col, int points);
  void setColAlignment(int col, Qt::Alignment a);
  void clearColStyle(int col);

  void setCellColor(int col, int row, const QColor& c);
  void setCellFontColor(int col, int row, const QColor& c);
  void setCellBold(int col, int row, bool bold);
  void setCellFontSize(int col, int row, int points);
  void setCellAlignment(int col, int row, Qt::Alignment a);
  void clearCellStyle(int col, int row);

  // The style a cell is drawn with: grid defaults, then the column's, then the cell's.
  TCellStyle EffectiveStyle(int col, int row) const;
  QFont CellFont(int col, int row) const;

  // The heading row's defaults (bold, centred unless set otherwise).
  void setFixedAlignment(Qt::Alignment a);
  void setFixedFont(const QFont& f);

  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return updateCount_; }

  // The first `left` and the last `right` columns stay in view while the others scroll; they
  // follow the column count (the last `right` are always the last).
  void setFrozenCols(int left, int right);
  int FrozenLeft() const { return frozenLeft_; }
  int FrozenRight() const { return frozenRight_; }
  bool ColFrozen(int col) const;
  // The views that draw cells: the grid itself, then the left and the right frozen view. Mouse
  // events over a frozen column reach the frozen view's viewport; its clicks, double-clicks and
  // context-menu requests are told by the grid as its own. The frozen views exist from the
  // first call of setFrozenCols with a frozen column.
  QList<QTableView*> CellViews() const;

  // Scrolls a column that is not frozen out from under the frozen views, and a frozen one not
  // at all sideways.
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

  TExtStringGridModel* gridModel() const { return model_; }

 protected:
  void changeEvent(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void updateGeometries() override;

 private:
  QTableView* makeFrozenView(bool left);
  bool frozenIn(int side, int col) const;  // side 0 left, 1 right
  // Widths and hidden states of one column, or of all, into the frozen views.
  void syncFrozenCol(int col);
  void syncFrozen();
  // Lays the frozen views over the grid's edges, or hides them while nothing scrolls.
  void placeFrozen();
  int frozenWidth(int side) const;
  bool frozenShown() const;

  TExtStringGridModel* model_;
  int defaultRowHeight_ = 18;
  int updateCount_ = 0;
  QVector<int> colWidths_;
  int frozenLeft_ = 0;
  int frozenRight_ = 0;
  QTableView* frozen_[2] = {nullptr, nullptr};
  bool syncing_ = false;
};

// The grid's storage; exposed so tests and readers can watch its signals.
class TExtStringGridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit TExtStringGridModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  friend class TExtStringGrid;

  // Grid addressing (row 0 = heading).
  QString text(int col, int row) const;
  void setText(int col, int row, const QString& t);
  TCellStyle style(int col, int row) const;
  QVariant roleData(int col, int row, int role) const;
  void setCols(int n);
  void setRows(int n);
  void changed(int col, int row);
  void colChanged(int col);
  void headingsChanged();
  void cellStyleChanged(int col, int row);
  void suspend();
  void resume();

  static quint64 key(int col, int row) { return (quint64(quint32(col)) << 32) | quint32(row); }

  int cols_ = 0;
  int rows_ = 1;                    // the heading row always exists
  QVector<QVector<QString>> text_;  // [row][col]
  QVector<TCellStyle> colStyle_;
  QHash<quint64, TCellStyle> cellStyle_;
  QFont baseFont_;
  QFont fixedFont_;
  Qt::Alignment fixedAlignment_ = Qt::AlignHCenter;
  int suspended_ = 0;
  bool dirty_ = false;
  bool headerDirty_ = false;
};

}  // namespace th
