#include "widgets/fmBrowse.h"

#include <QVBoxLayout>

#include "widgets/fmMaintain.h"

namespace th {

TfrmBrowse::TfrmBrowse(Connection& conn, Prompter& prompter, const ReferenceTable& table, QWidget* parent)
    : QDialog(parent), list_(conn, prompter, table), qryTemplate(list_.qryTemplate) {
  setObjectName(QStringLiteral("frmBrowse"));
  setWindowTitle(table.browseCaption.isEmpty() ? QStringLiteral("Browse") : table.browseCaption);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(10, 10, 10, 10);
  outer->setSpacing(8);

  grdTemplate = new TDatasetGrid(this);
  grdTemplate->setObjectName(QStringLiteral("grdTemplate"));
  model_ = new DatasetModel(qryTemplate, this);
  model_->setColumns(table.columns);
  grdTemplate->setDatasetModel(model_);
  outer->addWidget(grdTemplate, 1);

  auto* searchRow = new QHBoxLayout;
  lblSearch = new QLabel(table.searchLabel.isEmpty() ? QStringLiteral("Code:") : table.searchLabel, this);
  lblSearch->setObjectName(QStringLiteral("lblSearch"));
  txSearch = new QLineEdit(this);
  txSearch->setObjectName(QStringLiteral("txSearch"));
  txSearch->setMaximumWidth(scaledPixels(this, 220));
  lblSearch->setBuddy(txSearch);
  btnSearch = new QPushButton(QStringLiteral("&Search"), this);
  btnSearch->setObjectName(QStringLiteral("btnSearch"));
  searchRow->addWidget(lblSearch);
  searchRow->addWidget(txSearch);
  searchRow->addWidget(btnSearch);
  searchRow->addStretch(1);
  outer->addLayout(searchRow);

  auto* buttons = new QHBoxLayout;
  extra_ = new QHBoxLayout;
  buttons->addLayout(extra_);
  buttons->addStretch(1);
  auto make = [&](const QString& text, const QString& name) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setMinimumWidth(scaledPixels(this, 76));
    buttons->addWidget(b);
    return b;
  };
  btnNew = make(QStringLiteral("&New"), QStringLiteral("btnNew"));
  btnEdit = make(QStringLiteral("&Edit"), QStringLiteral("btnEdit"));
  btnDelete = make(QStringLiteral("&Delete"), QStringLiteral("btnDelete"));
  btnSelect = make(QStringLiteral("Se&lect"), QStringLiteral("btnSelect"));
  btnCancel = make(QStringLiteral("&Cancel"), QStringLiteral("btnCancel"));
  btnSearch->setAutoDefault(false);
  outer->addLayout(buttons);

  connect(btnSearch, &QPushButton::clicked, this, &TfrmBrowse::btnSearchClick);
  connect(txSearch, &QLineEdit::returnPressed, this, &TfrmBrowse::btnSearchClick);
  connect(btnNew, &QPushButton::clicked, this, &TfrmBrowse::btnNewClick);
  connect(btnEdit, &QPushButton::clicked, this, &TfrmBrowse::btnEditClick);
  connect(btnDelete, &QPushButton::clicked, this, &TfrmBrowse::btnDeleteClick);
  connect(btnSelect, &QPushButton::clicked, this, &TfrmBrowse::btnSelectClick);
  connect(btnCancel, &QPushButton::clicked, this, &TfrmBrowse::btnCancelClick);
  connect(grdTemplate, &QAbstractItemView::doubleClicked, this, &TfrmBrowse::grdTemplateDblClick);
  // Enter on a row picks it when the window was opened to pick one, else edits it.
  connect(grdTemplate, &TDatasetGrid::enterPressed, this, [this] {
    if (btnSelect->isEnabled())
      btnSelectClick();
    else
      btnEditClick();
  });
  connect(grdTemplate, &TDatasetGrid::rowChanged, this, [this](int row) {
    if (qryTemplate.state() == Dataset::State::Browse) qryTemplate.setRecNo(row);
    updateButtons();
  });

  setScaledMinimumSize(this, 565, 300);
  resize(scaledPixels(this, 600), scaledPixels(this, 380));
  updateButtons();
}

TfrmBrowse::~TfrmBrowse() = default;

void TfrmBrowse::Open(const FieldLink& position, const FieldLink& target, bool maintenanceOnly) {
  target_ = target;
  maintenanceOnly_ = maintenanceOnly;
  list_.open(position.value());
  refreshGrid();
}

void TfrmBrowse::addButton(QPushButton* b) {
  b->setAutoDefault(false);
  extra_->addWidget(b);
}

void TfrmBrowse::refreshGrid() {
  grdTemplate->refresh();
  updateButtons();
}

void TfrmBrowse::updateButtons() {
  const ReferenceList::Buttons b = list_.buttons(target_.isSet(), maintenanceOnly_);
  btnNew->setEnabled(b.newRow);
  btnEdit->setEnabled(b.edit);
  btnDelete->setEnabled(b.remove);
  btnSelect->setEnabled(b.select);
}

void TfrmBrowse::btnSearchClick() {
  if (search(txSearch->text())) grdTemplate->showCurrent();
  updateButtons();
}

void TfrmBrowse::runMaintain() {
  TfrmMaintain* m = createMaintain();
  if (!m) {
    qryTemplate.cancel();
    return;
  }
  connect(m, &TfrmMaintain::saved, this, [this] { grdTemplate->refresh(); });
  grdTemplate->refresh();
  m->exec();
  delete m;
  // Whatever the maintain window left unsaved is abandoned.
  if (qryTemplate.state() != Dataset::State::Browse) qryTemplate.cancel();
  refreshGrid();
}

void TfrmBrowse::btnNewClick() {
  if (!btnNew->isEnabled()) return;
  list_.beginNew();
  runMaintain();
}

void TfrmBrowse::btnEditClick() {
  if (!btnEdit->isEnabled()) return;
  list_.beginEdit();
  runMaintain();
}

void TfrmBrowse::grdTemplateDblClick() { btnEditClick(); }

void TfrmBrowse::btnDeleteClick() {
  if (!btnDelete->isEnabled()) return;
  list_.deleteCurrent();
  refreshGrid();
}

void TfrmBrowse::btnSelectClick() {
  if (!btnSelect->isEnabled()) return;
  if (list_.selectInto(target_)) accept();
}

void TfrmBrowse::btnCancelClick() { reject(); }

}  // namespace th
