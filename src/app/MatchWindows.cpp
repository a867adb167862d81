#include "app/MatchWindows.h"

#include "app/fmMain.h"

#include <algorithm>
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

// The innings window; with a target, its Select button puts the innings there. A new innings may
// come with its sides.
void openInnings(TfrmMain* w, int rfInnings, int rfMatch, int* selectTarget, int battingTeam = 0, int bowlingTeam = 0,
                 QWidget* parent = nullptr) {
  if (!w->dfmCricket()) return;
  TfrmMaintainInnings f(*w->dfmCricket(), parent ? parent : w);
  f.setPrinter(&w->printer());
  f.Event = [w](int innings, TDateTime matchEnd, TDateTime inningsStart) {
    w->InningsEvents(innings, -1, 0, matchEnd, inningsStart);
  };
  if (selectTarget) f.SetSelectTarget(selectTarget);
  if (!f.Open(rfInnings, rfMatch)) return;
  if (battingTeam) f.SetSides(battingTeam, bowlingTeam);
  f.exec();
}
}  // namespace

void HandMatchWindows(TfrmMain& main) {
  TfrmMain* w = &main;
  main.windows.Match = [w](int rfMatch, int rfGrade) {
    if (!w->dfmCricket()) return;
    TfrmMaintainMatch f(*w->dfmCricket(), w);
    f.setPrinter(&w->printer());
    f.FirstInnings = [w, &f](int rfMatch, int batting, int bowling) {
      openInnings(w, 0, rfMatch, nullptr, batting, bowling, &f);
    };
    if (f.Open(rfMatch, rfGrade)) f.exec();
  };
  main.windows.Innings = [w](int rfInnings, int rfMatch) { openInnings(w, rfInnings, rfMatch, nullptr); };
  main.windows.NewInnings = [w](int rfMatch) {
    int chosen = 0;
    openInnings(w, 0, rfMatch, &chosen);
    return chosen;
  };
  main.windows.StartInnings = [w](const NextInnings& next) {
    TdfmCricket* dm = w->dfmCricket();
    if (!dm) return 0;
    std::vector<int> before;
    for (const InningsScore& i : ReadMatchScores(*dm, next.rfMatch)) before.push_back(i.rfInnings);
    TfrmMaintainInnings f(*dm, w);
    f.setPrinter(&w->printer());
    f.Event = [w](int innings, TDateTime matchEnd, TDateTime inningsStart) {
      w->InningsEvents(innings, -1, 0, matchEnd, inningsStart);
    };
    if (!f.Open(0, next.rfMatch)) return 0;
    f.Prefill(next);
    f.exec();
    // The innings the window saved, if it saved one.
    for (const InningsScore& i : ReadMatchScores(*dm, next.rfMatch))
      if (std::find(before.begin(), before.end(), i.rfInnings) == before.end()) return i.rfInnings;
    return 0;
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
