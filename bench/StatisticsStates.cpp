// The hot paths on databases of 100, 1,000 and 5,000 generated innings in each state their index
// statistics can be in (never measured, measured when the file held a tenth of its rows, fresh),
// each as a ratio to the same run's bare fetch of the rows it reads: the scorecard refresh,
// selecting an innings, a 20-innings season report, importing one Test match and the upgrade
// from 5.2.6.0. The statistics upkeep is switched off while they run, so each state stays what
// it is and the plans alone are measured; what the upkeep itself costs is measured on its own
// (BM_StatisticsUpkeep: a writing connection's refresh of a stale file, unbounded and within
// the start-up budget).
//
// The bare fetches are the same statements' rows read through plans named in the statement
// (PLAN ...), so they do not depend on the statistics: open, walk every row. The import's floor
// is a plain insert of the same rows (one prepared insert per table, one commit), the upgrade's
// the bare fetch of every innings' balls.
//
// The databases are built once and cached (see StatisticsStates.h); 5,000 innings take about
// ten minutes to write twice. Run by hand, one process at a time, not beside a build:
//   ./build/bench/StatisticsStates --sizes=100,1000,5000 --benchmark_repetitions=3 \
//       --benchmark_report_aggregates_only=true
// (default sizes: 100,1000). The table of ratios is printed at the end.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMap>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <map>
#include <memory>

#include "StatisticsStates.h"
#include "clock/CalendarDb.h"
#include "data/dmCricket.h"
#include "safekeeping/dmUpgrade.h"
#include "interchange/CricsheetImport.h"
#include "interchange/dmImport.h"
#include "reports/ReportData.h"
#include "reports/ReportDocuments.h"
#include "print/ReportRenderer.h"
#include "reports/SeasonStatistics.h"
#include "scorecard/ScorecardEngine.h"
#include "support/Cricsheet.h"
#include "support/OldSchema.h"
#include "support/TestDb.h"

namespace {

using namespace th;
using bench::StatisticsState;

class SilentPrompter : public Prompter {
 public:
  void error(const QString&) override {}
  void warning(const QString&) override {}
  void information(const QString&) override {}
  bool question(const QString&) override { return false; }
};

// The rows the reads fetch, through plans on the indexes named in the statement.
const QString kBallsFloorSql = QStringLiteral(
    "select B.*, O.inOver, O.blCompleted, IE.inPenalty, IE.rfInnings\n"
    "from (\"OVER\" O join Ball B on B.rfOver = O.rfOver) left outer join InningsEvent IE on IE.rfBall = B.rfBall\n"
    "where O.rfInnings = :rfInnings\n"
    "PLAN SORT (JOIN (JOIN (O INDEX (IX_OVER_INNINGS), B INDEX (IX_BALL_OVER)), IE INDEX (IX_INNINGSEVENT_BALL)))\n"
    "order by O.inOver, B.inBallNo");
QString sideFloorSql(const char* team, bool substitutes) {
  return QStringLiteral(
             "select TP.*, trim(P.txFirstName || ' ' || P.txLastName) NAME, P.txBattingStance\n"
             "from Innings I join TeamPlayer TP on TP.rfInnings = I.rfInnings and TP.rfTeam = I.%1\n"
             "  join Player P on P.rfPlayer = TP.rfPlayer\n"
             "where I.rfInnings = :rfInnings%2\n"
             "PLAN SORT (JOIN (I INDEX (PK_INNINGS), TP INDEX (IX_TEAMPLAYER_INNINGS_TEAM), P INDEX (PK_PLAYER)))\n"
             "order by TP.inBattingPos")
      .arg(QString::fromLatin1(team), substitutes ? QString() : QStringLiteral(" and coalesce(TP.blSubstitute, 0) <> 1"));
}
const QString kReportPlayersFloorSql = QStringLiteral(
    "select TP.rfTeamPlayer, TP.rfInnings, TP.rfPlayer, TP.blSubstitute, TP.inRunsScored, TP.inBallsFaced,\n"
    "  TP.in4, TP.in6, TP.rfDismissal, TP.rfTeamPlayer_Bowler, TP.rfTeamPlayer_Fielder,\n"
    "  TP.rfTeamPlayer_NotOut_Batter, TP.inRunsScored_NotOut_Batter, TP.inFOW, TP.inWicketNo,\n"
    "  TP.ftOvers, TP.inMaidens, TP.inWides, TP.inNoBalls, TP.inRuns, TP.dtTimeIn_Summary,\n"
    "  case when TP.rfTeam = I.rfTeam_Batting then 1 else 0 end BATTINGSIDE,\n"
    "  trim(P.txFirstName || ' ' || P.txLastName) PLAYERNAME\n"
    "from ReportMatchesTmp R join Innings I on I.rfMatch = R.rfMatch join TeamPlayer TP on TP.rfInnings = I.rfInnings\n"
    "  join Player P on P.rfPlayer = TP.rfPlayer\n"
    "PLAN SORT (JOIN (R NATURAL, I INDEX (IX_INNINGS_MATCH), TP INDEX (IX_TEAMPLAYER_INNINGS_TEAM), P INDEX (PK_PLAYER)))\n"
    "order by TP.rfInnings, TP.inBattingPos, TP.rfTeamPlayer");

int walk(Query& q) {
  q.close();
  q.open();
  int n = 0;
  for (q.first(); !q.eof(); q.next()) ++n;
  return n;
}

int walk(Query& q, const char* param, int key) {
  q.setParam(QString::fromLatin1(param), Value(key));
  return walk(q);
}

const char* kTestMatch = "test_2002_aus_v_eng_mcg.json";

// One database of one size and state, a working copy of the cached file, open in a data module.
struct World {
  int size = 0;
  StatisticsState state = StatisticsState::Fresh;
  QTemporaryDir dir;
  QString path;
  SilentPrompter prompter;
  std::unique_ptr<TdfmCricket> dm;
  std::unique_ptr<CalendarDb> calendar;
  std::unique_ptr<ScorecardEngine> engine;
  int innings = 0;     // an innings of about 320 rows
  int rows = 0;
  QList<int> season;   // ten matches of one grade and season: 20 innings
  std::vector<int> everyInnings;

