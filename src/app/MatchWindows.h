#pragma once
// Hands the match, innings, innings-team and innings-player windows to the main window.
namespace th {

class TfrmMain;

void HandMatchWindows(TfrmMain& main);

}  // namespace th
