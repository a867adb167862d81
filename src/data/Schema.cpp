#include "data/Schema.h"

#include <QDir>
#include <QFile>

#include "data/Database.h"

namespace th {

QStringList schemaScriptNames() {
  QStringList names = QDir(QStringLiteral(":/sql")).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
  return names;
}

QString schemaScript(const QString& name) {
  QFile f(QStringLiteral(":/sql/") + name);
  if (!f.open(QIODevice::ReadOnly)) throw DatabaseError(QStringLiteral("Missing schema script ") + name);
  return QString::fromUtf8(f.readAll());
}

void createCricketDatabase(const QString& path, const QString& user, const QString& password) {
  const QStringList names = schemaScriptNames();
  if (names.isEmpty()) throw DatabaseError(QStringLiteral("The program carries no schema scripts"));
  Connection::createDatabase(path, user, password);
  try {
    Connection conn;
    conn.attach(path, user, password);
    for (const QString& n : names) {
      try {
        conn.executeScript(schemaScript(n));
      } catch (const DatabaseError& e) {
        throw DatabaseError(n + QStringLiteral(": ") + e.message(), e.gdsCode());
      }
    }
    conn.commitRetaining();
    conn.detach();
  } catch (...) {
    // A half-built database is worse than none.
    QFile::remove(path);
    throw;
  }
}

int refreshUnmeasuredIndexStatistics(Connection& conn) {
  Query q(conn, QStringLiteral("select trim(rdb$index_name) as NAME from rdb$indices "
                               "where coalesce(rdb$system_flag, 0) = 0 and coalesce(rdb$statistics, 0) = 0 "
                               "and coalesce(rdb$index_inactive, 0) = 0"));
  q.open();
  int measured = 0;
  for (; !q.eof(); q.next()) {
    QString name = q.field(QStringLiteral("NAME")).asString();
    conn.executeImmediate(QStringLiteral("SET STATISTICS INDEX \"%1\"").arg(name.replace(u'"', QLatin1String("\"\""))));
    ++measured;
  }
  conn.commitRetaining();
  return measured;
}

}  // namespace th