  World(int n, StatisticsState s) : size(n), state(s) {
    path = dir.filePath(QStringLiteral("CRICKET.FDB"));
    if (!QFile::copy(bench::statisticsStateFile(n, s), path)) throw std::runtime_error("cannot copy the database");
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ::sync();  // the copy written out before anything is timed
    dm = std::make_unique<TdfmCricket>(prompter);
    dm->Connect(path);
    calendar = std::make_unique<CalendarDb>(*dm);
    engine = std::make_unique<ScorecardEngine>(*dm, *calendar);
    engine->setQuiet(true);
    Query pick(dm->dbCricket, QStringLiteral(
                                  "select I.rfInnings, (select count(*) from \"OVER\" O join Ball B on B.rfOver = O.rfOver "
                                  "where O.rfInnings = I.rfInnings PLAN JOIN (O INDEX (IX_OVER_INNINGS), B INDEX (IX_BALL_OVER))) as N "
                                  "from Innings I where I.rfInnings in (select first 40 rfInnings from Innings order by rfInnings)"));
    pick.open();
    for (; !pick.eof(); pick.next()) {
      const int r = pick.field(QStringLiteral("N")).asInt();
      if (!innings || std::abs(r - 320) < std::abs(rows - 320)) {
        innings = pick.field(QStringLiteral("RFINNINGS")).asInt();
        rows = r;
      }
    }
    Query m(dm->dbCricket, QStringLiteral("select first 10 M.rfMatch from Match M where M.rfGrade = "
                                          "(select min(rfGrade) from Grade) order by M.rfMatch"));
    m.open();
    for (; !m.eof(); m.next()) season << m.field(QStringLiteral("RFMATCH")).asInt();
    Query all(dm->dbCricket, QStringLiteral("select rfInnings from Innings order by rfInnings"));
    all.open();
    for (; !all.eof(); all.next()) everyInnings.push_back(all.field(QStringLiteral("RFINNINGS")).asInt());
    engine->LayOutInnings(innings);
    // The first refresh stamps the batsmen's times; every later one only reads.
    engine->RefreshScorecard(innings, 1);
  }
  ~World() {
    engine.reset();
    calendar.reset();
    if (dm) dm->Disconnect();
  }
};

std::unique_ptr<World> g_world;

World& world(int size, StatisticsState s) {
  if (!g_world || g_world->size != size || g_world->state != s) {
    g_world.reset();
    g_world = std::make_unique<World>(size, s);
  }
  return *g_world;
}

World& worldOf(const benchmark::State& st) { return world(static_cast<int>(st.range(0)), static_cast<StatisticsState>(st.range(1))); }

// ---- the scorecard and the innings selection ---------------------------------------------

struct CardFloor {
  Query balls, batters, bowlers, fielders, innings, ext, details;
  explicit CardFloor(TdfmCricket& dm)
      : balls(dm.dbCricket, kBallsFloorSql),
        batters(dm.dbCricket, sideFloorSql("rfTeam_Batting", false)),
        bowlers(dm.dbCricket, sideFloorSql("rfTeam_Bowling", false)),
        fielders(dm.dbCricket, sideFloorSql("rfTeam_Bowling", true)),
        innings(dm.dbCricket, dm.qryInnings.sql()),
        ext(dm.dbCricket, dm.qryScoresEventsExt.sql()),
        details(dm.dbCricket, dm.qryMatchDetails.sql()) {}
  // What a refresh reads: the innings' balls, its batting list, the match's innings, the
  // penalties from elsewhere.
  int card(int rfInnings, int rfMatch) {
    return walk(balls, "rfInnings", rfInnings) + walk(batters, "rfInnings", rfInnings) + walk(innings, "rfMatch", rfMatch) +
           walk(ext, "rfInnings", rfInnings);
  }
  // And what laying the innings out reads besides.
  int select(int rfInnings, int rfMatch) {
    return card(rfInnings, rfMatch) + walk(details, "rfInnings", rfInnings) + walk(bowlers, "rfInnings", rfInnings) +
           walk(fielders, "rfInnings", rfInnings);
  }
};

int matchOf(World& w, int rfInnings) {
  Query q(w.dm->dbCricket, QStringLiteral("select rfMatch from Innings where rfInnings = :i"));
  q.setParam(QStringLiteral("i"), Value(rfInnings));
  q.open();
  return q.field(QStringLiteral("RFMATCH")).asInt();
}

void BM_CardFloor(benchmark::State& st) {
  World& w = worldOf(st);
  CardFloor f(*w.dm);
  const int match = matchOf(w, w.innings);
  for (auto _ : st) benchmark::DoNotOptimize(f.card(w.innings, match));
  st.counters["rows"] = w.rows;
}

void BM_Scorecard(benchmark::State& st) {
  World& w = worldOf(st);
  for (auto _ : st) {
    w.engine->RefreshScorecard(w.innings, 0);
    benchmark::DoNotOptimize(w.engine->model().total.runs);
  }
}

void BM_SelectFloor(benchmark::State& st) {
  World& w = worldOf(st);
  CardFloor f(*w.dm);
  const int match = matchOf(w, w.innings);
  for (auto _ : st) benchmark::DoNotOptimize(f.select(w.innings, match));
}

// What the navigator's selection runs in the engine: the layout for the innings, its card.
void BM_SelectInnings(benchmark::State& st) {
  World& w = worldOf(st);
  for (auto _ : st) {
    w.engine->LayOutInnings(w.innings);
    w.engine->RefreshScorecard(w.innings, 0);
    benchmark::DoNotOptimize(w.engine->model().total.runs);
  }
}

// ---- the season report -------------------------------------------------------------------

void BM_ReportFloor(benchmark::State& st) {
  World& w = worldOf(st);
  Query inns(w.dm->dbCricket, ReportInningsSql());
  Query players(w.dm->dbCricket, kReportPlayersFloorSql);
  Query balls(w.dm->dbCricket, kBallsFloorSql);
  for (auto _ : st) {
    FillReportMatches(*w.dm, w.season);
    int n = walk(players);
    inns.close();
    inns.open();
    for (int r = 0; r < inns.recordCount(); ++r) n += walk(balls, "rfInnings", inns.fieldAt(r, QStringLiteral("RFINNINGS")).asInt());
    benchmark::DoNotOptimize(n);
  }
}

// The grade's batting averages over ten matches: the innings read, the rows worked out, the
// document laid out and its first page drawn.
void BM_SeasonReport(benchmark::State& st) {
  World& w = worldOf(st);
  size_t innings = 0;
  for (auto _ : st) {
    std::vector<InningsFigures> figures;
    ReadMatchesInnings(*w.dm, w.season, figures);
    innings = figures.size();
    const ReportDocument doc = BestBattingDocument({}, BattingSeason(figures, 0, BattingOrder::Average), BattingOrder::Average);
    const QImage page = ReportRenderer::pageImage(doc, 0, 96);
    benchmark::DoNotOptimize(page.constBits());
  }
  st.counters["innings"] = static_cast<double>(innings);
}

// ---- importing one Test match ------------------------------------------------------------

// The Test match's rows as the import writes them, read once from a database of its own.
struct TestMatchRows {
  std::vector<std::pair<QString, std::pair<QStringList, std::vector<std::vector<Value>>>>> tables;
  TestMatchRows() {
    test::TestDb db;
    test::FixtureBuilder fb(db.conn());
    test::loadCricsheet(fb, test::cricsheetFile(QString::fromLatin1(kTestMatch)));
    fb.commit();
    for (const char* t : {"PLAYER", "MATCH", "TEAM", "TEAMPLAYERMATCH", "INNINGS", "TEAMPLAYER", "\"OVER\"", "BALL", "INNINGSEVENT",
                          "INNINGSBALLEVENT"}) {
      Query q(db.conn(), QStringLiteral("select * from %1").arg(QString::fromLatin1(t)));
      q.open();
      auto& [cols, data] = tables.emplace_back(QString::fromLatin1(t), std::pair<QStringList, std::vector<std::vector<Value>>>{}).second;
      cols = q.fieldNames();
      for (; !q.eof(); q.next()) {
        std::vector<Value> row;
        for (int c = 0; c < cols.size(); ++c) row.push_back(q.fieldByIndex(c));
        data.push_back(row);
      }
    }
  }
};

TestMatchRows& testMatchRows() {
  static TestMatchRows rows;
  return rows;
}

void BM_ImportFloor(benchmark::State& st) {
  World& w = worldOf(st);
  TestMatchRows& src = testMatchRows();
  Connection& conn = w.dm->dbCricket;
  // Keys well above the generated ones, names made unique: the same rows, new to this file.
  const qint64 offset = 100000000;
  for (auto _ : st) {
    for (const auto& [table, content] : src.tables) {
      const auto& [cols, data] = content;
      QStringList params;
      for (const QString& c : cols) params << u':' + c;
      Query ins(conn, QStringLiteral("insert into %1 (%2) values (%3)").arg(table, cols.join(u','), params.join(u',')));
      for (const auto& row : data) {
        for (int c = 0; c < cols.size(); ++c) {
          Value v = row[static_cast<size_t>(c)];
          if (cols[c].startsWith(QLatin1String("RF")) && cols[c] != QLatin1String("RFDISMISSAL") && !v.isNull())
            v = Value(v.asInt64() + offset);
          if (cols[c] == QLatin1String("TXLASTNAME") && table == QLatin1String("PLAYER")) v = Value(v.asString() + u'~');
          ins.setParam(cols[c], v);
        }
        ins.execute();
      }
    }
    conn.commitRetaining();
    st.PauseTiming();
    for (const char* t : {"INNINGSBALLEVENT", "INNINGSEVENT", "BALL", "\"OVER\"", "TEAMPLAYER", "INNINGS", "TEAMPLAYERMATCH", "TEAM",
                          "MATCH", "PLAYER"}) {
      const QString key = QString::fromLatin1(t) == QLatin1String("INNINGSEVENT") ? QStringLiteral("rfBall")
                          : QString::fromLatin1(t) == QLatin1String("\"OVER\"")   ? QStringLiteral("rfOver")
                                                                                   : QStringLiteral("rf") + QString::fromLatin1(t);
      conn.executeImmediate(QStringLiteral("delete from %1 where %2 > %3").arg(QString::fromLatin1(t), key).arg(offset));
    }
    conn.commitRetaining();
    st.ResumeTiming();
  }
}

// The program's Cricsheet import of the Test match (read, find-or-create, one unit of work, the
// figures written), then the run's end; the match is deleted again outside the timing.
void BM_ImportTestMatch(benchmark::State& st) {
  World& w = worldOf(st);
  const QString file = test::cricsheetFile(QString::fromLatin1(kTestMatch));
  TdfmImport im(*w.dm);
  StoredProc del(w.dm->dbCricket, QStringLiteral("DELETEMATCH"));
  for (auto _ : st) {
    const TCricsheetResult r = ImportCricsheet(im, file);
    im.FinishRun();
    if (r.outcome != TCricsheetResult::Outcome::Imported) st.SkipWithError(r.line(file).toStdString().c_str());
    st.PauseTiming();
    del.setParam(QStringLiteral("RFMATCH"), r.rfMatch);
    del.execute();
    w.dm->dbCricket.commitRetaining();
    st.ResumeTiming();
  }
}

// ---- the upgrade -------------------------------------------------------------------------

// The file at 5.2.6.0, cached beside the state's file.
QString oldFile(int size, StatisticsState s) {
  const QString target = bench::statisticsStateFile(size, s).replace(QStringLiteral(".fdb"), QStringLiteral("-5.2.6.0.fdb"));
  if (QFileInfo::exists(target)) return target;
  const QString part = target + QStringLiteral(".part");
  QFile::remove(part);
  QFile::copy(bench::statisticsStateFile(size, s), part);
  Connection c;
  c.attach(part, connectionUser(), connectionPassword());
  test::takeSchemaBack(c, QStringLiteral("5.2.6.0"));
  c.detach();
  QFile::rename(part, target);
  return target;
}

void BM_UpgradeFloor(benchmark::State& st) {
  World& w = worldOf(st);
  Query balls(w.dm->dbCricket, kBallsFloorSql);
  for (auto _ : st) {
    long n = 0;
    for (int i : w.everyInnings) n += walk(balls, "rfInnings", i);
    benchmark::DoNotOptimize(n);
  }
}

// From 5.2.6.0: thirteen steps, columns added and filled, every innings' total recounted.
void BM_Upgrade(benchmark::State& st) {
  const int size = static_cast<int>(st.range(0));
  const auto s = static_cast<StatisticsState>(st.range(1));
  const QString old = oldFile(size, s);
  g_world.reset();  // the working copies of the other benchmarks are not needed here
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("CRICKET.FDB"));
  for (auto _ : st) {
    st.PauseTiming();
    QFile::remove(path);
    QFile::copy(old, path);
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ::sync();
    st.ResumeTiming();
    TdfmUpgrade upgrade;
    upgrade.UpgradeDatabase(path);
    benchmark::DoNotOptimize(upgrade.versionsReached.size());
  }
}

