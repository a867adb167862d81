// Several command-line clients on one database of a real Firebird server at once: opening never
// fails because another client is measuring index statistics at the same moment.
#include <gtest/gtest.h>

#include <QProcess>
#include <memory>
#include <vector>

#include "clock/CalendarDb.h"
#include "data/Settings.h"
#include "scorecard/CardFixture.h"
#include "support/PrivateServer.h"

using namespace th;
using namespace th::test;

TEST(SharedServer, EightClientsOpeningOneDatabaseAtOnceAllSucceed) {
  PrivateServer server;
  if (!server.running()) GTEST_SKIP() << server.reason().toStdString();
  CardFixture f;
  const int o = f.over(false);
  for (int i = 0; i < 5; ++i) f.ball(o, f.dot(0, 1, 0));
  f.fb.commit();
  // Filled after the indexes were made: every writing client would measure them on opening.
  const double unmeasured = f.db.scalar("select count(*) from rdb$indices where rdb$relation_name = 'BALL' and coalesce(rdb$statistics, 0) = 0").asDouble();
  ASSERT_GT(unmeasured, 0);
  f.db.detach();
  const QString db = server.databaseName(f.db.path());
  const QString key = QString::number(f.innings);

  for (const bool writers : {true, false}) {
    std::vector<std::unique_ptr<QProcess>> clients;
    for (int i = 0; i < 8; ++i) {
      auto p = std::make_unique<QProcess>();
      p->start(QStringLiteral(TALLYHAWK_CLI),
               writers ? QStringList{"scorecard", "--db", db, "--innings", key, "--write-back"} : QStringList{"innings", "--db", db});
      clients.push_back(std::move(p));
    }
    for (size_t i = 0; i < clients.size(); ++i) {
      QProcess& p = *clients[i];
      ASSERT_TRUE(p.waitForFinished(60000)) << "client " << i << " hangs";
      EXPECT_EQ(p.exitCode(), 0) << (writers ? "writer " : "reader ") << i << ": " << p.readAllStandardError().toStdString();
    }
  }
  f.db.reattach();
  EXPECT_EQ(f.db.scalar("select count(*) from rdb$indices where rdb$relation_name = 'BALL' and coalesce(rdb$statistics, 0) = 0").asDouble(), 0.0)
      << "the writers measured the indexes";
}

TEST(SharedServer, ADatabaseCreatedOnTheServerIsScoredThroughOneConnectionAndReadThroughAnother) {
  PrivateServer server;
  if (!server.running()) GTEST_SKIP() << server.reason().toStdString();
  const QString db = server.databaseName(server.dataDir() + "/LIVE.FDB");
  QProcess create;
  create.start(QStringLiteral(TALLYHAWK_CLI), {"create-db", db});
  ASSERT_TRUE(create.waitForFinished(60000));
  ASSERT_EQ(create.exitCode(), 0) << create.readAllStandardError().toStdString();

  // The scorer's connection writes the match and its balls.
  Connection scorer;
  scorer.attach(db, connectionUser(), connectionPassword());
  FixtureBuilder fb(scorer);
  const StandardMatch m = fb.standardMatch();
  const auto [innings, bat, bowl] = fb.inningsWithSides(m);
  fb.commit();

  // Another reads the card, as a second workstation does.
  ScriptedPrompter prompter;
  TdfmCricket reader(prompter);
  reader.Connect(db, Connection::Access::ReadOnly);
  CalendarDb calendar(reader);
  ScorecardEngine engine(reader, calendar);
  engine.setHoldWrites(true);
  int runs = 0, over = 0;
  for (int i = 0; i < 12; ++i) {
    if (i % 6 == 0) over = fb.over(innings, i / 6 + 1, false);
    th::test::BallRow b;
    b.batter = bat[0];
    b.nonStriker = bat[1];
    b.bowler = bowl[(i / 6) % 2];
    b.runs = i % 4;
    runs += b.runs;
    fb.ball(over, b);
    fb.commit();
    ASSERT_TRUE(engine.LayOutInnings(innings));
    engine.RefreshScorecard(innings, 1);
    const ScorecardModel& card = engine.model();
    ASSERT_EQ(card.total.runs, runs) << "after ball " << i + 1;
    EXPECT_EQ(card.batting[0].total, QString::number(runs)) << "after ball " << i + 1;
    EXPECT_EQ(card.batting[0].ballsFaced, QString::number(i + 1));
  }
  EXPECT_EQ(prompter.texts(), QStringList());
  reader.Disconnect();
  scorer.detach();
}
