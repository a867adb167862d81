#include "scoring/fmInningsBallEvent.h"

#include <QComboBox>
#include <QDateTime>
#include <QDateEdit>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "clock/MatchClock.h"
#include "data/Preferences.h"
#include "data/dmCricket.h"
#include "data/unGlobals.h"
#include "scoring/InningsEvents.h"
#include "scoring/qrInningsBallEvent.h"

namespace th {

namespace {
QString s(const char* n) { return QString::fromLatin1(n); }
// The description follows the time: it is what a note says.
const char* kTitles[] = {"Event", "Time", "Description", "Batsman", "Batsmans Score", "Bowler", "Over", "Ball", "Score", "Venue End"};
}  // namespace

TfrmInningsBallEvent::TfrmInningsBallEvent(TdfmCricket& dm, Prompter& prompter, QWidget* parent)
    : QDialog(parent), dm_(dm), prompter_(prompter) {
  setObjectName(s("frmInningsBallEvent"));
  setWindowTitle(s("Event"));
  grdEvent = new QTableWidget(0, int(std::size(kTitles)), this);
  grdEvent->setObjectName(s("grdEvent"));
  QStringList titles;
  for (const char* t : kTitles) titles << s(t);
  grdEvent->setHorizontalHeaderLabels(titles);
  grdEvent->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdEvent->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdEvent->verticalHeader()->hide();
  auto button = [this](const char* name, const char* text) {
    auto* b = new QPushButton(s(text), this);
    b->setObjectName(s(name));
    return b;
  };
  cbEvent = new QComboBox(this);
  cbEvent->setObjectName(s("cbEvent"));
  cbEvent->setMinimumWidth(200);
  btnBrowseEvent = button("btnBrowseEvent", "...");
  dtDate = new QDateEdit(this);
  dtDate->setObjectName(s("dtDate"));
  dtDate->setDisplayFormat(s("dd/MM/yyyy"));
  dtDate->setCalendarPopup(true);
  dtTime = new QTimeEdit(this);
  dtTime->setObjectName(s("dtTime"));
  dtTime->setDisplayFormat(s("hh:mm AP"));
  btnTime = button("btnTime", "Current Ti&me");
  txLongDescription = new QLineEdit(this);
  txLongDescription->setObjectName(s("txLongDescription"));
  txLongDescription->setMaxLength(120);
  txRevisedOvers = new QSpinBox(this);
  txRevisedOvers->setObjectName(s("txRevisedOvers"));
  txRevisedOvers->setSpecialValueText(s("None"));
  txRevisedOvers->setToolTip(s("Rain or bad light: the innings' length in overs once play resumes (the overs "
                               "bowled when play did not resume). The rain rule then revises the chase's target."));
  imgPicture = new QLabel(this);
  imgPicture->setObjectName(s("imgPicture"));
  imgPicture->setFrameShape(QFrame::Box);
  imgPicture->setFixedSize(160, 120);
  imgPicture->setAlignment(Qt::AlignCenter);
  btnSelect = button("btnSelect", "Se&lect");
  btnClear = button("btnClear", "Cle&ar");
  btnNew = button("btnNew", "&New");
  btnEdit = button("btnEdit", "Ed&it");
  btnDelete = button("btnDelete", "&Delete");
  btnUndo = button("btnUndo", "&Browse");
  btnSave = button("btnSave", "&Save");
  btnSave->setDefault(true);
  btnClose = button("btnClose", "&Close");
  btnPrint = button("btnPrint", "&Print");

  auto* eventRow = new QHBoxLayout;
  eventRow->addWidget(cbEvent, 1);
  eventRow->addWidget(btnBrowseEvent);
  auto* timeRow = new QHBoxLayout;
  timeRow->addWidget(dtDate);
  timeRow->addWidget(dtTime);
  timeRow->addWidget(btnTime);
  timeRow->addStretch(1);
  auto* form = new QFormLayout;
  // Every field reachable from the keyboard: a scorer notes rain with the match in hand.
  auto labelFor = [this](const char* text, QWidget* buddy) {
    auto* l = new QLabel(s(text), this);
    l->setBuddy(buddy);
    return l;
  };
  form->addRow(labelFor("&Event:", cbEvent), eventRow);
  form->addRow(labelFor("&Time:", dtDate), timeRow);
  form->addRow(labelFor("Desc&ription:", txLongDescription), txLongDescription);
  lblRevisedOvers = new QLabel(s("Re&vised overs:"), this);
  lblRevisedOvers->setBuddy(txRevisedOvers);
  form->addRow(lblRevisedOvers, txRevisedOvers);
  auto* pictureButtons = new QVBoxLayout;
  pictureButtons->addWidget(btnSelect);
  pictureButtons->addWidget(btnClear);
  pictureButtons->addStretch(1);
  auto* entry = new QHBoxLayout;
  entry->addLayout(form, 1);
  entry->addWidget(imgPicture);
  entry->addLayout(pictureButtons);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {btnNew, btnEdit, btnDelete, btnUndo, btnSave, btnPrint, btnClose}) buttons->addWidget(b);
  auto* main = new QVBoxLayout(this);
  main->addWidget(grdEvent, 1);
  main->addLayout(entry);
  main->addLayout(buttons);
  resize(900, 480);

