// The foundation's two everyday costs: starting up to a connected data module (attach, measure
// unmeasured indexes, prepare every shared query, open the look-ups), in a new database and in
// one of a thousand innings; and recording deliveries one by one as a scorer does, each with its
// NEXTID key and its own apply and commit retaining.
// Run: ./build-x/bench/Foundation [--benchmark_repetitions=5]
#include <benchmark/benchmark.h>

#include <QString>
#include <memory>

#include "GenerateDatabase.h"
#include "data/dmCricket.h"
#include "support/FixtureBuilder.h"
#include "support/TestDb.h"

namespace {

class SilentPrompter : public th::Prompter {
 public:
  void error(const QString&) override {}
  void warning(const QString&) override {}
  void information(const QString&) override {}
  bool question(const QString&) override { return false; }
};

// Databases built once per run; their test connections are closed so the module is the only user.
th::test::TestDb& emptyDb() {
  static th::test::TestDb* db = [] {
    auto* d = new th::test::TestDb();
    d->detach();
    return d;
  }();
  return *db;
}


void BM_StartUpToConnected(benchmark::State& state) {
  th::test::TestDb& db = state.range(0) == 0 ? emptyDb() : th::bench::thousandInningsDb();
  SilentPrompter prompter;
  for (auto _ : state) {
    th::TdfmCricket dm(prompter);
    dm.Connect(db.path());
    benchmark::DoNotOptimize(dm.qryDismissals.recordCount());
    dm.Disconnect();
  }
  state.SetLabel(state.range(0) == 0 ? "new database" : "1,000 innings");
}

// 1,000 deliveries into one innings, each saved on its own through a cached-update dataset.
void BM_RecordDeliveriesOneByOne(benchmark::State& state) {
  constexpr int kBalls = 1000;
  for (auto _ : state) {
    state.PauseTiming();
    auto db = std::make_unique<th::test::TestDb>();
    th::test::FixtureBuilder fb(db->conn());
    const auto m = fb.standardMatch();
    const int inn = fb.innings(m.match, m.home.team, m.opposition.team);
    const auto bat = fb.inningsSide(inn, m.home);
    const auto bowl = fb.inningsSide(inn, m.opposition);
    std::vector<int> overs;
    for (int o = 0; o < (kBalls + 5) / 6; ++o) overs.push_back(fb.over(inn));
    fb.commit();
    th::Dataset ball(db->conn(), QStringLiteral("select * from BALL where rfOver = :rfOver"),
                     {QStringLiteral("insert into BALL (rfBall, rfOver, inBallNo, rfTeamPlayer_Batter, "
                                     "rfTeamPlayer_NotOutBatter, rfTeamPlayer_Bowler, inRuns, inByes, inLegBye, "
                                     "inWide, inNoBall, dtTimeStamp, ftTimeOffset) values (:rfBall, :rfOver, "
                                     ":inBallNo, :rfTeamPlayer_Batter, :rfTeamPlayer_NotOutBatter, "
                                     ":rfTeamPlayer_Bowler, :inRuns, :inByes, :inLegBye, :inWide, :inNoBall, "
                                     ":dtTimeStamp, :ftTimeOffset)"),
                      {}, {}, {}});
    ball.setParam(QStringLiteral("rfOver"), th::Value(0));
    ball.open();
    state.ResumeTiming();
    for (int i = 0; i < kBalls; ++i) {
      ball.append();
      ball.setField(QStringLiteral("rfBall"), th::Value(th::nextId(db->conn(), QStringLiteral("BALL"))));
      ball.setField(QStringLiteral("rfOver"), th::Value(overs[static_cast<size_t>(i / 6)]));
      ball.setField(QStringLiteral("inBallNo"), th::Value(i % 6 + 1));
      ball.setField(QStringLiteral("rfTeamPlayer_Batter"), th::Value(bat[0]));
      ball.setField(QStringLiteral("rfTeamPlayer_NotOutBatter"), th::Value(bat[1]));
      ball.setField(QStringLiteral("rfTeamPlayer_Bowler"), th::Value(bowl[10 - (i / 6) % 2]));
      ball.setField(QStringLiteral("inRuns"), th::Value(i % 4));
      for (const char* c : {"inByes", "inLegBye", "inWide", "inNoBall"}) ball.setField(QString::fromLatin1(c), th::Value(0));
      ball.setField(QStringLiteral("dtTimeStamp"), th::Value::dateTime(th::now()));
      ball.setField(QStringLiteral("ftTimeOffset"), th::Value(0.0));
      ball.post();
      ball.applyUpdates();  // apply and commit retaining, as the ball window's save
    }
    state.PauseTiming();
    if (db->count(QStringLiteral("BALL")) != kBalls) state.SkipWithError("not every delivery was stored");
    ball.close();
    db.reset();
    state.ResumeTiming();
  }
  // The time per iteration is for 1,000 deliveries: divide by 1,000 for one.
}

}  // namespace

BENCHMARK(BM_StartUpToConnected)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordDeliveriesOneByOne)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
