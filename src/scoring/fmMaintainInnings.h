#pragma once
// "Maintain Innings": which team bats and which bowls, the innings number, umpires, the end the
// first over is bowled from, the state, a note, the innings' clock (computer time against match
// time, pause and set), the summary flag and the target. A new innings also gets both innings
// teams from the squads.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <functional>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QToolButton>
#include <memory>

class QPrinter;

#include "scoring/InningsEnd.h"
#include "scoring/InningsRules.h"
#include "widgets/fmFields.h"

namespace th {

class TdfmCricket;

class TfrmMaintainInnings : public QDialog {
  Q_OBJECT
 public:
  TfrmMaintainInnings(TdfmCricket& dm, QWidget* parent = nullptr);
  ~TfrmMaintainInnings() override;

  // An innings of the match (0: a new one). False when the key is not an innings of the match.
  bool Open(int rfInnings, int rfMatch);
  // A new innings' batting and bowling teams, set before the window is shown.
  void SetSides(int battingTeam, int bowlingTeam);
  // The field Select fills with the innings key; shows the Select button.
  void SetSelectTarget(int* target);
  // A new innings proposed after the last one closed: its sides, umpires, end, number and target
  // put in, to be saved as they are or changed.
  void Prefill(const NextInnings& next);
  bool Save();
  // The innings' event log (innings, the match's end date, the innings' start time); without it
  // the Event button stays disabled.
  std::function<void(int rfInnings, TDateTime matchEnd, TDateTime inningsStart)> Event;

  InningsSetup& setup() { return *setup_; }
  // The printer the innings lists' team lists go to (the main window's).
  void setPrinter(QPrinter* printer) { printer_ = printer; }

  QSpinBox* intInnings;
  QComboBox* cboUmpireFirst;
  QToolButton* btnUmpireFirst;
  QComboBox* cboUmpireSecond;
  QToolButton* btnUmpireSecond;
  QComboBox* cboTeamBatting;
  QToolButton* btnTeamBatting;
  QPushButton* btnBatters;
  QCheckBox* chkTeam_batting;
  QComboBox* cboTeamBowling;
  QToolButton* btnTeamBowling;
  QPushButton* btnBowlers;
  QCheckBox* chkTeam_Bowling;
  QComboBox* cboVenueEnd;
  QToolButton* btnVenueEnd;
  QComboBox* cboState;
  QToolButton* btnState;
  QPlainTextEdit* DBMemo1;
  QGroupBox* grpSynchronize;
  QCheckBox* chkStopClock;
  QCheckBox* chkSetClock;
  TDateEditor* dtComputerDate;
  QTimeEdit* dtComputerTime;
  TDateEditor* dtInningsDate;
  QTimeEdit* dtInningsTime;
  TDateEditor* dtSetClockDate;
  QTimeEdit* dtSetClockTime;
  QPushButton* btnComputer;
  QPushButton* btnInnings;
  QCheckBox* chkSummary;
  QCheckBox* chkDraft;
  QGroupBox* grpTarget;
  QSpinBox* txttargetScore;
  QSpinBox* txtTargetOvers;
  QPushButton* btnClear;
  QPushButton* btnOK;
  QPushButton* btnClose;
  QPushButton* btnApply;
  QPushButton* btnEvent;
  QPushButton* btnSelect;

 public slots:
  void btnOKClick();
  void btnCloseClick();
  void btnApplyClick();
  void btnSelectClick();
  void btnComputerClick();
  void btnInningsClick();
  void btnClearClick();
  void chkStopClockClick();
  void chkSetClockClick();
  void btnUmpireFirstClick();
  void btnUmpireSecondClick();
  void btnTeamBattingClick();
  void btnTeamBowlingClick();
  void btnBattersClick();
  void btnBowlersClick();
  void btnVenueEndClick();
  void btnStateClick();
  void reject() override;

 protected:
  void showEvent(QShowEvent* e) override;
  // Delete or Esc in the state box clears the state (a state set by mistake would lock the
  // innings for good).
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void reloadLists();
  void load();
  void showClock(TDateTime clock);
  void applyLock();
  void applySetClock();
  void changed();
  void updateButtons();
  void refreshPlayersCreated();
  InningsClockEntries entries() const;
  void pickUmpire(const QString& field);
  void pickTeam(const QString& field, QComboBox* combo);
  void openPlayers(bool batting);
  // `stored` turns the value shown into the value stored (none: the same).
  void bindSpin(QSpinBox* s, const QString& column, int (*stored)(int) = nullptr);

  TdfmCricket& dm_;
  std::unique_ptr<InningsSetup> setup_;
  TFieldBinder* fields_;
  int* selectTarget_ = nullptr;
  QPrinter* printer_ = nullptr;
  bool loading_ = false;
};

}  // namespace th
