#pragma once
// "Browse Innings Player": one side's players of an innings, in batting order (the batting team)
// or bowling order (the bowling team). Filled from the squad the first time it is opened.
#include "setup/fmBrowseMatchPlayer.h"

namespace th {

class TfrmBrowseTeamPlayer : public TfrmBrowseMatchPlayer {
  Q_OBJECT
 public:
  // Play started once this innings has an over.
  TfrmBrowseTeamPlayer(TdfmCricket& dm, int rfInnings, int rfTeam, bool batting, bool playStarted,
                       QWidget* parent = nullptr);

 protected:
  QDialog* createMember() override;
  void runCopy() override;
  void runBulk() override;
};

}  // namespace th
