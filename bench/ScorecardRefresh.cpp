// What rebuilding the scorecard of a 50-over innings costs next to fetching its rows through
// qryScores alone, in a database of that one innings and in one of a thousand innings.
//
// The databases (argument db):
//   0  one innings, with index statistics made;
//   1  a thousand innings as written, its index statistics still those of the empty tables
//      (Firebird keeps them until told otherwise) until the data module connects, which
//      measures every index never measured on data;
//   2  the same thousand innings after SET STATISTICS on every index, as a restored or
//      maintained database has them.
// Run: ./build-x/bench/ScorecardRefresh [--benchmark_repetitions=3]
// The ratios of refresh to bare fetch are printed after the table.
#include <benchmark/benchmark.h>

#include <QMap>
#include <cmath>
#include <cstdio>
#include <memory>

#include "GenerateDatabase.h"
#include "clock/CalendarDb.h"
#include "data/dmCricket.h"
#include "scorecard/ScorecardEngine.h"
#include "support/TestDb.h"

namespace {

class SilentPrompter : public th::Prompter {
 public:
  void error(const QString&) override {}
  void warning(const QString&) override {}
  void information(const QString&) override {}
  bool question(const QString&) override { return false; }
};

struct BenchDb {
  std::unique_ptr<th::test::TestDb> db;
  int innings = 0;
  int rows = 0;
  int inningsInDatabase = 0;
  SilentPrompter prompter;
  std::unique_ptr<th::TdfmCricket> dm;
  std::unique_ptr<th::CalendarDb> calendar;
  std::unique_ptr<th::ScorecardEngine> engine;

  void open() {
    dm = std::make_unique<th::TdfmCricket>(prompter);
    dm->Connect(db->path());
    calendar = std::make_unique<th::CalendarDb>(*dm);
    engine = std::make_unique<th::ScorecardEngine>(*dm, *calendar);
    engine->LayOutInnings(innings);
    // The first refresh stamps the times and milestone flags; later ones only read.
    engine->RefreshScorecard(innings, 1);
  }
};

// SET STATISTICS on every index of the database, as a restore does.
void makeStatistics(th::test::TestDb& db) {
  th::Query indexes(db.conn(), QStringLiteral("select trim(rdb$index_name) from rdb$indices where coalesce(rdb$system_flag, 0) = 0"));
  indexes.open();
  QStringList names;
  for (int r = 0; r < indexes.recordCount(); ++r) names << indexes.fieldAt(r, indexes.fieldNames().front()).asString();
  indexes.close();
  for (const QString& n : names) db.exec(QStringLiteral("SET STATISTICS INDEX \"%1\"").arg(n));
}

// The innings with the number of rows nearest to 320.
const th::bench::GeneratedInnings& typical(const th::bench::GeneratedDatabase& g) {
  const th::bench::GeneratedInnings* best = &g.innings.front();
  for (const auto& i : g.innings)
    if (std::abs(i.rows - 320) < std::abs(best->rows - 320)) best = &i;
  return *best;
}

// Closed at the end of main: the data layer's own statics must outlive them.
std::unique_ptr<BenchDb> g_one, g_thousand;

BenchDb& oneInnings() {
  if (!g_one) g_one = std::make_unique<BenchDb>();
  BenchDb& b = *g_one;
  if (!b.db) {
    b.db = std::make_unique<th::test::TestDb>();
    th::bench::GenerateOptions o;
    o.seasons = 1;
    o.gradesPerSeason = 1;
    o.matchesPerGrade = 1;
    o.clubsPerGrade = 2;
    const th::bench::GeneratedDatabase g = th::bench::generateDatabase(b.db->conn(), o);
    const th::bench::GeneratedInnings& keep = typical(g);
    for (const auto& i : g.innings)
      if (i.innings != keep.innings)
        b.db->exec(QStringLiteral("execute procedure DELETEINNINGS(%1)").arg(i.innings));
    b.innings = keep.innings;
    b.rows = keep.rows;
    b.inningsInDatabase = b.db->count(QStringLiteral("INNINGS"));
    makeStatistics(*b.db);
    b.open();
  }
  return b;
}

BenchDb& thousandInnings() {
  if (!g_thousand) g_thousand = std::make_unique<BenchDb>();
  BenchDb& b = *g_thousand;
  if (!b.db) {
    b.db = std::make_unique<th::test::TestDb>();
    const th::bench::GeneratedDatabase g = th::bench::generateDatabase(b.db->conn());
    const th::bench::GeneratedInnings& keep = typical(g);
    b.innings = keep.innings;
    b.rows = keep.rows;
    b.inningsInDatabase = b.db->count(QStringLiteral("INNINGS"));
    b.open();
  }
  return b;
}

// The thousand innings with fresh index statistics; the statements are prepared again so that
// their plans see them.
BenchDb& thousandWithStatistics() {
  static bool done = false;
  BenchDb& b = thousandInnings();
  if (!done) {
    done = true;
    b.engine.reset();
    b.calendar.reset();
    b.dm.reset();
    makeStatistics(*b.db);
    b.open();
  }
  return b;
}

BenchDb& database(int which) {
  return which == 0 ? oneInnings() : which == 1 ? thousandInnings() : thousandWithStatistics();
}

void label(benchmark::State& state, const BenchDb& b) {
  state.counters["rows"] = b.rows;
  state.counters["innings_in_db"] = b.inningsInDatabase;
}

// qryScores alone: open it for the innings and walk its rows.
void BM_BareFetch(benchmark::State& state) {
  BenchDb& b = database(static_cast<int>(state.range(0)));
  th::Query& q = b.dm->qryScores;
  for (auto _ : state) {
    q.close();
    q.setParam(QStringLiteral("rfInnings"), th::Value(b.innings));
    q.open();
    int n = 0;
    for (q.first(); !q.eof(); q.next()) ++n;
    benchmark::DoNotOptimize(n);
  }
  label(state, b);
}

// Selecting the innings again: the whole card, nothing to write.
void BM_Refresh(benchmark::State& state) {
  BenchDb& b = database(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    b.engine->RefreshScorecard(b.innings, 0);
    benchmark::DoNotOptimize(b.engine->model().total.runs);
  }
  label(state, b);
}

// After a saved ball: the card and the write of the innings' total and wickets. The engine writes
// only a value the innings does not hold yet, so before each round (outside the timing) the
// stored total and wickets are emptied, as a new ball leaves them behind: every round then
// writes both, each applied and committed on its own.
void BM_RefreshWriteBack(benchmark::State& state) {
  BenchDb& b = database(static_cast<int>(state.range(0)));
  th::Query stale(b.dm->dbCricket, QStringLiteral("update INNINGS set inScore = null, inWickets = null where rfInnings = :rfInnings"));
  stale.setParam(QStringLiteral("rfInnings"), th::Value(b.innings));
  int writes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    stale.execute();
    b.dm->dbCricket.commitRetaining();
    state.ResumeTiming();
    b.engine->RefreshScorecard(b.innings, 1);
    benchmark::DoNotOptimize(b.engine->model().total.runs);
    writes = static_cast<int>(b.engine->model().writes.size());
  }
  state.counters["writes"] = writes;
  label(state, b);
}

