#pragma once
#include <QString>
#include <QStringList>

namespace th {

// The schema scripts built into the program, in the order they run.
QStringList schemaScriptNames();
QString schemaScript(const QString& name);

// Creates a new database of the current schema version at `path` and fills its delivered rows.
// Refuses to overwrite an existing file.
void createCricketDatabase(const QString& path, const QString& user, const QString& password);

}  // namespace th
