#pragma once
// Real matches from Cricsheet (cricsheet.org, ball by ball, ODC-BY) as new matches of this
// database. A file is turned into a match document and taken in by the match import, so it finds
// or creates every reference row by its natural key and writes the whole match in one unit of
// work, or nothing.
#include <QString>
#include <QStringList>

#include "interchange/dmImport.h"
#include "interchange/unXML.h"

namespace th {

// The match document of one Cricsheet file; `version` is the receiving database's. Throws
// ImportError with the reason when the file is not a Cricsheet match this program can keep.
TXMLMatchDocument CricsheetDocument(const QString& jsonPath, const QString& version);

struct TCricsheetResult {
  enum class Outcome { Imported, Skipped, Refused, Cancelled };
  Outcome outcome = Outcome::Refused;
  QString message;  // the reason of a refusal
  int rfMatch = 0;
  QString caption;
  // "FILE: imported as match KEY (caption)", "FILE: skipped, already in this database" or
  // "FILE: refused - reason".
  QString line(const QString& file) const;
};

// Imports one file through the match import; a match already present (same teams, date and
// venue) is skipped.
TCricsheetResult ImportCricsheet(TdfmImport& import, const QString& jsonPath, const TProgress& progress = {});

// The match files of the first of the folders that has any; empty when none has.
QStringList SampleMatchFiles(const QStringList& folders);
// Where the program's sample matches (the 2007 World Cup) are: beside it in the build tree, and
// in the installed share folder.
QStringList SampleFolders(const QString& programDir);

}  // namespace th
