#include "setup/fmMaintainGrade.h"

#include "setup/ReferenceRules.h"

namespace th {

TfrmMaintainGrade::TfrmMaintainGrade(Dataset& qryGrade, Prompter& prompter, QWidget* parent)
    : TfrmMaintain(qryGrade, prompter, QStringLiteral("rfGrade"), QStringLiteral("GRADE"), parent) {
  setObjectName(QStringLiteral("frmMaintainGrade"));
  setWindowTitle(QStringLiteral("Grade"));
  txGradeName = addText(QStringLiteral("Grade:"), QStringLiteral("txGradeName"), QStringLiteral("txGradeName"), true);
  btnCancel = btnClose;
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnCancel->setText(QStringLiteral("&Cancel"));
}

bool TfrmMaintainGrade::Open(int rfGrade, int rfSeason) {
  dataset().setParam(QStringLiteral("rfSeason"), Value(rfSeason));
  const bool ok = beginRowEdit(dataset(), QStringLiteral("rfGrade"), rfGrade, QStringLiteral("rfSeason"), rfSeason);
  reload();
  btnApply->setEnabled(false);
  return ok;
}

bool TfrmMaintainGrade::writeRow(const QString& keyColumn, const QString& table) {
  return saveRow(dataset(), keyColumn, table, prompter());
}

}  // namespace th
