#include "scoring/fmMaintainInnings.h"

#include <QDateTime>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

#include "clock/MatchClock.h"
#include "data/dmCricket.h"
#include "widgets/Lookup.h"
#include "setup/fmBrowseInningsState.h"
#include "setup/fmBrowseTeam.h"
#include "setup/fmBrowseTeamPlayer.h"
#include "setup/fmBrowseUmpire.h"
#include "setup/fmBrowseVenue.h"
#include "widgets/fmGrid.h"

namespace th {

namespace {
QToolButton* browseButton(QWidget* parent, const QString& name) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(QStringLiteral("..."));
  b->setToolTip(QStringLiteral("Browse"));
  return b;
}
QTimeEdit* timePicker(QWidget* parent, const QString& name) {
  auto* t = new QTimeEdit(parent);
  t->setObjectName(name);
  t->setDisplayFormat(QStringLiteral("hh:mm AP"));
  return t;
}
TDateEditor* datePicker(QWidget* parent, const QString& name) {
  auto* d = new TDateEditor(parent);
  d->setObjectName(name);
  return d;
}
TDateTime dateOf(const TDateEditor* d) { return d->isEmpty() ? 0 : fromQDate(d->date()); }
TDateTime timeOf(const QTimeEdit* t) {
  const QTime v = t->time();
  return encodeTime(v.hour(), v.minute());
}
void showDate(TDateEditor* d, TDateTime t) {
  if (datePart(t) == 0)
    d->clear();
  else
    d->setDate(toQDate(t));
}
void showTime(QTimeEdit* e, TDateTime t) { e->setTime(toQTime(RoundTimeToMinute(timePart(t)))); }
}  // namespace

