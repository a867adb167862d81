// One delivery from Enter (Apply) in the ball-entry window to the rebuilt and painted main card,
// in a real 50-over innings (the first innings of the 2003 Centurion ODI, 308 rows), beside its
// floor: the bare insert of a BALL row with its commit, and the bare fetch of the innings' rows
// through qryScores. The match's limit is raised to 60 overs, so the innings is still in progress
// at 50 and every Enter saves a ball (at its limit the window asks before scoring on, and the
// bench would time a refusal); the balls go in overs of six, each new over opened outside the
// timing, as the scorer's Next Over does.
// Run: ./build/bench/BallApply
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSpinBox>
#include <QPushButton>
#include <memory>

#include "app/ScorecardDisplay.h"
#include "app/TVObject.h"
#include "app/fmMain.h"
#include "data/Settings.h"
#include "data/dmCricket.h"
#include "scorecard/ScorecardEngine.h"
#include "scoring/fmBall.h"
#include "shell/MainCommands.h"
#include "support/Cricsheet.h"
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

struct Scene {
  std::unique_ptr<th::test::TestDb> db;
  th::test::CricsheetMatch match;
  int innings = 0;
  SilentPrompter prompter;
  std::unique_ptr<th::TfrmMain> w;
  std::unique_ptr<th::TfrmBall> ball;
  int bowlers[2] = {0, 0};  // two bowlers who did not bowl the 50th over, in turn
  int overs = 0;            // overs opened by the bench
  int ballsInOver = 0;

  Scene() {
    db = std::make_unique<th::test::TestDb>();
    th::test::FixtureBuilder fb(db->conn());
    match = th::test::loadCricsheet(fb, th::test::cricsheetFile(QStringLiteral("odi_2003_wc_aus_v_sl_centurion.json")));
    innings = match.innings.at(0).innings;
    th::Query limit(db->conn(), QStringLiteral("update MATCHTYPE set inMaxOvers = 60 where rfMatchType = %1").arg(match.matchType));
    limit.execute();
    fb.commit();
    th::Settings::write(th::Hive::Machine, QStringLiteral("Database"), db->path());
    w = std::make_unique<th::TfrmMain>(prompter);
    w->resize(1280, 800);
    w->show();
    QApplication::processEvents();
    th::TTVObject& tv = *w->navigator();
    for (auto [level, key] : {std::pair{th::nlSeason, match.season}, {th::nlGrade, match.grade}, {th::nlMatch, match.match}})
      tv.LoadChildren(tv.Find(level, key));
    tv.Select(tv.Find(th::nlInnings, innings));
    QApplication::processEvents();
    w->display()->ShowCongratulations = [](const QString&) {};
    // The 51st over and on, by two bowlers who did not bowl the 50th, in turn.
    th::TdfmCricket& dm = *w->dfmCricket();
    const int latest = th::LatestOver(dm, innings);
    th::Query b(dm.dbCricket, QStringLiteral("select first 1 rfTeamPlayer_Bowler from BALL where rfOver = %1").arg(latest));
    b.open();
    const int last = b.fieldByIndex(0).asInt();
    dm.qryBowlers.close();
    dm.qryBowlers.setParam(QStringLiteral("rfInnings"), th::Value(innings));
    dm.qryBowlers.open();
    int found = 0;
    for (int r = 0; r < dm.qryBowlers.recordCount() && found < 2; ++r)
      if (const int k = dm.qryBowlers.fieldAt(r, QStringLiteral("rfTeamPlayer")).asInt(); k != last) bowlers[found++] = k;
  }

  // A new over in a new window, as Next Over opens it; the one before is closed (its completion
  // stored).
  void openOver() {
    if (ball) ball->close();
    ball = std::make_unique<th::TfrmBall>(*w->dfmCricket(), prompter, w.get());
    ball->RefreshCard = [this](int writeBack) { w->display()->Refresh(innings, writeBack); };
    ball->ResetTimes = [this] { w->display()->Engine().ResetBatsmenTimes(); };
    ball->Open(innings, 0, QString(), bowlers[overs++ % 2]);
    ball->show();
    QApplication::processEvents();
    ballsInOver = 0;
  }

