#pragma once
// Databases of earlier schema versions for the upgrade's tests and benchmark: a database of the
// current schema, filled as usual, is taken back version by version to an older one by removing
// what each later version added (columns, the procedures and indexes that use them) and writing
// the older version number. Also a row-by-row picture of tables for comparing two databases.
#include <QString>
#include <QStringList>
#include <map>

#include "data/Database.h"

namespace th::test {

// -1, 0 or 1 as version a is older than, the same as or newer than version b ("5.2.6.0").
int compareVersions(const QString& a, const QString& b);

// Takes the open database back to `version` (3.2.0.0 or later) and commits. Values of the columns
// that remain are kept.
void takeSchemaBack(Connection& conn, const QString& version);

// The user tables of the database, upper case, sorted.
QStringList userTables(Connection& conn);
// Every column of a table as "NAME TYPE(LENGTH,SCALE) NULLABLE", in position order.
QStringList columnDefinitions(Connection& conn, const QString& table);
// User procedures and indexes by name, sorted.
QStringList procedureNames(Connection& conn);
QStringList indexNames(Connection& conn);

// Every row of the table as one text per row (the named columns, or all), sorted, so two
// databases can be compared row by row whatever order their rows come in.
QStringList tableRows(Connection& conn, const QString& table, const QStringList& columns = {});

// Every row of every user table of the database file (see tableRows) and its procedures' names,
// read through an attachment of its own.
std::map<QString, QStringList> databaseRows(const QString& path);

}  // namespace th::test
