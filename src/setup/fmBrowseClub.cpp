#include "setup/fmBrowseClub.h"
#include "setup/ReferenceRules.h"

namespace th {

TfrmMaintainClub::TfrmMaintainClub(ReferenceList& list, QWidget* parent) : TfrmMaintain(list, parent) {
  setObjectName(QStringLiteral("frmMaintainClub"));
  txPresident = addText(QStringLiteral("Manager:"), QStringLiteral("txPresident"), QStringLiteral("txPresident"), false);
}

TfrmBrowseClub::TfrmBrowseClub(Connection& conn, Prompter& prompter, QWidget* parent)
    : TfrmBrowse(conn, prompter, clubTable(), parent) {
  setObjectName(QStringLiteral("frmBrowseClub"));
}

TfrmMaintain* TfrmBrowseClub::createMaintain() { return new TfrmMaintainClub(list(), this); }

}  // namespace th
