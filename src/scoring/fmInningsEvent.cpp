#include "scoring/fmInningsEvent.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "data/dmCricket.h"
#include "scoring/InningsEvents.h"
#include "scoring/Delivery.h"

namespace th {

namespace {
const QString kListSql = QStringLiteral(
    "select IE.* from InningsEvent IE where ((:rfBall <> 0) and (IE.rfBall = :rfBall)) or "
    "((:rfInnings <> 0) and (IE.rfInnings = :rfInnings))");
const UpdateSql kListUpdate{
    QStringLiteral("insert into InningsEvent (rfInnings, rfBall, inPenalty, txDescription) values (:rfInnings, :rfBall, :inPenalty, :txDescription)"),
    QStringLiteral("update InningsEvent set rfInnings = :rfInnings, inPenalty = :inPenalty, txDescription = :txDescription\n"
                   "where rfInnings = :OLD_rfInnings and rfBall = :OLD_rfBall"),
    QStringLiteral("delete from InningsEvent where rfInnings = :OLD_rfInnings and rfBall = :OLD_rfBall"), QString()};
QString s(const char* n) { return QString::fromLatin1(n); }
}  // namespace

TfrmInningsEvent::TfrmInningsEvent(TdfmCricket& dm, Prompter& prompter, QWidget* parent)
    : QDialog(parent), dm_(dm), prompter_(prompter), list_(std::make_unique<Dataset>(dm.dbCricket, kListSql, kListUpdate)) {
  setObjectName(s("frmInningsEvent"));
  setWindowTitle(s("Team Penalty"));
  grdPenalty = new QTableWidget(0, 2, this);
  grdPenalty->setObjectName(s("grdPenalty"));
  grdPenalty->setHorizontalHeaderLabels({s("Innings"), s("Penalty")});
  grdPenalty->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdPenalty->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdPenalty->verticalHeader()->hide();
  grdPenalty->horizontalHeader()->setStretchLastSection(true);
  cbInnings = new QComboBox(this);
  cbInnings->setObjectName(s("cbInnings"));
  cbInnings->setMinimumWidth(220);
  txPenalty = new QSpinBox(this);
  txPenalty->setObjectName(s("txPenalty"));
  txPenalty->setRange(0, deliveryRange("inPenalty").hi);
  txDescription = new QPlainTextEdit(this);
  txDescription->setObjectName(s("txDescription"));
  txDescription->setMaximumHeight(70);
  auto button = [this](const char* name, const char* text) {
    auto* b = new QPushButton(s(text), this);
    b->setObjectName(s(name));
    return b;
  };
  btnNew = button("btnNew", "New");
  btnEdit = button("btnEdit", "Edit");
  btnDelete = button("btnDelete", "Delete");
  btnUndo = button("btnUndo", "Browse");
  btnSave = button("btnSave", "Save");
  btnSave->setDefault(true);
  btnClose = button("btnClose", "Close");
  btnSearch = button("btnSearch", "Create New Innings");
  auto* inningsRow = new QHBoxLayout;
  inningsRow->addWidget(cbInnings, 1);
  inningsRow->addWidget(btnSearch);
  auto* form = new QFormLayout;
  form->addRow(s("Penalty in favour of Innings:"), inningsRow);
  form->addRow(s("Penalty:"), txPenalty);
  form->addRow(s("Description:"), txDescription);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {btnNew, btnEdit, btnDelete, btnUndo, btnSave, btnClose}) buttons->addWidget(b);
  auto* main = new QVBoxLayout(this);
  main->addWidget(grdPenalty, 1);
  main->addLayout(form);
  main->addLayout(buttons);
  connect(btnNew, &QPushButton::clicked, this, &TfrmInningsEvent::btnNewClick);
  connect(btnEdit, &QPushButton::clicked, this, &TfrmInningsEvent::btnEditClick);
  connect(btnDelete, &QPushButton::clicked, this, &TfrmInningsEvent::btnDeleteClick);
  connect(btnUndo, &QPushButton::clicked, this, &TfrmInningsEvent::btnUndoClick);
  connect(btnSave, &QPushButton::clicked, this, &TfrmInningsEvent::btnSaveClick);
  connect(btnClose, &QPushButton::clicked, this, &TfrmInningsEvent::btnCloseClick);
  connect(btnSearch, &QPushButton::clicked, this, &TfrmInningsEvent::btnSearchClick);
  connect(grdPenalty, &QTableWidget::itemSelectionChanged, this, [this] {
    if (loading_ || editing()) return;
    const auto rows = grdPenalty->selectionModel()->selectedRows();
    if (!rows.isEmpty()) list_->setRecNo(rows.first().row());
    showRow();
  });
  resize(520, 360);
}

TfrmInningsEvent::~TfrmInningsEvent() = default;

bool TfrmInningsEvent::editing() const { return list_->state() != Dataset::State::Browse; }

