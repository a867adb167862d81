#pragma once
// "Team Player": one member of an innings team, with the position of the list's mode (batting or
// bowling) and the responsibilities.
#include "setup/fmMaintainMatchPlayer.h"

namespace th {

class TfrmMaintainTeamPlayer : public TfrmMaintainMatchPlayer {
  Q_OBJECT
 public:
  TfrmMaintainTeamPlayer(TeamList& list, QWidget* parent = nullptr);
};

}  // namespace th
