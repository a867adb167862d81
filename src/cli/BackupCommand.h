#pragma once
#include <QStringList>
#include <cstdio>

namespace th::cli {

// backup --db PATH [FILE]: the server's backup of the database into FILE (default: a new
// time-stamped file in the Backup folder beside the database).
int backupCommand(const QStringList& args, FILE* out, FILE* err);

}  // namespace th::cli
