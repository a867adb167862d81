#pragma once
// Methods of dismissal. Codes 1 to 13 carry the scoring rules: they can be renamed but never
// removed, and no code is added.
#include "widgets/fmBrowse.h"
#include "widgets/fmMaintain.h"

namespace th {

class TfrmMaintainDismissal : public TfrmMaintain {
  Q_OBJECT
 public:
  explicit TfrmMaintainDismissal(ReferenceList& list, QWidget* parent = nullptr);
};

class TfrmBrowseDismissal : public TfrmBrowse {
  Q_OBJECT
 public:
  explicit TfrmBrowseDismissal(Connection& conn, Prompter& prompter, QWidget* parent = nullptr);

 protected:
  TfrmMaintain* createMaintain() override;
};

}  // namespace th
