#pragma once
// What the main window's commands decide before a window opens: the checks of each command in
// their order with their messages, the consecutive-bowler rule of a new over, the latest-over
// check of Delete Over, the match list of the player statistics; and the navigator's levels
// (their rows, captions and delete procedures). The main window only binds its menus, grids and
// tree to these.
#include <QString>
#include <optional>
#include <vector>

#include "data/Prompter.h"

namespace th {

class TdfmCricket;

// ---- Navigator levels ----------------------------------------------------------------------

// Node kinds: even levels head a list, odd levels are rows.
enum TNodeLevel {
  nlSeasons = 0,
  nlSeason = 1,
  nlGrades = 2,
  nlGrade = 3,
  nlMatches = 4,
  nlMatch = 5,
  nlInningsGroup = 6,
  nlInnings = 7,
};

inline bool IsGroupLevel(int level) { return level % 2 == 0; }

// One row of a level as the tree shows it.
struct TNodeRow {
  int key = 0;
  QString caption;
  QString placeholder;  // caption of the placeholder child that gives the node its expand button
};

// The caption of a group node: "Seasons", "Grades", "Matches", "Innings".
QString GroupCaption(int level);

// The seasons, re-reading qrySeason (by txYearPlayed).
std::vector<TNodeRow> SeasonRows(TdfmCricket& dm);
// The rows below a season (grades), a grade (matches) or a match (innings), read afresh through
// qryGrade, qryMatch or qryInnings; `parentLevel` is 1, 3 or 5.
std::vector<TNodeRow> ChildRows(TdfmCricket& dm, int parentLevel, int parentKey);

// Where an innings hangs in the navigator: its season, grade and match.
struct TInningsPath {
  int season = 0, grade = 0, match = 0, innings = 0;
};
// None when the innings is not in the database (any more).
std::optional<TInningsPath> InningsPathOf(TdfmCricket& dm, int rfInnings);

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
extern const QString kSameBowler;           // "Cannot select the same bowler for consecutive Overs"
extern const QString kOnlyLastOver;         // "Only the Last Over of an Innings can be deleted"
extern const QString kDeleteOverQuestion;   // "Delete this Over ?"
extern const QString kDeleteOverFailure;    // "Could not delete Over - "
extern const QString kNoSummaryTeams;       // summary innings without its two sides
extern const QString kSelectGrade;          // "Please select a Grade"
extern const QString kSelectMatchToExport;  // "Please select a Match to Export"
extern const QString kRestartAfterRestore;  // "Must Restart Application after Restoring Database"

// The column New Over remembers: beyond any bowler's last over.
constexpr int kNewOverColumn = 200;

// A cell at column `col` of a bowler with `bowlerOvers` overs starts a new over when it lies
// to the right of his last one.
inline bool StartsNewOver(int col, int bowlerOvers) { return bowlerOvers < col; }

// The consecutive-bowler rule: false (after the error message) when any delivery of the
// innings' latest over (qryMaxOver) was bowled by the bowler.
bool CheckConsecutiveBowler(TdfmCricket& dm, int rfInnings, int rfBowler, Prompter& prompter);

// The innings' latest over holding a delivery (the first rfOver of qryMaxOver); 0 when none.
int LatestOver(TdfmCricket& dm, int rfInnings);

// Delete Over once its checks passed: only the latest over, after the question; DELETEOVER then
// commit retaining, or roll back retaining with the failure message. True when it was deleted.
bool DeleteOver(TdfmCricket& dm, int rfInnings, int rfOver, Prompter& prompter);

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
