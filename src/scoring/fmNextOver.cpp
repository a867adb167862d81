#include "scoring/fmNextOver.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace th {

TfrmNextOver::TfrmNextOver(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmNextOver"));
  setWindowTitle(QStringLiteral("Next Over"));
  lblOver = new QLabel(this);
  lblOver->setObjectName(QStringLiteral("lblOver"));
  auto* label = new QLabel(QStringLiteral("&Bowler:"), this);
  lstBowlers = new QListWidget(this);
  lstBowlers->setObjectName(QStringLiteral("lstBowlers"));
  label->setBuddy(lstBowlers);
  btnOK = new QPushButton(QStringLiteral("OK"), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setDefault(true);
  btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnCancel->setAutoDefault(false);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  auto* main = new QVBoxLayout(this);
  main->addWidget(lblOver);
  main->addWidget(label);
  main->addWidget(lstBowlers, 1);
  main->addLayout(buttons);

  connect(btnOK, &QPushButton::clicked, this, &TfrmNextOver::btnOKClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(lstBowlers, &QListWidget::itemActivated, this, [this] { btnOKClick(); });
}

void TfrmNextOver::Open(const QString& heading, const std::vector<std::pair<int, QString>>& bowlers, int proposed) {
  lblOver->setText(heading);
  lstBowlers->clear();
  for (const auto& [key, name] : bowlers) {
    auto* item = new QListWidgetItem(name, lstBowlers);
    item->setData(Qt::UserRole, key);
    if (key == proposed) lstBowlers->setCurrentItem(item);
  }
  if (!lstBowlers->currentItem() && lstBowlers->count() > 0) lstBowlers->setCurrentRow(0);
  btnOK->setEnabled(lstBowlers->count() > 0);
  lstBowlers->setFocus();
}

void TfrmNextOver::btnOKClick() {
  QListWidgetItem* item = lstBowlers->currentItem();
  if (!item) return;
  chosen_ = item->data(Qt::UserRole).toInt();
  accept();
}

}  // namespace th
