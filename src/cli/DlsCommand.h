#pragma once
#include <QStringList>
#include <cstdio>

namespace th::cli {

// dls --overs N --score S [...]: the rain rule's resources, par score and target, worked out from
// the command line alone (no database).
int dlsCommand(const QStringList& args, FILE* out, FILE* err);

extern const char* const kDlsUsage;

}  // namespace th::cli
