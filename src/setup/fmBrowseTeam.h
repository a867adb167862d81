#pragma once
// "Browse Team": the two teams of a match, to pick the batting or bowling team of an innings and
// to record a team's result and points in "Maintain Team".
#include <QComboBox>
#include <QLineEdit>

#include "widgets/fmBrowse.h"
#include "widgets/fmMaintain.h"

namespace th {

class TdfmCricket;

class TfrmMaintainTeam : public TfrmMaintain {
  Q_OBJECT
 public:
  TfrmMaintainTeam(ReferenceList& list, QWidget* parent = nullptr);

  QComboBox* cboResult;
  QLineEdit* txPoints;

 protected:
  bool writeRow(const QString& keyColumn, const QString& table) override;
  void showEvent(QShowEvent* e) override;

 private:
  ReferenceList& teams_;
  Query qryResult_;
};

class TfrmBrowseTeam : public TfrmBrowse {
  Q_OBJECT
 public:
  TfrmBrowseTeam(TdfmCricket& dm, int rfMatch, QWidget* parent = nullptr);

 protected:
  TfrmMaintain* createMaintain() override;
};

}  // namespace th
