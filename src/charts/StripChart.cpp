#include "charts/StripChart.h"

namespace th {

double StripBubbleFactor(int bars) {
  if (bars >= 41 && bars <= 60) return 0.8;
  if (bars >= 61 && bars <= 80) return 0.7;
  if (bars >= 81 && bars <= 200) return 0.6;
  return 1.0;
}

namespace {

StripSeries buildStrip(const InningsRows& innings, int rfPlayer, bool bowler) {
  StripSeries s;
  s.bowler = bowler;
  int overTotal = innings.penaltyFromElsewhere;
  int mine = 0;
  int others = innings.penaltyFromElsewhere;
  bool bowlersOver = false;
  std::vector<StripWicket> overWickets;
  int currentOver = 0;
  bool open = false;

  auto close = [&] {
    if (!open) return;
    const int bar = static_cast<int>(s.overs.size());
    s.overs.push_back(currentOver);
    s.overTotals.push_back(overTotal);
    s.highest = std::max(s.highest, overTotal);
    auto point = [](int v) { return v > 0 ? std::optional<int>(v) : std::nullopt; };
    if (bowler) {
      s.playerBars.push_back(bowlersOver ? point(overTotal) : std::nullopt);
      s.otherBars.push_back(bowlersOver ? std::nullopt : point(overTotal));
    } else {
      s.playerBars.push_back(point(mine));
      s.otherBars.push_back(point(others));
    }
    for (StripWicket w : overWickets) {
      w.bar = bar;
      w.overTotal = overTotal;
      s.wickets.push_back(w);
    }
    overWickets.clear();
    overTotal = mine = others = 0;
    bowlersOver = false;
  };

  for (const BallRow& row : innings.rows) {
    if (open && row.inOver != currentOver) close();
    currentOver = row.inOver;
    open = true;
    // Every run of the row, a team penalty credited to this innings included.
    const int value = runsOfRow(row, innings.rules, innings.rfInnings);
    overTotal += value;
    if (bowler) {
      if (row.rfTeamPlayer_Bowler == rfPlayer) bowlersOver = true;
    } else if (row.rfTeamPlayer_Batter == rfPlayer) {
      mine += row.inRuns;
      others += value - row.inRuns;
    } else {
      others += value;
    }
    if (isWicket(row)) {
      StripWicket w;
      w.wicket = static_cast<int>(s.wickets.size() + overWickets.size()) + 1;
      w.player = bowler ? row.rfTeamPlayer_Bowler == rfPlayer && isBowlerWicket(row) : dismissedBatsman(row) == rfPlayer;
      overWickets.push_back(w);
    }
  }
  close();

  // Bubbles stand just above their bar, wickets of one over stacked.
  const double M = std::max(1, s.highest);
  const double f = StripBubbleFactor(static_cast<int>(s.overs.size()));
  const double radius = 0.045 * M * f;
  for (size_t i = 0; i < s.wickets.size(); ++i) {
    ChartBubble b;
    b.x = s.wickets[i].bar;
    b.y = s.wickets[i].overTotal + 0.066 * M;
    b.radius = radius;
    b.label = QString::number(s.wickets[i].wicket);
    if (i > 0 && b.x <= s.bubbles.back().x) b.y = s.bubbles.back().y + 2.2 * radius;
    s.bubbles.push_back(b);
  }
  return s;
}

}  // namespace

StripSeries BatsmanStrip(const InningsRows& innings, int rfBatter) { return buildStrip(innings, rfBatter, false); }

StripSeries BowlerStrip(const InningsRows& innings, int rfBowler) { return buildStrip(innings, rfBowler, true); }

ChartSpec StripSpec(const StripSeries& strip, const WheelColours& colours, const StripOptions& options) {
  ChartSpec c;
  c.title = strip.bowler ? QStringLiteral("Bowling Spells") : QStringLiteral("Batsman's Runs");
  c.stacked = true;
  c.legend = false;
  c.threeD = options.threeD;
  c.shine = options.shine;
  c.gradient = options.gradient;
  c.gradientStart = options.gradientStart;
  c.gradientEnd = options.gradientEnd;
  for (int o : strip.overs) c.labels << QString::number(o);
  auto values = [](const std::vector<std::optional<int>>& v) {
    std::vector<std::optional<double>> out;
    for (const auto& x : v) out.push_back(x ? std::optional<double>(*x) : std::nullopt);
    return out;
  };
  ChartBars mine{QStringLiteral("Overs"), QStringLiteral("Overs"), values(strip.playerBars), colours.player};
  mine.showValues = options.values;
  mine.inLegend = false;
  ChartBars rest{strip.bowler ? QStringLiteral("Bowler") : QStringLiteral("Batters"),
                 strip.bowler ? QStringLiteral("Bowler") : QStringLiteral("Batters"), values(strip.otherBars),
                 colours.innings};
  rest.inLegend = false;
  c.bars = {mine, rest};
  ChartBubbles bubbles{QStringLiteral("Wickets"), strip.bubbles};
  for (size_t i = 0; i < bubbles.bubbles.size(); ++i)
    bubbles.bubbles[i].colour = strip.wickets[i].player ? colours.player : colours.innings;
  c.bubbles = {bubbles};
  return c;
}

}  // namespace th
