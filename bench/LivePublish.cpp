// Live scorecard costs: building the page of a whole real one-day innings and writing it
// atomically, and, over a private Firebird server, the follower's poll next to a bare commit and
// fetch on the same connection, a saved ball until the follower's card holds it (poll and refresh,
// without the wait for the poll's turn), and the hold an edit takes on an innings.
// Run: ./build/bench/LivePublish
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "clock/CalendarDb.h"
#include "data/Schema.h"
#include "data/Settings.h"
#include "data/dmCricket.h"
#include "scorecard/LivePublisher.h"
#include "scorecard/ScorecardEngine.h"
#include "scorecard/ScorecardHtml.h"
#include "shell/InningsWatch.h"
#include "support/Cricsheet.h"
#include "support/FixtureBuilder.h"
#include "support/PrivateServer.h"
#include "support/TestDb.h"

namespace {

class SilentPrompter : public th::Prompter {
 public:
  void error(const QString&) override {}
  void warning(const QString&) override {}
  void information(const QString&) override {}
  bool question(const QString&) override { return false; }
};

struct Card {
  std::unique_ptr<th::test::TestDb> db;
  SilentPrompter prompter;
  std::unique_ptr<th::TdfmCricket> dm;
  std::unique_ptr<th::CalendarDb> calendar;
  std::unique_ptr<th::ScorecardEngine> engine;
  int innings = 0;
  static Card& get() {
    static Card c = [] {
      Card k;
      k.db = std::make_unique<th::test::TestDb>();
      th::test::FixtureBuilder fb(k.db->conn());
      const auto match = th::test::loadCricsheet(fb, th::test::cricsheetFile("odi_2019_wc_final_eng_v_nz.json"));
      k.innings = match.innings.front().innings;
      k.db->detach();
      k.dm = std::make_unique<th::TdfmCricket>(k.prompter);
      k.dm->Connect(k.db->path());
      k.calendar = std::make_unique<th::CalendarDb>(*k.dm);
      k.engine = std::make_unique<th::ScorecardEngine>(*k.dm, *k.calendar);
      k.engine->setHoldWrites(true);
      k.engine->LayOutInnings(k.innings);
      k.engine->RefreshScorecard(k.innings, 1);
      return k;
    }();
    return c;
  }
};

void BM_PageHtml(benchmark::State& state) {
  Card& c = Card::get();
  for (auto _ : state) benchmark::DoNotOptimize(th::scorecardHtml(c.engine->model()));
}
BENCHMARK(BM_PageHtml)->Unit(benchmark::kMicrosecond);

void BM_PageWriteAtomic(benchmark::State& state) {
  Card& c = Card::get();
  const QByteArray page = th::scorecardHtml(c.engine->model()).toUtf8();
  QTemporaryDir dir;
  const QString path = QDir(dir.path()).filePath("page.html");
  for (auto _ : state) th::writeFileAtomically(path, page);
  state.counters["bytes"] = page.size();
}
BENCHMARK(BM_PageWriteAtomic)->Unit(benchmark::kMicrosecond);

// Refresh of the card and its page published, as after a saved ball.
void BM_RefreshAndPublish(benchmark::State& state) {
  Card& c = Card::get();
  QTemporaryDir dir;
  for (auto _ : state) {
    th::TLivePublisher publisher(dir.path());  // fresh: the page is written every time
    c.engine->RefreshScorecard(c.innings, 1);
    publisher.Publish(c.engine->model());
  }
}
BENCHMARK(BM_RefreshAndPublish)->Unit(benchmark::kMillisecond);

struct Server {
  std::unique_ptr<th::test::PrivateServer> server;
  std::unique_ptr<th::Connection> conn;
  SilentPrompter prompter;
  std::unique_ptr<th::TdfmCricket> dm;
  std::unique_ptr<th::TInningsWatch> watch;
  std::unique_ptr<th::CalendarDb> calendar;
  std::unique_ptr<th::ScorecardEngine> engine;  // the follower's
  int innings = 0;
  th::test::CricsheetMatch match;
  static Server& get() {
    static Server s = [] {
      Server k;
      k.server = std::make_unique<th::test::PrivateServer>();
      if (!k.server->running()) return k;
      const QString db = k.server->databaseName(k.server->dataDir() + "/BENCH.FDB");
      th::createCricketDatabase(db, th::connectionUser(), th::connectionPassword());
      k.conn = std::make_unique<th::Connection>();
      k.conn->attach(db, th::connectionUser(), th::connectionPassword());
      th::test::FixtureBuilder fb(*k.conn);
      k.match = th::test::loadCricsheet(fb, th::test::cricsheetFile("odi_2019_wc_final_eng_v_nz.json"));
      k.innings = k.match.innings.front().innings;
      fb.commit();
      k.dm = std::make_unique<th::TdfmCricket>(k.prompter);
      k.dm->Connect(db);
      k.watch = std::make_unique<th::TInningsWatch>(*k.dm);
      k.calendar = std::make_unique<th::CalendarDb>(*k.dm);
      k.engine = std::make_unique<th::ScorecardEngine>(*k.dm, *k.calendar);
      k.engine->setHoldWrites(true);
      k.engine->LayOutInnings(k.innings);
      k.engine->RefreshScorecard(k.innings, 0);
      return k;
    }();
    return s;
  }
};

void BM_ServerCommitAndFetch(benchmark::State& state) {
  Server& s = Server::get();
  if (!s.conn) {
    state.SkipWithError(s.server->reason().toUtf8().constData());
    return;
  }
  th::Query q(*s.conn, QStringLiteral("select count(*) as N from Ball"));
  for (auto _ : state) {
    s.conn->executeImmediate(QStringLiteral("update CONTROLRECORD set inMaxOversShown = inMaxOversShown"));
    s.conn->commitRetaining();
    q.close();
    q.open();
  }
}
BENCHMARK(BM_ServerCommitAndFetch)->Unit(benchmark::kMicrosecond);

void BM_ServerFollowPoll(benchmark::State& state) {
  Server& s = Server::get();
  if (!s.conn) {
    state.SkipWithError(s.server->reason().toUtf8().constData());
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(s.watch->Stamp(s.innings));
}
BENCHMARK(BM_ServerFollowPoll)->Unit(benchmark::kMicrosecond);

// The scorer's copy saves a ball (its insert and commit on its own connection); the follower's
// poll sees the change and its card is worked out again over its connection. What the follower
// adds on top is the wait for its next poll, up to the poll interval (0.7 s).
void BM_ServerBallToFollowerCard(benchmark::State& state) {
  Server& s = Server::get();
  if (!s.conn) {
    state.SkipWithError(s.server->reason().toUtf8().constData());
    return;
  }
  th::test::FixtureBuilder fb(*s.conn);
  th::Query last(*s.conn, QStringLiteral("select first 1 B.rfTeamPlayer_Batter, B.rfTeamPlayer_NotOutBatter, "
                                     "B.rfTeamPlayer_Bowler from BALL B join OVER O on O.rfOver = B.rfOver "
                                     "where O.rfInnings = :i order by O.inOver desc, B.inBallNo desc"));
  last.setParam(QStringLiteral("i"), th::Value(s.innings));
  last.open();
  th::test::BallRow row;
  row.batter = last.fieldByIndex(0).asInt();
  row.nonStriker = last.fieldByIndex(1).asInt();
  row.bowler = last.fieldByIndex(2).asInt();
  last.close();
  // Each run starts from the innings as it was loaded (308 balls) and adds 50.
  s.conn->executeImmediate(QStringLiteral("delete from BALL where rfOver in (select rfOver from OVER where rfInnings = %1 "
                                          "and inOver >= 60)").arg(s.innings));
  s.conn->executeImmediate(QStringLiteral("delete from OVER where rfInnings = %1 and inOver >= 60").arg(s.innings));
  const int over = fb.over(s.innings, 60);
  fb.commit();
  QString seen = s.watch->Stamp(s.innings);
  s.engine->RefreshScorecard(s.innings, 0);
  int total = s.engine->model().total.runs;
  // Argument 1: the follower's part alone (the scorer's save not timed).
  const bool followerOnly = state.range(0) == 1;
  for (auto _ : state) {
    if (followerOnly) state.PauseTiming();
    row.runs = 1;
    fb.ball(over, row);
    fb.commit();
    if (followerOnly) state.ResumeTiming();
    const QString now = s.watch->Stamp(s.innings);
    s.engine->RefreshScorecard(s.innings, 0);
    if (now == seen || s.engine->model().total.runs != total + 1) {
      state.SkipWithError("the follower did not see the ball");
      break;
    }
    seen = now;
    total = s.engine->model().total.runs;
  }
}
BENCHMARK(BM_ServerBallToFollowerCard)->Arg(0)->Arg(1)->Iterations(50)->Unit(benchmark::kMillisecond);

// An edit command's hold of the innings, taken and let go (two statements and a rollback).
void BM_ServerHoldTakeAndRelease(benchmark::State& state) {
  Server& s = Server::get();
  if (!s.conn) {
    state.SkipWithError(s.server->reason().toUtf8().constData());
    return;
  }
  for (auto _ : state) {
    if (!s.dm->holds.Take(s.innings)) {
      state.SkipWithError("refused");
      break;
    }
    s.dm->holds.Release(s.innings);
  }
}
BENCHMARK(BM_ServerHoldTakeAndRelease)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  th::test::isolateSettings();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
