// When an innings is over: all out, overs bowled, target reached; and the match's standing it is
// read against. Pure functions.
#include <gtest/gtest.h>

#include "scoring/InningsEnd.h"

namespace th {
namespace {

MatchRules limitedOvers(int overs = 50) {
  MatchRules r;
  r.inMaxOvers = overs;
  r.inMaxPlayer = 11;
  r.blLimitedOvers = true;
  return r;
}

MatchRules declarationMatch() {
  MatchRules r = limitedOvers(0);
  r.blLimitedOvers = false;
  return r;
}

TEST(InningsEnd, AllOutOversBowledAndTargetReached) {
  const Value home(1), away(2);
  // The first innings of a match: 0 runs to pass; a chase: 244 to pass.
  const std::vector<InningsScore> first = {{10, home, 0, 0, 0}};
  const std::vector<InningsScore> chase = {{10, home, 244, 0, 0}, {11, away, 0, 0, 0}};
  const std::vector<InningsScore> revised = {{10, home, 244, 0, 0}, {11, away, 0, 180, 20}};
  const std::vector<InningsScore> secondOfFour = {{10, home, 244, 0, 0}, {11, away, 0, 0, 0}};
  const std::vector<InningsScore> fourth = {{10, home, 244, 0, 0}, {11, away, 200, 0, 0}, {12, home, 150, 0, 0},
                                            {13, away, 0, 0, 0}};
  struct Case {
    const char* what;
    MatchRules rules;
    std::vector<InningsScore> match;
    int innings;
    InningsProgress figures;  // batting list, wickets, total, balls
    InningsEndKind kind;
    QString text;
  };
  const std::vector<Case> cases = {
      {"nine down", limitedOvers(), first, 10, {11, 9, 143, 200}, InningsEndKind::None, {}},
      {"all out", limitedOvers(), first, 10, {11, 10, 143, 200}, InningsEndKind::AllOut,
       QStringLiteral("All out for 143 - the innings is over")},
      {"a side of nine, eight down", limitedOvers(), first, 10, {9, 8, 120, 200}, InningsEndKind::AllOut,
       QStringLiteral("All out for 120 - the innings is over")},
      {"eight down and one retired", limitedOvers(), first, 10, {11, 8, 143, 200, false, 1}, InningsEndKind::None, {}},
      {"nine down and one retired, not back", limitedOvers(), first, 10, {11, 9, 223, 283, false, 1}, InningsEndKind::AllOut,
       QStringLiteral("All out for 223 - the innings is over")},
      {"one ball left", limitedOvers(), first, 10, {11, 7, 245, 299}, InningsEndKind::None, {}},
      {"overs bowled", limitedOvers(), first, 10, {11, 7, 245, 300}, InningsEndKind::OversDone,
       QStringLiteral("50 overs bowled - the innings is over at 245 for 7")},
      {"all out off the last ball", limitedOvers(), first, 10, {11, 10, 245, 300}, InningsEndKind::AllOut,
       QStringLiteral("All out for 245 - the innings is over")},
      {"level in the chase", limitedOvers(), chase, 11, {11, 4, 244, 250}, InningsEndKind::None, {}},
      {"target reached", limitedOvers(), chase, 11, {11, 4, 245, 250}, InningsEndKind::TargetReached,
       QStringLiteral("Target reached at 245 for 4 - the innings is over")},
      {"target reached with the last wicket", limitedOvers(), chase, 11, {11, 10, 246, 250},
       InningsEndKind::TargetReached, QStringLiteral("Target reached at 246 for 10 - the innings is over")},
      {"a tie off the last ball", limitedOvers(), chase, 11, {11, 6, 244, 300}, InningsEndKind::OversDone,
       QStringLiteral("50 overs bowled - the innings is over at 244 for 6")},
      {"revised target: its overs", limitedOvers(), revised, 11, {11, 3, 170, 120}, InningsEndKind::OversDone,
       QStringLiteral("20 overs bowled - the innings is over at 170 for 3")},
      {"revised target: its runs", limitedOvers(), revised, 11, {11, 3, 181, 100}, InningsEndKind::TargetReached,
       QStringLiteral("Target reached at 181 for 3 - the innings is over")},
      {"second of four innings, in the lead", declarationMatch(), secondOfFour, 11, {11, 3, 300, 500},
       InningsEndKind::None, {}},
      {"no overs limit", declarationMatch(), first, 10, {11, 3, 300, 900}, InningsEndKind::None, {}},
      {"fourth innings, target reached", declarationMatch(), fourth, 13, {11, 5, 195, 300}, InningsEndKind::TargetReached,
       QStringLiteral("Target reached at 195 for 5 - the innings is over")},
      {"fourth innings, one short", declarationMatch(), fourth, 13, {11, 5, 194, 300}, InningsEndKind::None, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const MatchStanding s = StandingOf(c.match, c.innings, c.figures.total);
    const InningsEnd e = InningsEndOf(c.rules, c.figures, s, false);
    EXPECT_EQ(e.kind, c.kind);
    EXPECT_EQ(e.text, c.text);
    EXPECT_EQ(e.over(), c.kind != InningsEndKind::None);
  }
  // Wickets first in the other notation.
  const InningsEnd aus = InningsEndOf(limitedOvers(), {11, 7, 245, 300}, StandingOf(first, 10, 245), true);
  EXPECT_EQ(aus.text, QStringLiteral("50 overs bowled - the innings is over at 7 for 245"));
  EXPECT_EQ(aus.stateBrief, kStateOvers);
}

// A chase the rain rule cut to 27.4 overs: the card's reckoning of its length and par score
// stand in the standing, and the innings is over at its 166th ball.
TEST(InningsEnd, ARainRevisedChaseEndsWithItsOwnBalls) {
  const Value home(1), away(2);
  MatchStanding s = StandingOf({{10, home, 244, 0, 0}, {11, away, 0, 0, 0}}, 11, 150);
  s.theirs = 190;
  s.chaseBalls = 166;
  EXPECT_EQ(InningsBallsOf(limitedOvers(), s, false), 166);
  EXPECT_FALSE(InningsEndOf(limitedOvers(), {11, 5, 150, 165}, s, false).over());
  EXPECT_EQ(InningsEndOf(limitedOvers(), {11, 5, 150, 166}, s, false).text,
            QStringLiteral("27.4 overs bowled - the innings is over at 150 for 5"));
  s.ours = 191;
  EXPECT_EQ(InningsEndOf(limitedOvers(), {11, 5, 191, 100}, s, false).kind, InningsEndKind::TargetReached);
  // Not a limited-overs match: no limit.
  EXPECT_EQ(InningsBallsOf(declarationMatch(), s, false), 0);
}

TEST(InningsEnd, TheStandingCountsTheInningsOwnScoreAsItStands) {
  const Value home(1), away(2);
  const std::vector<InningsScore> match = {{10, home, 120, 0, 0}, {11, away, 80, 0, 0}, {12, home, 0, 0, 0}};
  MatchStanding s = StandingOf(match, 12, 35);
  EXPECT_EQ(s.ours, 155);
  EXPECT_EQ(s.theirs, 80);
  EXPECT_TRUE(s.lastInnings);
  EXPECT_EQ(s.inningsCount, 3);
  s = StandingOf(match, 11);
  EXPECT_EQ(s.lead(), 80 - 120);
  EXPECT_FALSE(s.lastInnings);
  // Where a chase is: the second of a limited-overs match, the fourth of any other.
  EXPECT_TRUE(IsChase(limitedOvers(), 2));
  EXPECT_FALSE(IsChase(limitedOvers(), 4));
  EXPECT_FALSE(IsChase(declarationMatch(), 2));
  EXPECT_TRUE(IsChase(declarationMatch(), 4));
}

TEST(InningsEnd, ASuperOverIsARoundOfItsOwnOfOneOverAndTwoWickets) {
  const Value home(1), away(2);
  // 250 each, then the super overs: 10 to pass.
  const std::vector<InningsScore> match = {{10, home, 250, 0, 0, 1}, {11, away, 250, 0, 0, 2}, {12, home, 10, 0, 0, 3},
                                           {13, away, 0, 0, 0, 4}};
  bool superOver = false;
  const std::vector<InningsScore> round = InningsOfRound(limitedOvers(), match, 13, &superOver);
  EXPECT_TRUE(superOver);
  ASSERT_EQ(round.size(), 2u);
  EXPECT_EQ(round[0].rfInnings, 12);
  InningsProgress f{11, 1, 8, 6, true};
  EXPECT_EQ(InningsEndOf(limitedOvers(), f, StandingOf(round, 13, 8), false).text,
            QStringLiteral("1 over bowled - the innings is over at 8 for 1"));
  f = {11, 2, 4, 3, true};
  EXPECT_EQ(InningsEndOf(limitedOvers(), f, StandingOf(round, 13, 4), false).kind, InningsEndKind::AllOut);
  f = {11, 0, 11, 3, true};
  EXPECT_EQ(InningsEndOf(limitedOvers(), f, StandingOf(round, 13, 11), false).kind, InningsEndKind::TargetReached);
  // Not level: no super over, and the match's innings are one round.
  std::vector<InningsScore> notLevel = match;
  notLevel[1].inScore = 249;
  EXPECT_EQ(InningsOfRound(limitedOvers(), notLevel, 13, &superOver).size(), 4u);
  EXPECT_FALSE(superOver);
}

}  // namespace
}  // namespace th