TfrmMaintainInnings::TfrmMaintainInnings(TdfmCricket& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), setup_(std::make_unique<InningsSetup>(dm)) {
  setObjectName(QStringLiteral("frmMaintainInnings"));
  setWindowTitle(QStringLiteral("Maintain Innings"));
  fields_ = new TFieldBinder(setup_->qryInnings, this);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(12, 12, 12, 10);
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(6);
  outer->addLayout(grid);
  int row = 0;
  auto label = [this, grid](const QString& text, int r, QWidget* buddy) {
    auto* l = new QLabel(text, this);
    l->setBuddy(buddy);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(l, r, 0);
  };
  auto combo = [this](const QString& name) {
    auto* c = new QComboBox(this);
    c->setObjectName(name);
    c->setMinimumWidth(scaledPixels(this, 230));
    return c;
  };

  intInnings = new QSpinBox(this);
  intInnings->setObjectName(QStringLiteral("intInnings"));
  intInnings->setRange(1, 2);
  label(QStringLiteral("Innings:"), row, intInnings);
  grid->addWidget(intInnings, row, 1, Qt::AlignLeft);
  auto* lblPlayers = new QLabel(QStringLiteral("Players\nCreated ?"), this);
  lblPlayers->setAlignment(Qt::AlignCenter);
  grid->addWidget(lblPlayers, row, 4);
  ++row;

  cboUmpireFirst = combo(QStringLiteral("cboUmpireFirst"));
  btnUmpireFirst = browseButton(this, QStringLiteral("btnUmpireFirst"));
  label(QStringLiteral("Umpire:"), row, cboUmpireFirst);
  grid->addWidget(cboUmpireFirst, row, 1);
  grid->addWidget(btnUmpireFirst, row++, 2);
  cboUmpireSecond = combo(QStringLiteral("cboUmpireSecond"));
  btnUmpireSecond = browseButton(this, QStringLiteral("btnUmpireSecond"));
  label(QStringLiteral("Umpire:"), row, cboUmpireSecond);
  grid->addWidget(cboUmpireSecond, row, 1);
  grid->addWidget(btnUmpireSecond, row++, 2);

  cboTeamBatting = combo(QStringLiteral("cboTeamBatting"));
  btnTeamBatting = browseButton(this, QStringLiteral("btnTeamBatting"));
  btnBatters = new QPushButton(QStringLiteral("Select Batsmen"), this);
  btnBatters->setObjectName(QStringLiteral("btnBatters"));
  chkTeam_batting = new QCheckBox(this);
  chkTeam_batting->setObjectName(QStringLiteral("chkTeam_batting"));
  label(QStringLiteral("Batting Team:"), row, cboTeamBatting);
  grid->addWidget(cboTeamBatting, row, 1);
  grid->addWidget(btnTeamBatting, row, 2);
  grid->addWidget(btnBatters, row, 3);
  grid->addWidget(chkTeam_batting, row++, 4, Qt::AlignCenter);
  cboTeamBowling = combo(QStringLiteral("cboTeamBowling"));
  btnTeamBowling = browseButton(this, QStringLiteral("btnTeamBowling"));
  btnBowlers = new QPushButton(QStringLiteral("Select Bowlers"), this);
  btnBowlers->setObjectName(QStringLiteral("btnBowlers"));
  chkTeam_Bowling = new QCheckBox(this);
  chkTeam_Bowling->setObjectName(QStringLiteral("chkTeam_Bowling"));
  label(QStringLiteral("Bowling Team:"), row, cboTeamBowling);
  grid->addWidget(cboTeamBowling, row, 1);
  grid->addWidget(btnTeamBowling, row, 2);
  grid->addWidget(btnBowlers, row, 3);
  grid->addWidget(chkTeam_Bowling, row++, 4, Qt::AlignCenter);
  for (QCheckBox* c : {chkTeam_batting, chkTeam_Bowling}) {
    c->setEnabled(false);
    c->setFocusPolicy(Qt::NoFocus);
  }

  cboVenueEnd = combo(QStringLiteral("cboVenueEnd"));
  btnVenueEnd = browseButton(this, QStringLiteral("btnVenueEnd"));
  label(QStringLiteral("Starting End:"), row, cboVenueEnd);
  grid->addWidget(cboVenueEnd, row, 1);
  grid->addWidget(btnVenueEnd, row++, 2);
  cboState = combo(QStringLiteral("cboState"));
  btnState = browseButton(this, QStringLiteral("btnState"));
  cboState->installEventFilter(this);
  label(QStringLiteral("State:"), row, cboState);
  grid->addWidget(cboState, row, 1);
  grid->addWidget(btnState, row++, 2);
  DBMemo1 = new QPlainTextEdit(this);
  DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
  DBMemo1->setTabChangesFocus(true);
  DBMemo1->setMaximumHeight(scaledPixels(this, 60));
  paintEditor(DBMemo1, EditorLook::Optional);
  label(QStringLiteral("Note:"), row, DBMemo1);
  grid->addWidget(DBMemo1, row++, 1, 1, 4);
  grid->setColumnStretch(1, 1);

  grpSynchronize = new QGroupBox(QStringLiteral(" Synchronize Innings Time (Offline Recording)  "), this);
  grpSynchronize->setObjectName(QStringLiteral("grpSynchronize"));
  auto* sync = new QGridLayout(grpSynchronize);
  dtComputerDate = datePicker(grpSynchronize, QStringLiteral("dtComputerDate"));
  dtComputerTime = timePicker(grpSynchronize, QStringLiteral("dtComputerTime"));
  dtInningsDate = datePicker(grpSynchronize, QStringLiteral("dtInningsDate"));
  dtInningsTime = timePicker(grpSynchronize, QStringLiteral("dtInningsTime"));
  dtSetClockDate = datePicker(grpSynchronize, QStringLiteral("dtSetClockDate"));
  dtSetClockTime = timePicker(grpSynchronize, QStringLiteral("dtSetClockTime"));
  btnComputer = new QPushButton(QStringLiteral("Current Time"), grpSynchronize);
  btnComputer->setObjectName(QStringLiteral("btnComputer"));
  btnInnings = new QPushButton(QStringLiteral("Innings Start Time"), grpSynchronize);
  btnInnings->setObjectName(QStringLiteral("btnInnings"));
  chkStopClock = new QCheckBox(QStringLiteral("Pause clock:"), grpSynchronize);
  chkStopClock->setObjectName(QStringLiteral("chkStopClock"));
  chkSetClock = new QCheckBox(QStringLiteral("Set clock:"), grpSynchronize);
  chkSetClock->setObjectName(QStringLiteral("chkSetClock"));
  auto syncLabel = [this, sync](const QString& t, int r, QWidget* buddy) {
    auto* l = new QLabel(t, grpSynchronize);
    l->setBuddy(buddy);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sync->addWidget(l, r, 0);
  };
  syncLabel(QStringLiteral("Computer:"), 0, dtComputerDate);
  sync->addWidget(dtComputerDate, 0, 1);
  sync->addWidget(dtComputerTime, 0, 2);
  sync->addWidget(btnComputer, 0, 3);
  syncLabel(QStringLiteral("Innings:"), 1, dtInningsDate);
  sync->addWidget(dtInningsDate, 1, 1);
  sync->addWidget(dtInningsTime, 1, 2);
  sync->addWidget(btnInnings, 1, 3);
  syncLabel(QStringLiteral("Clock:"), 2, dtSetClockDate);
  sync->addWidget(dtSetClockDate, 2, 1);
  sync->addWidget(dtSetClockTime, 2, 2);
  auto* clockBoxes = new QHBoxLayout;
  clockBoxes->addWidget(chkStopClock);
  clockBoxes->addWidget(chkSetClock);
  sync->addLayout(clockBoxes, 2, 3);
  outer->addWidget(grpSynchronize);

  auto* lower = new QHBoxLayout;
  chkSummary = new QCheckBox(QStringLiteral("Summary"), this);
  chkSummary->setObjectName(QStringLiteral("chkSummary"));
  chkDraft = new QCheckBox(QStringLiteral("Draft"), this);
  chkDraft->setObjectName(QStringLiteral("chkDraft"));
  chkDraft->setEnabled(false);
  chkDraft->setFocusPolicy(Qt::NoFocus);
  auto* flags = new QVBoxLayout;
  flags->addWidget(chkSummary);
  flags->addWidget(chkDraft);
  flags->addStretch(1);
  lower->addLayout(flags);
  grpTarget = new QGroupBox(QStringLiteral("Target Score"), this);
  grpTarget->setObjectName(QStringLiteral("grpTarget"));
  auto* target = new QFormLayout(grpTarget);
  txttargetScore = new QSpinBox(grpTarget);
  txttargetScore->setObjectName(QStringLiteral("txttargetScore"));
  txtTargetOvers = new QSpinBox(grpTarget);
  txtTargetOvers->setObjectName(QStringLiteral("txtTargetOvers"));
  txttargetScore->setRange(0, 1000);
  txtTargetOvers->setRange(0, 999);
  txttargetScore->setToolTip(QStringLiteral("The runs the side needs to win: one more than the score to pass (63 after 62 all out)"));
  btnClear = new QPushButton(QStringLiteral("Clear Target Score"), grpTarget);
  btnClear->setObjectName(QStringLiteral("btnClear"));
  target->addRow(QStringLiteral("Runs to win:"), txttargetScore);
  target->addRow(QStringLiteral("Overs:"), txtTargetOvers);
  target->addRow(QString(), btnClear);
  lower->addWidget(grpTarget, 1);
  outer->addLayout(lower);

  auto* buttons = new QHBoxLayout;
  btnEvent = new QPushButton(QStringLiteral("&Event"), this);
  btnEvent->setObjectName(QStringLiteral("btnEvent"));
  btnSelect = new QPushButton(QStringLiteral("&Select"), this);
  btnSelect->setObjectName(QStringLiteral("btnSelect"));
  btnSelect->setVisible(false);
  btnOK = new QPushButton(QStringLiteral("&OK"), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnClose = new QPushButton(QStringLiteral("&Close"), this);
  btnClose->setObjectName(QStringLiteral("btnClose"));
  btnApply = new QPushButton(QStringLiteral("&Apply"), this);
  btnApply->setObjectName(QStringLiteral("btnApply"));
  buttons->addWidget(btnEvent);
  buttons->addWidget(btnSelect);
  buttons->addStretch(1);
  for (QPushButton* b : {btnOK, btnClose, btnApply}) {
    b->setMinimumWidth(scaledPixels(this, 80));
    buttons->addWidget(b);
  }
  for (QPushButton* b : {btnEvent, btnSelect, btnOK, btnClose, btnBatters, btnBowlers, btnComputer, btnInnings, btnClear})
    b->setAutoDefault(false);
  btnApply->setDefault(true);
  outer->addLayout(buttons);

  fields_->pick(cboUmpireFirst, QStringLiteral("rfUmpire_First"), {}, true);
  fields_->pick(cboUmpireSecond, QStringLiteral("rfUmpire_Second"), {}, true);
  fields_->pick(cboTeamBatting, QStringLiteral("rfTeam_Batting"), {}, true);
  fields_->pick(cboTeamBowling, QStringLiteral("rfTeam_Bowling"), {}, true);
  fields_->pick(cboVenueEnd, QStringLiteral("rfVenueEnd_Start"), {}, true);
  fields_->pick(cboState, QStringLiteral("rfInningsState"), {}, false);
  fields_->check(chkSummary, QStringLiteral("blSummary"));
  fields_->check(chkDraft, QStringLiteral("blDraft"));
  bindSpin(intInnings, QStringLiteral("inInnings"));
  bindSpin(txttargetScore, QStringLiteral("inTargetScore"), TargetScoreToPass);
  bindSpin(txtTargetOvers, QStringLiteral("inTargetOvers"));
  paintEditor(intInnings, EditorLook::Mandatory);

  chainTabOrder({intInnings, cboUmpireFirst, btnUmpireFirst, cboUmpireSecond, btnUmpireSecond, cboTeamBatting,
                 btnTeamBatting, btnBatters, cboTeamBowling, btnTeamBowling, btnBowlers, cboVenueEnd, btnVenueEnd, cboState,
                 btnState, DBMemo1, dtComputerDate, dtComputerTime, btnComputer, dtInningsDate, dtInningsTime, btnInnings,
                 dtSetClockDate, dtSetClockTime, chkStopClock, chkSetClock, chkSummary, txttargetScore, txtTargetOvers,
                 btnClear, btnEvent, btnSelect, btnOK, btnClose, btnApply});

  connect(fields_, &TFieldBinder::changed, this, &TfrmMaintainInnings::changed);
  connect(DBMemo1, &QPlainTextEdit::textChanged, this, [this] {
    if (loading_) return;
    setup_->EnsureEditing();
    if (!setup_->editing()) return;
    const QString t = DBMemo1->toPlainText();
    setup_->qryInnings.setField(QStringLiteral("txNote"), t.isEmpty() ? Value() : Value::blob(t.toUtf8()));
    changed();
  });
  // Any change of a picker enables Apply and puts the row into edit.
  for (QDateTimeEdit* d : std::initializer_list<QDateTimeEdit*>{dtComputerDate, dtInningsDate, dtSetClockDate, dtComputerTime,
                                                                dtInningsTime, dtSetClockTime})
    connect(d, &QDateTimeEdit::dateTimeChanged, this, [this] {
      if (loading_) return;
      setup_->EnsureEditing();
      changed();
    });
  connect(btnOK, &QPushButton::clicked, this, &TfrmMaintainInnings::btnOKClick);
  connect(btnClose, &QPushButton::clicked, this, &TfrmMaintainInnings::btnCloseClick);
  connect(btnApply, &QPushButton::clicked, this, &TfrmMaintainInnings::btnApplyClick);
  connect(btnSelect, &QPushButton::clicked, this, &TfrmMaintainInnings::btnSelectClick);
  connect(btnEvent, &QPushButton::clicked, this, [this] {
    if (Event && !setup_->isNew())
      Event(setup_->Innings(), setup_->MatchEnd(), setup_->qryInnings.field(QStringLiteral("dtInningsTimeStamp")).asDateTime());
  });
  connect(btnComputer, &QPushButton::clicked, this, &TfrmMaintainInnings::btnComputerClick);
  connect(btnInnings, &QPushButton::clicked, this, &TfrmMaintainInnings::btnInningsClick);
  connect(btnClear, &QPushButton::clicked, this, &TfrmMaintainInnings::btnClearClick);
  connect(chkStopClock, &QCheckBox::clicked, this, &TfrmMaintainInnings::chkStopClockClick);
  connect(chkSetClock, &QCheckBox::clicked, this, &TfrmMaintainInnings::chkSetClockClick);
  connect(btnUmpireFirst, &QToolButton::clicked, this, &TfrmMaintainInnings::btnUmpireFirstClick);
  connect(btnUmpireSecond, &QToolButton::clicked, this, &TfrmMaintainInnings::btnUmpireSecondClick);
  connect(btnTeamBatting, &QToolButton::clicked, this, &TfrmMaintainInnings::btnTeamBattingClick);
  connect(btnTeamBowling, &QToolButton::clicked, this, &TfrmMaintainInnings::btnTeamBowlingClick);
  connect(btnBatters, &QPushButton::clicked, this, &TfrmMaintainInnings::btnBattersClick);
  connect(btnBowlers, &QPushButton::clicked, this, &TfrmMaintainInnings::btnBowlersClick);
  connect(btnVenueEnd, &QToolButton::clicked, this, &TfrmMaintainInnings::btnVenueEndClick);
  connect(btnState, &QToolButton::clicked, this, &TfrmMaintainInnings::btnStateClick);
  setMinimumWidth(scaledPixels(this, 620));
}

TfrmMaintainInnings::~TfrmMaintainInnings() = default;

void TfrmMaintainInnings::bindSpin(QSpinBox* s, const QString& column, int (*stored)(int)) {
  connect(s, qOverload<int>(&QSpinBox::valueChanged), this, [this, column, stored](int v) {
    if (loading_) return;
    setup_->EnsureEditing();
    if (!setup_->editing()) return;
    setup_->qryInnings.setField(column, Value(stored ? stored(v) : v));
    changed();
  });
}

bool TfrmMaintainInnings::Open(int rfInnings, int rfMatch) {
  if (!setup_->Open(rfInnings, rfMatch)) return false;
  reloadLists();
  load();
  applyLock();
  grpTarget->setEnabled(setup_->TargetEnabled());
  btnApply->setEnabled(false);
  updateButtons();
  return true;
}

void TfrmMaintainInnings::SetSides(int battingTeam, int bowlingTeam) {
  Dataset& inn = setup_->qryInnings;
  if (!setup_->isNew() || setup_->HasOvers()) return;
  inn.setField(QStringLiteral("rfTeam_Batting"), Value(battingTeam));
  inn.setField(QStringLiteral("rfTeam_Bowling"), Value(bowlingTeam));
  load();
  btnApply->setEnabled(true);
}

void TfrmMaintainInnings::SetSelectTarget(int* target) {
  selectTarget_ = target;
  btnSelect->setVisible(target != nullptr);
}

void TfrmMaintainInnings::reloadLists() {
  fields_->setItems(cboUmpireFirst, ReadLookup(dm_.qryUmpire, QStringLiteral("rfUmpire"), QStringLiteral("FullName")));
  fields_->setItems(cboUmpireSecond, ReadLookup(dm_.qryUmpire, QStringLiteral("rfUmpire"), QStringLiteral("FullName")));
  const LookupItems teams = ReadLookup(setup_->qryTeam, QStringLiteral("rfTeam"), QStringLiteral("txDescription"));
  fields_->setItems(cboTeamBatting, teams);
  fields_->setItems(cboTeamBowling, teams);
  fields_->setItems(cboVenueEnd, ReadLookup(setup_->qryVenueEnds, QStringLiteral("rfVenueEnd"), QStringLiteral("txDescription")));
  fields_->setItems(cboState, ReadLookup(dm_.qryInningsState, QStringLiteral("rfInningsState"), QStringLiteral("txDescription")));
}

void TfrmMaintainInnings::load() {
  loading_ = true;
  fields_->load();
  Dataset& inn = setup_->qryInnings;
  intInnings->setValue(std::max(1, inn.field(QStringLiteral("inInnings")).asInt()));
  txttargetScore->setValue(TargetRunsToWin(inn.field(QStringLiteral("inTargetScore")).asInt()));
  txtTargetOvers->setValue(inn.field(QStringLiteral("inTargetOvers")).asInt());
  DBMemo1->setPlainText(QString::fromUtf8(inn.field(QStringLiteral("txNote")).asBlob()));
  const InningsClockEntries e = setup_->Entries();
  chkStopClock->setChecked(e.pauseClock);
  chkSetClock->setChecked(e.setClock);
  showDate(dtComputerDate, e.computerDate);
  showTime(dtComputerTime, e.computerTime);
  showDate(dtInningsDate, e.inningsDate);
  showTime(dtInningsTime, e.inningsTime);
  showClock(e.clockDate + e.clockTime);
  loading_ = false;
  applySetClock();
}

void TfrmMaintainInnings::showClock(TDateTime clock) {
  const bool was = loading_;
  loading_ = true;
  showDate(dtSetClockDate, clock);
  showTime(dtSetClockTime, clock);
  loading_ = was;
}

void TfrmMaintainInnings::applyLock() {
  // Once an over exists, who bats and bowls and when the innings started stay as they are.
  const bool locked = setup_->HasOvers();
  for (QComboBox* c : {cboTeamBatting, cboTeamBowling}) {
    c->setEnabled(!locked);
    paintEditor(c, locked ? EditorLook::Locked : EditorLook::Mandatory);
  }
  for (QDateTimeEdit* d : std::initializer_list<QDateTimeEdit*>{dtComputerDate, dtComputerTime, dtInningsDate, dtInningsTime}) {
    d->setReadOnly(locked);
    paintEditor(d, locked ? EditorLook::Locked : EditorLook::Mandatory);
  }
  btnComputer->setEnabled(!locked);
  btnInnings->setEnabled(!locked);
  chkSummary->setEnabled(!locked);
}

void TfrmMaintainInnings::applySetClock() {
  const bool on = chkSetClock->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(dtSetClockDate), static_cast<QWidget*>(dtSetClockTime)}) {
    w->setEnabled(on);
    paintEditor(w, on ? EditorLook::Mandatory : EditorLook::Locked);
  }
}

