// The chart windows offscreen over a real innings: what their boxes show against the figures of
// the match file, redrawing on a change, the comparison list, and printing through the preview.
// With TALLYHAWK_SCREENSHOT_DIR set, the windows and their printed pages are written there as pictures.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QPainter>
#include <QtCharts/QValueAxis>

#include <set>

#include "charts/ChartRows.h"
#include "charts/WagonWheel.h"
#include "charts/fmChartView.h"
#include "charts/fmOversChart.h"
#include "charts/fmWagonWheel.h"
#include "charts/fmWagonWheelBowler.h"
#include "data/dmCricket.h"
#include "print/fmReportPreview.h"
#include "setup/WidgetSupport.h"
#include "support/Cricsheet.h"
#include "support/FixtureBuilder.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"

using namespace th;
using namespace th::test;

namespace {

void shoot(QWidget& w, const QString& name) {
  const QString dir = qEnvironmentVariable("TALLYHAWK_SCREENSHOT_DIR");
  if (dir.isEmpty()) return;
  QDir().mkpath(dir);
  QApplication::processEvents();
  EXPECT_TRUE(w.grab().toImage().save(QDir(dir).filePath(name + ".png")));
}

void shootPage(const ReportDocument& doc, const QString& name) {
  const QString dir = qEnvironmentVariable("TALLYHAWK_SCREENSHOT_DIR");
  if (dir.isEmpty()) return;
  QDir().mkpath(dir);
  EXPECT_TRUE(ReportRenderer::pageImage(doc, 0, 110).save(QDir(dir).filePath(name + ".png")));
}

// The 2019 World Cup final loaded ball by ball, with a data module on it.
class ChartWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    widgetApp();
    match = loadCricsheet(fb, cricsheetFile("odi_2019_wc_final_eng_v_nz.json"));
    dm.Connect(db.path());
    details.HomeClub = match.innings[0].team;
    details.OppositionClub = match.innings[0].opposition;
    details.Venue = QStringLiteral("Lord's");
    details.StartDate = QStringLiteral("14/07/2019");
    details.EndDate = QStringLiteral("14/07/2019");
    details.InningsCaption = QStringLiteral("1 of ") + match.innings[0].team;
    details.SeasonCaption = QStringLiteral("2019");
    details.GradeCaption = QStringLiteral("World Cup");
    details.Duration = QStringLiteral("210 minutes");
    details.RunRate = QStringLiteral("4.82");
  }
  void TearDown() override {
    SetReportPreviewHandler({});
    dm.Disconnect();
  }

  TestDb db;
  FixtureBuilder fb{db.conn()};
  ScriptedPrompter prompter;
  TdfmCricket dm{prompter};
  CricsheetMatch match;
  TMatchDetails details;
};

}  // namespace

