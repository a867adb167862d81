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

// The real program, its user's folders (settings, data, runtime) inside `home`, its messages on
// standard error.
std::unique_ptr<QProcess> startProgram(const QTemporaryDir& home) {
  auto p = std::make_unique<QProcess>();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("TALLYHAWK_MESSAGES"), QStringLiteral("stderr"));
  env.insert(QStringLiteral("TALLYHAWK_SETTINGS_DIR"), home.filePath(QStringLiteral("settings")));
  env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
  env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
  p->setProcessEnvironment(env);
  p->start(QStringLiteral(TALLYHAWK_PROGRAM), {});
  return p;
}

// The lines the program's prompter wrote, without whatever else the libraries printed.
QStringList messages(const QByteArray& err) {
  static const QRegularExpression kind(QStringLiteral("^(error|warning|information|question): "));
  QStringList out;
  for (const QString& line : QString::fromUtf8(err).split(QLatin1Char('\n')))
    if (kind.match(line).hasMatch()) out << line;
  return out;
}

// Polls `ready` while `p` runs; false when it stopped or the time ran out.
template <class F>
bool waitWhileRunning(QProcess& p, int ms, F ready) {
  const QDeadlineTimer deadline(ms);
  while (!ready()) {
    if (p.waitForFinished(100) || deadline.hasExpired()) return ready();
  }
  return true;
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
