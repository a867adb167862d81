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

}  // namespace th
