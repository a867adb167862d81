#pragma once
// Real matches in a fresh database for the report tests, with a way to turn a loaded innings into
// the summary innings a scorer would have entered from the same scorebook.
#include <QString>

#include <vector>

#include "data/dmCricket.h"
#include "support/Cricsheet.h"
#include "support/FixtureBuilder.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"

namespace th::test {

inline QString wc2007(const char* file) { return cricsheetFile(QStringLiteral("wc2007/") + QString::fromLatin1(file)); }

// Rewrites a loaded innings as a summary innings: the card's figures go into the summary columns
// of its players and the innings' extras, with the times in and out the scorer would write (a
// minute a delivery), and its overs and balls are deleted.
void makeSummary(TestDb& db, const CardInnings& inn, bool draft = false);

int clubKey(TestDb& db, const QString& name);
int playerKey(TestDb& db, const QString& firstName, const QString& lastName);

}  // namespace th::test
