#pragma once
// "Event": the timed log of an innings (event kind, time, description, picture), optionally tied
// to a delivery, and its printed report "Innings Events".
#include <QDialog>
#include <functional>

#include "data/DateTime.h"
#include "data/Prompter.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QSpinBox;
class QPrinter;
class QPushButton;
class QTableWidget;
class QTimeEdit;

namespace th {

class TdfmCricket;

class TfrmInningsBallEvent : public QDialog {
  Q_OBJECT
 public:
  TfrmInningsBallEvent(TdfmCricket& dm, Prompter& prompter, QWidget* parent = nullptr);
  // innings, delivery (-1: none), mode (0 from the innings set-up window, 1 from ball entry),
  // the match's end date and the default time of a new event.
  void Open(int rfInnings, int rfBall, int mode, TDateTime matchEndDate, TDateTime defaultTime);

  // The event browser in selection mode; returns the chosen kind (0: none). Without it the
  // button beside the event combo stays disabled.
  std::function<int(int current)> BrowseEvents;
  // The file dialog of Select; returns the chosen file or empty.
  std::function<QString()> ChoosePicture;
  QPrinter* printer = nullptr;

  QTableWidget* grdEvent;
  QComboBox* cbEvent;
  QPushButton* btnBrowseEvent;
  QDateEdit* dtDate;
  QTimeEdit* dtTime;
  QPushButton* btnTime;
  QLineEdit* txLongDescription;
  // A stoppage of a limited-overs match: the innings' revised length ("None": no revision).
  QSpinBox* txRevisedOvers;
  QLabel* lblRevisedOvers;
  QLabel* imgPicture;
  QPushButton* btnSelect;
  QPushButton* btnClear;
  QPushButton* btnNew;
  QPushButton* btnEdit;
  QPushButton* btnDelete;
  QPushButton* btnUndo;
  QPushButton* btnSave;
  QPushButton* btnClose;
  QPushButton* btnPrint;

 public slots:
  void btnNewClick();
  void btnEditClick();
  void btnDeleteClick();
  void btnUndoClick();
  void btnSaveClick();
  void btnCloseClick();
  void btnPrintClick();
  void btnTimeClick();
  void btnSelectClick();
  void btnClearClick();
  void btnBrowseEventClick();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  bool editing() const;
  void fillEvents();
  void refresh();  // the list afresh, keeping the position
  void showRow();
  void showPicture();

  TdfmCricket& dm_;
  Prompter& prompter_;
  int innings_ = 0;
  int ball_ = -1;
  int mode_ = 0;
  TDateTime matchEnd_ = 0;
  TDateTime default_ = 0;
  bool loading_ = false;
  bool shown_ = false;
};

}  // namespace th
