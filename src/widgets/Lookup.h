#pragma once
// The choices of a look-up box read from a query: each row's text and the key it stores.
#include <QList>
#include <QPair>
#include <QString>

#include "data/Database.h"

namespace th {

using LookupItems = QList<QPair<QString, Value>>;

// (Re)opens the query and lists its rows: the text column shown, the key column stored.
LookupItems ReadLookup(Query& q, const QString& keyColumn, const QString& textColumn);

}  // namespace th