void TfrmMaintainInnings::changed() {
  btnApply->setEnabled(true);
  updateButtons();
}

void TfrmMaintainInnings::updateButtons() {
  const bool saved = !setup_->isNew();
  btnBatters->setEnabled(saved);
  btnBowlers->setEnabled(saved);
  btnEvent->setEnabled(saved && bool(Event));
  btnSelect->setEnabled(setup_->browsing());
}

void TfrmMaintainInnings::refreshPlayersCreated() {
  chkTeam_batting->setChecked(setup_->PlayersCreated(true));
  chkTeam_Bowling->setChecked(setup_->PlayersCreated(false));
}

bool TfrmMaintainInnings::eventFilter(QObject* o, QEvent* e) {
  if (o == cboState && e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Delete || key == Qt::Key_Escape) {
      setup_->EnsureEditing();
      if (setup_->editing()) {
        setup_->qryInnings.setField(QStringLiteral("rfInningsState"), Value());
        cboState->setCurrentIndex(-1);
        changed();
      }
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void TfrmMaintainInnings::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!e->spontaneous()) refreshPlayersCreated();
}

InningsClockEntries TfrmMaintainInnings::entries() const {
  InningsClockEntries e;
  e.computerDate = dateOf(dtComputerDate);
  e.computerTime = timeOf(dtComputerTime);
  e.inningsDate = dateOf(dtInningsDate);
  e.inningsTime = timeOf(dtInningsTime);
  e.clockDate = dateOf(dtSetClockDate);
  e.clockTime = timeOf(dtSetClockTime);
  e.pauseClock = chkStopClock->isChecked();
  e.setClock = chkSetClock->isChecked();
  return e;
}

