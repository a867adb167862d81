#include <gtest/gtest.h>

#include "scoring/InningsTally.h"
#include "scoring/Notation.h"

using namespace th;

namespace {

constexpr int kInnings = 7;
constexpr int kOther = 8;
constexpr int A = 1, B = 2, C = 3;  // batsmen
constexpr int X = 20, Y = 21;       // bowlers

MatchRules rules(int perWide = 1, int perNoBall = 1) {
  MatchRules m;
  m.inRunsPerWide = perWide;
  m.inRunsPerNoBall = perNoBall;
  return m;
}

// Rows of one over, numbered in order, striker A and non-striker B unless the row says otherwise.
std::vector<BallRow> over(int inOver, bool completed, int bowler, std::vector<BallRow> rows) {
  int n = 0;
  for (BallRow& r : rows) {
    r.rfOver = 100 + inOver;
    r.inOver = inOver;
    r.blCompleted = completed;
    r.inBallNo = ++n;
    if (!r.rfTeamPlayer_Batter) r.rfTeamPlayer_Batter = A;
    if (!r.rfTeamPlayer_NotOutBatter) r.rfTeamPlayer_NotOutBatter = B;
    if (!r.rfTeamPlayer_Bowler) r.rfTeamPlayer_Bowler = bowler;
  }
  return rows;
}

InningsTally tally(const std::vector<std::vector<BallRow>>& overs, const MatchRules& m = rules()) {
  InningsTally t(m, kInnings);
  for (const auto& o : overs)
    for (const BallRow& r : o) t.add(r);
  return t;
}

}  // namespace

