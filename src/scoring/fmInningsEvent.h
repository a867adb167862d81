#pragma once
// "Team Penalty": penalty runs awarded on one delivery, credited to an innings of the match.
#include <QDialog>
#include <functional>
#include <memory>

#include "data/Database.h"
#include "data/Prompter.h"

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace th {

class TdfmCricket;

class TfrmInningsEvent : public QDialog {
  Q_OBJECT
 public:
  TfrmInningsEvent(TdfmCricket& dm, Prompter& prompter, QWidget* parent = nullptr);
  ~TfrmInningsEvent() override;
  void Open(int rfInnings, int rfBall);

  // The innings set-up window for a new innings of the match; returns the new innings (0: none).
  // Without it "Create New Innings" stays disabled.
  std::function<int(int rfMatch)> CreateInnings;

  QTableWidget* grdPenalty;
  QComboBox* cbInnings;
  QSpinBox* txPenalty;
  QPlainTextEdit* txDescription;
  QPushButton* btnNew;
  QPushButton* btnEdit;
  QPushButton* btnDelete;
  QPushButton* btnUndo;
  QPushButton* btnSave;
  QPushButton* btnClose;
  QPushButton* btnSearch;

  Dataset& penalties() { return *list_; }

 public slots:
  void btnNewClick();
  void btnEditClick();
  void btnDeleteClick();
  void btnUndoClick();
  void btnSaveClick();
  void btnCloseClick();
  void btnSearchClick();

 private:
  void fillInnings();
  void showRow();  // controls from the current row and the state
  bool editing() const;

  TdfmCricket& dm_;
  Prompter& prompter_;
  std::unique_ptr<Dataset> list_;
  int ball_ = 0;
  int match_ = 0;
  bool loading_ = false;
};

}  // namespace th
