#pragma once
// Databases of generated innings in the three states a club's file can have its index
// statistics in: never measured (a new file filled by scoring or import), measured when the
// file held a tenth of its rows (a file that grew after a restore or a first import), and
// freshly measured. Each is built once and kept in a cache folder (TALLYHAWK_BENCH_CACHE, else
// tallyhawk-bench under the temporary folder), since 5,000 innings take minutes to write;
// benchmarks work on copies.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>
#include <stdexcept>

#include "GenerateDatabase.h"
#include "data/Database.h"
#include "data/Schema.h"
#include "data/Settings.h"

namespace th::bench {

enum class StatisticsState { Never, Tenth, Fresh };

inline const char* stateName(StatisticsState s) {
  return s == StatisticsState::Never ? "never measured" : s == StatisticsState::Tenth ? "measured at a tenth" : "fresh";
}

// Seasons of five grades of 25 matches (two innings each) make 250 innings; 100 innings are two
// grades of one season.
inline GenerateOptions optionsForInnings(int innings) {
  GenerateOptions o;
  if (innings <= 100) {
    o.seasons = 1;
    o.gradesPerSeason = 2;
    o.matchesPerGrade = innings / 4;
  } else {
    o.seasons = innings / 250;
  }
  return o;
}

// SET STATISTICS on every index of the database, as a restore leaves them.
inline void measureEveryIndex(Connection& conn) {
  Query q(conn, QStringLiteral("select trim(rdb$index_name) as N from rdb$indices where coalesce(rdb$system_flag, 0) = 0"));
  q.open();
  QStringList names;
  for (; !q.eof(); q.next()) names << q.field(QStringLiteral("N")).asString();
  q.close();
  for (const QString& n : names) conn.executeImmediate(QStringLiteral("SET STATISTICS INDEX \"%1\"").arg(n));
  conn.commitRetaining();
}

inline QString cacheFolder() {
  QString dir = qEnvironmentVariable("TALLYHAWK_BENCH_CACHE");
  if (dir.isEmpty()) dir = QDir::temp().filePath(QStringLiteral("tallyhawk-bench"));
  // Bump when the generator or the states change: old files are then not used.
  dir += QStringLiteral("/statistics-v1");
  QDir().mkpath(dir);
  return dir;
}

// The cached file of `innings` generated innings in state `s`, built when missing.
inline QString statisticsStateFile(int innings, StatisticsState s) {
  const QString dir = cacheFolder();
  auto file = [&](StatisticsState st) {
    return dir + QStringLiteral("/%1-%2.fdb").arg(innings).arg(st == StatisticsState::Never ? "never" : st == StatisticsState::Tenth ? "tenth" : "fresh");
  };
  const QString target = file(s);
  if (QFileInfo::exists(target)) return target;
  const QString part = target + QStringLiteral(".part");
  QFile::remove(part);
  if (s == StatisticsState::Fresh) {
    const QString never = statisticsStateFile(innings, StatisticsState::Never);
    if (!QFile::copy(never, part)) throw std::runtime_error("cannot copy the database");
    Connection conn;
    conn.attach(part, connectionUser(), connectionPassword());
    measureEveryIndex(conn);
    conn.detach();
  } else {
    createCricketDatabase(part, connectionUser(), connectionPassword());
    Connection conn;
    conn.attach(part, connectionUser(), connectionPassword());
    GenerateOptions o = optionsForInnings(innings);
    if (s == StatisticsState::Tenth)
      o.afterInnings = [&conn, innings](int written) {
        if (written != innings / 10) return;
        conn.commitRetaining();
        measureEveryIndex(conn);
      };
    generateDatabase(conn, o);
    conn.detach();
  }
  if (!QFile::rename(part, target)) throw std::runtime_error("cannot name the database");
  return target;
}

}  // namespace th::bench
