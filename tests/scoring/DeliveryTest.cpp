#include <gtest/gtest.h>

#include "scoring/BallEntry.h"
#include "scoring/Delivery.h"

using namespace th;

namespace {

constexpr int kThisInnings = 7;
constexpr int kOtherInnings = 8;
constexpr int kStriker = 1;
constexpr int kNonStriker = 2;
constexpr int kBowler = 20;

// A row between the two batsmen, bowled by kBowler, with whatever the case sets.
BallRow atCrease(BallRow r) {
  if (!r.rfTeamPlayer_Batter) r.rfTeamPlayer_Batter = kStriker;
  if (!r.rfTeamPlayer_NotOutBatter) r.rfTeamPlayer_NotOutBatter = kNonStriker;
  if (!r.rfTeamPlayer_Bowler) r.rfTeamPlayer_Bowler = kBowler;
  return r;
}

MatchRules worth(int perWide, int perNoBall) {
  MatchRules m;
  m.inRunsPerWide = perWide;
  m.inRunsPerNoBall = perNoBall;
  return m;
}

struct RowCase {
  const char* name;
  BallRow row;
  MatchRules rules;
  bool event;
  bool legal;
  bool faced;
  RowRuns split;
  int conceded;
  const char* symbol;
};

const QString kDot = QString(QChar(0x00B7));

}  // namespace

// Each awkward delivery: where its runs go, what the bowler is charged, whether it counts.
TEST(Delivery, RowsSplitTheirRunsIntoExactlyOneCategoryEach) {
  const RowCase cases[] = {
      {"dot ball", {}, worth(1, 1), false, true, true, {}, 0, "·"},
      {"four off the bat", {.inRuns = 4}, worth(1, 1), false, true, true, {.batsman = 4}, 4, "4"},
      {"wide with two byes run", {.inByes = 2, .inWide = 1}, worth(1, 1),
       false, false, false, {.wides = 3}, 3, "W3"},
      {"wide worth two, nothing run", {.inWide = 1}, worth(2, 1), false, false, false, {.wides = 2}, 2, "W2"},
      {"no-ball hit for four, worth two", {.inRuns = 4, .inNoBall = 1}, worth(1, 2),
       false, false, true, {.batsman = 4, .noBalls = 2}, 6, "N4"},
      {"no-ball with one leg bye", {.inLegBye = 1, .inNoBall = 1}, worth(1, 1),
       false, false, true, {.noBalls = 2}, 2, "NL"},
      {"no-ball with two byes", {.inByes = 2, .inNoBall = 1}, worth(1, 1),
       false, false, true, {.noBalls = 3}, 3, "NB2"},
      {"three leg byes", {.inLegBye = 3}, worth(1, 1), false, true, true, {.legByes = 3}, 0, "L3"},
      {"four byes", {.inByes = 4}, worth(1, 1), false, true, true, {.byes = 4}, 0, "B4"},
      {"penalty mark, no runs", {.blPenalty = true}, worth(1, 1), false, true, true, {.penalty = 5}, 0, "P"},
      {"free hit for a single", {.inRuns = 1, .blFreeHit = true}, worth(1, 1),
       false, true, true, {.batsman = 1}, 1, "1F"},
      {"free hit that is also a no-ball", {.inNoBall = 1, .blFreeHit = true}, worth(1, 1),
       false, false, true, {.noBalls = 1}, 1, "NF"},
      {"stumped off a wide", {.rfDismissal = Dismissal::Stumped, .inWide = 1}, worth(1, 1),
       false, false, false, {.wides = 1}, 1, "WX"},
      {"non-striker run out on a no-ball after a run",
       {.rfDismissal = Dismissal::RunOut, .inRuns = 1, .inNoBall = 1, .blNonStrikerOut = true}, worth(1, 1),
       false, false, true, {.batsman = 1, .noBalls = 1}, 2, "N1R"},
      {"obstruction (code 7) on a delivery", {.rfDismissal = 7}, worth(1, 1), false, true, true, {}, 0, "H"},
      {"retirement between deliveries", {.rfDismissal = Dismissal::Retired}, worth(1, 1),
       true, false, false, {}, 0, "E"},
      {"way out between deliveries (code 9)", {.rfDismissal = 9}, worth(1, 1), true, false, false, {}, 0, "E"},
      {"team penalty for this innings", {.rfInnings = kThisInnings, .inPenalty = 5}, worth(1, 1),
       true, false, false, {.penalty = 5}, 0, "E"},
      {"team penalty for the other innings", {.rfInnings = kOtherInnings, .inPenalty = 5}, worth(1, 1),
       true, false, false, {}, 0, "E"},
      // Refused at entry, but a stored row like it must still not count a run twice.
      {"wide and no-ball with byes", {.inByes = 2, .inWide = 1, .inNoBall = 1}, worth(2, 3),
       false, false, false, {.wides = 4, .noBalls = 3}, 7, "W4"},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.name);
    const BallRow row = atCrease(c.row);
    EXPECT_EQ(isEvent(row), c.event);
    EXPECT_EQ(isDelivery(row), !c.event);
    EXPECT_EQ(isLegalDelivery(row), c.legal);
    EXPECT_EQ(facesBall(row), c.faced);
    const RowRuns r = rowRuns(row, c.rules, kThisInnings);
    EXPECT_EQ(r.batsman, c.split.batsman);
    EXPECT_EQ(r.byes, c.split.byes);
    EXPECT_EQ(r.legByes, c.split.legByes);
    EXPECT_EQ(r.wides, c.split.wides);
    EXPECT_EQ(r.noBalls, c.split.noBalls);
    EXPECT_EQ(r.penalty, c.split.penalty);
    EXPECT_EQ(runsConceded(row, c.rules), c.conceded);
    // The innings total gets the row's runs exactly once.
    const int expectedTotal = row.inRuns + row.inByes + row.inLegBye + (row.inWide ? c.rules.inRunsPerWide : 0) +
                              (row.inNoBall ? c.rules.inRunsPerNoBall : 0) + (row.blPenalty ? 5 : 0) +
                              (row.rfInnings == kThisInnings ? row.inPenalty : 0);
    EXPECT_EQ(runsOfRow(row, c.rules, kThisInnings), expectedTotal);
    EXPECT_EQ(ballSymbol(row, c.rules), QString::fromUtf8(c.symbol));
  }
}

