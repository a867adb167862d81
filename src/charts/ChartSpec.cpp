#include "charts/ChartSpec.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace th {

double ChartSpec::maximum() const {
  double top = 0;
  const int n = barCount();
  if (stacked) {
    for (int i = 0; i < n; ++i) {
      double sum = 0;
      for (const ChartBars& b : bars)
        if (b.visible && i < static_cast<int>(b.values.size()) && b.values[static_cast<size_t>(i)])
          sum += std::max(0.0, *b.values[static_cast<size_t>(i)]);
      top = std::max(top, sum);
    }
  } else {
    for (const ChartBars& b : bars)
      if (b.visible)
        for (const auto& v : b.values)
          if (v) top = std::max(top, *v);
  }
  for (const ChartLine& l : lines)
    if (l.visible && !(l.rightAxis && hasRightAxis()))
      for (double v : l.values) top = std::max(top, v);
  for (const ChartBubbles& s : bubbles)
    if (s.visible)
      for (const ChartBubble& b : s.bubbles) top = std::max(top, b.y + b.radius);
  return std::max(1.0, top);
}

bool ChartSpec::hasRightAxis() const {
  if (rightTitle.isEmpty()) return false;
  for (const ChartLine& l : lines)
    if (l.visible && l.rightAxis) return true;
  return false;
}

double ChartSpec::rightMaximum() const {
  double top = 0;
  for (const ChartLine& l : lines)
    if (l.visible && l.rightAxis)
      for (double v : l.values) top = std::max(top, v);
  return std::max(1.0, top);
}

std::vector<ChartSpec::LegendEntry> ChartSpec::legendEntries() const {
  std::vector<LegendEntry> out;
  if (!legend) return out;
  for (const ChartBars& b : bars)
    if (b.visible && b.inLegend) out.push_back({b.title, b.colour});
  for (const ChartLine& l : lines)
    if (l.visible && l.inLegend) out.push_back({l.title, l.colour});
  return out;
}

LegendLayout LayOutLegend(const std::vector<ChartSpec::LegendEntry>& entries, const QFont& font, double width, double pixel,
                          const QPaintDevice* device) {
  LegendLayout layout;
  if (entries.empty()) return layout;
  const QFontMetricsF fm(font, const_cast<QPaintDevice*>(device));
  const double pad = 6 * pixel;
  const double box = fm.height() * 0.7;
  // Rows of entries, each row centred.
  std::vector<std::vector<size_t>> rows(1);
  std::vector<double> widths(entries.size());
  double x = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    widths[i] = box + pad / 2 + fm.horizontalAdvance(entries[i].title) + pad;
    if (!rows.back().empty() && x + widths[i] > width - 2 * pad) {
      rows.emplace_back();
      x = 0;
    }
    rows.back().push_back(i);
    x += widths[i] + pad;
  }
  layout.entries.resize(entries.size());
  double y = pad / 2;
  for (const auto& row : rows) {
    double rowWidth = -pad;
    for (size_t i : row) rowWidth += widths[i] + pad;
    double left = std::max(0.0, (width - rowWidth) / 2);
    for (size_t i : row) {
      layout.entries[i] = QRectF(left, y, widths[i], fm.height());
      left += widths[i] + pad;
    }
    y += fm.height() + pad / 2;
  }
  layout.height = y + pad / 2;
  return layout;
}

