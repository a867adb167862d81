#pragma once
// tallyhawk-cli chart: a wagon wheel or the overs chart of one innings as the printed page, in PDF
// or PNG, for a club's web site or newsletter.
#include <QStringList>
#include <cstdio>

namespace th::cli {

int chartCommand(const QStringList& args, FILE* out, FILE* err);

extern const char* const kChartUsage;

}  // namespace th::cli
