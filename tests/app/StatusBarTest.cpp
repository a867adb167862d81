// The status bands on a window narrower than their panels.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/StatusBar.h"

namespace th::test {

TEST(StatusBar, PanelsGiveWayWithoutOverlappingAndCutTextKeepsItsTooltip) {
  TStatusBar bar;
  bar.addPanel(QStringLiteral(" Match: Australia V Sri Lanka"), 200);
  bar.addPanel(QStringLiteral(" Played At: SuperSport Park, Centurion"), 300);
  bar.addPanel(QStringLiteral(" Run Rate: 4.68"), 50);
  for (const int width : {900, 260}) {
    SCOPED_TRACE(width);
    bar.resize(width, 30);
    bar.show();
    QApplication::processEvents();
    (void)bar.grab();  // paints, as the screen would
    for (int i = 0; i < bar.panelCount(); ++i) {
      const QRect g = bar.panel(i)->geometry();
      EXPECT_LE(g.right(), width) << "panel " << i << " inside the bar";
      if (i + 1 < bar.panelCount()) EXPECT_LT(g.right(), bar.panel(i + 1)->geometry().left()) << "panel " << i;
    }
    QLabel* played = bar.panel(1);
    const bool cut = played->width() < played->fontMetrics().horizontalAdvance(played->text());
    EXPECT_EQ(cut, width < 900);
    EXPECT_EQ(played->toolTip(), cut ? played->text() : QString());
  }
  // Wide enough: the panels keep their designed widths, the last takes the rest.
  bar.resize(900, 30);
  QApplication::processEvents();
  EXPECT_EQ(bar.panel(0)->width(), 200);
  EXPECT_GT(bar.panel(2)->width(), 50);
}

}  // namespace th::test
