#pragma once
// Hands the chart windows to the main window: the batsman's and the bowler's wagon wheels (from
// the batting card and the bowling analysis) and the overs chart.
namespace th {

class Prompter;
class TfrmMain;

void InstallChartWindows(TfrmMain& main, Prompter& prompter);

}  // namespace th
