#pragma once
// Hands the main window the windows that look after the data and the user: backup, restore, the
// tip of the day and help (F1 in every window, and the introduction from the Help menu).
#include "data/Prompter.h"

namespace th {

class TfrmMain;

void HandSafekeepingWindows(TfrmMain& main, Prompter& prompter);

}  // namespace th
