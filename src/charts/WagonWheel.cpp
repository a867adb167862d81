#include "charts/WagonWheel.h"

#include <QFont>
#include <QPainter>

#include <cmath>

#include "scoring/ShotGeometry.h"

namespace th {

const QString kNoShotData = QStringLiteral("No shot data recorded");

QColor WheelColours::of(StrokeKind kind) const {
  switch (kind) {
    case StrokeKind::Dot:
      return dots;
    case StrokeKind::Other:
      return other;
    case StrokeKind::Two:
      return twos;
    case StrokeKind::Three:
      return threes;
    case StrokeKind::Four:
      return fours;
    case StrokeKind::Six:
      return sixes;
  }
  return Qt::black;
}

const std::vector<NamedColour>& NamedColours() {
  static const std::vector<NamedColour> colours = {
      {"Black", QColor(0, 0, 0)},       {"Maroon", QColor(128, 0, 0)},    {"Green", QColor(0, 128, 0)},
      {"Olive", QColor(128, 128, 0)},   {"Navy", QColor(0, 0, 128)},      {"Purple", QColor(128, 0, 128)},
      {"Teal", QColor(0, 128, 128)},    {"Grey", QColor(128, 128, 128)},  {"Silver", QColor(192, 192, 192)},
      {"Red", QColor(255, 0, 0)},       {"Lime", QColor(0, 255, 0)},      {"Yellow", QColor(255, 255, 0)},
      {"Blue", QColor(0, 0, 255)},      {"Fuchsia", QColor(255, 0, 255)}, {"Aqua", QColor(0, 255, 255)},
      {"White", QColor(255, 255, 255)},
  };
  return colours;
}

StrokeKind BatsmanLineKind(int inRuns, int inPower) {
  if (inPower == 100) return StrokeKind::Four;
  if (inPower > 100) return StrokeKind::Six;
  if (inRuns == 2) return StrokeKind::Two;
  if (inRuns == 3) return StrokeKind::Three;
  if (inRuns == 0) return StrokeKind::Dot;
  return StrokeKind::Other;
}

StrokeKind BatsmanRecordKind(int inRuns, int inPower) {
  if (inRuns == 0) return StrokeKind::Dot;
  if (inRuns == 2) return StrokeKind::Two;
  if (inRuns == 3) return StrokeKind::Three;
  if (inPower == 100) return StrokeKind::Four;
  if (inPower > 100) return StrokeKind::Six;
  return StrokeKind::Other;
}

StrokeKind BowlerKind(const BallRow& row, int conceded) {
  if (conceded == 0) return StrokeKind::Dot;
  const StrokeKind bat = BatsmanRecordKind(row.inRuns, row.inPower);
  // Runs conceded only as a wide's or a no-ball's worth are other runs.
  return bat == StrokeKind::Dot ? StrokeKind::Other : bat;
}

int MirroredAngle(int angle) { return angle >= 0 && angle <= 180 ? 180 - angle : 540 - angle; }

int SectorOf(int angle) {
  if (angle < 0 || angle > 359) return -1;
  if (angle < 60) return 0;
  if (angle < 90) return 1;
  if (angle < 120) return 2;
  if (angle < 180) return 3;
  if (angle < 270) return 4;
  return 5;
}

namespace {

void overSeparator(WheelSeries& w, int inOver, int& lastOver, bool& first) {
  if (!first && inOver != lastOver) w.record.push_back({QStringLiteral(" | "), true, StrokeKind::Dot, true});
  first = false;
  lastOver = inOver;
}

void addStroke(WheelSeries& w, int angle, const BallRow& row, int value, StrokeKind kind) {
  if (!row.hasDirection) {
    ++w.withoutDirection;
    return;
  }
  w.strokes.push_back({angle, row.inPower, value, row.inOver, kind});
  if (row.inPower < 0) return;
  const int sector = SectorOf(angle);
  if (sector >= 0) w.sectorTotals[static_cast<size_t>(sector)] += value;
}

void count(WheelStatistics& s, StrokeKind kind) {
  switch (kind) {
    case StrokeKind::Two:
      ++s.twos;
      break;
    case StrokeKind::Three:
      ++s.threes;
      break;
    case StrokeKind::Four:
      ++s.fours;
      break;
    case StrokeKind::Six:
      ++s.sixes;
      break;
    case StrokeKind::Dot:
      ++s.dots;
      break;
    case StrokeKind::Other:
      break;
  }
}

const QString kDot = QString(QChar(0x00B7));

QString amountAfter(int amount) { return amount > 1 ? QString::number(amount) : QString(); }

}  // namespace

WheelSeries BatsmanWheel(const std::vector<BallRow>& rows, bool leftHanded) {
  WheelSeries w;
  w.leftHanded = leftHanded;
  int lastOver = 0;
  bool first = true;
  for (const BallRow& row : rows) {
    addStroke(w, row.inAngle, row, row.inRuns, BatsmanLineKind(row.inRuns, row.inPower));
    overSeparator(w, row.inOver, lastOver, first);
    if (facesBall(row)) ++w.stats.ballsFaced;
    const StrokeKind kind = BatsmanRecordKind(row.inRuns, row.inPower);
    if (kind == StrokeKind::Dot) {
      w.record.push_back({kDot, true, StrokeKind::Dot, true});
      ++w.stats.dots;
      continue;
    }
    w.stats.total += row.inRuns;
    count(w.stats, kind);
    if (kind == StrokeKind::Other) w.stats.other += row.inRuns;
    w.record.push_back({QString::number(row.inRuns), false, kind, false});
  }
  return w;
}

WheelSeries BowlerWheel(const std::vector<BallRow>& rows, const MatchRules& rules,
                        const std::function<bool(int)>& leftHanded) {
  WheelSeries w;
  w.bowler = true;
  int lastOver = 0;
  bool first = true;
  for (const BallRow& row : rows) {
    const int v = runsConceded(row, rules);
    const int angle = leftHanded && leftHanded(row.rfTeamPlayer_Batter) ? MirroredAngle(row.inAngle) : row.inAngle;
    const StrokeKind kind = BowlerKind(row, v);
    addStroke(w, angle, row, v, kind);
    overSeparator(w, row.inOver, lastOver, first);
    // Every wicket credited to him counts, also one taken off a ball that cost runs.
    if (isBowlerWicket(row)) ++w.stats.wickets;
    if (v != 0) {
      w.stats.total += v;
      count(w.stats, kind);
      // Runs of a two, three, four or six beyond the stroke (a no-ball's worth) are other runs.
      w.stats.other += kind == StrokeKind::Other ? v : v - row.inRuns;
      QString t;
      if (row.rfDismissal == Dismissal::RunOut) t += u'R';
      if (row.blPenalty) t += u'P';
      if (row.blFreeHit) t += u'F';
      if (isWide(row)) {
        t += u'W';
        if (row.inByes > 0) t += QString::number(row.inByes + 1);
      } else if (isNoBall(row)) {
        t += u'N';
        if (row.inRuns > 0)
          t += QString::number(row.inRuns);
        else if (row.inByes > 0)
          t += u'B' + amountAfter(row.inByes);
        else if (row.inLegBye > 0)
          t += u'L' + amountAfter(row.inLegBye);
      } else if (row.inRuns > 0) {
        t += QString::number(v);
      }
      if (isBowlerWicket(row)) t += u'X';
      w.record.push_back({t, false, kind, false});
      continue;
    }
    QString t;
    if (row.inByes > 0)
      t += u'B' + amountAfter(row.inByes);
    else if (row.inLegBye > 0)
      t += u'L' + amountAfter(row.inLegBye);
    if (row.rfDismissal > 0) {
      if (row.rfDismissal == Dismissal::RunOut)
        t += u'R';
      else if (row.rfDismissal >= 7 && row.rfDismissal <= 13)
        t += u'H';
      else
        t += u'X';
    }
    if (row.blPenalty) t += u'P';
    if (row.blFreeHit) t += u'F';
    const bool empty = t.isEmpty();
    w.record.push_back({empty ? kDot : t, true, StrokeKind::Dot, empty});
    ++w.stats.dots;
  }
  return w;
}

QString RecordText(const std::vector<RecordToken>& record) {
  QString s;
  for (const RecordToken& t : record) s += t.text;
  return s;
}

QString RecordHtml(const std::vector<RecordToken>& record, const WheelColours& colours) {
  QString s;
  for (const RecordToken& t : record) {
    QString text = t.text.toHtmlEscaped();
    if (t.bold) text = QStringLiteral("<b>") + text + QStringLiteral("</b>");
    if (!t.plain)
      text = QStringLiteral("<span style=\"color:%1\">%2</span>").arg(colours.of(t.kind).name(), text);
    s += text;
  }
  return s;
}

WheelGeometry WheelGeometryOf(QSize size, double scale) {
  WheelGeometry g;
  g.width = size.width();
  g.height = size.height();
  const int S = std::min(g.width, g.height);
  g.R = S / 2 - static_cast<int>(std::trunc(30 * scale));
  g.F = g.R - 5;
  g.centre = QPoint(g.width / 2, g.height / 2);
  return g;
}

WheelPicture WheelPictureOf(const WheelSeries& series, QSize size, double scale, const WheelColours& colours) {
  WheelPicture p;
  const WheelGeometry g = WheelGeometryOf(size, scale);
  p.geometry = g;
  const QPoint c = g.centre;
  const int strokeWidth = std::max(1, static_cast<int>(std::lround(2 * scale)));
  for (const WheelStroke& s : series.strokes) {
    if (s.power < 0) continue;
    p.strokes.push_back({c, ShotOffset(c, s.angle, s.power, g.F), colours.of(s.kind), strokeWidth, false});
  }

  // Labels: the batsman's wheel of a left-hander turns the sides round; the bowler's wheel shows
  // every stroke as for a right-hander.
  const int L = g.R * 125 / 100;
  auto px = [&](int n) { return static_cast<int>(std::lround(n * scale)); };
  auto labelAt = [&](const char* text, int angle, int extra) {
    const int x = PointAt(c, angle, L).x();
    const int y = angle < 180 ? c.y() - g.R : c.y() + g.R;
    p.labels.push_back({QString::fromLatin1(text), QPoint(x + px(extra), y), Qt::black, false, 0});
  };
  if (series.leftHanded && !series.bowler) {
    labelAt("Off", 60, 0);
    labelAt("On", 120, -20);
    labelAt("Fine Leg", 250, 10);
    labelAt("3rd Man", 310, 20);
  } else {
    labelAt("On", 60, 0);
    labelAt("Off", 120, 0);
    labelAt("3rd Man", 250, 10);
    labelAt("Fine Leg", 310, 0);
  }

  for (int a : kSectorLineAngle) p.sectorLines.push_back({c, ShotOffset(c, a, 100, g.F), Qt::black, 1, true});
  p.centreMark = {QPoint(c.x() - 4, c.y()), QPoint(c.x() + 4, c.y()), Qt::black, 1, false};
  for (size_t i = 0; i < kSectorTextAngle.size(); ++i)
    p.totals.push_back({QString::number(series.sectorTotals[i]), ShotOffset(c, kSectorTextAngle[i], kSectorTextPower, g.F),
                        QColor(255, 0, 0), true, 10});
  if (series.strokes.empty() && series.withoutDirection > 0)
    p.noShotData = WheelText{kNoShotData, QPoint(c.x(), c.y() + px(24)), Qt::black, true, 0};
  return p;
}

void PaintWheel(QPainter& painter, const WheelPicture& picture, double fontPixels) {
  const WheelGeometry& g = picture.geometry;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(QPen(Qt::black, 2));
  painter.setBrush(Qt::white);
  painter.fillRect(QRect(0, 0, g.width, g.height), Qt::white);
  painter.drawEllipse(g.centre, g.F, g.F);

  auto line = [&](const WheelLine& l) {
    QPen pen(l.colour, l.width, l.dotted ? Qt::DotLine : Qt::SolidLine);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.drawLine(l.from, l.to);
  };
  for (const WheelLine& l : picture.strokes) line(l);

  QFont base = painter.font();
  if (fontPixels > 0) base.setPixelSize(static_cast<int>(std::lround(fontPixels)));
  auto text = [&](const WheelText& t) {
    QFont f = base;
    f.setBold(t.bold);
    if (t.pointSize > 0) {
      // Sizes in points are points of the 96-dpi picture: scaled with the canvas font.
      const double basePixels = fontPixels > 0 ? fontPixels : QFontInfo(base).pixelSize();
      f.setPixelSize(std::max(1, static_cast<int>(std::lround(basePixels * t.pointSize / 8.0))));
    }
    painter.setFont(f);
    painter.setPen(t.colour);
    const QFontMetrics fm(f, painter.device());
    painter.drawText(QPoint(t.topLeft.x(), t.topLeft.y() + fm.ascent()), t.text);
  };
  painter.setBrush(Qt::NoBrush);
  for (const WheelText& t : picture.labels) text(t);
  for (const WheelLine& l : picture.sectorLines) line(l);
  line(picture.centreMark);
  for (const WheelText& t : picture.totals) text(t);
  if (picture.noShotData) {
    // Centred below the centre mark.
    WheelText t = *picture.noShotData;
    QFont f = base;
    f.setBold(true);
    t.topLeft.rx() -= QFontMetrics(f, painter.device()).horizontalAdvance(t.text) / 2;
    text(t);
  }
  painter.restore();
}

}  // namespace th