TEST_F(ChartWindows, BatsmansWheelShowsHisFiguresAndRedrawsOnAChangeOfColour) {
  const CardInnings& inn = match.innings[0];
  const CardBatter& top = *std::max_element(inn.batters.begin(), inn.batters.end(),
                                            [](const CardBatter& a, const CardBatter& b) { return a.runs < b.runs; });
  TfrmWagonWheel w(dm, prompter, nullptr);
  w.SetUp(inn.innings, top.teamPlayer, details, top.name);
  w.show();
  QApplication::processEvents();
  EXPECT_EQ(w.windowTitle(), "Wagon Wheel - " + top.name);
  EXPECT_EQ(child<QLineEdit>(w, "txTotal")->text(), QString::number(top.runs));
  EXPECT_EQ(child<QLineEdit>(w, "txBallsFaced")->text(), QString::number(top.balls));
  EXPECT_EQ(child<QLineEdit>(w, "tx4")->text(), QString::number(top.fours));
  EXPECT_EQ(child<QLineEdit>(w, "tx6")->text(), QString::number(top.sixes));
  // One token per delivery he faced, overs apart.
  const QString record = child<QTextEdit>(w, "txtBalls")->toPlainText();
  EXPECT_EQ(record, RecordText(w.wheel().record));
  std::set<int> overs;
  for (const th::BallRow& row : WheelRows(ReadInningsRows(dm, inn.innings), top.teamPlayer, false)) overs.insert(row.inOver);
  EXPECT_EQ(record.count(u'|') + 1, static_cast<int>(overs.size()));
  EXPECT_FALSE(child<QLabel>(w, "ww")->pixmap().isNull());
  // The match file holds no shot directions: the wheel draws none and says so.
  EXPECT_TRUE(w.wheel().strokes.empty());
  EXPECT_EQ(w.wheel().withoutDirection, static_cast<int>(WheelRows(ReadInningsRows(dm, inn.innings), top.teamPlayer, false).size()));
  const WheelPicture picture = WheelPictureOf(w.wheel(), QSize(400, 400), 1.0, WheelColours{});
  EXPECT_TRUE(picture.strokes.empty());
  ASSERT_TRUE(picture.noShotData.has_value());
  EXPECT_EQ(picture.noShotData->text, kNoShotData);
  EXPECT_EQ(child<TChartView>(w, "chtStrip")->spec().title, "Batsman's Runs");
  EXPECT_EQ(child<TChartView>(w, "chtStrip")->spec().barCount(), inn.overRows);
  EXPECT_TRUE(prompter.shown.isEmpty());

  // A new colour for fours reaches the record and the strip at once.
  auto* fours = child<QComboBox>(w, "cbo4");
  fours->setCurrentIndex(fours->findText("Lime"));
  EXPECT_TRUE(child<QTextEdit>(w, "txtBalls")->toHtml().contains("#00ff00"));
  auto* batter = child<QComboBox>(w, "cboBatter");
  batter->setCurrentIndex(batter->findText("Fuchsia"));
  EXPECT_EQ(child<TChartView>(w, "chtStrip")->spec().barsNamed("Overs")->colour, QColor(255, 0, 255));
  child<QCheckBox>(w, "cbo3d")->setChecked(true);
  EXPECT_TRUE(child<TChartView>(w, "chtStrip")->spec().threeD);
  w.resize(1200, 760);
  shoot(w, "wagon-wheel");

  // Print: the preview gets the page, and the window is enabled again afterwards.
  ReportDocument printed;
  QString caption;
  SetReportPreviewHandler([&](const ReportDocument& d, const QString& c) {
    printed = d;
    caption = c;
    EXPECT_FALSE(w.isEnabled());
  });
  QTest::mouseClick(child<QPushButton>(w, "btnPrint"), Qt::LeftButton);
  EXPECT_TRUE(w.isEnabled());
  EXPECT_EQ(printed.title, "Statistics for Batsman " + top.name);
  EXPECT_TRUE(printed.landscape);
  ASSERT_EQ(printed.headerLines.size(), 2);
  EXPECT_TRUE(printed.headerLines[0].startsWith("Match: " + details.HomeClub + " V " + details.OppositionClub));
  EXPECT_TRUE(printed.headerLines[1].contains("Grade: World Cup"));
  EXPECT_EQ(ReportRenderer::pageCount(printed), 1);
  shootPage(printed, "wagon-wheel-print");
}

TEST_F(ChartWindows, BowlersWheelTakesTheOversTextAndCountsHisWickets) {
  const CardInnings& inn = match.innings[1];
  const CardBowler& best = *std::max_element(inn.bowlers.begin(), inn.bowlers.end(),
                                             [](const CardBowler& a, const CardBowler& b) { return a.wickets < b.wickets; });
  TfrmWagonWheelBowler w(dm, prompter, nullptr);
  w.SetUp(inn.innings, best.teamPlayer, best.overs(), details, best.name);
  w.show();
  QApplication::processEvents();
  EXPECT_EQ(w.windowTitle(), "Wagon Wheel - " + best.name);
  EXPECT_EQ(child<QLineEdit>(w, "txOversBowled")->text(), best.overs());
  EXPECT_EQ(child<QLineEdit>(w, "txWickets")->text(), QString::number(best.wickets));
  EXPECT_EQ(child<QLineEdit>(w, "txTotal")->text(), QString::number(best.runs));
  EXPECT_NE(w.findChild<QComboBox*>("cboBowler"), nullptr);
  EXPECT_EQ(child<TChartView>(w, "chtStrip")->spec().title, "Bowling Spells");
  w.resize(1200, 760);
  shoot(w, "wagon-wheel-bowler");

  ReportDocument printed;
  SetReportPreviewHandler([&](const ReportDocument& d, const QString&) { printed = d; });
  QTest::mouseClick(child<QPushButton>(w, "btnPrint"), Qt::LeftButton);
  EXPECT_EQ(printed.title, "Statistics for Bowler " + best.name);
  shootPage(printed, "wagon-wheel-bowler-print");
}