void TfrmInningsEvent::fillInnings() {
  Query q(dm_.dbCricket, QStringLiteral(
      "select I.rfInnings, I.inInnings, C.txDescription from Innings I\n"
      "  left outer join Team T on T.rfTeam = I.rfTeam_Batting left outer join Club C on C.rfClub = T.rfClub\n"
      "where I.rfMatch = :rfMatch order by I.rfInnings"));
  q.setParam(s("rfMatch"), Value(match_));
  q.open();
  cbInnings->clear();
  cbInnings->addItem(QString(), 0);
  for (q.first(); !q.eof(); q.next())
    cbInnings->addItem(q.field(s("inInnings")).asString() + s(" of ") + q.field(s("txDescription")).asString(),
                       q.field(s("rfInnings")).asInt());
}

void TfrmInningsEvent::Open(int rfInnings, int rfBall) {
  ball_ = rfBall;
  Query m(dm_.dbCricket, QStringLiteral("select rfMatch from Innings where rfInnings = :rfInnings"));
  m.setParam(s("rfInnings"), Value(rfInnings));
  m.open();
  match_ = m.isEmpty() ? 0 : m.field(s("rfMatch")).asInt();
  fillInnings();
  list_->close();
  list_->setParam(s("rfBall"), Value(rfBall));
  list_->setParam(s("rfInnings"), Value(0));
  list_->open();
  btnSearch->setEnabled(bool(CreateInnings));
  if (list_->isEmpty())
    btnNewClick();
  else
    showRow();
}

void TfrmInningsEvent::showRow() {
  loading_ = true;
  const Dataset& l = *list_;
  const bool entering = editing();
  grdPenalty->setRowCount(0);
  int g = 0;
  for (int r = 0; r < l.recordCount(); ++r) {
    if (entering && l.state() == Dataset::State::Insert && r == l.recNo()) continue;
    grdPenalty->insertRow(g);
    const int idx = cbInnings->findData(l.fieldAt(r, s("rfInnings")).asInt());
    grdPenalty->setItem(g, 0, new QTableWidgetItem(idx >= 0 ? cbInnings->itemText(idx) : QString()));
    grdPenalty->setItem(g, 1, new QTableWidgetItem(QString::number(l.fieldAt(r, s("inPenalty")).asInt())));
    const QColor bg = g % 2 == 0 ? palette().color(QPalette::ToolTipBase) : QColor(Qt::white);
    for (int c = 0; c < 2; ++c) grdPenalty->item(g, c)->setBackground(bg);
    ++g;
  }
  if (!entering && l.recNo() >= 0) grdPenalty->selectRow(l.recNo());
  const bool row = l.recNo() >= 0 && l.recordCount() > 0;
  cbInnings->setCurrentIndex(std::max(0, cbInnings->findData(row ? l.field(s("rfInnings")).asInt() : 0)));
  txPenalty->setValue(row ? l.field(s("inPenalty")).asInt() : 0);
  txDescription->setPlainText(row ? l.field(s("txDescription")).asString() : QString());
  for (QWidget* w : std::initializer_list<QWidget*>{cbInnings, txPenalty, txDescription, btnSave, btnUndo}) w->setEnabled(entering);
  btnSearch->setEnabled(entering && bool(CreateInnings));
  grdPenalty->setEnabled(!entering);
  // A delivery carries at most one penalty.
  btnNew->setEnabled(!entering && l.recordCount() == 0);
  btnEdit->setEnabled(!entering && row);
  btnDelete->setEnabled(!entering && row);
  loading_ = false;
}

void TfrmInningsEvent::btnNewClick() {
  if (editing()) return;
  list_->append();
  list_->setField(s("rfBall"), Value(ball_));
  list_->setField(s("inPenalty"), Value(5));
  showRow();
  cbInnings->setFocus();
}

void TfrmInningsEvent::btnEditClick() {
  if (editing() || list_->recNo() < 0) return;
  list_->edit();
  showRow();
}

void TfrmInningsEvent::btnUndoClick() {
  list_->cancel();
  showRow();
}

void TfrmInningsEvent::btnSaveClick() {
  if (!editing()) return;
  btnSave->setFocus();
  const int innings = cbInnings->currentData().toInt();
  const QString fault = CheckTeamPenalty(innings, txPenalty->value());
  if (!fault.isEmpty()) {
    prompter_.error(fault);
    return;
  }
  list_->setField(s("rfInnings"), Value(innings));
  list_->setField(s("inPenalty"), Value(txPenalty->value()));
  list_->setField(s("txDescription"), Value(txDescription->toPlainText().left(100)));
  if (!dm_.SaveRows({list_.get()}, kPenaltyNotSaved)) {
    // The cached change is cancelled; the list is read again as stored.
    list_->reopen();
  }
  showRow();
}

void TfrmInningsEvent::btnDeleteClick() {
  if (editing() || list_->recNo() < 0) return;
  if (!prompter_.question(kDeleteRecordQuestion)) return;
  if (!dm_.DeleteCurrentRow(*list_, kRecordNotDeleted)) list_->reopen();
  showRow();
}

void TfrmInningsEvent::btnCloseClick() {
  list_->cancel();
  reject();
}

void TfrmInningsEvent::btnSearchClick() {
  if (!CreateInnings) return;
  const int created = CreateInnings(match_);
  fillInnings();
  if (created > 0) cbInnings->setCurrentIndex(std::max(0, cbInnings->findData(created)));
}

}  // namespace th
