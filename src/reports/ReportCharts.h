#pragma once
// The charts of the player reports as data (what is plotted, its order, colours and labels) and
// their drawing with QPainter, so the same chart goes into a printed page, a PDF of tallyhawk-cli
// or a test's image.
#include <QColor>
#include <QRectF>
#include <QString>

#include <vector>

#include "reports/PlayerStatistics.h"

class QPainter;

namespace th {

struct ChartSlice {
  QString label;  // padded to the pie's label width
  int value = 0;
  QColor colour;
};

struct PieChart {
  QString title;
  QString legendTitle;
  std::vector<ChartSlice> slices;  // only counts above 0, in their fixed order
};

struct BarSegment {
  int value = 0;
  QColor colour;
};

struct BarPoint {
  QString label;                     // the innings' start date
  std::vector<BarSegment> segments;  // stacked from the axis up
};

struct BarChart {
  QString title;
  QString bottomTitle;
  QString leftTitle;
  std::vector<BarPoint> bars;
  // A line over the bars (the running average); empty for none, else one value per bar with
  // negative values not plotted.
  std::vector<double> line;
  int lineMarkStep = 1;  // every how many points the line's value is written
  double barWidth = 0.7;  // share of a bar's slot
};

// The label width of a pie: 11 less the digits of its largest count.
int PieLabelWidth(const QList<int>& counts);

PieChart RunsPie(const PlayerBatting& b);
// `briefs`: DISMISSAL.txBrief by code.
PieChart BattingDismissalsPie(const PlayerBatting& b, const QHash<int, QString>& briefs);
// With allGrades the running average line is left out (grades differ too much to average).
BarChart BattingBars(const PlayerBatting& b, bool allGrades);
PieChart WicketsPie(const PlayerBowling& b);
PieChart BowlingDismissalsPie(const PlayerBowling& b);
BarChart BowlingBars(const PlayerBowling& b);

// Draws into `rect`; `px` is the size of a 96 dpi screen pixel in the painter's units.
void DrawPie(QPainter& p, const QRectF& rect, const PieChart& chart, double px);
void DrawBars(QPainter& p, const QRectF& rect, const BarChart& chart, double px);

// The date label of a bar: the short date, with the time when it is not midnight.
QString BarDateLabel(TDateTime date);

}  // namespace th
