#pragma once
// "Close Innings": the state the innings ends with (All Out, Declared, ...), proposed from how it
// ended, and whether the next innings starts now with the sides swapped. Opened from the ball
// window; it writes nothing itself (the ball window hands the choice to the main window).
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace th {

class TdfmCricket;

class TfrmCloseInnings : public QDialog {
  Q_OBJECT
 public:
  TfrmCloseInnings(TdfmCricket& dm, QWidget* parent = nullptr);
  // What the ball window says of the innings (empty while it is not over), and the state proposed.
  void Open(const QString& endText, int rfInningsState);

  int State() const;       // the chosen INNINGSSTATE key
  bool StartNext() const;  // start the next innings after closing this one

  QLabel* lblEnd;
  QComboBox* cboState;
  QCheckBox* chkNext;
  QPushButton* btnOK;
  QPushButton* btnCancel;

 private:
  TdfmCricket& dm_;
};

}  // namespace th
