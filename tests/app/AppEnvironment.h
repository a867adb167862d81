#pragma once
// Shared by the window tests: the application object exists for the whole test program.
#include "app/Application.h"

namespace th::test {

// The one application of the test program (offscreen unless a platform was chosen), with the
// program's last guard; its guard has no prompter unless a test gives it one.
TApplication& app();

// Lets posted events (deferred messages, queued calls) run.
void processEvents();

}  // namespace th::test
