#pragma once
// Event kinds of the timed notes of an innings.
#include "widgets/fmBrowse.h"
#include "widgets/fmMaintain.h"

namespace th {

class TfrmMaintainEvent : public TfrmMaintain {
  Q_OBJECT
 public:
  explicit TfrmMaintainEvent(ReferenceList& list, QWidget* parent = nullptr);
};

class TfrmBrowseEvent : public TfrmBrowse {
  Q_OBJECT
 public:
  explicit TfrmBrowseEvent(Connection& conn, Prompter& prompter, QWidget* parent = nullptr);

 protected:
  TfrmMaintain* createMaintain() override;
};

}  // namespace th
