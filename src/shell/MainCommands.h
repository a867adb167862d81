#pragma once
// What the main window's commands decide before a window opens: the checks of each command in
// their order with their messages (the over rules they call are scoring's, scoring/Overs), the
// match list of the player statistics; and the delete procedures of the navigator's levels
// (their rows and captions are set-up's, setup/NavigatorRows). The main window only binds its
// menus, grids and tree to these.
#include <QString>
#include <optional>
#include <vector>

#include "data/Prompter.h"
#include "scoring/Overs.h"
#include "setup/NavigatorRows.h"

namespace th {

class TdfmCricket;

// ---- Navigator levels (their rows: setup/NavigatorRows) -------------------------------------

struct TDeleteRule {
  int level = 0;
  QString question;     // "Delete Season?"
  QString failureText;  // "Could not delete Season - "
};
// The rule of a row level (1, 3, 5, 7); null for a group level.
const TDeleteRule* DeleteRuleOf(int level);
// Runs the level's cascading delete procedure for the key and commits retaining; a failure rolls
// back retaining, shows the failure text with the server's message and returns false.
bool DeleteNodeRow(TdfmCricket& dm, int level, int key);
// The innings a delete of the row (season, grade, match or innings) takes with it.
std::vector<int> InningsBelow(TdfmCricket& dm, int level, int key);
// Its statement for a navigator level (parameter :k); empty for a level without innings below.
QString InningsBelowSql(int level);

// ---- Commands on the innings on show --------------------------------------------------------

enum class TCommand {
  NewOver,
  OpenOver,
  EditBowler,
  DeleteOver,
  MaintainBowler,
  MaintainBatter,
  BatsmanTime,
  BrowseBattingTeam,
  BrowseBowlingTeam,
  BatterWagonWheel,
  BowlerWagonWheel,
  BattingStatistics,
  BowlingStatistics,
  ScoreCard,
  OversChart,
};

// What a command sees of the main window when it is chosen.
struct TCommandState {
  bool inningsSelected = false;  // an innings node (or its placeholder) is selected
  int rfInnings = 0;
  bool detailsOpen = false;      // qryMatchDetails is open (the summary flag counts only then)
  bool summary = false;          // blSummary of qryMatchDetails
  int inningsState = 0;          // rfInningsState; 0 while the innings is open
  int row = -1;                  // the remembered cell
  int col = -1;
  int listCount = 0;             // players of the list the grid's row indexes
  int bowlerOvers = 0;           // overs of the bowler of the remembered row
};

enum class TGuardResult {
  Stop,          // a check failed (its message, if any, has been shown)
  Proceed,       // every check passed
  SummaryEntry,  // Open Over / New Over on an open summary innings: the summary entry instead
};

// Runs the command's checks in their order, showing the failing check's message.
TGuardResult CheckCommand(TCommand command, const TCommandState& state, Prompter& prompter);

// The messages of the checks.
extern const QString kSelectInnings;        // "Please select an Innings"
extern const QString kInningsClosed;        // "This Innings has been closed - Cannot edit this Innings"
extern const QString kNoSummaryTeams;       // summary innings without its two sides
extern const QString kSelectGrade;          // "Please select a Grade"
extern const QString kSelectMatchToExport;  // "Please select a Match to Export"
extern const QString kRestartAfterRestore;  // "Must Restart Application after Restoring Database"

// The column New Over remembers: beyond any bowler's last over.
constexpr int kNewOverColumn = 200;

// A cell at column `col` of a bowler with `bowlerOvers` overs starts a new over when it lies
// to the right of his last one.
inline bool StartsNewOver(int col, int bowlerOvers) { return bowlerOvers < col; }

// Open Over / New Over on a summary innings: whether the innings has its two sides (more than
// one batsman and at least one bowler); otherwise the message. Opens qryBatters and qryBowlers.
bool SummaryTeamsReady(TdfmCricket& dm, int rfInnings, Prompter& prompter);

// The matches one player of an innings played in, through qryMatchStats on the batting or the
// bowling side; the query is closed again in every case.
struct TPlayerMatches {
  int rfPlayer = 0;
  QString playerName;  // PlayerName of the last row read
  QString matches;     // rfMatch values joined with ","
};
TPlayerMatches PlayerMatches(TdfmCricket& dm, int rfTeamPlayer, bool batting);

}  // namespace th
