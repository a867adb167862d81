#include "setup/fmMaintainSeason.h"

#include "setup/ReferenceRules.h"

namespace th {

TfrmMaintainSeason::TfrmMaintainSeason(Dataset& qrySeason, Prompter& prompter, QWidget* parent)
    : TfrmMaintain(qrySeason, prompter, QStringLiteral("rfSeason"), QStringLiteral("SEASON"), parent) {
  setObjectName(QStringLiteral("frmMaintainSeason"));
  setWindowTitle(QStringLiteral("Season"));
  txYearPlayed = addText(QStringLiteral("Year:"), QStringLiteral("txYearPlayed"), QStringLiteral("txYearPlayed"), true);
  btnCancel = btnClose;
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnCancel->setText(QStringLiteral("&Cancel"));
}

bool TfrmMaintainSeason::Open(int rfSeason) {
  const bool ok = beginRowEdit(dataset(), QStringLiteral("rfSeason"), rfSeason);
  reload();
  btnApply->setEnabled(false);
  return ok;
}

// The season's message has no full stop, unlike every other window's.
QString TfrmMaintainSeason::mandatoryMessage() const {
  return QStringLiteral("A Mandatory field is empty. Please enter a value in the field");
}

bool TfrmMaintainSeason::writeRow(const QString& keyColumn, const QString& table) {
  return saveRow(dataset(), keyColumn, table, prompter());
}

}  // namespace th
