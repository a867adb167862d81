#pragma once
// Umpires, known by first and last name.
#include "widgets/fmBrowse.h"
#include "widgets/fmMaintain.h"

namespace th {

class TfrmMaintainUmpire : public TfrmMaintain {
  Q_OBJECT
 public:
  explicit TfrmMaintainUmpire(ReferenceList& list, QWidget* parent = nullptr);
  QLineEdit* txFirstName;
  QLineEdit* txLastName;
};

class TfrmBrowseUmpire : public TfrmBrowse {
  Q_OBJECT
 public:
  explicit TfrmBrowseUmpire(Connection& conn, Prompter& prompter, QWidget* parent = nullptr);

 protected:
  TfrmMaintain* createMaintain() override;
};

}  // namespace th
