#include "app/MatchWindows.h"

#include "app/fmMain.h"
#include "data/dmCricket.h"
#include "scoring/fmMaintainInnings.h"
#include "setup/fmBrowseTeamPlayer.h"
#include "setup/fmMaintainMatch.h"
#include "setup/fmMaintainPlayerDirect.h"

namespace th {

namespace {
bool inningsHasOver(TdfmCricket& dm, int rfInnings) {
  Query q(dm.dbCricket, QStringLiteral("select first 1 O.rfOver from Over O where O.rfInnings = :rfInnings"));
  q.setParam(QStringLiteral("rfInnings"), Value(rfInnings));
  q.open();
  return !q.isEmpty();
}
}  // namespace

void HandMatchWindows(TfrmMain& main) {
  TfrmMain* w = &main;
  main.windows.Match = [w](int rfMatch, int rfGrade) {
    if (!w->dfmCricket()) return;
    TfrmMaintainMatch f(*w->dfmCricket(), w);
    f.setPrinter(&w->printer());
    if (f.Open(rfMatch, rfGrade)) f.exec();
  };
  main.windows.Innings = [w](int rfInnings, int rfMatch) {
    if (!w->dfmCricket()) return;
    TfrmMaintainInnings f(*w->dfmCricket(), w);
    f.setPrinter(&w->printer());
    if (f.Open(rfInnings, rfMatch)) f.exec();
  };
  main.windows.InningsTeam = [w](int rfInnings, int rfTeam, bool batting) {
    TdfmCricket* dm = w->dfmCricket();
    if (!dm) return;
    TfrmBrowseTeamPlayer f(*dm, rfInnings, rfTeam, batting, inningsHasOver(*dm, rfInnings), w);
    f.setPrinter(&w->printer());
    f.exec();
  };
  main.windows.InningsPlayer = [w](int rfTeamPlayer) {
    if (!w->dfmCricket()) return;
    TfrmMaintainPlayerDirect::Run(*w->dfmCricket(), rfTeamPlayer, false, w);
  };
}

}  // namespace th
