#include "interchange/fmImportCricsheet.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressDialog>
#include <QVBoxLayout>

#include "data/dmCricket.h"
#include "interchange/CricsheetImport.h"
#include "interchange/fmMatchFile.h"

namespace th {

TfrmImportCricsheet::TfrmImportCricsheet(TdfmCricket& dm, Prompter&, QWidget* parent)
    : QDialog(parent), dfmImport_(std::make_unique<TdfmImport>(dm)) {
  setObjectName(QStringLiteral("frmImportCricsheet"));
  setWindowTitle(QStringLiteral("Import Cricsheet Match"));
  setModal(true);
  auto* label = new QLabel(QStringLiteral("Cricsheet match files (JSON, cricsheet.org):"), this);
  txtResults = new QPlainTextEdit(this);
  txtResults->setObjectName(QStringLiteral("txtResults"));
  txtResults->setReadOnly(true);
  txtResults->setMinimumSize(560, 200);
  btnPlayer = new QPushButton(QStringLiteral("C&hoose Files..."), this);
  btnPlayer->setObjectName(QStringLiteral("btnPlayer"));
  btnPlayer->setDefault(true);
  btnClose = new QPushButton(QStringLiteral("&Close"), this);
  btnClose->setObjectName(QStringLiteral("btnClose"));
  auto* v = new QVBoxLayout(this);
  v->addWidget(label);
  v->addWidget(txtResults);
  auto* h = new QHBoxLayout;
  h->addStretch();
  h->addWidget(btnPlayer);
  h->addWidget(btnClose);
  v->addLayout(h);
  connect(btnPlayer, &QPushButton::clicked, this, &TfrmImportCricsheet::btnPlayerClick);
  connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

TfrmImportCricsheet::~TfrmImportCricsheet() = default;

void TfrmImportCricsheet::btnPlayerClick() {
  const QStringList files = QFileDialog::getOpenFileNames(this, windowTitle(), TfrmMatchFile::LastFolder(),
                                                          QStringLiteral("Cricsheet JSON (*.json);;All Files (*)"));
  if (files.isEmpty()) return;
  TfrmMatchFile::LastFolder() = QFileInfo(files.front()).absolutePath();
  ImportFiles(files);
}

int TfrmImportCricsheet::ImportFiles(const QStringList& files) {
  QProgressDialog progress(QStringLiteral("Importing the matches..."), QStringLiteral("Cancel"), 0, static_cast<int>(files.size()), this);
  progress.setObjectName(QStringLiteral("dlgProgress"));
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(400);
  int count = 0;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  for (int i = 0; i < files.size(); ++i) {
    progress.setValue(i);
    QCoreApplication::processEvents();
    if (progress.wasCanceled()) {
      txtResults->appendPlainText(QStringLiteral("Cancelled: %1 file(s) not imported").arg(files.size() - i));
      break;
    }
    // Within a file, Cancel stops it before anything of it is written.
    const TCricsheetResult r = ImportCricsheet(*dfmImport_, files[i], [&progress](int, int) {
      QCoreApplication::processEvents();
      return !progress.wasCanceled();
    });
    if (r.outcome == TCricsheetResult::Outcome::Imported) ++count;
    txtResults->appendPlainText(r.line(QFileInfo(files[i]).fileName()));
  }
  progress.setValue(static_cast<int>(files.size()));
  if (count > 0) dfmImport_->FinishRun();
  QApplication::restoreOverrideCursor();
  imported_ += count;
  return count;
}

}  // namespace th
