#include "setup/fmBrowseDismissal.h"
#include "setup/ReferenceRules.h"

namespace th {

TfrmMaintainDismissal::TfrmMaintainDismissal(ReferenceList& list, QWidget* parent) : TfrmMaintain(list, parent) {
  setObjectName(QStringLiteral("frmMaintainDismissal"));
}

TfrmBrowseDismissal::TfrmBrowseDismissal(Connection& conn, Prompter& prompter, QWidget* parent)
    : TfrmBrowse(conn, prompter, dismissalTable(), parent) {
  setObjectName(QStringLiteral("frmBrowseDismissal"));
}

TfrmMaintain* TfrmBrowseDismissal::createMaintain() { return new TfrmMaintainDismissal(list(), this); }

}  // namespace th
