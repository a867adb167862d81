// Captions shown whole: a long match caption in the navigator, a long club name in Browse Club, and
// the over window's caption for a bowler without figures.
#include <QHeaderView>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionViewItem>

#include "MainWindowFixture.h"
#include "data/dmCricket.h"
#include "scoring/BallEntry.h"
#include "scoring/fmBall.h"
#include "setup/fmBrowseClub.h"
#include "widgets/fmMaintain.h"

namespace th::test {
namespace {

class Captions : public MainWindowTest {
 protected:
  // The height the tree's style needs for a node's caption wrapped in the row's cell (beside the
  // icon, within the style's margins), as the row is painted; unwrapped, one line's height.
  int neededHeight(QTreeWidgetItem* n, bool wrapped = true) {
    QStyleOptionViewItem opt;
    opt.initFrom(&tree());
    opt.rect = wrapped ? tree().visualItemRect(n) : QRect();
    opt.text = n->text(0);
    opt.font = tree().font();
    opt.fontMetrics = QFontMetrics(opt.font);
    opt.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    opt.features = QStyleOptionViewItem::HasDisplay;
    if (wrapped) opt.features |= QStyleOptionViewItem::WrapText;
    if (!n->icon(0).isNull()) {
      opt.features |= QStyleOptionViewItem::HasDecoration;
      opt.icon = n->icon(0);
      const int small = tree().style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &tree());
      opt.decorationSize = tree().iconSize().isValid() ? tree().iconSize() : QSize(small, small);
    }
    return tree().style()->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), &tree()).height();
  }
  int rowHeight(QTreeWidgetItem* n) { return tree().visualItemRect(n).height(); }

  void SetUp() override {
    MainWindowTest::SetUp();
    m = fb.standardMatch({}, 11);
    fb.connection().executeImmediate(
        QStringLiteral("update CLUB set txDescription = 'Hillton Town Cricket and Social Club' where rfClub = %1").arg(m.home.club));
    fb.connection().executeImmediate(
        QStringLiteral("update VENUE set txDescription = 'Queen''s Park Oval, Port of Spain' where rfVenue = %1").arg(m.venue.venue));
    innings = fb.innings(m);
    bowl = fb.inningsSide(innings, m.opposition);
    fb.inningsSide(innings, m.home);
  }
  StandardMatch m;
  int innings = 0;
  std::vector<int> bowl;
};

}  // namespace

TEST_F(Captions, ALongMatchCaptionWrapsInTheNavigatorInsteadOfBeingCut) {
  Settings::write(Hive::User, QStringLiteral("TV_Width"), QStringLiteral("275"));
  start();
  openInnings(m.season, m.grade, m.match, innings);
  QTreeWidgetItem* match = node(nlMatch, m.match);
  const QString caption = match->text(0);
  ASSERT_TRUE(caption.startsWith("Hillton Town Cricket and Social Club V ")) << caption.toStdString();
  const QFontMetrics fm = tree().fontMetrics();
  const QRect row = tree().visualItemRect(match);
  ASSERT_GT(fm.horizontalAdvance(caption), row.width()) << "the caption is longer than the tree is wide";
  // Its lines, in the width the tree paints it in, fit the row's height; nothing is out of sight
  // sideways.
  EXPECT_GE(neededHeight(match), neededHeight(match, false) + fm.height());
  EXPECT_EQ(rowHeight(match), neededHeight(match));
  EXPECT_EQ(tree().horizontalScrollBar()->maximum(), 0);
}

// The navigator's pane dragged wider, then narrower than it started: the long caption gives its
// extra lines back, then takes more, as the rows are laid out for the width they have now.
TEST_F(Captions, TheNavigatorsRowsFollowTheSplitterWhenItIsDragged) {
  Settings::write(Hive::User, QStringLiteral("TV_Width"), QStringLiteral("400"));
  start();
  w->resize(1900, 800);
  processEvents();
  openInnings(m.season, m.grade, m.match, innings);
  QTreeWidgetItem* match = node(nlMatch, m.match);
  const int oneLine = neededHeight(match, false);
  auto needed = [&] { return neededHeight(match); };
  auto row = [&] { return rowHeight(match); };
  // The splitter's handle between the navigator and the overs, dragged by the mouse.
  QSplitter* split = w->findChild<QSplitter*>(QStringLiteral("splMain"));
  ASSERT_NE(split, nullptr);
  auto dragTo = [&](int width) {
    QSplitterHandle* handle = split->handle(1);
    const QPoint from = handle->rect().center();
    const QPoint to = from + QPoint(width - w->treeWidth(), 0);
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), handle->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, to);
    processEvents();
  };
  const int start = needed();
  ASSERT_GT(start, oneLine) << "the caption wraps in the pane it starts with";
  EXPECT_EQ(row(), start);
  dragTo(900);
  ASSERT_GT(w->treeWidth(), 800) << "the drag widened the pane";
  ASSERT_EQ(needed(), oneLine) << "the caption fits the wide pane on one line";
  EXPECT_EQ(row(), oneLine) << "the row gave its extra lines back";
  dragTo(260);
  ASSERT_LT(w->treeWidth(), 300) << "the drag narrowed the pane";
  ASSERT_GT(needed(), start);
  EXPECT_EQ(row(), needed()) << "the row took the lines the narrower pane needs";
  // At every width on the way the row is as tall as its caption needs where it is painted, so
  // none is cut short with "...".
  for (int width = 240; width <= 900; width += 15) {
    dragTo(width);
    EXPECT_EQ(row(), needed()) << "at a pane of " << w->treeWidth() << " pixels";
  }
}

TEST_F(Captions, BrowseClubFitsItsColumnsToEveryClubAddedSince) {
  // The list opens with short names only.
  fb.connection().executeImmediate(QStringLiteral("update CLUB set txDescription = txBrief"));
  start();
  TfrmBrowseClub b(w->dfmCricket()->dbCricket, prompter);
  b.Open();
  b.show();
  processEvents();
  const QString longName = QStringLiteral("Hillton Town Cricket and Athletic Club");
  auto ran = whenModal<TfrmMaintain>([&](TfrmMaintain& mw) {
    type(mw.findChild<QLineEdit*>(QStringLiteral("txBrief")), QStringLiteral("BUCAA"));
    type(mw.findChild<QLineEdit*>(QStringLiteral("txDescription")), longName);
    mw.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
  });
  b.btnNew->click();
  ASSERT_TRUE(*ran);
  QTableView* grid = b.findChild<QTableView*>();
  ASSERT_NE(grid, nullptr);
  EXPECT_GE(grid->columnWidth(1), grid->fontMetrics().horizontalAdvance(longName)) << "the description is shown whole";
  EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.texts().join(u'|').toStdString();
}

TEST_F(Captions, TheOverWindowOfABowlerWithoutFiguresHasNoEmptyBrackets) {
  start();
  openInnings(m.season, m.grade, m.match, innings);
  TfrmBall f(*w->dfmCricket(), prompter, w.get());
  f.Open(innings, 0, QString(), bowl[0]);
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Over 1 from Pavilion End - ") + f.entry().BowlerName(bowl[0]));
  TfrmBall g(*w->dfmCricket(), prompter, w.get());
  g.Open(innings, 0, QStringLiteral("0.0"), bowl[0]);
  EXPECT_TRUE(g.windowTitle().endsWith(QStringLiteral(" (0.0)")));
}

}  // namespace th::test
