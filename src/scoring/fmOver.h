#pragma once
// "Edit Bowler": changes the bowler of an existing over, refusing a bowler of the next or the
// previous over.
#include <QDialog>

#include "data/Prompter.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace th {

class TdfmCricket;

class TfrmOver : public QDialog {
  Q_OBJECT
 public:
  TfrmOver(TdfmCricket& dm, Prompter& prompter, QWidget* parent = nullptr);
  // innings, over, and the over's current bowler (rfTeamPlayer).
  void Open(int rfInnings, int rfOver, int rfBowler);

  QLineEdit* txOver;
  QComboBox* cboBowlers;
  QPushButton* btnOK;
  QPushButton* btnApply;
  QPushButton* btnClose;

 public slots:
  void btnOKClick();
  void btnApplyClick();
  void btnCloseClick();

 private:
  bool Save();

  TdfmCricket& dm_;
  Prompter& prompter_;
  int innings_ = 0;
  int over_ = 0;
  int overNo_ = 0;
};

}  // namespace th