  connect(btnNew, &QPushButton::clicked, this, &TfrmInningsBallEvent::btnNewClick);
  connect(btnEdit, &QPushButton::clicked, this, &TfrmInningsBallEvent::btnEditClick);
  connect(btnDelete, &QPushButton::clicked, this, &TfrmInningsBallEvent::btnDeleteClick);
  connect(btnUndo, &QPushButton::clicked, this, &TfrmInningsBallEvent::btnUndoClick);
  connect(btnSave, &QPushButton::clicked, this, &TfrmInningsBallEvent::btnSaveClick);
  connect(btnClose, &QPushButton::clicked, this, &TfrmInningsBallEvent::btnCloseClick);
  connect(btnPrint, &QPushButton::clicked, this, &TfrmInningsBallEvent::btnPrintClick);
  connect(btnTime, &QPushButton::clicked, this, &TfrmInningsBallEvent::btnTimeClick);
  connect(btnSelect, &QPushButton::clicked, this, &TfrmInningsBallEvent::btnSelectClick);
  connect(btnClear, &QPushButton::clicked, this, &TfrmInningsBallEvent::btnClearClick);
  connect(btnBrowseEvent, &QPushButton::clicked, this, &TfrmInningsBallEvent::btnBrowseEventClick);
  connect(grdEvent, &QTableWidget::itemSelectionChanged, this, [this] {
    if (loading_ || editing()) return;
    const auto rows = grdEvent->selectionModel()->selectedRows();
    if (!rows.isEmpty()) dm_.qryInningsBallEvent.setRecNo(rows.first().row());
    showRow();
  });
}

bool TfrmInningsBallEvent::editing() const { return dm_.qryInningsBallEvent.state() != Dataset::State::Browse; }

void TfrmInningsBallEvent::fillEvents() {
  Query& ev = dm_.qryEvent;
  ev.close();
  ev.open();
  const int current = cbEvent->currentData().toInt();
  cbEvent->clear();
  cbEvent->addItem(QString(), 0);
  for (int r = 0; r < ev.recordCount(); ++r)
    cbEvent->addItem(ev.fieldAt(r, s("txDescription")).asString(), ev.fieldAt(r, s("rfEvent")).asInt());
  cbEvent->setCurrentIndex(std::max(0, cbEvent->findData(current)));
}

