#include <gtest/gtest.h>

#include "scoring/Notation.h"

using namespace th;

TEST(Notation, WicketsFirstOrRunsFirst) {
  EXPECT_EQ(scoreSlashText(120, 3, true), "3/120");
  EXPECT_EQ(scoreSlashText(120, 3, false), "120/3");
  EXPECT_EQ(scoreForText(120, 3, true), "3 for 120");
  EXPECT_EQ(scoreForText(120, 3, false), "120 for 3");
  EXPECT_EQ(figuresText(3, 45, true), "3-45");
  EXPECT_EQ(figuresText(3, 45, false), "45-3");
  EXPECT_EQ(fallOfWicketHeading(3, true), "3 for");
  EXPECT_EQ(fallOfWicketHeading(3, false), "for 3");
  EXPECT_EQ(firstFiguresHeading(true) + secondFiguresHeading(true), "WKTSRUNS");
  EXPECT_EQ(firstFiguresHeading(false) + secondFiguresHeading(false), "RUNSWKTS");
}

TEST(Notation, TotalRowWicketsText) {
  struct Case {
    int wickets, maxPlayer;
    bool australian;
    const char* text;
  };
  const Case cases[] = {
      {0, 11, true, " None for "}, {0, 11, false, "For 0 wickets"}, {3, 11, true, "3 for"},
      {3, 11, false, "For 3 wickets"}, {9, 11, false, "For 9 wickets"}, {10, 11, true, " All Out "},
      {10, 11, false, " All Out "}, {10, 13, false, "For 10 wickets"}, {12, 13, true, " All Out "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(totalWicketsText(c.wickets, c.maxPlayer, c.australian), c.text);
  }
}

TEST(Notation, OversAsWholeOversAndBalls) {
  EXPECT_EQ(oversText(0), "0");
  EXPECT_EQ(oversText(4), "0.4");
  EXPECT_EQ(oversText(18), "3");
  EXPECT_EQ(oversText(22), "3.4");
  EXPECT_EQ(oversText(60), "10");
}
