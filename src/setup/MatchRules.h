#pragma once
// What the match window decides: the match row of the grade's shared list with its two TEAM
// rows (home first, lower key), whether its clubs and venue are locked, the toss, the checks of a
// save in their order, and the save itself. The window only binds its controls to this.
#include <QString>
#include <optional>
#include <utility>

#include "data/Database.h"
#include "data/Prompter.h"

namespace th {

class TdfmCricket;

class MatchSetup {
 public:
  explicit MatchSetup(TdfmCricket& dm);

  TdfmCricket& dm;
  Dataset& qryMatch;  // the data module's list of the grade's matches
  Dataset qryTeam;    // :rfMatch — the match's TEAM rows + club txDescription, by rfTeam
  Query qryInnings;       // :rfMatch — the match has innings
  Query qryPlayStarted;   // :rfMatch — some innings has an over
  Query qryTeamSquad;     // :rfTeam — the team has a squad
  Query qryClub;          // pick lists, by txBrief
  Query qryVenue;
  Query qryMatchType;
  Query& qryCalendar;     // the data module's calendar list

  // Edit (key given) or a new match of the grade (0). False when the key is not in the grade.
  bool Open(int rfMatch, int rfGrade);

  bool isNew() const;
  bool editing() const;  // the match row is in insert or edit state
  // Clubs and venue cannot change once the match has an innings.
  bool ClubsLocked() const { return hasInnings_; }
  bool PlayStarted() const { return playStarted_; }
  int HomeTeam() const { return homeTeam_; }
  int OppositionTeam() const { return oppositionTeam_; }
  int Match() const;

  // The toss boxes: exactly one is ticked; setting one puts the row into edit.
  bool TossWonByHome() const { return tossWonByHome_; }
  void SetTossWonByHome(bool home);

  // Whether the team has at least one squad row.
  bool TeamHasSquad(int rfTeam);
  // Whether the match has an innings now (read afresh).
  bool InningsExist();
  // The toss winner's team, and the sides of the first innings when the winner chose to bat (or
  // to bowl): batting team first.
  int TossWinner() const { return tossWonByHome_ ? homeTeam_ : oppositionTeam_; }
  std::pair<int, int> SidesFromToss(bool winnerBats) const;

  // Puts a browsed match row into edit (before a pick window fills one of its fields).
  void EnsureEditing();

  enum class Focus { None, HomeClub, OppositionClub, Venue, MatchType, StartDate, Calendar };
  struct Refusal {
    QString message;
    Focus focus = Focus::None;
  };
  // The save's checks in their order; the first that fails.
  std::optional<Refusal> Check();

  // Writes the row with its teams once Check passed. On a database failure nothing is written,
  // the failure has been reported, and the row stays in insert or edit with the user's entries.
  bool Save(Prompter& prompter);

 private:
  void findTeams();
  void openTeams(const Value& rfMatch);

  int grade_ = 0;
  bool hasInnings_ = false;
  bool playStarted_ = false;
  bool tossWonByHome_ = true;
  int homeTeam_ = 0;
  int oppositionTeam_ = 0;
};

// The messages of the checks.
extern const QString kClubsMustBeEntered;      // "Clubs must be entered"
extern const QString kSameClub;                // "The same Club cannot play a Match"
extern const QString kVenueMustBeEntered;      // "Venue must be entered"
extern const QString kMatchTypeMustBeEntered;  // "Match Type must be entered"
extern const QString kDatesMustBeEntered;      // "Start and End date must be entered"
extern const QString kCalendarMustBeEntered;   // "Calendar must be entered"
extern const QString kEndBeforeStart;          // "End Date is earlier than Start Date"

}  // namespace th