void TfrmInningsBallEvent::Open(int rfInnings, int rfBall, int mode, TDateTime matchEndDate, TDateTime defaultTime) {
  innings_ = rfInnings;
  ball_ = rfBall;
  mode_ = mode;
  matchEnd_ = matchEndDate;
  // An innings with no start time (an imported one) would offer the calendar's zero,
  // 30/12/1899: offer the match's last day instead, for the scorer to set.
  default_ = mode == 0 ? EventTimeToOffer(defaultTime, matchEndDate, fromQDateTime(QDateTime::currentDateTime()))
                       : defaultTime;
  fillEvents();
  // Only a limited-overs match has overs to revise.
  Query mt(dm_.dbCricket, s("select MT.blLimitedOvers, MT.inMaxOvers from Innings I join Match M on M.rfMatch = I.rfMatch\n"
                              "  join MatchType MT on MT.rfMatchType = M.rfMatchType where I.rfInnings = :rfInnings"));
  mt.setParam(s("rfInnings"), Value(rfInnings));
  mt.open();
  const bool limited = !mt.isEmpty() && mt.field(s("blLimitedOvers")).asFlag();
  txRevisedOvers->setRange(0, limited ? std::max(1, mt.field(s("inMaxOvers")).asInt()) : 0);
  txRevisedOvers->setVisible(limited);
  lblRevisedOvers->setVisible(limited);
  Dataset& q = dm_.qryInningsBallEvent;
  q.cancel();
  q.close();
  q.setParam(s("rfInnings"), Value(rfInnings));
  q.open();
  btnBrowseEvent->setEnabled(bool(BrowseEvents));
  showRow();
}

void TfrmInningsBallEvent::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (shown_) return;
  shown_ = true;
  grdEvent->resizeColumnsToContents();
  btnNewClick();
}

void TfrmInningsBallEvent::showRow() {
  loading_ = true;
  Dataset& q = dm_.qryInningsBallEvent;
  const bool entering = editing();
  const bool inserting = q.state() == Dataset::State::Insert;
  const std::vector<InningsEventLine> lines = InningsEventLines(dm_, innings_, readPreferences(dm_).blAustralian);
  grdEvent->setRowCount(static_cast<int>(lines.size()));
  for (int r = 0; r < static_cast<int>(lines.size()); ++r) {
    const InningsEventLine& l = lines[static_cast<size_t>(r)];
    const QStringList cells = {l.event,  matchTimeText(l.time), l.description, l.batsman, l.batsmansScore,
                               l.bowler, l.over,                l.ball,        l.score,   l.venueEnd};
    for (int c = 0; c < cells.size(); ++c) {
      auto* it = new QTableWidgetItem(cells[c]);
      it->setBackground(r % 2 == 0 ? palette().color(QPalette::ToolTipBase) : QColor(Qt::white));
      grdEvent->setItem(r, c, it);
    }
  }
  if (!entering && q.recNo() >= 0) grdEvent->selectRow(q.recNo());
  const bool row = q.recNo() >= 0 && q.recordCount() > 0;
  // The controls from the row (also on edit, so a changed note keeps its own time).
  cbEvent->setCurrentIndex(std::max(0, cbEvent->findData(row ? q.field(s("rfEvent")).asInt() : 0)));
  const TDateTime t = row ? q.field(s("dtTimeStamp")).asDateTime() : default_;
  dtDate->setDate(toQDate(t));
  dtTime->setTime(toQTime(t));
  txLongDescription->setText(row ? q.field(s("txLongDescription")).asString() : QString());
  txRevisedOvers->setValue(row ? q.field(s("inRevisedOvers")).asInt() : 0);
  showPicture();
  const bool tied = row && q.field(s("rfBall")).asInt() > 0;
  for (QWidget* w : std::initializer_list<QWidget*>{cbEvent, txLongDescription, txRevisedOvers, btnSelect, btnClear, btnSave, btnUndo})
    w->setEnabled(entering);
  btnBrowseEvent->setEnabled(entering && bool(BrowseEvents));
  const bool timeOpen = entering && mode_ == 0 && !tied;
  for (QWidget* w : std::initializer_list<QWidget*>{dtDate, dtTime, btnTime}) w->setEnabled(timeOpen);
  grdEvent->setEnabled(!entering);
  btnNew->setEnabled(!entering);
  btnEdit->setEnabled(!entering && row);
  btnDelete->setEnabled(!entering && row);
  btnPrint->setEnabled(inserting || !entering);
  loading_ = false;
}

