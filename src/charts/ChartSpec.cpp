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
    if (l.visible)
      for (double v : l.values) top = std::max(top, v);
  for (const ChartBubbles& s : bubbles)
    if (s.visible)
      for (const ChartBubble& b : s.bubbles) top = std::max(top, b.y + b.radius);
  return std::max(1.0, top);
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

void PaintBubble(QPainter& painter, QPointF c, double r, const ChartBubble& b, double pixel) {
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
  const QRectF mark(c.x() + r * 0.6, c.y() - r * 0.6 - fs.height(), w, fs.height());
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

void PaintChart(QPainter& painter, const QRectF& rect, const ChartSpec& spec, double pixel) {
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

  // The legend entries, laid out in rows at the bottom.
  struct Entry {
    QString title;
    QColor colour;
  };
  std::vector<Entry> entries;
  if (spec.legend) {
    for (const ChartBars& b : spec.bars)
      if (b.visible && b.inLegend) entries.push_back({b.title, b.colour});
    for (const ChartLine& l : spec.lines)
      if (l.visible && l.inLegend) entries.push_back({l.title, l.colour});
  }
  const double box = fm.height() * 0.7;
  std::vector<std::vector<const Entry*>> legendRows;
  {
    double x = 0;
    for (const Entry& e : entries) {
      const double w = box + pad / 2 + fm.horizontalAdvance(e.title) + 2 * pad;
      if (legendRows.empty() || x + w > rect.width() - 2 * pad) {
        legendRows.emplace_back();
        x = 0;
      }
      legendRows.back().push_back(&e);
      x += w;
    }
  }
  const double legendHeight = legendRows.empty() ? 0 : legendRows.size() * (fm.height() + pad / 2) + pad;

  const double maximum = spec.maximum();
  const double plotHeightGuess = rect.bottom() - top - legendHeight - 2 * fm.height() - 3 * pad;
  const int wanted = std::max(2, static_cast<int>(plotHeightGuess / (fm.height() * 1.8)));
  const double step = AxisStep(maximum, wanted);
  const double yMax = std::ceil(maximum / step) * step;
  const int labelDecimals = step < 1 ? 1 : 0;
  double labelWidth = 0;
  for (double v = 0; v <= yMax + step / 2; v += step)
    labelWidth = std::max(labelWidth, fm.horizontalAdvance(ChartValueText(v, labelDecimals)));

  const double depth = spec.threeD ? 8 * pixel : 0;
  QRectF plot(rect.left() + pad + fm.height() + pad + labelWidth + pad, top + depth + fm.height() / 2,
              0, 0);
  plot.setRight(rect.right() - pad - depth - 14 * pixel);  // room for the marks of the last bar
  plot.setBottom(rect.bottom() - pad - legendHeight - fm.height() - pad - fm.height() - pad / 2);
  if (plot.width() < 10 || plot.height() < 10) {
    painter.restore();
    return;
  }
  auto yOf = [&](double v) { return plot.bottom() - v / yMax * plot.height(); };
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
    for (size_t i = 0; i < l.values.size(); ++i) poly << QPointF(xOf(static_cast<double>(i)), yOf(l.values[i]));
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
  for (const ChartBubbles& s : spec.bubbles) {
    if (!s.visible) continue;
    for (const ChartBubble& b : s.bubbles) {
      PaintBubble(painter, QPointF(xOf(b.x), yOf(b.y)), std::max(2.5 * pixel, b.radius * unit), b, pixel);
    }
  }

  // Value marks over everything, on small white labels.
  for (const auto& [at, text] : valueMarks) PaintValueMark(painter, at, text, pixel);

  // Legend.
  painter.setFont(font);
  double y = rect.bottom() - legendHeight + pad / 2;
  for (const auto& row : legendRows) {
    double width = 0;
    for (const Entry* e : row) width += box + pad / 2 + fm.horizontalAdvance(e->title) + 2 * pad;
    double x = rect.left() + (rect.width() - width) / 2;
    for (const Entry* e : row) {
      painter.setPen(QPen(Qt::black, std::max(0.5, 0.5 * pixel)));
      painter.setBrush(e->colour);
      painter.drawRect(QRectF(x, y + (fm.height() - box) / 2, box, box));
      x += box + pad / 2;
      painter.setPen(Qt::black);
      painter.drawText(QRectF(x, y, fm.horizontalAdvance(e->title) + 1, fm.height()), Qt::AlignLeft | Qt::AlignVCenter, e->title);
      x += fm.horizontalAdvance(e->title) + 2 * pad;
    }
    y += fm.height() + pad / 2;
  }
  painter.restore();
}

}  // namespace th
