#pragma once
// What the charts read of an innings: its rows in playing order through the shared reader of
// qryScores, the team penalties credited to it from elsewhere, the match type's worth of a wide
// and a no-ball, and the batting stance and name of every player of the innings.
#include <QHash>
#include <QString>

#include <vector>

#include "scoring/Delivery.h"

namespace th {

class TdfmCricket;

struct InningsRows {
  int rfInnings = 0;
  MatchRules rules;
  // Team penalties credited to the innings from rows that are not its own: they start its score.
  int penaltyFromElsewhere = 0;
  std::vector<BallRow> rows;  // every row, events included, in over and ball order
};

// Reads the innings through the data module's qryScoresEventsExt and qryScores (closed again
// afterwards). Query errors come out as the data layer's DatabaseError.
InningsRows ReadInningsRows(TdfmCricket& dm, int rfInnings);

// The innings players (both sides, substitutes included) by rfTeamPlayer.
struct InningsPlayer {
  QString name;         // first name and last name
  bool leftHanded = false;  // txBattingStance "L"
  bool batting = false;     // of the batting side
};
QHash<int, InningsPlayer> ReadInningsPlayers(TdfmCricket& dm, int rfInnings);

// Whether the innings exists, and whether it was entered as a summary.
struct InningsKind {
  bool exists = false;
  bool summary = false;
  int rfMatch = 0;
};
InningsKind ReadInningsKind(TdfmCricket& dm, int rfInnings);

// The deliveries a wagon wheel shows: rows of the player (as striker, or as bowler) that are
// deliveries, never the events between them nor rows carrying a team penalty.
std::vector<BallRow> WheelRows(const InningsRows& innings, int rfTeamPlayer, bool asBowler);

}  // namespace th
