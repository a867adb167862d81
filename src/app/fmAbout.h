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
  QPushButton* btnOK;

 public slots:
  void btnOKClick();
};

}  // namespace th
