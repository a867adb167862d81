#pragma once
#include <QString>
#include <QStringList>

namespace th {

class Connection;

// The schema scripts built into the program, in the order they run.
QStringList schemaScriptNames();
QString schemaScript(const QString& name);

// Creates a new database of the current schema version at `path` and fills its delivered rows.
// Refuses to overwrite an existing file.
void createCricketDatabase(const QString& path, const QString& user, const QString& password);

// Recomputes the selectivity of every index that has never been measured on data (an index made
// while its table was empty reads as 0, and the optimiser then scans whole tables). Returns how
// many indexes were measured.
int refreshUnmeasuredIndexStatistics(Connection& conn);

}  // namespace th
