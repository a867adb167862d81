#include "setup/fmMaintainMatchPlayer.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

#include "data/dmCricket.h"
#include "setup/fmBrowsePlayer.h"
#include "widgets/fmGrid.h"

namespace th {

namespace {
const QString kClubPlayersSql = QStringLiteral(
    "select distinct P.rfPlayer, P.txFirstName, trim(P.txFirstName || ' ' || P.txLastName) FullName\n"
    "from Player P, TeamPlayer TP, Team T\n"
    "where TP.rfPlayer = P.rfPlayer and TP.rfTeam = T.rfTeam and T.rfClub = :rfClub and P.blActive = 1\n"
    "order by 2, 3");
const QString kActivePlayersSql = QStringLiteral(
    "select P.rfPlayer, trim(P.txFirstName || ' ' || P.txLastName) FullName from Player P where P.blActive = 1 order by "
    "P.txFirstName, P.txLastName");
}  // namespace

TfrmMaintainMatchPlayer::TfrmMaintainMatchPlayer(TeamList& list, QWidget* parent)
    : QDialog(parent),
      list_(list),
      qryClubPlayers_(list.dm.dbCricket, kClubPlayersSql),
      qryActivePlayers_(list.dm.dbCricket, kActivePlayersSql) {
  setObjectName(QStringLiteral("frmMaintainMatchPlayer"));
  setWindowTitle(QStringLiteral("Match Player"));
  fields_ = new TFieldBinder(list_.list, this);
  const bool squad = list_.squad();

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(12, 12, 12, 10);
  auto* form = new QFormLayout;
  form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  outer->addLayout(form);

  auto* playerRow = new QHBoxLayout;
  cboPlayer = new QComboBox(this);
  cboPlayer->setObjectName(QStringLiteral("cboPlayer"));
  cboPlayer->setMinimumWidth(scaledPixels(this, 220));
  btnPlayer = new QToolButton(this);
  btnPlayer->setObjectName(QStringLiteral("btnPlayer"));
  btnPlayer->setText(QStringLiteral("..."));
  btnPlayer->setToolTip(QStringLiteral("Browse"));
  chkAll = new QCheckBox(QStringLiteral("All"), this);
  chkAll->setObjectName(QStringLiteral("chkAll"));
  playerRow->addWidget(cboPlayer, 1);
  playerRow->addWidget(btnPlayer);
  playerRow->addWidget(chkAll);
  auto* lblPlayer = new QLabel(QStringLiteral("Player:"), this);
  lblPlayer->setBuddy(cboPlayer);
  form->addRow(lblPlayer, playerRow);
  // Says why every active player is listed when the club has no earlier players.
  lblHint = new QLabel(this);
  lblHint->setObjectName(QStringLiteral("lblHint"));
  lblHint->setWordWrap(true);
  lblHint->setVisible(false);
  form->addRow(QString(), lblHint);

  auto number = [this](const QString& name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    e->setMaximumWidth(scaledPixels(this, 60));
    return e;
  };
  txBattingPos = number(QStringLiteral("txBattingPos"));
  lblBattingPos = new QLabel(squad ? QStringLiteral("Position:") : QStringLiteral("Batting Position:"), this);
  lblBattingPos->setBuddy(txBattingPos);
  form->addRow(lblBattingPos, txBattingPos);
  if (!squad) {
    txBowlingPos = number(QStringLiteral("txBowlingPos"));
    lblBowlingPos = new QLabel(QStringLiteral("Bowling Position:"), this);
    lblBowlingPos->setBuddy(txBowlingPos);
    form->addRow(lblBowlingPos, txBowlingPos);
  }

  grpResponsibilities = new QGroupBox(QStringLiteral(" Player Responsibilities "), this);
  auto* flags = new QVBoxLayout(grpResponsibilities);
  chkSubstitute = new QCheckBox(QStringLiteral("Substitute?"), grpResponsibilities);
  chkSubstitute->setObjectName(QStringLiteral("chkSubstitute"));
  chkCaptain = new QCheckBox(QStringLiteral("Captain?"), grpResponsibilities);
  chkCaptain->setObjectName(QStringLiteral("chkCaptain"));
  chkViceCaptain = new QCheckBox(QStringLiteral("Vice Captain?"), grpResponsibilities);
  chkViceCaptain->setObjectName(QStringLiteral("chkViceCaptain"));
  chkWicketKeeper = new QCheckBox(QStringLiteral("Wicket Keeper?"), grpResponsibilities);
  chkWicketKeeper->setObjectName(QStringLiteral("chkWicketKeeper"));
  for (QCheckBox* c : {chkSubstitute, chkCaptain, chkViceCaptain, chkWicketKeeper}) flags->addWidget(c);
  outer->addWidget(grpResponsibilities);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  btnOK = new QPushButton(QStringLiteral("&OK"), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setDefault(true);
  btnApply = new QPushButton(QStringLiteral("&Apply"), this);
  btnApply->setObjectName(QStringLiteral("btnApply"));
  btnClose = new QPushButton(QStringLiteral("&Close"), this);
  btnClose->setObjectName(QStringLiteral("btnClose"));
  for (QPushButton* b : {btnOK, btnApply, btnClose}) {
    b->setMinimumWidth(scaledPixels(this, 80));
    if (b != btnOK) b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  outer->addLayout(buttons);

  fields_->pick(cboPlayer, QStringLiteral("rfPlayer"), {}, true);
  fields_->integer(txBattingPos, QStringLiteral("inBattingPos"), false, 0, 99, lblBattingPos->text());
  if (txBowlingPos) fields_->integer(txBowlingPos, QStringLiteral("inBowlingPos"), false, 0, 99, lblBowlingPos->text());
  fields_->check(chkSubstitute, QStringLiteral("blSubstitute"));
  fields_->check(chkCaptain, QStringLiteral("blCaptain"));
  fields_->check(chkViceCaptain, QStringLiteral("blViceCaptain"));
  fields_->check(chkWicketKeeper, QStringLiteral("blWicketKeeper"));
  QList<QWidget*> order{cboPlayer, btnPlayer, chkAll, txBattingPos};
  if (txBowlingPos) order << txBowlingPos;
  order << chkSubstitute << chkCaptain << chkViceCaptain << chkWicketKeeper << btnOK << btnApply << btnClose;
  chainTabOrder(order);

  connect(fields_, &TFieldBinder::changed, this, [this] { btnApply->setEnabled(true); });
  connect(chkSubstitute, &QCheckBox::clicked, this, [this] { tick(Responsibility::Substitute, chkSubstitute); });
  connect(chkCaptain, &QCheckBox::clicked, this, [this] { tick(Responsibility::Captain, chkCaptain); });
  connect(chkViceCaptain, &QCheckBox::clicked, this, [this] { tick(Responsibility::ViceCaptain, chkViceCaptain); });
  connect(chkWicketKeeper, &QCheckBox::clicked, this, [this] { tick(Responsibility::WicketKeeper, chkWicketKeeper); });
  connect(btnOK, &QPushButton::clicked, this, &TfrmMaintainMatchPlayer::btnOKClick);
  connect(btnApply, &QPushButton::clicked, this, &TfrmMaintainMatchPlayer::btnApplyClick);
  connect(btnClose, &QPushButton::clicked, this, &TfrmMaintainMatchPlayer::btnCloseClick);
  connect(btnPlayer, &QToolButton::clicked, this, &TfrmMaintainMatchPlayer::btnPlayerClick);
  connect(chkAll, &QCheckBox::clicked, this, &TfrmMaintainMatchPlayer::chkAllClick);
  btnApply->setEnabled(false);
  setMinimumWidth(scaledPixels(this, 420));
  prepareRow();
}

void TfrmMaintainMatchPlayer::prepareRow() {
  Dataset& ds = list_.list;
  const bool inserting = ds.state() == Dataset::State::Insert;
  if (inserting)
    for (const char* f : {"blSubstitute", "blCaptain", "blViceCaptain", "blWicketKeeper"})
      ds.setField(QString::fromLatin1(f), Value(0));
  const QString pos = list_.positionColumn();
  if (ds.state() != Dataset::State::Browse && ds.field(pos).asInt() <= 0 && !ds.field(QStringLiteral("blSubstitute")).asFlag()) {
    // The list's highest position without the row in hand.
    int max = 0;
    for (int r = 0; r < ds.recordCount(); ++r)
      if (!(inserting && r == ds.recNo())) max = std::max(max, ds.fieldAt(r, pos).asInt());
    ds.setField(pos, Value(max + 1));
  }
  qryClubPlayers_.setParam(QStringLiteral("rfClub"), Value(list_.details().rfClub));
  reloadPlayers();
  // A club whose players have never played an innings has none to offer: list them all.
  if (!chkAll->isChecked() && cboPlayer->count() == 0) {
    chkAll->setChecked(true);
    lblHint->setText(QStringLiteral("No Player has played an Innings for ") + list_.details().teamClub +
                     QStringLiteral(" yet, so all active Players are listed (All)."));
    lblHint->setVisible(true);
    reloadPlayers();
  }
  // A player who never played for the club is shown among all active players.
  const Value player = ds.field(QStringLiteral("rfPlayer"));
  if (!player.isNull() && cboPlayer->currentIndex() < 0) {
    chkAll->setChecked(true);
    reloadPlayers();
  }
  applySubstitute();
}

void TfrmMaintainMatchPlayer::reloadPlayers() {
  Query& q = chkAll->isChecked() ? qryActivePlayers_ : qryClubPlayers_;
  fields_->setItems(cboPlayer, ReadLookup(q, QStringLiteral("rfPlayer"), QStringLiteral("FullName")));
}

void TfrmMaintainMatchPlayer::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (e->spontaneous()) return;
  fields_->load();
  applySubstitute();
}

void TfrmMaintainMatchPlayer::applySubstitute() {
  const bool sub = chkSubstitute->isChecked();
  const bool bowling = list_.mode() == TeamListMode::Bowling;
  lblBattingPos->setEnabled(!sub && !bowling);
  txBattingPos->setEnabled(!sub && !bowling);
  if (txBowlingPos) {
    lblBowlingPos->setEnabled(!sub && bowling);
    txBowlingPos->setEnabled(!sub && bowling);
  }
}

void TfrmMaintainMatchPlayer::tick(Responsibility which, QCheckBox* box) {
  Dataset& ds = list_.list;
  if (fields_->beforeChange) fields_->beforeChange();
  if (ds.state() == Dataset::State::Browse) return;
  Responsibilities r{ds.field(QStringLiteral("blSubstitute")).asFlag(), ds.field(QStringLiteral("blCaptain")).asFlag(),
                     ds.field(QStringLiteral("blViceCaptain")).asFlag(), ds.field(QStringLiteral("blWicketKeeper")).asFlag()};
  r = Tick(r, which, box->isChecked(), list_.mode());
  ds.setField(QStringLiteral("blSubstitute"), Value(r.substitute ? 1 : 0));
  ds.setField(QStringLiteral("blCaptain"), Value(r.captain ? 1 : 0));
  ds.setField(QStringLiteral("blViceCaptain"), Value(r.viceCaptain ? 1 : 0));
  ds.setField(QStringLiteral("blWicketKeeper"), Value(r.wicketKeeper ? 1 : 0));
  fields_->load();
  applySubstitute();
  btnApply->setEnabled(true);
}

bool TfrmMaintainMatchPlayer::Save() {
  btnOK->setFocus();
  if (!list_.SaveMember(list_.dm.prompter())) {
    fields_->load();
    return false;
  }
  btnApply->setEnabled(false);
  fields_->load();
  return true;
}

void TfrmMaintainMatchPlayer::btnOKClick() {
  if (Save()) accept();
}

void TfrmMaintainMatchPlayer::btnApplyClick() { Save(); }

void TfrmMaintainMatchPlayer::btnCloseClick() { reject(); }

void TfrmMaintainMatchPlayer::reject() {
  Dataset& ds = list_.list;
  if (ds.isOpen() && ds.state() != Dataset::State::Browse) ds.cancel();
  QDialog::reject();
}

void TfrmMaintainMatchPlayer::chkAllClick() {
  reloadPlayers();
}

void TfrmMaintainMatchPlayer::btnPlayerClick() {
  chkAll->setChecked(true);
  const FieldLink link{&list_.list, QStringLiteral("rfPlayer")};
  const Value before = link.value();
  {
    TfrmBrowsePlayer w(list_.dm.dbCricket, list_.dm.prompter(), this);
    w.Open(link, link, false);
    w.exec();
  }
  reloadPlayers();
  if (link.value() != before) btnApply->setEnabled(true);
}

}  // namespace th
