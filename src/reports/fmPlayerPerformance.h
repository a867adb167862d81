#pragma once
// The player statistics dialog: seasons, a grade or "ALL GRADES", a club or "ALL CLUBS",
// batting or bowling, a player and his matches; OK shows the player's report and the dialog
// stays for further reports.
#include <QDialog>

class QComboBox;
class QListWidget;
class QPrinter;
class QPushButton;
class QSplitter;

namespace th {

class Prompter;
class TdfmCricket;

class TfrmPlayerPerformance : public QDialog {
  Q_OBJECT
 public:
  TfrmPlayerPerformance(TdfmCricket& dm, Prompter& prompter, QPrinter* printer, QWidget* parent = nullptr);

  static const QString kSelectMatches;  // "Please select one or more Matches"

  QListWidget* lbSeasons;
  QPushButton* btnSelectSeasons;
  QComboBox* cboGrade;
  QComboBox* cboClub;
  QComboBox* cboStat;
  QComboBox* cboPlayer;
  QListWidget* lbMatches;
  QPushButton* btnSelectMatches;
  QPushButton* btnOK;
  QPushButton* btnCancel;
  QSplitter* splitter;

 public slots:
  void lbSeasonsClickCheck();
  void btnSelectSeasonsClick();
  void cboGradeChange();
  void cboClubChange();
  void cboStatChange();
  void cboPlayerChange();
  void btnSelectMatchesClick();
  void btnOKClick();

 private:
  bool batting() const;
  void clearMatches();
  TdfmCricket& dm_;
  Prompter& prompter_;
  QPrinter* printer_;
};

}  // namespace th
