#pragma once
// What a row of BALL means: delivery or event, legal or not, where its runs go, who is out, who
// faces next. Every reader of the rows (scorecard, charts, reports, ball entry) asks these
// functions, so a rule lives in one place.
#include <QString>

#include <optional>
#include <vector>

#include "data/DateTime.h"

namespace th {

// DISMISSAL keys with fixed behaviour.
namespace Dismissal {
constexpr int None = 0;
constexpr int Bowled = 1;
constexpr int Caught = 2;
constexpr int Stumped = 3;
constexpr int Lbw = 4;
constexpr int RunOut = 5;
constexpr int HitWicket = 6;
constexpr int Retired = 12;  // leaves the crease without being out
}  // namespace Dismissal

// The match type's parameters that the scoring rules read.
struct MatchRules {
  int inRunsPerWide = 1;
  int inRunsPerNoBall = 1;
  int inMaxOvers = 0;
  int inMaxOversPerBowler = 0;
  int inMaxPlayer = 11;
  bool blLimitedOvers = false;
  bool blDisplayFreeHit = false;
};

// A super over: an innings after the first two of a limited-overs match whose first two innings
// ended level, one over a side to break the tie. It is an innings of its own (its own lead and
// target, one over, two wickets) and counts in no player's figures.
bool isSuperOver(const MatchRules& rules, int inInnings, bool firstTwoLevel);
// The innings that are compared for a lead: 0 the match's own innings, 1 the first super overs,
// 2 the next (if those were tied too), ...
int inningsRound(const MatchRules& rules, int inInnings, bool firstTwoLevel);

// One row as the scorecard reads it from qryScores: the BALL columns, its over's inOver and
// blCompleted, and the team penalty (INNINGSEVENT) tied to it. Null columns read as 0.
struct DeliveryRange;

struct BallRow {
  int rfBall = 0;
  int rfOver = 0;
  int inOver = 0;
  bool blCompleted = false;
  int inBallNo = 0;
  int rfTeamPlayer_Batter = 0;
  int rfTeamPlayer_Bowler = 0;
  int rfTeamPlayer_Fielder = 0;
  int rfTeamPlayer_NotOutBatter = 0;
  int rfDismissal = Dismissal::None;
  int inRuns = 0;
  int inByes = 0;
  int inLegBye = 0;
  int inWide = 0;
  int inNoBall = 0;
  bool blNonStrikerOut = false;
  bool blPenalty = false;
  bool blFreeHit = false;
  int inAngle = 0;
  int inPower = 0;
  // False when the row holds no direction (an imported match's: its file has none); its power
  // then tells only whether the stroke reached the boundary.
  bool hasDirection = true;
  TDateTime dtTimeStamp = 0;  // 0 when unknown
  double ftTimeOffset = 0;
  // The team penalty tied to the row: IE.rfInnings is the innings credited (0 = no penalty tied
  // to this row), IE.inPenalty its runs.
  int rfInnings = 0;
  int inPenalty = 0;
  // Set by the reader when a stored count lay outside what a ball can hold (a row of an old
  // version, or written by hand): the first such column's range and the number stored. The row
  // holds the nearest number in range instead, so no tally sums it.
  const DeliveryRange* outOfRange = nullptr;
  qint64 storedValue = 0;
};

// ---- Dismissal codes ----

// Every code but 0 and 12 is a wicket of the innings; a batsman out so is named on no later row
// (a retired batsman may come back).
bool isWicketCode(int code);
// Bowled, caught, stumped, lbw and hit wicket go to the bowler.
bool isBowlerWicketCode(int code);
// Codes 9, 11, 12 and 13 are recorded between deliveries.
bool isBetweenDeliveriesCode(int code);
// Caught, stumped, run out and code 13 name their fielder on the card.
bool namesFielder(int code);
// Codes 7, 8, 9, 11, 12 and 13 allow no runs and no extras on their row.
bool forbidsRunsAndExtras(int code);
// The ways out possible on a no-ball (and offered on a free hit): 5, 7, 8 and 10.
bool allowedOnNoBall(int code);

// ---- One row ----

// A team penalty is tied to the row, whichever innings it credits.
bool hasTeamPenalty(const BallRow& row);
// An event happens between deliveries: a team penalty, or a way out between deliveries.
bool isEvent(const BallRow& row);
bool isDelivery(const BallRow& row);
// Neither wide nor no-ball, and a delivery: counts towards the six balls of an over.
bool isLegalDelivery(const BallRow& row);
bool isWide(const BallRow& row);
bool isNoBall(const BallRow& row);

// The runs of the team penalty tied to the row when it credits the given innings, else 0.
int teamPenaltyFor(const BallRow& row, int rfInnings);

// A row's runs split into the scorecard's categories; every run of the row falls in exactly one.
struct RowRuns {
  int batsman = 0;  // off the bat, to the striker
  int byes = 0;
  int legByes = 0;
  int wides = 0;    // the wide's worth and the byes run from it
  int noBalls = 0;  // the no-ball's worth and the runs not off the bat from it
  int penalty = 0;  // 5 for a penalty mark, plus a team penalty credited to this innings

