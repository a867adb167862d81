#pragma once
// The rain rule applied to a match as it was recorded: a stoppage is an event of an innings' log
// (Event window) that carries the innings' revised overs, tied to the last delivery before play
// stopped (or to none: before the innings began).
#include <QString>

#include "scoring/Dls.h"

namespace th {

class TdfmCricket;

struct DlsState {
  bool applies = false;  // a limited-overs match of at most 50 overs with a stoppage recorded
  DlsMatch match;
  int rfInnings1 = 0;
  int rfInnings2 = 0;
  bool innings1Revised = false;  // the first innings' length was changed
  bool innings2Ended = false;    // the chase stopped for good (its revised overs reached)
  QString problem;               // why the records cannot be worked out (DlsCheck), or empty
};

// Reads the match's type, its first two innings, Team 1's total (the scoring rules' tally) and
// every stoppage with the overs bowled and wickets down at it. Without a stoppage nothing more
// than the stoppages is looked up, unless `whole` asks for the match (and Team 1's total) anyway.
DlsState ReadDlsState(TdfmCricket& dm, int rfMatch, bool whole = false);

// The chase's target as stored in INNINGS (the score to pass, and its overs), when the rule
// applies and can be worked out.
struct DlsTarget {
  int scoreToPass = 0;  // the par score: one more wins
  int overs = 0;        // whole overs of the chase
  int balls = 0;        // the chase's length in balls (part overs kept)
};
bool DlsTargetOf(const DlsState& state, DlsTarget& target);

}  // namespace th
