#include "data/Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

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

// Moves `from` to `to` unless `to` exists (a hard link refuses an existing name atomically).
void renameNoReplace(const QString& from, const QString& to) {
  const QByteArray f = QFile::encodeName(from), t = QFile::encodeName(to);
  if (::link(f.constData(), t.constData()) == 0) {
    ::unlink(f.constData());
    return;
  }
  const int err = errno;
  if (err == EEXIST) throw DatabaseError(QStringLiteral("The file %1 already exists").arg(to));
  // A file system without hard links: the check and the rename are close enough there.
  if (QFileInfo::exists(to)) throw DatabaseError(QStringLiteral("The file %1 already exists").arg(to));
  if (::rename(f.constData(), t.constData()) != 0)
    throw DatabaseError(QStringLiteral("Cannot rename %1 to %2: %3").arg(from, to, QString::fromLocal8Bit(strerror(errno))));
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
  const QString part = target.absoluteDir().filePath(
      QStringLiteral(".%1.part-%2").arg(target.fileName()).arg(QCoreApplication::applicationPid()));
  QFile::remove(part);  // one left by an earlier run of a process with this id
  try {
    // The club's data is the owner's alone: the engine ignores passwords on a local file.
    const mode_t old = ::umask(077);
    try {
      Connection::createDatabase(part, user, password);
    } catch (...) {
      ::umask(old);
      throw;
    }
    ::umask(old);
    ::chmod(QFile::encodeName(part).constData(), S_IRUSR | S_IWUSR);
    buildSchema(part, user, password, stop);
    renameNoReplace(part, target.absoluteFilePath());
  } catch (...) {
    QFile::remove(part);
    throw;
  }
}

void requireCompleteSchema(Connection& conn, const QString& name) {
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
