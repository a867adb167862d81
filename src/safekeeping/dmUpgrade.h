#pragma once
// The schema upgrade run at every start before the main connection opens: an old CRICKET.GDB is
// renamed to CRICKET.FDB, then the database is brought forward one version at a time until
// CONTROLRECORD.txVersion is the program's own. Every step ends by writing its target version,
// and every action of a step may run again, so an interrupted upgrade resumes where it stopped.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

#include "data/Database.h"

namespace th {

// A failure of the upgrade, carrying the message start-up shows.
class UpgradeError : public DatabaseError {
 public:
  using DatabaseError::DatabaseError;
};
// The database named could not be found or opened: nothing was read or changed.
class UpgradeNotOpenedError : public UpgradeError {
 public:
  using UpgradeError::UpgradeError;
};

class TdfmUpgrade {
 public:
  explicit TdfmUpgrade(const QString& programVersion = ProgramVersion());
  ~TdfmUpgrade();
  TdfmUpgrade(const TdfmUpgrade&) = delete;
  TdfmUpgrade& operator=(const TdfmUpgrade&) = delete;

  // The upgrade's own connection and transaction; the statements below are built on it.
  Connection dbUpgrade;
  Dataset qryControlRecord;  // select * from CONTROLRECORD; writes back TXVERSION only
  Query qryQuery;            // runs the steps' statements one at a time

  // Start-up: converts an old CRICKET.GDB named by the machine setting `Database`, then brings
  // that database to the program's version. Throws UpgradeError (or the server's DatabaseError
  // for a failed statement) with the message to show.
  void Upgrade();
  // The steps alone, on a file (embedded engine) or a `host:/path` database.
  void UpgradeDatabase(const QString& database);
  // Performs at most one step; true when the database is at the program's version. A version
  // the step table does not know (older than 3.2.0.0, or newer than the program) is refused with
  // an UpgradeError before anything is changed.
  bool Step();

  // Called between rows of the long loops, so that windows can repaint.
  std::function<void()> onProgress;
  // What the last Upgrade did: the version found, and the versions it went to, in order.
  QString versionFound;
  QStringList versionsReached;
  // Statements run through qryQuery (a current database runs none).
  int statementsRun = 0;

  const QString& programVersion() const { return programVersion_; }
  // The version this build writes into new databases and upgrades to.
  static QString ProgramVersion();
  // The message for a version the step table does not know.
  static QString UnknownVersionText(const QString& found, const QString& program);

  // Step actions that are more than one statement; public so tests and benchmarks can time them.
  void BackfillTimeOffsets();
  // Sets blCompleted by the over rules: six legal deliveries bowled by one bowler complete an
  // over. With `alsoIncomplete` every other over with rows gets 0; without, flags already set are
  // only ever raised to 1 (a scorer's answer for a short over stands).
  void BackfillCompletedOvers(bool alsoIncomplete);
  // inScore and inWickets of every ball-by-ball innings, counted as the scorecard counts them.
  void RecomputeInningsTotals();
  // inScore and inWickets of every summary innings, from its card as the summary window counts
  // them (saved without them before).
  void RecountSummaryTotals();

  // The step table.
  struct Action;
  struct StepRow;

 private:
  static const std::vector<StepRow>& Steps();
  void run(const Action& a, const QString& to);
  void exec(const QString& sql);
  void commitStep(const QString& to);
  bool columnExists(const QString& table, const QString& column);
  void addColumn(const QString& table, const QString& column, const QString& type);
  void installProcedure(const QString& name, bool beforeActivePlayers);
  // The last step also brings the program's stored procedures and indexes into the database, so
  // an upgraded file has the definitions a new one is made with.
  void BringDefinitionsCurrent();
  void CreateMissingIndexes(bool skipFailures);
  // Once per upgrade, before the first loop over the rows: the program's indexes and their
  // statistics.
  void PrepareLongReads();
  bool longReadsPrepared_ = false;
  void progress();

  QString programVersion_;
};

// When `path` names an existing file called CRICKET.GDB (in any case), renames it to CRICKET.FDB
// in the same folder and writes the new path to the machine setting `Database`. A CRICKET.FDB
// already there is never deleted: it is moved to its archive name first (and put back when the
// rename fails). Returns the path to use; throws UpgradeError "Could not convert database to
// CRICKET.FDB" when the files could not be moved.
QString ConvertOldDatabaseName(const QString& path, const QDateTime& now = QDateTime::currentDateTime());

}  // namespace th
