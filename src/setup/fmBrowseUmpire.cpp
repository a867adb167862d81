#include "setup/fmBrowseUmpire.h"
#include "setup/ReferenceRules.h"

namespace th {

TfrmMaintainUmpire::TfrmMaintainUmpire(ReferenceList& list, QWidget* parent) : TfrmMaintain(list, parent) {
  setObjectName(QStringLiteral("frmMaintainUmpire"));
  hideCodeFields();
  txFirstName = addText(QStringLiteral("First Name:"), QStringLiteral("txFirstName"), QStringLiteral("txFirstName"), true);
  txLastName = addText(QStringLiteral("Last Name:"), QStringLiteral("txLastName"), QStringLiteral("txLastName"), true);
}

TfrmBrowseUmpire::TfrmBrowseUmpire(Connection& conn, Prompter& prompter, QWidget* parent)
    : TfrmBrowse(conn, prompter, umpireTable(), parent) {
  setObjectName(QStringLiteral("frmBrowseUmpire"));
}

TfrmMaintain* TfrmBrowseUmpire::createMaintain() { return new TfrmMaintainUmpire(list(), this); }

}  // namespace th
