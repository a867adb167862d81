#include "setup/fmBrowseInningsState.h"
#include "setup/ReferenceRules.h"

namespace th {

TfrmMaintainInningsState::TfrmMaintainInningsState(ReferenceList& list, QWidget* parent) : TfrmMaintain(list, parent) {
  setObjectName(QStringLiteral("frmMaintainInningsState"));
}

TfrmBrowseInningsState::TfrmBrowseInningsState(Connection& conn, Prompter& prompter, QWidget* parent)
    : TfrmBrowse(conn, prompter, inningsStateTable(), parent) {
  setObjectName(QStringLiteral("frmBrowseInningsState"));
}

TfrmMaintain* TfrmBrowseInningsState::createMaintain() { return new TfrmMaintainInningsState(list(), this); }

}  // namespace th
