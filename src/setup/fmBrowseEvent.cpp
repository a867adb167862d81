#include "setup/fmBrowseEvent.h"
#include "setup/ReferenceRules.h"

namespace th {

TfrmMaintainEvent::TfrmMaintainEvent(ReferenceList& list, QWidget* parent) : TfrmMaintain(list, parent) {
  setObjectName(QStringLiteral("frmMaintainEvent"));
}

TfrmBrowseEvent::TfrmBrowseEvent(Connection& conn, Prompter& prompter, QWidget* parent)
    : TfrmBrowse(conn, prompter, eventTable(), parent) {
  setObjectName(QStringLiteral("frmBrowseEvent"));
}

TfrmMaintain* TfrmBrowseEvent::createMaintain() { return new TfrmMaintainEvent(list(), this); }

}  // namespace th
