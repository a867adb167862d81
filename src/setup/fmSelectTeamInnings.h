#pragma once
// "Select Team Innings": copies the active players of an earlier innings list of the same club
// (batting or bowling) into an empty innings list.
#include "setup/fmSelectMatchTeam.h"

namespace th {

class TfrmSelectTeamInnings : public TfrmSelectMatchTeam {
  Q_OBJECT
 public:
  TfrmSelectTeamInnings(TdfmCricket& dm, int rfTeam, int rfInnings, bool batting, QWidget* parent = nullptr);
};

}  // namespace th