// Registered database by database: the statistics of database 2 are made after database 1 ran.
void registerAll() {
  for (int db = 0; db <= 2; ++db) {
    benchmark::RegisterBenchmark("BM_BareFetch", BM_BareFetch)->Arg(db)->ArgName("db")->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_Refresh", BM_Refresh)->Arg(db)->ArgName("db")->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_RefreshWriteBack", BM_RefreshWriteBack)->Arg(db)->ArgName("db")->Unit(benchmark::kMicrosecond);
  }
}

// Prints the table as usual and keeps each run's time for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // A single run's time, or the median of repeated runs.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      const bool single = r.run_type == Run::RT_Iteration && r.repetitions <= 1;
      const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      if ((single || median) && r.iterations > 0) times_[QString::fromStdString(r.run_name.str())] = r.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void printRatios() const {
    const char* labels[3] = {"one innings", "1,000 innings, statistics of the empty tables",
                             "1,000 innings, statistics made"};
    for (int db = 0; db <= 2; ++db) {
      const double bare = times_.value(QStringLiteral("BM_BareFetch/db:%1").arg(db));
      const double refresh = times_.value(QStringLiteral("BM_Refresh/db:%1").arg(db));
      const double write = times_.value(QStringLiteral("BM_RefreshWriteBack/db:%1").arg(db));
      if (bare <= 0) continue;
      std::printf("%s: bare fetch %.2f ms, refresh %.2f ms (x %.2f), refresh with write-back %.2f ms (x %.2f)\n",
                  labels[db], bare / 1000, refresh / 1000, refresh / bare, write / 1000, write / bare);
    }
  }

 private:
  QMap<QString, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  th::ensureEngineEnvironment();
  registerAll();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios();
  g_one.reset();
  g_thousand.reset();
  benchmark::Shutdown();
  return 0;
}
