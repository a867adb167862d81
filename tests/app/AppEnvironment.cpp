#include "AppEnvironment.h"

#include <gtest/gtest.h>

#include <QThread>
#include <memory>

#include "LockHolder.h"

namespace th::test {

namespace {

std::unique_ptr<TApplication>& instance() {
  static std::unique_ptr<TApplication> a;
  return a;
}

class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // A child started by the lock tests holds the lock and waits to be killed; no test runs.
    runLockHolderIfAsked();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app();
  }
  // Gone before the program's static objects are, which it must not outlive.
  void TearDown() override { instance().reset(); }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace

TApplication& app() {
  static int argc = 1;
  static char name[] = "test_app";
  static char* argv[] = {name, nullptr};
  if (!instance()) instance() = std::make_unique<TApplication>(argc, argv);
  return *instance();
}

void processEvents() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace th::test
