#pragma once
// What the innings window decides: the innings row of the match's shared list, the lock once
// overs exist, the reference clock time (the match time of the last ball), the clock boxes, the
// checks of a save in their order, the save with the innings teams of a new innings, and Select.
#include <QString>
#include <optional>

#include "data/Database.h"
#include "data/DateTime.h"
#include "data/Prompter.h"

namespace th {

class TdfmCricket;

// The three date and time pickers and the two clock boxes as the window shows them. Dates are
// whole days (0: empty), times fractions of a day.
struct InningsClockEntries {
  TDateTime computerDate = 0, computerTime = 0;
  TDateTime inningsDate = 0, inningsTime = 0;
  TDateTime clockDate = 0, clockTime = 0;
  bool pauseClock = false;
  bool setClock = false;
};

// The target as the window asks for it and shows it is the runs the chasing side needs to win, as
// cricketers give it; INNINGS.inTargetScore keeps the score to pass (the other side's score), as
// the card and stored files read it. 0 is no target either way.
int TargetRunsToWin(int scoreToPass);
int TargetScoreToPass(int runsToWin);

class InningsSetup {
 public:
  explicit InningsSetup(TdfmCricket& dm);

  TdfmCricket& dm;
  Dataset& qryInnings;      // the data module's innings of the match
  Query qryCheckMatchData;  // :rfMatch, :rfInnings — any over of this innings
  Query qryCheckInnings;    // duplicate innings number of the batting team
  Query qryMatch;           // :rfMatch — dtStartdate, dtEndDate, rfCalendar
  Query qryVenueEnds;       // :rfMatch — the ends of the match's venue
  Query qryTeam;            // :rfMatch — the two teams with their club's txDescription
  Query qryLastBall;        // :rfOver — the over's last ball

  // 0 for a new innings of the match. False when the key is not an innings of the match.
  bool Open(int rfInnings, int rfMatch);

  bool isNew() const;
  bool editing() const;
  bool browsing() const;
  int Match() const { return match_; }
  int Innings() const;
  // The innings has an over: teams, computer and innings times and the summary flag are locked.
  bool HasOvers() const { return hasOvers_; }
  // Target score and overs may be entered (an even-numbered innings of the match).
  bool TargetEnabled() const { return targetEnabled_; }
  // The match time of the last ball bowled in the innings to the minute; 0 when none.
  TDateTime ReferenceClock() const { return referenceClock_; }
  TDateTime MatchStart() const { return matchStart_; }
  TDateTime MatchEnd() const { return matchEnd_; }

  // The pickers' values from the row: computer, innings and clock (date + time each).
  InningsClockEntries Entries() const;
  // Ticking "Pause clock:" shows the reference time on the clock pickers (when there is one) and
  // clears the set flag of an existing innings; returns the clock value to show, if it changes.
  std::optional<TDateTime> PauseTicked(bool ticked);
  // Ticking "Set clock:" clears the pause flag of an existing innings.
  void SetTicked(bool ticked);
  // Puts a browsed row into edit.
  void EnsureEditing();

  enum class Focus { None, UmpireFirst, TeamBatting, TeamBowling, VenueEnd, InningsNo };
  struct Refusal {
    QString message;
    Focus focus = Focus::None;
  };
  // The checks in their order; the first that fails. The umpire and venue-end checks use what
  // the boxes show.
  std::optional<Refusal> Check(const InningsClockEntries& e, bool umpiresChosen, bool venueEndChosen);

  // Writes the row (and, for a new innings, the innings teams of both sides from the squads)
  // once Check passed. On a database failure nothing is written, the failure has been reported
  // and the row is pending again with the user's entries.
  bool Save(const InningsClockEntries& e, Prompter& prompter);

  // Whether TEAMPLAYER rows exist for the batting (or bowling) team of this innings.
  bool PlayersCreated(bool batting);

  // Select: a summary innings cannot be chosen ("A summary Innings cannot be selected").
  bool CanSelect(Prompter& prompter) const;

 private:
  void computeReferenceClock();

  int match_ = 0;
  bool hasOvers_ = false;
  bool targetEnabled_ = true;
  TDateTime referenceClock_ = 0;
  TDateTime matchStart_ = 0, matchEnd_ = 0;
};

extern const QString kUmpiresMustBeSelected;   // "Umpires must be selected"
extern const QString kTeamsMustBeEntered;      // "Batting and Bowling Team must be entered"
extern const QString kTeamsCannotBeSame;       // "Batting and Bowling Team cannot be the same"
extern const QString kVenueEndMustBeSelected;  // "Venue End Start must be selected"
extern const QString kSyncMustBeEntered;       // "The Innings Synchronization date/time must be entered"
extern const QString kSyncWithinMatch;         // "... must be within the bounds of the Match"
extern const QString kClockWithinInnings;      // "The new Clock date/time must be within the bounds of the Innings"
extern const QString kClockBeforeLastBall;     // "The new Clock time cannot be before the start of Innings or ..."
extern const QString kSummaryNotSelectable;    // "A summary Innings cannot be selected"

}  // namespace th
