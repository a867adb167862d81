#pragma once
// Shared by the window tests: the application object exists for the whole test program.
#include <QApplication>

namespace th::test {

// The one QApplication of the test program (offscreen unless a platform was chosen).
QApplication& app();

// Lets posted events (deferred messages, queued calls) run.
void processEvents();

}  // namespace th::test
