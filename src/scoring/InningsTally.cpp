#include "scoring/InningsTally.h"

#include <algorithm>

namespace th {

InningsTally::InningsTally(const MatchRules& rules, int rfInnings) : rules_(rules), rfInnings_(rfInnings) {}

void InningsTally::addPenaltyFromElsewhere(int inPenalty) {
  if (inPenalty <= 0) return;
  // As the ball's own card reads it (see readScoresRow), so that no stored number wraps the sum.
  inPenalty = std::min(inPenalty, deliveryRange("inPenalty").hi);
  extras_.penalty += inPenalty;
  total_ += inPenalty;
}

void InningsTally::add(const BallRow& row) {
  const RowRuns r = rowRuns(row, rules_, rfInnings_);
  total_ += r.total();
  batsmenRuns_ += r.batsman;
  extras_.byes += r.byes;
  extras_.legByes += r.legByes;
  extras_.wides += r.wides;
  extras_.noBalls += r.noBalls;
  extras_.penalty += r.penalty;

  BatsmanFigures& striker = batsmen_[row.rfTeamPlayer_Batter];
  striker.runs += r.batsman;
  if (facesBall(row)) ++striker.ballsFaced;

  if (overs_.empty() || overs_.back().rfOver != row.rfOver) {
    OverFigures o;
    o.rfOver = row.rfOver;
    o.inOver = row.inOver;
    o.blCompleted = row.blCompleted;
    overs_.push_back(o);
  }
  OverFigures& over = overs_.back();
  const bool newBowlerInOver =
      std::find(over.bowlers.begin(), over.bowlers.end(), row.rfTeamPlayer_Bowler) == over.bowlers.end();
  if (newBowlerInOver) over.bowlers.push_back(row.rfTeamPlayer_Bowler);

  BowlerFigures& bowler = bowlers_[row.rfTeamPlayer_Bowler];
  bowler.runs += r.conceded();
  if (isWide(row)) ++bowler.wides;
  if (isNoBall(row)) ++bowler.noBalls;
  if (isBowlerWicket(row)) ++bowler.wickets;
  if (over.blCompleted) {
    if (newBowlerInOver) ++bowler.completedOvers;
  } else if (isLegalDelivery(row)) {
    ++bowler.legalBalls;
  }

  over.runs += r.total();
  if (r.breaksMaiden()) over.maidenBroken = true;
  if (isLegalDelivery(row)) ++over.legalBalls;

  if (isWicket(row)) {
    ++wickets_;
    ++over.wickets;
    FallOfWicket f;
    f.wicket = wickets_;
    f.score = total_;
    f.rfTeamPlayer_Out = dismissedBatsman(row);
    f.rfTeamPlayer_NotOut = survivingBatsman(row);
    f.notOutRuns = batsmen_.value(f.rfTeamPlayer_NotOut).runs;
    fallOfWickets_.push_back(f);
  }
  over.wicketsAtEnd = wickets_;
  over.totalAtEnd = total_;

  // A retired batsman named on a row is back; one retiring on this row is away.
  std::erase_if(retired_, [&](int p) { return p == row.rfTeamPlayer_Batter || p == row.rfTeamPlayer_NotOutBatter; });
  if (row.rfDismissal == Dismissal::Retired) retired_.push_back(dismissedBatsman(row));
}

int InningsTally::balls() const {
  int n = 0;
  for (const OverFigures& o : overs_) n += o.balls();
  return n;
}

BowlerFigures InningsTally::bowler(int rfTeamPlayer) const {
  BowlerFigures f = bowlers_.value(rfTeamPlayer);
  for (const OverFigures& o : overs_)
    if (o.isMaiden() && o.bowlers.size() == 1 && o.bowlers.front() == rfTeamPlayer) ++f.maidens;
  return f;
}

}  // namespace th
