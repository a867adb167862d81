#include "interchange/fmExportMatch.h"

#include <QDir>
#include <QFileDialog>

#include "data/Prompter.h"
#include "data/dmCricket.h"
#include "interchange/dmExport.h"

namespace th {

TfrmExportMatch::TfrmExportMatch(TdfmCricket& dm, Prompter& prompter, QWidget* parent)
    : TfrmMatchFile(prompter, QStringLiteral("Export Match"), QStringLiteral("Export File:"), QStringLiteral("txtExportFile"),
                    parent),
      dfmExport_(std::make_unique<TdfmExport>(dm)) {
  setObjectName(QStringLiteral("frmExportMatch"));
}

TfrmExportMatch::~TfrmExportMatch() = default;

QString TfrmExportMatch::ChooseFile() {
  QFileDialog dlg(this, QStringLiteral("Export Match"), LastFolder(), QStringLiteral("XML (*.xml *.XML);;All Files (*)"));
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setDefaultSuffix(QStringLiteral("xml"));
  dlg.selectFile(QStringLiteral("Export.xml"));
  return dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty() ? dlg.selectedFiles().front() : QString();
}

bool TfrmExportMatch::Export() {
  const QString file = txtFile->text();
  if (file.isEmpty()) return false;
  try {
    if (!dfmExport_->Export(rfMatch_, file, Progress(QStringLiteral("Exporting the match...")))) return false;
  } catch (const DatabaseError& e) {
    prompter_.error(e.message());
    return false;
  } catch (const XmlError& e) {
    prompter_.error(e.message());
    return false;
  }
  prompter_.information(QStringLiteral("Export Completed"));
  return true;
}

}  // namespace th
