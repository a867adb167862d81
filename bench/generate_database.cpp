// How long filling a database with a thousand innings ball by ball takes.
#include <benchmark/benchmark.h>

#include "GenerateDatabase.h"
#include "support/TestDb.h"

static void BM_GenerateThousandInnings(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto db = std::make_unique<th::test::TestDb>();
    state.ResumeTiming();
    const th::bench::GeneratedDatabase g = th::bench::generateDatabase(db->conn());
    state.PauseTiming();
    state.counters["innings"] = static_cast<double>(g.innings.size());
    state.counters["balls"] = static_cast<double>(g.balls);
    state.counters["rows"] = static_cast<double>(g.rows);
    db.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GenerateThousandInnings)->Unit(benchmark::kSecond)->Iterations(1);

BENCHMARK_MAIN();
