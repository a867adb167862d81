#include "reports/ReportCharts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "data/unGlobals.h"

namespace th {

namespace {

// The sixteen standard colours by name.
QColor named(const char* name) {
  static const QHash<QString, QColor> colours = {
      {"black", QColor(0, 0, 0)},        {"maroon", QColor(128, 0, 0)},   {"green", QColor(0, 128, 0)},
      {"olive", QColor(128, 128, 0)},    {"navy", QColor(0, 0, 128)},     {"purple", QColor(128, 0, 128)},
      {"teal", QColor(0, 128, 128)},     {"grey", QColor(128, 128, 128)}, {"silver", QColor(192, 192, 192)},
      {"red", QColor(255, 0, 0)},        {"lime", QColor(0, 255, 0)},     {"yellow", QColor(255, 255, 0)},
      {"blue", QColor(0, 0, 255)},       {"fuchsia", QColor(255, 0, 255)}, {"aqua", QColor(0, 255, 255)},
      {"white", QColor(255, 255, 255)}};
  return colours.value(QString::fromLatin1(name));
}

const char* const kRangeColours[rrCount] = {"aqua", "black", "blue", "green", "maroon", "teal", "red", "purple"};
const char* const kDismissalColours[14] = {"red",  "teal",   "maroon", "blue",    "green", "black", "aqua",
                                           "purple", "lime", "fuchsia", "yellow", "navy",  "silver", "white"};
const char* const kWicketColours[8] = {"red", "navy", "blue", "green", "black", "lime", "aqua", "purple"};
const char* const kKindColours[bwCount] = {"red", "blue", "teal", "green", "black"};
const char* const kKindTexts[bwCount] = {"Bowled", "Caught", "Stumped", "LBW", "HW"};

PieChart pie(const QString& title, const QString& legend, const QStringList& texts, const QList<int>& counts,
             const std::vector<QColor>& colours) {
  PieChart c;
  c.title = title;
  c.legendTitle = legend;
  const int w = PieLabelWidth(counts);
  for (int i = 0; i < counts.size(); ++i)
    if (counts[i] > 0) c.slices.push_back({PadRight(texts[i], w), counts[i], colours[static_cast<size_t>(i)]});
  return c;
}

}  // namespace

int PieLabelWidth(const QList<int>& counts) { return 11 - static_cast<int>(QString::number(MaxOfIntegers(counts)).size()); }

QString BarDateLabel(TDateTime date) {
  const QDateTime t = toQDateTime(date);
  return t.time() == QTime(0, 0) ? t.date().toString(QStringLiteral("dd/MM/yyyy"))
                                 : t.toString(QStringLiteral("dd/MM/yyyy hh:mm"));
}

PieChart RunsPie(const PlayerBatting& b) {
  QStringList texts;
  QList<int> counts;
  std::vector<QColor> colours;
  for (int r = 0; r < rrCount; ++r) {
    texts << runsRangeText(r);
    counts << b.ranges[r];
    colours.push_back(named(kRangeColours[r]));
  }
  return pie(QStringLiteral("Frequency of Runs scored in an Innings"), QStringLiteral("Runs        Freq"), texts, counts, colours);
}

PieChart BattingDismissalsPie(const PlayerBatting& b, const QHash<int, QString>& briefs) {
  QStringList texts;
  QList<int> counts;
  std::vector<QColor> colours;
  for (int code = 0; code <= 13; ++code) {
    texts << (code == 0 ? QStringLiteral("Not Out") : briefs.value(code));
    counts << b.dismissals[code];
    colours.push_back(named(kDismissalColours[code]));
  }
  return pie(QStringLiteral("Frequency of Dismissals"), QStringLiteral("Dismissal   Freq"), texts, counts, colours);
}

BarChart BattingBars(const PlayerBatting& b, bool allGrades) {
  BarChart c;
  c.title = QStringLiteral("Batting Performances");
  c.bottomTitle = QStringLiteral("Innings");
  c.leftTitle = QStringLiteral("Runs");
  for (const PlayerBattingInnings& r : b.rows)
    c.bars.push_back({BarDateLabel(r.key.startDate), {{r.runs, named(kRangeColours[runsRangeOf(r.runs)])}}});
  const size_t n = c.bars.size();
  c.barWidth = n < 50 ? 0.7 : n < 100 ? 0.45 : 0.4;
  if (!allGrades) {
    c.line = b.runningAverage;
    c.lineMarkStep = n <= 50 ? 1 : n <= 100 ? 2 : n <= 150 ? 4 : n <= 200 ? 5 : 8;
  }
  return c;
}

PieChart WicketsPie(const PlayerBowling& b) {
  QStringList texts;
  QList<int> counts;
  std::vector<QColor> colours;
  for (int w = 0; w < 8; ++w) {
    texts << (w < 7 ? QStringLiteral("[%1]").arg(w) : QStringLiteral("[Other]"));
    counts << b.wicketCounts[w];
    colours.push_back(named(kWicketColours[w]));
  }
  return pie(QStringLiteral("Frequency of Wickets taken in an Innings"), QStringLiteral("Wickets     Freq"), texts, counts, colours);
}

PieChart BowlingDismissalsPie(const PlayerBowling& b) {
  QStringList texts;
  QList<int> counts;
  std::vector<QColor> colours;
  for (int k = 0; k < bwCount; ++k) {
    texts << QString::fromLatin1(kKindTexts[k]);
    counts << b.kinds[k];
    colours.push_back(named(kKindColours[k]));
  }
  return pie(QStringLiteral("Frequency of Dismissals"), QStringLiteral("Dismissals  Freq"), texts, counts, colours);
}

BarChart BowlingBars(const PlayerBowling& b) {
  BarChart c;
  c.title = QStringLiteral("Bowling Performances");
  c.bottomTitle = QStringLiteral("Innings");
  c.leftTitle = QStringLiteral("Wickets");
  for (const PlayerBowlingInnings& r : b.rows) {
    BarPoint p;
    p.label = BarDateLabel(r.key.startDate);
    for (int k = 0; k < bwCount; ++k)
      if (r.kinds[k] >= 1) p.segments.push_back({r.kinds[k], named(kKindColours[k])});
    c.bars.push_back(p);
  }
  c.barWidth = 0.7;
  return c;
}

void DrawPie(QPainter& p, const QRectF& rect, const PieChart& chart, double px) {
  p.save();
  p.fillRect(rect, Qt::white);
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(11 * px))));
  font.setBold(true);
  p.setFont(font);
  const QFontMetricsF fm(font, p.device());
  const double lh = fm.height();
  p.setPen(Qt::black);
  p.drawText(QRectF(rect.left(), rect.top(), rect.width(), lh * 1.4), Qt::AlignCenter, chart.title);
  font.setBold(false);
  p.setFont(font);

  // Legend on the right: label and value, the value right-aligned.
  const QFontMetricsF lm(font, p.device());
  QFont mono(QStringLiteral("Liberation Mono"));
  mono.setPixelSize(font.pixelSize());
  const QFontMetricsF mm(mono, p.device());
  const double legendWidth = mm.horizontalAdvance(QString(16, u'0')) + 14 * px;
  const QRectF area = rect.adjusted(6 * px, lh * 1.6, -(legendWidth + 8 * px), -6 * px);
  // Room around the circle for the slices' marks.
  const double d = std::min(area.width() * 0.62, area.height() * 0.78);
  const QRectF circle(area.center().x() - d / 2, area.center().y() - d / 2, d, d);
  int total = 0;
  for (const ChartSlice& s : chart.slices) total += s.value;

  double legendY = area.top();
  const double legendX = rect.right() - legendWidth - 4 * px;
  p.setFont(mono);
  p.drawText(QRectF(legendX, legendY, legendWidth, mm.height()), Qt::AlignLeft | Qt::AlignVCenter, chart.legendTitle);
  legendY += mm.height() * 1.2;
  if (total > 0) {
    double start = 90.0;
    for (const ChartSlice& s : chart.slices) {
      const double span = 360.0 * s.value / total;
      p.setPen(QPen(Qt::black, 0.5 * px));
      p.setBrush(s.colour);
      if (chart.slices.size() == 1)
        p.drawEllipse(circle);
      else
        p.drawPie(circle, static_cast<int>(std::lround(start * 16)), static_cast<int>(std::lround(-span * 16)));
      // The slice's mark: label and share, just outside the circle, away from it on its side.
      const double mid = (start - span / 2) * M_PI / 180.0;
      const double c = std::cos(mid), sn = std::sin(mid);
      const QPointF at(circle.center().x() + c * (d / 2 + 4 * px), circle.center().y() - sn * (d / 2 + 4 * px));
      const QString mark = s.label.trimmed() + QStringLiteral(" ") + QStringLiteral("%1%").arg(std::lround(100.0 * s.value / total));
      p.setFont(font);
      const double mw = lm.horizontalAdvance(mark) + 2 * px;
      const double mx = c >= 0 ? at.x() : at.x() - mw;
      const double my = at.y() - lm.height() / 2 - (std::abs(c) < 0.3 ? (sn > 0 ? lm.height() / 2 : -lm.height() / 2) : 0);
      p.setPen(Qt::black);
      p.drawText(QRectF(mx, my, mw, lm.height()), (c >= 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, mark);
      p.setFont(mono);
      start -= span;

      p.setPen(Qt::black);
      p.setBrush(s.colour);
      const double box = mm.height() * 0.7;
      p.drawRect(QRectF(legendX - box - 3 * px, legendY + (mm.height() - box) / 2, box, box));
      const QRectF line(legendX, legendY, legendWidth, mm.height());
      p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, s.label);
      p.drawText(line, Qt::AlignRight | Qt::AlignVCenter, QString::number(s.value));
      legendY += mm.height() * 1.15;
    }
  }
  p.setPen(QPen(Qt::gray, 0.5 * px));
  p.setBrush(Qt::NoBrush);
  p.drawRect(rect);
  p.restore();
}

