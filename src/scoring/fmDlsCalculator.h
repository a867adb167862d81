#pragma once
// "What if" for the rain rule: the scorer types a match's overs, Team 1's score and the stoppages
// (real or imagined) and reads the resources, par score and target at once. Nothing is recorded.
#include <QDialog>

#include "scoring/Dls.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace th {

class TfrmDlsCalculator : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmDlsCalculator(QWidget* parent = nullptr);
  // Starts from a match as recorded (its overs, Team 1's score, G50 and stoppages).
  void Open(const DlsMatch& match);

  QSpinBox* txOvers;
  QSpinBox* txScore;
  QLineEdit* txTeam1Overs;
  QLineEdit* txTeam2Overs;
  QSpinBox* txG50;
  QTableWidget* grdStoppages;  // innings, overs bowled, wickets down, revised overs
  QPushButton* btnAddStoppage;
  QPushButton* btnRemoveStoppage;
  QLineEdit* txAtOvers;
  QSpinBox* txAtWickets;
  QLabel* lblResult;  // resources, par, target and the par at the point given, or why not
  QPushButton* btnClose;

 public slots:
  void btnAddStoppageClick();
  void btnRemoveStoppageClick();
  void Recalculate();

 private:
  void addRow(const DlsStoppage& s);
};

}  // namespace th
