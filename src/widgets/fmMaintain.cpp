#include "widgets/fmMaintain.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

#include "widgets/ReferenceList.h"

namespace th {

TfrmMaintain::TfrmMaintain(Dataset& dataset, Prompter& prompter, const QString& keyColumn, const QString& table,
                           QWidget* parent)
    : QDialog(parent), ds_(dataset), prompter_(prompter), keyColumn_(keyColumn), table_(table) {
  setWindowTitle(QStringLiteral("Maintain"));
  setObjectName(QStringLiteral("frmMaintain"));
  fields_ = new TFieldBinder(ds_, this);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(12, 12, 12, 10);
  outer->setSpacing(10);
  form_ = new QFormLayout;
  form_->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  form_->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
  form_->setHorizontalSpacing(10);
  form_->setVerticalSpacing(7);
  outer->addLayout(form_);
  outer->addStretch(1);

  lblBrief = new QLabel(QStringLiteral("Code:"), this);
  txBrief = new QLineEdit(this);
  txBrief->setObjectName(QStringLiteral("txBrief"));
  lblBrief->setBuddy(txBrief);
  form_->addRow(lblBrief, txBrief);
  fields_->text(txBrief, QStringLiteral("txBrief"), true);

  lblDescription = new QLabel(QStringLiteral("Description:"), this);
  txDescription = new QLineEdit(this);
  txDescription->setObjectName(QStringLiteral("txDescription"));
  lblDescription->setBuddy(txDescription);
  form_->addRow(lblDescription, txDescription);
  fields_->text(txDescription, QStringLiteral("txDescription"), true);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  btnOK = new QPushButton(QStringLiteral("&OK"), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setDefault(true);
  btnClose = new QPushButton(QStringLiteral("&Close"), this);
  btnClose->setObjectName(QStringLiteral("btnClose"));
  btnClose->setAutoDefault(false);
  btnApply = new QPushButton(QStringLiteral("&Apply"), this);
  btnApply->setObjectName(QStringLiteral("btnApply"));
  btnApply->setAutoDefault(false);
  btnApply->setEnabled(false);
  for (QPushButton* b : {btnOK, btnClose, btnApply}) {
    b->setMinimumWidth(scaledPixels(this, 80));
    buttons->addWidget(b);
  }
  outer->addLayout(buttons);

  connect(btnOK, &QPushButton::clicked, this, &TfrmMaintain::btnOKClick);
  connect(btnClose, &QPushButton::clicked, this, &TfrmMaintain::btnCloseClick);
  connect(btnApply, &QPushButton::clicked, this, &TfrmMaintain::btnApplyClick);
  connect(fields_, &TFieldBinder::changed, this, [this] { btnApply->setEnabled(true); });

  setMinimumWidth(scaledPixels(this, 420));
}

TfrmMaintain::TfrmMaintain(ReferenceList& list, QWidget* parent)
    : TfrmMaintain(list.qryTemplate, list.prompter(), list.table().keyColumn, list.table().table, parent) {
  setWindowTitle(list.table().maintainCaption);
}

void TfrmMaintain::addRow(const QString& label, QWidget* w) {
  auto* l = new QLabel(label, this);
  l->setBuddy(w);
  form_->addRow(l, w);
}

QLineEdit* TfrmMaintain::addText(const QString& label, const QString& name, const QString& column, bool mandatory) {
  auto* e = new QLineEdit(this);
  e->setObjectName(name);
  addRow(label, e);
  fields_->text(e, column, mandatory);
  return e;
}

QLineEdit* TfrmMaintain::addNumber(const QString& label, const QString& name, const QString& column, int min, int max) {
  auto* e = new QLineEdit(this);
  e->setObjectName(name);
  e->setMaximumWidth(scaledPixels(this, 70));
  e->setToolTip(QStringLiteral("%1 to %2").arg(min).arg(max));
  addRow(label, e);
  fields_->integer(e, column, true, min, max, label);
  return e;
}

QCheckBox* TfrmMaintain::addCheck(const QString& text, const QString& name, const QString& column) {
  auto* c = new QCheckBox(text, this);
  c->setObjectName(name);
  form_->addRow(QString(), c);
  fields_->check(c, column);
  return c;
}

QComboBox* TfrmMaintain::addPick(const QString& label, const QString& name, const QString& column,
                                 const QList<QPair<QString, Value>>& items, bool mandatory) {
  auto* c = new QComboBox(this);
  c->setObjectName(name);
  addRow(label, c);
  fields_->pick(c, column, items, mandatory);
  return c;
}

void TfrmMaintain::hideCodeFields() {
  form_->setRowVisible(txBrief, false);
  form_->setRowVisible(txDescription, false);
}

void TfrmMaintain::reload() { fields_->load(); }

void TfrmMaintain::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (e->spontaneous()) return;
  // Tab walks the fields from top to bottom, then the buttons.
  QList<QWidget*> order;
  for (int r = 0; r < form_->rowCount(); ++r)
    if (QLayoutItem* item = form_->itemAt(r, QFormLayout::FieldRole))
      if (item->widget()) order << item->widget();
  order << btnOK << btnClose << btnApply;
  chainTabOrder(order);
  reload();
}

QString TfrmMaintain::mandatoryMessage() const {
  return QStringLiteral("A Mandatory field is empty. Please enter a value in the field.");
}

bool TfrmMaintain::writeRow(const QString& keyColumn, const QString& table) {
  SaveOptions o;
  o.reread = true;
  return saveRow(ds_, keyColumn, table, prompter_, o);
}

bool TfrmMaintain::Save(const QString& keyColumn, const QString& table) {
  // A pending entry reaches its column before anything is checked.
  btnOK->setFocus();
  if (QWidget* empty = fields_->firstEmptyMandatory(this)) {
    prompter_.error(mandatoryMessage());
    empty->setFocus();
    return false;
  }
  QWidget* outside = nullptr;
  const QString range = fields_->rangeFailure(&outside);
  if (!range.isEmpty()) {
    prompter_.error(range);
    if (outside) outside->setFocus();
    return false;
  }
  if (!writeRow(keyColumn, table)) return false;
  emit saved();
  return true;
}

bool TfrmMaintain::runSave() {
  if (!checkRules()) return false;
  if (!Save(keyColumn_, table_)) return false;
  btnApply->setEnabled(false);
  return true;
}

void TfrmMaintain::btnOKClick() {
  if (runSave()) accept();
}

void TfrmMaintain::btnApplyClick() { runSave(); }

void TfrmMaintain::btnCloseClick() { reject(); }

void TfrmMaintain::reject() {
  // Leaving without saving abandons the row being entered.
  const Dataset::State s = ds_.isOpen() ? ds_.state() : Dataset::State::Inactive;
  if (s == Dataset::State::Edit || s == Dataset::State::Insert) ds_.cancel();
  QDialog::reject();
}

}  // namespace th
