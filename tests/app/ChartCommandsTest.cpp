// The chart windows as the main window opens them: the batsman's wagon wheel from a double-click
// on the batting card, the bowler's from the bowling analysis' menu with his overs text, and the
// overs chart from the menu, each over the innings on show.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "MainWindowFixture.h"
#include "app/fmChartCommands.h"
#include "charts/fmOversChart.h"
#include "charts/fmWagonWheel.h"
#include "charts/fmWagonWheelBowler.h"

namespace th::test {
namespace {

class ChartCommands : public InningsOnMainWindow {
 protected:
  void SetUp() override {
    InningsOnMainWindow::SetUp();
    // Two overs by the first bowler's side: a four by the opener in each.
    for (int o = 0; o < 2; ++o) {
      const int over = fb.over(innings, 0, true);
      for (int b = 1; b <= 6; ++b) {
        BallRow r;
        r.batter = bat[0];
        r.nonStriker = bat[1];
        r.bowler = bowl[o];
        r.runs = b == 2 ? 4 : 0;
        r.power = b == 2 ? 100 : 30;
        r.angle = 45;
        fb.ball(over, r);
      }
    }
    start([this](TfrmMain& main) { InstallChartWindows(main, prompter); });
    openInnings(m.season, m.grade, m.match, innings);
  }

  // Where a cell of a grid is (grid rows: 0 the headings, 1.. the body); a click on it.
  QPoint cell(TExtStringGrid* grid, int col, int row) {
    const QModelIndex index = grid->model()->index(row - 1, col);
    grid->scrollTo(index);
    return grid->visualRect(index).center();
  }
  void clickCell(TExtStringGrid* grid, int col, int row) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell(grid, col, row));
    processEvents();
  }

};

TEST_F(ChartCommands, EachChartOpensOverTheInningsOnShow) {
  for (const char* name : {"mnuBatterWagonWheel", "mnuBowlerWagonWheel", "mnuOversChart", "mnuOversChartPopup"})
    EXPECT_TRUE(action(name)->isEnabled()) << name;

  QString seen;
  clickCell(w->grdBatsmen, 1, 1);
  auto batsman = whenModal<TfrmWagonWheel>([&](TfrmWagonWheel& ww) {
    seen = ww.windowTitle();
    EXPECT_EQ(ww.findChild<QLineEdit*>("txTotal")->text(), "8");
    EXPECT_EQ(ww.findChild<QLineEdit*>("tx4")->text(), "2");
    EXPECT_EQ(ww.findChild<QLineEdit*>("txBallsFaced")->text(), "12");
  });
  QTest::mouseDClick(w->grdBatsmen->viewport(), Qt::LeftButton, Qt::NoModifier, cell(w->grdBatsmen, 1, 1));
  processEvents();
  EXPECT_TRUE(*batsman);
  EXPECT_TRUE(seen.startsWith("Wagon Wheel - ")) << seen.toStdString();

  clickCell(w->grdBowlers, 0, 1);
  auto bowler = whenModal<TfrmWagonWheelBowler>([&](TfrmWagonWheelBowler& ww) {
    seen = ww.windowTitle();
    EXPECT_EQ(ww.findChild<QLineEdit*>("txOversBowled")->text(), display().BowlerOverText(1));
    EXPECT_EQ(ww.findChild<QLineEdit*>("txTotal")->text(), "4");
  });
  action("mnuBowlerWagonWheel")->trigger();
  processEvents();
  EXPECT_TRUE(*bowler);

  auto overs = whenModal<TfrmOversChart>([&](TfrmOversChart& oc) {
    seen = oc.windowTitle();
    EXPECT_EQ(oc.chart().barCount(), 2);
    EXPECT_TRUE(oc.chart().barsNamed("Series1")->title.startsWith("Overs Chart - "));
  });
  action("mnuOversChart")->trigger();
  processEvents();
  EXPECT_TRUE(*overs);
  EXPECT_EQ(seen, "Overs Chart");
  EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.texts().join(u'|').toStdString();
}

}  // namespace
}  // namespace th::test
