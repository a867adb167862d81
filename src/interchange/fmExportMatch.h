#pragma once
// "Export Match": writes the match chosen in the navigator into a match document.
#include <memory>

#include "interchange/fmMatchFile.h"

namespace th {

class TdfmCricket;
class TdfmExport;

class TfrmExportMatch : public TfrmMatchFile {
  Q_OBJECT
 public:
  TfrmExportMatch(TdfmCricket& dm, Prompter& prompter, QWidget* parent = nullptr);
  ~TfrmExportMatch() override;
  void Open(int rfMatch) { rfMatch_ = rfMatch; }
  QLineEdit* txtExportFile() const { return txtFile; }

  // Writes the file; false when nothing was written (no file chosen, cancelled or failed).
  bool Export();

 protected:
  bool Run() override { return Export(); }
  QString ChooseFile() override;

 private:
  std::unique_ptr<TdfmExport> dfmExport_;
  int rfMatch_ = 0;
};

}  // namespace th
