#include "safekeeping/fmDBBackup.h"

#include <QApplication>
#include <QShowEvent>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>

#include "widgets/fmHelpContext.h"
#include "data/Database.h"
#include "safekeeping/DatabaseBackup.h"
#include "data/Settings.h"

namespace th {

TfrmDBBackup::TfrmDBBackup(Prompter& prompter, QWidget* parent) : QDialog(parent), prompter_(prompter) {
  setObjectName(QStringLiteral("frmDBBackup"));
  setWindowTitle(QStringLiteral("Backup Database"));
  lblBackupFile = new QLabel(QStringLiteral("Backup File:"), this);
  txtBackupFile = new QLineEdit(this);
  txtBackupFile->setObjectName(QStringLiteral("txtBackupFile"));
  txtBackupFile->setEnabled(false);
  txtBackupFile->setMinimumWidth(460);
  lblBackupFile->setBuddy(txtBackupFile);
  lblProgress = new QLabel(this);
  lblProgress->setObjectName(QStringLiteral("lblProgress"));
  btnOK = new QPushButton(QStringLiteral("&OK"), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setDefault(true);
  btnClose = new QPushButton(QStringLiteral("&Close"), this);
  btnClose->setObjectName(QStringLiteral("btnClose"));

  auto* grid = new QGridLayout(this);
  grid->addWidget(lblBackupFile, 0, 0);
  grid->addWidget(txtBackupFile, 0, 1);
  grid->addWidget(lblProgress, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(btnClose);
  grid->addLayout(buttons, 2, 0, 1, 2);
  // A fixed-size dialog that grows to show the whole file name.
  grid->setSizeConstraint(QLayout::SetFixedSize);

  connect(btnOK, &QPushButton::clicked, this, &TfrmDBBackup::btnOKClick);
  connect(btnClose, &QPushButton::clicked, this, &TfrmDBBackup::btnCloseClick);
  SetHelpContext(this, HelpContext::Backup);
}

void FitFileNameEdit(QLineEdit* edit) {
  const int wanted = edit->fontMetrics().horizontalAdvance(edit->text()) + 24;
  edit->setMinimumWidth(qBound(460, wanted, 1000));
}

void TfrmDBBackup::Execute(Prompter& prompter, QWidget* parent) {
  auto* w = new TfrmDBBackup(prompter, parent);
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->exec();
}

void TfrmDBBackup::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!e->spontaneous()) FormShow();
}

void TfrmDBBackup::FormShow() {
  database_ = Settings::read(Hive::Machine, QStringLiteral("DataBase"));
  const QString last = Settings::read(Hive::Machine, QStringLiteral("Backup"));
  txtBackupFile->setText(ProposedBackupFile(last, database_, QDateTime::currentDateTime()));
  FitFileNameEdit(txtBackupFile);
  lblProgress->clear();
}

void TfrmDBBackup::btnOKClick() {
  if (running_) return;
  const QString file = txtBackupFile->text();
  if (!CreateBackupFolder(file)) {
    prompter_.error(BackupText::CouldNotCreateFolder);
    return;
  }
  running_ = true;
  btnOK->setEnabled(false);
  btnClose->setEnabled(false);
  QString progress = QStringLiteral("Backing up");
  lblProgress->setText(progress);
  bool taken = false;
  try {
    BackupDatabase(database_, file, [&] {
      progress += u'.';
      lblProgress->setText(progress);
      QApplication::processEvents();
    });
    taken = true;
  } catch (const DatabaseError& e) {
    lblProgress->clear();
    prompter_.error(BackupText::CouldNotBackup + QStringLiteral(" - ") + e.message());
  }
  if (taken) {
    lblProgress->clear();
    prompter_.information(BackupText::Complete);
    // Only a backup that was taken becomes the last one.
    Settings::write(Hive::Machine, QStringLiteral("Backup"), file);
    if (Settings::read(Hive::Machine, QStringLiteral("Backup")) != file) prompter_.error(BackupText::CouldNotUpdateRegistry);
  }
  running_ = false;
  btnOK->setEnabled(true);
  btnClose->setEnabled(true);
  accept();
}

void TfrmDBBackup::btnCloseClick() { reject(); }

void TfrmDBBackup::reject() {
  if (running_) return;
  QDialog::reject();
}

}  // namespace th
