#include "charts/ChartDocuments.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextDocument>

namespace th {

namespace {

// The wheel is drawn as the 350-pixel picture the window prints, scaled onto the page.
constexpr int kWheelPixels = 350;

QFont pageFont(QPainter& painter, double pixels, bool bold = false) {
  QFont f = painter.font();
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
  f.setBold(bold);
  return f;
}

double heading(QPainter& painter, const ReportDraw& d, double x, double y, const QString& text) {
  const QFont f = pageFont(painter, d.mm(3.6), true);
  painter.setFont(f);
  painter.setPen(Qt::black);
  const QFontMetricsF fm(f, painter.device());
  painter.drawText(QPointF(x, y + fm.ascent()), text);
  return y + fm.height() + d.mm(1.5);
}

}  // namespace

QStringList ChartHeaderLines(const TMatchDetails& d, bool withDurationAndRunRate) {
  QStringList lines;
  lines << QStringLiteral("Match: ") + d.HomeClub + QStringLiteral(" V ") + d.OppositionClub +
               QStringLiteral("    Played At: ") + d.Venue + QStringLiteral("    Season: ") + SeasonText(d.SeasonCaption);
  QString second = QStringLiteral("Innings: ") + d.InningsCaption + QStringLiteral("    Start Date: ") + d.StartDate +
                   QStringLiteral("    End Date: ") + d.EndDate + QStringLiteral("    Grade: ") + d.GradeCaption;
  if (withDurationAndRunRate)
    second += QStringLiteral("    Duration: ") + d.Duration + QStringLiteral("    Run Rate: ") + d.RunRate;
  lines << second;
  return lines;
}

std::vector<std::pair<QString, QString>> WheelStatisticsLines(const WagonWheelPrint& p) {
  const WheelStatistics& s = p.wheel.stats;
  auto n = [](int v) { return QString::number(v); };
  std::vector<std::pair<QString, QString>> lines;
  if (p.bowler)
    lines.push_back({QStringLiteral("Overs Bowled:"), p.oversBowled});
  else
    lines.push_back({QStringLiteral("Balls Faced:"), n(s.ballsFaced)});
  lines.push_back({p.bowler ? QStringLiteral("Dots:") : QStringLiteral("Dot Balls:"), n(s.dots)});
  lines.push_back({QStringLiteral("Other:"), n(s.other)});
  lines.push_back({QStringLiteral("2's:"), n(s.twos)});
  lines.push_back({QStringLiteral("3's:"), n(s.threes)});
  lines.push_back({QStringLiteral("4's:"), n(s.fours)});
  lines.push_back({QStringLiteral("6's:"), n(s.sixes)});
  lines.push_back({p.bowler ? QStringLiteral("Runs:") : QStringLiteral("Score:"), n(s.total)});
  if (p.bowler) lines.push_back({QStringLiteral("Wickets:"), n(s.wickets)});
  return lines;
}

ReportDocument WagonWheelDocument(const WagonWheelPrint& p) {
  ReportDocument doc;
  doc.landscape = true;
  doc.title = (p.bowler ? QStringLiteral("Statistics for Bowler ") : QStringLiteral("Statistics for Batsman ")) + p.playerName;
  doc.headerLines = ChartHeaderLines(p.details, false);
  const WagonWheelPrint print = p;
  doc.addDrawing(150, [print](const ReportDraw& d) {
    QPainter& painter = d.painter;
    painter.save();
    const QRectF r = d.rect;
    const double gap = d.mm(6);

    // The wheel, framed, under its heading.
    const double wheelSide = d.mm(82);
    double y = heading(painter, d, r.left(), r.top(), QStringLiteral("Wagon Wheel"));
    const QRectF wheelRect(r.left(), y, wheelSide, wheelSide);
    painter.save();
    painter.translate(wheelRect.topLeft());
    painter.scale(wheelSide / kWheelPixels, wheelSide / kWheelPixels);
    const WheelPicture picture = WheelPictureOf(print.wheel, QSize(kWheelPixels, kWheelPixels), 1.0, print.colours);
    PaintWheel(painter, picture, 11);
    painter.restore();
    painter.setPen(QPen(Qt::black, d.mm(0.3)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(wheelRect);
    const double belowWheel = wheelRect.bottom() + gap;

    // The legend: eight swatches of 22 × 12 pixels in two columns.
    const double middle = wheelRect.right() + gap;
    y = heading(painter, d, middle, r.top(), QStringLiteral("Legend"));
    const WheelColours& c = print.colours;
    const std::pair<QString, QColor> swatches[] = {
        {print.bowler ? QStringLiteral("Dots:") : QStringLiteral("Dot Balls:"), c.dots},
        {QStringLiteral("Other:"), c.other},
        {QStringLiteral("Two:"), c.twos},
        {QStringLiteral("Three:"), c.threes},
        {QStringLiteral("Four:"), c.fours},
        {QStringLiteral("Six:"), c.sixes},
        {QStringLiteral("Innings:"), c.innings},
        {print.bowler ? QStringLiteral("Bowler:") : QStringLiteral("Batsman:"), c.player},
    };
    const QFont text = pageFont(painter, d.mm(3.2));
    const QFontMetricsF fm(text, painter.device());
    const double line = std::max(fm.height(), d.px(12)) + d.mm(1.5);
    const double column = d.mm(42);
    for (size_t i = 0; i < std::size(swatches); ++i) {
      const double x = middle + (i % 2) * column;
      const double top = y + (i / 2) * line;
      painter.setFont(text);
      painter.setPen(Qt::black);
      painter.drawText(QPointF(x, top + fm.ascent()), swatches[i].first);
      const QRectF swatch(x + d.mm(20), top + (fm.height() - d.px(12)) / 2, d.px(22), d.px(12));
      painter.setPen(QPen(Qt::black, d.mm(0.2)));
      painter.setBrush(swatches[i].second);
      painter.drawRect(swatch);
    }
    y += 4 * line + gap / 2;

    // The statistics.
    y = heading(painter, d, middle, y, QStringLiteral("Statistics"));
    painter.setFont(text);
    painter.setPen(Qt::black);
    const auto stats = WheelStatisticsLines(print);
    for (size_t i = 0; i < stats.size(); ++i) {
      const double x = middle + (i % 2) * column;
      const double top = y + (i / 2) * line;
      painter.drawText(QPointF(x, top + fm.ascent()), stats[i].first);
      painter.drawText(QRectF(x + d.mm(22), top, d.mm(14), fm.height()), Qt::AlignRight | Qt::AlignVCenter,
                       stats[i].second);
    }

    // The record, wrapped inside a rectangle.
    const double right = middle + 2 * column + gap;
    y = heading(painter, d, right, r.top(), print.bowler ? QStringLiteral("Balls Bowled") : QStringLiteral("Balls Faced"));
    const QRectF box(right, y, r.right() - right, belowWheel - gap - y);
    painter.setPen(QPen(Qt::black, d.mm(0.3)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
    QTextDocument record;
    record.setDocumentMargin(d.mm(1.5));
    record.setDefaultFont(text);
    record.setHtml(RecordHtml(print.wheel.record, print.colours));
    record.setTextWidth(box.width());
    painter.save();
    painter.translate(box.topLeft());
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.clip = QRectF(0, 0, box.width(), box.height());
    painter.setClipRect(ctx.clip);
    record.documentLayout()->draw(&painter, ctx);
    painter.restore();

    // The strip across the page below.
    const QRectF strip(r.left(), belowWheel - gap / 2, r.width(), r.bottom() - belowWheel + gap / 2);
    PaintChart(painter, strip, print.strip, d.px(1));
    painter.setPen(QPen(Qt::black, d.mm(0.3)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(strip);
    painter.restore();
  });
  return doc;
}

ReportDocument OversChartDocument(const ChartSpec& chart, const TMatchDetails& details) {
  ReportDocument doc;
  doc.landscape = true;
  doc.title = QStringLiteral("Overs Chart");
  doc.headerLines = ChartHeaderLines(details, true);
  const ChartSpec spec = chart;
  doc.addDrawing(150, [spec](const ReportDraw& d) {
    PaintChart(d.painter, d.rect, spec, d.px(1.3));
    d.painter.save();
    d.painter.setPen(QPen(Qt::black, d.mm(0.3)));
    d.painter.setBrush(Qt::NoBrush);
    d.painter.drawRect(d.rect);
    d.painter.restore();
  });
  return doc;
}

}  // namespace th