// ---- the upkeep itself -------------------------------------------------------------------

// A writing connection's refresh of the file's stale statistics: all of it (range 2 = 0), or
// what the start-up budget allows (1).
void BM_StatisticsUpkeep(benchmark::State& st) {
  const int size = static_cast<int>(st.range(0));
  const auto s = static_cast<StatisticsState>(st.range(1));
  const bool budget = st.range(2) == 1;
  g_world.reset();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("CRICKET.FDB"));
  int measured = 0;
  for (auto _ : st) {
    st.PauseTiming();
    QFile::remove(path);
    QFile::copy(bench::statisticsStateFile(size, s), path);
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The copy written out first, so that its writing does not slow the refresh's own commits.
    ::sync();
    Connection conn;
    conn.attach(path, connectionUser(), connectionPassword());
    setIndexStatisticsUpkeep(true);
    st.ResumeTiming();
    measured = refreshStaleIndexStatistics(conn, budget ? kStartupStatisticsBudgetMs : -1);
    st.PauseTiming();
    setIndexStatisticsUpkeep(false);
    conn.detach();
    st.ResumeTiming();
  }
  st.counters["indexes"] = measured;
}

// ---- registration and the table ------------------------------------------------------------

const char* kOps[][2] = {{"Scorecard", "CardFloor"},
                         {"SelectInnings", "SelectFloor"},
                         {"SeasonReport", "ReportFloor"},
                         {"ImportTestMatch", "ImportFloor"},
                         {"Upgrade", "UpgradeFloor"}};

