#pragma once
// "Import Cricsheet Match": several Cricsheet match files at once, each imported on its own with
// a progress window, then one line per file: imported, skipped as already present, or refused
// with its reason.
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <memory>

#include "interchange/dmImport.h"

namespace th {

class Prompter;
class TdfmCricket;

class TfrmImportCricsheet : public QDialog {
  Q_OBJECT
 public:
  TfrmImportCricsheet(TdfmCricket& dm, Prompter& prompter, QWidget* parent = nullptr);
  ~TfrmImportCricsheet() override;

  QPlainTextEdit* txtResults;
  QPushButton* btnPlayer;  // choose files and import them
  QPushButton* btnClose;

  // Imports the files one by one; the lines are shown in txtResults. Returns how many imported.
  int ImportFiles(const QStringList& files);
  bool Imported() const { return imported_ > 0; }

 public slots:
  void btnPlayerClick();

 private:
  std::unique_ptr<TdfmImport> dfmImport_;
  int imported_ = 0;
};

}  // namespace th