bool TfrmMaintainInnings::Save() {
  if (btnApply->isEnabled()) btnApply->setFocus();
  const InningsClockEntries e = entries();
  const bool umpires = cboUmpireFirst->currentIndex() >= 0 && cboUmpireSecond->currentIndex() >= 0;
  if (const auto refusal = setup_->Check(e, umpires, cboVenueEnd->currentIndex() >= 0)) {
    dm_.prompter().error(refusal->message);
    QWidget* focus = nullptr;
    switch (refusal->focus) {
      case InningsSetup::Focus::UmpireFirst: focus = cboUmpireFirst; break;
      case InningsSetup::Focus::TeamBatting: focus = cboTeamBatting; break;
      case InningsSetup::Focus::TeamBowling: focus = cboTeamBowling; break;
      case InningsSetup::Focus::VenueEnd: focus = cboVenueEnd; break;
      case InningsSetup::Focus::InningsNo: focus = intInnings; break;
      case InningsSetup::Focus::None: break;
    }
    if (focus) focus->setFocus();
    return false;
  }
  const bool ok = setup_->Save(e, dm_.prompter());
  if (ok) {
    load();
    applyLock();
    btnApply->setEnabled(false);
    refreshPlayersCreated();
  }
  updateButtons();
  return ok;
}

