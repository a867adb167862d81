// The main window's commands: which are enabled, the navigator's, and what they see of the card.
#include "app/fmMain.h"

#include <QAction>

#include <algorithm>

#include "app/MatchWindows.h"
#include "app/ReportWindows.h"
#include "app/SafekeepingWindows.h"
#include "app/ScorecardDisplay.h"
#include "app/TVObject.h"
#include "data/Settings.h"
#include "data/dmCricket.h"
#include "setup/fmMaintainGrade.h"
#include "setup/fmMaintainSeason.h"

namespace th {

// ---- Enabling ------------------------------------------------------------------------------
void TfrmMain::UpdateCommands() {
  const bool db = dfmCricket_ && display_;
  auto on = [db](QAction* a, bool available) { a->setEnabled(db && available); };
  const TCommandWindows& w = windows;
  const bool overs = display_ ? display_->OverCommandsEnabled() : !mnuCollapseBowler->isChecked();

  for (QAction* a : {mnuClub, mnuVenue, mnuPlayer, mnuMatchType, mnuEvent, mnuInningsState, mnuResult, mnuDismissal,
                     mnuUmpire, mnuCalendar, mnuPreferences})
    on(a, true);
  on(mnuPerformanceAnalysis, bool(w.PerformanceAnalysis));
  on(mnuScoreCard, bool(w.ScoreCard));
  on(mnuOversChart, bool(w.OversChart));
  on(mnuOversChartPopup, bool(w.OversChart));
  on(mnuPlayerReport, bool(w.PlayerStatistics));
  on(mnuBackup, bool(w.Backup));
  on(mnuRestore, bool(w.Restore));
  on(mnuExport, bool(w.ExportMatch));
  on(mnuImport, bool(w.ImportMatch));
  on(mnuDlsCalculator, true);
  mnuHelpOnScoring->setEnabled(bool(w.HelpOnScoring));
  mnuTipOfTheDay->setEnabled(bool(w.TipOfTheDay));

  on(mnuNewOver, w.BallEntry || w.SummaryInnings);
  on(mnuOpenOver, overs && (w.BallEntry || w.SummaryInnings));
  on(mnuDeleteOver, overs);
  on(mnuEditBowler, overs && bool(w.EditBowler));
  on(mnuMaintainBowler, bool(w.InningsPlayer));
  on(mnuMaintainBatter, bool(w.InningsPlayer));
  on(mnuBrowseBowlingTeam, bool(w.InningsTeam));
  on(mnuBrowseBattingTeam, bool(w.InningsTeam));
  on(mnuBowlerWagonWheel, bool(w.BowlerWagonWheel));
  on(mnuBatterWagonWheel, bool(w.BatterWagonWheel));
  on(mnuBowlingStatistics, bool(w.BowlingStatistics));
  on(mnuBattingStatistics, bool(w.BattingStatistics));
  on(mnuMaintainBatsmanTime, bool(w.BatsmanTime));

  on(mnuImportMatch, bool(w.ImportMatch));
  on(mnuExportMatch, bool(w.ExportMatch));
  on(mnuBestPerformance, bool(w.PerformanceAnalysis));
  mnuScoresPopup();
}

// ---- Navigator ------------------------------------------------------------------------------
// The user setting that remembers the innings last on show.
const QString TfrmMain::kLastInnings = QStringLiteral("LastInnings");

int TfrmMain::SelectedLevel() const {
  return tvObject_ ? TTVObject::LevelOf(tvObject_->Selected()) : -1;
}

int TfrmMain::SelectedKey() const { return tvObject_ ? TTVObject::KeyOf(tvObject_->Selected()) : 0; }

void TfrmMain::TVChange(QTreeWidgetItem* node) {
  // The pop-up's items follow the selection (its shortcuts and tests reach them unopened).
  mnuScoresPopup();
  if (!display_) return;
  // Whatever was on show goes; only an innings brings a card back. The scorer's hold goes with
  // the innings.
  display_->Clear();
  if (heldInnings_ && (TTVObject::LevelOf(node) != nlInnings || TTVObject::KeyOf(node) != heldInnings_))
    ReleaseHeldInnings();
  if (TTVObject::LevelOf(node) == nlInnings) {
    tvObject_->SetStateImage(node, 1);
    const int key = TTVObject::KeyOf(node);
    if (Settings::read(Hive::User, kLastInnings) != QString::number(key))
      Settings::write(Hive::User, kLastInnings, QString::number(key));
    if (display_->LayoutForInnings(key)) display_->Refresh(key, 0);
  }
}

void TfrmMain::mnuScoresPopup() {
  const int level = SelectedLevel();
  const bool db = dfmCricket_ && tvObject_;
  mnuBestPerformance->setVisible(level == nlGrade);
  mnuImportMatch->setVisible(level == nlMatch);
  mnuExportMatch->setVisible(level == nlMatch);
  const bool row = level >= 0 && !IsGroupLevel(level);
  // New is always offered where its window exists; the match and innings windows come with
  // their own parts of the program.
  const bool window = level <= nlGrade || (level <= nlMatch ? bool(windows.Match) : bool(windows.Innings));
  mnuNew->setEnabled(db && window);
  mnuEdit->setEnabled(db && row && window);
  mnuDelete->setEnabled(db && row);
}

void TfrmMain::ReloadLevel(QTreeWidgetItem* from, int rowLevel) {
  QTreeWidgetItem* above = rowLevel > 0 ? TTVObject::RowAbove(from, rowLevel) : nullptr;
  if (above)
    tvObject_->LoadChildren(above);
  else
    tvObject_->LoadSeasons();
}

void TfrmMain::NewOrEdit(bool edit) {
  if (!tvObject_) return;
  QTreeWidgetItem* node = tvObject_->Selected();
  const int level = TTVObject::LevelOf(node);
  if (level < 0) return;
  const bool row = !IsGroupLevel(level);
  const int key = edit && row ? TTVObject::KeyOf(node) : 0;
  if (edit && !row) return;
  // The row above a group node is its parent; above a row, its grandparent.
  const int parentLevel = (level / 2) * 2 - 1;
  QTreeWidgetItem* parentRow = parentLevel > 0 ? TTVObject::RowAbove(node, parentLevel) : nullptr;
  const int parentKey = TTVObject::KeyOf(parentRow);

  switch (level) {
    case nlSeasons:
    case nlSeason: {
      TfrmMaintainSeason w(dfmCricket_->qrySeason, prompter_, this);
      if (w.Open(key)) w.exec();
      tvObject_->LoadSeasons();
      break;
    }
    case nlGrades:
    case nlGrade: {
      TfrmMaintainGrade w(dfmCricket_->qryGrade, prompter_, this);
      if (w.Open(key, parentKey)) w.exec();
      ReloadLevel(node, nlSeason);
      break;
    }
    case nlMatches:
    case nlMatch: {
      if (!windows.Match) return;
      const std::vector<int> before = InningsBelow(*dfmCricket_, nlGrade, parentKey);
      windows.Match(key, parentKey);
      ReloadLevel(node, nlGrade);
      // A first innings made from the match window is put on show.
      for (int i : InningsBelow(*dfmCricket_, nlGrade, parentKey))
        if (std::find(before.begin(), before.end(), i) == before.end())
          if (const auto path = InningsPathOf(*dfmCricket_, i)) tvObject_->OpenInnings(path->season, path->grade, path->match, i);
      break;
    }
    default: {
      if (!windows.Innings || (key && !HoldInnings(key))) return;
      const std::vector<int> before = InningsBelow(*dfmCricket_, nlMatch, parentKey);
      windows.Innings(key, parentKey);
      ReloadLevel(node, nlMatch);
      // The innings edited, or the one just created, stays on show.
      int show = key;
      for (int i : InningsBelow(*dfmCricket_, nlMatch, parentKey))
        if (std::find(before.begin(), before.end(), i) == before.end()) show = i;
      if (QTreeWidgetItem* innings = show ? tvObject_->Find(nlInnings, show) : nullptr) tvObject_->Select(innings);
      break;
    }
  }
}

void TfrmMain::mnuNewClick() { NewOrEdit(false); }

void TfrmMain::mnuEditClick() { NewOrEdit(true); }

void TfrmMain::mnuDeleteClick() {
  if (!tvObject_) return;
  QTreeWidgetItem* node = tvObject_->Selected();
  const int level = TTVObject::LevelOf(node);
  const TDeleteRule* rule = DeleteRuleOf(level);
  if (!rule) return;
  // Every innings the delete takes with it, held for its length: none scored elsewhere goes.
  const int key = TTVObject::KeyOf(node);
  std::vector<int> held;
  auto release = [&] {
    for (int i : held) dfmCricket_->holds.Release(i);
  };
  for (int i : InningsBelow(*dfmCricket_, level, key)) {
    if (!dfmCricket_->holds.Take(i)) {
      release();
      prompter_.information(TInningsHolds::kHeldElsewhere);
      return;
    }
    held.push_back(i);
  }
  bool deleted = false;
  try {
    // A failure has been reported and rolled back; the tree stays as it is.
    deleted = prompter_.question(rule->question) && DeleteNodeRow(*dfmCricket_, level, key);
  } catch (...) {
    release();
    throw;
  }
  release();
  if (!deleted) return;
  if (std::find(held.begin(), held.end(), heldInnings_) != held.end()) ReleaseHeldInnings();
  ReloadLevel(node, level - 2);
}

void TfrmMain::mnuBestPerformanceClick() {
  if (SelectedLevel() != nlGrade) {
    prompter_.information(kSelectGrade);
    return;
  }
  if (windows.PerformanceAnalysis) windows.PerformanceAnalysis(SelectedKey());
}

void TfrmMain::mnuImportMatchClick() { mnuImportClick(); }

void TfrmMain::mnuExportMatchClick() { mnuExportClick(); }

// ---- What the commands see ------------------------------------------------------------------
TCommandState TfrmMain::CommandState(bool bowling) const {
  TCommandState s;
  if (!display_) return s;
  s.inningsSelected = InningsSelected();
  s.rfInnings = SelectedKey();
  s.detailsOpen = display_->DetailsOpen();
  s.summary = display_->Summary();
  s.inningsState = display_->InningsState();
  const TScorecardDisplay::TCell cell = display_->CurrentCell(bowling);
  s.row = cell.row;
  s.col = cell.col;
  s.listCount = bowling ? display_->BowlingCount() : display_->BattingCount();
  s.bowlerOvers = bowling ? display_->BowlerOverCount(s.row) : 0;
  return s;
}

TMatchDetails TfrmMain::MatchDetails() const {
  if (!display_ || !dfmCricket_) return {};
  QTreeWidgetItem* node = tvObject_ ? tvObject_->Selected() : nullptr;
  auto caption = [](QTreeWidgetItem* n) { return n ? TTVObject::ItemOf(n)->caption : QString(); };
  return FillMatchDetails(display_->Model(), dfmCricket_->qryMatchDetails, caption(node),
                          caption(TTVObject::RowAbove(node, nlSeason)), caption(TTVObject::RowAbove(node, nlGrade)));
}

void TfrmMain::RefreshInnings(int writeBack, bool layout) {
  if (!display_ || !InningsSelected()) return;
  const int key = SelectedKey();
  if (layout && !display_->LayoutForInnings(key)) return;
  display_->Refresh(key, writeBack);
}

}  // namespace th
