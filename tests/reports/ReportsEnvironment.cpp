// The application object of the report tests: fonts and the preview need one for the whole run.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

namespace {

std::unique_ptr<QApplication>& instance() {
  static std::unique_ptr<QApplication> a;
  return a;
}

class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "test_reports";
    static char* argv[] = {name, nullptr};
    instance() = std::make_unique<QApplication>(argc, argv);
  }
  void TearDown() override { instance().reset(); }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace
