#pragma once
// The overs chart of an innings as data: the runs of each over, the progressive score, the run
// rate and its average, the wickets on the bars and on the score line, and a second innings of
// the match beside it for comparison.
#include <QString>

#include <vector>

#include "charts/ChartRows.h"
#include "charts/ChartSpec.h"

namespace th {

// Overs as the chart counts them: whole overs plus a sixth of 0.16667 for each ball over.
constexpr double kOversChartBallFraction = 0.16667;
double OversOfBalls(int balls);

struct OversWicket {
  int wicket = 0;       // its number in the innings, from 1
  int bar = 0;          // the bar of its over
  int overTotal = 0;    // the total of that over
  int progressive = 0;  // the score at the end of that over
};

struct OversInnings {
  int rfInnings = 0;
  std::vector<int> overs;        // inOver of each bar
  std::vector<int> overTotals;   // every run of the over (team penalties from elsewhere start the first)
  std::vector<int> progressive;  // the score at the end of each over
  std::vector<double> runRate;   // progressive ÷ overs so far, 0 before the first legal ball
  double totalOvers = 0;
  double averageRunRate = 0;     // the innings' total ÷ total overs (0 without a legal ball)
  int finalScore = 0;
  int highest = 0;               // the highest over total
  std::vector<OversWicket> wickets;  // every wicket; the list is not limited to 16
  int barCount() const { return static_cast<int>(overs.size()); }
};

// Reads the series of one innings from its rows, through the engine's tally of the innings.
OversInnings OversInningsOf(const InningsRows& innings);

// Another innings of the match, for the comparison list: `inInnings` + " of " + batting club.
struct OtherInnings {
  int rfInnings = 0;
  QString text;
};
std::vector<OtherInnings> ReadOtherInnings(TdfmCricket& dm, int rfInnings);

struct OversOptions {
  bool overs1 = true;   // current innings: bars and their wickets
  bool total1 = false;  // progressive line and its wickets
  bool runRate1 = false;  // run rate and average run rate
  bool overs2 = true;   // compared innings, the same
  bool total2 = false;
  bool runRate2 = false;
  bool threeD = false;
  bool values = false;
  bool shine = false;
  bool gradient = false;
  QColor gradientStart = QColor(255, 255, 255);
  QColor gradientEnd = QColor(192, 192, 192);
  QColor colour1 = QColor(0, 0, 255);  // blue
  QColor colour2 = QColor(255, 0, 0);  // red
};

// The scale and factors the wicket bubbles are sized by.
struct BubbleScale {
  bool placed = false;
  double A = 0;  // scale value: a final score or a highest over total
  int B = 0;     // bar count
  double D = 1;  // bubble size factor
  double C = 0.8;  // sideways shift factor
};
// `compared` is null when no innings is compared (its boxes then count as unticked).
BubbleScale BubbleScaleOf(const OversInnings& current, const OversInnings* compared, const OversOptions& options);
// D and C by the bar count.
void BubbleFactors(int bars, double& D, double& C);

// The whole chart: series Series1 … Series11 with their titles, colours, visibility and bubbles.
ChartSpec OversChartSpec(const OversInnings& current, const QString& inningsCaption, const OversInnings* compared,
                         const QString& comparedText, const OversOptions& options);

}  // namespace th
