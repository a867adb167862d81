// The real program ends on SIGTERM, SIGINT and SIGHUP as Exit does: status 0 within seconds,
// the database closed and the layout saved.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <csignal>

#include "AppEnvironment.h"
#include "ProgramProcess.h"

namespace th::test {
namespace {

// True when the process holds the file open (the program has connected).
bool holdsOpen(qint64 pid, const QString& file) {
  const QString target = QFileInfo(file).canonicalFilePath();
  if (target.isEmpty()) return false;
  const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
  for (const QString& fd : fds.entryList(QDir::NoDotAndDotDot | QDir::System | QDir::Files | QDir::Dirs))
    if (QFileInfo(fds.filePath(fd)).symLinkTarget() == target) return true;
  return false;
}

TEST(Signals, EachEndsTheProgramAsExitDoes) {
  app();
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE("signal " + std::to_string(sig));
    QTemporaryDir home;
    ASSERT_TRUE(QDir().mkpath(home.filePath("runtime")));
    QFile::setPermissions(home.filePath("runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString database = home.filePath("data/Brennmoor/Tallyhawk/CRICKET.FDB");
    const QString layout = home.filePath("settings/Tallyhawk.ini");
    auto p = startProgram(home);
    ASSERT_TRUE(p->waitForStarted(20000));
    const bool up = waitWhileRunning(*p, 60000, [&] { return holdsOpen(p->processId(), database); });
    ASSERT_TRUE(up) << "did not come up; stderr:\n" << p->readAllStandardError().toStdString();
    QThread::msleep(700);  // into its event loop
    {
      QFile before(layout);
      if (before.open(QIODevice::ReadOnly))
        ASSERT_FALSE(QString::fromUtf8(before.readAll()).contains("TV_Width", Qt::CaseInsensitive)) << "written at close only";
    }
    ::kill(static_cast<pid_t>(p->processId()), sig);
    const bool ended = p->waitForFinished(8000);
    if (!ended) {
      p->kill();
      p->waitForFinished(5000);
    }
    ASSERT_TRUE(ended) << "still running after the signal";
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p->exitCode(), 0);
    // A new database: only the offer of the sample matches, answered No in this message mode.
    EXPECT_EQ(messages(p->readAllStandardError()),
              QStringList{QStringLiteral("question: This is a new database. Load the 7 sample matches of the 2007 World Cup?")});
    QFile f(layout);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "layout not saved";
    const QString text = QString::fromUtf8(f.readAll());
    for (const char* key : {"TV_Width", "grdOvers_Width", "grdBowlers_Height", "CollapseBowler", "CollapseBatter"})
      EXPECT_TRUE(text.contains(QString::fromLatin1(key) + "=", Qt::CaseInsensitive)) << key << "\n" << text.toStdString();
  }
}

// A second copy waiting on its "already running" box must still end on a signal.
TEST(Signals, EndTheRefusalBoxOfASecondCopy) {
  app();
  QTemporaryDir home;
  ASSERT_TRUE(QDir().mkpath(home.filePath("runtime")));
  QFile::setPermissions(home.filePath("runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  const QString database = home.filePath("data/Brennmoor/Tallyhawk/CRICKET.FDB");
  auto first = startProgram(home);
  ASSERT_TRUE(first->waitForStarted(20000));
  ASSERT_TRUE(waitWhileRunning(*first, 60000, [&] { return holdsOpen(first->processId(), database); }));
  // The second copy shows a real (offscreen) box, which waits for a hand that never comes.
  auto second = std::make_unique<QProcess>();
  QProcessEnvironment env = first->processEnvironment();
  env.remove(QStringLiteral("TALLYHAWK_MESSAGES"));
  second->setProcessEnvironment(env);
  second->start(QStringLiteral(TALLYHAWK_PROGRAM), {});
  ASSERT_TRUE(second->waitForStarted(20000));
  EXPECT_FALSE(second->waitForFinished(2500)) << "ended before the signal: " << second->readAllStandardError().toStdString();
  ::kill(static_cast<pid_t>(second->processId()), SIGTERM);
  const bool ended = second->waitForFinished(8000);
  if (!ended) second->kill();
  ::kill(static_cast<pid_t>(first->processId()), SIGTERM);
  first->waitForFinished(8000);
  ASSERT_TRUE(ended) << "the refusal box outlived SIGTERM";
  EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second->exitCode(), 1);
}

}  // namespace
}  // namespace th::test
