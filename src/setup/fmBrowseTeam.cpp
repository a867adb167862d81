#include "setup/fmBrowseTeam.h"

#include <QDoubleValidator>
#include <QShowEvent>

#include "data/dmCricket.h"
#include "widgets/Lookup.h"
#include "setup/TeamRules.h"

namespace th {

TfrmMaintainTeam::TfrmMaintainTeam(ReferenceList& list, QWidget* parent)
    : TfrmMaintain(list, parent), teams_(list), qryResult_(list.connection(), TeamResultSql()) {
  setObjectName(QStringLiteral("frmMaintainTeam"));
  hideCodeFields();
  cboResult = addPick(QStringLiteral("Result:"), QStringLiteral("cboResult"), QStringLiteral("rfResult"),
                      ReadLookup(qryResult_, QStringLiteral("rfResult"), QStringLiteral("txDescription")), false);
  txPoints = new QLineEdit(this);
  txPoints->setObjectName(QStringLiteral("txPoints"));
  txPoints->setMaximumWidth(scaledPixels(this, 90));
  txPoints->setAlignment(Qt::AlignRight);
  auto* validator = new QDoubleValidator(-9999, 9999, 2, txPoints);
  validator->setNotation(QDoubleValidator::StandardNotation);
  validator->setLocale(QLocale::c());
  txPoints->setValidator(validator);
  paintEditor(txPoints, EditorLook::Optional);
  addRow(QStringLiteral("Points:"), txPoints);
  connect(txPoints, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (fields().beforeChange) fields().beforeChange();
    if (dataset().state() == Dataset::State::Browse) return;
    bool ok = false;
    const double v = t.toDouble(&ok);
    dataset().setField(QStringLiteral("nmPoints"), ok ? Value(v) : Value());
    btnApply->setEnabled(true);
  });
}

void TfrmMaintainTeam::showEvent(QShowEvent* e) {
  TfrmMaintain::showEvent(e);
  const Value v = dataset().field(QStringLiteral("nmPoints"));
  txPoints->setText(v.isNull() ? QString() : QString::number(v.asDouble()));
}

bool TfrmMaintainTeam::writeRow(const QString& keyColumn, const QString& table) {
  SaveOptions o;
  o.failureText = QStringLiteral("Could Not Save Changes - ");
  o.reread = true;
  // The team window reports a refusal in its own words.
  auto kept = std::exchange(teams_.qryTemplate.onUpdateError, nullptr);
  const bool ok = saveRow(dataset(), keyColumn, table, prompter(), o);
  teams_.qryTemplate.onUpdateError = kept;
  return ok;
}

TfrmBrowseTeam::TfrmBrowseTeam(TdfmCricket& dm, int rfMatch, QWidget* parent)
    : TfrmBrowse(dm.dbCricket, dm.prompter(), teamTable(), parent) {
  setObjectName(QStringLiteral("frmBrowseTeam"));
  qryTemplate.setParam(QStringLiteral("rfMatch"), Value(rfMatch));
  btnSelect->setText(QStringLiteral("&Select"));
  btnSearch->setText(QStringLiteral("Searc&h"));
}

TfrmMaintain* TfrmBrowseTeam::createMaintain() { return new TfrmMaintainTeam(list(), this); }

}  // namespace th
