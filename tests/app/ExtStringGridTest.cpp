// The scorecard's grid: cells addressed column first with row 0 as the headings, styles that
// fall back from cell to column to grid, the update bracket that holds back repainting, and
// frozen columns that stay in view while the others scroll.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBrush>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include "AppEnvironment.h"
#include "GridInView.h"
#include "widgets/fmExtStringGrid.h"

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

// Twelve columns in a window of about seven: the first and the last three frozen.
class FrozenGrid : public ::testing::Test {
 protected:
  static constexpr int kCols = 12;
  void SetUp() override {
    app();
    g.setColCount(kCols);
    g.setRowCount(21);
    for (int c = 0; c < kCols; ++c) {
      g.setColWidths(c, c == 0 ? 100 : c >= kCols - 3 ? 45 : 60);
      g.setCells(c, 0, QString::number(c));
      for (int r = 1; r < g.RowCount(); ++r) g.setCells(c, r, QStringLiteral("%1/%2").arg(c).arg(r));
    }
    g.setFrozenCols(1, 3);
    g.resize(480, 240);
    g.show();
    processEvents();
  }
  QScrollBar& bar() { return *g.horizontalScrollBar(); }
  QModelIndex at(int col, int row) const { return g.model()->index(row - 1, col); }
  // Where a frozen view draws the cell, in its viewport, and that viewport.
  std::pair<QWidget*, QPoint> frozenCell(int col, int row) {
    for (QTableView* v : g.CellViews())
      if (v != &g && !v->isColumnHidden(col) && v->isVisible()) return {v->viewport(), v->visualRect(at(col, row)).center()};
    return {nullptr, {}};
  }
  void expectFrozenInView(const char* where) {
    SCOPED_TRACE(where);
    for (int row : {0, 1, 7})
      for (int c : {0, kCols - 3, kCols - 2, kCols - 1}) EXPECT_TRUE(wholeInView(g, c, row)) << "column " << c << " row " << row;
  }

  TExtStringGrid g;
};

TEST_F(FrozenGrid, TheFrozenColumnsStayInViewAtEitherEndAndEveryOtherScrollsIntoViewBetweenThem) {
  ASSERT_GT(bar().maximum(), 0);
  bar().setValue(0);
  expectFrozenInView("scrolled to the left");
  bar().setValue(bar().maximum());
  expectFrozenInView("scrolled to the right");
  bar().setValue(bar().maximum() / 2);
  expectFrozenInView("half way");
  // Each column between them can be brought out from under them, from either side.
  for (int from : {0, bar().maximum()})
    for (int c = 1; c < kCols - 3; ++c) {
      bar().setValue(from);
      g.scrollTo(at(c, 1));
      EXPECT_TRUE(wholeInView(g, c)) << "column " << c << " from " << from;
      expectFrozenInView("after scrolling a column into view");
    }

  // A frozen column widened, a scrolling one hidden: the frozen views follow.
  g.setColWidths(0, 130);
  g.setColHidden(kCols - 4, true);
  bar().setValue(bar().maximum());
  EXPECT_TRUE(wholeInView(g, 0));
  EXPECT_EQ(shownWidths(g, 1).count(kCols - 4), 0u);
  EXPECT_TRUE(wholeInView(g, kCols - 5));
  // Widened by the scorer on the frozen view itself: the grid's column takes the width.
  g.CellViews().last()->horizontalHeader()->resizeSection(kCols - 1, 70);
  EXPECT_EQ(g.columnWidth(kCols - 1), 70);
  EXPECT_TRUE(wholeInView(g, kCols - 1));
  // More columns: the last three are frozen, whatever their number.
  g.setColCount(kCols + 2);
  bar().setValue(0);
  for (int c : {kCols - 1, kCols, kCols + 1}) EXPECT_TRUE(wholeInView(g, c)) << c;
  EXPECT_FALSE(g.ColFrozen(kCols - 2));

  // Wide enough for all: every column once, where it is, and nothing scrolls.
  g.setColCount(kCols);
  g.resize(1400, 240);
  processEvents();
  EXPECT_EQ(bar().maximum(), 0);
  const auto shown = shownWidths(g, 1);
  for (int c = 0; c < kCols; ++c)
    EXPECT_EQ(shown.count(c) ? shown.at(c) : 0, g.ColHidden(c) ? 0 : g.columnWidth(c)) << c;
}

