#include "widgets/fmListEdit.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>

namespace th {

TfrmListEdit::TfrmListEdit(std::unique_ptr<ListEditor> editor, const QList<GridColumn>& columns, QWidget* parent)
    : QDialog(parent), owned_(std::move(editor)), editor_(*owned_) {
  fields_ = new TFieldBinder(editor_.list, this);
  // The editors are written only after New or Edit, never by just typing into a browsed row.
  fields_->beforeChange = nullptr;

  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(10, 10, 10, 10);
  outer->setSpacing(10);

  auto* left = new QVBoxLayout;
  left->setSpacing(8);
  grdList = new TDatasetGrid(this);
  grdList->setObjectName(QStringLiteral("grdList"));
  model_ = new DatasetModel(editor_.list, this);
  model_->setColumns(columns);
  grdList->setDatasetModel(model_);
  left->addWidget(grdList, 1);

  auto* panel = new QFrame(this);
  panel->setFrameShape(QFrame::StyledPanel);
  panel->setFrameShadow(QFrame::Sunken);
  form_ = new QFormLayout(panel);
  form_->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  form_->setContentsMargins(10, 8, 10, 8);
  form_->setVerticalSpacing(6);
  left->addWidget(panel);
  outer->addLayout(left, 1);

  buttons_ = new QVBoxLayout;
  buttons_->setSpacing(6);
  auto make = [&](const QString& text, const QString& name) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setMinimumWidth(scaledPixels(this, 84));
    buttons_->addWidget(b);
    return b;
  };
  btnNew = make(QStringLiteral("&New"), QStringLiteral("btnNew"));
  btnEdit = make(QStringLiteral("&Edit"), QStringLiteral("btnEdit"));
  btnDelete = make(QStringLiteral("&Delete"), QStringLiteral("btnDelete"));
  btnBrowse = make(QStringLiteral("&Browse"), QStringLiteral("btnBrowse"));
  btnSave = make(QStringLiteral("&Save"), QStringLiteral("btnSave"));
  extraAt_ = buttons_->count();
  buttons_->addStretch(1);
  btnClose = make(QStringLiteral("&Close"), QStringLiteral("btnClose"));
  outer->addLayout(buttons_);

  connect(btnNew, &QPushButton::clicked, this, &TfrmListEdit::btnNewClick);
  connect(btnEdit, &QPushButton::clicked, this, &TfrmListEdit::btnEditClick);
  connect(btnDelete, &QPushButton::clicked, this, &TfrmListEdit::btnDeleteClick);
  connect(btnBrowse, &QPushButton::clicked, this, &TfrmListEdit::btnBrowseClick);
  connect(btnSave, &QPushButton::clicked, this, &TfrmListEdit::btnSaveClick);
  connect(btnClose, &QPushButton::clicked, this, &TfrmListEdit::btnCloseClick);
  connect(grdList, &QAbstractItemView::doubleClicked, this, &TfrmListEdit::btnEditClick);
  connect(grdList, &TDatasetGrid::rowChanged, this, [this](int row) {
    if (!editor_.editing()) editor_.list.setRecNo(row);
    updateState();
  });
}

TfrmListEdit::~TfrmListEdit() = default;

void TfrmListEdit::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  QList<QWidget*> order{grdList};
  for (int r = 0; r < form_->rowCount(); ++r)
    if (QLayoutItem* item = form_->itemAt(r, QFormLayout::FieldRole))
      if (item->widget()) order << item->widget();
  for (int i = 0; i < buttons_->count(); ++i)
    if (QWidget* w = buttons_->itemAt(i)->widget()) order << w;
  chainTabOrder(order);
}

void TfrmListEdit::addEditorRow(const QString& label, QWidget* w) {
  auto* l = new QLabel(label, this);
  l->setBuddy(w);
  form_->addRow(l, w);
}

void TfrmListEdit::addButton(QPushButton* b) {
  b->setAutoDefault(false);
  b->setMinimumWidth(scaledPixels(this, 84));
  buttons_->insertWidget(extraAt_++, b);
}

void TfrmListEdit::refresh() {
  grdList->refresh();
  updateState();
}

void TfrmListEdit::updateState() {
  const ListEditor::Buttons b = editor_.buttons();
  btnNew->setEnabled(b.newRow);
  btnEdit->setEnabled(b.edit);
  btnDelete->setEnabled(b.remove);
  btnBrowse->setEnabled(b.browse);
  btnSave->setEnabled(b.save);
  grdList->setUsable(b.grid);
  fields_->load();
  fields_->setEditable(b.editors);
  loadUnbound();
  setUnboundEditable(b.editors);
}

void TfrmListEdit::btnNewClick() {
  if (editor_.editing()) return;
  if (doNew()) refresh();
}

void TfrmListEdit::btnEditClick() {
  if (editor_.editing()) return;
  if (editor_.beginEdit()) refresh();
}

void TfrmListEdit::btnDeleteClick() {
  if (editor_.editing() || editor_.empty()) return;
  doDelete();
  refresh();
}

void TfrmListEdit::btnBrowseClick() {
  if (editor_.undo()) refresh();
}

void TfrmListEdit::btnSaveClick() {
  if (!editor_.editing()) return;
  btnSave->setFocus();
  doSave();
  refresh();
}

void TfrmListEdit::btnCloseClick() { reject(); }

void TfrmListEdit::reject() {
  editor_.cancelPending();
  QDialog::reject();
}

}  // namespace th