void TfrmInningsBallEvent::showPicture() {
  const Dataset& q = dm_.qryInningsBallEvent;
  const QImage image = q.recNo() >= 0 ? DecodeBlobPicture(q.field(s("biPicture"))) : QImage();
  if (image.isNull())
    imgPicture->setPixmap(QPixmap());
  else
    imgPicture->setPixmap(QPixmap::fromImage(image).scaled(imgPicture->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TfrmInningsBallEvent::btnNewClick() {
  if (editing()) return;
  Dataset& q = dm_.qryInningsBallEvent;
  q.append();
  q.setField(s("rfInnings"), Value(innings_));
  q.setField(s("rfBall"), ball_ > 0 ? Value(ball_) : Value());
  q.setField(s("dtTimeStamp"), Value::dateTime(default_));
  showRow();
  cbEvent->setFocus();
}

void TfrmInningsBallEvent::btnEditClick() {
  Dataset& q = dm_.qryInningsBallEvent;
  if (editing() || q.recNo() < 0) return;
  q.edit();
  showRow();
}

void TfrmInningsBallEvent::btnUndoClick() {
  dm_.qryInningsBallEvent.cancel();
  showRow();
}

void TfrmInningsBallEvent::btnTimeClick() {
  dtDate->setDate(toQDate(default_));
  dtTime->setTime(toQTime(default_));
}

void TfrmInningsBallEvent::refresh() {
  Dataset& q = dm_.qryInningsBallEvent;
  const int at = q.recNo();
  q.reopen();
  if (q.recordCount() > 0) q.setRecNo(std::clamp(at, 0, q.recordCount() - 1));
}

void TfrmInningsBallEvent::btnSaveClick() {
  Dataset& q = dm_.qryInningsBallEvent;
  if (!editing()) return;
  btnSave->setFocus();
  const int kind = cbEvent->currentData().toInt();
  const TDateTime chosen = fromQDate(dtDate->date()) + encodeTime(dtTime->time().hour(), dtTime->time().minute(),
                                                                  dtTime->time().second(), dtTime->time().msec());
  // The bound applies to a time chosen here; a kept time (a note tied to a delivery) is not chosen.
  const QString fault = CheckInningsEvent(kind, dtDate->isEnabled() ? mode_ : 1, chosen, matchEnd_);
  if (!fault.isEmpty()) {
    prompter_.error(fault);
    return;
  }
  try {
    // Every save takes a new key, so a changed event moves after the others of its time.
    q.setField(s("rfInningsBallEvent"), Value(dm_.NextID(s("INNINGSBALLEVENT"))));
    q.setField(s("rfEvent"), Value(kind));
    // A time that could not be changed here stays as stored.
    if (dtDate->isEnabled()) q.setField(s("dtTimeStamp"), Value::dateTime(chosen));
    q.setField(s("txLongDescription"), Value(txLongDescription->text()));
    q.setField(s("inRevisedOvers"), txRevisedOvers->value() > 0 ? Value(txRevisedOvers->value()) : Value());
  } catch (const DatabaseError& e) {
    prompter_.error(kEventNotSaved + e.message());
    return;
  }
  if (!dm_.SaveRows({&q}, kEventNotSaved)) {
    refresh();
    showRow();
    return;
  }
  refresh();
  showRow();
  // Fitted to the rows as they now are.
  grdEvent->resizeColumnsToContents();
  btnNewClick();
}

void TfrmInningsBallEvent::btnDeleteClick() {
  Dataset& q = dm_.qryInningsBallEvent;
  if (editing() || q.recNo() < 0) return;
  if (!prompter_.question(kDeleteRecordQuestion)) return;
  if (!dm_.DeleteCurrentRow(q, kRecordNotDeleted)) refresh();
  showRow();
}

void TfrmInningsBallEvent::btnCloseClick() {
  dm_.qryInningsBallEvent.cancel();
  reject();
}

void TfrmInningsBallEvent::btnSelectClick() {
  Dataset& q = dm_.qryInningsBallEvent;
  if (!editing()) return;
  const QString file = ChoosePicture ? ChoosePicture()
                                     : QFileDialog::getOpenFileName(this, QString(), QString(),
                                                                    s("JPG compliant (*.jpg);;JPEG compliant (*jpeg)"));
  if (file.isEmpty()) return;
  try {
    LoadBlobFromFile(file, q, s("biPicture"));
    if (DecodeBlobPicture(q.field(s("biPicture"))).isNull()) throw PictureError(file);
  } catch (const std::exception&) {
    prompter_.information(s("Could not load ") + file + s(" - Please pick another image"));
    return;
  }
  showPicture();
  btnSave->setEnabled(true);
}

void TfrmInningsBallEvent::btnClearClick() {
  if (!editing()) return;
  dm_.qryInningsBallEvent.setField(s("biPicture"), Value());
  showPicture();
}

void TfrmInningsBallEvent::btnBrowseEventClick() {
  if (!BrowseEvents) return;
  const int chosen = BrowseEvents(cbEvent->currentData().toInt());
  fillEvents();
  if (chosen > 0) cbEvent->setCurrentIndex(std::max(0, cbEvent->findData(chosen)));
}

void TfrmInningsBallEvent::btnPrintClick() {
  // The pending new event is cancelled first.
  Dataset& q = dm_.qryInningsBallEvent;
  if (q.state() == Dataset::State::Insert) q.cancel();
  Query h(dm_.dbCricket, QStringLiteral(
      "select HC.txDescription Home, OC.txDescription Opp, V.txDescription Venue, M.dtStartDate, M.dtEndDate,\n"
      "  I.inInnings, C.txDescription Batting, S.txDescription Season, G.txGradeName\n"
      "from Innings I join Match M on M.rfMatch = I.rfMatch\n"
      "  left outer join Club HC on HC.rfClub = M.rfClub_Home left outer join Club OC on OC.rfClub = M.rfClub_Opposition\n"
      "  left outer join Venue V on V.rfVenue = M.rfVenue left outer join Team T on T.rfTeam = I.rfTeam_Batting\n"
      "  left outer join Club C on C.rfClub = T.rfClub left outer join Grade G on G.rfGrade = M.rfGrade\n"
      "  left outer join Season S on S.rfSeason = G.rfSeason\n"
      "where I.rfInnings = :rfInnings"));
  h.setParam(s("rfInnings"), Value(innings_));
  h.open();
  InningsEventsHeader header;
  if (!h.isEmpty()) {
    header.home = h.field(s("Home")).asString();
    header.opposition = h.field(s("Opp")).asString();
    header.venue = h.field(s("Venue")).asString();
    header.startDate = shortDate(h.field(s("dtStartDate")).asDateTime());
    header.endDate = shortDate(h.field(s("dtEndDate")).asDateTime());
    header.innings = h.field(s("inInnings")).asString() + s(" of ") + h.field(s("Batting")).asString();
    header.season = h.field(s("Season")).asString();
    header.grade = h.field(s("txGradeName")).asString();
  }
  TfrmQRInningsBallEvent::Preview(this, header, InningsEventLines(dm_, innings_, readPreferences(dm_).blAustralian), printer,
                                  &prompter_);
  showRow();
  btnNewClick();
}

}  // namespace th
