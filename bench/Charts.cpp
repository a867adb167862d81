// Opening each chart of a fifty-over innings until it is painted, and writing the PDF of each,
// beside the engine's refresh of the same innings. The match is a real one-day international
// (Australia v Sri Lanka, 2003) stored ball by ball; its first innings runs the full fifty overs.
// The wheels are those of the innings' top scorer and of the bowler who bowled most.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QTemporaryDir>
#include <memory>

#include "charts/ChartDocuments.h"
#include "charts/ChartRows.h"
#include "charts/OversChart.h"
#include "charts/StripChart.h"
#include "charts/fmOversChart.h"
#include "charts/fmWagonWheel.h"
#include "charts/fmWagonWheelBowler.h"
#include "clock/CalendarDb.h"
#include "data/dmCricket.h"
#include "scorecard/ScorecardEngine.h"
#include "support/Cricsheet.h"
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
  bool question(const QString&) override { return false; }
  int shown = 0;
};

struct World {
  World() : fb(db.conn()) {
    match = loadCricsheet(fb, cricsheetFile(QStringLiteral("odi_2003_wc_aus_v_sl_centurion.json")));
    fb.commit();
    const CardInnings& inn = match.innings.at(0);
    innings = inn.innings;
    rows = inn.ballRows;
    batter = &*std::max_element(inn.batters.begin(), inn.batters.end(),
                                [](const CardBatter& a, const CardBatter& b) { return a.runs < b.runs; });
    bowler = &*std::max_element(inn.bowlers.begin(), inn.bowlers.end(),
                                [](const CardBowler& a, const CardBowler& b) { return a.totalBalls() < b.totalBalls(); });
    dm = std::make_unique<TdfmCricket>(prompter);
    dm->Connect(db.path());
    details.HomeClub = inn.team;
    details.OppositionClub = inn.opposition;
    details.InningsCaption = QStringLiteral("1 of ") + inn.team;
  }
  ~World() { dm->Disconnect(); }

  TestDb db;
  FixtureBuilder fb;
  CricsheetMatch match;
  int innings = 0;
  int rows = 0;
  const CardBatter* batter = nullptr;
  const CardBowler* bowler = nullptr;
  QuietPrompter prompter;
  std::unique_ptr<TdfmCricket> dm;
  TMatchDetails details;
  QTemporaryDir dir;
};

std::unique_ptr<World> g_world;
World& world() { return *g_world; }

void counters(benchmark::State& state) { state.counters["rows"] = world().rows; }

// The window shown and painted once, as the scorer waits for it; then closed and freed.
template <class W, class SetUp>
void openUntilPainted(benchmark::State& state, SetUp setUp) {
  World& w = world();
  for (auto _ : state) {
    W window(*w.dm, w.prompter, nullptr);
    setUp(window);
    window.resize(1100, 720);
    window.show();
    QPixmap painted = window.grab();
    benchmark::DoNotOptimize(painted);
    window.close();
  }
  counters(state);
}

void BM_EngineRefresh(benchmark::State& state) {
  World& w = world();
  CalendarDb calendars(*w.dm);
  ScorecardEngine engine(*w.dm, calendars);
  engine.LayOutInnings(w.innings);
  for (auto _ : state) {
    engine.RefreshScorecard(w.innings, 0);
    benchmark::DoNotOptimize(engine.model().total.runs);
  }
  counters(state);
}
BENCHMARK(BM_EngineRefresh)->Unit(benchmark::kMillisecond);

void BM_BatsmanWheelOpen(benchmark::State& state) {
  World& w = world();
  openUntilPainted<TfrmWagonWheel>(state, [&](TfrmWagonWheel& x) {
    x.SetUp(w.innings, w.batter->teamPlayer, w.details, w.batter->name);
  });
}
BENCHMARK(BM_BatsmanWheelOpen)->Unit(benchmark::kMillisecond);

void BM_BowlerWheelOpen(benchmark::State& state) {
  World& w = world();
  openUntilPainted<TfrmWagonWheelBowler>(state, [&](TfrmWagonWheelBowler& x) {
    x.SetUp(w.innings, w.bowler->teamPlayer, w.bowler->overs(), w.details, w.bowler->name);
  });
}
BENCHMARK(BM_BowlerWheelOpen)->Unit(benchmark::kMillisecond);

void BM_OversChartOpen(benchmark::State& state) {
  World& w = world();
  openUntilPainted<TfrmOversChart>(state, [&](TfrmOversChart& x) { x.SetUp(w.details, w.innings); });
}
BENCHMARK(BM_OversChartOpen)->Unit(benchmark::kMillisecond);

// The PDF of each, from the database to the file (what tallyhawk-cli chart does after connecting).
void BM_BatsmanWheelPdf(benchmark::State& state) {
  World& w = world();
  for (auto _ : state) {
    const InningsRows rows = ReadInningsRows(*w.dm, w.innings);
    const QHash<int, InningsPlayer> players = ReadInningsPlayers(*w.dm, w.innings);
    WagonWheelPrint p;
    p.playerName = w.batter->name;
    p.details = w.details;
    p.wheel = BatsmanWheel(WheelRows(rows, w.batter->teamPlayer, false), players.value(w.batter->teamPlayer).leftHanded);
    p.strip = StripSpec(BatsmanStrip(rows, w.batter->teamPlayer), p.colours, {});
    ReportRenderer::writePdf(WagonWheelDocument(p), w.dir.filePath("bat.pdf"));
  }
  counters(state);
}
BENCHMARK(BM_BatsmanWheelPdf)->Unit(benchmark::kMillisecond);

void BM_BowlerWheelPdf(benchmark::State& state) {
  World& w = world();
  for (auto _ : state) {
    const InningsRows rows = ReadInningsRows(*w.dm, w.innings);
    const QHash<int, InningsPlayer> players = ReadInningsPlayers(*w.dm, w.innings);
    WagonWheelPrint p;
    p.bowler = true;
    p.playerName = w.bowler->name;
    p.details = w.details;
    p.wheel = BowlerWheel(WheelRows(rows, w.bowler->teamPlayer, true), rows.rules,
                          [&](int k) { return players.value(k).leftHanded; });
    p.strip = StripSpec(BowlerStrip(rows, w.bowler->teamPlayer), p.colours, {});
    ReportRenderer::writePdf(WagonWheelDocument(p), w.dir.filePath("bowl.pdf"));
  }
  counters(state);
}
BENCHMARK(BM_BowlerWheelPdf)->Unit(benchmark::kMillisecond);

void BM_OversChartPdf(benchmark::State& state) {
  World& w = world();
  for (auto _ : state) {
    const OversInnings current = OversInningsOf(ReadInningsRows(*w.dm, w.innings));
    const std::vector<OtherInnings> others = ReadOtherInnings(*w.dm, w.innings);
    const OversInnings compared = OversInningsOf(ReadInningsRows(*w.dm, others.front().rfInnings));
    OversOptions o;
    o.gradient = false;
    ReportRenderer::writePdf(
        OversChartDocument(OversChartSpec(current, w.details.InningsCaption, &compared, others.front().text, o), w.details),
        w.dir.filePath("overs.pdf"));
  }
  counters(state);
}
BENCHMARK(BM_OversChartPdf)->Unit(benchmark::kMillisecond);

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
  if (world().prompter.shown != 0) fprintf(stderr, "%d message(s) were shown during the run\n", world().prompter.shown);
  g_world.reset();
  return 0;
}
