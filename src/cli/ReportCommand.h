#pragma once
// tallyhawk-cli report: the printed reports of the program (score card, performance analysis,
// player statistics) as PDF, CSV or text.
#include <QStringList>
#include <cstdio>

namespace th::cli {

int reportCommand(const QStringList& args, FILE* out, FILE* err);

extern const char* const kReportUsage;

}  // namespace th::cli