TEST(Delivery, DismissalCodesHaveFixedBehaviour) {
  struct Code {
    int code;
    bool wicket, bowler, between, fielder, noRuns, onNoBall;
  };
  const Code codes[] = {
      {0, false, false, false, false, false, false},  {1, true, true, false, false, false, false},
      {2, true, true, false, true, false, false},     {3, true, true, false, true, false, false},
      {4, true, true, false, false, false, false},    {5, true, false, false, true, false, true},
      {6, true, true, false, false, false, false},    {7, true, false, false, false, true, true},
      {8, true, false, false, false, true, true},     {9, true, false, true, false, true, false},
      {10, true, false, false, false, false, true},   {11, true, false, true, false, true, false},
      {12, false, false, true, false, true, false},   {13, true, false, true, true, true, false},
  };
  for (const Code& c : codes) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(isWicketCode(c.code), c.wicket);
    EXPECT_EQ(isBowlerWicketCode(c.code), c.bowler);
    EXPECT_EQ(isBetweenDeliveriesCode(c.code), c.between);
    EXPECT_EQ(namesFielder(c.code), c.fielder);
    EXPECT_EQ(forbidsRunsAndExtras(c.code), c.noRuns);
    EXPECT_EQ(allowedOnNoBall(c.code), c.onNoBall);
    // A way out between deliveries makes its row an event.
    EXPECT_EQ(isEvent(atCrease({.rfDismissal = c.code})), c.between);
  }
}

