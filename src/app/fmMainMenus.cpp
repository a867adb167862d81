// The main window's File, Maintenance, Tools and Help menus.
#include "app/fmMain.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QUrl>

#include "app/MatchWindows.h"
#include "app/ReportWindows.h"
#include "app/SafekeepingWindows.h"
#include "app/ScorecardDisplay.h"
#include "app/TVObject.h"
#include "app/fmAbout.h"
#include "app/fmMaintainPreferences.h"
#include "clock/fmBrowseCalendar.h"
#include "data/DatabaseFiles.h"
#include "data/dmCricket.h"
#include "safekeeping/dmUpgrade.h"
#include "interchange/CricsheetImport.h"
#include "interchange/fmImportCricsheet.h"
#include "scorecard/fmCongratulations.h"
#include "setup/fmBrowseClub.h"
#include "setup/fmBrowseDismissal.h"
#include "setup/fmBrowseEvent.h"
#include "setup/fmBrowseInningsState.h"
#include "setup/fmBrowseMatchType.h"
#include "setup/fmBrowsePlayer.h"
#include "setup/fmBrowseResult.h"
#include "setup/fmBrowseUmpire.h"
#include "setup/fmBrowseVenue.h"
#include "shell/InningsWatch.h"

namespace th {

// ---- File -----------------------------------------------------------------------------------
void TfrmMain::OfferSamples(const QString& folder) {
  if (!dfmCricket_) return;
  const QStringList files =
      SampleMatchFiles(folder.isEmpty() ? SampleFolders(QCoreApplication::applicationDirPath()) : QStringList{folder});
  if (files.isEmpty()) return;
  try {
    Query matches(dfmCricket_->dbCricket, QStringLiteral("select count(*) from MATCH"));
    matches.open();
    if (matches.fieldByIndex(0).asInt() > 0) return;
  } catch (const DatabaseError&) {
    return;
  }
  if (!prompter_.question(QStringLiteral("This is a new database. Load the %1 sample matches of the 2007 World Cup?").arg(files.size())))
    return;
  TfrmImportCricsheet w(*dfmCricket_, prompter_, this);
  const int loaded = w.ImportFiles(files);
  if (w.Imported() && tvObject_) tvObject_->LoadSeasons();
  prompter_.information(QStringLiteral("%1 sample matches loaded; delete them from the navigator when you no longer need them.").arg(loaded));
}

void TfrmMain::mnuImportCricsheetClick() {
  if (!dfmCricket_) return;
  TfrmImportCricsheet w(*dfmCricket_, prompter_, this);
  w.exec();
  if (w.Imported() && tvObject_) tvObject_->LoadSeasons();
}

void TfrmMain::mnuPrinterSetupClick() {
  // Qt's print dialog is the one that chooses the printer and its properties on Linux; here it
  // only sets the printer up, so its accepting button says OK rather than Print.
  QPrintDialog dialog(&printer(), this);
  dialog.setObjectName(QStringLiteral("dlgPrinterSetup"));
  dialog.setWindowTitle(QStringLiteral("Printer Setup"));
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
  if (auto* box = dialog.findChild<QDialogButtonBox*>())
    if (QPushButton* ok = box->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
  dialog.exec();
}

void TfrmMain::mnuExitClick() { close(); }

// ---- Maintenance ----------------------------------------------------------------------------
template <class W>
void TfrmMain::OpenList() {
  if (!dfmCricket_) return;
  W w(dfmCricket_->dbCricket, prompter_, this);
  w.Open({}, {}, true);
  w.exec();
}

void TfrmMain::mnuClubClick() { OpenList<TfrmBrowseClub>(); }
void TfrmMain::mnuVenueClick() { OpenList<TfrmBrowseVenue>(); }

void TfrmMain::mnuPlayerClick() {
  OpenList<TfrmBrowsePlayer>();
  if (dfmCricket_) reopenIfOpen(dfmCricket_->qryBatters);
}

void TfrmMain::mnuMatchTypeClick() { OpenList<TfrmBrowseMatchType>(); }
void TfrmMain::mnuEventClick() { OpenList<TfrmBrowseEvent>(); }
void TfrmMain::mnuInningsStateClick() { OpenList<TfrmBrowseInningsState>(); }
void TfrmMain::mnuResultClick() { OpenList<TfrmBrowseResult>(); }
void TfrmMain::mnuDismissalClick() { OpenList<TfrmBrowseDismissal>(); }

void TfrmMain::mnuUmpireClick() {
  OpenList<TfrmBrowseUmpire>();
  if (dfmCricket_) reopenIfOpen(dfmCricket_->qryUmpire);
}

void TfrmMain::mnuCalendarClick() { OpenList<TfrmBrowseCalendar>(); }

void TfrmMain::mnuPreferencesClick() {
  if (!dfmCricket_) return;
  {
    TfrmMaintainPreferences w(*dfmCricket_, prompter_, this);
    w.exec();
  }
  PreferencesChanged();
}

void TfrmMain::PreferencesChanged() {
  if (!display_) return;
  display_->LayoutGrids();
  for (QWidget* g : {static_cast<QWidget*>(grdBatsmen), static_cast<QWidget*>(grdWickets), static_cast<QWidget*>(grdBowlers)})
    g->update();
  if (!InningsSelected()) return;
  QCoreApplication::processEvents();
  RefreshInnings(0, true);
}

// ---- Tools ----------------------------------------------------------------------------------
void TfrmMain::mnuBackupClick() {
  if (windows.Backup) windows.Backup();
}

void TfrmMain::mnuRestoreClick() {
  if (!windows.Restore) return;
  // The restore replaces the database file: nothing may hold it open meanwhile.
  if (display_) display_->Clear();
  const QString database = dfmCricket_ ? dfmCricket_->dbCricket.databaseName() : QString();
  CloseDown();
  // Still the program's while the restore window is open: another program that took it meanwhile
  // would make the restore refuse, and the program could not open its database again.
  FileHold kept;
  if (!database.isEmpty() && !isServerDatabase(database)) kept.take(database);
  if (windows.Restore()) {
    prompter_.warning(kRestartAfterRestore);
    close();
    return;
  }
  // Not restored: the program carries on as after start-up.
  kept.release();
  OpenSession();
}

void TfrmMain::mnuExportClick() {
  if (SelectedLevel() != nlMatch) {
    prompter_.information(kSelectMatchToExport);
    return;
  }
  if (windows.ExportMatch) windows.ExportMatch(SelectedKey());
}

void TfrmMain::mnuImportClick() {
  if (!windows.ImportMatch) return;
  windows.ImportMatch();
  if (dfmCricket_) reopenIfOpen(dfmCricket_->qryCalendar);
}

// ---- Help -----------------------------------------------------------------------------------
void TfrmMain::mnuHelpOnScoringClick() {
  if (windows.HelpOnScoring) windows.HelpOnScoring();
}

void TfrmMain::mnuTipOfTheDayClick() { ShowTips(); }

void TfrmMain::mnuHomePageClick() { QDesktopServices::openUrl(QUrl(HomePage)); }

void TfrmMain::mnuAboutClick() {
  TfrmAbout w(this);
  w.exec();
}

}  // namespace th
