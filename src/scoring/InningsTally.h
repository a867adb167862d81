#pragma once
// The figures of an innings accumulated from its rows in one pass (qryScores order): total,
// wickets, extras, batsmen, bowlers, overs and fall of wickets. The scorecard, the charts and the
// reports read their numbers from here; the texts they make of them are their own.
#include <QHash>

#include <vector>

#include "scoring/Delivery.h"

namespace th {

struct BatsmanFigures {
  int runs = 0;
  int ballsFaced = 0;
};

struct BowlerFigures {
  int completedOvers = 0;  // completed overs he bowled in, six balls each
  int legalBalls = 0;      // legal deliveries in overs not completed
  int maidens = 0;
  int wides = 0;
  int noBalls = 0;
  int runs = 0;
  int wickets = 0;
  int balls() const { return completedOvers * 6 + legalBalls; }
};

struct ExtrasFigures {
  int byes = 0;
  int legByes = 0;
  int wides = 0;
  int noBalls = 0;
  int penalty = 0;
  int total() const { return byes + legByes + wides + noBalls + penalty; }
};

struct OverFigures {
  int rfOver = 0;
  int inOver = 0;
  bool blCompleted = false;
  int runs = 0;             // every run of its rows
  bool maidenBroken = false;
  int wickets = 0;          // wickets that fell in the over
  int wicketsAtEnd = 0;
  int totalAtEnd = 0;
  int legalBalls = 0;
  std::vector<int> bowlers;  // in the order they bowled in it
  bool isMaiden() const { return blCompleted && !maidenBroken; }
  int balls() const { return blCompleted ? 6 : legalBalls; }
};

struct FallOfWicket {
  int wicket = 0;          // 1, 2, 3 ...
  int score = 0;           // the innings total with the row that took the wicket
  int rfTeamPlayer_Out = 0;
  int rfTeamPlayer_NotOut = 0;
  int notOutRuns = 0;      // the other batsman's runs at that moment
};

class InningsTally {
 public:
  InningsTally(const MatchRules& rules, int rfInnings);

  // A team penalty credited to this innings that is tied to no row of it: counted before the
  // first row.
  void addPenaltyFromElsewhere(int inPenalty);
  // The next row, in over and ball order.
  void add(const BallRow& row);

  int total() const { return total_; }
  int wickets() const { return wickets_; }
  // Balls of the innings: six per completed over, else its legal deliveries.
  int balls() const;
  const ExtrasFigures& extras() const { return extras_; }
  int batsmenRuns() const { return batsmenRuns_; }
  BatsmanFigures batsman(int rfTeamPlayer) const { return batsmen_.value(rfTeamPlayer); }
  // A maiden goes to the over's only bowler; a shared over is nobody's maiden.
  BowlerFigures bowler(int rfTeamPlayer) const;
  const std::vector<OverFigures>& overs() const { return overs_; }
  const std::vector<FallOfWicket>& fallOfWickets() const { return fallOfWickets_; }
  // Batsmen who retired (not out) and have not been at the crease since: unless one comes back,
  // each leaves his side a partner short.
  int retiredAway() const { return static_cast<int>(retired_.size()); }

 private:
  MatchRules rules_;
  int rfInnings_;
  int total_ = 0;
  int wickets_ = 0;
  int batsmenRuns_ = 0;
  ExtrasFigures extras_;
  QHash<int, BatsmanFigures> batsmen_;
  QHash<int, BowlerFigures> bowlers_;  // without maidens, which are counted from the overs
  std::vector<OverFigures> overs_;
  std::vector<FallOfWicket> fallOfWickets_;
  std::vector<int> retired_;
};

}  // namespace th