void TfrmMaintainInnings::btnOKClick() {
  if (Save()) accept();
}

void TfrmMaintainInnings::btnApplyClick() { Save(); }

void TfrmMaintainInnings::btnCloseClick() { reject(); }

void TfrmMaintainInnings::reject() {
  // What Apply saved stays; a pending edit or insert goes.
  Dataset& inn = setup_->qryInnings;
  if (inn.isOpen() && inn.state() != Dataset::State::Browse) inn.cancel();
  QDialog::reject();
}

void TfrmMaintainInnings::btnSelectClick() {
  if (!setup_->browsing() || !setup_->CanSelect(dm_.prompter())) return;
  if (selectTarget_) *selectTarget_ = setup_->Innings();
  accept();
}

void TfrmMaintainInnings::btnComputerClick() {
  const TDateTime n = now();
  loading_ = true;
  showDate(dtComputerDate, n);
  showTime(dtComputerTime, RoundTimeToMinute(timePart(n)));
  loading_ = false;
  setup_->EnsureEditing();
  changed();
}

void TfrmMaintainInnings::btnInningsClick() {
  loading_ = true;
  showDate(dtInningsDate, datePart(setup_->MatchStart()));
  showTime(dtInningsTime, RoundTimeToMinute(timePart(now())));
  loading_ = false;
  setup_->EnsureEditing();
  changed();
}

