// Never lose a delivery: a second process scores deliveries one by one through the ball-entry
// window and reports each one after its save; it is killed (SIGKILL) at random moments, again
// and again. Every delivery it reported is in the database, no over is left without its
// deliveries, and the database passes the engine's full validation.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <csignal>
#include <cstdio>
#include <set>

#include "AppEnvironment.h"
#include "ProgramProcess.h"
#include "data/Settings.h"
#include "data/dmCricket.h"
#include "scoring/Overs.h"
#include "scoring/fmBall.h"
#include "support/FixtureBuilder.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"

namespace th::test {
namespace {

// The scorer's side of the test, run in the child process: over after over of dots and singles,
// "SAVED <rfBall>" written as soon as each save has returned.
TEST(BallEntryKill, ScorerChild) {
  const QString path = qEnvironmentVariable("TALLYHAWK_KILL_DATABASE");
  if (path.isEmpty()) GTEST_SKIP() << "run by EverySavedDeliverySurvivesAKill";
  app();
  const int innings = qEnvironmentVariableIntValue("TALLYHAWK_KILL_INNINGS");
  const QList<int> bat = keysOf("TALLYHAWK_KILL_BATTERS"), bowl = keysOf("TALLYHAWK_KILL_BOWLERS");
  ScriptedPrompter prompter;
  TdfmCricket dm(prompter);
  dm.Connect(path);
  std::printf("READY\n");
  std::fflush(stdout);
  for (int n = 0;; ++n) {
    const int overNo = NextOverNumber(dm, innings);
    TfrmBall f(dm, prompter);
    f.Open(innings, 0, QString(), bowl[overNo % 2]);
    f.show();
    processEvents();
    for (int b = 0; b < 6; ++b) {
      if (f.cboBatsman->currentData().toInt() == 0) f.cboBatsman->setCurrentIndex(f.cboBatsman->findData(bat[0]));
      if (f.cboNonStriker->currentData().toInt() == 0) f.cboNonStriker->setCurrentIndex(f.cboNonStriker->findData(bat[1]));
      f.txRuns->setValue((n + b) % 3 == 1 ? 1 : 0);
      f.btnSave->click();
      // The over reminder is expected; any error is not.
      if (!prompter.texts(ScriptedPrompter::Kind::Error).isEmpty()) {
        std::printf("MESSAGE %s\n", qPrintable(prompter.texts().join(u'|')));
        std::fflush(stdout);
        return;
      }
      const Dataset& balls = f.entry().Balls();
      std::printf("SAVED %d\n", balls.fieldAt(balls.recordCount() - 2, QStringLiteral("rfBall")).asInt());
      std::fflush(stdout);
    }
    f.btnClose->click();
  }
}

TEST(BallEntryKill, EverySavedDeliverySurvivesAKill) {
  app();
  TestDb db;
  FixtureBuilder fb(db.conn());
  // A match without an overs limit: the scorer goes on over after over, and an innings whose
  // overs are all bowled would ask before each further ball.
  MatchTypeRow untimed;
  untimed.limitedOvers = false;
  const StandardMatch m = fb.standardMatch(untimed);
  const auto [innings, bat, bowl] = fb.inningsWithSides(m);
  fb.commit();
  db.detach();

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("TALLYHAWK_KILL_DATABASE"), db.path());
  env.insert(QStringLiteral("TALLYHAWK_KILL_INNINGS"), QString::number(innings));
  env.insert(QStringLiteral("TALLYHAWK_KILL_BATTERS"), joinedKeys(bat));
  env.insert(QStringLiteral("TALLYHAWK_KILL_BOWLERS"), joinedKeys(bowl));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  // The killed processes keep their engine's lock files apart from every other test's.
  const QString locks = db.dir() + QStringLiteral("/locks");
  QDir().mkpath(locks + QStringLiteral("/tmp"));
  env.insert(QStringLiteral("FIREBIRD_LOCK"), locks);
  env.insert(QStringLiteral("FIREBIRD_TMP"), locks + QStringLiteral("/tmp"));
  std::set<int> reported;
  QRandomGenerator random(20261224);
  const int kills = 24;
  for (int k = 0; k < kills; ++k) {
    QProcess child;
    child.setProcessEnvironment(OwnEngineLocks(env, locks));
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=BallEntryKill.ScorerChild")});
    ASSERT_TRUE(child.waitForStarted(10000));
    QByteArray out;
    QElapsedTimer t;
    t.start();
    while (!out.contains("READY") && t.elapsed() < 30000) {
      child.waitForReadyRead(50);
      out += child.readAllStandardOutput();
    }
    ASSERT_TRUE(out.contains("READY")) << out.toStdString() << child.readAllStandardError().toStdString();
    // Somewhere within the next few deliveries.
    const int after = 5 + static_cast<int>(random.bounded(400));
    t.restart();
    while (t.elapsed() < after) {
      child.waitForReadyRead(5);
      out += child.readAllStandardOutput();
    }
    // Only the child itself, and only while it runs.
    const qint64 pid = child.processId();
    if (child.state() == QProcess::Running && pid > 1) ::kill(static_cast<pid_t>(pid), SIGKILL);
    child.waitForFinished(10000);
    out += child.readAllStandardOutput();
    ASSERT_FALSE(out.contains("MESSAGE")) << out.toStdString();
    for (const QByteArray& line : out.split('\n'))
      if (line.startsWith("SAVED ")) reported.insert(line.mid(6).toInt());
  }
  ASSERT_GT(reported.size(), static_cast<size_t>(kills));

  db.reattach();
  int missing = 0;
  for (int key : reported) missing += db.count(QStringLiteral("BALL"), QStringLiteral("rfBall = %1").arg(key)) == 1 ? 0 : 1;
  EXPECT_EQ(missing, 0) << "of " << reported.size() << " reported";
  EXPECT_EQ(db.count(QStringLiteral("OVER O"), QStringLiteral("not exists (select 1 from BALL B where B.rfOver = O.rfOver)")), 0);
  // Ball numbers stay unique within each over.
  EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from (select rfOver, inBallNo from BALL group by rfOver, inBallNo having count(*) > 1)")).asInt(), 0);
  db.detach();
  expectValidDatabase(db.path());
  db.reattach();
  std::printf("%zu deliveries reported saved across %d kills\n", reported.size(), kills);
}

}  // namespace
}  // namespace th::test
