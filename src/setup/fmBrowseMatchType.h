#pragma once
// Match types: the limits and extras rules of a kind of match.
#include "widgets/fmBrowse.h"
#include "widgets/fmMaintain.h"

namespace th {

class TfrmMaintainMatchType : public TfrmMaintain {
  Q_OBJECT
 public:
  explicit TfrmMaintainMatchType(ReferenceList& list, QWidget* parent = nullptr);

  QLineEdit* txMaxOvers;
  QLineEdit* txMaxOversPerBowler;
  QLineEdit* txRunsPerNoBall;
  QLineEdit* txRunsPerWide;
  QLineEdit* txMaxPlayer;
  QCheckBox* chkDisplayFreeHit;
  QCheckBox* chkLimitedOvers;
  QLineEdit* txDlsG50;

 protected:
  // Every failing check is shown in turn; the save goes ahead only when none failed.
  bool checkRules() override;
};

class TfrmBrowseMatchType : public TfrmBrowse {
  Q_OBJECT
 public:
  explicit TfrmBrowseMatchType(Connection& conn, Prompter& prompter, QWidget* parent = nullptr);

 protected:
  TfrmMaintain* createMaintain() override;
};

}  // namespace th