void TfrmMaintainInnings::btnClearClick() {
  txttargetScore->setValue(0);
  txtTargetOvers->setValue(0);
  setup_->EnsureEditing();
  if (setup_->editing()) {
    setup_->qryInnings.setField(QStringLiteral("inTargetScore"), Value(0));
    setup_->qryInnings.setField(QStringLiteral("inTargetOvers"), Value(0));
  }
  changed();
}

void TfrmMaintainInnings::chkStopClockClick() {
  if (const auto clock = setup_->PauseTicked(chkStopClock->isChecked())) {
    showClock(*clock);
    if (!setup_->isNew()) chkSetClock->setChecked(false);
  }
  applySetClock();
  changed();
}

void TfrmMaintainInnings::chkSetClockClick() {
  setup_->SetTicked(chkSetClock->isChecked());
  if (chkSetClock->isChecked() && !setup_->isNew()) chkStopClock->setChecked(false);
  applySetClock();
  changed();
}

void TfrmMaintainInnings::pickUmpire(const QString& field) {
  setup_->EnsureEditing();
  const FieldLink link{&setup_->qryInnings, field};
  const Value before = link.value();
  {
    TfrmBrowseUmpire w(dm_.dbCricket, dm_.prompter(), this);
    w.Open(link, link, false);
    w.exec();
  }
  reloadLists();
  if (link.value() != before) changed();
}

