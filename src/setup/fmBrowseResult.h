#pragma once
// Results of a match for a team.
#include "widgets/fmBrowse.h"
#include "widgets/fmMaintain.h"

namespace th {

class TfrmMaintainResult : public TfrmMaintain {
  Q_OBJECT
 public:
  explicit TfrmMaintainResult(ReferenceList& list, QWidget* parent = nullptr);
};

class TfrmBrowseResult : public TfrmBrowse {
  Q_OBJECT
 public:
  explicit TfrmBrowseResult(Connection& conn, Prompter& prompter, QWidget* parent = nullptr);

 protected:
  TfrmMaintain* createMaintain() override;
};

}  // namespace th
