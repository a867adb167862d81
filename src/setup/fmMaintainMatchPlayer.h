#pragma once
// "Match Player": one squad member — the player (from the club's earlier players, or every
// active player with "All"), the batting position and the responsibilities. The innings team's
// member window derives from it.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "widgets/Lookup.h"
#include "setup/TeamRules.h"
#include "widgets/fmFields.h"

namespace th {

class TfrmMaintainMatchPlayer : public QDialog {
  Q_OBJECT
 public:
  // Edits the list's current row, which the opener has put into insert or edit state.
  TfrmMaintainMatchPlayer(TeamList& list, QWidget* parent = nullptr);

  bool Save();

  QComboBox* cboPlayer;
  QToolButton* btnPlayer;
  QCheckBox* chkAll;
  QLabel* lblHint;
  QLabel* lblBattingPos;
  QLineEdit* txBattingPos;
  QLabel* lblBowlingPos = nullptr;
  QLineEdit* txBowlingPos = nullptr;
  QGroupBox* grpResponsibilities;
  QCheckBox* chkSubstitute;
  QCheckBox* chkCaptain;
  QCheckBox* chkViceCaptain;
  QCheckBox* chkWicketKeeper;
  QPushButton* btnOK;
  QPushButton* btnApply;
  QPushButton* btnClose;

 public slots:
  void btnOKClick();
  void btnApplyClick();
  void btnCloseClick();
  void btnPlayerClick();
  void chkAllClick();
  void reject() override;

 protected:
  void showEvent(QShowEvent* e) override;
  // Enables the position edits for the substitute flag and the list's mode.
  void applySubstitute();

  TeamList& list_;
  TFieldBinder* fields_;

 private:
  void tick(Responsibility which, QCheckBox* box);
  void reloadPlayers();
  void prepareRow();

  Query qryClubPlayers_;
  Query qryActivePlayers_;
  bool prepared_ = false;
};

}  // namespace th
