#pragma once
// The navigator's levels: seasons, their grades, a grade's matches and a match's innings, with
// the rows and captions the tree shows and the path of an innings in it. The shell's tree and the
// command line's chart titles read them here.
#include <QString>
#include <optional>
#include <vector>

namespace th {

class TdfmCricket;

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

}  // namespace th