void PaintLegend(QPainter& painter, QPointF topLeft, const std::vector<ChartSpec::LegendEntry>& entries, const LegendLayout& layout,
                 double pixel) {
  const QFontMetricsF fm(painter.font(), painter.device());
  const double box = fm.height() * 0.7;
  for (size_t i = 0; i < entries.size() && i < layout.entries.size(); ++i) {
    const QRectF r = layout.entries[i].translated(topLeft);
    painter.setPen(QPen(Qt::black, std::max(0.5, 0.5 * pixel)));
    painter.setBrush(entries[i].colour);
    painter.drawRect(QRectF(r.left(), r.top() + (r.height() - box) / 2, box, box));
    painter.setPen(Qt::black);
    painter.drawText(QRectF(r.left() + box + 3 * pixel, r.top(), r.width() - box - 3 * pixel + 1, r.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, entries[i].title);
  }
}

const ChartBars* ChartSpec::barsNamed(const QString& name) const {
  for (const ChartBars& b : bars)
    if (b.name == name) return &b;
  return nullptr;
}

const ChartLine* ChartSpec::lineNamed(const QString& name) const {
  for (const ChartLine& l : lines)
    if (l.name == name) return &l;
  return nullptr;
}

const ChartBubbles* ChartSpec::bubblesNamed(const QString& name) const {
  for (const ChartBubbles& b : bubbles)
    if (b.name == name) return &b;
  return nullptr;
}

double AxisStep(double maximum, int wanted) {
  if (maximum <= 0 || wanted <= 0) return 1;
  const double raw = maximum / wanted;
  double step = 1;
  for (double magnitude = 1;; magnitude *= 10) {
    for (double m : {1.0, 2.0, 5.0}) {
      step = m * magnitude;
      if (step >= raw) return step;
    }
  }
}

QString ChartValueText(double v, int decimals) { return QLocale(QLocale::English).toString(v, 'f', decimals); }

namespace {

QFont sizedFont(QPainter& painter, double pixels, bool bold = false) {
  QFont f = painter.font();
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
  f.setBold(bold);
  return f;
}

}  // namespace

void PaintBubble(QPainter& painter, QPointF c, double r, const ChartBubble& b, double pixel, std::vector<QRectF>* taken) {
  painter.save();
  QRadialGradient g(c - QPointF(r / 3, r / 3), r * 1.3);
  g.setColorAt(0, b.colour.lighter(170));
  g.setColorAt(1, b.colour);
  painter.setPen(QPen(b.colour.darker(150), std::max(0.5, 0.5 * pixel)));
  painter.setBrush(g);
  painter.drawEllipse(c, r, r);
  const QFont small = sizedFont(painter, 9 * pixel);
  painter.setFont(small);
  const QFontMetricsF fs(small, painter.device());
  const double w = fs.horizontalAdvance(b.label) + 4 * pixel;
  QRectF mark(c.x() + r * 0.6, c.y() - r * 0.6 - fs.height(), w, fs.height());
  if (taken) {
    // Up past any mark it would touch (a pixel apart at least).
    const double gap = std::max(1.0, pixel);
    for (bool moved = true; moved;) {
      moved = false;
      for (const QRectF& t : *taken)
        if (mark.adjusted(-gap, -gap, gap, gap).intersects(t)) {
          mark.moveBottom(t.top() - gap);
          moved = true;
        }
    }
    taken->push_back(mark);
  }
  painter.setPen(QPen(QColor(90, 90, 90), std::max(0.5, 0.5 * pixel)));
  painter.setBrush(QColor(255, 255, 225));
  painter.drawRect(mark);
  painter.setPen(Qt::black);
  painter.drawText(mark, Qt::AlignCenter, b.label);
  painter.restore();
}

void PaintValueMark(QPainter& painter, QPointF at, const QString& text, double pixel) {
  painter.save();
  const QFont small = sizedFont(painter, 9 * pixel);
  painter.setFont(small);
  const QFontMetricsF fs(small, painter.device());
  const double w = fs.horizontalAdvance(text) + 4 * pixel;
  const QRectF r(at.x() - w / 2, at.y() - fs.height() - 2 * pixel, w, fs.height());
  painter.setPen(QPen(QColor(128, 128, 128), std::max(0.5, 0.5 * pixel)));
  painter.setBrush(QColor(255, 255, 255, 230));
  painter.drawRect(r);
  painter.setPen(Qt::black);
  painter.drawText(r, Qt::AlignCenter, text);
  painter.restore();
}

void PaintBarDepth(QPainter& painter, const QRectF& r, const QColor& colour, double depth, double pixel) {
  painter.save();
  const QPointF d(depth, -depth);
  painter.setPen(QPen(Qt::black, std::max(0.5, 0.5 * pixel)));
  painter.setBrush(colour.darker(130));
  painter.drawPolygon(QPolygonF({r.topLeft(), r.topLeft() + d, r.topRight() + d, r.topRight()}));
  painter.setBrush(colour.darker(170));
  painter.drawPolygon(QPolygonF({r.topRight(), r.topRight() + d, r.bottomRight() + d, r.bottomRight()}));
  painter.restore();
}

void PaintChart(QPainter& painter, const QRectF& rect, const ChartSpec& spec, double pixel, std::vector<QRectF>* bubbleMarks) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setClipRect(rect);

  // Background.
  if (spec.gradient) {
    QLinearGradient g(rect.topLeft(), rect.bottomLeft());
    g.setColorAt(0, spec.gradientStart);
    g.setColorAt(1, spec.gradientEnd);
    painter.fillRect(rect, g);
  } else {
    painter.fillRect(rect, Qt::white);
  }

  QFont font = painter.font();
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(11 * pixel))));
  font.setBold(false);
  QFont titleFont = font;
  titleFont.setBold(true);
  titleFont.setPixelSize(std::max(1, static_cast<int>(std::lround(13 * pixel))));
  const QFontMetricsF fm(font, painter.device());
  const QFontMetricsF ft(titleFont, painter.device());
  const double pad = 6 * pixel;

  double top = rect.top() + pad;
  if (!spec.title.isEmpty()) {
    painter.setFont(titleFont);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(rect.left(), top, rect.width(), ft.height()), Qt::AlignHCenter | Qt::AlignVCenter, spec.title);
    top += ft.height() + pad;
  }

  // The legend entries, laid out in rows at the bottom, each whole.
  const std::vector<ChartSpec::LegendEntry> entries = spec.legendEntries();
  const LegendLayout legendLayout = LayOutLegend(entries, font, rect.width(), pixel, painter.device());
  const double legendHeight = legendLayout.height;

  const double maximum = spec.maximum();
  const double plotHeightGuess = rect.bottom() - top - legendHeight - 2 * fm.height() - 3 * pad;
  const int wanted = std::max(2, static_cast<int>(plotHeightGuess / (fm.height() * 1.8)));
  const double step = AxisStep(maximum, wanted);
  const double yMax = std::ceil(maximum / step) * step;
  const int labelDecimals = step < 1 ? 1 : 0;
  double labelWidth = 0;
  for (double v = 0; v <= yMax + step / 2; v += step)
    labelWidth = std::max(labelWidth, fm.horizontalAdvance(ChartValueText(v, labelDecimals)));

  // The right axis, for a rate beside the runs.
  const bool right = spec.hasRightAxis();
  const double rightMax = spec.rightMaximum();
  const double rightStep = right ? AxisStep(rightMax, wanted) : 1;
  const double rightTop = std::ceil(rightMax / rightStep) * rightStep;
  const int rightDecimals = rightStep < 1 ? 1 : 0;
  double rightLabelWidth = 0;
  if (right)
    for (double v = 0; v <= rightTop + rightStep / 2; v += rightStep)
      rightLabelWidth = std::max(rightLabelWidth, fm.horizontalAdvance(ChartValueText(v, rightDecimals)));

  const double depth = spec.threeD ? 8 * pixel : 0;
  QRectF plot(rect.left() + pad + fm.height() + pad + labelWidth + pad, top + depth + fm.height() / 2,
              0, 0);
  // Room for the marks of the last bar, or for the right axis' labels and title.
  plot.setRight(rect.right() - pad - depth - (right ? pad + rightLabelWidth + pad + fm.height() + pad : 14 * pixel));
  plot.setBottom(rect.bottom() - pad - legendHeight - fm.height() - pad - fm.height() - pad / 2);
  if (plot.width() < 10 || plot.height() < 10) {
    painter.restore();
    return;
  }
  auto yOf = [&](double v) { return plot.bottom() - v / yMax * plot.height(); };
  auto yRight = [&](double v) { return plot.bottom() - v / rightTop * plot.height(); };
  const int n = spec.barCount();
  const int places = std::max({n, spec.pointsPerPage, 1});
  const double slot = plot.width() / places;
  auto xOf = [&](double x) { return plot.left() + (x + 0.5) * slot; };

  // Walls and grid.
  painter.setPen(QPen(QColor(128, 128, 128), std::max(0.5, 0.5 * pixel)));
  if (spec.threeD) {
    const QPointF d(depth, -depth);
    painter.setBrush(QColor(240, 240, 240, spec.gradient ? 120 : 255));
    painter.drawPolygon(QPolygonF({plot.bottomLeft(), plot.bottomLeft() + d, plot.bottomRight() + d, plot.bottomRight()}));
    painter.drawPolygon(QPolygonF({plot.bottomLeft(), plot.topLeft(), plot.topLeft() + d, plot.bottomLeft() + d}));
  }
  painter.setFont(font);
  for (double v = 0; v <= yMax + step / 2; v += step) {
    const double y = yOf(v);
    painter.setPen(QPen(QColor(210, 210, 210), std::max(0.5, 0.5 * pixel), Qt::DotLine));
    painter.drawLine(QPointF(plot.left() + depth, y - depth), QPointF(plot.right() + depth, y - depth));
    painter.setPen(Qt::black);
    painter.drawText(QRectF(plot.left() - pad - labelWidth, y - fm.height() / 2, labelWidth, fm.height()),
                     Qt::AlignRight | Qt::AlignVCenter, ChartValueText(v, labelDecimals));
  }
  painter.setPen(QPen(Qt::black, std::max(0.5, pixel)));
  painter.drawLine(plot.bottomLeft(), plot.topLeft());
  painter.drawLine(plot.bottomLeft(), plot.bottomRight());
  if (right) {
    const double axisX = plot.right() + depth;
    painter.drawLine(QPointF(axisX, plot.bottom() - depth), QPointF(axisX, plot.top() - depth));
    for (double v = 0; v <= rightTop + rightStep / 2; v += rightStep)
      painter.drawText(QRectF(axisX + pad, yRight(v) - depth - fm.height() / 2, rightLabelWidth, fm.height()),
                       Qt::AlignLeft | Qt::AlignVCenter, ChartValueText(v, rightDecimals));
    painter.save();
    painter.translate(axisX + pad + rightLabelWidth + pad + fm.height() / 2, plot.center().y());
    painter.rotate(90);
    painter.drawText(QRectF(-plot.height() / 2, -fm.height() / 2, plot.height(), fm.height()), Qt::AlignCenter, spec.rightTitle);
    painter.restore();
  }

  // Bar labels under the bars, thinned out when they would touch.
  double widest = 0;
  for (const QString& l : spec.labels) widest = std::max(widest, fm.horizontalAdvance(l));
  const int every = std::max(1, static_cast<int>(std::ceil((widest + pad) / slot)));
  for (int i = 0; i < n; i += every)
    painter.drawText(QRectF(xOf(i) - slot * every / 2, plot.bottom() + pad / 2, slot * every, fm.height()),
                     Qt::AlignHCenter | Qt::AlignTop, spec.labels[i]);
  // Axis titles.
  painter.drawText(QRectF(plot.left(), plot.bottom() + pad / 2 + fm.height(), plot.width(), fm.height() + pad / 2),
                   Qt::AlignHCenter | Qt::AlignVCenter, spec.bottomTitle);
  painter.save();
  painter.translate(rect.left() + pad + fm.height() / 2, plot.center().y());
  painter.rotate(-90);
  painter.drawText(QRectF(-plot.height() / 2, -fm.height() / 2, plot.height(), fm.height()), Qt::AlignCenter,
                   spec.leftTitle);
  painter.restore();

  // Bars.
  std::vector<const ChartBars*> shown;
  for (const ChartBars& b : spec.bars)
    if (b.visible) shown.push_back(&b);
  const double group = slot * 0.7;
  const double barWidth = spec.stacked || shown.empty() ? group : group / static_cast<double>(shown.size());
  auto paintBar = [&](const QRectF& r, const QColor& colour) {
    if (r.height() <= 0) return;
    QBrush face(colour);
    if (spec.shine) {
      QLinearGradient g(r.topLeft(), r.topRight());
      g.setColorAt(0, colour.lighter(160));
      g.setColorAt(0.45, colour);
      g.setColorAt(1, colour.darker(150));
      face = QBrush(g);
    }
    painter.setPen(QPen(Qt::black, std::max(0.5, 0.5 * pixel)));
    if (spec.threeD) PaintBarDepth(painter, r, colour, depth * 0.7, pixel);
    painter.setPen(QPen(Qt::black, std::max(0.5, 0.5 * pixel)));
    painter.setBrush(face);
    painter.drawRect(r);
  };
  std::vector<std::pair<QPointF, QString>> valueMarks;
  std::vector<double> stackBase(static_cast<size_t>(n), 0.0);
  for (size_t s = 0; s < shown.size(); ++s) {
    const ChartBars& b = *shown[s];
    for (int i = 0; i < n && i < static_cast<int>(b.values.size()); ++i) {
      const auto& v = b.values[static_cast<size_t>(i)];
      if (!v || *v <= 0) continue;
      double left = xOf(i) - group / 2;
      double base = 0;
      if (spec.stacked) {
        base = stackBase[static_cast<size_t>(i)];
        stackBase[static_cast<size_t>(i)] += *v;
      } else {
        left += barWidth * static_cast<double>(s);
      }
      const QRectF r(QPointF(left, yOf(base + *v)), QPointF(left + barWidth, yOf(base)));
      paintBar(r, b.colour);
      if (b.showValues) valueMarks.push_back({QPointF(r.center().x(), r.top()), ChartValueText(*v, 0)});
    }
  }

  // Lines.
  for (const ChartLine& l : spec.lines) {
    if (!l.visible || l.values.empty()) continue;
    QPolygonF poly;
    const bool onRight = right && l.rightAxis;
    for (size_t i = 0; i < l.values.size(); ++i)
      poly << QPointF(xOf(static_cast<double>(i)), onRight ? yRight(l.values[i]) : yOf(l.values[i]));
    painter.setPen(QPen(l.colour, std::max(1.0, 2 * pixel)));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(poly);
    if (l.marker != ChartLine::Marker::None) {
      const double r = (l.marker == ChartLine::Marker::Circles ? 3.5 : 2.0) * pixel;
      painter.setPen(QPen(l.colour.darker(140), std::max(0.5, 0.5 * pixel)));
      painter.setBrush(l.marker == ChartLine::Marker::Circles ? QBrush(Qt::white) : QBrush(l.colour));
      for (const QPointF& p : poly) painter.drawEllipse(p, r, r);
    }
    if (l.showValues)
      for (size_t i = 0; i < l.values.size(); ++i) valueMarks.push_back({poly[static_cast<int>(i)], ChartValueText(l.values[i], l.valueDecimals)});
  }

  // Bubbles: radius in units of the left axis, drawn round.
  const double unit = plot.height() / yMax;
  std::vector<QRectF> marks;
  for (const ChartBubbles& s : spec.bubbles) {
    if (!s.visible) continue;
    for (const ChartBubble& b : s.bubbles) {
      PaintBubble(painter, QPointF(xOf(b.x), yOf(b.y)), std::max(2.5 * pixel, b.radius * unit), b, pixel, &marks);
    }
  }
  if (bubbleMarks) *bubbleMarks = marks;

  // Value marks over everything, on small white labels.
  for (const auto& [at, text] : valueMarks) PaintValueMark(painter, at, text, pixel);

  // Legend.
  painter.setFont(font);
  PaintLegend(painter, QPointF(rect.left(), rect.bottom() - legendHeight), entries, legendLayout, pixel);
  painter.restore();
}

}  // namespace th
