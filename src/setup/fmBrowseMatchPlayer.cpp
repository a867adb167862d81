#include "setup/fmBrowseMatchPlayer.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "data/dmCricket.h"
#include "setup/fmBulkSelectMatchPlayers.h"
#include "setup/fmMaintainMatchPlayer.h"
#include "setup/fmSelectMatchTeam.h"
#include "setup/qrPrintTeam.h"

namespace th {

TfrmBrowseMatchPlayer::TfrmBrowseMatchPlayer(TdfmCricket& dm, int rfTeam, bool playStarted, QWidget* parent)
    : TfrmBrowseMatchPlayer(dm, TeamListMode::Squad, rfTeam, 0, playStarted, parent) {
  setObjectName(QStringLiteral("frmBrowseMatchPlayer"));
  setWindowTitle(QStringLiteral("Browse Match Player"));
  refresh();
}

TfrmBrowseMatchPlayer::TfrmBrowseMatchPlayer(TdfmCricket& dm, TeamListMode mode, int rfTeam, int rfInnings,
                                             bool playStarted, QWidget* parent)
    : QDialog(parent), dm_(dm), list_(std::make_unique<TeamList>(dm, mode, rfTeam, rfInnings)), playStarted_(playStarted) {
  build();
  list_->Open();
}

TfrmBrowseMatchPlayer::~TfrmBrowseMatchPlayer() = default;

void TfrmBrowseMatchPlayer::build() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(10, 10, 10, 10);
  auto* middle = new QHBoxLayout;
  grdTemplate = new TDatasetGrid(this);
  grdTemplate->setObjectName(QStringLiteral("grdTemplate"));
  model_ = new DatasetModel(list_->list, this);
  const QString posTitle = list_->mode() == TeamListMode::Squad     ? QStringLiteral("Position")
                           : list_->mode() == TeamListMode::Batting ? QStringLiteral("Batting Position")
                                                                    : QStringLiteral("Bowling Position");
  GridColumn pos = GridColumn::text(posTitle, list_->positionColumn());
  pos.alignment = Qt::AlignRight | Qt::AlignVCenter;
  model_->setColumns({GridColumn::text(QStringLiteral("First Name"), QStringLiteral("txFirstName")),
                      GridColumn::text(QStringLiteral("Last Name"), QStringLiteral("txLastName")),
                      GridColumn::flag(QStringLiteral("Captain"), QStringLiteral("blCaptain")),
                      GridColumn::flag(QStringLiteral("Keeper"), QStringLiteral("blWicketKeeper")),
                      GridColumn::flag(QStringLiteral("Substitute"), QStringLiteral("blSubstitute")), pos});
  grdTemplate->setDatasetModel(model_);
  middle->addWidget(grdTemplate, 1);
  auto* moves = new QVBoxLayout;
  btnUp = new QToolButton(this);
  btnUp->setObjectName(QStringLiteral("btnUp"));
  btnUp->setArrowType(Qt::UpArrow);
  btnUp->setToolTip(list_->squad() ? QStringLiteral("Move Player to Previous position")
                                   : QStringLiteral("Move Player to Previous position "));
  btnDown = new QToolButton(this);
  btnDown->setObjectName(QStringLiteral("btnDown"));
  btnDown->setArrowType(Qt::DownArrow);
  btnDown->setToolTip(QStringLiteral("Move Player to Next position"));
  moves->addStretch(1);
  moves->addWidget(btnUp);
  moves->addWidget(btnDown);
  moves->addStretch(1);
  middle->addLayout(moves);
  outer->addLayout(middle, 1);

  auto* searchRow = new QHBoxLayout;
  lblSearch = new QLabel(QStringLiteral("Last Name:"), this);
  txSearch = new QLineEdit(this);
  txSearch->setObjectName(QStringLiteral("txSearch"));
  txSearch->setMaximumWidth(scaledPixels(this, 200));
  lblSearch->setBuddy(txSearch);
  btnSearch = new QPushButton(QStringLiteral("&Search"), this);
  btnSearch->setObjectName(QStringLiteral("btnSearch"));
  searchRow->addWidget(lblSearch);
  searchRow->addWidget(txSearch);
  searchRow->addWidget(btnSearch);
  searchRow->addStretch(1);
  outer->addLayout(searchRow);

