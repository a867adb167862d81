#pragma once
// The pool of players: names, address, batting stance, whether still active, and a picture.
#include "widgets/fmBrowse.h"
#include "widgets/fmMaintain.h"

namespace th {

class TfrmMaintainPlayer : public TfrmMaintain {
  Q_OBJECT
 public:
  explicit TfrmMaintainPlayer(ReferenceList& list, QWidget* parent = nullptr);

  QLineEdit* txFirstName;
  QLineEdit* txLastName;
  QLineEdit* txAddress1;
  QLineEdit* txAddress2;
  QLineEdit* txSuburb;
  QLineEdit* txPostCode;
  QLineEdit* txTelephone;
  QComboBox* cboBattingStance;
  QCheckBox* chkActive;
  QLabel* imgPicture;
  QPushButton* btnSelect;
  QPushButton* btnClear;

  // Stores the JPEG file's bytes as the player's picture and shows it; a file that cannot be
  // read or is no JPEG shows "Could not load " + the file name + " - Please pick another image"
  // and stores nothing.
  bool LoadPicture(const QString& fileName);

 public slots:
  void btnSelectClick();
  void btnClearClick();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void showPicture();
};

class TfrmBrowsePlayer : public TfrmBrowse {
  Q_OBJECT
 public:
  explicit TfrmBrowsePlayer(Connection& conn, Prompter& prompter, QWidget* parent = nullptr);

 protected:
  TfrmMaintain* createMaintain() override;
};

}  // namespace th
