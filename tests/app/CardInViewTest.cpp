// The card of a real one-day match at a laptop's 1366x768 and at 1600x1000: scrolled sideways to
// either end, the bowling analysis keeps each bowler's name and his overs, maidens, runs, wickets
// and economy in view, the batting card each batsman's name and his TOTAL, and the fall of wickets
// its row labels.
#include <QContextMenuEvent>
#include <QScrollBar>

#include "GridInView.h"
#include "MainWindowFixture.h"
#include "widgets/fmExtStringGrid.h"
#include "support/Cricsheet.h"

namespace th::test {
namespace {

int columnHeaded(const TExtStringGrid& g, const QString& heading) {
  for (int c = 0; c < g.ColCount(); ++c)
    if (g.Cells(c, 0) == heading) return c;
  ADD_FAILURE() << "no column " << heading.toStdString();
  return -1;
}

TEST_F(MainWindowTest, TheBowlersFiguresAndTheBatsmensTotalsStayInViewWhereverTheCardIsScrolled) {
  const CricsheetMatch match = loadCricsheet(fb, cricsheetFile(QStringLiteral("odi_2003_wc_aus_v_sl_centurion.json")));
  start();
  // Sri Lanka's 223: eleven batsmen and six bowlers.
  openInnings(match.season, match.grade, match.match, match.innings.at(1).innings);
  ASSERT_EQ(display().ShownInnings(), match.innings.at(1).innings);
  const struct {
    TExtStringGrid* grid;
    QStringList kept;
  } cards[] = {
      {w->grdBowlers, {"BOWLER", "OVER", "MDNS", "RUNS", "WKTS", "ECON"}},
      {w->grdBatsmen, {"BATSMAN", "TOTAL"}},
      {w->grdWickets, {"FALL OF WICKETS"}},
  };
  for (const QSize size : {QSize(1366, 768), QSize(1600, 1000)}) {
    w->resize(size);
    processEvents();
    for (const auto& card : cards) {
      TExtStringGrid& g = *card.grid;
      SCOPED_TRACE(g.objectName().toStdString() + " at " + std::to_string(size.width()));
      QScrollBar& bar = *g.horizontalScrollBar();
      // The whole card is wider than its place: some columns must scroll.
      ASSERT_GT(bar.maximum(), 0) << "window " << g.viewport()->width();
      for (const int end : {bar.minimum(), bar.maximum()}) {
        bar.setValue(end);
        // The headings and the first row at the top, the last row (the total's on the batting
        // card) at the bottom.
        for (const bool top : {true, false}) {
          top ? g.scrollToTop() : g.scrollToBottom();
          for (const QString& heading : card.kept)
            for (const int row : top ? std::vector<int>{0, 1} : std::vector<int>{g.RowCount() - 1})
              EXPECT_TRUE(wholeInView(g, columnHeaded(g, heading), row))
                  << heading.toStdString() << " row " << row << " scrolled to " << end << " of " << bar.maximum();
        }
      }
    }
  }

  // A click on a frozen cell picks that cell for the bowling commands, and the pop-up asked for
  // there remembers it, wherever the overs are scrolled.
  TExtStringGrid& g = *w->grdBowlers;
  g.horizontalScrollBar()->setValue(g.horizontalScrollBar()->maximum());
  g.scrollToTop();
  for (const QString& heading : {QStringLiteral("BOWLER"), QStringLiteral("ECON")}) {
    const int col = columnHeaded(g, heading);
    const QPoint at(g.viewport()->geometry().left(), rowCentre(g, 2));
    QPoint point;
    for (int x = 0; x < g.width(); ++x)
      if (cellShownAt(g, QPoint(x, at.y())) == std::pair(col, 2)) {
        point = QPoint(x, at.y());
        break;
      }
    QWidget* on = g.childAt(point);
    ASSERT_NE(on, nullptr) << heading.toStdString();
    ASSERT_NE(on, g.viewport()) << heading.toStdString() << " is drawn by a frozen view";
    const QPoint local = on->mapFrom(&g, point);
    QTest::mouseClick(on, Qt::LeftButton, Qt::NoModifier, local);
    EXPECT_EQ(display().CurrentCell(true).col, col);
    EXPECT_EQ(display().CurrentCell(true).row, 2);
    EXPECT_EQ(display().RememberedCell().grid, TRememberedCell::Grid::Bowlers);
    EXPECT_EQ(display().RememberedCol(), col);
    EXPECT_EQ(display().RememberedRow(), 2);
    display().RememberCell(nullptr, -1, -1);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, local, on->mapToGlobal(local));
    QTimer::singleShot(0, [] {
      if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    });
    QCoreApplication::sendEvent(on, &menu);
    processEvents();
    EXPECT_EQ(display().RememberedCol(), col);
    EXPECT_EQ(display().RememberedRow(), 2);
  }
}

}  // namespace
}  // namespace th::test
