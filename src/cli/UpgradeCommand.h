#pragma once
#include <QStringList>
#include <cstdio>

namespace th::cli {

// upgrade [--db PATH]: brings the database to the program's schema version, as start-up does.
int upgradeCommand(const QStringList& args, FILE* out, FILE* err);

extern const char* const kUpgradeUsage;

}  // namespace th::cli
