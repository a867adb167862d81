#include "app/fmChartCommands.h"

#include "app/fmMain.h"
#include "charts/fmOversChart.h"
#include "charts/fmWagonWheel.h"
#include "charts/fmWagonWheelBowler.h"

namespace th {

void InstallChartWindows(TfrmMain& main, Prompter& prompter) {
  TfrmMain* m = &main;
  Prompter* p = &prompter;
  // Each window is made for one player or innings, shown modally and freed when it closes.
  main.windows.BatterWagonWheel = [m, p](int rfInnings, int rfBatter, const TMatchDetails& details, const QString& name) {
    if (!m->dfmCricket()) return;
    TfrmWagonWheel w(*m->dfmCricket(), *p, &m->printer(), m);
    w.SetUp(rfInnings, rfBatter, details, name);
    w.exec();
  };
  main.windows.BowlerWagonWheel = [m, p](int rfInnings, int rfBowler, const QString& overText,
                                          const TMatchDetails& details, const QString& name) {
    if (!m->dfmCricket()) return;
    TfrmWagonWheelBowler w(*m->dfmCricket(), *p, &m->printer(), m);
    w.SetUp(rfInnings, rfBowler, overText, details, name);
    w.exec();
  };
  main.windows.OversChart = [m, p](const TMatchDetails& details, int rfInnings) {
    if (!m->dfmCricket()) return;
    TfrmOversChart w(*m->dfmCricket(), *p, &m->printer(), m);
    w.SetUp(details, rfInnings);
    w.exec();
  };
  main.UpdateCommands();
}

}  // namespace th