TEST_F(ChartWindows, OversChartComparesTheOtherInningsOfTheMatch) {
  const CardInnings& inn = match.innings[0];
  TfrmOversChart w(dm, prompter, nullptr);
  w.SetUp(details, inn.innings);
  auto* list = child<QComboBox>(w, "cbInnings");
  // The other innings of the final (the second and the super overs), first one chosen.
  ASSERT_GE(list->count(), 1);
  EXPECT_EQ(list->currentIndex(), 0);
  EXPECT_EQ(list->currentText(), "2 of " + match.innings[1].team);
  w.show();
  QApplication::processEvents();
  const ChartSpec& c = w.chart();
  ASSERT_NE(c.barsNamed("Series6"), nullptr);
  EXPECT_TRUE(c.barsNamed("Series6")->visible);
  EXPECT_EQ(c.barsNamed("Series1")->title, "Overs Chart - " + details.InningsCaption);
  EXPECT_FALSE(c.lineNamed("Series2")->visible);
  // Both "Overs" over fifty bars: the bar bubbles shrink by 0.8 and stand beside their bars.
  double highest = 0;
  for (const char* bars : {"Series1", "Series6"})
    for (const auto& v : c.barsNamed(bars)->values) highest = std::max(highest, v.value_or(0));
  const ChartBubble& first = c.bubblesNamed("Series5")->bubbles.at(0);
  EXPECT_DOUBLE_EQ(first.radius, 0.012 * highest * 0.8);
  EXPECT_DOUBLE_EQ(first.x, std::round(first.x + 0.8 * first.radius) - 0.8 * first.radius);
  child<QCheckBox>(w, "cbxTotal")->setChecked(true);
  child<QCheckBox>(w, "cbxTotal2")->setChecked(true);
  EXPECT_TRUE(w.chart().lineNamed("Series2")->visible);
  EXPECT_EQ(w.chart().lineNamed("Series2")->values.back(), inn.total);
  EXPECT_TRUE(w.chart().lineNamed("Series7")->visible);
  w.resize(1200, 720);
  shoot(w, "overs-chart");

  ReportDocument printed;
  SetReportPreviewHandler([&](const ReportDocument& d, const QString&) { printed = d; });
  QTest::mouseClick(child<QPushButton>(w, "btnPrint"), Qt::LeftButton);
  EXPECT_EQ(printed.title, "Overs Chart");
  ASSERT_EQ(printed.headerLines.size(), 2);
  EXPECT_TRUE(printed.headerLines[1].endsWith("Duration: 210 minutes    Run Rate: 4.82"));
  shootPage(printed, "overs-chart-print");
}

TEST_F(ChartWindows, AMatchOfOneInningsHasNothingToCompare) {
  StandardMatch m = fb.standardMatch();
  const int innings = fb.innings(m.match, m.home.team, m.opposition.team);
  fb.commit();
  TfrmOversChart w(dm, prompter, nullptr);
  w.SetUp(details, innings);
  EXPECT_EQ(child<QComboBox>(w, "cbInnings")->count(), 0);
  EXPECT_FALSE(child<QCheckBox>(w, "cbxOvers2")->isChecked());
  w.show();
  QApplication::processEvents();
  // Ticking a compared box with nothing to compare leaves it unticked; no deliveries, no bars.
  child<QCheckBox>(w, "cbxTotal2")->setChecked(true);
  EXPECT_FALSE(child<QCheckBox>(w, "cbxTotal2")->isChecked());
  EXPECT_EQ(w.chart().barCount(), 0);
  EXPECT_EQ(w.chart().barsNamed("Series6"), nullptr);

  // A player of an innings without deliveries: an empty field, zero boxes, an empty strip.
  const std::vector<int> side = fb.inningsSide(innings, m.home);
  fb.commit();
  TfrmWagonWheel ww(dm, prompter, nullptr);
  ww.SetUp(innings, side[3], details, QStringLiteral("Nobody Batted"));
  ww.show();
  QApplication::processEvents();
  EXPECT_TRUE(ww.wheel().strokes.empty());
  for (const char* box : {"txBallsFaced", "tx6", "tx4", "txDots", "txTotal"}) EXPECT_EQ(child<QLineEdit>(ww, box)->text(), "0") << box;
  EXPECT_EQ(child<TChartView>(ww, "chtStrip")->spec().barCount(), 0);
  EXPECT_FALSE(child<QLabel>(ww, "ww")->pixmap().isNull());
  shoot(ww, "wagon-wheel-empty");
  EXPECT_TRUE(prompter.shown.isEmpty());
}

