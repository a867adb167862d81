// The rain rule's resources, par and target against worked examples done by hand from the
// published table (each comment shows the arithmetic).
#include <gtest/gtest.h>

#include "scoring/Dls.h"

namespace th {
namespace {

DlsStoppage stop(int innings, int ballsBowled, int wickets, int newOvers) {
  return {innings, ballsBowled, wickets, newOvers * 6};
}

TEST(Dls, ResourcesReadTheTableAndInterpolatePartOvers) {
  struct Case {
    int ballsLeft, wickets, tenths;
  } cases[] = {
      {300, 0, 1000}, {240, 0, 893}, {120, 0, 566},  // a full, a 40- and a 20-over innings
      {30, 9, 46},    {0, 0, 0},     {300, 10, 0},   // the last wicket's row; nothing left
      {86, 5, 326},                                  // 14.2 left, 5 down: 32.2 + 2/6 x 1.3 = 32.63
      {62, 5, 267},                                  // 10.2 left, 5 down: 26.1 + 2/6 x 1.7 = 26.67
      {3, 0, 18},                                    // half an over: 0 + 3/6 x 3.6
  };
  for (const Case& c : cases)
    EXPECT_EQ(DlsResourcesTenths(c.ballsLeft, c.wickets), c.tenths) << c.ballsLeft << " balls, " << c.wickets << " down";
}

TEST(Dls, ParAndTargetOfWorkedExamples) {
  struct Case {
    const char* name;
    DlsMatch match;
    int r1, r2, par, target;
  };
  const Case cases[] = {
      // 100 - (49.1 - 29.8) = 80.7; 250 x 80.7 / 100 = 201.75.
      {"chase stopped at 30.0 for 3, cut to 40", {50, 250, 0, 0, {stop(2, 180, 3, 40)}, 200}, 1000, 807, 201, 202},
      // R1 = 100 - (44.6 - 28.3) = 83.7; R2 = 89.3 > R1: 200 + 5.6 x 200 / 100 = 211.2.
      {"first innings stopped at 30.0 for 4, cut to 40", {50, 200, 0, 0, {stop(1, 180, 4, 40)}, 200}, 837, 893, 211, 212},
      // The same at first-class level: 200 + 5.6 x 2.45 = 213.72.
      {"the same with G50 245", {50, 200, 0, 0, {stop(1, 180, 4, 40)}, 245}, 837, 893, 213, 214},
      // A 20-over match: R2 = 56.6 - (30.8 - 16.8) = 42.6; 140 x 42.6 / 56.6 = 105.37.
      {"20 overs, chase stopped at 10.0 for 2, cut to 15", {20, 140, 0, 0, {stop(2, 60, 2, 15)}, 200}, 566, 426, 105, 106},
      // A 40-over match, part overs: R2 = 89.3 - (32.6 - 26.7) = 83.4; 220 x 83.4 / 89.3 = 205.46.
      {"40 overs, chase stopped at 25.4 for 5, cut to 36", {40, 220, 0, 0, {stop(2, 154, 5, 36)}, 200}, 893, 834, 205, 206},
      // Nine down: 100 - (4.6 - 3.7) = 99.1; 280 x 0.991 = 277.48.
      {"chase stopped at 45.0 for 9, cut to 47", {50, 280, 0, 0, {stop(2, 270, 9, 47)}, 200}, 1000, 991, 277, 278},
      // R1 = 100 - (71.8 - 63.9) - (29.8 - 16.5) = 78.8; R2 = 89.3 - (52.4 - 30.8) = 67.7;
      // 190 x 67.7 / 78.8 = 163.24.
      {"two stoppages in the first innings, one in the chase",
       {50, 190, 0, 0, {stop(1, 120, 1, 45), stop(1, 210, 3, 40), stop(2, 120, 2, 30)}, 200},
       788,
       677,
       163,
       164},
      // The chase cut to 30 overs before it began: 250 x 75.1 / 100 = 187.75.
      {"chase cut before it began", {50, 250, 0, 180, {}, 200}, 1000, 751, 187, 188},
      // An innings that never resumed at 25.0 for 3: 100 - 56.0 (25 overs left, 3 down) = 44.0;
      // the chase given 50 overs has 100: 120 + 56.0 x 200 / 100 = 232.
      {"first innings ended by rain at 25.0 for 3, chase given 50",
       {50, 120, 0, 300, {{1, 150, 3, 150}}, 200},
       440,
       1000,
       232,
       233},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(DlsCheck(c.match), QString()) << c.name;
    const DlsResult r = DlsCompute(c.match);
    EXPECT_EQ(r.r1, c.r1) << c.name;
    EXPECT_EQ(r.r2, c.r2) << c.name;
    EXPECT_EQ(r.par, c.par) << c.name;
    EXPECT_EQ(r.target, c.target) << c.name;
  }
}

TEST(Dls, ParSoFarUsesTheResourcesTheChaseHasUsed) {
  const DlsMatch m{50, 250, 0, 0, {stop(2, 180, 3, 40)}, 200};
  struct Case {
    int balls, wickets, par;
  } cases[] = {
      {0, 0, 0},
      {120, 2, 81},   // before the stoppage: 100 - 67.3 = 32.7 used; 250 x 0.327 = 81.75
      {210, 4, 161},  // after it: 80.7 - 16.1 (5 overs left, 4 down) = 64.6; 250 x 0.646 = 161.5
      {240, 9, 201},  // the end of the revised innings: everything used, the par itself
  };
  for (const Case& c : cases) EXPECT_EQ(DlsParAt(m, c.balls, c.wickets), c.par) << c.balls << " balls " << c.wickets;
}

TEST(Dls, MatchesThatCannotBeComputedSayWhy) {
  struct Case {
    DlsMatch match;
    const char* reason;
  } cases[] = {
      {{60, 200, 0, 0, {}, 200}, "The overs a side must be between 1 and 50"},
      {{50, 200, 0, 0, {stop(2, 310, 3, 50)}, 200}, "A stoppage in innings 2 comes after the end of its overs"},
      {{50, 200, 0, 0, {stop(2, 100, 10, 40)}, 200}, "A stoppage must have between 0 and 9 wickets down"},
      {{50, 200, 0, 0, {stop(2, 200, 3, 30)}, 200}, "A stoppage's revised overs are fewer than the overs already bowled"},
      {{40, 200, 0, 0, {stop(1, 100, 3, 45)}, 200}, "A stoppage cannot give an innings more overs than it had"},
      {{50, 200, 0, 0, {stop(1, 100, 3, 45), stop(1, 150, 2, 40)}, 200},
       "A later stoppage in innings 1 has fewer wickets down"},
      {{50, 200, 0, 0, {stop(3, 10, 0, 40)}, 200}, "A stoppage must be in innings 1 or 2"},
  };
  for (const Case& c : cases) EXPECT_EQ(DlsCheck(c.match), QString::fromUtf8(c.reason));
}

TEST(Dls, OversAsScorersWriteThem) {
  EXPECT_EQ(DlsBallsOf(QStringLiteral("23.4")), 142);
  EXPECT_EQ(DlsBallsOf(QStringLiteral("40")), 240);
  EXPECT_EQ(DlsBallsOf(QStringLiteral("23.6")), std::nullopt);
  EXPECT_EQ(DlsBallsOf(QStringLiteral("-1")), std::nullopt);
  EXPECT_EQ(DlsPercentText(807), QStringLiteral("80.7"));
}

}  // namespace
}  // namespace th
