#pragma once
// The program's set-up on a machine where it has never run: a new database and the settings
// that name it. No window here; the caller reports failures.
#include <QString>

namespace th {

// Where a new database goes: the user's data folder, e.g.
// ~/.local/share/Brennmoor/Tallyhawk/CRICKET.FDB.
QString defaultDatabasePath();

// When the machine setting `Database` is empty, creates a new database at `path` (or adopts the
// one already there from an earlier set-up) and writes `Database`; the password is never written
// (the connection uses its default unless a `Password` setting is given). Returns true when it
// wrote the setting. A `Database` value that is set, even to a file that does not exist, is left
// alone: that is for the connection to report.
// Throws DatabaseError when the database cannot be created; nothing is written then.
bool prepareFirstRun(const QString& path = defaultDatabasePath());

}  // namespace th
