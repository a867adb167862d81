// An import run measures again the index statistics its rows left stale, once the run is over.
#include <gtest/gtest.h>

#include <cmath>

#include "data/Schema.h"
#include "support/CliRun.h"
#include "support/Cricsheet.h"
#include "support/FixtureBuilder.h"
#include "support/TestDb.h"

using namespace th;
using namespace th::test;

namespace {
// How many keys the index held when it was last measured.
int measuredKeys(TestDb& db, const char* index) {
  const double sel = db.scalar(QStringLiteral("select rdb$statistics from rdb$indices where rdb$index_name = '%1'").arg(index)).asDouble();
  return sel > 0 ? static_cast<int>(std::lround(1 / sel)) : 0;
}
}  // namespace

TEST(ImportStatistics, ARunThatGrowsTheFileLeavesItsStatisticsFresh) {
  TestDb db;
  {
    FixtureBuilder fb(db.conn());
    loadCricsheet(fb, cricsheetFile(QStringLiteral("odi_2003_wc_aus_v_sl_centurion.json")));
    fb.commit();
  }
  refreshStaleIndexStatistics(db.conn());
  const int before = db.count(QStringLiteral("BALL"));
  ASSERT_EQ(measuredKeys(db, "PK_BALL"), before);
  db.detach();
  // A Test match holds four times the balls of the one-day match.
  const CliRun run = runCli({QStringLiteral("import-cricsheet"), QStringLiteral("--db"), db.path(),
                             cricsheetFile(QStringLiteral("test_2002_aus_v_eng_mcg.json"))});
  ASSERT_EQ(run.code, 0) << run.err.toStdString();
  db.reattach();
  const int after = db.count(QStringLiteral("BALL"));
  ASSERT_GT(after, 3 * before);
  EXPECT_EQ(measuredKeys(db, "PK_BALL"), after);
}
