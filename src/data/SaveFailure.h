#pragma once
// Why the server refused to write a row, in words a scorer can act on: the field whose text is
// too long for its column, the field left empty that must have a value, or the value another row
// already holds. Every window's failed save adds these words below its own message.
#include <QString>

#include "data/Database.h"

namespace th {

// The reason for the refusal of the dataset's last failed row (Dataset::failedField), or empty
// when the error is none of the known kinds.
QString RefusalReason(Dataset& ds, const DatabaseError& e);

// The column of the dataset's last failed row whose text is longer than the column takes, or
// empty when there is none.
QString TooLongColumn(Dataset& ds);

// The message, and the reason on a second line when there is one.
QString WithReason(const QString& message, const QString& reason);

// For messages that end with the server's text ("... - " + message): the reason in its place
// when there is one, else the server's text.
QString ReasonOrServerText(Dataset& ds, const DatabaseError& e);

}  // namespace th
