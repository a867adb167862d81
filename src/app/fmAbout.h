#pragma once
// "About Tallyhawk": the product, its version, and the machine's physical memory.
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "data/SystemInfo.h"

namespace th {

class TfrmAbout : public QDialog {
  Q_OBJECT
 public:
  // The memory shown is read from the machine unless given.
  explicit TfrmAbout(QWidget* parent = nullptr);
  TfrmAbout(const PhysicalMemory& memory, QWidget* parent);

  QLabel* imgProgramIcon;
  QLabel* lblProductName;
  QLabel* lblVersion;
  QLabel* lblTotalMemory;  // "16,314,552 Kb"
  QLabel* lblFreeMemory;
  QLabel* lblLicense;
  QPushButton* btnLicense;
  QPushButton* btnOK;

  // The program's licence and attributions, as carried in the program.
  static QString LicenseText();

 public slots:
  void btnOKClick();
  // Shows the whole licence in a window of its own.
  void btnLicenseClick();
};

}  // namespace th