  auto* buttons = new QHBoxLayout;
  auto make = [&](const QString& text, const QString& name) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    buttons->addWidget(b);
    return b;
  };
  btnNew = make(QStringLiteral("&New"), QStringLiteral("btnNew"));
  btnEdit = make(QStringLiteral("&Edit"), QStringLiteral("btnEdit"));
  btnDelete = make(QStringLiteral("&Delete"), QStringLiteral("btnDelete"));
  btnPrint = make(QStringLiteral("&Print"), QStringLiteral("btnPrint"));
  btnCopy = make(QStringLiteral("C&opy Team"), QStringLiteral("btnCopy"));
  btnNewTeam = make(QStringLiteral("New &Team"), QStringLiteral("btnNewTeam"));
  buttons->addStretch(1);
  btnClose = make(QStringLiteral("&Close"), QStringLiteral("btnClose"));
  btnSearch->setAutoDefault(false);
  outer->addLayout(buttons);

  connect(btnNew, &QPushButton::clicked, this, &TfrmBrowseMatchPlayer::btnNewClick);
  connect(btnEdit, &QPushButton::clicked, this, &TfrmBrowseMatchPlayer::btnEditClick);
  connect(btnDelete, &QPushButton::clicked, this, &TfrmBrowseMatchPlayer::btnDeleteClick);
  // The order is set from the keyboard too: Ctrl+Up and Ctrl+Down in the list move the player.
  grdTemplate->installEventFilter(this);
  connect(btnUp, &QToolButton::clicked, this, &TfrmBrowseMatchPlayer::btnUpClick);
  connect(btnDown, &QToolButton::clicked, this, &TfrmBrowseMatchPlayer::btnDownClick);
  connect(btnSearch, &QPushButton::clicked, this, &TfrmBrowseMatchPlayer::btnSearchClick);
  connect(txSearch, &QLineEdit::returnPressed, this, &TfrmBrowseMatchPlayer::btnSearchClick);
  connect(btnPrint, &QPushButton::clicked, this, &TfrmBrowseMatchPlayer::btnPrintClick);
  connect(btnCopy, &QPushButton::clicked, this, &TfrmBrowseMatchPlayer::btnCopyClick);
  connect(btnNewTeam, &QPushButton::clicked, this, &TfrmBrowseMatchPlayer::btnNewTeamClick);
  connect(btnClose, &QPushButton::clicked, this, &TfrmBrowseMatchPlayer::btnCloseClick);
  connect(grdTemplate, &QAbstractItemView::doubleClicked, this, &TfrmBrowseMatchPlayer::grdTemplateDblClick);
  connect(grdTemplate, &TDatasetGrid::rowChanged, this, [this](int row) {
    if (list_->list.state() == Dataset::State::Browse) list_->list.setRecNo(row);
    updateButtons();
  });
  setScaledMinimumSize(this, 565, 320);
  resize(scaledPixels(this, 640), scaledPixels(this, 420));
}

bool TfrmBrowseMatchPlayer::eventFilter(QObject* o, QEvent* e) {
  if (o == grdTemplate && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->modifiers() == Qt::ControlModifier && (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down)) {
      if (k->key() == Qt::Key_Up)
        btnUpClick();
      else
        btnDownClick();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void TfrmBrowseMatchPlayer::refresh() {
  grdTemplate->refresh();
  updateButtons();
}

void TfrmBrowseMatchPlayer::updateButtons() {
  const bool any = !list_->empty();
  const bool browsing = list_->list.isOpen() && list_->list.state() == Dataset::State::Browse;
  btnEdit->setEnabled(any);
  btnDelete->setEnabled(any);
  btnPrint->setEnabled(any);
  btnCopy->setEnabled(!any);
  btnNewTeam->setEnabled(!playStarted_);
  const int row = any ? list_->list.recNo() : -1;
  btnUp->setEnabled(any && browsing && row > 0);
  btnDown->setEnabled(any && browsing && row >= 0 && row < list_->list.recordCount() - 1);
}

QDialog* TfrmBrowseMatchPlayer::createMember() { return new TfrmMaintainMatchPlayer(*list_, this); }

void TfrmBrowseMatchPlayer::openMember(bool isNew) {
  Dataset& ds = list_->list;
  if (isNew)
    ds.append();
  else if (list_->empty())
    return;
  else
    ds.edit();
  std::unique_ptr<QDialog> m(createMember());
  m->exec();
  m.reset();
  if (ds.state() != Dataset::State::Browse) ds.cancel();
  const Value key = list_->CurrentKey();
  list_->Reread(key);
  refresh();
}

void TfrmBrowseMatchPlayer::btnNewClick() { openMember(true); }

void TfrmBrowseMatchPlayer::btnEditClick() {
  if (btnEdit->isEnabled()) openMember(false);
}

void TfrmBrowseMatchPlayer::grdTemplateDblClick() { btnEditClick(); }

void TfrmBrowseMatchPlayer::btnDeleteClick() {
  if (!btnDelete->isEnabled()) return;
  list_->DeleteCurrent(dm_.prompter());
  refresh();
}

void TfrmBrowseMatchPlayer::btnUpClick() {
  if (!btnUp->isEnabled()) return;
  list_->Move(-1);
  refresh();
}

void TfrmBrowseMatchPlayer::btnDownClick() {
  if (!btnDown->isEnabled()) return;
  list_->Move(+1);
  refresh();
}

void TfrmBrowseMatchPlayer::btnSearchClick() {
  if (list_->Search(txSearch->text())) grdTemplate->showCurrent();
  updateButtons();
}

void TfrmBrowseMatchPlayer::btnPrintClick() {
  if (!btnPrint->isEnabled()) return;
  TfrmQRPrintTeam::Preview(this, *list_, printer_);
}

void TfrmBrowseMatchPlayer::runCopy() {
  TfrmSelectMatchTeam w(dm_, list_->team(), this);
  w.exec();
}

void TfrmBrowseMatchPlayer::runBulk() {
  TfrmBulkSelectMatchPlayers w(*list_, this);
  w.exec();
}

void TfrmBrowseMatchPlayer::btnCopyClick() {
  if (!btnCopy->isEnabled()) return;
  runCopy();
  list_->Reread();
  refresh();
}

void TfrmBrowseMatchPlayer::btnNewTeamClick() {
  if (!btnNewTeam->isEnabled()) return;
  runBulk();
  list_->Reread();
  refresh();
}

bool TfrmBrowseMatchPlayer::mayClose() {
  if (const auto message = list_->CloseCheck()) {
    dm_.prompter().error(*message);
    return false;
  }
  return true;
}

void TfrmBrowseMatchPlayer::btnCloseClick() { reject(); }

void TfrmBrowseMatchPlayer::reject() {
  if (mayClose()) QDialog::reject();
}

void TfrmBrowseMatchPlayer::closeEvent(QCloseEvent* e) {
  if (!mayClose()) {
    e->ignore();
    return;
  }
  QDialog::closeEvent(e);
}

}  // namespace th
