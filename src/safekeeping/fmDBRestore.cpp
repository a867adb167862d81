#include "safekeeping/fmDBRestore.h"

#include <QApplication>
#include <QShowEvent>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>

#include "widgets/fmHelpContext.h"
#include "safekeeping/DatabaseBackup.h"
#include "safekeeping/fmDBBackup.h"
#include "data/Settings.h"

namespace th {

TfrmDBRestore::TfrmDBRestore(Prompter& prompter, QWidget* parent) : QDialog(parent), prompter_(prompter) {
  setObjectName(QStringLiteral("frmDBRestore"));
  setWindowTitle(QStringLiteral("Restore Database"));
  lblBackupFile = new QLabel(QStringLiteral("Backup File:"), this);
  txtBackupFile = new QLineEdit(this);
  txtBackupFile->setObjectName(QStringLiteral("txtBackupFile"));
  txtBackupFile->setReadOnly(true);
  txtBackupFile->setMinimumWidth(460);
  lblBackupFile->setBuddy(txtBackupFile);
  lblRestoring = new QLabel(QStringLiteral("Restoring:"), this);
  progress = new QLabel(this);
  progress->setObjectName(QStringLiteral("progress"));
  btnOK = new QPushButton(QStringLiteral("&OK"), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setDefault(true);
  btnClose = new QPushButton(QStringLiteral("&Close"), this);
  btnClose->setObjectName(QStringLiteral("btnClose"));

  auto* grid = new QGridLayout(this);
  grid->addWidget(lblBackupFile, 0, 0);
  grid->addWidget(txtBackupFile, 0, 1);
  grid->addWidget(lblRestoring, 1, 0);
  grid->addWidget(progress, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(btnClose);
  grid->addLayout(buttons, 2, 0, 1, 2);
  // A fixed-size dialog that grows to show the whole file name.
  grid->setSizeConstraint(QLayout::SetFixedSize);

  connect(btnOK, &QPushButton::clicked, this, &TfrmDBRestore::btnOKClick);
  connect(btnClose, &QPushButton::clicked, this, &TfrmDBRestore::btnCloseClick);
  SetHelpContext(this, HelpContext::Restore);
}

bool TfrmDBRestore::Execute(Prompter& prompter, QWidget* parent) {
  TfrmDBRestore w(prompter, parent);
  return w.exec() == QDialog::Accepted;
}

void TfrmDBRestore::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!e->spontaneous()) FormShow();
}

void TfrmDBRestore::FormShow() {
  database_ = Settings::read(Hive::Machine, QStringLiteral("DataBase"));
  txtBackupFile->setText(Settings::read(Hive::Machine, QStringLiteral("Backup")));
  FitFileNameEdit(txtBackupFile);
  progress->clear();
}

void TfrmDBRestore::btnOKClick() {
  if (running_) return;
  running_ = true;
  btnOK->setEnabled(false);
  btnClose->setEnabled(false);
  RestoreProgress phases;  // afresh at every click
  const RestoreOutcome outcome =
      RestoreDatabase(txtBackupFile->text(), database_, QDateTime::currentDateTime(), [&](const QString& line) {
        if (const auto text = phases.feed(line)) progress->setText(*text);
        QApplication::processEvents();
      });
  running_ = false;
  btnOK->setEnabled(true);
  btnClose->setEnabled(true);
  if (outcome.result == RestoreOutcome::Result::Restored)
    prompter_.information(outcome.message());
  else
    prompter_.error(outcome.message());
  // Only a replaced database file asks for a restart; otherwise the program carries on with it.
  if (outcome.replaced())
    accept();
  else
    reject();
}

void TfrmDBRestore::btnCloseClick() { reject(); }

void TfrmDBRestore::reject() {
  if (running_) return;
  QDialog::reject();
}

}  // namespace th