void TfrmMaintainInnings::btnUmpireFirstClick() { pickUmpire(QStringLiteral("rfUmpire_First")); }
void TfrmMaintainInnings::btnUmpireSecondClick() { pickUmpire(QStringLiteral("rfUmpire_Second")); }

void TfrmMaintainInnings::pickTeam(const QString& field, QComboBox* combo) {
  setup_->EnsureEditing();
  const FieldLink link{&setup_->qryInnings, field};
  const Value before = link.value();
  {
    TfrmBrowseTeam w(dm_, setup_->Match(), this);
    w.Open(link, link, setup_->HasOvers());
    w.exec();
  }
  reloadLists();
  if (link.value() != before) changed();
  combo->setFocus();
}

void TfrmMaintainInnings::btnTeamBattingClick() { pickTeam(QStringLiteral("rfTeam_Batting"), cboTeamBatting); }
void TfrmMaintainInnings::btnTeamBowlingClick() { pickTeam(QStringLiteral("rfTeam_Bowling"), cboTeamBowling); }

void TfrmMaintainInnings::openPlayers(bool batting) {
  if (setup_->isNew()) return;
  const int team = setup_->qryInnings.field(batting ? QStringLiteral("rfTeam_Batting") : QStringLiteral("rfTeam_Bowling")).asInt();
  if (team <= 0) return;
  TfrmBrowseTeamPlayer w(dm_, setup_->Innings(), team, batting, setup_->HasOvers(), this);
  w.setPrinter(printer_);
  w.exec();
  refreshPlayersCreated();
}