TEST_F(FrozenGrid, TheKeyboardAndTheMouseMoveOneCurrentCellAcrossFrozenAndScrollingColumns) {
  g.activateWindow();
  g.setFocus();
  processEvents();
  g.setCurrentIndex(at(5, 3));
  bar().setValue(bar().maximum());
  const int right = bar().value();
  struct Step {
    Qt::Key key;
    int col;
  };
  for (const Step& s : {Step{Qt::Key_Home, 0}, Step{Qt::Key_Right, 1}, Step{Qt::Key_Right, 2}, Step{Qt::Key_End, kCols - 1},
                        Step{Qt::Key_Left, kCols - 2}, Step{Qt::Key_Left, kCols - 3}, Step{Qt::Key_Left, kCols - 4},
                        Step{Qt::Key_Home, 0}}) {
    QTest::keyClick(&g, s.key);
    EXPECT_EQ(g.currentIndex(), at(s.col, 3)) << "after key " << s.key;
    EXPECT_TRUE(wholeInView(g, s.col, 3)) << "column " << s.col;
    expectFrozenInView("after a key");
  }
  // Home and End to a frozen column do not scroll.
  QTest::keyClick(&g, Qt::Key_Right);
  bar().setValue(right);
  QTest::keyClick(&g, Qt::Key_Home);
  EXPECT_EQ(g.currentIndex(), at(0, 3));
  EXPECT_EQ(bar().value(), right);
  QTest::keyClick(&g, Qt::Key_Right);
  bar().setValue(0);
  QTest::keyClick(&g, Qt::Key_End);
  EXPECT_EQ(g.currentIndex(), at(kCols - 1, 3));
  EXPECT_EQ(bar().value(), 0);

  // A click on a frozen cell makes it the grid's current cell, with the keyboard staying on the
  // grid; a double-click and a menu request there are the grid's.
  QSignalSpy doubles(&g, &QAbstractItemView::doubleClicked);
  g.setContextMenuPolicy(Qt::CustomContextMenu);
  QSignalSpy menus(&g, &QWidget::customContextMenuRequested);
  const auto [view, point] = frozenCell(kCols - 2, 6);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(cellShownAt(g, view->mapTo(&g, point)), std::pair(kCols - 2, 6));
  QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, point);
  EXPECT_EQ(g.currentIndex(), at(kCols - 2, 6));
  EXPECT_TRUE(g.selectionModel()->isSelected(at(kCols - 2, 6)));
  EXPECT_EQ(QApplication::focusWidget(), &g);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  EXPECT_EQ(g.currentIndex(), at(kCols - 2, 5));
  QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, point);
  ASSERT_EQ(doubles.count(), 1);
  EXPECT_EQ(doubles[0][0].toModelIndex(), at(kCols - 2, 6));
  QContextMenuEvent menu(QContextMenuEvent::Mouse, point, view->mapToGlobal(point));
  QCoreApplication::sendEvent(view, &menu);
  ASSERT_EQ(menus.count(), 1);
  EXPECT_EQ(g.viewport()->mapToGlobal(menus[0][0].toPoint()), view->mapToGlobal(point)) << "the menu opens where it was asked";
}

TEST_F(FrozenGrid, FrozenRowsStayBesideTheirOwnInHeightAndWhenScrolledDown) {
  g.setRowHeights(3, 30);
  g.setRowHeights(g.RowCount() - 1, 25);
  g.setRowHeights(0, 24);
  ASSERT_GT(g.verticalScrollBar()->maximum(), 0);
  bar().setValue(bar().maximum() / 2);
  auto rowsInStep = [&](const char* where) {
    SCOPED_TRACE(where);
    const QRect body = g.viewport()->geometry();
    const int xs[] = {body.left() + 50, body.left() + 240, body.right() - 20};  // frozen, scrolling, frozen
    int differing = 0;
    for (int y = g.horizontalHeader()->geometry().top(); y <= body.bottom(); ++y) {
      const int row = cellShownAt(g, QPoint(xs[1], y)).second;
      for (int x : {xs[0], xs[2]})
        if (cellShownAt(g, QPoint(x, y)).second != row && ++differing <= 3) ADD_FAILURE() << "y " << y << " x " << x;
    }
    EXPECT_EQ(differing, 0);
  };
  rowsInStep("at the top");
  g.verticalScrollBar()->setValue(3);
  rowsInStep("scrolled down");
  g.scrollToBottom();
  rowsInStep("at the bottom");
  // The wheel over a frozen column scrolls the whole grid.
  g.scrollToTop();
  const auto [view, point] = frozenCell(0, 2);
  ASSERT_NE(view, nullptr);
  QWheelEvent wheel(point, view->mapToGlobal(point), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                    false);
  QCoreApplication::sendEvent(view, &wheel);
  EXPECT_GT(g.verticalScrollBar()->value(), 0);
  rowsInStep("after the wheel");
}

}  // namespace
}  // namespace th::test
