#pragma once
// "Select Innings Players": the bulk selection of an innings list.
#include "setup/fmBulkSelectMatchPlayers.h"

namespace th {

class TfrmBulkSelectTeamPlayers : public TfrmBulkSelectMatchPlayers {
  Q_OBJECT
 public:
  TfrmBulkSelectTeamPlayers(TeamList& list, QWidget* parent = nullptr);
};

}  // namespace th
