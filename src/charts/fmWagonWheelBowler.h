#pragma once
// The bowler's wagon wheel: every delivery of one bowler on the field (a left-hander's strokes
// mirrored, so all read as a right-hander's), his ball-by-ball record in letters with the runs he
// conceded, and a strip of the innings with his overs in his own colour.
#include "charts/fmWagonWheel.h"

namespace th {

class TfrmWagonWheelBowler : public TfrmWagonWheel {
  Q_OBJECT
 public:
  TfrmWagonWheelBowler(TdfmCricket& dm, Prompter& prompter, QPrinter* printer, QWidget* parent = nullptr);

  // Also puts the bowler's overs text of the bowling grid into "Overs Bowled:" unchanged.
  void SetUp(int rfInnings, int rfTeamPlayer, const QString& oversBowled, const TMatchDetails& details,
             const QString& name);

  QComboBox*& cboBowler = cboPlayer;
  QLineEdit*& txOversBowled = txBallsFaced;
};

}  // namespace th
