#pragma once
// "Maintain Match": a match of a grade with its clubs, venue, match type, calendar, days, toss and
// notes; the squads of its two teams are reached from here.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <functional>
#include <memory>

class QPrinter;

#include "setup/MatchRules.h"
#include "widgets/fmFields.h"

namespace th {

class TdfmCricket;

class TfrmMaintainMatch : public QDialog {
  Q_OBJECT
 public:
  TfrmMaintainMatch(TdfmCricket& dm, QWidget* parent = nullptr);
  ~TfrmMaintainMatch() override;

  // A match of the grade (0: a new one). False when the key is not in the grade.
  bool Open(int rfMatch, int rfGrade);
  // Checks and writes; true on success (also when there was nothing to write).
  bool Save();

  MatchSetup& setup() { return *setup_; }
  // The printer the squads' team lists go to (the main window's).
  void setPrinter(QPrinter* printer) { printer_ = printer; }

  QComboBox* cboClubHome;
  QToolButton* btnClubHome;
  QComboBox* cboClubOpp;
  QToolButton* btnbClubOpp;
  QComboBox* cboVenue;
  QToolButton* btnVenue;
  QComboBox* cboMatchType;
  QToolButton* btnMatchType;
  QComboBox* cboCalendar;
  QToolButton* SpeedButton4;
  TDateEditor* dtStartDate;
  TDateEditor* dtEndDate;
  QPlainTextEdit* txNotes;
  QCheckBox* chkWonByHome;
  QCheckBox* chkWonByOpp;
  QCheckBox* chkTeam_Home;
  QCheckBox* chkTeam_Opp;
  QPushButton* btnHome;
  QPushButton* btnOpp;
  QPushButton* btnCopySquads;
  QPushButton* btnFirstInnings;
  QPushButton* btnOK;
  QPushButton* btnApply;
  QPushButton* btnCancel;

  // Opens the innings window on a new innings of the match with these batting and bowling teams;
  // First Innings is offered only when it is set.
  std::function<void(int rfMatch, int battingTeam, int bowlingTeam)> FirstInnings;

 public slots:
  void btnOKClick();
  void btnApplyClick();
  void btnCancelClick();
  void btnClubHomeClick();
  void btnbClubOppClick();
  void btnVenueClick();
  void btnMatchTypeClick();
  void SpeedButton4Click();
  void chkWonByHomeClick();
  void chkWonByOppClick();
  void btnCopySquadsClick();
  void btnFirstInningsClick();
  void btnHomeClick();
  void btnOppClick();
  void reject() override;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void reloadLists();
  void lockClubs();
  void load();
  void changed();
  void updateState();
  void refreshPlayersCreated();
  void showToss();
  void openSquad(bool home);
  template <class W>
  void pick(const QString& field, bool readOnly, QComboBox* combo);

  TdfmCricket& dm_;
  std::unique_ptr<MatchSetup> setup_;
  TFieldBinder* fields_;
  QPrinter* printer_ = nullptr;
  bool loading_ = false;
};

}  // namespace th
