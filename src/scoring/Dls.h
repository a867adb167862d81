#pragma once
// Rain-affected limited-overs matches by the Duckworth-Lewis-Stern Standard Edition: the
// resources each side had, the par score and the revised target. Resources are kept in tenths
// of a percent so that every published rounding step is exact.
#include <QString>
#include <optional>
#include <vector>

namespace th {

// G50, the average first-innings score of a 50-over match at a level of play.
constexpr int kDlsG50Club = 200;
constexpr int kDlsG50FirstClass = 245;

// The percentage of a 50-over innings' resources left with `ballsLeft` balls to come and
// `wickets` down, interpolated between whole overs and rounded to one decimal, in tenths
// (1000 = 100.0%). Ten wickets down leave nothing. Balls beyond 50 overs count as 50 overs.
int DlsResourcesTenths(int ballsLeft, int wickets);

// A stoppage: play stopped in innings 1 or 2 after `ballsBowled` balls with `wickets` down,
// and the innings' length was revised to `newBalls` (equal to ballsBowled when it never resumed).
struct DlsStoppage {
  int innings = 1;
  int ballsBowled = 0;
  int wickets = 0;
  int newBalls = 0;
};

struct DlsMatch {
  int overs = 50;          // overs a side when the match began
  int team1Score = 0;      // Team 1's final score
  int team1Balls = 0;      // innings 1 cut before it began (0: `overs`)
  int team2Balls = 0;      // innings 2 cut before it began (0: innings 1's final length)
  std::vector<DlsStoppage> stoppages;
  int g50 = kDlsG50Club;
};

struct DlsResult {
  int r1 = 0;          // tenths of a percent
  int r2 = 0;
  int par = 0;         // the score that ties
  int target = 0;      // par + 1
  int team2Balls = 0;  // the chase's length after every stoppage
};

// Why the match cannot be computed (stoppages out of order, beyond the innings, more than nine
// wickets, a length over 50 overs...), or empty when it can.
QString DlsCheck(const DlsMatch& m);
// The resources, par and target. Call only after DlsCheck found nothing.
DlsResult DlsCompute(const DlsMatch& m);
// The par score so far at a point of the chase: Team 2's resources used up to `ballsBowled`
// balls with `wickets` down, against Team 1's.
int DlsParAt(const DlsMatch& m, int ballsBowled, int wickets);

// The lines a scorer reads: both sides' resources, the par score, the target and its overs, and
// "DLS par: P" at a point of the chase when one is given.
QString DlsSummaryText(const DlsResult& r, std::optional<int> parNow);

// The result of a chase that rain ended for good: more than par wins, par ties, less loses.
QString DlsResultText(const QString& chasing, const QString& defending, int total, int par, int wicketsInHand);

// Overs as a scorer writes them ("23.4": 23 overs and 4 balls) to balls; nothing when malformed.
std::optional<int> DlsBallsOf(const QString& overs);
// Tenths of a percent as a scorer reads them: 1000 -> "100.0".
QString DlsPercentText(int tenths);

}  // namespace th
