#pragma once
#include <QStringList>
#include <cstdio>

namespace th::cli {

// restore --db PATH FILE: the database at PATH rebuilt from the backup FILE; the replaced file is
// kept under its archive name, and put back when the restore fails.
int restoreCommand(const QStringList& args, FILE* out, FILE* err);

}  // namespace th::cli
