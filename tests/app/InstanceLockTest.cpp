// One running copy: a second holder is refused while the first lives and is left untouched; a
// lock left behind by a copy that was killed does not block the next start.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <memory>

#include "AppEnvironment.h"
#include "ProgramProcess.h"
#include "app/unInstanceManager.h"

namespace th::test {
namespace {

// This test program started again, taking the lock in `dir` (see LockHolder.h).
std::unique_ptr<QProcess> startHolder(const QString& dir) {
  auto p = std::make_unique<QProcess>();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("TALLYHAWK_TEST_LOCK_DIR"), dir);
  p->setProcessEnvironment(env);
  // One test selected, so the test environment (where the holder runs) is set up; it never gets
  // as far as the test.
  p->start(QCoreApplication::applicationFilePath(),
           {QStringLiteral("--gtest_filter=InstanceLock.ASecondHolderInTheSameProcessIsRefusedUntilTheFirstLetsGo")});
  return p;
}

// The holder's verdict, skipping the lines the test framework prints first.
QString verdict(QProcess& p) {
  for (;;) {
    while (p.canReadLine()) {
      const QString line = QString::fromLatin1(p.readLine()).trimmed();
      if (line == QLatin1String("held") || line == QLatin1String("refused")) return line;
    }
    if (!p.waitForReadyRead(20000)) return QString();
  }
}

TEST(InstanceLock, ASecondStartOfTheProgramSaysSoAndLeavesTheFirstRunning) {
  app();
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const QString runtime = home.filePath(QStringLiteral("runtime"));
  ASSERT_TRUE(QDir().mkpath(runtime));
  QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  const QString lockFile = QDir(runtime).filePath(QStringLiteral("Tallyhawk.lock"));
  const QString database = home.filePath(QStringLiteral("data/Brennmoor/Tallyhawk/CRICKET.FDB"));

  auto first = startProgram(home);
  ASSERT_TRUE(first->waitForStarted(20000));
  // Up when it holds its lock and has made its own database on this first run.
  const bool up = waitWhileRunning(*first, 60000, [&] { return QFile::exists(lockFile) && QFile::exists(database); });
  ASSERT_TRUE(up) << "first copy did not come up; exit " << first->exitCode() << ", stderr:\n"
                  << first->readAllStandardError().toStdString();
  {
    TInstanceManager probe(QStringLiteral("Tallyhawk"), runtime);
    ASSERT_FALSE(probe.tryAcquire()) << "the first copy holds the lock";
  }
  QThread::msleep(500);  // let it settle into its main window

  auto second = startProgram(home);
  ASSERT_TRUE(second->waitForFinished(10000)) << "a second copy must give up at once";
  EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second->exitCode(), 1);
  const QByteArray secondErr = second->readAllStandardError();
  EXPECT_EQ(messages(secondErr), QStringList{QStringLiteral("information: Tallyhawk is already running!")})
      << secondErr.toStdString();

  // The first copy is untouched: still running, still the holder.
  EXPECT_FALSE(first->waitForFinished(500));
  EXPECT_EQ(first->state(), QProcess::Running) << first->readAllStandardError().toStdString();
  TInstanceManager probe(QStringLiteral("Tallyhawk"), runtime);
  EXPECT_FALSE(probe.tryAcquire()) << "the first copy still holds the lock";

  first->terminate();
  if (!first->waitForFinished(10000)) {
    first->kill();
    first->waitForFinished(10000);
  }
}

TEST(InstanceLock, ASecondHolderInTheSameProcessIsRefusedUntilTheFirstLetsGo) {
  app();
  QTemporaryDir dir;
  TInstanceManager first(QStringLiteral("Tallyhawk"), dir.path());
  TInstanceManager second(QStringLiteral("Tallyhawk"), dir.path());
  ASSERT_TRUE(first.tryAcquire());
  EXPECT_FALSE(second.tryAcquire());
  EXPECT_TRUE(first.held());
  first.release();
  EXPECT_TRUE(second.tryAcquire());
}

TEST(InstanceLock, ASecondCopyIsRefusedAndTheFirstKeepsRunningAndHolding) {
  app();
  QTemporaryDir dir;
  auto first = startHolder(dir.path());
  ASSERT_EQ(verdict(*first), QStringLiteral("held"));

  auto second = startHolder(dir.path());
  EXPECT_EQ(verdict(*second), QStringLiteral("refused"));
  ASSERT_TRUE(second->waitForFinished(20000));
  EXPECT_EQ(second->exitCode(), 3);

  EXPECT_EQ(first->state(), QProcess::Running);
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Tallyhawk.lock"))));
  TInstanceManager here(QStringLiteral("Tallyhawk"), dir.path());
  EXPECT_FALSE(here.tryAcquire()) << "the first copy still holds the lock";
  first->kill();
  first->waitForFinished();
}

TEST(InstanceLock, ALockLeftByAKilledCopyDoesNotBlockTheNextStart) {
  app();
  QTemporaryDir dir;
  auto crashed = startHolder(dir.path());
  ASSERT_EQ(verdict(*crashed), QStringLiteral("held"));
  crashed->kill();  // SIGKILL: no clean-up runs
  ASSERT_TRUE(crashed->waitForFinished(20000));
  ASSERT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Tallyhawk.lock")))) << "the crash left its lock file";

  TInstanceManager next(QStringLiteral("Tallyhawk"), dir.path());
  EXPECT_TRUE(next.tryAcquire());
  // And the new holder is a real one: a further copy is refused.
  auto another = startHolder(dir.path());
  EXPECT_EQ(verdict(*another), QStringLiteral("refused"));
  another->waitForFinished(20000);
}

}  // namespace
}  // namespace th::test
