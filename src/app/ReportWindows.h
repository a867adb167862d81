#pragma once
// Hands the report windows to the main window's commands: the printed score card, the
// performance analysis and player dialogs, and the player reports of the scorecard's pop-ups.
namespace th {

class Prompter;
class TfrmMain;

void HandReportWindows(TfrmMain& main, Prompter& prompter);

}  // namespace th
