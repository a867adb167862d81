#pragma once
// A Qt Charts view of a ChartSpec: bars (stacked or side by side), lines, a legend of the titled
// series, and over them what Qt Charts has no series for: the wicket bubbles with their numbers,
// the value marks and the depth of a 3-D view.
#include <QtCharts/QChartView>

class QCategoryAxis;
class QValueAxis;

#include "charts/ChartSpec.h"

namespace th {

class TChartView : public QChartView {
  Q_OBJECT
 public:
  explicit TChartView(QWidget* parent = nullptr);

  void setSpec(const ChartSpec& spec);
  const ChartSpec& spec() const { return spec_; }

  // Where bar i's bar of series `bars` stands, in view coordinates (empty when not shown).
  QRectF barRect(int bars, int i) const;
  // The legend as last laid out (each entry's box and title, in view coordinates), and the
  // wicket numbers' marks as last painted.
  std::vector<QRectF> legendRects() const;
  const std::vector<QRectF>& bubbleMarks() const { return bubbleMarks_; }
  QValueAxis* rightAxis() const { return right_; }

 protected:
  void drawForeground(QPainter* painter, const QRectF& rect) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  QPointF toView(double x, double y) const;
  QPointF toViewRight(double x, double y) const;
  // The legend under the plot, in rows so that every title shows whole (Qt Charts' own legend
  // cuts long titles short): the chart's bottom margin is kept for it.
  void layOutLegend();
  LegendLayout legend_;
  std::vector<QRectF> bubbleMarks_;
  QValueAxis* right_;
  // The over numbers under the bars, thinned out so that they never run into each other.
  void labelBars();
  // The axes stay for the life of the view (Qt Charts leaves deleted axes painted).
  QCategoryAxis* x_;
  QValueAxis* y_;
  ChartSpec spec_;
  QAbstractSeries* anchor_ = nullptr;  // a series on both axes, for mapping values to positions
  double barWidth_ = 0.7;
};

}  // namespace th