  int total() const { return batsman + byes + legByes + wides + noBalls + penalty; }
  // Charged to the bowler: off the bat, wides and no-balls.
  int conceded() const { return batsman + wides + noBalls; }
  // A maiden allows only byes and leg byes from deliveries that were not no-balls.
  bool breaksMaiden() const { return batsman + wides + noBalls + penalty > 0; }
};
RowRuns rowRuns(const BallRow& row, const MatchRules& rules, int rfInnings);
int runsOfRow(const BallRow& row, const MatchRules& rules, int rfInnings);
int runsConceded(const BallRow& row, const MatchRules& rules);

// Runs the batsmen ran or hit (inRuns + inByes + inLegBye): decides whether they changed ends.
int runsBetweenWickets(const BallRow& row);

// A wicket of the innings (any code but 12, events included).
bool isWicket(const BallRow& row);
// A wicket credited to the row's bowler.
bool isBowlerWicket(const BallRow& row);
// The batsman the dismissal applies to (the non-striker when blNonStrikerOut), 0 without one.
int dismissedBatsman(const BallRow& row);
// The batsman at the other end from the dismissed one.
int survivingBatsman(const BallRow& row);
// Caught by the bowler himself: the card reads " and Bowled".
bool isCaughtAndBowled(const BallRow& row);

// The striker faced a ball: a delivery that was not a wide (no-balls count).
bool facesBall(const BallRow& row);

// The over's ball symbol: "E" for an event, else W/N, runs, L, B, R/H/X, P, F, or a middle dot.
QString ballSymbol(const BallRow& row, const MatchRules& rules);

// ---- Checks of a row being saved ----

// The faults the ball-entry window refuses, in the order it checks them.
enum class RowFault {
  None,
  NoStriker,
  NoNonStriker,
  SameBatsmen,
  FourPowerWithoutFour,
  SixPowerWithoutSix,
  NoDismissalMethod,
  LegByesWithRuns,
  ByeAndLegBye,
  ByesWithRuns,
  EventWithRuns,
  NotOutThisWayOnNoBall,
  NonStrikerBatsLater,
  StrikerBatsLater,
};
// The first fault of the row on its own. strikerOutTicked is the striker's Out box, which has no
// column; the non-striker's is blNonStrikerOut.
RowFault firstRowFault(const BallRow& row, bool strikerOutTicked);
// The batsman dismissed on the row is named as striker or non-striker on one of the innings'
// later rows (a later over, or the same over with a higher ball number). A retirement is no
// dismissal here: the batsman may come back.
RowFault laterRowsFault(const BallRow& row, const std::vector<BallRow>& laterRows);
// The message shown for a fault; empty for None.
QString rowFaultMessage(RowFault fault);
// The numbers a delivery can hold, as the ball window enters them (power up to 120, the six of
// a Cricsheet match, where the window types 105 at most): a value outside these (a
// negative run, a wide marked 7 times, 2147483647 from a hostile file) is refused wherever a
// delivery is written, so no tally ever sums it.
struct DeliveryRange {
  const char* column;  // "inRuns"
  const char* label;   // "Runs", as the window names the field
  int lo;
  int hi;
};
const std::vector<DeliveryRange>& DeliveryRanges();
// The first number of the row outside its range (null when all are in range).
const DeliveryRange* outOfRange(const BallRow& row);
int columnValue(const BallRow& row, const DeliveryRange& range);
// "Runs must be from 0 to 9, not -3".
QString outOfRangeMessage(const DeliveryRange& range, qint64 value);
// The range of a column of DeliveryRanges() ("inRuns"), or of a team penalty ("inPenalty", as
// the Event window enters it).
const DeliveryRange& deliveryRange(const char* column);
// A stored count as a row may hold it: the number itself when in range, else the nearest in
// range, with the range and the stored number noted on the row (its first such column only).
int countInRange(BallRow& row, const DeliveryRange& range, qint64 stored);
// What the card says of a row read so: "Over 3, ball 4 holds a number no ball can (Runs must be
// from 0 to 9, not 2147483647): it is counted as 9 until the ball is corrected."
QString outOfRangeRowMessage(const BallRow& row);

// A team penalty may be recorded only on a delivery without runs, extras, dismissal, free hit or
// penalty mark.
bool mayCarryTeamPenalty(const BallRow& row);

// ---- Overs ----

// Deliveries of the over (rows of one over in inBallNo order) counting towards its six balls.
int legitimateBallCount(const std::vector<BallRow>& overRows);
// Every row of the over has the bowler of its first row.
bool singleBowler(const std::vector<BallRow>& overRows);
// The schema upgrade's back-fill of blCompleted counts balls its own way: rows that are neither
// wides, no-balls nor free hits and carry no team penalty (dismissal codes are not looked at).
bool countsInCompletionBackfill(const BallRow& row);

// Maidens and the balls credited to bowlers are counted by InningsTally.

// ---- Who faces next ----

// The ball-entry window's memory of the row before the one being entered (qryPrevBall).
struct PreviousDelivery {
  int striker = 0;
  int nonStriker = 0;
  int runs = 0;  // inRuns + inByes + inLegBye
  int rfDismissal = Dismissal::None;
  bool blNonStrikerOut = false;
  TDateTime dtTimeStamp = 0;
  double ftTimeOffset = 0;
};
PreviousDelivery previousDeliveryOf(const BallRow& row);

// The batsmen proposed for a new row; 0 is an empty place for the incoming batsman.
struct Crease {
  int striker = 0;
  int nonStriker = 0;
  bool operator==(const Crease&) const = default;
};
// Within an over they change ends on odd runs; at the start of a new over on even runs. A
// batsman out on the previous row leaves his place empty; a retired batsman's does not.
Crease whoFacesNext(const std::optional<PreviousDelivery>& previous, bool overHasSavedDeliveries);
// The batsman proposed for the place a wicket emptied: the first of the not-out batsmen (in batting
// order) who has not batted yet (named on no row of the innings) and is not at the other end;
// 0 when nobody is left.
int nextBatsmanIn(const std::vector<int>& notOutInOrder, const std::vector<int>& batted, int atOtherEnd);

}  // namespace th
