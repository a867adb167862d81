#pragma once
// The frame the export and import windows share: a read-only file name with its browse button,
// and OK, Apply and Close. The work itself runs with a cancellable progress window.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "interchange/Progress.h"

namespace th {

class Prompter;

class TfrmMatchFile : public QDialog {
  Q_OBJECT
 public:
  QLabel* lblFile;
  QLineEdit* txtFile;  // named txtExportFile or txtImportFile by the window
  QPushButton* btnPlayer;
  QPushButton* btnOK;
  QPushButton* btnApply;
  QPushButton* btnClose;

  // The folder the file dialogs start in: the last one chosen in this run, else the documents.
  static QString& LastFolder();

 public slots:
  void btnPlayerClick();
  void btnOKClick();
  void btnApplyClick();
  void btnCloseClick();

 protected:
  TfrmMatchFile(Prompter& prompter, const QString& caption, const QString& label, const QString& editName,
                QWidget* parent);
  // Runs the export or import; true on success.
  virtual bool Run() = 0;
  // Asks for the file; empty when the user cancelled.
  virtual QString ChooseFile() = 0;
  // A progress the work reports to; it lets window messages run and offers Cancel.
  TProgress Progress(const QString& text);

  Prompter& prompter_;
};

}  // namespace th
