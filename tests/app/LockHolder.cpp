#include "LockHolder.h"

#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "app/unInstanceManager.h"
#include "data/dmCricket.h"
#include "support/ScriptedPrompter.h"

namespace th::test {

namespace {
// Killed by the test; never outlives it when the test itself dies.
[[noreturn]] void waitToBeKilled() {
  const pid_t parent = getppid();
  for (int i = 0; i < 600 && getppid() == parent; ++i) QThread::msleep(200);
  std::_Exit(0);
}

// With TALLYHAWK_TEST_HOLD_DATABASE and TALLYHAWK_TEST_HOLD_INNINGS set: another workstation
// that holds the innings as the program does, then waits.
void holdInningsIfAsked() {
  const QString database = qEnvironmentVariable("TALLYHAWK_TEST_HOLD_DATABASE");
  if (database.isEmpty()) return;
  ScriptedPrompter prompter;
  static TdfmCricket dm(prompter);
  try {
    dm.Connect(database);
    const bool held = dm.holds.Take(qEnvironmentVariableIntValue("TALLYHAWK_TEST_HOLD_INNINGS"));
    std::puts(held ? "held" : "refused");
  } catch (const DatabaseError& e) {
    std::printf("failed: %s\n", e.what());
  }
  std::fflush(stdout);
  waitToBeKilled();
}
}  // namespace

void runLockHolderIfAsked() {
  holdInningsIfAsked();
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
  waitToBeKilled();
}

}  // namespace th::test
