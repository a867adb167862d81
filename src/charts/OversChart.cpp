#include "charts/OversChart.h"

#include "data/dmCricket.h"
#include "scoring/InningsTally.h"

namespace th {

double OversOfBalls(int balls) { return (balls % 6) * kOversChartBallFraction + balls / 6; }

OversInnings OversInningsOf(const InningsRows& innings) {
  InningsTally tally(innings.rules, innings.rfInnings);
  tally.addPenaltyFromElsewhere(innings.penaltyFromElsewhere);
  for (const BallRow& row : innings.rows) tally.add(row);

  OversInnings o;
  o.rfInnings = innings.rfInnings;
  const std::vector<OverFigures>& overs = tally.overs();
  const std::vector<FallOfWicket>& fallen = tally.fallOfWickets();
  int balls = 0;
  size_t nextWicket = 0;
  for (size_t k = 0; k < overs.size(); ++k) {
    const OverFigures& f = overs[k];
    const int total = f.runs + (k == 0 ? std::max(0, innings.penaltyFromElsewhere) : 0);
    balls += f.balls();
    const double oversSoFar = OversOfBalls(balls);
    o.overs.push_back(f.inOver);
    o.overTotals.push_back(total);
    o.progressive.push_back(f.totalAtEnd);
    o.runRate.push_back(oversSoFar > 0 ? f.totalAtEnd / oversSoFar : 0.0);
    o.highest = std::max(o.highest, total);
    for (int w = 0; w < f.wickets && nextWicket < fallen.size(); ++w, ++nextWicket)
      o.wickets.push_back({fallen[nextWicket].wicket, static_cast<int>(k), total, f.totalAtEnd});
  }
  o.finalScore = overs.empty() ? 0 : tally.total();
  o.totalOvers = OversOfBalls(tally.balls());
  o.averageRunRate = o.totalOvers > 0 ? tally.total() / o.totalOvers : 0.0;
  return o;
}

std::vector<OtherInnings> ReadOtherInnings(TdfmCricket& dm, int rfInnings) {
  Query q(dm.dbCricket,
          QStringLiteral("select I.rfInnings, I.inInnings, C.txDescription from Innings I, Team T, Club C "
                         "where I.rfMatch in (select I1.rfMatch from Innings I1 where I1.rfInnings = :rfInnings) "
                         "and I.rfInnings <> :rfInnings and I.rfTeam_Batting = T.rfTeam and T.rfClub = C.rfClub "
                         "order by I.inInnings"));
  q.setParam(QStringLiteral("rfInnings"), Value(rfInnings));
  q.open();
  std::vector<OtherInnings> out;
  for (int i = 0; i < q.recordCount(); ++i)
    out.push_back({q.fieldAt(i, QStringLiteral("rfInnings")).asInt(),
                   q.fieldAt(i, QStringLiteral("inInnings")).asString() + QStringLiteral(" of ") +
                       q.fieldAt(i, QStringLiteral("txDescription")).asString()});
  return out;
}

void BubbleFactors(int bars, double& D, double& C) {
  if (bars >= 11 && bars <= 20) {
    D = 1, C = 0.6;
  } else if (bars >= 21 && bars <= 40) {
    D = 1, C = 0.65;
  } else if (bars >= 41 && bars <= 60) {
    D = 0.8, C = 0.8;
  } else if (bars >= 61 && bars <= 80) {
    D = 0.7, C = 1;
  } else if (bars >= 81 && bars <= 200) {
    D = 0.6, C = 1;
  } else {
    D = 1, C = 0.8;
  }
}

BubbleScale BubbleScaleOf(const OversInnings& current, const OversInnings* compared, const OversOptions& options) {
  const bool overs2 = compared && options.overs2;
  const bool total2 = compared && options.total2;
  BubbleScale s;
  s.placed = true;
  if (options.total1 && total2) {
    s.A = std::max(current.finalScore, compared->finalScore);
  } else if (options.total1) {
    s.A = current.finalScore;
  } else if (total2) {
    s.A = compared->finalScore;
  } else if (options.overs1 && overs2) {
    s.A = std::max(current.highest, compared->highest);
    s.B = std::max(current.barCount(), compared->barCount());
  } else if (options.overs1) {
    s.A = std::max(current.highest, 1);
    s.B = current.barCount();
  } else if (overs2) {
    s.A = std::max(compared->highest, 1);
    s.B = compared->barCount();
  } else {
    s.placed = false;
  }
  BubbleFactors(s.B, s.D, s.C);
  return s;
}

namespace {

// Wickets of one over stand stacked, each 2 radii above the one before.
void stack(std::vector<ChartBubble>& bubbles) {
  for (size_t i = 1; i < bubbles.size(); ++i)
    if (bubbles[i].x <= bubbles[i - 1].x) bubbles[i].y = bubbles[i - 1].y + 2 * bubbles[i].radius;
}

}  // namespace

ChartSpec OversChartSpec(const OversInnings& current, const QString& inningsCaption, const OversInnings* compared,
                         const QString& comparedText, const OversOptions& options) {
  ChartSpec c;
  c.title = QStringLiteral("Overs Chart");
  c.legend = true;
  c.threeD = options.threeD;
  c.shine = options.shine;
  c.gradient = options.gradient;
  c.gradientStart = options.gradientStart;
  c.gradientEnd = options.gradientEnd;
  const OversInnings& longer = compared && compared->barCount() > current.barCount() ? *compared : current;
  for (int o : longer.overs) c.labels << QString::number(o);

  const BubbleScale scale = BubbleScaleOf(current, compared, options);
  const bool bothOvers = options.overs1 && compared && options.overs2;
  const bool noTotal = !options.total1 && !(compared && options.total2);
  if (scale.placed && scale.B != 0 && scale.B <= 10) c.pointsPerPage = 10;

  auto bars = [](const OversInnings& in) {
    std::vector<std::optional<double>> v;
    for (int t : in.overTotals) v.push_back(t > 0 ? std::optional<double>(t) : std::nullopt);
    return v;
  };
  auto doubles = [](const std::vector<int>& in) { return std::vector<double>(in.begin(), in.end()); };

  auto barBubbles = [&](const OversInnings& in, const QColor& colour, double side) {
    std::vector<ChartBubble> out;
    for (const OversWicket& w : in.wickets) {
      ChartBubble b{static_cast<double>(w.bar), static_cast<double>(w.overTotal), 0.15, QString::number(w.wicket), colour};
      if (scale.placed) {
        b.radius = 0.012 * scale.A;
        if (bothOvers) {
          b.radius *= scale.D;
          if (noTotal) b.x += side * scale.C * b.radius;
        }
        b.y = 0.016 * scale.A + w.overTotal;
      }
      out.push_back(b);
    }
    if (scale.placed) stack(out);
    return out;
  };
  auto lineBubbles = [&](const OversInnings& in, const QColor& colour) {
    std::vector<ChartBubble> out;
    for (const OversWicket& w : in.wickets) {
      ChartBubble b{static_cast<double>(w.bar), static_cast<double>(w.progressive), 2, QString::number(w.wicket), colour};
      if (scale.placed) b.radius = 0.013 * scale.A;
      out.push_back(b);
    }
    if (scale.placed) stack(out);
    return out;
  };

  const QColor c1 = options.colour1;
  ChartBars s1{QStringLiteral("Series1"), QStringLiteral("Overs Chart - ") + inningsCaption, bars(current), c1,
               options.overs1, options.values};
  ChartLine s2{QStringLiteral("Series2"), QStringLiteral("Progressive Score - ") + inningsCaption,
               doubles(current.progressive), c1, ChartLine::Marker::SmallDots, options.total1, options.values};
  ChartLine s3{QStringLiteral("Series3"), QStringLiteral("Run Rate - ") + inningsCaption, current.runRate, c1,
               ChartLine::Marker::Circles, options.runRate1, options.values, 2};
  ChartLine s4{QStringLiteral("Series4"), QStringLiteral("Average Run Rate"),
               current.totalOvers > 0 ? std::vector<double>(current.overs.size(), current.averageRunRate)
                                      : std::vector<double>(),
               c1, ChartLine::Marker::None, options.runRate1, false, 2, false};
  // The rates have an axis of their own: on the runs' axis they lie flat along the bottom.
  c.rightTitle = QStringLiteral("Run Rate");
  s3.rightAxis = s4.rightAxis = true;
  c.bars.push_back(s1);
  c.lines = {s2, s3, s4};
  c.bubbles.push_back({QStringLiteral("Series5"), barBubbles(current, c1, -1), options.overs1});
  c.bubbles.push_back({QStringLiteral("Series10"), lineBubbles(current, c1), options.total1});
  if (compared) {
    const QColor c2 = options.colour2;
    ChartBars s6{QStringLiteral("Series6"), QStringLiteral("Overs Chart - ") + comparedText, bars(*compared), c2,
                 options.overs2, options.values};
    ChartLine s7{QStringLiteral("Series7"), QStringLiteral("Progressive Score - ") + comparedText,
                 doubles(compared->progressive), c2, ChartLine::Marker::None, options.total2, options.values};
    ChartLine s8{QStringLiteral("Series8"), QStringLiteral("Run Rate - ") + comparedText, compared->runRate, c2,
                 ChartLine::Marker::None, options.runRate2, options.values, 2};
    s8.rightAxis = true;
    c.bars.push_back(s6);
    c.lines.push_back(s7);
    c.lines.push_back(s8);
    c.bubbles.push_back({QStringLiteral("Series9"), barBubbles(*compared, c2, +1), options.overs2});
    c.bubbles.push_back({QStringLiteral("Series11"), lineBubbles(*compared, c2), options.total2});
  }
  return c;
}

}  // namespace th
