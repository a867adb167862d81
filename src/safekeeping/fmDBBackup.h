#pragma once
// "Backup Database": the server writes a backup of the whole database into a new, time-stamped
// file, and the file is remembered as the last backup.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "data/Prompter.h"

namespace th {

// Widens a file-name box so the whole name shows (within reason).
void FitFileNameEdit(QLineEdit* edit);

class TfrmDBBackup : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmDBBackup(Prompter& prompter, QWidget* parent = nullptr);

  // Shows the window modally; it frees itself when it closes.
  static void Execute(Prompter& prompter, QWidget* parent);

  QLabel* lblBackupFile;
  QLineEdit* txtBackupFile;  // the proposed file; the user cannot change it
  QLabel* lblProgress;       // "Backing up" with a dot a second while the server works
  QPushButton* btnOK;
  QPushButton* btnClose;

  // The database the window backs up, read when it was shown.
  const QString& databasePath() const { return database_; }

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
