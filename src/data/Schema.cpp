#include "data/Schema.h"

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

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
  refreshStaleIndexStatistics(conn);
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

namespace {
bool g_statisticsUpkeep = true;
}  // namespace

void setIndexStatisticsUpkeep(bool on) { g_statisticsUpkeep = on; }

int refreshStaleIndexStatistics(Connection& conn, int budgetMs) {
  if (!g_statisticsUpkeep || !conn.writable()) return 0;
  // The budget counts from the first measurement: the look at the statistics is needed anyway,
  // and so every refresh measures at least one stale index.
  QElapsedTimer clock;
  int measured = 0;
  try {
    struct Index {
      QString name;
      double selectivity = 0;
      bool primary = false;
    };
    struct Table {
      QString name;
      std::vector<Index> indexes;
      double rowsThen = 0;  // from the primary key's selectivity; 0 when unknown
    };
    std::vector<Table> tables;
    Query q(conn, QStringLiteral(
                      "select trim(i.rdb$index_name) as NAME, trim(i.rdb$relation_name) as REL, "
                      "coalesce(i.rdb$statistics, 0) as SEL, "
                      "(select count(*) from rdb$relation_constraints c where c.rdb$index_name = i.rdb$index_name "
                      "and c.rdb$constraint_type = 'PRIMARY KEY') as PK "
                      "from rdb$indices i where coalesce(i.rdb$system_flag, 0) = 0 and coalesce(i.rdb$index_inactive, 0) = 0 "
                      "order by i.rdb$relation_name, i.rdb$index_name"));
    q.open();
    for (; !q.eof(); q.next()) {
      const QString rel = q.field(QStringLiteral("REL")).asString();
      if (tables.empty() || tables.back().name != rel) tables.push_back(Table{rel, {}, 0});
      Index ix{q.field(QStringLiteral("NAME")).asString(), q.field(QStringLiteral("SEL")).asDouble(),
               q.field(QStringLiteral("PK")).asInt() > 0};
      if (ix.primary && ix.selectivity > 0) tables.back().rowsThen = 1.0 / ix.selectivity;
      tables.back().indexes.push_back(ix);
    }
    q.close();
    QHash<QString, double> counters;
    try {
      Query c(conn, QStringLiteral("select trim(txTableName) as T, inRefID as N from ZZIDENTITYSEQUENCE"));
      c.open();
      for (; !c.eof(); c.next()) counters.insert(c.field(QStringLiteral("T")).asString().toUpper(), c.field(QStringLiteral("N")).asDouble());
    } catch (const DatabaseError& e) {
      if (e.connectionLost()) throw;
    }
    auto quoted = [](QString n) { return QStringLiteral("\"") + n.replace(u'"', QLatin1String("\"\"")) + u'"'; };
    for (Table& t : tables) {
      const double rowsNow = counters.value(t.name.toUpper(), 0);
      const bool grown = t.rowsThen > 0 && rowsNow > 2 * t.rowsThen && rowsNow - t.rowsThen > 500;
      std::vector<const Index*> todo;
      bool unmeasured = false;
      for (const Index& ix : t.indexes) {
        if (grown || ix.selectivity <= 0) todo.push_back(&ix);
        unmeasured = unmeasured || ix.selectivity <= 0;
      }
      if (todo.empty()) continue;
      if (unmeasured && !grown) {
        // Indexes of an empty table are left for later: measuring them changes nothing.
        Query any(conn, QStringLiteral("select first 1 1 as X from %1").arg(quoted(t.name)));
        any.open();
        if (any.isEmpty()) continue;
      }
      std::stable_partition(todo.begin(), todo.end(), [](const Index* ix) { return !ix->primary; });
      for (const Index* ix : todo) {
        if (!clock.isValid())
          clock.start();
        else if (budgetMs >= 0 && clock.elapsed() >= budgetMs)
          return measured;
        try {
          conn.executeNoWait(QStringLiteral("SET STATISTICS INDEX %1").arg(quoted(ix->name)));
          ++measured;
        } catch (const DatabaseError& e) {
          // Another client holds it (or measures it right now): it is measured another time.
          if (e.connectionLost()) throw;
        }
      }
    }
  } catch (const DatabaseError& e) {
    if (e.connectionLost()) throw;
  }
  return measured;
}

}  // namespace th
