#pragma once
// tallyhawk-cli scorecard and innings: the live scorecard of one innings as text or JSON, and the
// list of every innings with its key.
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <cstdio>

#include "data/Database.h"

namespace th {
class ScorecardModel;
class TdfmCricket;
}

namespace th::cli {

// scorecard [--db PATH] --innings KEY [--json] [--write-back]
int scorecardCommand(const QStringList& args, FILE* out, FILE* err);
// innings [--db PATH] [--json]
int inningsCommand(const QStringList& args, FILE* out, FILE* err);

// The card as the command prints it.
QJsonObject scorecardJson(const ScorecardModel& card);
QString scorecardText(const ScorecardModel& card);

extern const char* const kScorecardUsage;

}  // namespace th::cli
