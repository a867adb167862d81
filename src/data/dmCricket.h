#pragma once
// The program's one data module: the connection, its single long-running transaction, the queries
// several windows share, the key and cascading-delete procedures, and the save and delete rules
// every window follows. Created once by the main window and handed by reference to whoever needs
// it.
#include <QString>
#include <utility>
#include <vector>

#include "data/Database.h"
#include "data/InningsHolds.h"
#include "data/Prompter.h"

namespace th {

class TdfmCricket {
 public:
  explicit TdfmCricket(Prompter& prompter);
  ~TdfmCricket();
  TdfmCricket(const TdfmCricket&) = delete;
  TdfmCricket& operator=(const TdfmCricket&) = delete;

  // Declared first: every query below is built on it.
  Connection dbCricket;
  Transaction& trnCricket() { return dbCricket.transaction(); }
  // The innings this copy edits, held against every other copy on the same database.
  TInningsHolds holds{dbCricket};

  // ---- Update objects of the editable queries (parameters: columns and OLD_ + column) ----
  UpdateSql upSeason;
  UpdateSql upGrade;
  UpdateSql upMatch;
  UpdateSql upInnings;
  UpdateSql upOver;
  UpdateSql upBall;
  UpdateSql upControlRecord;
  UpdateSql upTeamPlayer;
  UpdateSql upqryInningsBallEvent;
  UpdateSql upqryEvent;
  UpdateSql upReportMatches;

  // ---- Editable queries with cached updates ----
  Dataset qrySeason;            // all seasons by txYearPlayed
  Dataset qryGrade;             // :rfSeason — grades by txGradeName
  Dataset qryMatch;             // :rfGrade — MATCH columns + Home, Opp, Venue; by dtStartDate, rfMatch
  Dataset qryInnings;           // :rfMatch — INNINGS columns + batting club's txDescription, rfClub
  Dataset qryOver;              // :rfOver and :rfInnings (both) — one over (forward-only)
  Dataset qryBall;              // :rfOver — balls by inBallNo + Batter, NonStriker, Bowler, Fielder,
                                //   Dismissed (calculated)
  Dataset qryControlRecord;     // the preferences row (forward-only)
  Dataset qryTeamPlayer;        // :rfTeamPlayer — one innings player
  Dataset qryInningsBallEvent;  // :rfInnings — timed notes by dtTimeStamp, rfInningsBallEvent
  Dataset qryEvent;             // event kinds by txBrief
  Dataset qryReportMatches;     // the matches of the report being built

  // Empties the report's match list.
  Query deleteReportMatches;

  // ---- Read-only queries ----
  Query qryBatters;           // :rfInnings — TEAMPLAYER + Batter, txBattingStance; batting side,
                              //   no substitutes; last line "order by tp.inBattingPos"
  Query qryBowlers;           // :rfInnings — TEAMPLAYER + Bowler; fielding side, no substitutes
  Query qryFielders;          // :rfInnings — TEAMPLAYER + Fielder; fielding side with substitutes
  Query qryMatchDetails;      // :rfInnings — one row; none without both umpires (forward-only)
  Query qryScores;            // :rfInnings — balls in playing order + inOver, blCompleted, tied
                              //   penalty's inPenalty and rfInnings (forward-only)
  Query qryScoresEvents;      // :rfBall — penalties tied to one ball (forward-only)
  Query qryScoresEventsExt;   // :rfInnings — penalties credited to the innings from balls of
                              //   other innings (forward-only)
  Query qryDismissals;        // all dismissal kinds by rfDismissal; open while connected
  Query qryNewDismissals;     // :blStriker, :inRuns, :inWide, :inNoBall, :inExtras — allowed kinds
  Query qryMaxOver;           // :rfInnings — last over with balls: rfOver, NextOver,
                              //   rfTeamPlayer_Bowler, one row per ball
  Query qryMaxBall;           // :rfOver — NextBall, the highest inBallNo (forward-only)
  Query qryPrevBall;          // :rfInnings, :inOver, :inBallNo — the latest ball at or before that
                              //   place: rfBall, inOver, inBallNo, rfTeamPlayer_Batter,
                              //   rfTeamPlayer_NotOutBatter, Runs (inRuns + inLegBye + inByes),
                              //   rfDismissal, blNonStrikerOut, dtTimeStamp, ftTimeOffset
  Query qryBattersDismissal;  // :rfInnings, :inOver, :inBallNo, :rfTeamPlayer — later balls the
                              //   player is on (forward-only)
  Query qryNotOutBatters;     // :rfInnings, :inOver, :inBallNo — batters not out before that ball
  Query qryOverBowler;        // :rfInnings, :inOver — distinct bowlers of one over
  Query qryBattersBalls;      // :rfTeamPlayer, :rfInnings — wagon wheel of a batter (forward-only)
  Query qryBowlersBalls;      // :rfTeamPlayer, :rfInnings — wagon wheel of a bowler (forward-only)
  Query qryUmpire;            // umpires + FullName by txLastName
  Query qryInningsState;      // innings states by txDescription
  Query qryGetPlayerName;     // :rfTeamPlayer — rfPlayer, PlayerName
  Query qryVenueEnd;          // :rfVenue — the ends of a venue
  Query qryMatchStats;        // :rfTeamPlayer — matches the player played in (see SetMatchStatsSide)
  Query qryCalendar;          // all calendars; open while connected
  Query qryCalendarDayHours;      // :rfCalendar, :dtDate, :inDayNo — periods, exception ranges first
  Query qryCalendarDayHoursBase;  // :rfCalendar, :dtDate, :inDayNo — periods of base ranges
  Query qryCalendarMaxDate;       // :rfCalendar, :dtDate — the base range holding the date
  Query qryExceptionDays;         // :rfCalendar, :dtFrom, :dtTo — exception ranges with a day within

