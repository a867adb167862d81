#include "app/fmAbout.h"

#include <QFile>
#include <QFontDatabase>
#include <QFrame>
#include <QPlainTextEdit>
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

  lblLicense = new QLabel(QStringLiteral("Free software under the GNU General Public License, version 3 or later.\n"
                                        "It comes with NO WARRANTY. Uses Qt and Firebird; the test matches are\n"
                                        "Cricsheet data (ODC-BY 1.0)."),
                         this);
  lblLicense->setObjectName(QStringLiteral("lblLicense"));
  btnLicense = new QPushButton(QStringLiteral("&Licence..."), this);
  btnLicense->setObjectName(QStringLiteral("btnLicense"));
  btnLicense->setAutoDefault(false);
  connect(btnLicense, &QPushButton::clicked, this, &TfrmAbout::btnLicenseClick);

  auto* text = new QVBoxLayout;
  text->setSpacing(4);
  text->addWidget(lblProductName);
  text->addWidget(lblVersion);
  text->addSpacing(8);
  text->addWidget(line);
  text->addSpacing(4);
  text->addLayout(memoryGrid);
  text->addSpacing(8);
  text->addWidget(lblLicense);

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
  buttons->addWidget(btnLicense);
  buttons->addStretch(1);

  auto* main = new QVBoxLayout(this);
  main->setContentsMargins(16, 16, 16, 12);
  main->setSpacing(12);
  main->addLayout(top);
  main->addLayout(buttons);
  main->setSizeConstraint(QLayout::SetFixedSize);
}

void TfrmAbout::btnOKClick() { accept(); }

QString TfrmAbout::LicenseText() {
  QFile f(QStringLiteral(":/LICENSE"));
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return QString();
  return QString::fromUtf8(f.readAll());
}

void TfrmAbout::btnLicenseClick() {
  QDialog d(this);
  d.setObjectName(QStringLiteral("frmLicense"));
  d.setWindowTitle(QStringLiteral("Licence"));
  auto* view = new QPlainTextEdit(LicenseText(), &d);
  view->setObjectName(QStringLiteral("txLicense"));
  view->setReadOnly(true);
  view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  auto* close = new QPushButton(QStringLiteral("OK"), &d);
  close->setDefault(true);
  connect(close, &QPushButton::clicked, &d, &QDialog::accept);
  auto* box = new QVBoxLayout(&d);
  box->addWidget(view, 1);
  box->addWidget(close, 0, Qt::AlignRight);
  d.resize(view->fontMetrics().horizontalAdvance(QString(100, u'x')), 600);
  d.exec();
}

}  // namespace th
