#pragma once
#include <QStringList>
#include <cstdio>

namespace th::cli {

// Runs one command line; returns the process exit code.
int run(const QStringList& args, FILE* out, FILE* err);

}  // namespace th::cli
