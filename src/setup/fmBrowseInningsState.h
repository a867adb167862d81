#pragma once
// How an innings ended.
#include "widgets/fmBrowse.h"
#include "widgets/fmMaintain.h"

namespace th {

class TfrmMaintainInningsState : public TfrmMaintain {
  Q_OBJECT
 public:
  explicit TfrmMaintainInningsState(ReferenceList& list, QWidget* parent = nullptr);
};

class TfrmBrowseInningsState : public TfrmBrowse {
  Q_OBJECT
 public:
  explicit TfrmBrowseInningsState(Connection& conn, Prompter& prompter, QWidget* parent = nullptr);

 protected:
  TfrmMaintain* createMaintain() override;
};

}  // namespace th
