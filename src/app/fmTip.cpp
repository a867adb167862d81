#include "app/fmTip.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QRandomGenerator>
#include <QShowEvent>
#include <QTextCharFormat>
#include <QTextCursor>

#include "data/Settings.h"
#include "shell/Tips.h"

namespace th {

TfrmTip::TfrmTip(QWidget* parent, int firstTip) : QDialog(parent), first_(firstTip) {
  setObjectName(QStringLiteral("frmTip"));
  setWindowTitle(QStringLiteral("Tallyhawk Tip of the Day"));
  lblHeading = new QLabel(QStringLiteral("Did you know..."), this);
  lblHeading->setObjectName(QStringLiteral("lblHeading"));
  QFont heading = lblHeading->font();
  heading.setBold(true);
  heading.setPointSizeF(heading.pointSizeF() * 1.4);
  lblHeading->setFont(heading);
  txtTip = new QTextEdit(this);
  txtTip->setObjectName(QStringLiteral("txtTip"));
  txtTip->setReadOnly(true);
  txtTip->setFixedSize(420, 130);
  chkTip = new QCheckBox(QStringLiteral("Show Tips at Startup"), this);
  chkTip->setObjectName(QStringLiteral("chkTip"));
  btnNext = new QPushButton(QStringLiteral("&Next Tip"), this);
  btnNext->setObjectName(QStringLiteral("btnNext"));
  btnClose = new QPushButton(QStringLiteral("&Close"), this);
  btnClose->setObjectName(QStringLiteral("btnClose"));
  btnClose->setDefault(true);

  auto* grid = new QGridLayout(this);
  grid->addWidget(lblHeading, 0, 0, 1, 2);
  grid->addWidget(txtTip, 1, 0, 1, 2);
  grid->addWidget(chkTip, 2, 0);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnNext);
  buttons->addWidget(btnClose);
  grid->addLayout(buttons, 2, 1);
  setFixedSize(sizeHint());

  connect(btnNext, &QPushButton::clicked, this, &TfrmTip::btnNextClick);
  connect(btnClose, &QPushButton::clicked, this, &TfrmTip::btnCloseClick);
}

void TfrmTip::Execute(QWidget* parent) {
  auto* w = new TfrmTip(parent);
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->exec();
}

void TfrmTip::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!e->spontaneous()) FormShow();
}

void TfrmTip::FormShow() {
  chkTip->setChecked(Settings::read(Hive::User, QStringLiteral("Tip")) == QLatin1String("1"));
  const int count = static_cast<int>(Tips().size());
  const int first = first_ >= 0 && first_ < count ? first_ : static_cast<int>(QRandomGenerator::global()->bounded(count));
  ShowTip(first);
}

void TfrmTip::ShowTip(int index) {
  const TipText& tip = Tips().at(static_cast<size_t>(index));
  txtTip->clear();
  txtTip->setPlainText(tip.text);
  QTextCharFormat red;
  red.setForeground(QColor(255, 0, 0));
  for (const TipText::Range& r : tip.red) {
    QTextCursor c(txtTip->document());
    c.setPosition(r.start);
    c.setPosition(r.start + r.length, QTextCursor::KeepAnchor);
    c.mergeCharFormat(red);
  }
  shown_ = index;
  next_ = NextTipIndex(index);
}

void TfrmTip::btnNextClick() { ShowTip(next_); }

void TfrmTip::btnCloseClick() { accept(); }

void TfrmTip::done(int result) {
  Settings::write(Hive::User, QStringLiteral("Tip"), chkTip->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
  QDialog::done(result);
}

}  // namespace th
