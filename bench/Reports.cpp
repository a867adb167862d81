// The printed reports over the 1,000-innings database: from the choice made in the dialog (the
// matches' keys) to the first page drawn, beside the bare statement that fetches the deliveries
// of the same matches. The season analysis of a club covers one grade over four seasons (20
// matches, 40 innings); the whole database is read once too (500 matches, 1,000 innings).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <memory>

#include "GenerateDatabase.h"
#include "clock/CalendarDb.h"
#include "data/dmCricket.h"
#include "reports/PlayerStatistics.h"
#include "reports/ReportChoices.h"
#include "reports/ReportData.h"
#include "reports/ReportDocuments.h"
#include "reports/SeasonStatistics.h"
#include "reports/fmQRBestBatting.h"
#include "data/SystemInfo.h"
#include "scorecard/ScorecardEngine.h"
#include "scorecard/MatchDetails.h"
#include "support/TestDb.h"

namespace {

using namespace th;

class QuietPrompter : public Prompter {
 public:
  void error(const QString&) override {}
  void warning(const QString&) override {}
  void information(const QString&) override {}
  bool question(const QString&) override { return false; }
};

struct World {
  std::unique_ptr<test::TestDb> db;
  QuietPrompter prompter;
  std::unique_ptr<TdfmCricket> dm;
  int club = 0;
  int player = 0;
  int innings = 0;
  QList<int> clubMatches;
  QList<int> allMatches;
  QList<int> playerMatches;

