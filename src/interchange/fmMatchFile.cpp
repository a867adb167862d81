#include "interchange/fmMatchFile.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QProgressDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <memory>

namespace th {

QString& TfrmMatchFile::LastFolder() {
  static QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return folder;
}

TfrmMatchFile::TfrmMatchFile(Prompter& prompter, const QString& caption, const QString& label, const QString& editName,
                             QWidget* parent)
    : QDialog(parent), prompter_(prompter) {
  setWindowTitle(caption);
  setModal(true);
  setAttribute(Qt::WA_DeleteOnClose, false);
  lblFile = new QLabel(label, this);
  lblFile->setObjectName(QStringLiteral("lblFile"));
  txtFile = new QLineEdit(this);
  txtFile->setObjectName(editName);
  txtFile->setReadOnly(true);
  txtFile->setMinimumWidth(360);
  lblFile->setBuddy(txtFile);
  btnPlayer = new QPushButton(QStringLiteral("..."), this);
  btnPlayer->setObjectName(QStringLiteral("btnPlayer"));
  btnPlayer->setToolTip(QStringLiteral("Choose the file"));
  btnPlayer->setMaximumWidth(40);
  btnOK = new QPushButton(QStringLiteral("&OK"), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setDefault(true);
  btnApply = new QPushButton(QStringLiteral("&Apply"), this);
  btnApply->setObjectName(QStringLiteral("btnApply"));
  btnClose = new QPushButton(QStringLiteral("&Close"), this);
  btnClose->setObjectName(QStringLiteral("btnClose"));

  auto* grid = new QGridLayout(this);
  grid->addWidget(lblFile, 0, 0);
  grid->addWidget(txtFile, 0, 1);
  grid->addWidget(btnPlayer, 0, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(btnApply);
  buttons->addWidget(btnClose);
  grid->addLayout(buttons, 1, 0, 1, 3);

  connect(btnPlayer, &QPushButton::clicked, this, &TfrmMatchFile::btnPlayerClick);
  connect(btnOK, &QPushButton::clicked, this, &TfrmMatchFile::btnOKClick);
  connect(btnApply, &QPushButton::clicked, this, &TfrmMatchFile::btnApplyClick);
  connect(btnClose, &QPushButton::clicked, this, &TfrmMatchFile::btnCloseClick);
}

void TfrmMatchFile::btnPlayerClick() {
  const QString f = ChooseFile();
  if (f.isEmpty()) return;
  txtFile->setText(f);
  LastFolder() = QFileInfo(f).absolutePath();
}

void TfrmMatchFile::btnOKClick() {
  btnOK->setEnabled(false);
  btnApply->setEnabled(false);
  const bool ok = Run();
  btnOK->setEnabled(true);
  btnApply->setEnabled(true);
  if (ok) accept();
}

void TfrmMatchFile::btnApplyClick() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  btnOK->setEnabled(false);
  btnApply->setEnabled(false);
  Run();
  QApplication::restoreOverrideCursor();
  btnOK->setEnabled(true);
  btnApply->setEnabled(true);
}

void TfrmMatchFile::btnCloseClick() { reject(); }

TProgress TfrmMatchFile::Progress(const QString& text) {
  auto dlg = std::make_shared<QProgressDialog>(text, QStringLiteral("Cancel"), 0, 100, this);
  dlg->setObjectName(QStringLiteral("dlgProgress"));
  dlg->setWindowTitle(windowTitle());
  dlg->setWindowModality(Qt::WindowModal);
  dlg->setMinimumDuration(400);
  dlg->setAutoClose(false);
  dlg->setAutoReset(false);
  return [dlg](int done, int total) {
    if (dlg->maximum() != total) dlg->setMaximum(std::max(total, 1));
    // Every ball would repaint too often: a step of the bar is enough.
    if (done == total || done % 25 == 0) {
      dlg->setValue(std::min(done, dlg->maximum()));
      QCoreApplication::processEvents();
    }
    return !dlg->wasCanceled();
  };
}

}  // namespace th
