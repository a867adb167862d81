// The scorecard's grid: cells addressed column first with row 0 as the headings, styles that
// fall back from cell to column to grid, and the update bracket that holds back repainting.
#include <gtest/gtest.h>

#include <QBrush>
#include <QHeaderView>
#include <QSignalSpy>

#include "AppEnvironment.h"
#include "widgets/ExtStringGrid.h"

namespace th::test {
namespace {

class Grid : public ::testing::Test {
 protected:
  void SetUp() override {
    app();
    g.setColCount(4);
    g.setRowCount(6);
  }
  QVariant body(int col, int row, int role) const { return g.model()->data(g.model()->index(row - 1, col), role); }
  QVariant heading(int col, int role) const { return g.model()->headerData(col, Qt::Horizontal, role); }

  TExtStringGrid g;
};

TEST_F(Grid, CellsAreAddressedColumnFirstWithTheHeadingsInRowZero) {
  EXPECT_EQ(g.ColCount(), 4);
  EXPECT_EQ(g.RowCount(), 6);
  EXPECT_EQ(g.model()->rowCount(), 5) << "row 0 is the header, not a body row";
  g.setCells(0, 0, QStringLiteral("IN"));
  g.setCells(3, 2, QStringLiteral("45"));
  EXPECT_EQ(g.Cells(0, 0), QStringLiteral("IN"));
  EXPECT_EQ(heading(0, Qt::DisplayRole).toString(), QStringLiteral("IN"));
  EXPECT_EQ(g.Cells(3, 2), QStringLiteral("45"));
  EXPECT_EQ(body(3, 2, Qt::DisplayRole).toString(), QStringLiteral("45"));
  EXPECT_EQ(g.Cells(2, 3), QString());
  // Outside the grid nothing is stored and nothing breaks.
  g.setCells(4, 1, QStringLiteral("x"));
  g.setCells(0, 6, QStringLiteral("x"));
  g.setCells(-1, 1, QStringLiteral("x"));
  EXPECT_EQ(g.Cells(4, 1), QString());
  EXPECT_EQ(g.Cells(0, 6), QString());
  // Cells are not editable.
  EXPECT_FALSE(g.model()->flags(g.model()->index(0, 0)) & Qt::ItemIsEditable);

  g.clearBody();
  EXPECT_EQ(g.Cells(3, 2), QString());
  EXPECT_EQ(g.Cells(0, 0), QStringLiteral("IN")) << "headings survive clearing the body";
}

TEST_F(Grid, ResizingKeepsTheCellsThatRemainAndDropsTheRest) {
  g.setCells(1, 2, QStringLiteral("keep"));
  g.setCells(1, 5, QStringLiteral("gone"));
  g.setCells(3, 1, QStringLiteral("gone"));
  g.setCellColor(3, 1, Qt::red);
  g.setCellBold(1, 5, true);
  g.setRowCount(4);
  g.setColCount(3);
  EXPECT_EQ(g.Cells(1, 2), QStringLiteral("keep"));
  g.setRowCount(6);
  g.setColCount(4);
  EXPECT_EQ(g.Cells(1, 5), QString());
  EXPECT_EQ(g.Cells(3, 1), QString());
  EXPECT_FALSE(g.EffectiveStyle(3, 1).color.has_value());
  EXPECT_FALSE(*g.EffectiveStyle(1, 5).bold);
  EXPECT_EQ(g.Cells(1, 2), QStringLiteral("keep"));
}

TEST_F(Grid, ACellsStyleWinsOverItsColumnsWhichWinsOverTheGrids) {
  g.setColColor(1, QColor(Qt::yellow));
  g.setColFontColor(1, QColor(Qt::blue));
  g.setColBold(1, true);
  g.setColAlignment(1, Qt::AlignRight);
  g.setCellColor(1, 3, QColor(Qt::white));
  g.setCellFontSize(1, 3, 12);
  g.setCellAlignment(1, 3, Qt::AlignLeft);

  // Column style on an ordinary cell of the column.
  EXPECT_EQ(body(1, 2, Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::yellow));
  EXPECT_EQ(body(1, 2, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::blue));
  EXPECT_TRUE(body(1, 2, Qt::FontRole).value<QFont>().bold());
  EXPECT_EQ(body(1, 2, Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  // The cell's own settings win; what it does not set comes from the column.
  EXPECT_EQ(body(1, 3, Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::white));
  EXPECT_EQ(body(1, 3, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::blue));
  EXPECT_EQ(body(1, 3, Qt::FontRole).value<QFont>().pointSize(), 12);
  EXPECT_TRUE(body(1, 3, Qt::FontRole).value<QFont>().bold());
  EXPECT_EQ(body(1, 3, Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
  // Other columns keep the grid's defaults.
  EXPECT_FALSE(body(0, 3, Qt::BackgroundRole).isValid());
  EXPECT_FALSE(body(0, 3, Qt::FontRole).value<QFont>().bold());
  // Headings keep the heading style (bold, centred), not the column's.
  EXPECT_FALSE(heading(1, Qt::BackgroundRole).isValid());
  EXPECT_TRUE(heading(1, Qt::FontRole).value<QFont>().bold());
  EXPECT_EQ(heading(1, Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  g.setFixedAlignment(Qt::AlignLeft);
  EXPECT_EQ(heading(1, Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);

  g.clearCellStyle(1, 3);
  EXPECT_EQ(body(1, 3, Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::yellow));
  g.clearColStyle(1);
  EXPECT_FALSE(body(1, 3, Qt::BackgroundRole).isValid());
  EXPECT_EQ(g.EffectiveStyle(1, 3).alignment, Qt::Alignment(Qt::AlignLeft));
}

TEST_F(Grid, HiddenColumnsComeBackAtTheirWidthAndRowsTakeTheirHeights) {
  g.setColWidths(2, 89);
  g.setColHidden(2, true);
  EXPECT_TRUE(g.ColHidden(2));
  EXPECT_EQ(g.ColWidths(2), 89);
  g.setColWidths(2, 100);  // a new width while hidden is kept for later
  EXPECT_TRUE(g.ColHidden(2));
  g.setColHidden(2, false);
  EXPECT_EQ(g.columnWidth(2), 100);

  EXPECT_EQ(g.RowHeights(1), 18);
  g.setRowHeights(5, 25);
  g.setRowHeights(4, 17);
  EXPECT_EQ(g.RowHeights(5), 25);
  EXPECT_EQ(g.RowHeights(4), 17);
  EXPECT_EQ(g.RowHeights(3), 18);
  g.setRowHeights(0, 30);
  EXPECT_EQ(g.RowHeights(0), 30);
  EXPECT_EQ(g.horizontalHeader()->height(), 30);
}

// Inside the bracket the grid reports no single change and paints nothing; the outermost
// EndUpdate reports the whole grid once and paints again.
TEST_F(Grid, TheUpdateBracketHoldsBackChangesUntilTheOutermostEnd) {
  QSignalSpy cells(g.model(), &QAbstractItemModel::dataChanged);
  QSignalSpy headings(g.model(), &QAbstractItemModel::headerDataChanged);
  g.setCells(0, 1, QStringLiteral("a"));
  EXPECT_EQ(cells.count(), 1) << "outside a bracket each change is reported";
  cells.clear();

  g.BeginUpdate();
  g.BeginUpdate();
  EXPECT_FALSE(g.updatesEnabled());
  for (int r = 1; r < g.RowCount(); ++r) g.setCells(1, r, QString::number(r));
  g.setCells(2, 0, QStringLiteral("RUNS"));
  g.setColColor(3, Qt::green);
  g.setCellBold(0, 2, true);
  g.EndUpdate();
  EXPECT_EQ(g.UpdateCount(), 1);
  EXPECT_FALSE(g.updatesEnabled());
  EXPECT_EQ(cells.count(), 0);
  EXPECT_EQ(headings.count(), 0);
  // The data is there already for whoever reads it.
  EXPECT_EQ(g.Cells(1, 4), QStringLiteral("4"));
  g.EndUpdate();
  EXPECT_EQ(g.UpdateCount(), 0);
  EXPECT_TRUE(g.updatesEnabled());
  ASSERT_EQ(cells.count(), 1);
  const QModelIndex tl = cells[0][0].toModelIndex(), br = cells[0][1].toModelIndex();
  EXPECT_EQ(tl, g.model()->index(0, 0));
  EXPECT_EQ(br, g.model()->index(g.RowCount() - 2, g.ColCount() - 1));
  EXPECT_EQ(headings.count(), 1);
  // An unmatched EndUpdate is harmless.
  g.EndUpdate();
  EXPECT_EQ(g.UpdateCount(), 0);
  EXPECT_TRUE(g.updatesEnabled());
}

}  // namespace
}  // namespace th::test
