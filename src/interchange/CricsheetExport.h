#pragma once
// One match of this database as a Cricsheet (cricsheet.org) JSON match file. The match is read
// through the match export's queries into a match document, and the document's rows are turned
// back into deliveries the way the Cricsheet import turned deliveries into rows, so that the
// file imports again as the same match. What the database does not hold (registry identifiers,
// the margin of a result, the city, powerplays) is left out.
#include <QByteArray>
#include <QDate>
#include <QJsonObject>
#include <QString>
#include <stdexcept>

#include "interchange/unXML.h"

namespace th {

class TdfmCricket;

// A match that cannot be written as Cricsheet, or a file that cannot be written; the message is
// one line.
class CricsheetExportError : public std::runtime_error {
 public:
  explicit CricsheetExportError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& message() const { return message_; }

 private:
  QString message_;
};

// The JSON text of the match document's match; `created` goes into its meta. The result comes
// from the sides' results the document carries, its margin and method, the player of the match,
// the other officials and the days of play from the match notes the Cricsheet import wrote.
// Throws CricsheetExportError for a match with no innings with deliveries, or with a way out that
// Cricsheet has no kind for.
QByteArray CricsheetJson(const TXMLMatchDocument& doc, const QDate& created);

// Writes the match with this key to the file, whole or not at all. Throws CricsheetExportError
// (an unknown key included) or DatabaseError.
void ExportCricsheet(TdfmCricket& dm, int rfMatch, const QString& fileName);

}  // namespace th
