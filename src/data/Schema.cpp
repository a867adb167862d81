#include "data/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "data/Database.h"
#include "data/DatabaseFiles.h"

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

namespace {

void buildSchema(const QString& path, const QString& user, const QString& password, const std::function<bool()>& stop) {
  Connection conn;
  conn.attach(path, user, password);
  for (const QString& n : schemaScriptNames()) {
    if (stop && stop()) throw DatabaseError(QStringLiteral("Interrupted before the database was complete"));
    try {
      conn.executeScript(schemaScript(n));
    } catch (const DatabaseError& e) {
      throw DatabaseError(n + QStringLiteral(": ") + e.message(), e.codes());
    }
  }
  conn.commitRetaining();
  // The delivered rows are there: their indexes start measured.
  refreshUnmeasuredIndexStatistics(conn);
  conn.detach();
}

}  // namespace

void createCricketDatabase(const QString& path, const QString& user, const QString& password,
                           const std::function<bool()>& stop) {
  if (schemaScriptNames().isEmpty()) throw DatabaseError(QStringLiteral("The program carries no schema scripts"));
  if (isServerDatabase(path)) {
    // The server owns its files: no rename there, so a failure drops what was made.
    Connection::createDatabase(path, user, password);
    try {
      buildSchema(path, user, password, stop);
    } catch (...) {
      try {
        Connection conn;
        conn.attach(path, user, password);
        conn.dropDatabase();
      } catch (...) {
      }
      throw;
    }
    return;
  }
  const QFileInfo target(path);
  if (target.exists()) throw DatabaseError(QStringLiteral("The file %1 already exists").arg(path));
  removeStalePartFiles(target.absolutePath());
  const QString part = partFileName(path);
  QFile::remove(part);  // one left by an earlier run of a process with this id
  try {
    // The club's data is the owner's alone: the engine ignores passwords on a local file.
    {
      OwnerOnlyFiles ownerOnly;
      Connection::createDatabase(part, user, password);
    }
    makeOwnerOnly(part);
    buildSchema(part, user, password, stop);
    // A file that appeared at the path meanwhile is never replaced.
    if (!moveFileAside(part, target.absoluteFilePath()))
      throw DatabaseError(QFileInfo::exists(path) ? QStringLiteral("The file %1 already exists").arg(path)
                                                  : QStringLiteral("Cannot rename %1 to %2").arg(part, path));
  } catch (...) {
    QFile::remove(part);
    throw;
  }
}

void requireFinishedDatabase(Connection& conn, const QString& name) {
  Query q(conn, QStringLiteral("select mon$shutdown_mode as MODE from mon$database"));
  q.open();
  if (q.isEmpty() || q.field(QStringLiteral("MODE")).asInt() == 0) return;
  QString text = QStringLiteral("%1 is in maintenance: a restore into it did not run to its end (or an administrator "
                                "shut it down), so it cannot be used.").arg(name);
  if (!isServerDatabase(name)) {
    const QString archive = latestArchive(name);
    if (archive.isEmpty())
      text += QStringLiteral(" No archive of the database it replaced is beside it: restore it again from a backup.");
    else
      text += QStringLiteral(" The database it replaced is kept as %1: put that file back in its place, or restore "
                             "again from a backup.").arg(archive);
  }
  throw DatabaseError(text);
}

void requireCompleteSchema(Connection& conn, const QString& name) {
  requireFinishedDatabase(conn, name);
  QStringList missing;
  try {
    Query q(conn, QStringLiteral("select count(*) as N from CONTROLRECORD"));
    q.open();
    if (q.field(QStringLiteral("N")).asInt() == 0) missing << QStringLiteral("its preferences row");
  } catch (const DatabaseError& e) {
    if (e.connectionLost()) throw;
    missing << QStringLiteral("the table CONTROLRECORD");
  }
  Query procs(conn, QStringLiteral("select trim(rdb$procedure_name) as NAME from rdb$procedures"));
  procs.open();
  QStringList have;
  for (; !procs.eof(); procs.next()) have << procs.field(QStringLiteral("NAME")).asString().toUpper();
  QStringList procsMissing;
  for (const char* p : {"NEXTID", "DELETESEASON", "DELETEGRADE", "DELETEMATCH", "DELETEINNINGS", "DELETEOVER", "DELETEBALL"})
    if (!have.contains(QString::fromLatin1(p))) procsMissing << QString::fromLatin1(p);
  if (!procsMissing.isEmpty()) missing << QStringLiteral("the procedures ") + procsMissing.join(QStringLiteral(", "));
  if (!missing.isEmpty())
    throw DatabaseError(QStringLiteral("%1 is not a complete Tallyhawk database: it lacks %2 (perhaps its creation was cut short)")
                            .arg(name, missing.join(QStringLiteral(" and "))));
}

int refreshUnmeasuredIndexStatistics(Connection& conn) {
  if (!conn.writable()) return 0;
  int measured = 0;
  try {
    Query q(conn, QStringLiteral("select trim(rdb$index_name) as NAME, trim(rdb$relation_name) as REL from rdb$indices "
                                 "where coalesce(rdb$system_flag, 0) = 0 and coalesce(rdb$statistics, 0) = 0 "
                                 "and coalesce(rdb$index_inactive, 0) = 0 order by rdb$relation_name"));
    q.open();
    auto quoted = [](QString n) { return QStringLiteral("\"") + n.replace(u'"', QLatin1String("\"\"")) + u'"'; };
    QString lastRel;
    bool hasRows = false;
    for (; !q.eof(); q.next()) {
      const QString rel = q.field(QStringLiteral("REL")).asString();
      if (rel != lastRel) {
        lastRel = rel;
        Query any(conn, QStringLiteral("select first 1 1 as X from %1").arg(quoted(rel)));
        any.open();
        hasRows = !any.isEmpty();
      }
      if (!hasRows) continue;
      try {
        conn.executeNoWait(QStringLiteral("SET STATISTICS INDEX %1").arg(quoted(q.field(QStringLiteral("NAME")).asString())));
        ++measured;
      } catch (const DatabaseError& e) {
        // Another client holds it (or measures it right now): it is measured another time.
        if (e.connectionLost()) throw;
      }
    }
  } catch (const DatabaseError& e) {
    if (e.connectionLost()) throw;
  }
  return measured;
}

}  // namespace th
