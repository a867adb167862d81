// A Cricsheet import killed (SIGKILL) at random moments, its finishing of the totals included:
// the next import of the same file leaves the database sound (gfix -v -full) and holding the match
// figure by figure as a run that was never killed.
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <csignal>

#include "InterchangeFixture.h"
#include "data/Settings.h"
#include "support/Cricsheet.h"
#include "support/TestDb.h"

namespace th::test {
namespace {

// Every figure the import and its finishing write, as one text.
QString figures(TestDb& db) {
  QStringList out;
  for (const char* t : {"MATCH", "TEAM", "TEAMPLAYERMATCH", "PLAYER", "INNINGS", "TEAMPLAYER", "\"OVER\"", "BALL", "INNINGSEVENT",
                        "INNINGSBALLEVENT"})
    out << QStringLiteral("%1 %2").arg(QLatin1String(t)).arg(db.count(QLatin1String(t)));
  Query inn(db.conn(), QStringLiteral("select inInnings, inScore, inWickets, bl50, bl100, bl150, bl200, bl250, bl300, rfInningsState "
                                      "from INNINGS order by inInnings"));
  inn.open();
  for (int r = 0; r < inn.recordCount(); ++r) {
    QStringList row;
    for (const char* c : {"inInnings", "inScore", "inWickets", "bl50", "bl100", "bl150", "bl200", "bl250", "bl300", "rfInningsState"})
      row << inn.fieldAt(r, QLatin1String(c)).asString();
    out << row.join(u' ');
  }
  out << db.scalar(QStringLiteral("select sum(bl50 + bl100 + bl150 + bl200) from TEAMPLAYER")).asString();
  out << db.scalar(QStringLiteral("select list(rfResult) from TEAM")).asString();
  return out.join(u'\n');
}

TEST(CricsheetImportKill, AKilledImportLeavesNothingHalfDoneAndTheNextOneEndsItAsAWholeRunDoes) {
  TestDb db;
  db.detach();
  const QString empty = db.path() + QStringLiteral(".empty");
  ASSERT_TRUE(QFile::copy(db.path(), empty));
  const QString file = cricsheetFile(QStringLiteral("test_2002_aus_v_eng_mcg.json"));

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The killed processes keep their engine's lock files apart from every other test's.
  const QString locks = db.dir() + QStringLiteral("/locks");
  QDir().mkpath(locks + QStringLiteral("/tmp"));
  env.insert(QStringLiteral("FIREBIRD_LOCK"), locks);
  env.insert(QStringLiteral("FIREBIRD_TMP"), locks + QStringLiteral("/tmp"));
  const QStringList args = {QStringLiteral("import-cricsheet"), QStringLiteral("--db"), db.path(), file};
  // Runs the import to its end, or kills it after `killAfter` ms; gives its output.
  auto import = [&](int killAfter) {
    QProcess child;
    child.setProcessEnvironment(killAfter >= 0 ? OwnEngineLocks(env, locks) : env);
    child.start(QStringLiteral(TALLYHAWK_CLI), args);
    EXPECT_TRUE(child.waitForStarted(10000));
    if (killAfter >= 0 && !child.waitForFinished(killAfter)) {
      // Only the child itself, and only while it runs.
      const qint64 pid = child.processId();
      if (child.state() == QProcess::Running && pid > 1) ::kill(static_cast<pid_t>(pid), SIGKILL);
    }
    child.waitForFinished(60000);
    return QString::fromUtf8(child.readAllStandardOutput() + child.readAllStandardError());
  };
  auto fresh = [&] {
    QFile::remove(db.path());
    return QFile::copy(empty, db.path());
  };

  // The whole run, timed.
  QElapsedTimer t;
  t.start();
  const QString whole = import(-1);
  const int duration = static_cast<int>(t.elapsed());
  ASSERT_TRUE(whole.contains(QStringLiteral(": imported as match "))) << whole.toStdString();
  db.reattach();
  const QString expected = figures(db);
  db.detach();

  QRandomGenerator random(20270102);
  const int kills = 20;
  int killed = 0;
  for (int k = 0; k < kills; ++k) {
    SCOPED_TRACE(k);
    ASSERT_TRUE(fresh());
    // Anywhere in its second half, where the rows are committed and the totals finished.
    const int at = static_cast<int>(duration * (0.45 + 0.55 * random.generateDouble()));
    const QString first = import(at);
    if (!first.contains(QStringLiteral(": imported as match "))) ++killed;
    const QString second = import(-1);
    EXPECT_TRUE(second.contains(QStringLiteral(": imported as match ")) || second.contains(QStringLiteral(": skipped, already")))
        << second.toStdString();
    expectValidDatabase(db.path());
    db.reattach();
    EXPECT_EQ(figures(db).toStdString(), expected.toStdString()) << "killed after " << at << " of " << duration << " ms";
    db.detach();
  }
  EXPECT_GT(killed, 0);
  std::printf("%d of %d imports killed before they ended\n", killed, kills);
  db.reattach();
}

}  // namespace
}  // namespace th::test