void TfrmMaintainInnings::btnBattersClick() { openPlayers(true); }
void TfrmMaintainInnings::btnBowlersClick() { openPlayers(false); }

void TfrmMaintainInnings::btnVenueEndClick() {
  {
    TfrmBrowseVenue w(dm_.dbCricket, dm_.prompter(), this);
    w.Open({}, {}, true);
    w.exec();
  }
  reloadLists();
}

void TfrmMaintainInnings::btnStateClick() {
  setup_->EnsureEditing();
  const FieldLink link{&setup_->qryInnings, QStringLiteral("rfInningsState")};
  const Value before = link.value();
  {
    TfrmBrowseInningsState w(dm_.dbCricket, dm_.prompter(), this);
    w.Open(link, link, false);
    w.exec();
  }
  reloadLists();
  if (link.value() != before) changed();
}

void TfrmMaintainInnings::Prefill(const NextInnings& next) {
  Dataset& inn = setup_->qryInnings;
  auto set = [&inn](const char* column, int key) { inn.setField(QString::fromLatin1(column), key > 0 ? Value(key) : Value()); };
  set("rfTeam_Batting", next.rfTeamBatting);
  set("rfTeam_Bowling", next.rfTeamBowling);
  set("rfUmpire_First", next.rfUmpireFirst);
  set("rfUmpire_Second", next.rfUmpireSecond);
  set("rfVenueEnd_Start", next.rfVenueEndStart);
  inn.setField(QStringLiteral("inInnings"), Value(next.inInnings));
  inn.setField(QStringLiteral("inTargetScore"), Value(next.inTargetScore));
  inn.setField(QStringLiteral("inTargetOvers"), Value(next.inTargetOvers));
  load();
  changed();
}

}  // namespace th
