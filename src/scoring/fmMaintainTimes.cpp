#include "scoring/fmMaintainTimes.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "data/dmCricket.h"

namespace th {

namespace {
// An empty date shows blank: the day the program counts from.
const QDate kNoDate(1899, 12, 30);
}  // namespace

TfrmMaintainTimes::TfrmMaintainTimes(TdfmCricket& dm, Prompter& prompter, QWidget* parent)
    : QDialog(parent), Now([] { return th::now(); }), dm_(dm), prompter_(prompter) {
  setObjectName(QStringLiteral("frmMaintainTimes"));
  setWindowTitle(QStringLiteral("Maintain Batsman's Time"));
  auto group = [this](const char* name, const char* title, QDateEdit*& date, const char* dateName, QTimeEdit*& time,
                      const char* timeName, QPushButton*& now, const char* nowName, QPushButton*& clear, const char* clearName) {
    auto* g = new QGroupBox(QString::fromLatin1(title), this);
    g->setObjectName(QString::fromLatin1(name));
    date = new QDateEdit(g);
    date->setObjectName(QString::fromLatin1(dateName));
    date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    date->setMinimumDate(kNoDate);
    date->setSpecialValueText(QStringLiteral(" "));
    date->setCalendarPopup(true);
    time = new QTimeEdit(g);
    time->setObjectName(QString::fromLatin1(timeName));
    time->setDisplayFormat(QStringLiteral("hh:mm AP"));
    now = new QPushButton(QStringLiteral("Current Time"), g);
    now->setObjectName(QString::fromLatin1(nowName));
    clear = new QPushButton(QStringLiteral("Clear Time"), g);
    clear->setObjectName(QString::fromLatin1(clearName));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Date:"), date);
    form->addRow(QStringLiteral("Time:"), time);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(now);
    buttons->addWidget(clear);
    auto* v = new QVBoxLayout(g);
    v->addLayout(form);
    v->addLayout(buttons);
    connect(date, &QDateEdit::dateChanged, this, [this] {
      if (!loading_) btnApply->setEnabled(true);
    });
    connect(time, &QTimeEdit::timeChanged, this, [this] {
      if (!loading_) btnApply->setEnabled(true);
    });
    return g;
  };
  btnOk = new QPushButton(QStringLiteral("OK"), this);
  btnOk->setObjectName(QStringLiteral("btnOk"));
  btnOk->setDefault(true);
  btnClose = new QPushButton(QStringLiteral("Close"), this);
  btnClose->setObjectName(QStringLiteral("btnClose"));
  btnApply = new QPushButton(QStringLiteral("Apply"), this);
  btnApply->setObjectName(QStringLiteral("btnApply"));
  grpIn = group("grpIn", " Time In ", dtDateIn, "dtDateIn", dtTimeIn, "dtTimeIn", btnTimeIn, "btnTimeIn", btnClearIn, "btnClearIn");
  grpOut = group("grpOut", " Time Out ", dtDateOut, "dtDateOut", dtTimeOut, "dtTimeOut", btnTimeOut, "btnTimeOut", btnClearOut,
                 "btnClearOut");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnOk);
  buttons->addWidget(btnClose);
  buttons->addWidget(btnApply);
  auto* main = new QVBoxLayout(this);
  auto* groups = new QHBoxLayout;
  groups->addWidget(grpIn);
  groups->addWidget(grpOut);
  main->addLayout(groups);
  main->addLayout(buttons);
  connect(btnOk, &QPushButton::clicked, this, &TfrmMaintainTimes::btnOkClick);
  connect(btnApply, &QPushButton::clicked, this, &TfrmMaintainTimes::btnApplyClick);
  connect(btnClose, &QPushButton::clicked, this, &TfrmMaintainTimes::btnCloseClick);
  connect(btnTimeIn, &QPushButton::clicked, this, &TfrmMaintainTimes::btnTimeInClick);
  connect(btnTimeOut, &QPushButton::clicked, this, &TfrmMaintainTimes::btnTimeOutClick);
  connect(btnClearIn, &QPushButton::clicked, this, &TfrmMaintainTimes::btnClearInClick);
  connect(btnClearOut, &QPushButton::clicked, this, &TfrmMaintainTimes::btnClearOutClick);
}