TEST(Delivery, WhoIsOutAndWhoGetsTheWicket) {
  const BallRow runOutNonStriker = atCrease({.rfDismissal = Dismissal::RunOut, .blNonStrikerOut = true});
  EXPECT_EQ(dismissedBatsman(runOutNonStriker), kNonStriker);
  EXPECT_EQ(survivingBatsman(runOutNonStriker), kStriker);
  EXPECT_TRUE(isWicket(runOutNonStriker));
  EXPECT_FALSE(isBowlerWicket(runOutNonStriker));

  const BallRow caughtAndBowled = atCrease({.rfTeamPlayer_Fielder = kBowler, .rfDismissal = Dismissal::Caught});
  EXPECT_EQ(dismissedBatsman(caughtAndBowled), kStriker);
  EXPECT_TRUE(isCaughtAndBowled(caughtAndBowled));
  EXPECT_TRUE(isBowlerWicket(caughtAndBowled));
  EXPECT_FALSE(isCaughtAndBowled(atCrease({.rfTeamPlayer_Fielder = 21, .rfDismissal = Dismissal::Caught})));
  EXPECT_FALSE(isCaughtAndBowled(atCrease({.rfTeamPlayer_Fielder = kBowler, .rfDismissal = Dismissal::RunOut})));

  const BallRow retired = atCrease({.rfDismissal = Dismissal::Retired});
  EXPECT_EQ(dismissedBatsman(retired), kStriker);
  EXPECT_FALSE(isWicket(retired));

  EXPECT_EQ(dismissedBatsman(atCrease({})), 0);
}

