// Opening the squad window on a 16-player squad and the innings window on a match of a
// 1,000-innings database, each until painted, and the team list written to PDF; each beside the
// bare fetch of its rows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QTemporaryDir>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "GenerateDatabase.h"
#include "data/dmCricket.h"
#include "scoring/fmMaintainInnings.h"
#include "setup/TeamListReport.h"
#include "setup/fmBrowseMatchPlayer.h"
#include "support/FixtureBuilder.h"
#include "support/TestDb.h"

namespace {

using namespace th;
using namespace th::test;

class QuietPrompter : public Prompter {
 public:
  void error(const QString&) override { ++shown; }
  void warning(const QString&) override { ++shown; }
  void information(const QString&) override { ++shown; }
  bool question(const QString&) override {
    ++shown;
    return false;
  }
  int shown = 0;
};

struct World {
  World() {
    {
      FixtureBuilder fb(db.conn());
      const bench::GeneratedDatabase g = bench::generateDatabase(db.conn());
      innings = g.innings.at(g.innings.size() / 2).innings;
      squadMatch = fb.standardMatch({.maxPlayer = 15}, 16);
      fb.commit();
    }
    match = db.scalar(QStringLiteral("select rfMatch from INNINGS where rfInnings = %1").arg(innings)).asInt();
    inningsCount = db.count(QStringLiteral("INNINGS"));
    db.detach();
    dm = std::make_unique<TdfmCricket>(prompter);
    dm->Connect(db.path());
    squad = std::make_unique<TeamList>(*dm, TeamListMode::Squad, squadMatch.home.team);
    squad->Open();
    for (int r = 0; r < squad->list.recordCount(); ++r) keys << squad->list.fieldAt(r, "rfTeamPlayerMatch").asInt();
  }
  ~World() { dm->Disconnect(); }

  TestDb db;
  QuietPrompter prompter;
  std::unique_ptr<TdfmCricket> dm;
  StandardMatch squadMatch;
  std::unique_ptr<TeamList> squad;
  QList<int> keys;
  int innings = 0, match = 0, inningsCount = 0;
};

std::unique_ptr<World> g_world;
World& world() { return *g_world; }

void BM_SquadWindowOpenUntilPainted(benchmark::State& state) {
  World& w = world();
  for (auto _ : state) {
    TfrmBrowseMatchPlayer f(*w.dm, w.squadMatch.home.team, false);
    f.show();
    QPixmap painted = f.grab();
    benchmark::DoNotOptimize(painted);
  }
  state.counters["players"] = w.keys.size();
}
BENCHMARK(BM_SquadWindowOpenUntilPainted)->Unit(benchmark::kMillisecond);

// The squad's rows with the players' names and the team's match details, nothing drawn.
void BM_SquadRowsFetch(benchmark::State& state) {
  World& w = world();
  for (auto _ : state) {
    TeamList list(*w.dm, TeamListMode::Squad, w.squadMatch.home.team);
    list.Open();
    benchmark::DoNotOptimize(list.list.recordCount());
  }
}
BENCHMARK(BM_SquadRowsFetch)->Unit(benchmark::kMillisecond);

void BM_InningsWindowOpenUntilPainted(benchmark::State& state) {
  World& w = world();
  for (auto _ : state) {
    TfrmMaintainInnings f(*w.dm);
    if (!f.Open(w.innings, w.match)) state.SkipWithError("innings not found");
    f.show();
    QPixmap painted = f.grab();
    benchmark::DoNotOptimize(painted);
    f.reject();
  }
  state.counters["innings_in_db"] = w.inningsCount;
}
BENCHMARK(BM_InningsWindowOpenUntilPainted)->Unit(benchmark::kMillisecond);

// What the window reads: the match's innings, its dates, ends and teams, the overs check, the
// last ball, and the umpire and state lists.
void BM_InningsRowsFetch(benchmark::State& state) {
  World& w = world();
  for (auto _ : state) {
    InningsSetup s(*w.dm);
    if (!s.Open(w.innings, w.match)) state.SkipWithError("innings not found");
    benchmark::DoNotOptimize(s.ReferenceClock());
    s.qryInnings.cancel();
  }
}
BENCHMARK(BM_InningsRowsFetch)->Unit(benchmark::kMillisecond);

void BM_TeamListPdf(benchmark::State& state) {
  World& w = world();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("team.pdf"));
  for (auto _ : state) {
    const TeamListReport report = ReadTeamList(w.dm->dbCricket, TeamListMode::Squad, w.keys, w.squad->details());
    if (!ReportRenderer::writePdf(TeamListDocument(report), path)) state.SkipWithError("PDF not written");
  }
}
BENCHMARK(BM_TeamListPdf)->Unit(benchmark::kMillisecond);

void BM_TeamListRowsFetch(benchmark::State& state) {
  World& w = world();
  for (auto _ : state) {
    const TeamListReport report = ReadTeamList(w.dm->dbCricket, TeamListMode::Squad, w.keys, w.squad->details());
    benchmark::DoNotOptimize(report.lines.size());
  }
}
BENCHMARK(BM_TeamListRowsFetch)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  g_world = std::make_unique<World>();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (world().prompter.shown != 0) std::cerr << world().prompter.shown << " message(s) were shown during the run\n";
  g_world.reset();
  return 0;
}
