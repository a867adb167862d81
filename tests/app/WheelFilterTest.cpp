// The mouse wheel moves the selection as the arrow keys do.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

#include "AppEnvironment.h"
#include "widgets/fmExtStringGrid.h"
#include "app/WheelFilter.h"

namespace th::test {
namespace {

void turn(QWidget* w, QPoint angle, Qt::ScrollPhase phase = Qt::NoScrollPhase) {
  const QPointF at(10, 10);
  QWheelEvent e(at, w->mapToGlobal(at.toPoint()), QPoint(), angle, Qt::NoButton, Qt::NoModifier, phase, false);
  QApplication::sendEvent(w, &e);
}

TEST(WheelFilter, TheWheelBecomesUpOrDownForTheFocusedControl) {
  app();
  TWheelToArrowFilter filter;
  qApp->installEventFilter(&filter);
  TExtStringGrid g;
  g.setColCount(3);
  g.setRowCount(20);
  g.resize(300, 200);
  g.show();
  g.activateWindow();
  g.setFocus();
  processEvents();
  ASSERT_EQ(QApplication::focusWidget(), &g);
  g.setCurrentIndex(g.model()->index(5, 1));

  const struct {
    QPoint angle;
    Qt::ScrollPhase phase;
    int row;  // current body row afterwards
  } steps[] = {
      {{0, 120}, Qt::NoScrollPhase, 4},     // away from the user: Up
      {{0, 120}, Qt::NoScrollPhase, 3},
      {{0, -120}, Qt::NoScrollPhase, 4},    // towards: Down
      {{0, 0}, Qt::NoScrollPhase, 5},       // no delta: Down
      {{0, 15}, Qt::ScrollUpdate, 4},       // a small touchpad step is still one key
      {{0, 0}, Qt::ScrollBegin, 4},         // a gesture's frame turns nothing
      {{0, 0}, Qt::ScrollEnd, 4},
  };
  for (const auto& s : steps) {
    turn(g.viewport(), s.angle, s.phase);
    EXPECT_EQ(g.currentIndex().row(), s.row) << s.angle.y() << " phase " << int(s.phase);
    EXPECT_EQ(g.currentIndex().column(), 1);
  }
  // The grid did not scroll by the wheel itself.
  EXPECT_EQ(g.verticalScrollBar()->value(), 0);
  qApp->removeEventFilter(&filter);
}

}  // namespace
}  // namespace th::test
