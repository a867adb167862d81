#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace th {

class Connection;

// The schema scripts built into the program, in the order they run.
QStringList schemaScriptNames();
QString schemaScript(const QString& name);

// Creates a new database of the current schema version at `path` and fills its delivered rows.
// A file is built under a temporary name in the same folder (owner-only, mode 0600) and renamed
// to `path` only when complete, so a creation cut short never leaves a half-built database
// there. Refuses to overwrite an existing file. `stop`, when given, is asked between scripts; a
// true answer abandons the creation (DatabaseError, nothing left behind).
void createCricketDatabase(const QString& path, const QString& user, const QString& password,
                           const std::function<bool()>& stop = {});

// Refuses (DatabaseError naming `name`) a database without the program's schema: no
// preferences row, or a procedure the program calls missing; or one left unfinished (see below).
void requireCompleteSchema(Connection& conn, const QString& name);

// Refuses (DatabaseError naming `name` and the archive beside it) a database in maintenance: what
// a restore leaves while it builds a file, and at its path when an earlier version of the program
// was killed restoring (indexes and keys missing, the replaced database in the archive).
void requireFinishedDatabase(Connection& conn, const QString& name);

// Measures again the selectivity of the indexes whose statistics no longer describe their table,
// table by table: an index never measured (0) while its table holds rows, and every index of a
// table that has grown to more than twice (and by more than a few hundred rows) the rows it held
// when its primary key was last measured. The rows now are estimated from the table's NEXTID
// counter (the highest key handed out, read in one look-up), the rows then from the primary key's
// selectivity (one over its keys), so finding out costs no count. A table's primary key is
// measured last, so a refresh cut short by the budget is taken up again the next time.
// `budgetMs` >= 0 starts no further measurement once that many milliseconds have passed since
// the first one began (one index of a table of a million rows takes about a tenth of a second);
// the first stale index is always measured, so repeated refreshes get through them all. Nothing is done on a
// connection that may not write, or while upkeep is switched off. Each index is measured in a
// transaction of its own that never waits: one another client holds is skipped, and no failure
// here reaches the caller but a lost connection. Returns how many indexes were measured.
int refreshStaleIndexStatistics(Connection& conn, int budgetMs = -1);

// The time start-up gives the refresh, so that opening a large file never waits long for it.
inline constexpr int kStartupStatisticsBudgetMs = 200;

// Benchmarks that measure plans under a file's statistics as they are switch the upkeep off.
void setIndexStatisticsUpkeep(bool on);

}  // namespace th
