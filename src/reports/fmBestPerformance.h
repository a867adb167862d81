#pragma once
// The performance analysis dialog: seasons, a grade by name, a club and its matches, and one of
// five statistics; OK shows the chosen report and the dialog stays for further reports.
#include <QDialog>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QListWidget;
class QPrinter;
class QPushButton;

namespace th {

class Prompter;
class TdfmCricket;

class TfrmBestPerformance : public QDialog {
  Q_OBJECT
 public:
  // rfGrade 0: no grade chosen.
  TfrmBestPerformance(TdfmCricket& dm, Prompter& prompter, int rfGrade, QPrinter* printer, QWidget* parent = nullptr);

  static const QString kSelectClub;     // "Please Select the Club"
  static const QString kSelectMatches;  // "Please select one or more Matches"

  QListWidget* lbSeasons;
  QPushButton* btnSelectSeasons;
  QComboBox* cbGrades;
  QComboBox* cboClub;
  QListWidget* lbMatches;
  QPushButton* btnSelectMatches;
  QGroupBox* grpStat;
  QButtonGroup* stats;  // 0 Batting Average .. 4 Bowling Aggregated Wickets
  QPushButton* btnOK;
  QPushButton* btnCancel;

 public slots:
  void lbSeasonsClickCheck();
  void btnSelectSeasonsClick();
  void cbGradesChange();
  void cboClubChange();
  void btnSelectMatchesClick();
  void btnOKClick();

 private:
  TdfmCricket& dm_;
  Prompter& prompter_;
  QPrinter* printer_;
};

}  // namespace th
