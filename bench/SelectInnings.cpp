// Selecting an innings of fifty overs until its card is painted: the layout for the innings' match
// type, the engine's pass over its rows, the grid fill, and a forced paint of the main window
// (under the offscreen platform unless another is chosen). The parts are measured on their own
// as well, so a slow step shows where it is.
//
// The match is a real one-day international (Australia v Sri Lanka, 2003), stored ball by ball;
// its first innings runs the full fifty overs.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QSplitter>
#include <QTreeWidgetItem>
#include <iostream>
#include <stdexcept>
#include <memory>

#include "app/ScorecardDisplay.h"
#include "app/TVObject.h"
#include "app/fmMain.h"
#include "clock/CalendarDb.h"
#include "data/Settings.h"
#include "data/dmCricket.h"
#include "scorecard/ScorecardEngine.h"
#include "shell/MainCommands.h"
#include "support/Cricsheet.h"
#include "support/FixtureBuilder.h"
#include "support/TestDb.h"

namespace {

using namespace th;
using namespace th::test;

// A prompter that only counts (a benchmark has nobody to answer).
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
  World() : fb(db.conn()) {
    match = loadCricsheet(fb, cricsheetFile(QStringLiteral("odi_2003_wc_aus_v_sl_centurion.json")));
    fb.commit();
    innings = match.innings.at(0).innings;
    overs = db.count(QStringLiteral("OVER"), QStringLiteral("rfInnings = %1").arg(innings));
    balls = match.innings.at(0).ballRows;
    Settings::write(Hive::Machine, QStringLiteral("Database"), db.path());
    window = std::make_unique<TfrmMain>(prompter);
    window->show();
    QCoreApplication::processEvents();
    if (!window->display() || !window->navigator()) throw std::runtime_error("the main window did not start");
    window->setWindowState(Qt::WindowNoState);
    window->resize(1800, 1000);
    window->splMain->setSizes({250, 232, 1800 - 250 - 232});
    window->splCard->setSizes({1000, 340});
    QCoreApplication::processEvents();
    display().ShowCongratulations = [](const QString&) {};
    // The innings' node in the navigator, and its match's node to select in between.
    TTVObject& tv = *window->navigator();
    for (const auto& [level, key] : {std::pair{int(nlSeason), match.season}, {int(nlGrade), match.grade}, {int(nlMatch), match.match}}) {
      QTreeWidgetItem* node = tv.Find(level, key);
      if (!node) throw std::runtime_error("navigator level not found");
      tv.LoadChildren(node);
    }
    matchNode = tv.Find(nlMatch, match.match);
    inningsNode = tv.Find(nlInnings, innings);
    if (!matchNode || !inningsNode) throw std::runtime_error("innings not in the navigator");
    // The first selection stamps the batsmen's times; every later one only reads.
    tv.Select(inningsNode);
    QCoreApplication::processEvents();
  }
  ~World() { window->close(); }

  TScorecardDisplay& display() { return *window->display(); }

  TestDb db;
  FixtureBuilder fb;
  CricsheetMatch match;
  int innings = 0;
  int overs = 0;
  int balls = 0;
  QuietPrompter prompter;
  std::unique_ptr<TfrmMain> window;
  QTreeWidgetItem* matchNode = nullptr;
  QTreeWidgetItem* inningsNode = nullptr;
};

// Made in main, after the application object and gone before it.
std::unique_ptr<World> g_world;
World& world() { return *g_world; }

void counters(benchmark::State& state) {
  World& w = world();
  state.counters["overs"] = w.overs;
  state.counters["rows"] = w.balls;
}

// The whole selection, as the scorer waits for it.
void BM_SelectInningsUntilPainted(benchmark::State& state) {
  World& w = world();
  for (auto _ : state) {
    w.display().LayoutForInnings(w.innings);
    w.display().Refresh(w.innings, 0);
    QPixmap painted = w.window->grab();
    benchmark::DoNotOptimize(painted);
  }
  counters(state);
}
BENCHMARK(BM_SelectInningsUntilPainted)->Unit(benchmark::kMillisecond);

// The same through the navigator: from the match's node to the innings' node (which clears the
// card, lays it out and fills it), then the paint.
void BM_NavigatorSelectUntilPainted(benchmark::State& state) {
  World& w = world();
  TTVObject& tv = *w.window->navigator();
  for (auto _ : state) {
    state.PauseTiming();
    tv.Select(w.matchNode);
    state.ResumeTiming();
    tv.Select(w.inningsNode);
    QPixmap painted = w.window->grab();
    benchmark::DoNotOptimize(painted);
  }
  if (!w.display().HasScorecard()) state.SkipWithError("the innings' card is not on show");
  counters(state);
}
BENCHMARK(BM_NavigatorSelectUntilPainted)->Unit(benchmark::kMillisecond);

void BM_LayoutForInnings(benchmark::State& state) {
  World& w = world();
  for (auto _ : state) w.display().LayoutForInnings(w.innings);
  counters(state);
}
BENCHMARK(BM_LayoutForInnings)->Unit(benchmark::kMillisecond);

// Engine and grid fill, the grids already laid out.
void BM_Refresh(benchmark::State& state) {
  World& w = world();
  w.display().LayoutForInnings(w.innings);
  for (auto _ : state) w.display().Refresh(w.innings, 0);
  counters(state);
}
BENCHMARK(BM_Refresh)->Unit(benchmark::kMillisecond);

// The engine alone, over the window's data module (no grid).
void BM_EngineOnly(benchmark::State& state) {
  World& w = world();
  CalendarDb calendars(*w.window->dfmCricket());
  ScorecardEngine engine(*w.window->dfmCricket(), calendars);
  engine.LayOutInnings(w.innings);
  for (auto _ : state) {
    engine.RefreshScorecard(w.innings, 0);
    benchmark::DoNotOptimize(engine.model().total.runs);
  }
  counters(state);
}
BENCHMARK(BM_EngineOnly)->Unit(benchmark::kMillisecond);

// Painting the whole window with the card on it.
void BM_PaintWindow(benchmark::State& state) {
  World& w = world();
  w.display().LayoutForInnings(w.innings);
  w.display().Refresh(w.innings, 0);
  for (auto _ : state) {
    QPixmap painted = w.window->grab();
    benchmark::DoNotOptimize(painted);
  }
  counters(state);
}
BENCHMARK(BM_PaintWindow)->Unit(benchmark::kMillisecond);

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