void registerAll(const std::vector<int>& sizes) {
  using Fn = void (*)(benchmark::State&);
  const std::map<std::string, Fn> fns = {{"Scorecard", BM_Scorecard},         {"CardFloor", BM_CardFloor},
                                         {"SelectInnings", BM_SelectInnings}, {"SelectFloor", BM_SelectFloor},
                                         {"SeasonReport", BM_SeasonReport},   {"ReportFloor", BM_ReportFloor},
                                         {"ImportTestMatch", BM_ImportTestMatch}, {"ImportFloor", BM_ImportFloor},
                                         {"Upgrade", BM_Upgrade},             {"UpgradeFloor", BM_UpgradeFloor}};
  for (int n : sizes)
    for (int s = 0; s < 3; ++s) {
      for (const auto& op : kOps)
        for (const char* name : op) {
          auto* b = benchmark::RegisterBenchmark((std::string("BM_") + name).c_str(), fns.at(name))->Args({n, s})->ArgNames({"innings", "state"});
          const bool slow = std::strcmp(name, "Upgrade") == 0 || std::strcmp(name, "UpgradeFloor") == 0;
          b->Unit(slow ? benchmark::kSecond : benchmark::kMillisecond);
          if (slow) b->Iterations(1);
          if (std::strncmp(name, "Import", 6) == 0) b->Iterations(n >= 5000 ? 3 : 5);
        }
      benchmark::RegisterBenchmark("BM_StatisticsUpkeep", BM_StatisticsUpkeep)
          ->Args({n, s, 0})
          ->Args({n, s, 1})
          ->ArgNames({"innings", "state", "budget"})
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1);
    }
}

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      const bool single = r.run_type == Run::RT_Iteration && r.repetitions <= 1;
      const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      if ((single || median) && r.iterations > 0)
        times_[QString::fromStdString(r.run_name.function_name + "/" + r.run_name.args)] = r.GetAdjustedRealTime() *
                                                                                           (r.time_unit == benchmark::kSecond ? 1000 : 1);
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void printTable(const std::vector<int>& sizes) const {
    std::printf("\n| Innings | Statistics | What | Time (ms) | Bare fetch (ms) | Ratio | Ratio / fresh ratio |\n|---|---|---|---|---|---|---|\n");
    for (int n : sizes)
      for (int s = 0; s < 3; ++s)
        for (const auto& op : kOps) {
          auto t = [&](const char* name, int state) {
            return times_.value(QStringLiteral("BM_%1/innings:%2/state:%3").arg(QString::fromLatin1(name)).arg(n).arg(state), -1);
          };
          const double time = t(op[0], s), floor = t(op[1], s);
          if (time < 0 || floor <= 0) continue;
          const double fresh = t(op[0], 2) / t(op[1], 2);
          std::printf("| %d | %s | %s | %.1f | %.1f | %.2f | %.2f |\n", n, bench::stateName(static_cast<StatisticsState>(s)), op[0], time,
                      floor, time / floor, time / floor / fresh);
        }
  }

 private:
  QMap<QString, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ensureEngineEnvironment();
  test::isolateSettings();
  std::vector<int> sizes = {100, 1000};
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--sizes=", 8) == 0) {
      sizes.clear();
      for (const QString& s : QString::fromUtf8(argv[i] + 8).split(u',')) sizes.push_back(s.toInt());
      for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
      --argc;
      --i;
    }
  }
  // The states stay what they are while the plans are measured.
  setIndexStatisticsUpkeep(false);
  registerAll(sizes);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printTable(sizes);
  g_world.reset();
  benchmark::Shutdown();
  return 0;
}
