// create-db cut short by a signal or a kill: the path holds a complete database or nothing, and
// a signal ends the command cleanly.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

#include "data/Database.h"
#include "data/Settings.h"
#include "data/dmCricket.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"

using namespace th;

TEST(CliCreateDb, ASignalOrAKillPartWayLeavesACompleteDatabaseOrNone) {
  th::test::isolateSettings();
  struct Case {
    int signal;
    int afterMs;
  };
  const Case cases[] = {{SIGTERM, 120}, {SIGINT, 250}, {SIGHUP, 180}, {SIGTERM, 400}, {SIGKILL, 150}, {SIGKILL, 300}};
  int interrupted = 0;
  for (const Case& c : cases) {
    const std::string what = "signal " + std::to_string(c.signal) + " after " + std::to_string(c.afterMs) + " ms";
    QTemporaryDir dir;
    const QString path = dir.filePath("CRICKET.FDB");
    QProcess p;
    p.start(QStringLiteral(TALLYHAWK_CLI), {"create-db", path});
    ASSERT_TRUE(p.waitForStarted(10000));
    QThread::msleep(static_cast<unsigned long>(c.afterMs));
    ::kill(static_cast<pid_t>(p.processId()), c.signal);
    ASSERT_TRUE(p.waitForFinished(20000)) << what << ": still running";
    const QString err = QString::fromUtf8(p.readAllStandardError());
    if (c.signal == SIGKILL) {
      // Nothing runs on a kill: whatever it left, it is not at the path unless complete.
      if (QFileInfo::exists(path)) {
        th::test::ScriptedPrompter prompter;
        TdfmCricket dm(prompter);
        EXPECT_NO_THROW(dm.Connect(path)) << what;
      } else {
        ++interrupted;
      }
      continue;
    }
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << what;
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    if (p.exitCode() == 0) {
      EXPECT_EQ(left, QStringList{"CRICKET.FDB"}) << what;
      th::test::ScriptedPrompter prompter;
      TdfmCricket dm(prompter);
      EXPECT_NO_THROW(dm.Connect(path)) << what;
    } else {
      ++interrupted;
      EXPECT_EQ(p.exitCode(), 1) << what;
      EXPECT_EQ(left, QStringList()) << what << ": left behind";
      EXPECT_EQ(err, "Interrupted: " + path + " was not created\n") << what;
    }
  }
  // The timings are chosen to fall inside a creation (about half a second): most must.
  EXPECT_GE(interrupted, 3);
}
