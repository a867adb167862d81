#pragma once
// The one place a statement of the program is turned into the text the engine accepts.
#include <QString>
#include <QStringList>

namespace th {

// A statement as the engine wants it: the program's text with `:name` parameters turned into
// `?`, the reserved word OVER quoted where it names the table, and a trailing `;` dropped.
struct PreparedSql {
  QString text;
  QStringList paramNames;  // upper case, in order of appearance, repeats kept
};
PreparedSql prepareSql(const QString& sql);

}  // namespace th
