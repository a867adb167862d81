#include "charts/fmChartView.h"

#include <QtCharts/QCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QStackedBarSeries>
#include <QtCharts/QValueAxis>
#include <QLinearGradient>

#include <cmath>

namespace th {

TChartView::TChartView(QWidget* parent) : QChartView(parent) {
  setRenderHint(QPainter::Antialiasing, true);
  // Charts here are looked at, not explored: no zoom, no panning.
  setRubberBand(QChartView::NoRubberBand);
  setInteractive(false);
  chart()->setAnimationOptions(QChart::NoAnimation);
  chart()->setMargins(QMargins(4, 4, 4, 4));
  x_ = new QCategoryAxis(this);
  x_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  x_->setGridLineVisible(false);
  x_->setStartValue(-0.5);
  y_ = new QValueAxis(this);
  y_->setTickType(QValueAxis::TicksDynamic);
  y_->setTickAnchor(0);
  chart()->addAxis(x_, Qt::AlignBottom);
  chart()->addAxis(y_, Qt::AlignLeft);
  right_ = new QValueAxis(this);
  right_->setTickType(QValueAxis::TicksDynamic);
  right_->setTickAnchor(0);
  right_->setGridLineVisible(false);
  chart()->addAxis(right_, Qt::AlignRight);
  right_->setVisible(false);
  chart()->legend()->setVisible(false);
}

void TChartView::layOutLegend() {
  const auto entries = spec_.legendEntries();
  legend_ = LayOutLegend(entries, font(), width(), 1.0, this);
  chart()->setMargins(QMargins(4, 4, 4, 4 + static_cast<int>(std::ceil(legend_.height))));
}

std::vector<QRectF> TChartView::legendRects() const {
  std::vector<QRectF> out;
  for (const QRectF& r : legend_.entries) out.push_back(r.translated(0, height() - legend_.height));
  return out;
}

void TChartView::labelBars() {
  for (const QString& l : x_->categoriesLabels()) x_->remove(l);
  const int n = spec_.barCount();
  const int places = std::max({n, spec_.pointsPerPage, 1});
  x_->setRange(-0.5, places - 0.5);
  const double width = std::max(50.0, chart()->plotArea().width());
  const QFontMetrics fm(x_->labelsFont());
  int widest = 0;
  for (const QString& l : spec_.labels) widest = std::max(widest, fm.horizontalAdvance(l));
  const int every = std::max(1, static_cast<int>(std::ceil((widest + 8) * places / width)));
  for (int i = 0; i < n; i += every) x_->append(spec_.labels[i], i);
  // An axis without a single category loses its place in the layout.
  if (n == 0) x_->append(QStringLiteral(" "), 0);
}

void TChartView::resizeEvent(QResizeEvent* e) {
  QChartView::resizeEvent(e);
  layOutLegend();
  labelBars();
}

void TChartView::setSpec(const ChartSpec& spec) {
  spec_ = spec;
  QChart* c = chart();
  c->removeAllSeries();
  c->setTitle(spec.title);
  QFont tf = c->titleFont();
  tf.setBold(true);
  c->setTitleFont(tf);

  if (spec.gradient) {
    QLinearGradient g(0, 0, 0, 1);
    g.setCoordinateMode(QGradient::ObjectBoundingMode);
    g.setColorAt(0, spec.gradientStart);
    g.setColorAt(1, spec.gradientEnd);
    c->setBackgroundBrush(g);
  } else {
    c->setBackgroundBrush(Qt::white);
  }

  QCategoryAxis* x = x_;
  QValueAxis* y = y_;
  x->setTitleText(spec.bottomTitle);
  labelBars();
  const double step = AxisStep(spec.maximum(), 8);
  y->setRange(0, std::ceil(spec.maximum() / step) * step);
  y->setTickInterval(step);
  y->setLabelFormat(step < 1 ? QStringLiteral("%.1f") : QStringLiteral("%d"));
  y->setTitleText(spec.leftTitle);
  const bool right = spec.hasRightAxis();
  right_->setVisible(right);
  if (right) {
    const double rstep = AxisStep(spec.rightMaximum(), 8);
    right_->setRange(0, std::ceil(spec.rightMaximum() / rstep) * rstep);
    right_->setTickInterval(rstep);
    right_->setLabelFormat(rstep < 1 ? QStringLiteral("%.1f") : QStringLiteral("%d"));
    right_->setTitleText(spec.rightTitle);
  }

  auto hideMarker = [c](QAbstractSeries* s) {
    for (QLegendMarker* m : c->legend()->markers(s)) m->setVisible(false);
  };

  QAbstractBarSeries* bars = spec.stacked ? static_cast<QAbstractBarSeries*>(new QStackedBarSeries)
                                          : static_cast<QAbstractBarSeries*>(new QBarSeries);
  bars->setBarWidth(barWidth_);
  int shown = 0;
  for (const ChartBars& b : spec.bars) {
    if (!b.visible) continue;
    auto* set = new QBarSet(b.title);
    set->setObjectName(b.name);
    for (const auto& v : b.values) set->append(v ? *v : 0.0);
    set->setColor(b.colour);
    set->setBorderColor(Qt::black);
    if (spec.shine) {
      QLinearGradient g(0, 0, 1, 0);
      g.setCoordinateMode(QGradient::ObjectBoundingMode);
      g.setColorAt(0, b.colour.lighter(160));
      g.setColorAt(0.45, b.colour);
      g.setColorAt(1, b.colour.darker(150));
      set->setBrush(g);
    }
    bars->append(set);
    ++shown;
  }
  c->addSeries(bars);
  bars->attachAxis(x);
  bars->attachAxis(y);
  anchor_ = bars;
  // Bar sets not titled for the legend leave it.
  for (QLegendMarker* m : c->legend()->markers(bars)) {
    for (const ChartBars& b : spec.bars)
      if (b.visible && b.title == m->label() && !b.inLegend) m->setVisible(false);
  }

  for (const ChartLine& l : spec.lines) {
    if (!l.visible) continue;
    auto* s = new QLineSeries;
    s->setName(l.title);
    s->setObjectName(l.name);
    for (size_t i = 0; i < l.values.size(); ++i) s->append(static_cast<double>(i), l.values[i]);
    s->setPen(QPen(l.colour, 2));
    if (l.marker != ChartLine::Marker::None) {
      s->setPointsVisible(true);
      s->setMarkerSize(l.marker == ChartLine::Marker::Circles ? 6 : 4);
    }
    c->addSeries(s);
    s->attachAxis(x);
    s->attachAxis(right && l.rightAxis ? static_cast<QAbstractAxis*>(right_) : y);
    if (!l.inLegend) hideMarker(s);
  }
  c->legend()->setVisible(false);
  layOutLegend();
  viewport()->update();
}

QPointF TChartView::toView(double x, double y) const {
  return mapFromScene(chart()->mapToScene(chart()->mapToPosition(QPointF(x, y), anchor_)));
}

QPointF TChartView::toViewRight(double x, double y) const {
  // The plot's height measured on the right axis' range.
  const double top = right_->max() > 0 ? right_->max() : 1;
  const QPointF bottom = toView(x, 0);
  const QPointF topLeft = toView(x, y_->max());
  return QPointF(bottom.x(), bottom.y() + (topLeft.y() - bottom.y()) * y / top);
}

QRectF TChartView::barRect(int barsIndex, int i) const {
  std::vector<const ChartBars*> shown;
  int position = -1;
  for (const ChartBars& b : spec_.bars)
    if (b.visible) {
      if (&b == &spec_.bars[static_cast<size_t>(barsIndex)]) position = static_cast<int>(shown.size());
      shown.push_back(&b);
    }
  if (position < 0) return {};
  const ChartBars& b = *shown[static_cast<size_t>(position)];
  if (i >= static_cast<int>(b.values.size()) || !b.values[static_cast<size_t>(i)] || *b.values[static_cast<size_t>(i)] <= 0)
    return {};
  const double v = *b.values[static_cast<size_t>(i)];
  double left = i - barWidth_ / 2, width = barWidth_, base = 0;
  if (spec_.stacked) {
    for (int s = 0; s < position; ++s) {
      const auto& w = shown[static_cast<size_t>(s)]->values;
      if (i < static_cast<int>(w.size()) && w[static_cast<size_t>(i)]) base += std::max(0.0, *w[static_cast<size_t>(i)]);
    }
  } else {
    width = barWidth_ / static_cast<double>(shown.size());
    left += width * position;
  }
  return QRectF(toView(left, base + v), toView(left + width, base)).normalized();
}

void TChartView::drawForeground(QPainter* painter, const QRectF& rect) {
  QChartView::drawForeground(painter, rect);
  if (!anchor_) return;
  // The painter works in scene coordinates; our positions are the view's.
  painter->save();
  painter->resetTransform();
  painter->setRenderHint(QPainter::Antialiasing, true);
  const QRectF plot = QRectF(mapFromScene(chart()->mapToScene(chart()->plotArea())).boundingRect());
  painter->setClipRect(plot.adjusted(-2, -40, 40, 2));
  std::vector<std::pair<QPointF, QString>> marks;
  for (size_t s = 0; s < spec_.bars.size(); ++s) {
    const ChartBars& b = spec_.bars[s];
    if (!b.visible) continue;
    for (int i = 0; i < static_cast<int>(b.values.size()); ++i) {
      const QRectF r = barRect(static_cast<int>(s), i);
      if (r.isEmpty()) continue;
      if (spec_.threeD) PaintBarDepth(*painter, r, b.colour, std::min(8.0, r.width() * 0.5), 1.0);
      if (b.showValues) marks.push_back({QPointF(r.center().x(), r.top()), ChartValueText(*b.values[static_cast<size_t>(i)], 0)});
    }
  }
  const bool right = spec_.hasRightAxis();
  for (const ChartLine& l : spec_.lines) {
    if (!l.visible || !l.showValues) continue;
    for (size_t i = 0; i < l.values.size(); ++i) {
      const double x = static_cast<double>(i);
      marks.push_back({right && l.rightAxis ? toViewRight(x, l.values[i]) : toView(x, l.values[i]),
                       ChartValueText(l.values[i], l.valueDecimals)});
    }
  }
  const double unit = std::abs(toView(0, 0).y() - toView(0, 1).y());
  bubbleMarks_.clear();
  for (const ChartBubbles& s : spec_.bubbles) {
    if (!s.visible) continue;
    for (const ChartBubble& b : s.bubbles)
      PaintBubble(*painter, toView(b.x, b.y), std::max(2.5, b.radius * unit), b, 1.0, &bubbleMarks_);
  }
  for (const auto& [at, text] : marks) PaintValueMark(*painter, at, text, 1.0);
  // The legend, under the plot.
  painter->setClipping(false);
  painter->setFont(font());
  PaintLegend(*painter, QPointF(0, height() - legend_.height), spec_.legendEntries(), legend_, 1.0);
  painter->restore();
}

}  // namespace th