  // ---- Stored procedures ----
  StoredProc spNextID;        // NEXTID: in TXTABLENAME, out RF
  StoredProc spDeleteSeason;  // DELETESEASON: RFSEASON
  StoredProc spDeleteGrade;   // DELETEGRADE: RFGRADE
  StoredProc spDeleteMatch;   // DELETEMATCH: RFMATCH
  StoredProc spDeleteInnings; // DELETEINNINGS: RFINNINGS
  StoredProc spDeleteOver;    // DELETEOVER: RFOVER
  StoredProc spDeleteBall;    // DELETEBALL: RFOVER, RFBALL

  // ---- Connection ----
  // Opens the database named by the machine setting `Database`.
  void Connect(Connection::Access access = Connection::Access::ReadWrite);
  // Opens the given database: a file path for the embedded engine, or `host:/path` for a server.
  // Refuses a file without the program's complete schema. Starts the transaction, measures the
  // indexes that need it (when it may write), prepares every query and opens qryDismissals and
  // qryCalendar. A read-only database (or a ReadOnly access) opens for reading only.
  void Connect(const QString& database, Connection::Access access = Connection::Access::ReadWrite);
  // Closes and unprepares every query, then detaches.
  void Disconnect();
  bool Connected() const { return dbCricket.connected(); }
  // Connected for reading only: every save and delete is refused with ReadOnlyText().
  bool ReadOnly() const { return dbCricket.connected() && !dbCricket.writable(); }
  QString ReadOnlyText() const;
  // After a lost connection: attaches again to the same database and takes back the innings it
  // held (one another copy took meanwhile stays lost: its saves are refused). Rows already read
  // stay in their queries; statements are prepared again when next used. Returns the innings
  // another copy took meanwhile.
  std::vector<int> Reconnect();

  // A fresh key of the table (upper-case name, as listed in ZZIDENTITYSEQUENCE).
  int NextID(const QString& table);

  // ---- The save and delete rules of every window ----
  // Posts each dataset, applies them all in one call and commits retaining. On failure cancels
  // every dataset's cached updates, rolls back retaining and rethrows (an AbortError when an
  // update-error handler has already told the user).
  void SaveRows(const std::vector<Dataset*>& datasets);
  // As above, but reports a failure as failureText + the server's message (nothing more when the
  // handler already reported it) and returns false.
  bool SaveRows(const std::vector<Dataset*>& datasets, const QString& failureText);
  // Removes the current row of the dataset and applies it. On failure cancels the dataset's
  // cached updates, rolls back retaining, shows failureText + the server's message (unless empty
  // or already reported) and returns false. The window asks its question first.
  bool DeleteCurrentRow(Dataset& dataset, const QString& failureText);
  // Runs a cascading delete procedure with its key and commits retaining. On failure rolls back
  // retaining, shows failureText + the server's message and returns false.
  bool DeleteWithProcedure(StoredProc& proc, const QString& keyParam, int key, const QString& failureText);
  // DELETEBALL takes the over and the ball.
  bool DeleteBall(int rfOver, int rfBall);

  // ---- Statement variants the windows switch between ----
  // Batting or bowling side in qryMatchStats (its fourth line).
  void SetMatchStatsSide(bool batting);
  // qryBatters in wicket order (summary fall of wickets) or back in batting order (its last line).
  void SetBattersOrderByWicket(bool byWicket);

  // Every query of the module under its name, in declaration order.
  std::vector<std::pair<QString, Query*>> Queries();

  Prompter& prompter() { return prompter_; }

  // The texts of qryScores and qryScoresEventsExt, for readers on a connection of their own (the
  // schema upgrade's recount).
  static const QString& ScoresSql();
  static const QString& ScoresEventsExtSql();

 private:
  void qryBallCalcFields(Query& q, std::vector<Value>& row);
  // The update-error handler of the season, grade, match, innings, over and ball queries.
  void UpdateError(Dataset& ds, UpdateKind kind, const DatabaseError& e);
  void rollbackQuietly();
  void requireWritable();

  Prompter& prompter_;
};

}  // namespace th
