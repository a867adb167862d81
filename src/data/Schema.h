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

// Measures the selectivity of every index never measured on data: an index made while its table
// was empty reads 0, and the optimiser then scans whole tables. Indexes of empty tables are left
// for later (measuring them changes nothing), so each index is measured once, when its table
// first holds rows. Nothing is done on a connection that may not write. Each index is measured in
// a transaction of its own that never waits: one that another client holds is skipped, and no
// failure here reaches the caller. Returns how many indexes were measured.
int refreshUnmeasuredIndexStatistics(Connection& conn);

}  // namespace th
