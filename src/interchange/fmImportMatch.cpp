#include "interchange/fmImportMatch.h"

#include <QFileDialog>

#include "data/Prompter.h"
#include "data/dmCricket.h"

namespace th {

TfrmImportMatch::TfrmImportMatch(TdfmCricket& dm, Prompter& prompter, QWidget* parent)
    : TfrmMatchFile(prompter, QStringLiteral("Import Match"), QStringLiteral("Import File:"), QStringLiteral("txtImportFile"),
                    parent),
      dfmImport_(std::make_unique<TdfmImport>(dm)) {
  setObjectName(QStringLiteral("frmImportMatch"));
}

TfrmImportMatch::~TfrmImportMatch() = default;

QString TfrmImportMatch::ChooseFile() {
  QFileDialog dlg(this, QStringLiteral("Import Match"), LastFolder(), QStringLiteral("XML (*.xml *.XML);;All Files (*)"));
  dlg.setAcceptMode(QFileDialog::AcceptOpen);
  dlg.setFileMode(QFileDialog::ExistingFile);
  dlg.setDefaultSuffix(QStringLiteral("xml"));
  return dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty() ? dlg.selectedFiles().front() : QString();
}

bool TfrmImportMatch::Import() {
  const QString file = txtFile->text();
  if (file.isEmpty()) return true;
  const TImportResult r = dfmImport_->ImportFile(file, Progress(QStringLiteral("Importing the match...")));
  if (r.cancelled) {
    prompter_.information(r.message);
    return false;
  }
  if (!r.ok) {
    prompter_.error(QStringLiteral("Could Not Save Changes - ") + r.message);
    return false;
  }
  imported_ = imported_ || r.rfMatch != 0;
  dfmImport_->FinishRun();
  prompter_.information(kImportCompleted);
  return true;
}

}  // namespace th
