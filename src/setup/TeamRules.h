#pragma once
// What the squad and innings-team windows decide: the list of one team's players (a match squad,
// or one side of an innings in batting or bowling order), its close checks, moves, search,
// deletion, bulk selection and copying, the save of one member with its responsibility rules,
// and the creation of an innings' teams from the squads. The windows only bind controls to it.
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

#include "data/Database.h"
#include "data/Prompter.h"

namespace th {

class TdfmCricket;

enum class TeamListMode { Squad, Batting, Bowling };

// The match a team plays in, as the squad windows and the team list show it.
struct TeamDetails {
  QString home, opposition, venue, grade, season;
  QString teamClub;  // the team's own club
  TDateTime startDate = 0, endDate = 0;
  int rfClub = 0, rfMatch = 0, rfGrade = 0, rfVenue = 0;
  int maxPlayer = 11;  // the match type's inMaxPlayer
};
TeamDetails ReadTeamDetails(Connection& conn, int rfTeam);

// The four flags of a member.
struct Responsibilities {
  bool substitute = false;
  bool captain = false;
  bool viceCaptain = false;
  bool wicketKeeper = false;
};
enum class Responsibility { Substitute, Captain, ViceCaptain, WicketKeeper };
// The flags after one box was ticked or unticked: a row is never both captain and vice-captain,
// and a substitute holds no responsibility (in a squad, ticking any responsibility clears the
// substitute; in an innings list only the captain pair excludes each other).
Responsibilities Tick(Responsibilities r, Responsibility which, bool checked, TeamListMode mode);

class TeamList {
 public:
  TeamList(TdfmCricket& dm, TeamListMode mode, int rfTeam, int rfInnings = 0);
  TeamList(const TeamList&) = delete;
  TeamList& operator=(const TeamList&) = delete;

  TdfmCricket& dm;
  // The rows with the player's txFirstName and txLastName, in the mode's order.
  Dataset list;

  TeamListMode mode() const { return mode_; }
  bool squad() const { return mode_ == TeamListMode::Squad; }
  int team() const { return team_; }
  int innings() const { return innings_; }
  const TeamDetails& details() const { return details_; }
  QString keyColumn() const;
  QString table() const;
  // inBattingPos (squad and batting list) or inBowlingPos.
  QString positionColumn() const;

  void Open();
  // Re-reads the rows, staying on the row with the key (the first row when none).
  void Reread(const Value& key = Value());
  bool empty() const { return !list.isOpen() || list.isEmpty(); }
  Value CurrentKey() const;

  // An innings list with no rows of the team yet is filled from the squad (positions as in the
  // squad for both lists); "Could Not Create Team - " + the message on a failure.
  bool FillFromSquad(Prompter& prompter);

  // The close checks in order; the first message that applies.
  std::optional<QString> CloseCheck() const;

  // Swaps the mode's position with the previous (-1) or next (+1) row and applies it; the moved
  // player stays selected. In an innings list rows without a position are not swapped. False
  // when nothing was written.
  bool Move(int step);

  // The next row from the current one whose last name starts with the text (ignoring case), then
  // from the first row; the current row stays when none does.
  bool Search(const QString& lastName);

  // The rules of Delete for the current row, its question, the deletion. False when refused,
  // answered No or failed (then the list is as before).
  bool DeleteCurrent(Prompter& prompter);
  // Why the row may not be deleted, if it may not.
  std::optional<QString> DeleteRefusal(int rowKey) const;

  // The name of the player of another row that holds the position in the mode's column (a
  // position of 0 or none is never held).
  std::optional<QString> PositionHolder(int position, const Value& exceptKey) const;
  // One more than the highest position of the mode's column (1 for an empty list).
  int NextPosition() const;
  // Whether another row of the list already holds the player.
  bool HoldsPlayer(int rfPlayer, const Value& exceptKey) const;

  // The member window's save of the current row (in insert or edit state).
  bool SaveMember(Prompter& prompter);

  // Bulk selection: `listed` are the players the window offered, `ticked` the ones ticked, in
  // the order they were ticked. Rows of listed, unticked non-substitutes go, under the rules of
  // Delete; ticked players without a row come in at the lowest free positions in tick order.
  // Players ticked beyond the match type's number are offered (one question) as substitutes,
  // placed after everyone else; No changes nothing. All or nothing.
  bool ApplyBulk(const QList<int>& listed, const QList<int>& ticked, Prompter& prompter);
  // The ticked players beyond the match type's number (those ticked last), who would be made
  // substitutes; a ticked substitute stays one and is not counted.
  QList<int> BulkSubstitutes(const QList<int>& ticked) const;
  // "First Last" of each player, joined by ", ".
  QString PlayerNames(const QList<int>& players) const;

  // The player keys of the rows that are not substitutes.
  QList<int> NonSubstitutePlayers() const;

 private:
  bool summaryInnings() const;
  // Applies the list's cached changes as one unit; a failure rolls back retaining, cancels the
  // caches and has been reported.
  bool applyList(Prompter& prompter);

  TeamListMode mode_;
  int team_;
  int innings_;
  TeamDetails details_;
};

// The innings teams of a new innings from the squads: every squad row of the team in batting
// order becomes a TEAMPLAYER row with the same player, batting position and flags; the bowling
// position is the batting position, or with `reverseBowling` (M - it, M one more than the highest
// batting position of a player). Substitutes take the positions after M - 1 in both orders, in
// squad order. Applied as one unit; on a failure "Could Not Create Team - " + the message.
bool CreateInningsTeam(TdfmCricket& dm, int rfTeam, int rfInnings, bool reverseBowling, Prompter& prompter);

// Whether the team has TEAMPLAYER rows in the innings.
bool InningsTeamExists(Connection& conn, int rfTeam, int rfInnings);

// The copy windows' procedures, after "Select Active Players into the Team?" was answered Yes:
// committed on success; rolled back with "Could not Select Players into Team" on a failure.
bool CopySquad(TdfmCricket& dm, int fromTeam, int toTeam, Prompter& prompter);
bool CopyInningsTeam(TdfmCricket& dm, int fromTeam, int fromInnings, int toTeam, int toInnings, Prompter& prompter);

// The team of the club's latest earlier match whose squad has active players (a match of the same
// grade first, then any); 0 when there is none.
int PreviousSquadTeam(TdfmCricket& dm, int rfTeam);
// Fills every empty squad of the teams from the squad of its club's previous match
// (PreviousSquadTeam), all in one unit of work, then tells in one information message which were
// copied and which club had no earlier squad. False when nothing was copied or the copy failed
// ("Could not Select Players into Team", nothing kept).
bool CopyPreviousSquads(TdfmCricket& dm, const QList<int>& teams, Prompter& prompter);

// The team pick list of a match (parameter :rfMatch): its two TEAM rows with club, result and
// points; no rows are added or removed.
struct ReferenceTable;
ReferenceTable teamTable();
// The result choices of the team window.
QString TeamResultSql();

// "Batting Position 1 is held by Ann Able - choose another Position, ..." (Bowling in a bowling list).
QString PositionHeldText(TeamListMode mode, int position, const QString& holder);

// Messages.
extern const QString kPlayerMustBeSelected;  // "Player must be selected"
extern const QString kSelectActivePlayers;   // "Select Active Players into the Team?"
extern const QString kCouldNotSelectPlayers; // "Could not Select Players into Team"
extern const QString kSummaryNoDelete;       // "This is a Summary Innings - Cannot delete a Team Player"
extern const QString kPlayerInTeam;          // a player already listed
extern const QString kPlayerNamedInInnings;  // a player a ball or summary row names

}  // namespace th
