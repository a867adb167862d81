// The main window's scoring windows: ball entry, summary entry, Edit Bowler, batsman's times.
#include "app/ScorecardDisplay.h"
#include "app/fmMain.h"
#include "data/dmCricket.h"
#include "scorecard/ScorecardEngine.h"
#include "scorecard/fmInningsSummary.h"
#include "scoring/fmBall.h"
#include "scoring/fmMaintainTimes.h"
#include "scoring/fmOver.h"

namespace th {


void TfrmMain::InstallScoringWindows() {
  windows.BallEntry = [this](int rfInnings, int rfOver, const QString& overText, int rfBowler) {
    if (!dfmCricket_ || !display_) return;
    TfrmBall frm(*dfmCricket_, prompter_, this);
    frm.RefreshCard = [this, rfInnings](int writeBack) { display_->Refresh(rfInnings, writeBack); };
    frm.ResetTimes = [this] {
      correctedTimes_.ResetKeepingCorrected(*dfmCricket_, [this] { display_->Engine().ResetBatsmenTimes(); });
    };
    frm.Open(rfInnings, rfOver, overText, rfBowler);
    frm.exec();
  };
  windows.SummaryInnings = [this](int rfInnings, int rfCalendar) {
    if (!dfmCricket_) return;
    TfrmInningsSummary frm(*dfmCricket_, prompter_, this);
    if (frm.Open(rfInnings, rfCalendar)) frm.exec();
  };
  windows.EditBowler = [this](int rfInnings, int rfOver, int rfBowler) {
    if (!dfmCricket_) return;
    TfrmOver frm(*dfmCricket_, prompter_, this);
    frm.Open(rfInnings, rfOver, rfBowler);
    frm.exec();
  };
  windows.BatsmanTime = [this](int rfTeamPlayer) {
    if (!dfmCricket_) return;
    TfrmMaintainTimes frm(*dfmCricket_, prompter_, this);
    frm.onSaved = [this](int key) { correctedTimes_.Mark(key); };
    frm.Open(rfTeamPlayer);
    frm.exec();
  };
}

}  // namespace th
