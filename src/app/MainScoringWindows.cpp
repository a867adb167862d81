// The main window's ball-by-ball scoring windows: ball entry, Edit Bowler, batsman's times.
#include "app/ScorecardDisplay.h"
#include "app/fmMain.h"
#include "data/dmCricket.h"
#include "scorecard/ScorecardEngine.h"
#include "scoring/fmBall.h"

namespace th {

void TfrmMain::InstallScoringWindows() {
  windows.BallEntry = [this](int rfInnings, int rfOver, const QString& overText, int rfBowler) {
    if (!dfmCricket_ || !display_) return;
    TfrmBall frm(*dfmCricket_, prompter_, this);
    frm.RefreshCard = [this, rfInnings](int writeBack) { display_->Refresh(rfInnings, writeBack); };
    frm.ResetTimes = [this] { display_->Engine().ResetBatsmenTimes(); };
    frm.Open(rfInnings, rfOver, overText, rfBowler);
    frm.exec();
  };
}

}  // namespace th
