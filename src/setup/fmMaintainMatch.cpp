#include "setup/fmMaintainMatch.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

#include "clock/fmBrowseCalendar.h"
#include "data/dmCricket.h"
#include "widgets/Lookup.h"
#include "setup/fmBrowseClub.h"
#include "setup/fmBrowseMatchPlayer.h"
#include "setup/fmBrowseMatchType.h"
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
}  // namespace

TfrmMaintainMatch::TfrmMaintainMatch(TdfmCricket& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), setup_(std::make_unique<MatchSetup>(dm)) {
  setObjectName(QStringLiteral("frmMaintainMatch"));
  setWindowTitle(QStringLiteral("Maintain Match"));
  fields_ = new TFieldBinder(setup_->qryMatch, this);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(12, 12, 12, 10);
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(7);
  outer->addLayout(grid);

  auto label = [this, grid](const QString& text, int row, QWidget* buddy) {
    auto* l = new QLabel(text, this);
    l->setBuddy(buddy);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(l, row, 0);
  };
  auto combo = [this](const QString& name) {
    auto* c = new QComboBox(this);
    c->setObjectName(name);
    c->setMinimumWidth(scaledPixels(this, 240));
    return c;
  };

  auto* lblToss = new QLabel(QStringLiteral("Toss\nWon By ?"), this);
  lblToss->setAlignment(Qt::AlignCenter);
  auto* lblPlayers = new QLabel(QStringLiteral("Players\nCreated ?"), this);
  lblPlayers->setAlignment(Qt::AlignCenter);
  grid->addWidget(lblToss, 0, 3);
  grid->addWidget(lblPlayers, 0, 4);

  cboClubHome = combo(QStringLiteral("cboClubHome"));
  btnClubHome = browseButton(this, QStringLiteral("btnClubHome"));
  cboClubOpp = combo(QStringLiteral("cboClubOpp"));
  btnbClubOpp = browseButton(this, QStringLiteral("btnbClubOpp"));
  cboVenue = combo(QStringLiteral("cboVenue"));
  btnVenue = browseButton(this, QStringLiteral("btnVenue"));
  cboMatchType = combo(QStringLiteral("cboMatchType"));
  btnMatchType = browseButton(this, QStringLiteral("btnMatchType"));
  cboCalendar = combo(QStringLiteral("cboCalendar"));
  SpeedButton4 = browseButton(this, QStringLiteral("SpeedButton4"));

  chkWonByHome = new QCheckBox(this);
  chkWonByHome->setObjectName(QStringLiteral("chkWonByHome"));
  chkWonByOpp = new QCheckBox(this);
  chkWonByOpp->setObjectName(QStringLiteral("chkWonByOpp"));
  chkTeam_Home = new QCheckBox(this);
  chkTeam_Home->setObjectName(QStringLiteral("chkTeam_Home"));
  chkTeam_Opp = new QCheckBox(this);
  chkTeam_Opp->setObjectName(QStringLiteral("chkTeam_Opp"));
  for (QCheckBox* c : {chkTeam_Home, chkTeam_Opp}) {
    c->setEnabled(false);  // shows only
    c->setFocusPolicy(Qt::NoFocus);
  }
  btnHome = new QPushButton(QStringLiteral("&Home Squad..."), this);
  btnHome->setObjectName(QStringLiteral("btnHome"));
  btnOpp = new QPushButton(QStringLiteral("O&pposition Squad..."), this);
  btnOpp->setObjectName(QStringLiteral("btnOpp"));
  for (QPushButton* b : {btnHome, btnOpp}) {
    b->setToolTip(QStringLiteral("Select Match Team Members"));
    b->setAutoDefault(false);
  }

  label(QStringLiteral("Home Club:"), 1, cboClubHome);
  grid->addWidget(cboClubHome, 1, 1);
  grid->addWidget(btnClubHome, 1, 2);
  grid->addWidget(chkWonByHome, 1, 3, Qt::AlignCenter);
  grid->addWidget(chkTeam_Home, 1, 4, Qt::AlignCenter);
  grid->addWidget(btnHome, 1, 5);
  label(QStringLiteral("Opposition Club:"), 2, cboClubOpp);
  grid->addWidget(cboClubOpp, 2, 1);
  grid->addWidget(btnbClubOpp, 2, 2);
  grid->addWidget(chkWonByOpp, 2, 3, Qt::AlignCenter);
  grid->addWidget(chkTeam_Opp, 2, 4, Qt::AlignCenter);
  grid->addWidget(btnOpp, 2, 5);
  label(QStringLiteral("Venue:"), 3, cboVenue);
  grid->addWidget(cboVenue, 3, 1);
  grid->addWidget(btnVenue, 3, 2);
  label(QStringLiteral("Match Type:"), 4, cboMatchType);
  grid->addWidget(cboMatchType, 4, 1);
  grid->addWidget(btnMatchType, 4, 2);
  label(QStringLiteral("Calendar:"), 5, cboCalendar);
  grid->addWidget(cboCalendar, 5, 1);
  grid->addWidget(SpeedButton4, 5, 2);

  dtStartDate = new TDateEditor(this);
  dtStartDate->setObjectName(QStringLiteral("dtStartDate"));
  dtEndDate = new TDateEditor(this);
  dtEndDate->setObjectName(QStringLiteral("dtEndDate"));
  auto* dates = new QHBoxLayout;
  dates->addWidget(dtStartDate);
  auto* lblEnd = new QLabel(QStringLiteral("End Date:"), this);
  lblEnd->setBuddy(dtEndDate);
  dates->addSpacing(12);
  dates->addWidget(lblEnd);
  dates->addWidget(dtEndDate);
  dates->addStretch(1);
  label(QStringLiteral("Start Date:"), 6, dtStartDate);
  grid->addLayout(dates, 6, 1, 1, 5);

  txNotes = new QPlainTextEdit(this);
  txNotes->setObjectName(QStringLiteral("txNotes"));
  txNotes->setTabChangesFocus(true);
  txNotes->setMinimumHeight(scaledPixels(this, 70));
  paintEditor(txNotes, EditorLook::Optional);
  label(QStringLiteral("Notes:"), 7, txNotes);
  grid->addWidget(txNotes, 7, 1, 1, 5);
  grid->setColumnStretch(1, 1);

  auto* buttons = new QHBoxLayout;
  // From a new match to its first ball: both squads from each club's previous match, and the
  // first innings with its sides from the toss.
  btnCopySquads = new QPushButton(QStringLiteral("Copy S&quads"), this);
  btnCopySquads->setObjectName(QStringLiteral("btnCopySquads"));
  btnCopySquads->setToolTip(QStringLiteral("Copy each empty Squad from the Club's previous Match"));
  btnFirstInnings = new QPushButton(QStringLiteral("First &Innings..."), this);
  btnFirstInnings->setObjectName(QStringLiteral("btnFirstInnings"));
  btnFirstInnings->setToolTip(QStringLiteral("Create the first Innings with the batting and bowling sides from the toss"));
  for (QPushButton* b : {btnCopySquads, btnFirstInnings}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  buttons->addStretch(1);
  btnOK = new QPushButton(QStringLiteral("&OK"), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setDefault(true);
  btnApply = new QPushButton(QStringLiteral("&Apply"), this);
  btnApply->setObjectName(QStringLiteral("btnApply"));
  btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  for (QPushButton* b : {btnOK, btnApply, btnCancel}) {
    b->setMinimumWidth(scaledPixels(this, 80));
    if (b != btnOK) b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  outer->addLayout(buttons);

  fields_->pick(cboClubHome, QStringLiteral("rfClub_Home"), {}, true);
  fields_->pick(cboClubOpp, QStringLiteral("rfClub_Opposition"), {}, true);
  fields_->pick(cboVenue, QStringLiteral("rfVenue"), {}, true);
  fields_->pick(cboMatchType, QStringLiteral("rfMatchType"), {}, true);
  fields_->pick(cboCalendar, QStringLiteral("rfCalendar"), {}, true);
  fields_->date(dtStartDate, QStringLiteral("dtStartDate"), true);
  fields_->date(dtEndDate, QStringLiteral("dtEndDate"), true);

  chainTabOrder({cboClubHome, btnClubHome, chkWonByHome, btnHome, cboClubOpp, btnbClubOpp, chkWonByOpp, btnOpp, cboVenue,
                 btnVenue, cboMatchType, btnMatchType, cboCalendar, SpeedButton4, dtStartDate, dtEndDate, txNotes,
                 btnCopySquads, btnFirstInnings, btnOK, btnApply, btnCancel});

  connect(fields_, &TFieldBinder::changed, this, &TfrmMaintainMatch::changed);
  connect(txNotes, &QPlainTextEdit::textChanged, this, [this] {
    if (loading_) return;
    setup_->EnsureEditing();
    if (!setup_->editing()) return;
    const QString t = txNotes->toPlainText();
    setup_->qryMatch.setField(QStringLiteral("txNotes"), t.isEmpty() ? Value() : Value(t));
    changed();
  });
  connect(btnOK, &QPushButton::clicked, this, &TfrmMaintainMatch::btnOKClick);
  connect(btnApply, &QPushButton::clicked, this, &TfrmMaintainMatch::btnApplyClick);
  connect(btnCancel, &QPushButton::clicked, this, &TfrmMaintainMatch::btnCancelClick);
  connect(btnClubHome, &QToolButton::clicked, this, &TfrmMaintainMatch::btnClubHomeClick);
  connect(btnbClubOpp, &QToolButton::clicked, this, &TfrmMaintainMatch::btnbClubOppClick);
  connect(btnVenue, &QToolButton::clicked, this, &TfrmMaintainMatch::btnVenueClick);
  connect(btnMatchType, &QToolButton::clicked, this, &TfrmMaintainMatch::btnMatchTypeClick);
  connect(SpeedButton4, &QToolButton::clicked, this, &TfrmMaintainMatch::SpeedButton4Click);
  connect(chkWonByHome, &QCheckBox::clicked, this, &TfrmMaintainMatch::chkWonByHomeClick);
  connect(chkWonByOpp, &QCheckBox::clicked, this, &TfrmMaintainMatch::chkWonByOppClick);
  connect(btnCopySquads, &QPushButton::clicked, this, &TfrmMaintainMatch::btnCopySquadsClick);
  connect(btnFirstInnings, &QPushButton::clicked, this, &TfrmMaintainMatch::btnFirstInningsClick);
  connect(btnHome, &QPushButton::clicked, this, &TfrmMaintainMatch::btnHomeClick);
  connect(btnOpp, &QPushButton::clicked, this, &TfrmMaintainMatch::btnOppClick);
  setMinimumWidth(scaledPixels(this, 600));
}

TfrmMaintainMatch::~TfrmMaintainMatch() = default;

bool TfrmMaintainMatch::Open(int rfMatch, int rfGrade) {
  if (!setup_->Open(rfMatch, rfGrade)) return false;
  reloadLists();
  lockClubs();
  load();
  btnApply->setEnabled(false);
  updateState();
  return true;
}

void TfrmMaintainMatch::lockClubs() {
  // Clubs and venue stay as they are once the match has an innings.
  const bool locked = setup_->ClubsLocked();
  for (QComboBox* c : {cboClubHome, cboClubOpp, cboVenue}) {
    c->setEnabled(!locked);
    paintEditor(c, locked ? EditorLook::Locked : EditorLook::Mandatory);
  }
}

void TfrmMaintainMatch::reloadLists() {
  auto items = [](Query& q) { return ReadLookup(q, q.fieldNames().front(), QStringLiteral("txDescription")); };
  fields_->setItems(cboClubHome, items(setup_->qryClub));
  fields_->setItems(cboClubOpp, ReadLookup(setup_->qryClub, QStringLiteral("rfClub"), QStringLiteral("txDescription")));
  fields_->setItems(cboVenue, items(setup_->qryVenue));
  fields_->setItems(cboMatchType, items(setup_->qryMatchType));
  fields_->setItems(cboCalendar, ReadLookup(setup_->qryCalendar, QStringLiteral("rfCalendar"), QStringLiteral("txDescription")));
}

void TfrmMaintainMatch::load() {
  loading_ = true;
  fields_->load();
  txNotes->setPlainText(setup_->qryMatch.field(QStringLiteral("txNotes")).asString());
  showToss();
  loading_ = false;
}

void TfrmMaintainMatch::showToss() {
  chkWonByHome->setChecked(setup_->TossWonByHome());
  chkWonByOpp->setChecked(!setup_->TossWonByHome());
}

void TfrmMaintainMatch::changed() {
  btnApply->setEnabled(true);
  updateState();
}

void TfrmMaintainMatch::updateState() {
  // A new match has no teams until it is saved.
  const bool teams = !setup_->isNew() && setup_->HomeTeam() > 0 && setup_->OppositionTeam() > 0;
  btnHome->setEnabled(teams);
  btnOpp->setEnabled(teams);
  btnCopySquads->setEnabled(teams && !setup_->PlayStarted() &&
                            (!setup_->TeamHasSquad(setup_->HomeTeam()) || !setup_->TeamHasSquad(setup_->OppositionTeam())));
  btnFirstInnings->setEnabled(teams && FirstInnings && !setup_->ClubsLocked());
}

void TfrmMaintainMatch::refreshPlayersCreated() {
  chkTeam_Home->setChecked(setup_->TeamHasSquad(setup_->HomeTeam()));
  chkTeam_Opp->setChecked(setup_->TeamHasSquad(setup_->OppositionTeam()));
}

void TfrmMaintainMatch::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!e->spontaneous()) refreshPlayersCreated();
}

bool TfrmMaintainMatch::Save() {
  // A pending entry reaches its column first.
  btnOK->setFocus();
  if (const auto refusal = setup_->Check()) {
    dm_.prompter().error(refusal->message);
    QWidget* focus = nullptr;
    switch (refusal->focus) {
      case MatchSetup::Focus::HomeClub: focus = cboClubHome; break;
      case MatchSetup::Focus::OppositionClub: focus = cboClubOpp; break;
      case MatchSetup::Focus::Venue: focus = cboVenue; break;
      case MatchSetup::Focus::MatchType: focus = cboMatchType; break;
      case MatchSetup::Focus::StartDate: focus = dtStartDate; break;
      case MatchSetup::Focus::Calendar: focus = cboCalendar; break;
      case MatchSetup::Focus::None: break;
    }
    if (focus) focus->setFocus();
    return false;
  }
  const bool ok = setup_->Save(dm_.prompter());
  load();
  if (ok) btnApply->setEnabled(false);
  updateState();
  refreshPlayersCreated();
  return ok;
}

void TfrmMaintainMatch::btnOKClick() {
  if (Save()) accept();
}

void TfrmMaintainMatch::btnApplyClick() { Save(); }

void TfrmMaintainMatch::btnCancelClick() { reject(); }

void TfrmMaintainMatch::reject() {
  // Nothing reaches the database before a save: the pending row is abandoned.
  Dataset& m = setup_->qryMatch;
  if (m.isOpen() && m.state() != Dataset::State::Browse) m.cancel();
  QDialog::reject();
}

template <class W>
void TfrmMaintainMatch::pick(const QString& field, bool readOnly, QComboBox* combo) {
  setup_->EnsureEditing();
  const FieldLink link{&setup_->qryMatch, field};
  const Value before = link.value();
  {
    W w(dm_.dbCricket, dm_.prompter(), this);
    w.Open(link, link, readOnly);
    w.exec();
  }
  reloadLists();
  loading_ = true;
  fields_->load();
  loading_ = false;
  if (link.value() != before) changed();
  combo->setFocus();
}

void TfrmMaintainMatch::btnClubHomeClick() { pick<TfrmBrowseClub>(QStringLiteral("rfClub_Home"), !cboClubHome->isEnabled(), cboClubHome); }
void TfrmMaintainMatch::btnbClubOppClick() { pick<TfrmBrowseClub>(QStringLiteral("rfClub_Opposition"), !cboClubOpp->isEnabled(), cboClubOpp); }
void TfrmMaintainMatch::btnVenueClick() { pick<TfrmBrowseVenue>(QStringLiteral("rfVenue"), !cboVenue->isEnabled(), cboVenue); }
void TfrmMaintainMatch::btnMatchTypeClick() { pick<TfrmBrowseMatchType>(QStringLiteral("rfMatchType"), false, cboMatchType); }
void TfrmMaintainMatch::SpeedButton4Click() { pick<TfrmBrowseCalendar>(QStringLiteral("rfCalendar"), false, cboCalendar); }

void TfrmMaintainMatch::chkWonByHomeClick() {
  setup_->SetTossWonByHome(chkWonByHome->isChecked());
  showToss();
  changed();
}

void TfrmMaintainMatch::chkWonByOppClick() {
  setup_->SetTossWonByHome(!chkWonByOpp->isChecked());
  showToss();
  changed();
}

void TfrmMaintainMatch::openSquad(bool home) {
  const int team = home ? setup_->HomeTeam() : setup_->OppositionTeam();
  if (team <= 0) return;
  TfrmBrowseMatchPlayer w(dm_, team, setup_->PlayStarted(), this);
  w.setPrinter(printer_);
  w.exec();
  refreshPlayersCreated();
}

void TfrmMaintainMatch::btnCopySquadsClick() {
  if (!btnCopySquads->isEnabled()) return;
  CopyPreviousSquads(dm_, {setup_->HomeTeam(), setup_->OppositionTeam()}, dm_.prompter());
  refreshPlayersCreated();
  updateState();
}

void TfrmMaintainMatch::btnFirstInningsClick() {
  if (!btnFirstInnings->isEnabled()) return;
  // What was typed is saved first: the innings is made for the match as it stands.
  if (btnApply->isEnabled() && !Save()) return;
  const QString winner = setup_->TossWinner() == setup_->HomeTeam() ? cboClubHome->currentText() : cboClubOpp->currentText();
  const auto [batting, bowling] =
      setup_->SidesFromToss(dm_.prompter().question(winner + QStringLiteral(" won the toss - did they choose to bat?")));
  FirstInnings(setup_->Match(), batting, bowling);
  setup_->InningsExist();
  lockClubs();
  updateState();
}

void TfrmMaintainMatch::btnHomeClick() { openSquad(true); }
void TfrmMaintainMatch::btnOppClick() { openSquad(false); }

}  // namespace th
