#include "setup/fmMaintainTeamPlayer.h"

namespace th {

TfrmMaintainTeamPlayer::TfrmMaintainTeamPlayer(TeamList& list, QWidget* parent) : TfrmMaintainMatchPlayer(list, parent) {
  setObjectName(QStringLiteral("frmMaintainTeamPlayer"));
  setWindowTitle(QStringLiteral("Team Player"));
}

}  // namespace th
