#pragma once
// What the user sees of a grid's columns: walking across the grid at the height of one row, the
// widget on top at each pixel (the grid's own viewport or a frozen view over it) and the column it
// draws there.
#include <QHeaderView>
#include <QTableView>
#include <map>

#include "widgets/fmExtStringGrid.h"

namespace th::test {

// Row 0 is the headings. In grid coordinates; the row must be in view.
inline int rowCentre(const TExtStringGrid& g, int row) {
  if (row == 0) return g.horizontalHeader()->geometry().center().y();
  return g.viewport()->geometry().top() + g.rowViewportPosition(row - 1) + g.rowHeight(row - 1) / 2;
}

// The column and row drawn at a point of the grid, -1 and -1 where none is.
inline std::pair<int, int> cellShownAt(TExtStringGrid& g, QPoint p) {
  QWidget* on = g.childAt(p);
  for (QTableView* v : g.CellViews()) {
    if (on == v->viewport()) {
      const QModelIndex i = v->indexAt(v->viewport()->mapFrom(&g, p));
      return i.isValid() ? std::pair{i.column(), i.row() + 1} : std::pair{-1, -1};
    }
    QWidget* head = v->horizontalHeader()->viewport();
    if (on == head) return {v->horizontalHeader()->logicalIndexAt(head->mapFrom(&g, p)), 0};
  }
  return {-1, -1};
}

// Pixels of each column drawn across the grid's window at the height of the row.
inline std::map<int, int> shownWidths(TExtStringGrid& g, int row) {
  std::map<int, int> shown;
  const QRect body = g.viewport()->geometry();
  const int y = rowCentre(g, row);
  for (int x = body.left(); x <= body.right(); ++x) {
    const int col = cellShownAt(g, QPoint(x, y)).first;
    if (col >= 0) ++shown[col];
  }
  return shown;
}

// The whole width of the column is drawn, once.
inline bool wholeInView(TExtStringGrid& g, int col, int row = 1) {
  const int width = g.columnWidth(col);
  return width > 0 && shownWidths(g, row)[col] == width;
}

}  // namespace th::test