void DrawBars(QPainter& p, const QRectF& rect, const BarChart& chart, double px) {
  p.save();
  p.fillRect(rect, Qt::white);
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(10 * px))));
  p.setFont(font);
  const QFontMetricsF fm(font, p.device());
  const double lh = fm.height();
  QFont bold = font;
  bold.setBold(true);
  p.setFont(bold);
  p.setPen(Qt::black);
  p.drawText(QRectF(rect.left(), rect.top(), rect.width(), lh * 1.4), Qt::AlignCenter, chart.title);
  p.setFont(font);

  int top = 0;
  for (const BarPoint& b : chart.bars) {
    int sum = 0;
    for (const BarSegment& s : b.segments) sum += s.value;
    top = std::max(top, sum);
  }
  for (double v : chart.line) top = std::max(top, static_cast<int>(std::ceil(v)));
  top = std::max(top, 1);
  // Steps of 1 as asked, thinned so that the labels stay legible.
  int step = 1;
  while (top / step > 12) step = step == 1 ? 2 : step == 2 ? 5 : step * 2;
  top = (top + step - 1) / step * step;

  double labelWidth = 0;
  for (const BarPoint& b : chart.bars) labelWidth = std::max(labelWidth, fm.horizontalAdvance(b.label));
  const QRectF plot = rect.adjusted(fm.horizontalAdvance(QString::number(top)) + lh * 2.2, lh * 1.8, -10 * px,
                                    -(labelWidth + lh * 2.2));
  p.setPen(QPen(Qt::black, 0.6 * px));
  p.drawLine(plot.bottomLeft(), plot.bottomRight());
  p.drawLine(plot.bottomLeft(), plot.topLeft());
  for (int v = 0; v <= top; v += step) {
    const double y = plot.bottom() - plot.height() * v / top;
    p.setPen(QPen(QColor(220, 220, 220), 0.4 * px));
    if (v > 0) p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    p.setPen(Qt::black);
    p.drawText(QRectF(rect.left() + lh * 1.4, y - lh / 2, plot.left() - rect.left() - lh * 1.6, lh), Qt::AlignRight | Qt::AlignVCenter,
               QString::number(v));
  }
  // Axis titles.
  p.drawText(QRectF(plot.left(), rect.bottom() - lh * 1.2, plot.width(), lh), Qt::AlignCenter, chart.bottomTitle);
  p.save();
  p.translate(rect.left() + lh * 0.2, plot.center().y());
  p.rotate(-90);
  p.drawText(QRectF(-plot.height() / 2, 0, plot.height(), lh), Qt::AlignCenter, chart.leftTitle);
  p.restore();

  const size_t n = chart.bars.size();
  if (n > 0) {
    const double slot = plot.width() / static_cast<double>(n);
    std::vector<QPointF> linePoints;
    for (size_t i = 0; i < n; ++i) {
      const BarPoint& b = chart.bars[i];
      const double x = plot.left() + slot * static_cast<double>(i);
      double y = plot.bottom();
      for (const BarSegment& s : b.segments) {
        const double h = plot.height() * s.value / top;
        p.setPen(QPen(Qt::black, 0.3 * px));
        p.setBrush(s.colour);
        p.drawRect(QRectF(x + slot * (1 - chart.barWidth) / 2, y - h, slot * chart.barWidth, h));
        y -= h;
      }
      // The date under the bar, turned 90 degrees.
      p.save();
      p.translate(x + slot / 2 + lh / 2 - lh * 0.15, plot.bottom() + 3 * px);
      p.rotate(-90);
      p.setPen(Qt::black);
      p.drawText(QRectF(-labelWidth, -lh, labelWidth, lh), Qt::AlignRight | Qt::AlignVCenter, b.label);
      p.restore();
      if (i < chart.line.size() && chart.line[i] >= 0)
        linePoints.push_back(QPointF(x + slot / 2, plot.bottom() - plot.height() * chart.line[i] / top));
      else
        linePoints.push_back(QPointF(-1, -1));
    }
    // The running average: a blue line with red points and its values.
    QPainterPath path;
    bool started = false;
    for (const QPointF& pt : linePoints) {
      if (pt.x() < 0) continue;
      if (!started) path.moveTo(pt); else path.lineTo(pt);
      started = true;
    }
    if (started) {
      p.setPen(QPen(Qt::blue, 2 * px));
      p.setBrush(Qt::NoBrush);
      p.drawPath(path);
      int k = 0;
      for (size_t i = 0; i < linePoints.size(); ++i) {
        const QPointF& pt = linePoints[i];
        if (pt.x() < 0) continue;
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::red);
        p.drawEllipse(pt, 2 * px, 2 * px);
        if (k++ % std::max(1, chart.lineMarkStep) == 0) {
          p.setPen(Qt::black);
          p.drawText(QRectF(pt.x() - 30 * px, pt.y() - lh * 1.2, 60 * px, lh), Qt::AlignCenter,
                     QString::number(chart.line[i], 'f', 2));
        }
      }
    }
  }
  p.setPen(QPen(Qt::gray, 0.5 * px));
  p.setBrush(Qt::NoBrush);
  p.drawRect(rect);
  p.restore();
}

}  // namespace th
