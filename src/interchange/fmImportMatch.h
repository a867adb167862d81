#pragma once
// "Import Match": reads a match document into this database as a new match.
#include "interchange/dmImport.h"
#include <memory>

#include "interchange/fmMatchFile.h"

namespace th {

class TdfmCricket;

class TfrmImportMatch : public TfrmMatchFile {
  Q_OBJECT
 public:
  TfrmImportMatch(TdfmCricket& dm, Prompter& prompter, QWidget* parent = nullptr);
  ~TfrmImportMatch() override;
  QLineEdit* txtImportFile() const { return txtFile; }

  // True on success (and with no file chosen); a failure has said why.
  bool Import();
  // Whether any import of this window's life wrote a match (the navigator is then re-read).
  bool Imported() const { return imported_; }

 protected:
  bool Run() override { return Import(); }
  QString ChooseFile() override;

 private:
  std::unique_ptr<TdfmImport> dfmImport_;
  bool imported_ = false;
};

}  // namespace th
