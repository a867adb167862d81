#include "app/SafekeepingWindows.h"

#include <QApplication>

#include "widgets/fmHelpContext.h"
#include "app/fmMain.h"
#include "app/fmTip.h"
#include "safekeeping/fmDBBackup.h"
#include "safekeeping/fmDBRestore.h"

namespace th {

void HandSafekeepingWindows(TfrmMain& main, Prompter& prompter) {
  TfrmMain* m = &main;
  Prompter* p = &prompter;
  main.windows.Backup = [m, p] { TfrmDBBackup::Execute(*p, m); };
  main.windows.Restore = [m, p] { return TfrmDBRestore::Execute(*p, m); };
  main.windows.TipOfTheDay = [m] { TfrmTip::Execute(m); };
  main.windows.HelpOnScoring = [] { ShowHelpPage(QStringLiteral("intro.htm")); };
  // F1 anywhere in the program, for as long as the main window lives.
  if (auto* app = QCoreApplication::instance()) app->installEventFilter(new THelpKeyFilter(&main));
}

}  // namespace th
