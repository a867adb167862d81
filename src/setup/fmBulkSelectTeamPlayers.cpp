#include "setup/fmBulkSelectTeamPlayers.h"

namespace th {

TfrmBulkSelectTeamPlayers::TfrmBulkSelectTeamPlayers(TeamList& list, QWidget* parent)
    : TfrmBulkSelectMatchPlayers(list, parent) {
  setObjectName(QStringLiteral("frmBulkSelectTeamPlayers"));
  setWindowTitle(QStringLiteral("Select Innings Players"));
}

}  // namespace th
