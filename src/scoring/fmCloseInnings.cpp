#include "scoring/fmCloseInnings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/dmCricket.h"
#include "widgets/Lookup.h"

namespace th {

TfrmCloseInnings::TfrmCloseInnings(TdfmCricket& dm, QWidget* parent) : QDialog(parent), dm_(dm) {
  setObjectName(QStringLiteral("frmCloseInnings"));
  setWindowTitle(QStringLiteral("Close Innings"));
  lblEnd = new QLabel(this);
  lblEnd->setObjectName(QStringLiteral("lblEnd"));
  lblEnd->setWordWrap(true);
  cboState = new QComboBox(this);
  cboState->setObjectName(QStringLiteral("cboState"));
  cboState->setMinimumWidth(200);
  chkNext = new QCheckBox(QStringLiteral("Start the &next innings, the sides swapped"), this);
  chkNext->setObjectName(QStringLiteral("chkNext"));
  chkNext->setChecked(true);
  btnOK = new QPushButton(QStringLiteral("OK"), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setDefault(true);
  btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* form = new QFormLayout;
  auto* stateLabel = new QLabel(QStringLiteral("&State:"), this);
  stateLabel->setBuddy(cboState);
  form->addRow(stateLabel, cboState);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  auto* main = new QVBoxLayout(this);
  main->addWidget(lblEnd);
  main->addLayout(form);
  main->addWidget(chkNext);
  main->addLayout(buttons);
}

void TfrmCloseInnings::Open(const QString& endText, int rfInningsState) {
  lblEnd->setText(endText.isEmpty() ? QStringLiteral("The innings is not over: closing it ends it here.") : endText);
  cboState->clear();
  for (const auto& [text, key] : ReadLookup(dm_.qryInningsState, QStringLiteral("rfInningsState"), QStringLiteral("txDescription")))
    cboState->addItem(text, key.asInt());
  cboState->setCurrentIndex(std::max(0, cboState->findData(rfInningsState)));
  btnOK->setEnabled(cboState->count() > 0);
  cboState->setFocus();
}

int TfrmCloseInnings::State() const { return cboState->currentData().toInt(); }

bool TfrmCloseInnings::StartNext() const { return chkNext->isChecked(); }

}  // namespace th