TEST(InningsTally, MaidenOnlyWhenNothingButByesWentAgainstTheOneBowler) {
  const BallRow dot{};
  struct Case {
    const char* name;
    std::vector<BallRow> rows;
    bool completed;
    int maidensX;
    bool overIsMaiden;
  };
  const Case cases[] = {
      {"five dots and a bye", {dot, dot, {.inByes = 1}, dot, dot, dot}, true, 1, true},
      {"no runs at all", {dot, dot, dot, dot, dot, dot}, true, 1, true},
      {"leg byes", {dot, {.inLegBye = 2}, dot, dot, dot, dot}, true, 1, true},
      {"a wide in it", {dot, dot, {.inByes = 1}, {.inWide = 1}, dot, dot, dot}, true, 0, false},
      {"a no-ball leg bye", {dot, {.inLegBye = 1, .inNoBall = 1}, dot, dot, dot, dot, dot}, true, 0, false},
      {"a penalty mark", {dot, {.blPenalty = true}, dot, dot, dot, dot}, true, 0, false},
      {"a run off the bat", {dot, {.inRuns = 1}, dot, dot, dot, dot}, true, 0, false},
      {"team penalty for the other innings", {dot, dot, dot, {.rfInnings = kOther, .inPenalty = 5}, dot, dot, dot},
       true, 1, true},
      {"team penalty for this innings", {dot, dot, dot, {.rfInnings = kInnings, .inPenalty = 5}, dot, dot, dot},
       true, 0, false},
      {"not completed", {dot, dot, dot, dot, dot}, false, 0, false},
      {"shared by two bowlers", {dot, dot, dot, {.rfTeamPlayer_Bowler = Y}, dot, dot}, true, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const InningsTally t = tally({over(1, c.completed, X, c.rows)});
    EXPECT_EQ(t.bowler(X).maidens, c.maidensX);
    EXPECT_EQ(t.bowler(Y).maidens, 0);
    EXPECT_EQ(t.overs().at(0).isMaiden(), c.overIsMaiden);
  }
}

TEST(InningsTally, CompletedOversCountSixBallsOthersTheirLegalDeliveries) {
  const BallRow dot{};
  // Over 1 completed short (four legal balls and a wide), over 2 left open after four legal
  // balls and a no-ball, over 3 open and shared after an injury.
  const InningsTally t = tally({
      over(1, true, X, {dot, dot, {.inWide = 1}, dot, dot}),
      over(2, false, Y, {dot, {.inNoBall = 1}, dot, dot, dot}),
      over(3, false, X, {dot, dot, {.rfTeamPlayer_Bowler = Y}, {.rfTeamPlayer_Bowler = Y}}),
  });
  EXPECT_EQ(t.bowler(X).balls(), 6 + 2);
  EXPECT_EQ(t.bowler(X).completedOvers, 1);
  EXPECT_EQ(oversText(t.bowler(X).balls()), "1.2");
  EXPECT_EQ(t.bowler(Y).balls(), 4 + 2);
  EXPECT_EQ(oversText(t.bowler(Y).balls()), "1");
  EXPECT_EQ(t.balls(), 14);
  EXPECT_EQ(t.overs().at(2).bowlers, (std::vector<int>{X, Y}));
  EXPECT_EQ(t.bowler(X).wides, 1);
  EXPECT_EQ(t.bowler(Y).noBalls, 1);
}

TEST(InningsTally, FirstDeliveryAWideWorthTwo) {
  const InningsTally t = tally({over(1, false, X, {{.inWide = 1}})}, rules(2, 1));
  EXPECT_EQ(t.extras().wides, 2);
  EXPECT_EQ(t.bowler(X).runs, 2);
  EXPECT_EQ(t.batsman(A).ballsFaced, 0);
  EXPECT_EQ(t.overs().at(0).runs, 2);
  EXPECT_EQ(t.total(), 2);
  EXPECT_EQ(t.balls(), 0);
}

TEST(InningsTally, PenaltiesWicketsRetirementAndReturn) {
  InningsTally t(rules(1, 2), kInnings);
  t.addPenaltyFromElsewhere(5);  // awarded on a row of the other innings
  t.addPenaltyFromElsewhere(0);
  const auto rows = {
      over(1, true, X,
           {{.inRuns = 4},
            {.inRuns = 1},
            {.rfTeamPlayer_Batter = B, .rfTeamPlayer_NotOutBatter = A, .inRuns = 2},
            {.rfTeamPlayer_Batter = B, .rfTeamPlayer_NotOutBatter = A, .rfDismissal = Dismissal::Retired},
            {.rfTeamPlayer_Batter = C, .rfTeamPlayer_NotOutBatter = A, .inByes = 2},
            {.rfTeamPlayer_Batter = C, .rfTeamPlayer_NotOutBatter = A, .rfInnings = kOther, .inPenalty = 5},
            {.rfTeamPlayer_Batter = C, .rfTeamPlayer_NotOutBatter = A, .blPenalty = true},
            {.rfTeamPlayer_Batter = C, .rfTeamPlayer_NotOutBatter = A},
            {.rfTeamPlayer_Batter = C, .rfTeamPlayer_NotOutBatter = A, .rfDismissal = Dismissal::RunOut,
             .inRuns = 1, .inNoBall = 1, .blNonStrikerOut = true}}),
      // B, who retired, comes back; C is caught and bowled by Y.
      over(2, false, Y,
           {{.rfTeamPlayer_Batter = C, .rfTeamPlayer_NotOutBatter = B, .inRuns = 3},
            {.rfTeamPlayer_Batter = B, .rfTeamPlayer_NotOutBatter = C, .inRuns = 6},
            {.rfTeamPlayer_Batter = C, .rfTeamPlayer_Fielder = Y, .rfTeamPlayer_NotOutBatter = B,
             .rfDismissal = Dismissal::Caught}}),
  };
  for (const auto& o : rows) {
    for (const BallRow& r : o) t.add(r);
    // B is away after his retirement, back in the second over.
    EXPECT_EQ(t.retiredAway(), t.overs().size() == 1 ? 1 : 0);
  }

  EXPECT_EQ(t.extras().penalty, 5 + 5);  // the other innings' penalty on row 6 is not ours
  EXPECT_EQ(t.extras().byes, 2);
  EXPECT_EQ(t.extras().noBalls, 2);
  EXPECT_EQ(t.batsmenRuns(), 4 + 1 + 2 + 1 + 3 + 6);
  EXPECT_EQ(t.total(), t.batsmenRuns() + t.extras().total());
  EXPECT_EQ(t.total(), 31);
  EXPECT_EQ(t.wickets(), 2);  // the retirement is none

  EXPECT_EQ(t.batsman(A).runs, 5);
  EXPECT_EQ(t.batsman(A).ballsFaced, 2);
  EXPECT_EQ(t.batsman(B).runs, 8);  // runs before and after his retirement
  EXPECT_EQ(t.batsman(B).ballsFaced, 2);
  EXPECT_EQ(t.batsman(C).ballsFaced, 6);  // the event rows are no balls; the no-ball is one

  ASSERT_EQ(t.fallOfWickets().size(), 2u);
  const FallOfWicket& first = t.fallOfWickets()[0];
  EXPECT_EQ(first.wicket, 1);
  EXPECT_EQ(first.score, 22);  // with the whole row that took it, no-ball worth included
  EXPECT_EQ(first.rfTeamPlayer_Out, A);
  EXPECT_EQ(first.rfTeamPlayer_NotOut, C);
  EXPECT_EQ(first.notOutRuns, 1);
  EXPECT_EQ(t.fallOfWickets()[1].rfTeamPlayer_Out, C);
  EXPECT_EQ(t.fallOfWickets()[1].score, 31);

  EXPECT_EQ(t.bowler(X).wickets, 0);  // a run out is not the bowler's
  EXPECT_EQ(t.bowler(Y).wickets, 1);  // caught and bowled is
  EXPECT_EQ(t.bowler(X).runs, 4 + 1 + 2 + 1 + 2);
  EXPECT_EQ(t.bowler(X).balls(), 6);
  EXPECT_EQ(t.bowler(Y).balls(), 3);
  EXPECT_EQ(t.overs().at(0).wicketsAtEnd, 1);
  EXPECT_EQ(t.overs().at(0).totalAtEnd, 22);
  EXPECT_EQ(t.overs().at(0).runs, 17);  // the penalty from elsewhere belongs to no over
}
