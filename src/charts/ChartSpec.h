#pragma once
// A bar-and-line chart as plain data: the strip under a wagon wheel and the overs chart are built
// as a ChartSpec from their series, shown on screen by a chart view and painted onto paper or an
// image by PaintChart. x runs over the bars: point i of every series stands over bar i.
#include <QColor>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QFont;
class QPaintDevice;
class QPainter;

namespace th {

struct ChartBars {
  QString name;   // the series' name ("Series1", "Overs")
  QString title;  // shown in the legend
  std::vector<std::optional<double>> values;  // empty: an empty point
  QColor colour;
  bool visible = true;
  bool showValues = false;
  bool inLegend = true;
};

struct ChartLine {
  enum class Marker { None, SmallDots, Circles };
  QString name;
  QString title;
  std::vector<double> values;
  QColor colour;
  Marker marker = Marker::None;
  bool visible = true;
  bool showValues = false;
  int valueDecimals = 0;  // value marks "#,##0.00" have 2
  bool inLegend = true;
  bool rightAxis = false;  // measured on the right axis (a rate beside the runs)
};

// A wicket bubble: centre and radius in the units of the left axis, x over bar x.
struct ChartBubble {
  double x = 0;
  double y = 0;
  double radius = 0;
  QString label;
  QColor colour;
};

struct ChartBubbles {
  QString name;
  std::vector<ChartBubble> bubbles;
  bool visible = true;
};

struct ChartSpec {
  QString title;  // empty: none
  QString bottomTitle = QStringLiteral("Overs");
  QString leftTitle = QStringLiteral("Runs");
  QString rightTitle;  // the right axis, shown while a line on it is
  QStringList labels;  // the label of each bar (its over number)
  bool stacked = false;  // bar series stacked (else side by side)
  std::vector<ChartBars> bars;
  std::vector<ChartLine> lines;
  std::vector<ChartBubbles> bubbles;
  bool legend = false;
  bool threeD = false;
  bool shine = false;  // bars filled with a gradient
  // Background: a vertical gradient from `gradientStart` to `gradientEnd`, else white.
  bool gradient = false;
  QColor gradientStart = QColor(255, 255, 255);
  QColor gradientEnd = QColor(192, 192, 192);
  int pointsPerPage = 0;  // at least this many bar places across (0: as many as there are bars)

  int barCount() const { return static_cast<int>(labels.size()); }
  // The top of the left axis: the largest value shown (stacked bars summed, bubbles to their
  // top), at least 1.
  double maximum() const;
  // The top of the right axis (at least 1), and whether a line on it is shown.
  double rightMaximum() const;
  bool hasRightAxis() const;
  // The legend's entries: the titles of the series shown and in the legend, bars first.
  struct LegendEntry {
    QString title;
    QColor colour;
  };
  std::vector<LegendEntry> legendEntries() const;
  const ChartBars* barsNamed(const QString& name) const;
  const ChartLine* lineNamed(const QString& name) const;
  const ChartBubbles* bubblesNamed(const QString& name) const;
};

// The step of the left axis' labels: 1, 2, 5, 10, 20 … so that about `wanted` labels fit.
double AxisStep(double maximum, int wanted);

// Paints the chart filling `rect` (painter units). `pixel` is the size of a 96-dpi screen pixel in
// painter units: fonts, pens and the 3-D depth scale with it, so the same chart is as legible on
// an A4 page as on the screen.
void PaintChart(QPainter& painter, const QRectF& rect, const ChartSpec& spec, double pixel = 1.0,
                std::vector<QRectF>* bubbleMarks = nullptr);

// The legend in rows across `width`, each entry whole: entries that do not fit go to a new row.
// Rectangles are relative to the legend's top left; the height is that of all rows.
struct LegendLayout {
  std::vector<QRectF> entries;  // of each legend entry: its box and its title
  double height = 0;
};
LegendLayout LayOutLegend(const std::vector<ChartSpec::LegendEntry>& entries, const QFont& font, double width, double pixel,
                          const QPaintDevice* device = nullptr);
void PaintLegend(QPainter& painter, QPointF topLeft, const std::vector<ChartSpec::LegendEntry>& entries, const LegendLayout& layout,
                 double pixel);

// The pieces every view of a chart draws alike (painter units; `pixel` as above).
// A wicket bubble of `radius` about `centre`, its number in a small mark beside it. The mark
// keeps clear of the marks already drawn (`taken`, to which it is added): it moves up past them,
// so that the numbers of wickets close together never run into each other ("2" beside "7").
void PaintBubble(QPainter& painter, QPointF centre, double radius, const ChartBubble& bubble, double pixel,
                 std::vector<QRectF>* taken = nullptr);
// A value mark: the text on a small white label just above `at`.
void PaintValueMark(QPainter& painter, QPointF at, const QString& text, double pixel);
// The top and side faces of a bar seen in 3-D, `depth` deep up and to the right.
void PaintBarDepth(QPainter& painter, const QRectF& bar, const QColor& colour, double depth, double pixel);
// The text of a value mark: whole runs, or a rate with its decimals.
QString ChartValueText(double value, int decimals);

}  // namespace th
