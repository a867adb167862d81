#pragma once
// The widget application of a test program that has no test environment making one: made at the
// first call (offscreen unless a platform was chosen), named after the program, and never
// destroyed, since tearing it down among the other statics at exit crashes.
#include <QApplication>
#include <cerrno>

namespace th::test {

inline QApplication& widgetApp() {
  static QApplication* app = [] {
    if (auto* running = qobject_cast<QApplication*>(QCoreApplication::instance())) return running;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char* argv[] = {program_invocation_short_name, nullptr};
    return new QApplication(argc, argv);
  }();
  return *app;
}

}  // namespace th::test