void TfrmMaintainTimes::show(QDateEdit* date, QTimeEdit* time, TDateTime value) {
  date->setDate(value == 0 ? kNoDate : toQDate(value));
  time->setTime(value == 0 ? QTime(0, 0) : toQTime(value));
}

TimeEntry TfrmMaintainTimes::entryOf(QDateEdit* date, QTimeEdit* time) const {
  TimeEntry e;
  e.date = date->date() == kNoDate ? 0 : fromQDate(date->date());
  const QTime t = time->time();
  e.time = encodeTime(t.hour(), t.minute());
  return e;
}

void TfrmMaintainTimes::Open(int rfTeamPlayer) {
  teamPlayer_ = rfTeamPlayer;
  loading_ = true;
  Query row(dm_.dbCricket, QStringLiteral("select * from TeamPlayer where rfTeamPlayer = :rfTeamPlayer"));
  row.setParam(QStringLiteral("rfTeamPlayer"), Value(rfTeamPlayer));
  row.open();
  show(dtDateIn, dtTimeIn, 0);
  show(dtDateOut, dtTimeOut, 0);
  if (!row.isEmpty()) {
    innings_ = row.field(QStringLiteral("rfInnings")).asInt();
    show(dtDateIn, dtTimeIn, row.field(QStringLiteral("dtTimeIn")).asDateTime());
    show(dtDateOut, dtTimeOut, row.field(QStringLiteral("dtTimeOut")).asDateTime());
  }
  Query md(dm_.dbCricket, QStringLiteral(
      "select M.dtStartDate, M.dtEndDate from Innings I join Match M on M.rfMatch = I.rfMatch where I.rfInnings = :rfInnings"));
  md.setParam(QStringLiteral("rfInnings"), Value(innings_));
  md.open();
  if (!md.isEmpty()) {
    matchStart_ = md.field(QStringLiteral("dtStartDate")).asDateTime();
    matchEnd_ = md.field(QStringLiteral("dtEndDate")).asDateTime();
    if (matchEnd_ == 0) matchEnd_ = matchStart_;
  }
  loading_ = false;
  btnApply->setEnabled(false);
}

void TfrmMaintainTimes::btnTimeInClick() { show(dtDateIn, dtTimeIn, CurrentMatchTime(dm_, innings_, Now())); }
void TfrmMaintainTimes::btnTimeOutClick() { show(dtDateOut, dtTimeOut, CurrentMatchTime(dm_, innings_, Now())); }

void TfrmMaintainTimes::btnClearInClick() {
  show(dtDateIn, dtTimeIn, 0);
  btnApply->setEnabled(true);
}

void TfrmMaintainTimes::btnClearOutClick() {
  show(dtDateOut, dtTimeOut, 0);
  btnApply->setEnabled(true);
}

bool TfrmMaintainTimes::Save() {
  const TimeEntry in = entryOf(dtDateIn, dtTimeIn), out = entryOf(dtDateOut, dtTimeOut);
  const QString fault = CheckBatsmanTimes(in, out, matchStart_, matchEnd_);
  if (!fault.isEmpty()) {
    prompter_.error(fault);
    return false;
  }
  if (!SaveBatsmanTimes(dm_, teamPlayer_, in, out, prompter_)) return false;
  return true;
}

void TfrmMaintainTimes::btnOkClick() {
  if (Save()) accept();
}

void TfrmMaintainTimes::btnApplyClick() {
  if (Save()) btnApply->setEnabled(false);
}

void TfrmMaintainTimes::btnCloseClick() { reject(); }

}  // namespace th
