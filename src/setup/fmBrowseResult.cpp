#include "setup/fmBrowseResult.h"
#include "setup/ReferenceRules.h"

namespace th {

TfrmMaintainResult::TfrmMaintainResult(ReferenceList& list, QWidget* parent) : TfrmMaintain(list, parent) {
  setObjectName(QStringLiteral("frmMaintainResult"));
}

TfrmBrowseResult::TfrmBrowseResult(Connection& conn, Prompter& prompter, QWidget* parent)
    : TfrmBrowse(conn, prompter, resultTable(), parent) {
  setObjectName(QStringLiteral("frmBrowseResult"));
}

TfrmMaintain* TfrmBrowseResult::createMaintain() { return new TfrmMaintainResult(list(), this); }

}  // namespace th
