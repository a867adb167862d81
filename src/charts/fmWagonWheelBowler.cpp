#include "charts/fmWagonWheelBowler.h"

#include <QLineEdit>

namespace th {

TfrmWagonWheelBowler::TfrmWagonWheelBowler(TdfmCricket& dm, Prompter& prompter, QPrinter* printer, QWidget* parent)
    : TfrmWagonWheel(true, dm, prompter, printer, parent) {}

void TfrmWagonWheelBowler::SetUp(int rfInnings, int rfTeamPlayer, const QString& oversBowled,
                                 const TMatchDetails& details, const QString& name) {
  TfrmWagonWheel::SetUp(rfInnings, rfTeamPlayer, details, name);
  oversBowled_ = oversBowled;
  txOversBowled->setText(oversBowled);
}

}  // namespace th
