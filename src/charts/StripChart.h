#pragma once
// The strip under a wagon wheel: the innings over by over as stacked bars, the player's part in
// one colour and the rest of the innings in another, with the wickets as numbered bubbles.
#include <optional>
#include <vector>

#include "charts/ChartRows.h"
#include "charts/ChartSpec.h"
#include "charts/WagonWheel.h"

namespace th {

struct StripWicket {
  int wicket = 0;     // its number in the innings, from 1
  int bar = 0;        // the bar of its over
  int overTotal = 0;  // the total of that over
  bool player = false;  // this batsman out, or a wicket credited to this bowler
};

struct StripSeries {
  bool bowler = false;
  std::vector<int> overs;  // inOver of each bar
  // Batsman: "Overs" his runs of each over, "Batters" the rest. Bowler: "Overs" the totals of his
  // overs, "Bowler" those of the others; each over has a value in one of them.
  std::vector<std::optional<int>> playerBars;
  std::vector<std::optional<int>> otherBars;
  std::vector<int> overTotals;
  int highest = 0;  // the highest over total
  // Every wicket of the innings; the table grows with the innings, so a 17th wicket (or any
  // later one) is placed like the others.
  std::vector<StripWicket> wickets;
  std::vector<ChartBubble> bubbles;  // placed, one per wicket; their colour comes from the ChartSpec that draws them
};

// Bubble size by the number of bars: 41–60 bars 0.8, 61–80 0.7, 81–200 0.6, otherwise 1.
double StripBubbleFactor(int bars);

StripSeries BatsmanStrip(const InningsRows& innings, int rfBatter);
StripSeries BowlerStrip(const InningsRows& innings, int rfBowler);

struct StripOptions {
  bool threeD = false;
  bool values = false;
  bool shine = false;
  bool gradient = false;
  QColor gradientStart = QColor(255, 255, 255);
  QColor gradientEnd = QColor(192, 192, 192);
};

// The chart of a strip: title "Batsman's Runs" or "Bowling Spells", no legend.
ChartSpec StripSpec(const StripSeries& strip, const WheelColours& colours, const StripOptions& options);

}  // namespace th
