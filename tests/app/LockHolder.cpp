#include "LockHolder.h"

#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "app/unInstanceManager.h"

namespace th::test {

void runLockHolderIfAsked() {
  const QString dir = qEnvironmentVariable("TALLYHAWK_TEST_LOCK_DIR");
  if (dir.isEmpty()) return;
  TInstanceManager lock(QStringLiteral("Tallyhawk"), dir);
  if (!lock.tryAcquire()) {
    std::puts("refused");
    std::fflush(stdout);
    std::_Exit(3);
  }
  std::puts("held");
  std::fflush(stdout);
  // Killed by the test; never outlives it when the test itself dies.
  const pid_t parent = getppid();
  for (int i = 0; i < 600 && getppid() == parent; ++i) QThread::msleep(200);
  std::_Exit(0);
}

}  // namespace th::test
