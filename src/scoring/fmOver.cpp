#include "scoring/fmOver.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/dmCricket.h"
#include "scoring/Overs.h"

namespace th {

TfrmOver::TfrmOver(TdfmCricket& dm, Prompter& prompter, QWidget* parent) : QDialog(parent), dm_(dm), prompter_(prompter) {
  setObjectName(QStringLiteral("frmOver"));
  setWindowTitle(QStringLiteral("Edit Bowler"));
  txOver = new QLineEdit(this);
  txOver->setObjectName(QStringLiteral("txOver"));
  txOver->setReadOnly(true);
  QPalette p = txOver->palette();
  p.setColor(QPalette::Base, p.color(QPalette::Button));
  txOver->setPalette(p);
  cboBowlers = new QComboBox(this);
  cboBowlers->setObjectName(QStringLiteral("cboBowlers"));
  cboBowlers->setMinimumWidth(200);
  btnOK = new QPushButton(QStringLiteral("OK"), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setDefault(true);
  btnApply = new QPushButton(QStringLiteral("Apply"), this);
  btnApply->setObjectName(QStringLiteral("btnApply"));
  btnClose = new QPushButton(QStringLiteral("Close"), this);
  btnClose->setObjectName(QStringLiteral("btnClose"));
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Over:"), txOver);
  form->addRow(QStringLiteral("Bowler:"), cboBowlers);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnOK);
  buttons->addWidget(btnApply);
  buttons->addWidget(btnClose);
  auto* main = new QVBoxLayout(this);
  main->addLayout(form);
  main->addLayout(buttons);
  connect(btnOK, &QPushButton::clicked, this, &TfrmOver::btnOKClick);
  connect(btnApply, &QPushButton::clicked, this, &TfrmOver::btnApplyClick);
  connect(btnClose, &QPushButton::clicked, this, &TfrmOver::btnCloseClick);
}

void TfrmOver::Open(int rfInnings, int rfOver, int rfBowler) {
  innings_ = rfInnings;
  over_ = rfOver;
  Dataset& ov = dm_.qryOver;
  ov.cancel();
  ov.close();
  ov.setParam(QStringLiteral("rfOver"), Value(rfOver));
  ov.setParam(QStringLiteral("rfInnings"), Value(rfInnings));
  if (rfOver > 0) ov.open();
  overNo_ = ov.isOpen() && !ov.isEmpty() ? ov.field(QStringLiteral("inOver")).asInt() : 0;
  txOver->setText(QString::number(overNo_));
  Query& bw = dm_.qryBowlers;
  bw.close();
  bw.setParam(QStringLiteral("rfInnings"), Value(rfInnings));
  bw.open();
  cboBowlers->clear();
  for (int r = 0; r < bw.recordCount(); ++r) {
    cboBowlers->addItem(bw.fieldAt(r, QStringLiteral("Bowler")).asString());
    if (bw.fieldAt(r, QStringLiteral("rfTeamPlayer")).asInt() == rfBowler) cboBowlers->setCurrentIndex(r);
  }
}

bool TfrmOver::Save() {
  // The bowler is found by name: the first in bowling order with the name shown.
  const Query& bw = dm_.qryBowlers;
  int bowler = 0;
  for (int r = 0; r < bw.recordCount() && !bowler; ++r)
    if (bw.fieldAt(r, QStringLiteral("Bowler")).asString() == cboBowlers->currentText())
      bowler = bw.fieldAt(r, QStringLiteral("rfTeamPlayer")).asInt();
  if (!bowler || over_ <= 0) return false;
  try {
    if (!CheckEditBowler(dm_, innings_, overNo_, bowler, prompter_)) return false;
    return EditOverBowler(dm_, over_, bowler, prompter_);
  } catch (const DatabaseError& e) {
    prompter_.error(kEditBowlerFailure + e.message());
    return false;
  }
}

void TfrmOver::btnOKClick() {
  btnOK->setFocus();
  if (Save()) accept();
}

void TfrmOver::btnApplyClick() {
  btnApply->setFocus();
  Save();
}

void TfrmOver::btnCloseClick() { reject(); }

}  // namespace th
