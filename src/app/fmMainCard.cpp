// The main window's commands on the displayed card: bowling analysis, batting card, overs and reports.
#include "app/fmMain.h"

#include <utility>

#include "app/MatchWindows.h"
#include "app/ReportWindows.h"
#include "app/SafekeepingWindows.h"
#include "app/ScorecardDisplay.h"
#include "app/TVObject.h"
#include "data/dmCricket.h"
#include "scorecard/ScorecardEngine.h"
#include "shell/InningsWatch.h"

namespace th {

// ---- Bowling analysis -----------------------------------------------------------------------
void TfrmMain::mnuNewOverClick() {
  if (!display_) return;
  OpenOver(true);
}

void TfrmMain::mnuOpenOverClick() { OpenOver(false); }

void TfrmMain::grdBowlersDblClick() {
  if (mnuOpenOver->isEnabled()) OpenOver(false);
}

void TfrmMain::OpenOver(bool newOver) {
  TCommandState s = CommandState(true);
  // New Over: beyond any bowler's last over, whichever column is highlighted.
  if (newOver) s.col = kNewOverColumn;
  const TGuardResult r = CheckCommand(TCommand::OpenOver, s, prompter_);
  if (r != TGuardResult::Stop && !HoldInnings(s.rfInnings)) return;
  if (r == TGuardResult::SummaryEntry) {
    if (!SummaryTeamsReady(*dfmCricket_, s.rfInnings, prompter_) || !windows.SummaryInnings) return;
    windows.SummaryInnings(s.rfInnings, dfmCricket_->qryMatchDetails.field(QStringLiteral("rfCalendar")).asInt());
    RefreshInnings(0);
    return;
  }
  if (r != TGuardResult::Proceed) return;
  const int bowler = display_->BowlerKey(s.row);
  const QString overText = display_->BowlerOverText(s.row);
  int rfOver = 0;
  if (StartsNewOver(s.col, s.bowlerOvers)) {
    if (!CheckConsecutiveBowler(*dfmCricket_, s.rfInnings, bowler, prompter_)) return;
  } else {
    rfOver = display_->BowlerOverKey(s.row, s.col);
  }
  if (!windows.BallEntry) return;
  inningsAdded_ = false;
  windows.BallEntry(s.rfInnings, rfOver, overText, bowler);
  if (inningsAdded_ && tvObject_) {
    inningsAdded_ = false;
    // Re-read the match's innings and come back to the one being scored, or go on to the one
    // started after it.
    ReloadLevel(tvObject_->Selected(), nlMatch);
    const int next = std::exchange(startedInnings_, 0);
    if (QTreeWidgetItem* scored = tvObject_->Find(nlInnings, next ? next : s.rfInnings)) tvObject_->Select(scored);
  }
  RefreshInnings(0);
}

void TfrmMain::mnuDeleteOverClick() {
  const TCommandState s = CommandState(true);
  if (CheckCommand(TCommand::DeleteOver, s, prompter_) != TGuardResult::Proceed || !HoldInnings(s.rfInnings)) return;
  if (!DeleteOver(*dfmCricket_, s.rfInnings, display_->BowlerOverKey(s.row, s.col), prompter_)) return;
  display_->Engine().ResetBatsmenTimes();
  display_->Refresh(s.rfInnings, 1);
}

void TfrmMain::mnuEditBowlerClick() {
  const TCommandState s = CommandState(true);
  if (CheckCommand(TCommand::EditBowler, s, prompter_) != TGuardResult::Proceed || !windows.EditBowler ||
      !HoldInnings(s.rfInnings))
    return;
  windows.EditBowler(s.rfInnings, display_->BowlerOverKey(s.row, s.col), display_->BowlerKey(s.row));
  RefreshInnings(0);
}

void TfrmMain::reopenIfOpen(Query& q) {
  if (!q.isOpen()) return;
  q.close();
  q.open();
}

void TfrmMain::mnuMaintainBowlerClick() {
  const TCommandState s = CommandState(true);
  if (CheckCommand(TCommand::MaintainBowler, s, prompter_) != TGuardResult::Proceed || !windows.InningsPlayer ||
      !HoldInnings(s.rfInnings))
    return;
  windows.InningsPlayer(display_->BowlerKey(s.row));
  // The names may have changed: the bowlers afresh, then the card with them.
  Query& q = dfmCricket_->qryBowlers;
  q.close();
  q.setParam(QStringLiteral("rfInnings"), Value(s.rfInnings));
  q.open();
  RefreshInnings(0);
}

void TfrmMain::mnuBrowseBowlingTeamClick() {
  const TCommandState s = CommandState(true);
  if (CheckCommand(TCommand::BrowseBowlingTeam, s, prompter_) != TGuardResult::Proceed || !windows.InningsTeam ||
      !HoldInnings(s.rfInnings))
    return;
  const Query& md = dfmCricket_->qryMatchDetails;
  windows.InningsTeam(md.field(QStringLiteral("rfInnings")).asInt(), md.field(QStringLiteral("rfTeam_Bowling")).asInt(), false);
  RefreshInnings(0, true);
}

void TfrmMain::mnuBowlerWagonWheelClick() {
  const TCommandState s = CommandState(true);
  if (CheckCommand(TCommand::BowlerWagonWheel, s, prompter_) != TGuardResult::Proceed || !windows.BowlerWagonWheel)
    return;
  windows.BowlerWagonWheel(s.rfInnings, display_->BowlerKey(s.row), display_->BowlerOverText(s.row),
                           MatchDetails().ForCharts(), PlayerNameOf(display_->BowlerCaption(s.row)));
}

void TfrmMain::mnuBowlingStatisticsClick() {
  const TCommandState s = CommandState(true);
  if (CheckCommand(TCommand::BowlingStatistics, s, prompter_) != TGuardResult::Proceed || !windows.BowlingStatistics)
    return;
  const TPlayerMatches pm = PlayerMatches(*dfmCricket_, display_->BowlerKey(s.row), false);
  setEnabled(false);
  try {
    windows.BowlingStatistics(pm.rfPlayer, pm.playerName, pm.matches);
  } catch (...) {
    setEnabled(true);
    throw;
  }
  setEnabled(true);
}

void TfrmMain::mnuCollapseBowlerClick() {
  if (display_) display_->SetBowlerCollapsed(mnuCollapseBowler->isChecked());
  UpdateCommands();
}

// ---- Batting card ---------------------------------------------------------------------------
void TfrmMain::mnuMaintainBatterClick() {
  const TCommandState s = CommandState(false);
  if (CheckCommand(TCommand::MaintainBatter, s, prompter_) != TGuardResult::Proceed || !windows.InningsPlayer ||
      !HoldInnings(s.rfInnings))
    return;
  windows.InningsPlayer(display_->BatterKey(s.row));
  reopenIfOpen(dfmCricket_->qryBatters);
  RefreshInnings(0);
}

void TfrmMain::mnuMaintainBatsmanTimeClick() {
  const TCommandState s = CommandState(false);
  if (CheckCommand(TCommand::BatsmanTime, s, prompter_) != TGuardResult::Proceed || !windows.BatsmanTime ||
      !HoldInnings(s.rfInnings))
    return;
  windows.BatsmanTime(display_->BatterKey(s.row));
  RefreshInnings(0, true);
}

void TfrmMain::mnuBrowseBattingTeamClick() {
  const TCommandState s = CommandState(false);
  if (CheckCommand(TCommand::BrowseBattingTeam, s, prompter_) != TGuardResult::Proceed || !windows.InningsTeam ||
      !HoldInnings(s.rfInnings))
    return;
  const Query& md = dfmCricket_->qryMatchDetails;
  windows.InningsTeam(md.field(QStringLiteral("rfInnings")).asInt(), md.field(QStringLiteral("rfTeam_Batting")).asInt(), true);
  RefreshInnings(0, true);
}

void TfrmMain::mnuBatterWagonWheelClick() {
  const TCommandState s = CommandState(false);
  if (CheckCommand(TCommand::BatterWagonWheel, s, prompter_) != TGuardResult::Proceed || !windows.BatterWagonWheel)
    return;
  windows.BatterWagonWheel(s.rfInnings, display_->BatterKey(s.row), MatchDetails().ForCharts(),
                           PlayerNameOf(display_->BatterCaption(s.row)));
}

void TfrmMain::grdBatsmenDblClick() {
  if (mnuBatterWagonWheel->isEnabled()) mnuBatterWagonWheelClick();
}

void TfrmMain::mnuBattingStatisticsClick() {
  const TCommandState s = CommandState(false);
  if (CheckCommand(TCommand::BattingStatistics, s, prompter_) != TGuardResult::Proceed || !windows.BattingStatistics)
    return;
  const TPlayerMatches pm = PlayerMatches(*dfmCricket_, display_->BatterKey(s.row), true);
  setEnabled(false);
  try {
    windows.BattingStatistics(pm.rfPlayer, pm.playerName, pm.matches);
  } catch (...) {
    setEnabled(true);
    throw;
  }
  setEnabled(true);
}

void TfrmMain::mnuCollapseBatterClick() {
  if (display_) display_->SetBatterCollapsed(mnuCollapseBatter->isChecked());
}

// ---- Overs table and reports ----------------------------------------------------------------
void TfrmMain::grdOversDblClick() {
  if (mnuOversChart->isEnabled()) mnuOversChartClick();
}

void TfrmMain::mnuOversChartClick() {
  const TCommandState s = CommandState(false);
  if (CheckCommand(TCommand::OversChart, s, prompter_) != TGuardResult::Proceed || !windows.OversChart) return;
  windows.OversChart(MatchDetails().ForCharts(), s.rfInnings);
}

void TfrmMain::mnuScoreCardClick() {
  const TCommandState s = CommandState(false);
  if (CheckCommand(TCommand::ScoreCard, s, prompter_) != TGuardResult::Proceed || !windows.ScoreCard) return;
  const TMatchDetails details = MatchDetails();
  // Disabled while the preview is up, and enabled again however it ends.
  setEnabled(false);
  try {
    windows.ScoreCard(details);
  } catch (...) {
    setEnabled(true);
    throw;
  }
  setEnabled(true);
}

void TfrmMain::mnuPerformanceAnalysisClick() {
  if (windows.PerformanceAnalysis) windows.PerformanceAnalysis(0);
}

void TfrmMain::mnuPlayerReportClick() {
  if (windows.PlayerStatistics) windows.PlayerStatistics();
}

}  // namespace th
