// The hot reads keep to their indexes whatever the index statistics say: on a file whose
// statistics were never measured, and on one measured when it held one match, the innings read,
// the side lists, the ball window's look-ups, the report reader, the import's squad look-up, the
// navigator's innings below a node and the follower's poll are planned through indexes, never by
// reading a whole table. (Their results are held by the real-match checks of the engine, reports and import.)
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <memory>

#include "data/dmCricket.h"
#include "interchange/dmImport.h"
#include "reports/ReportData.h"
#include "shell/InningsWatch.h"
#include "shell/MainCommands.h"
#include "support/Cricsheet.h"
#include "support/FixtureBuilder.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"

using namespace th;
using namespace th::test;

namespace {

QStringList sampleFiles() {
  const QDir dir = QFileInfo(cricsheetFile(QStringLiteral("wc2007/wc2007_01_wi_v_pak_sabina_park.json"))).dir();
  QStringList files;
  for (const QString& f : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) files << dir.filePath(f);
  return files;
}

// Every row of `from`'s tables that `to` holds none of, by plain inserts: `to`'s indexes keep
// the statistics of its empty tables.
void copyRows(Connection& from, Connection& to) {
  Query tables(from, QStringLiteral("select trim(rdb$relation_name) as N from rdb$relations "
                                    "where coalesce(rdb$system_flag, 0) = 0 and rdb$view_blr is null"));
  tables.open();
  for (; !tables.eof(); tables.next()) {
    const QString t = QStringLiteral("\"%1\"").arg(tables.field(QStringLiteral("N")).asString());
    Query have(to, QStringLiteral("select first 1 1 as X from ") + t);
    have.open();
    if (!have.isEmpty()) continue;
    Query rows(from, QStringLiteral("select * from ") + t);
    rows.open();
    if (rows.isEmpty()) continue;
    QStringList params;
    for (const QString& c : rows.fieldNames()) params << u':' + c;
    Query ins(to, QStringLiteral("insert into %1 (%2) values (%3)").arg(t, rows.fieldNames().join(u','), params.join(u',')));
    for (; !rows.eof(); rows.next()) {
      for (int c = 0; c < rows.fieldNames().size(); ++c) ins.setParam(rows.fieldNames()[c], rows.fieldByIndex(c));
      ins.execute();
    }
  }
  to.commitRetaining();
}

// The streams a plan reads whole ("B NATURAL"), but the report's own scratch list of matches and
// the one row of RDB$DATABASE.
QStringList scans(const QString& plan) {
  QStringList out;
  static const QRegularExpression natural(QStringLiteral("([\\w$]+) NATURAL"));
  for (auto it = natural.globalMatch(plan); it.hasNext();) {
    const QString alias = it.next().captured(1);
    if (alias != QLatin1String("R") && alias != QLatin1String("RDB$DATABASE")) out << alias;
  }
  return out;
}

}  // namespace

TEST(QueryPlans, HotReadsUseIndexesWhateverTheStatistics) {
  const QStringList files = sampleFiles();
  ASSERT_EQ(files.size(), 7);
  // The import measures the indexes the first time it opens a file holding rows: after the
  // first of the seven matches, and never again.
  TestDb imported;
  {
    FixtureBuilder fb(imported.conn());
    for (const QString& f : files) loadCricsheet(fb, f);
    fb.commit();
  }
  TestDb copied;
  copyRows(imported.conn(), copied.conn());
  ASSERT_GT(copied.scalar("select count(*) from rdb$indices where rdb$relation_name = 'BALL' and coalesce(rdb$statistics, 0) = 0").asInt(), 0);
  for (TestDb* db : {&copied, &imported}) {
    SCOPED_TRACE(db == &copied ? "statistics never measured" : "statistics measured on one match of seven");
    db->detach();
    // Read-only: the data module leaves the statistics as they are.
    ScriptedPrompter prompter;
    TdfmCricket dm(prompter);
    dm.Connect(db->path(), Connection::Access::ReadOnly);
    TdfmImport im(dm);
    Query reportInnings(dm.dbCricket, ReportInningsSql());
    Query reportPlayers(dm.dbCricket, ReportPlayersSql());
    Query upgradeExt(dm.dbCricket, TdfmCricket::ScoresEventsExtSql());
    const std::vector<std::pair<const char*, Query*>> hot = {
        {"qryScores", &dm.qryScores},           {"qryScoresEventsExt", &dm.qryScoresEventsExt},
        {"qryMatchDetails", &dm.qryMatchDetails}, {"qryInnings", &dm.qryInnings},
        {"qryMatch", &dm.qryMatch},             {"qryGrade", &dm.qryGrade},
        {"qryBatters", &dm.qryBatters},         {"qryBowlers", &dm.qryBowlers},
        {"qryFielders", &dm.qryFielders},       {"qryMaxOver", &dm.qryMaxOver},
        {"qryPrevBall", &dm.qryPrevBall},       {"qryOverBowler", &dm.qryOverBowler},
        {"qryBall", &dm.qryBall},               {"report innings", &reportInnings},
        {"report players", &reportPlayers},     {"import squads", &im.qryMatchPlayer},
        {"import same match", &im.qrySameMatch}, {"import teams", &im.qryTeam},
    };
    // The navigator's innings below a node, at every level, and the follower's poll.
    const std::pair<const char*, int> levels[] = {
        {"innings below a season", nlSeason}, {"innings below a grade", nlGrade}, {"innings below a match", nlMatch}, {"an innings", nlInnings}};
    std::vector<std::unique_ptr<Query>> below;
    std::vector<std::pair<const char*, Query*>> all = hot;
    for (const auto& [name, level] : levels) {
      below.push_back(std::make_unique<Query>(dm.dbCricket, InningsBelowSql(level)));
      all.emplace_back(name, below.back().get());
    }
    TInningsWatch watch(dm);
    const QString watchPlan = watch.Plan();
    EXPECT_EQ(scans(watchPlan), QStringList()) << "the follower's poll reads a whole table: " << watchPlan.toStdString();
    for (const auto& [name, q] : all) {
      const QString plan = q->plan();
      EXPECT_TRUE(plan.startsWith(QLatin1String("PLAN"))) << name << ": " << plan.toStdString();
      EXPECT_EQ(scans(plan), QStringList()) << name << " reads a whole table: " << plan.toStdString();
    }
  }
}
