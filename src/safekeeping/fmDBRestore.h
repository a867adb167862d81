#pragma once
// "Restore Database": the database file is moved aside under a time-stamped archive name and the
// server rebuilds the database at its path from the last backup, showing the phase as it goes.
// The main window closes its connection first and reads the window's result: Accepted when the
// database file was replaced (the program must start again), Rejected when it was not.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "data/Prompter.h"

namespace th {

class TfrmDBRestore : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmDBRestore(Prompter& prompter, QWidget* parent = nullptr);

  // Shows the window modally; true when the database file was replaced.
  static bool Execute(Prompter& prompter, QWidget* parent);

  QLabel* lblBackupFile;
  QLineEdit* txtBackupFile;  // the last backup, read-only
  QLabel* lblRestoring;
  QLabel* progress;          // the phase of the restore
  QPushButton* btnOK;
  QPushButton* btnClose;

 public slots:
  void FormShow();
  void btnOKClick();
  void btnCloseClick();
  // The server is writing: the window stays (Esc, Close and the close box) until it has finished.
  void reject() override;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  Prompter& prompter_;
  QString database_;
  bool running_ = false;
};

}  // namespace th