TEST(Delivery, WhoFacesNext) {
  struct Case {
    const char* name;
    PreviousDelivery previous;
    bool sameOver;
    Crease expected;
  };
  const int S = kStriker, N = kNonStriker;
  const Case cases[] = {
      {"single within the over", {.striker = S, .nonStriker = N, .runs = 1}, true, {N, S}},
      {"two within the over", {.striker = S, .nonStriker = N, .runs = 2}, true, {S, N}},
      {"single off the last ball", {.striker = S, .nonStriker = N, .runs = 1}, false, {S, N}},
      {"dot off the last ball", {.striker = S, .nonStriker = N, .runs = 0}, false, {N, S}},
      {"striker bowled", {.striker = S, .nonStriker = N, .rfDismissal = 1}, true, {0, N}},
      {"striker caught off the last ball", {.striker = S, .nonStriker = N, .rfDismissal = 2}, false, {N, 0}},
      {"non-striker run out after a run",
       {.striker = S, .nonStriker = N, .runs = 1, .rfDismissal = 5, .blNonStrikerOut = true}, true, {0, S}},
      {"non-striker run out, no run", {.striker = S, .nonStriker = N, .rfDismissal = 5, .blNonStrikerOut = true},
       true, {S, 0}},
      {"striker retires: nobody is taken off", {.striker = S, .nonStriker = N, .rfDismissal = 12}, true, {S, N}},
      {"way out between deliveries", {.striker = S, .nonStriker = N, .rfDismissal = 9}, true, {0, N}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(whoFacesNext(c.previous, c.sameOver), c.expected);
  }
  // The first delivery of an innings: both places to be chosen.
  EXPECT_EQ(whoFacesNext(std::nullopt, false), Crease{});
  // The memory is made from the saved row: wide and no-ball runs do not move the batsmen.
  const PreviousDelivery fromRow = previousDeliveryOf(atCrease({.inByes = 1, .inWide = 1}));
  EXPECT_EQ(fromRow.runs, 1);
  EXPECT_EQ(whoFacesNext(fromRow, true), (Crease{N, S}));
  EXPECT_EQ(previousDeliveryOf(atCrease({.inWide = 1})).runs, 0);

  // The place a wicket emptied goes to the first not-out batsman in order who has not batted.
  const struct {
    const char* name;
    std::vector<int> notOut, batted;
    int otherEnd, in;
  } next[] = {
      {"number 3 after an opener", {2, 3, 4}, {1, 2}, 2, 3},
      {"a retired batsman has batted", {2, 3, 4, 5}, {1, 2, 3, 4}, 4, 5},
      {"nobody at the other end yet", {3, 4}, {}, 0, 3},
      {"the batsman at the other end is not proposed", {3, 4}, {}, 3, 4},
      {"all out", {2}, {1, 2}, 2, 0},
  };
  for (const auto& c : next) EXPECT_EQ(nextBatsmanIn(c.notOut, c.batted, c.otherEnd), c.in) << c.name;
}

TEST(Delivery, LegitimateBallsAndSingleBowlerOfAnOver) {
  std::vector<BallRow> over;
  for (int i = 0; i < 6; ++i) over.push_back(atCrease({}));
  over[2].inWide = 1;
  EXPECT_EQ(legitimateBallCount(over), 5);
  over.push_back(atCrease({}));
  EXPECT_EQ(legitimateBallCount(over), 6);
  over.push_back(atCrease({.rfInnings = kOtherInnings, .inPenalty = 5}));  // a team penalty is no ball
  over.push_back(atCrease({.rfDismissal = Dismissal::Retired}));
  EXPECT_EQ(legitimateBallCount(over), 6);
  EXPECT_TRUE(singleBowler(over));
  over[4].rfTeamPlayer_Bowler = 21;  // injury change
  EXPECT_FALSE(singleBowler(over));

  const std::vector<BallRow> extrasOnly{atCrease({.inWide = 1}), atCrease({.inNoBall = 1})};
  EXPECT_EQ(legitimateBallCount(extrasOnly), 0);

  // The upgrade's back-fill counts free hits out and looks at no dismissal code.
  EXPECT_FALSE(countsInCompletionBackfill(atCrease({.blFreeHit = true})));
  EXPECT_TRUE(countsInCompletionBackfill(atCrease({.rfDismissal = Dismissal::Retired})));
  EXPECT_FALSE(countsInCompletionBackfill(atCrease({.rfInnings = kThisInnings})));
}

// The first fault found wins, in the ball-entry window's order.
TEST(Delivery, RowChecksInTheirOrder) {
  struct Case {
    const char* name;
    BallRow row;
    bool strikerOut;
    RowFault fault;
  };
  const Case cases[] = {
      {"a plain single", atCrease({.inRuns = 1}), false, RowFault::None},
      {"no striker", {.rfTeamPlayer_NotOutBatter = kNonStriker, .inPower = 100}, false, RowFault::NoStriker},
      {"no non-striker", {.rfTeamPlayer_Batter = kStriker}, false, RowFault::NoNonStriker},
      {"same batsman at both ends",
       {.rfTeamPlayer_Batter = kStriker, .rfTeamPlayer_NotOutBatter = kStriker}, false, RowFault::SameBatsmen},
      {"power 100 with three runs", atCrease({.inRuns = 3, .inPower = 100}), false, RowFault::FourPowerWithoutFour},
      {"power 100 with four runs", atCrease({.inRuns = 4, .inPower = 100}), false, RowFault::None},
      {"power 105 with four runs", atCrease({.inRuns = 4, .inPower = 105}), false, RowFault::SixPowerWithoutSix},
      {"striker out, no method", atCrease({}), true, RowFault::NoDismissalMethod},
      {"non-striker out, no method", atCrease({.blNonStrikerOut = true}), false, RowFault::NoDismissalMethod},
      {"leg byes and runs, and a bye", atCrease({.inRuns = 1, .inByes = 1, .inLegBye = 1}), false,
       RowFault::LegByesWithRuns},
      {"bye and leg bye", atCrease({.inByes = 1, .inLegBye = 1}), false, RowFault::ByeAndLegBye},
      {"byes and runs", atCrease({.inRuns = 2, .inByes = 1}), false, RowFault::ByesWithRuns},
      {"retirement on a wide", atCrease({.rfDismissal = Dismissal::Retired, .inWide = 1}), false,
       RowFault::EventWithRuns},
      // Ways out 7 and 8 are possible on a no-ball, but allow no extras on their row.
      {"code 7 on a no-ball without runs", atCrease({.rfDismissal = 7, .inNoBall = 1}), true, RowFault::EventWithRuns},
      {"code 8 on a no-ball without runs", atCrease({.rfDismissal = 8, .inNoBall = 1}), true, RowFault::EventWithRuns},
      {"bowled off a no-ball", atCrease({.rfDismissal = Dismissal::Bowled, .inNoBall = 1}), false,
       RowFault::NotOutThisWayOnNoBall},
      {"run out off a no-ball after a run", atCrease({.rfDismissal = Dismissal::RunOut, .inRuns = 1, .inNoBall = 1}),
       true, RowFault::None},
      {"wide with two byes", atCrease({.inByes = 2, .inWide = 1}), false, RowFault::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(firstRowFault(c.row, c.strikerOut), c.fault);
  }
  EXPECT_EQ(rowFaultMessage(RowFault::NotOutThisWayOnNoBall),
            "A No Ball has been Bowled - the Batsman cannot be out in this manner");
  EXPECT_EQ(rowFaultMessage(RowFault::None), "");

  // Dismissing a batsman who is named on a later row is refused; a retirement is not.
  const std::vector<BallRow> later{atCrease({.rfTeamPlayer_Batter = kNonStriker, .rfTeamPlayer_NotOutBatter = 3})};
  EXPECT_EQ(laterRowsFault(atCrease({.rfDismissal = Dismissal::Bowled}), later), RowFault::None);
  EXPECT_EQ(laterRowsFault(atCrease({.rfDismissal = Dismissal::RunOut, .blNonStrikerOut = true}), later),
            RowFault::NonStrikerBatsLater);
  const std::vector<BallRow> strikerLater{atCrease({})};
  EXPECT_EQ(laterRowsFault(atCrease({.rfDismissal = Dismissal::Lbw}), strikerLater), RowFault::StrikerBatsLater);
  EXPECT_EQ(rowFaultMessage(RowFault::StrikerBatsLater),
            "The Striker has been included in Subsequent Overs - Cannot be dismissed here");
  EXPECT_EQ(laterRowsFault(atCrease({.rfDismissal = Dismissal::Retired}), strikerLater), RowFault::None);
  // Named later only at the other end counts as well.
  const std::vector<BallRow> laterAtTheOtherEnd{atCrease({.rfTeamPlayer_Batter = 3, .rfTeamPlayer_NotOutBatter = kStriker})};
  EXPECT_EQ(laterRowsFault(atCrease({.rfDismissal = Dismissal::Caught}), laterAtTheOtherEnd), RowFault::StrikerBatsLater);

  EXPECT_TRUE(mayCarryTeamPenalty(atCrease({})));
  EXPECT_FALSE(mayCarryTeamPenalty(atCrease({.blFreeHit = true})));
  EXPECT_FALSE(mayCarryTeamPenalty(atCrease({.inNoBall = 1})));
  EXPECT_FALSE(mayCarryTeamPenalty(atCrease({.rfDismissal = Dismissal::Retired})));
}

// The dismissal list asked for the row as entered: a free hit offers what a no-ball offers.
TEST(Delivery, DismissalListOfTheRowAsEntered) {
  const struct {
    const char* name;
    BallRow row;
    bool nonStrikerOut;
    DismissalListParams params;
  } cases[] = {
      {"dot ball", {}, false, {}},
      {"single", {.inRuns = 1}, false, {.inRuns = 1}},
      {"penalty mark", {.blPenalty = true}, false, {.inRuns = 1}},
      {"wide", {.inWide = 1}, false, {.inWide = 1}},
      {"wide with byes", {.inByes = 2, .inWide = 1}, false, {.inWide = 1, .inExtras = 1}},
      {"no-ball", {.inNoBall = 1}, false, {.inNoBall = 1}},
      {"free hit", {.blFreeHit = true}, false, {.inNoBall = 1}},
      {"free hit for a single", {.inRuns = 1, .blFreeHit = true}, false, {.inNoBall = 1}},
      {"leg byes", {.inLegBye = 1}, false, {.inExtras = 1}},
      {"non-striker out", {}, true, {.blStriker = 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DismissalListParams p = DismissalParamsFor(atCrease(c.row), c.nonStrikerOut);
    EXPECT_EQ(p.blStriker, c.params.blStriker);
    EXPECT_EQ(p.inRuns, c.params.inRuns);
    EXPECT_EQ(p.inWide, c.params.inWide);
    EXPECT_EQ(p.inNoBall, c.params.inNoBall);
    EXPECT_EQ(p.inExtras, c.params.inExtras);
  }
}
