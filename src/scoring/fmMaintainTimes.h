#pragma once
// "Maintain Batsman's Time": sets or clears one batsman's time in and time out.
#include <QDialog>
#include <functional>

#include "data/Prompter.h"
#include "scoring/BatsmanTimes.h"

class QDateEdit;
class QGroupBox;
class QPushButton;
class QTimeEdit;

namespace th {

class TdfmCricket;

class TfrmMaintainTimes : public QDialog {
  Q_OBJECT
 public:
  TfrmMaintainTimes(TdfmCricket& dm, Prompter& prompter, QWidget* parent = nullptr);
  void Open(int rfTeamPlayer);

  // The computer's clock behind "Current Time"; tests set it.
  std::function<TDateTime()> Now;

  QGroupBox* grpIn;
  QDateEdit* dtDateIn;
  QTimeEdit* dtTimeIn;
  QPushButton* btnTimeIn;
  QPushButton* btnClearIn;
  QGroupBox* grpOut;
  QDateEdit* dtDateOut;
  QTimeEdit* dtTimeOut;
  QPushButton* btnTimeOut;
  QPushButton* btnClearOut;
  QPushButton* btnOk;
  QPushButton* btnClose;
  QPushButton* btnApply;

 public slots:
  void btnOkClick();
  void btnApplyClick();
  void btnCloseClick();
  void btnTimeInClick();
  void btnTimeOutClick();
  void btnClearInClick();
  void btnClearOutClick();

 private:
  bool Save();
  TimeEntry entryOf(QDateEdit* date, QTimeEdit* time) const;
  void show(QDateEdit* date, QTimeEdit* time, TDateTime value);

  TdfmCricket& dm_;
  Prompter& prompter_;
  int teamPlayer_ = 0;
  int innings_ = 0;
  TDateTime matchStart_ = 0;
  TDateTime matchEnd_ = 0;
  bool loading_ = false;
};

}  // namespace th