  // The innings back at its 50 overs, so that every repetition times the same balls.
  void removeBenchOvers() {
    if (ball) ball->close();
    ball.reset();
    th::Connection& c = w->dfmCricket()->dbCricket;
    for (const char* sql : {"delete from BALL where rfOver in (select rfOver from OVER where rfInnings = %1 and inOver > 50)",
                            "delete from OVER where rfInnings = %1 and inOver > 50"}) {
      th::Query q(c, QString::fromLatin1(sql).arg(innings));
      q.execute();
    }
    c.commitRetaining();
    w->display()->Refresh(innings, 1);
    overs = 0;
  }

  int rows() {
    th::Query q(w->dfmCricket()->dbCricket, QStringLiteral(
        "select count(*) from BALL B join OVER O on O.rfOver = B.rfOver where O.rfInnings = %1").arg(innings));
    q.open();
    return q.fieldByIndex(0).asInt();
  }
};

std::unique_ptr<Scene> g_scene;
Scene& scene() {
  if (!g_scene) g_scene = std::make_unique<Scene>();
  return *g_scene;
}

// Enter (Apply), the card rebuilt with write-back, and the main window painted.
void BM_ApplyToPaintedCard(benchmark::State& state) {
  Scene& s = scene();
  const int before = s.rows();
  s.openOver();
  for (auto _ : state) {
    if (s.ballsInOver == 6) {
      state.PauseTiming();
      s.openOver();
      state.ResumeTiming();
    }
    s.ball->txRuns->setValue(0);
    s.ball->btnSave->click();
    s.w->repaint();
    ++s.ballsInOver;
  }
  const int after = s.rows();
  state.counters["rows_before"] = before;
  state.counters["rows_after"] = after;
  // Every Enter must have saved its ball, or the figure is of something else.
  if (after - before != static_cast<int>(state.iterations())) state.SkipWithError("an Enter saved no ball");
  s.removeBenchOvers();
}
BENCHMARK(BM_ApplyToPaintedCard)->Unit(benchmark::kMillisecond)->Iterations(60);

// The floor: one BALL row inserted and committed, with nothing else.
void BM_BareInsertAndCommit(benchmark::State& state) {
  Scene& s = scene();
  th::TdfmCricket& dm = *s.w->dfmCricket();
  const int over = th::LatestOver(dm, s.innings);
  th::Query ins(dm.dbCricket, QStringLiteral(
      "insert into BALL (rfBall, rfOver, inBallNo, inRuns, dtTimeStamp, ftTimeOffset) values (:rfBall, :rfOver, :inBallNo, 0, "
      "current_timestamp, 0)"));
  int n = 1000;
  for (auto _ : state) {
    ins.setParam(QStringLiteral("rfBall"), th::Value(dm.NextID(QStringLiteral("BALL"))));
    ins.setParam(QStringLiteral("rfOver"), th::Value(over));
    ins.setParam(QStringLiteral("inBallNo"), th::Value(++n));
    ins.execute();
    dm.dbCricket.commitRetaining();
  }
  th::Query del(dm.dbCricket, QStringLiteral("delete from BALL where rfOver = %1 and inBallNo > 1000").arg(over));
  del.execute();
  dm.dbCricket.commitRetaining();
}
BENCHMARK(BM_BareInsertAndCommit)->Unit(benchmark::kMillisecond)->Iterations(60);

// The floor: the innings' rows fetched through qryScores.
void BM_BareFetch(benchmark::State& state) {
  Scene& s = scene();
  th::Query& q = s.w->dfmCricket()->qryScores;
  for (auto _ : state) {
    q.close();
    q.setParam(QStringLiteral("rfInnings"), th::Value(s.innings));
    q.open();
    benchmark::DoNotOptimize(q.recordCount());
  }
  q.close();
}
BENCHMARK(BM_BareFetch)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  th::test::isolateSettings();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_scene) {
    if (g_scene->ball) g_scene->ball->close();
    g_scene->w->close();
    g_scene.reset();
  }
  return 0;
}