  World() {
    db = std::make_unique<test::TestDb>();
    bench::generateDatabase(db->conn());
    db->conn().commitRetaining();
    dm = std::make_unique<TdfmCricket>(prompter);
    dm->Connect(db->path());
    club = db->scalar("select rfClub from Club where txBrief = 'G1C1'").asInt();
    QList<int> seasons;
    for (const ChoiceItem& s : SeasonChoices(*dm)) seasons << s.key;
    for (const ChoiceItem& m : MatchChoices(*dm, seasons, QStringLiteral("Grade 1"), club)) clubMatches << m.key;
    Query all(dm->dbCricket, QStringLiteral("select rfMatch from Match"));
    all.open();
    for (int r = 0; r < all.recordCount(); ++r) allMatches << all.fieldAt(r, QStringLiteral("RFMATCH")).asInt();
    player = db->scalar(QStringLiteral("select first 1 TP.rfPlayer from TeamPlayer TP join Team T on T.rfTeam = TP.rfTeam "
                                       "where T.rfClub = %1 order by TP.rfTeamPlayer").arg(club)).asInt();
    for (const ChoiceItem& m : PlayerMatchChoices(*dm, seasons, kAllGrades, 0, player, true)) playerMatches << m.key;
    innings = db->scalar("select first 1 rfInnings from Innings order by rfInnings").asInt();
  }
};

World& world() {
  static World w;
  return w;
}

template <typename MakeDoc>
void firstPage(benchmark::State& state, const QList<int>& matches, MakeDoc make) {
  World& w = world();
  int rows = 0;
  for (auto _ : state) {
    std::vector<InningsFigures> innings;
    ReadMatchesInnings(*w.dm, matches, innings);
    const ReportDocument doc = make(innings);
    const QImage page = ReportRenderer::pageImage(doc, 0, 96);
    benchmark::DoNotOptimize(page.constBits());
    rows = static_cast<int>(innings.size());
  }
  state.counters["innings"] = rows;
  state.counters["matches"] = static_cast<double>(matches.size());
}

void BM_BattingSeason(benchmark::State& state) {
  World& w = world();
  firstPage(state, w.clubMatches, [&](const std::vector<InningsFigures>& i) {
    return BestBattingDocument({}, BattingSeason(i, w.club, BattingOrder::Average), BattingOrder::Average);
  });
}

void BM_BowlingSeason(benchmark::State& state) {
  World& w = world();
  firstPage(state, w.clubMatches, [&](const std::vector<InningsFigures>& i) {
    return BestBowlingDocument({}, BowlingSeason(i, w.club, BowlingOrder::Average), BowlingOrder::Average, false);
  });
}

void BM_PartnershipsSeason(benchmark::State& state) {
  World& w = world();
  firstPage(state, w.clubMatches, [&](const std::vector<InningsFigures>& i) {
    return BestPartnershipsDocument({}, PartnershipsSeason(i, w.club));
  });
}

void BM_PlayerBatting(benchmark::State& state) {
  World& w = world();
  const DismissalTexts texts = ReadDismissalTexts(*w.dm), briefs = ReadDismissalTexts(*w.dm, true);
  firstPage(state, w.playerMatches, [&](const std::vector<InningsFigures>& i) {
    return PlayerBattingDocument(QStringLiteral("Player"), PlayerBattingStats(i, w.player, texts), true, briefs);
  });
}

void BM_PlayerBowling(benchmark::State& state) {
  World& w = world();
  firstPage(state, w.playerMatches, [&](const std::vector<InningsFigures>& i) {
    return PlayerBowlingDocument(QStringLiteral("Player"), PlayerBowlingStats(i, w.player));
  });
}

// Every innings of the database into the report figures.
void BM_ReadEveryInnings(benchmark::State& state) {
  World& w = world();
  size_t n = 0;
  for (auto _ : state) {
    std::vector<InningsFigures> innings;
    ReadMatchesInnings(*w.dm, w.allMatches, innings);
    n = innings.size();
  }
  state.counters["innings"] = static_cast<double>(n);
}

// The season batting report's own statement for the deliveries of the club's batting innings,
// fetched whole: what a report that only ran SQL would cost.
void BM_BareDeliveriesSql(benchmark::State& state) {
  World& w = world();
  FillReportMatches(*w.dm, state.range(0) ? w.allMatches : w.clubMatches);
  Query q(w.dm->dbCricket,
          QStringLiteral("select I.rfinnings, B.*, TP1.rfPlayer as Striker, TP2.rfPlayer as nonStriker "
                         "from (((Innings I join ReportMatchesTmp R on I.rfMatch = R.rfMatch) join Over O on I.rfInnings = O.rfinnings) "
                         "join Ball B on O.rfover = B.rfOver) left outer join InningsEvent IE on B.rfBall = IE.rfBall, "
                         "Team T, TeamPlayer TP1, TeamPlayer TP2 where I.rfteam_batting = T.rfteam and (T.rfclub = :RFCLUB or :ALLCLUBS = 1) "
                         "and B.rfTeamPlayer_Batter = TP1.rfTeamPlayer and B.rfTeamPlayer_notOutBatter = TP2.rfTeamPlayer "
                         "and IE.inPenalty is NULL order by I.rfinnings, O.inOver, B.inballno"));
  q.setParam(QStringLiteral("RFCLUB"), Value(w.club));
  q.setParam(QStringLiteral("ALLCLUBS"), Value(static_cast<int>(state.range(0))));
  int rows = 0;
  for (auto _ : state) {
    q.close();
    q.open();
    rows = q.recordCount();
  }
  state.counters["rows"] = rows;
}

void BM_ScoreCard(benchmark::State& state) {
  World& w = world();
  CalendarDb calendars(*w.dm);
  ScorecardEngine engine(*w.dm, calendars);
  engine.setHoldWrites(true);
  engine.LayOutInnings(w.innings);
  for (auto _ : state) {
    engine.RefreshScorecard(w.innings, 0);
    const ReportDocument doc = ScoreCardDocument(engine.model(), FillMatchDetails(engine.model(), w.dm->qryMatchDetails, {}, {}, {}));
    const QImage page = ReportRenderer::pageImage(doc, 0, 96);
    benchmark::DoNotOptimize(page.constBits());
  }
}

// The program's resident memory around a grade report over every innings of the database (the
// batting averages form filled, its first page drawn, the form released as when the preview
// closes); beside it the same read with its figures simply freed, which the allocator keeps.
// Run it alone (--benchmark_filter=Memory): earlier benchmarks leave their own heap behind.
void BM_GradeReportMemory(benchmark::State& state) {
  World& w = world();
  auto mib = [] { return static_cast<double>(residentKb()) / 1024.0; };
  for (auto _ : state) {
    const double start = mib();
    {
      std::vector<InningsFigures> innings;
      ReadMatchesInnings(*w.dm, w.allMatches, innings);
      state.counters["innings"] = static_cast<double>(innings.size());
    }
    state.counters["MiB_freed_only"] = mib() - start;
    double held = 0;
    {
      TfrmQRBestBatting report;
      report.Fill(*w.dm, {}, w.club, w.allMatches, BattingOrder::Average, {});
      const QImage page = ReportRenderer::pageImage(report.document(), 0, 96);
      benchmark::DoNotOptimize(page.constBits());
      held = mib() - start;
    }
    state.counters["MiB_report_held"] = held;
    state.counters["MiB_after_release"] = mib() - start;
    state.counters["MiB_start"] = start;
  }
}

BENCHMARK(BM_BattingSeason)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BowlingSeason)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PartnershipsSeason)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayerBatting)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayerBowling)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScoreCard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareDeliveriesSql)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadEveryInnings)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_GradeReportMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  world().dm.reset();
  world().db.reset();
  return 0;
}
