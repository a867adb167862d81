#include "data/SaveFailure.h"

#include <QRegularExpression>

#include <algorithm>

namespace th {

namespace {

QString tooLong(Dataset& ds) {
  const QString column = TooLongColumn(ds);
  if (column.isEmpty()) return QString();
  return QStringLiteral("%1 is at most %2 characters").arg(ds.displayName(column)).arg(ds.textLength(column));
}

QString emptyColumn(Dataset& ds, const QString& message) {
  // validation error for column "PLAYER"."TXLASTNAME", value "*** null ***"
  static const QRegularExpression re(QStringLiteral("validation error for column \"?[^\".]*\"?\\.\"?([^\",]+)\"?, value \"\\*\\*\\* null \\*\\*\\*\""));
  const QRegularExpressionMatch m = re.match(message);
  if (!m.hasMatch()) return QString();
  const QString column = m.captured(1).trimmed();
  return ds.displayName(ds.hasField(column) ? ds.fieldNames().at(ds.fieldIndex(column)) : column) +
         QStringLiteral(" must have a value");
}

QString duplicate(Dataset& ds, const QString& message) {
  if (!message.contains(QLatin1String("violation of PRIMARY or UNIQUE KEY constraint"), Qt::CaseInsensitive)) return QString();
  // Problematic key value is ("TXFIRSTNAME" = 'Adam', "TXLASTNAME" = 'Ant')
  static const QRegularExpression col(QStringLiteral("\"([A-Za-z0-9_$]+)\"\\s*="));
  QStringList columns;
  const int from = message.indexOf(QLatin1String("Problematic key value"), 0, Qt::CaseInsensitive);
  if (from >= 0)
    for (auto it = col.globalMatch(message.mid(from)); it.hasNext();) columns << it.next().captured(1).toUpper();
  // A key handed out by the program is never the user's doing: the server's words stay.
  if (std::all_of(columns.begin(), columns.end(), [](const QString& c) { return c.startsWith(QLatin1String("RF")); }))
    return QString();
  QStringList names;
  for (const QString& c : columns) names << ds.displayName(ds.hasField(c) ? ds.fieldNames().at(ds.fieldIndex(c)) : c);
  if (columns == QStringList{QStringLiteral("TXFIRSTNAME"), QStringLiteral("TXLASTNAME")})
    return QStringLiteral("A player named %1 %2 already exists")
        .arg(ds.failedField(QStringLiteral("txFirstName")).asString(), ds.failedField(QStringLiteral("txLastName")).asString());
  if (names.isEmpty()) return QStringLiteral("Another row already has these values");
  return QStringLiteral("Another row already has this ") + names.join(QStringLiteral(" and "));
}

}  // namespace

QString TooLongColumn(Dataset& ds) {
  for (const QString& column : ds.fieldNames()) {
    const Value v = ds.failedField(column);
    if (v.type() != Value::Type::Text) continue;
    const int limit = ds.textLength(column);
    if (limit > 0 && v.asString().size() > limit) return column;
  }
  return QString();
}

QString RefusalReason(Dataset& ds, const DatabaseError& e) {
  if (!ds.hasFailedRow()) return QString();
  try {
    QString r = tooLong(ds);
    if (r.isEmpty()) r = emptyColumn(ds, e.message());
    if (r.isEmpty()) r = duplicate(ds, e.message());
    return r;
  } catch (const DatabaseError&) {
    // The words are a help; the save's own message is shown without them.
    return QString();
  }
}

QString WithReason(const QString& message, const QString& reason) {
  return reason.isEmpty() ? message : message + QLatin1Char('\n') + reason;
}

QString ReasonOrServerText(Dataset& ds, const DatabaseError& e) {
  const QString r = RefusalReason(ds, e);
  return r.isEmpty() ? e.message() : r;
}

}  // namespace th
