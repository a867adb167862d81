#include "app/fmAbout.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "Version.h"
#include "app/fmSplash.h"

namespace th {

TfrmAbout::TfrmAbout(QWidget* parent) : TfrmAbout(readPhysicalMemory(), parent) {}

TfrmAbout::TfrmAbout(const PhysicalMemory& memory, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(QStringLiteral("About Tallyhawk"));

  imgProgramIcon = new QLabel(this);
  imgProgramIcon->setObjectName(QStringLiteral("imgProgramIcon"));
  imgProgramIcon->setPixmap(TfrmSplash::icon().pixmap(64, 64));
  imgProgramIcon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

  lblProductName = new QLabel(QStringLiteral("Tallyhawk"), this);
  lblProductName->setObjectName(QStringLiteral("lblProductName"));
  QFont big = lblProductName->font();
  big.setPointSizeF(big.pointSizeF() * 1.8);
  big.setBold(true);
  lblProductName->setFont(big);

  lblVersion = new QLabel(QStringLiteral("Version ") + QStringLiteral(TALLYHAWK_VERSION), this);
  lblVersion->setObjectName(QStringLiteral("lblVersion"));
  lblVersion->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);

  lblTotalMemory = new QLabel(formatKb(memory.totalKb), this);
  lblTotalMemory->setObjectName(QStringLiteral("lblTotalMemory"));
  lblTotalMemory->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblFreeMemory = new QLabel(formatKb(memory.freeKb), this);
  lblFreeMemory->setObjectName(QStringLiteral("lblFreeMemory"));
  lblFreeMemory->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  auto* memoryGrid = new QGridLayout;
  memoryGrid->setHorizontalSpacing(16);
  memoryGrid->addWidget(new QLabel(QStringLiteral("Total physical memory:"), this), 0, 0);
  memoryGrid->addWidget(lblTotalMemory, 0, 1);
  memoryGrid->addWidget(new QLabel(QStringLiteral("Free physical memory:"), this), 1, 0);
  memoryGrid->addWidget(lblFreeMemory, 1, 1);

  auto* text = new QVBoxLayout;
  text->setSpacing(4);
  text->addWidget(lblProductName);
  text->addWidget(lblVersion);
  text->addSpacing(8);
  text->addWidget(line);
  text->addSpacing(4);
  text->addLayout(memoryGrid);

  auto* top = new QHBoxLayout;
  top->setSpacing(16);
  top->addWidget(imgProgramIcon, 0, Qt::AlignTop);
  top->addLayout(text, 1);

  btnOK = new QPushButton(QStringLiteral("OK"), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setDefault(true);
  btnOK->setMinimumWidth(80);
  connect(btnOK, &QPushButton::clicked, this, &TfrmAbout::btnOKClick);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnOK);
  buttons->addStretch(1);

  auto* main = new QVBoxLayout(this);
  main->setContentsMargins(16, 16, 16, 12);
  main->setSpacing(12);
  main->addLayout(top);
  main->addLayout(buttons);
  main->setSizeConstraint(QLayout::SetFixedSize);
}

void TfrmAbout::btnOKClick() { accept(); }

}  // namespace th
