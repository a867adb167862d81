// The benchmark database generator, run small: its rows keep the scoring rules and the same seed
// writes the same match.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "../../bench/GenerateDatabase.h"
#include "support/TestDb.h"

using namespace th;
using th::test::TestDb;

namespace {

bench::GenerateOptions smallRun(unsigned seed) {
  bench::GenerateOptions o;
  o.seasons = 2;
  o.gradesPerSeason = 1;
  o.matchesPerGrade = 3;
  o.clubsPerGrade = 4;
  o.overs = 20;
  o.seed = seed;
  o.commitEvery = 100;
  return o;
}

}  // namespace

TEST(GenerateDatabase, RowsKeepTheScoringRules) {
  TestDb db;
  const bench::GenerateOptions o = smallRun(7);
  const bench::GeneratedDatabase g = bench::generateDatabase(db.conn(), o);
  ASSERT_EQ(g.innings.size(), 12u);
  EXPECT_EQ(db.count("INNINGS"), 12);
  EXPECT_EQ(db.count("MATCH"), 6);
  EXPECT_EQ(db.count("BALL"), g.balls);
  EXPECT_EQ(db.count("OVER"), g.overs);

  int extras = 0, wickets = 0;
  for (const bench::GeneratedInnings& gi : g.innings) {
    SCOPED_TRACE(gi.innings);
    EXPECT_EQ(db.scalar(QStringLiteral("select sum(B.inRuns + B.inByes + B.inLegBye + B.inWide + B.inNoBall + 5 * B.blPenalty) "
                                       "from BALL B join OVER O on O.rfOver = B.rfOver where O.rfInnings = %1")
                            .arg(gi.innings))
                  .asInt(),
              gi.total);
    EXPECT_LE(gi.wickets, 10);
    EXPECT_GT(gi.total, 0);

    Query q(db.conn(), QStringLiteral("select O.inOver, O.blCompleted, B.* from BALL B join OVER O on O.rfOver = B.rfOver "
                                      "where O.rfInnings = %1 order by O.inOver, B.inBallNo")
                           .arg(gi.innings));
    q.open();
    ASSERT_EQ(q.recordCount(), gi.rows);
    std::set<int> out;
    std::map<int, int> legal, bowlerOf, oversOf, completed;
    int dismissals = 0;
    for (int i = 0; i < q.recordCount(); ++i) {
      const int over = q.fieldAt(i, "INOVER").asInt();
      const int striker = q.fieldAt(i, "RFTEAMPLAYER_BATTER").asInt();
      const int nonStriker = q.fieldAt(i, "RFTEAMPLAYER_NOTOUTBATTER").asInt();
      const int bowler = q.fieldAt(i, "RFTEAMPLAYER_BOWLER").asInt();
      ASSERT_NE(striker, nonStriker);
      // A dismissed batsman is named in no later row.
      ASSERT_FALSE(out.count(striker) || out.count(nonStriker)) << "row " << i;
      if (!q.fieldAt(i, "RFDISMISSAL").isNull()) {
        ++dismissals;
        out.insert(q.fieldAt(i, "BLNONSTRIKEROUT").asFlag() ? nonStriker : striker);
      }
      // One of runs, byes and leg byes; never a wide and a no-ball together.
      EXPECT_LE((q.fieldAt(i, "INRUNS").asInt() > 0) + (q.fieldAt(i, "INBYES").asInt() > 0) + (q.fieldAt(i, "INLEGBYE").asInt() > 0), 1);
      EXPECT_LE(q.fieldAt(i, "INWIDE").asInt() + q.fieldAt(i, "INNOBALL").asInt(), 1);
      extras += q.fieldAt(i, "INWIDE").asInt() + q.fieldAt(i, "INNOBALL").asInt() + (q.fieldAt(i, "INBYES").asInt() > 0) +
                (q.fieldAt(i, "INLEGBYE").asInt() > 0);
      if (!q.fieldAt(i, "INWIDE").asInt() && !q.fieldAt(i, "INNOBALL").asInt()) ++legal[over];
      if (bowlerOf.count(over)) EXPECT_EQ(bowlerOf[over], bowler);
      if (!bowlerOf.count(over)) ++oversOf[bowler];
      bowlerOf[over] = bowler;
      completed[over] = q.fieldAt(i, "BLCOMPLETED").asInt();
    }
    EXPECT_EQ(dismissals, gi.wickets);
    wickets += dismissals;
    // Overs of six legal deliveries are completed; only an innings' last over may be short.
    for (const auto& [over, n] : legal) {
      EXPECT_EQ(completed[over], n == 6 ? 1 : 0) << "over " << over;
      if (over != legal.rbegin()->first) EXPECT_EQ(n, 6) << "over " << over;
    }
    // Nobody bowls two overs running or more than a fifth of them.
    for (const auto& [over, bowler] : bowlerOf)
      if (bowlerOf.count(over + 1)) EXPECT_NE(bowler, bowlerOf[over + 1]) << "over " << over;
    for (const auto& [bowler, n] : oversOf) EXPECT_LE(n, o.overs / 5);
  }
  // A mix of extras and wickets, not a run of dot balls.
  EXPECT_GT(extras, 0);
  EXPECT_GT(wickets, 0);
}

TEST(GenerateDatabase, SameSeedWritesTheSameMatches) {
  auto fingerprint = [](unsigned seed) {
    TestDb db;
    const bench::GeneratedDatabase g = bench::generateDatabase(db.conn(), smallRun(seed));
    QStringList parts;
    for (const bench::GeneratedInnings& gi : g.innings) parts << QStringLiteral("%1/%2/%3").arg(gi.total).arg(gi.wickets).arg(gi.rows);
    parts << db.scalar("select list(inRuns + 10 * inByes + 100 * inWide + 1000 * coalesce(rfDismissal, 0), ',') from "
                       "(select B.* from BALL B order by B.rfBall)")
                 .asString();
    return parts.join(' ');
  };
  const QString a = fingerprint(11);
  EXPECT_EQ(a, fingerprint(11));
  EXPECT_NE(a, fingerprint(12));
}
