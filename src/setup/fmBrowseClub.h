#pragma once
// Clubs: code, name and manager.
#include "widgets/fmBrowse.h"
#include "widgets/fmMaintain.h"

namespace th {

class TfrmMaintainClub : public TfrmMaintain {
  Q_OBJECT
 public:
  explicit TfrmMaintainClub(ReferenceList& list, QWidget* parent = nullptr);
  QLineEdit* txPresident;
};

class TfrmBrowseClub : public TfrmBrowse {
  Q_OBJECT
 public:
  explicit TfrmBrowseClub(Connection& conn, Prompter& prompter, QWidget* parent = nullptr);

 protected:
  TfrmMaintain* createMaintain() override;
};

}  // namespace th
