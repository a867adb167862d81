// A second workstation on a shared Firebird server follows the innings another one scores: with
// the innings selected and no action taken, its card shows each saved ball within two seconds.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTreeWidget>
#include <memory>

#include "AppEnvironment.h"
#include "app/ScorecardDisplay.h"
#include "app/TVObject.h"
#include "app/fmMain.h"
#include "clock/CalendarDb.h"
#include "data/Schema.h"
#include "data/Settings.h"
#include "data/dmCricket.h"
#include "scorecard/ScorecardEngine.h"
#include "support/FixtureBuilder.h"
#include "support/PrivateServer.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"

namespace th::test {
namespace {

TEST(Follow, TheFollowersCardEqualsTheScorersAfterEachOfThirtyBallsWithinTwoSeconds) {
  app();
  isolateSettings();
  PrivateServer server;
  if (!server.running()) GTEST_SKIP() << server.reason().toStdString();
  const QString db = server.databaseName(server.dataDir() + "/CLUB.FDB");
  createCricketDatabase(db, connectionUser(), connectionPassword());

  Connection scorerConn;
  scorerConn.attach(db, connectionUser(), connectionPassword());
  FixtureBuilder fb(scorerConn);
  const StandardMatch m = fb.standardMatch();
  const auto [innings, bat, bowl] = fb.inningsWithSides(m);
  fb.commit();
  // The scorer's own card, worked out over its own data module.
  ScriptedPrompter scorerPrompter;
  TdfmCricket scorer(scorerPrompter);
  scorer.Connect(db);
  CalendarDb calendar(scorer);
  ScorecardEngine engine(scorer, calendar);
  engine.setHoldWrites(true);

  // The follower: the program's main window on the same database, the innings selected.
  Settings::write(Hive::Machine, QStringLiteral("Database"), db);
  Settings::write(Hive::User, QStringLiteral("TV_Width"), QStringLiteral("360"));
  ScriptedPrompter prompter;
  auto w = std::make_unique<TfrmMain>(prompter);
  w->resize(1280, 800);
  w->show();
  processEvents();
  ASSERT_NE(w->dfmCricket(), nullptr) << prompter.texts().join('|').toStdString();
  for (int level : {nlSeason, nlGrade, nlMatch}) {
    const int key = level == nlSeason ? m.season : level == nlGrade ? m.grade : m.match;
    QTreeWidgetItem* n = w->navigator()->Find(level, key);
    ASSERT_NE(n, nullptr) << level;
    w->TV->expandItem(n);
    processEvents();
  }
  QTreeWidgetItem* node = w->navigator()->Find(nlInnings, innings);
  ASSERT_NE(node, nullptr);
  w->TV->setCurrentItem(node);
  processEvents();

  int over = 0;
  qint64 slowest = 0;
  for (int i = 0; i < 30; ++i) {
    if (i % 6 == 0) over = fb.over(innings, i / 6 + 1, i > 0);
    BallRow b;
    b.batter = bat[static_cast<size_t>(i % 2)];
    b.nonStriker = bat[static_cast<size_t>(1 - i % 2)];
    b.bowler = bowl[static_cast<size_t>((i / 6) % 2)];
    b.runs = (i * 7) % 5;
    if (i == 17) {
      b.dismissal = Dismissal::Bowled;
    }
    fb.ball(over, b);
    fb.commit();
    ASSERT_TRUE(engine.LayOutInnings(innings));
    engine.RefreshScorecard(innings, 1);
    const ScorecardModel& want = engine.model();

    QElapsedTimer t;
    t.start();
    auto same = [&] {
      const ScorecardModel& got = w->display()->Model();
      if (!got.filled || got.total.runs != want.total.runs || got.total.wickets != want.total.wickets) return false;
      for (size_t k = 0; k < want.batting.size(); ++k)
        if (got.batting[k].total != want.batting[k].total || got.batting[k].ballsFaced != want.batting[k].ballsFaced ||
            got.batting[k].howOut != want.batting[k].howOut)
          return false;
      for (size_t k = 0; k < want.bowling.size(); ++k)
        if (got.bowling[k].over != want.bowling[k].over || got.bowling[k].runs != want.bowling[k].runs) return false;
      return true;
    };
    while (!same() && t.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(same()) << "ball " << i + 1 << " not on the follower's card after 2 s (total "
                        << w->display()->Model().total.runs << ", want " << want.total.runs << ")";
    EXPECT_LE(t.elapsed(), 2000) << "ball " << i + 1;
    slowest = std::max(slowest, t.elapsed());
  }
  EXPECT_EQ(prompter.texts(), QStringList());
  std::printf("slowest follow: %lld ms\n", static_cast<long long>(slowest));
  w->close();
  w.reset();
  scorer.Disconnect();
  scorerConn.detach();
}

}  // namespace
}  // namespace th::test
