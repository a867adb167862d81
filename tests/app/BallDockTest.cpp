// The ball window docks beside the card, over the navigator and the overs list, leaving the batting
// card and the bowling analysis in view; moved by hand it opens where it was left, in this run and
// the next, and put back on its place it docks again.
#include "BallEntryFixture.h"
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

#include "widgets/fmExtStringGrid.h"

namespace th::test {
namespace {

QRect globalRect(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

TEST_F(BallEntryWindow, DocksBesideTheCardAndRemembersWhereTheScorerLeftIt) {
  open();
  w->resize(1366, 768);
  processEvents();
  const QRect area = w->BallDockArea();
  QRect docked;
  inOver(0, bowl[0], [&](TfrmBall& f) {
    EXPECT_TRUE(f.Docked());
    docked = f.geometry();
    // Beside the card: the batting card and the bowling analysis stay in view.
    EXPECT_FALSE(docked.intersects(globalRect(w->grdBatsmen))) << "over the batting card";
    EXPECT_FALSE(docked.intersects(globalRect(w->grdBowlers))) << "over the bowling analysis";
    EXPECT_EQ(docked.left(), area.left());
    EXPECT_LE(docked.right(), globalRect(w->grdBatsmen).left());
    // Every control of the entry is inside the window.
    for (QWidget* c : {static_cast<QWidget*>(f.cboBatsman), static_cast<QWidget*>(f.ww), static_cast<QWidget*>(f.btnClose)})
      EXPECT_TRUE(f.rect().contains(QRect(c->mapTo(&f, QPoint(0, 0)), c->size()))) << c->objectName().toStdString();
  });
  EXPECT_EQ(Settings::read(Hive::User, QStringLiteral("BallPosition")), QString()) << "left docked";
  // On a laptop's 768 pixels the docked window fits below the main window's tool bar with room
  // for four balls of the over (stacked one above the other, the groups did not).
  inOver(0, bowl[0], [&](TfrmBall& f) {
    const int title = f.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &f);
    const int fourBalls = 4 * f.grdBall->verticalHeader()->defaultSectionSize() + f.grdBall->horizontalHeader()->height();
    EXPECT_LE(area.top() + title + f.minimumSizeHint().height() + fourBalls, 768)
        << "minimum height " << f.minimumSizeHint().height() << " below " << area.top();
  });

  // Moved well away by the scorer: it opens there again, not docked.
  const QPoint away = docked.topLeft() + QPoint(300, 40);
  inOver(0, bowl[1], [&](TfrmBall& f) {
    f.move(away);
    processEvents();
  });
  inOver(0, bowl[1], [&](TfrmBall& f) {
    EXPECT_FALSE(f.Docked());
    EXPECT_EQ(f.pos(), away);
  });
  // The next run too.
  w->close();
  w.reset();
  start();
  openInnings(m.season, m.grade, m.match, innings);
  w->resize(1366, 768);
  processEvents();
  inOver(0, bowl[1], [&](TfrmBall& f) {
    EXPECT_EQ(f.pos(), away);
    // Put back on its docked place.
    f.move(w->BallDockArea().topLeft());
    processEvents();
  });
  inOver(0, bowl[1], [&](TfrmBall& f) { EXPECT_TRUE(f.Docked()); });
}

}  // namespace
}  // namespace th::test