// Everything of both innings on show: the run rate stands on an axis of its own (not flat along
// the bottom of the runs), the legend names every line whole, and the wicket numbers beside the
// bubbles never touch.
TEST_F(ChartWindows, OversChartWithEveryLineStaysReadable) {
  const CardInnings& inn = match.innings[0];
  TfrmOversChart w(dm, prompter, nullptr);
  w.SetUp(details, inn.innings);
  for (const char* box : {"cbxTotal", "cbxRunRate", "cbxTotal2", "cbxRunRate2"}) child<QCheckBox>(w, box)->setChecked(true);
  for (const QSize size : {QSize(1200, 720), QSize(900, 600)}) {
    SCOPED_TRACE(size.width());
    w.resize(size);
    w.show();
    QApplication::processEvents();
    auto* view = child<TChartView>(w, "chtOvers");
    view->grab();  // paints, laying out the marks

    // The rates on the right axis, whose range is theirs.
    const ChartSpec& c = w.chart();
    double fastest = 0;
    for (const char* line : {"Series3", "Series8"}) {
      ASSERT_TRUE(c.lineNamed(line)->rightAxis) << line;
      for (double v : c.lineNamed(line)->values) fastest = std::max(fastest, v);
    }
    ASSERT_TRUE(view->rightAxis()->isVisible());
    EXPECT_EQ(view->rightAxis()->titleText(), "Run Rate");
    EXPECT_GE(view->rightAxis()->max(), fastest);
    EXPECT_LT(view->rightAxis()->max(), 2 * fastest + 1);
    for (QAbstractSeries* s : view->chart()->series())
      if (s->objectName() == "Series3") {
        const auto axes = s->attachedAxes();
        EXPECT_TRUE(std::find(axes.begin(), axes.end(), view->rightAxis()) != axes.end());
      }
    EXPECT_GT(c.maximum(), inn.total - 1);  // the runs' axis still reaches the total

    // Every legend title whole, inside the view, no entry over another.
    const auto entries = c.legendEntries();
    const std::vector<QRectF> rects = view->legendRects();
    ASSERT_EQ(rects.size(), entries.size());
    ASSERT_EQ(entries.size(), 6u);
    const QFontMetricsF fm(view->font());
    for (size_t i = 0; i < rects.size(); ++i) {
      EXPECT_GE(rects[i].width(), fm.horizontalAdvance(entries[i].title)) << entries[i].title.toStdString();
      EXPECT_TRUE(QRectF(view->rect()).contains(rects[i])) << entries[i].title.toStdString();
      for (size_t j = 0; j < i; ++j) EXPECT_FALSE(rects[i].intersects(rects[j])) << i << " " << j;
    }

    // The wicket numbers, on the bars and on the lines, none touching another.
    const std::vector<QRectF>& marks = view->bubbleMarks();
    EXPECT_EQ(marks.size(), 2 * (8 + 10u));  // New Zealand lost eight wickets, England ten
    for (size_t i = 0; i < marks.size(); ++i)
      for (size_t j = 0; j < i; ++j) EXPECT_FALSE(marks[i].intersects(marks[j])) << i << " " << j;
    shoot(w, QStringLiteral("overs-chart-every-line-%1").arg(size.width()));
  }

  // On paper alike.
  QImage page(1754, 1240, QImage::Format_RGB32);
  QPainter p(&page);
  std::vector<QRectF> printed;
  PaintChart(p, QRectF(0, 0, 1754, 1240), w.chart(), 1.5, &printed);
  p.end();
  EXPECT_EQ(printed.size(), 2 * (8 + 10u));
  for (size_t i = 0; i < printed.size(); ++i)
    for (size_t j = 0; j < i; ++j) EXPECT_FALSE(printed[i].intersects(printed[j])) << i << " " << j;
}
