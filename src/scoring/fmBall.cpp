#include "scoring/fmBall.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "clock/MatchClock.h"
#include "data/dmCricket.h"
#include "scoring/Overs.h"
#include "scoring/ShotGeometry.h"
#include "scoring/fmNextOver.h"
#include "data/TerminationSignals.h"

namespace th {

namespace {

QString s(const char* n) { return QString::fromLatin1(n); }

// The tick and the empty box of the grid's flag columns.
QPixmap flagPicture(bool ticked) {
  QPixmap pm(13, 13);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::darkGray, 1));
  p.setBrush(Qt::white);
  p.drawRect(0, 0, 12, 12);
  if (ticked) {
    p.setPen(QPen(QColor(0, 128, 0), 2));
    p.drawLine(QPointF(2.5, 6.5), QPointF(5.0, 9.5));
    p.drawLine(QPointF(5.0, 9.5), QPointF(10.0, 3.0));
  }
  return pm;
}

const char* kGridTitles[] = {"Ball", "Striker", "Non Striker", "Runs", "Dismissal", "Byes", "Leg Byes", "No Ball", "Wide",
                             "Bowler", "Fielder", "Non Striker Out", "Penalty", "Free Hit", "Time"};
// Columns drawn as a tick or an empty box.
bool isFlagColumn(int c) { return c == 7 || c == 8 || c == 11 || c == 12 || c == 13; }

}  // namespace

// ---- Field picture ----------------------------------------------------------------------------
TFieldPicture::TFieldPicture(QWidget* parent) : QWidget(parent) {
  setObjectName(s("ww"));
  setFixedSize(sizeHint());
  setCursor(Qt::CrossCursor);
}

double TFieldPicture::dpi() const { return logicalDpiX() > 0 ? logicalDpiX() : 96.0; }

QSize TFieldPicture::sizeHint() const {
  const int n = Scaled(150, dpi());
  return {n, n};
}

void TFieldPicture::setShot(int angle, int power, const QString& stance) {
  angle_ = angle;
  power_ = power;
  stance_ = stance;
  update();
}

void TFieldPicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const FieldPicture g = FieldPictureOf(width(), height(), dpi(), angle_, power_, stance_);
  p.fillRect(rect(), QColor(0, 128, 0));
  p.setPen(QPen(Qt::white, 1));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRect(g.circleTopLeft, g.circleBottomRight));
  p.setPen(QPen(Qt::white, 1, Qt::DotLine));
  for (const QPoint& e : g.axisEnds) p.drawLine(g.centre, e);
  const QColor shot = g.shotColour == FieldPicture::ShotColour::Red    ? QColor(255, 0, 0)
                      : g.shotColour == FieldPicture::ShotColour::Blue ? QColor(0, 0, 255)
                                                                       : QColor(255, 255, 0);
  p.setPen(QPen(shot, 1));
  p.drawLine(g.centre, g.shotEnd);
  p.setPen(QPen(QColor(128, 0, 0), 3));
  p.drawLine(g.centre - QPoint(4, 0), g.centre + QPoint(4, 0));
  p.setPen(QColor(255, 255, 0));
  const QFontMetrics fm(font());
  for (const auto& l : g.labels) {
    QPoint at = l.at;
    // Labels beyond the picture stand on its edge.
    at.setY(std::clamp(at.y(), fm.ascent() + 1, height() - fm.descent() - 1));
    at.setX(std::clamp(at.x(), 1, std::max(1, width() - fm.horizontalAdvance(l.text) - 1)));
    p.drawText(at, l.text);
  }
}

void TFieldPicture::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && isEnabled()) emit clicked(e->position().toPoint().x(), e->position().toPoint().y());
}

// ---- Window -------------------------------------------------------------------------------------
TfrmBall::TfrmBall(TdfmCricket& dm, Prompter& prompter, QWidget* parent)
    : QDialog(parent), dm_(dm), prompter_(prompter), entry_(dm, prompter) {
  setObjectName(s("frmBall"));
  setAttribute(Qt::WA_DeleteOnClose, false);
  buildControls();
  buildFlowControls();
  connectControls();
  entry_.RefreshCard = [this](int wb) {
    if (RefreshCard) RefreshCard(wb);
  };
  entry_.ResetTimes = [this] {
    if (ResetTimes) ResetTimes();
  };
  connect(&TerminationSignals::instance(), &TerminationSignals::ending, this, &TfrmBall::keepEntry);
}

void TfrmBall::keepEntry() {
  try {
    if (auto kept = entry_.Pending(chkStrikerOut->isChecked())) {
      kept->database = dm_.dbCricket.databaseName();
      kept->Keep();
    }
  } catch (...) {
    // Ending goes on; what could not be kept is as a delivery abandoned by Close.
  }
}

TfrmBall::~TfrmBall() = default;

void TfrmBall::buildControls() {
  auto button = [this](const char* name, const char* text) {
    auto* b = new QPushButton(QString::fromUtf8(text), this);
    b->setObjectName(s(name));
    b->setAutoDefault(false);
    return b;
  };
  auto check = [this](const char* name, const char* text) {
    auto* c = new QCheckBox(QString::fromUtf8(text), this);
    c->setObjectName(s(name));
    c->setLayoutDirection(Qt::RightToLeft);  // caption before the box, as "No Ball:" reads
    return c;
  };
  auto number = [this](const char* name, int max) {
    auto* e = new QSpinBox(this);
    e->setObjectName(s(name));
    e->setRange(0, max);
    e->setButtonSymbols(QAbstractSpinBox::NoButtons);
    e->setMaximumWidth(50);
    return e;
  };
  auto combo = [this](const char* name) {
    auto* c = new QComboBox(this);
    c->setObjectName(s(name));
    c->setMinimumWidth(170);
    return c;
  };

  cboBatsman = combo("cboBatsman");
  cboNonStriker = combo("cboNonStriker");
  cboBowler = combo("cboBowler");
  cboFielder = combo("cboFielder");
  cboDismissal = combo("cboDismissal");
  chkStrikerOut = check("chkStrikerOut", "Out");
  chkNonStrikerOut = check("chkNonStrikerOut", "Out");
  txRuns = number("txRuns", 9);
  txByes = number("txByes", 6);
  txLegByes = number("txLegByes", 6);
  txAngle = number("txAngle", 360);
  txPower = number("txPower", 105);
  chkNoBall = check("chkNoBall", "No Ball:");
  chkWide = check("chkWide", "Wide:");
  chkPenalty = check("chkPenalty", "Penalty:");
  chkFreeHit = check("chkFreeHit", "Free Hit:");
  chk4 = check("chk4", "4:");
  chk6 = check("chk6", "6:");
  btn0 = button("btn0", "0");
  btn1 = button("btn1", "1");
  btn2 = button("btn2", "2");
  btn3 = button("btn3", "3");
  for (QPushButton* b : {btn0, btn1, btn2, btn3}) b->setFixedWidth(28);
  btnSave = button("btnSave", "Apply");
  btnSave->setDefault(true);
  btnSave->setAutoDefault(true);
  btnClose = button("btnClose", "Close");
  btnNew = button("btnNew", "New");
  btnEdit = button("btnEdit", "Edit");
  btnUndo = button("btnUndo", "Browse");
  btnDelete = button("btnDelete", "Delete");
  btnInningsEvent = button("btnInningsEvent", "Team Penalty");
  btnEvent = button("btnEvent", "Event");
  btnUp = button("btnUp", "Move Ball to Previous");
  btnDown = button("btnDown", "Move Ball to Next");
  // "&&" shows one ampersand (a single one would mark a mnemonic).
  btnSwap = button("btnSwap", "Swap Striker && Non Striker");
  btnChangeBowler = button("btnChangeBowler", "Change");
  btnNextOver = button("btnNextOver", "Next Over");
  btnUndoLast = button("btnUndoLast", "Undo Last Ball");
  ww = new TFieldPicture(this);
  lblStance = new QLabel(this);
  lblStance->setObjectName(s("lblStance"));
  grdBall = new QTableWidget(0, 15, this);
  grdBall->setObjectName(s("grdBall"));
  grdBall->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdBall->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdBall->setSelectionMode(QAbstractItemView::SingleSelection);
  grdBall->verticalHeader()->hide();
  // Tab leaves the list for the buttons (arrows move in it): else the keyboard is caught in its
  // cells and Team Penalty and Event are out of its reach.
  grdBall->setTabKeyNavigation(false);
  QStringList titles;
  for (const char* t : kGridTitles) titles << s(t);
  grdBall->setHorizontalHeaderLabels(titles);
  grdBall->installEventFilter(this);
  for (QComboBox* c : {cboBatsman, cboNonStriker}) c->installEventFilter(this);
  for (QSpinBox* e : {txRuns, txByes, txLegByes, txAngle, txPower}) e->installEventFilter(this);

  // Keys: each control's key is shown in its tooltip.
  struct Key {
    QWidget* w;
    QKeySequence key;
  };
  const std::vector<Key> keys = {
      {btn0, QKeySequence(s("Alt+0"))},          {btn1, QKeySequence(s("Alt+1"))},
      {btn2, QKeySequence(s("Alt+2"))},          {btn3, QKeySequence(s("Alt+3"))},
      {chk4, QKeySequence(s("Alt+4"))},          {chk6, QKeySequence(s("Alt+6"))},
      {chkNoBall, QKeySequence(s("Alt+N"))},     {chkWide, QKeySequence(s("Alt+W"))},
      {chkPenalty, QKeySequence(s("Alt+P"))},    {chkFreeHit, QKeySequence(s("Alt+F"))},
      {chkStrikerOut, QKeySequence(s("Alt+O"))}, {chkNonStrikerOut, QKeySequence(s("Alt+U"))},
      {cboDismissal, QKeySequence(s("Alt+D"))},  {cboFielder, QKeySequence(s("Alt+I"))},
      {cboBatsman, QKeySequence(s("Alt+K"))},    {cboNonStriker, QKeySequence(s("Alt+T"))},
      {txRuns, QKeySequence(s("Alt+R"))},        {txByes, QKeySequence(s("Alt+B"))},
      {txLegByes, QKeySequence(s("Alt+L"))},     {txAngle, QKeySequence(s("Alt+A"))},
      {txPower, QKeySequence(s("Alt+Q"))},       {btnSwap, QKeySequence(s("Alt+S"))},
      {btnNew, QKeySequence(s("Ctrl+N"))},       {btnEdit, QKeySequence(s("Ctrl+E"))},
      {btnUndo, QKeySequence(s("Ctrl+B"))},      {btnDelete, QKeySequence(s("Ctrl+D"))},
      {btnUp, QKeySequence(s("Ctrl+Up"))},       {btnDown, QKeySequence(s("Ctrl+Down"))},
      {btnNextOver, QKeySequence(s("Ctrl+Shift+N"))}, {btnUndoLast, QKeySequence(s("Ctrl+Z"))},
  };
  for (const Key& k : keys) {
    auto* sc = new QShortcut(k.key, this);
    QWidget* w = k.w;
    connect(sc, &QShortcut::activated, this, [w] {
      if (!w->isEnabled()) return;
      if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->click();
      else
        w->setFocus(Qt::ShortcutFocusReason);
    });
    w->setToolTip(k.key.toString(QKeySequence::NativeText));
  }
  btnSave->setToolTip(s("Enter"));

  // Layout: the batsmen and bowler on the left, runs and extras in the middle, the field picture
  // on the right; the buttons below; the grid at the bottom.
  auto* people = new QGridLayout;
  auto label = [this](const char* t) { return new QLabel(s(t), this); };
  people->addWidget(label("Striker:"), 0, 0);
  people->addWidget(cboBatsman, 0, 1);
  people->addWidget(chkStrikerOut, 0, 2);
  people->addWidget(label("Non Striker:"), 1, 0);
  people->addWidget(cboNonStriker, 1, 1);
  people->addWidget(chkNonStrikerOut, 1, 2);
  people->addWidget(btnSwap, 2, 1);
  people->addWidget(label("Bowler:"), 3, 0);
  people->addWidget(cboBowler, 3, 1);
  people->addWidget(btnChangeBowler, 3, 2);
  people->addWidget(label("Dismissal:"), 4, 0);
  people->addWidget(cboDismissal, 4, 1);
  people->addWidget(label("Fielder:"), 5, 0);
  people->addWidget(cboFielder, 5, 1);
  people->setRowStretch(6, 1);

  auto* runs = new QGridLayout;
  auto* runButtons = new QHBoxLayout;
  for (QPushButton* b : {btn0, btn1, btn2, btn3}) runButtons->addWidget(b);
  runs->addWidget(label("Runs:"), 0, 0);
  runs->addWidget(txRuns, 0, 1);
  runs->addLayout(runButtons, 0, 2, 1, 2);
  runs->addWidget(chk4, 1, 2);
  runs->addWidget(chk6, 1, 3);
  runs->addWidget(label("Byes:"), 2, 0);
  runs->addWidget(txByes, 2, 1);
  runs->addWidget(chkNoBall, 2, 2);
  runs->addWidget(chkWide, 2, 3);
  runs->addWidget(label("Leg Byes:"), 3, 0);
  runs->addWidget(txLegByes, 3, 1);
  runs->addWidget(chkPenalty, 3, 2);
  runs->addWidget(chkFreeHit, 3, 3);
  runs->addWidget(label("Angle:"), 4, 0);
  runs->addWidget(txAngle, 4, 1);
  runs->addWidget(label("Power:"), 5, 0);
  runs->addWidget(txPower, 5, 1);
  runs->setRowStretch(6, 1);

  auto* field = new QGridLayout;
  field->addWidget(label("90"), 0, 1, Qt::AlignHCenter);
  field->addWidget(label("0"), 1, 0, Qt::AlignRight | Qt::AlignVCenter);
  field->addWidget(ww, 1, 1);
  field->addWidget(label("180"), 1, 2, Qt::AlignLeft | Qt::AlignVCenter);
  field->setColumnStretch(0, 0);
  field->addWidget(label("270"), 2, 1, Qt::AlignHCenter);
  field->addWidget(lblStance, 3, 0, 1, 3, Qt::AlignHCenter);

  auto* top = new QHBoxLayout;
  layTop_ = top;
  top->addLayout(people);
  top->addSpacing(12);
  top->addLayout(runs);
  top->addSpacing(12);
  top->addLayout(field);

  auto* buttons = new QHBoxLayout;
  layButtons_ = buttons;
  for (QPushButton* b : {btnNew, btnEdit, btnUndo, btnDelete, btnUndoLast, btnInningsEvent, btnEvent, btnUp, btnDown})
    buttons->addWidget(b);
  buttons->addStretch(1);
  buttons->addWidget(btnNextOver);
  buttons->addWidget(btnSave);
  buttons->addWidget(btnClose);

  auto* main = new QVBoxLayout(this);
  main->addLayout(top);
  main->addLayout(buttons);
  main->addWidget(grdBall, 1);
  resize(980, 560);
}

void TfrmBall::connectControls() {
  auto onCheck = [this](QCheckBox* c, const std::function<void(bool)>& f) {
    connect(c, &QCheckBox::toggled, this, [this, f](bool on) {
      if (loading_ || !entry_.Entering()) return;
      f(on);
      react();
    });
  };
  onCheck(chkNoBall, [this](bool on) {
    setField("inNoBall", on);
    if (on) setField("inWide", 0);
  });
  onCheck(chkWide, [this](bool on) {
    setField("inWide", on);
    if (on)
      for (const char* c : {"inNoBall", "inRuns", "inAngle", "inPower", "inLegBye"}) setField(c, 0);
  });
  onCheck(chkPenalty, [this](bool on) { setField("blPenalty", on); });
  onCheck(chkFreeHit, [this](bool on) { setField("blFreeHit", on); });
  onCheck(chk4, [this](bool on) {
    if (on) {
      setField("inPower", 100);
      setField("inRuns", 4);
    } else if (!chk6->isChecked()) {
      setField("inPower", 99);
    }
  });
  onCheck(chk6, [this](bool on) {
    if (on) {
      setField("inPower", 105);
      setField("inRuns", 6);
    } else if (!chk4->isChecked()) {
      setField("inPower", 99);
    }
  });
  // The two Out boxes are one choice: ticking one unticks the other, and the way out is chosen
  // again from the list of the batsman now out.
  onCheck(chkStrikerOut, [this](bool on) {
    if (on) {
      setField("blNonStrikerOut", 0);
      loading_ = true;
      chkNonStrikerOut->setChecked(false);
      loading_ = false;
    }
    entry_.Balls().setField(s("rfDismissal"), Value());
  });
  onCheck(chkNonStrikerOut, [this](bool on) {
    setField("blNonStrikerOut", on);
    if (on) {
      loading_ = true;
      chkStrikerOut->setChecked(false);
      loading_ = false;
    }
    entry_.Balls().setField(s("rfDismissal"), Value());
  });
  // When 4 and 6 follow from the runs and power fields, their own handlers must not run.
  auto onNumber = [this](QSpinBox* e, const char* column) {
    connect(e, &QSpinBox::valueChanged, this, [this, column](int v) {
      if (loading_ || !entry_.Entering()) return;
      setField(column, v);
      if (QByteArray(column) == "inPower") {
        const PowerEffect pe = PowerEffectOf(v);
        if (pe.runs) setField("inRuns", *pe.runs);
      }
      react();
    });
  };
  onNumber(txRuns, "inRuns");
  onNumber(txByes, "inByes");
  onNumber(txLegByes, "inLegBye");
  onNumber(txAngle, "inAngle");
  onNumber(txPower, "inPower");
  auto onCombo = [this](QComboBox* c, const char* column) {
    connect(c, &QComboBox::currentIndexChanged, this, [this, c, column](int) {
      if (loading_ || !entry_.Entering()) return;
      const int key = c->currentData().toInt();
      entry_.Balls().setField(s(column), key > 0 ? Value(key) : Value());
      if (c == cboBowler && key > 0) entry_.ChangeBowler(key);
      react();
    });
  };
  for (QComboBox* c : {cboBatsman, cboNonStriker})
    connect(c, &QComboBox::activated, this, [this](int) {
      if (typingInBatsman_ || !entry_.Entering()) return;
      txRuns->setFocus(Qt::OtherFocusReason);
      txRuns->selectAll();
    });
  onCombo(cboBatsman, "rfTeamPlayer_Batter");
  onCombo(cboNonStriker, "rfTeamPlayer_NotOutBatter");
  onCombo(cboBowler, "rfTeamPlayer_Bowler");
  onCombo(cboFielder, "rfTeamPlayer_Fielder");
  onCombo(cboDismissal, "rfDismissal");
  for (auto [b, runs] : {std::pair{btn0, 0}, {btn1, 1}, {btn2, 2}, {btn3, 3}}) {
    const int r = runs;
    connect(b, &QPushButton::clicked, this, [this, r] {
      if (!entry_.Entering()) return;
      setField("inRuns", r);
      react();
      txRuns->setFocus();
    });
  }
  connect(ww, &TFieldPicture::clicked, this, &TfrmBall::wwClick);
  connect(btnSave, &QPushButton::clicked, this, &TfrmBall::btnSaveClick);
  connect(btnClose, &QPushButton::clicked, this, &TfrmBall::btnCloseClick);
  connect(btnNew, &QPushButton::clicked, this, &TfrmBall::btnNewClick);
  connect(btnEdit, &QPushButton::clicked, this, &TfrmBall::btnEditClick);
  connect(btnUndo, &QPushButton::clicked, this, &TfrmBall::btnUndoClick);
  connect(btnDelete, &QPushButton::clicked, this, &TfrmBall::btnDeleteClick);
  connect(btnUp, &QPushButton::clicked, this, &TfrmBall::btnUpClick);
  connect(btnDown, &QPushButton::clicked, this, &TfrmBall::btnDownClick);
  connect(btnSwap, &QPushButton::clicked, this, &TfrmBall::btnSwapClick);
  connect(btnChangeBowler, &QPushButton::clicked, this, &TfrmBall::btnChangeBowlerClick);
  connect(btnInningsEvent, &QPushButton::clicked, this, &TfrmBall::btnInningsEventClick);
  connect(btnEvent, &QPushButton::clicked, this, &TfrmBall::btnEventClick);
  connect(btnNextOver, &QPushButton::clicked, this, &TfrmBall::btnNextOverClick);
  connect(btnUndoLast, &QPushButton::clicked, this, &TfrmBall::btnUndoLastClick);
  connect(grdBall, &QTableWidget::cellDoubleClicked, this, [this](int, int) { grdBallDblClick(); });
  connect(grdBall, &QTableWidget::itemSelectionChanged, this, [this] { gridRowChanged(); });
}

void TfrmBall::setField(const char* name, int value) { entry_.Balls().setField(s(name), Value(value)); }

int TfrmBall::field(const char* name) const { return const_cast<TBallEntry&>(entry_).Balls().field(s(name)).asInt(); }

void TfrmBall::Open(int rfInnings, int rfOver, const QString& figureText, int rfBowler) {
  figureText_ = figureText;
  entry_.Open(rfInnings, rfOver, rfBowler);
  setWindowTitle(entry_.Caption(figureText));
  loading_ = true;
  cboBowler->clear();
  const Query& bw = dm_.qryBowlers;
  for (int r = 0; r < bw.recordCount(); ++r)
    cboBowler->addItem(bw.fieldAt(r, s("Bowler")).asString(), bw.fieldAt(r, s("rfTeamPlayer")).asInt());
  cboFielder->clear();
  cboFielder->addItem(QString(), 0);
  const Query& fl = dm_.qryFielders;
  for (int r = 0; r < fl.recordCount(); ++r)
    cboFielder->addItem(fl.fieldAt(r, s("Fielder")).asString(), fl.fieldAt(r, s("rfTeamPlayer")).asInt());
  loading_ = false;
  overBand_->hide();
  fillGrid();
  if (entry_.SavedCount() > 0) fitGrid();
}

void TfrmBall::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!shownOnce_) {
    shownOnce_ = true;
    place();
    FormShow();
  }
}

void TfrmBall::FormShow() {
  chkFreeHit->setVisible(entry_.Rules().blDisplayFreeHit);
  btnNewClick();
  checkInningsEnd();
  if (!resume_) return;
  const KeptDelivery kept = *std::exchange(resume_, std::nullopt);
  if (!entry_.Resume(kept)) {
    prompter_.information(QStringLiteral("The ball kept from the last run cannot be put back: the delivery it corrected is no "
                                         "longer in this over."));
    return;
  }
  loadControls();
  loading_ = true;
  chkStrikerOut->setChecked(kept.strikerOut);
  loading_ = false;
  react();
  fillGrid();
  txRuns->setFocus();
}

// ---- Binding ----
QString TfrmBall::stanceOf(int rfTeamPlayer) const {
  const Query& q = dm_.qryBatters;
  for (int r = 0; q.isOpen() && r < q.recordCount(); ++r)
    if (q.fieldAt(r, s("rfTeamPlayer")).asInt() == rfTeamPlayer) return q.fieldAt(r, s("txBattingStance")).asString();
  return {};
}

void TfrmBall::fillBatsmen() {
  // While entering: the batsmen not out before this delivery; while browsing: the whole side.
  const Query& q = entry_.Entering() ? dm_.qryNotOutBatters : dm_.qryBatters;
  for (QComboBox* c : {cboBatsman, cboNonStriker}) {
    c->clear();
    c->addItem(QString(), 0);
    for (int r = 0; q.isOpen() && r < q.recordCount(); ++r)
      c->addItem(q.fieldAt(r, s("Batter")).asString(), q.fieldAt(r, s("rfTeamPlayer")).asInt());
  }
}

void TfrmBall::fillDismissals() {
  const bool wasLoading = loading_;
  loading_ = true;
  const BallRow row = entry_.CurrentRow();
  Query& q = dm_.qryNewDismissals;
  cboDismissal->clear();
  cboDismissal->addItem(QString(), 0);
  if (entry_.Entering()) {
    const DismissalListParams p = DismissalParamsFor(row, chkNonStrikerOut->isChecked());
    q.close();
    q.setParam(s("blStriker"), Value(p.blStriker));
    q.setParam(s("inRuns"), Value(p.inRuns));
    q.setParam(s("inWide"), Value(p.inWide));
    q.setParam(s("inNoBall"), Value(p.inNoBall));
    q.setParam(s("inExtras"), Value(p.inExtras));
    q.open();
    bool offered = false;
    for (int r = 0; r < q.recordCount(); ++r) {
      const int code = q.fieldAt(r, s("rfDismissal")).asInt();
      cboDismissal->addItem(q.fieldAt(r, s("txDescription")).asString(), code);
      offered |= code == row.rfDismissal;
    }
    // A dismissal no longer offered is cleared.
    if (row.rfDismissal && !offered) entry_.Balls().setField(s("rfDismissal"), Value());
  } else if (row.rfDismissal) {
    const Query& all = dm_.qryDismissals;
    for (int r = 0; r < all.recordCount(); ++r)
      if (all.fieldAt(r, s("rfDismissal")).asInt() == row.rfDismissal)
        cboDismissal->addItem(all.fieldAt(r, s("txDescription")).asString(), row.rfDismissal);
  }
  cboDismissal->setCurrentIndex(std::max(0, cboDismissal->findData(entry_.CurrentRow().rfDismissal)));
  loading_ = wasLoading;
}

void TfrmBall::loadControls() {
  loading_ = true;
  const BallRow row = entry_.CurrentRow();
  fillBatsmen();
  auto pick = [](QComboBox* c, int key) { c->setCurrentIndex(std::max(0, c->findData(key))); };
  pick(cboBatsman, row.rfTeamPlayer_Batter);
  pick(cboNonStriker, row.rfTeamPlayer_NotOutBatter);
  pick(cboBowler, row.rfTeamPlayer_Bowler ? row.rfTeamPlayer_Bowler : entry_.Bowler());
  pick(cboFielder, row.rfTeamPlayer_Fielder);
  chkNonStrikerOut->setChecked(row.blNonStrikerOut);
  chkStrikerOut->setChecked(row.rfDismissal != 0 && !row.blNonStrikerOut);
  chk4->setChecked(row.inPower == 100);
  chk6->setChecked(row.inPower > 100);
  loading_ = false;
  react();
}

// The reactions to the delivery as it now stands, and the controls' values from it.
void TfrmBall::react() {
  const bool entering = entry_.Entering();
  loading_ = true;
  BallRow row = entry_.CurrentRow();
  if (entering) {
    const PowerEffect pe = PowerEffectOf(row.inPower);
    if (pe.four) chk4->setChecked(true), chk6->setChecked(false);
    if (pe.six) chk6->setChecked(true), chk4->setChecked(false);
    if (isWide(row)) chk4->setChecked(false), chk6->setChecked(false);
    if (chkNonStrikerOut->isChecked()) chkStrikerOut->setChecked(false);
  }
  loading_ = false;
  fillDismissals();
  loading_ = true;
  row = entry_.CurrentRow();
  txRuns->setValue(row.inRuns);
  txByes->setValue(row.inByes);
  txLegByes->setValue(row.inLegBye);
  txAngle->setValue(row.inAngle);
  txPower->setValue(row.inPower);
  chkNoBall->setChecked(row.inNoBall);
  chkWide->setChecked(row.inWide);
  chkPenalty->setChecked(row.blPenalty);
  chkFreeHit->setChecked(row.blFreeHit);
  loading_ = false;

  const EntryControls c = EntryControlsFor(row, chk4->isChecked(), chk6->isChecked());
  const QList<QWidget*> entryControls = {cboBatsman, cboNonStriker, cboFielder, chkStrikerOut, chkNonStrikerOut, btnSwap,
                                         btnChangeBowler, chk4, chk6, txRuns, txByes, txLegByes, txAngle, txPower,
                                         chkNoBall, chkWide, chkPenalty, chkFreeHit, btn0, btn1, btn2, btn3, ww};
  for (QWidget* w : entryControls) w->setEnabled(entering);
  if (entering) {
    chkWide->setEnabled(c.wideEnabled);
    chkNoBall->setEnabled(c.noBallEnabled);
    for (QWidget* w : QList<QWidget*>{btn0, btn1, btn2, btn3, txRuns, txAngle, txPower, txLegByes, chk4, chk6, ww})
      w->setEnabled(c.shotEnabled);
    for (QSpinBox* e : {txRuns, txPower}) e->setReadOnly(c.runsReadOnly);
    for (QPushButton* b : {btn0, btn1, btn2, btn3}) b->setEnabled(c.shotEnabled && !c.runsReadOnly);
  }
  cboDismissal->setEnabled(entering && (chkStrikerOut->isChecked() || chkNonStrikerOut->isChecked()));
  ww->setShot(row.inAngle, row.inPower, stanceOf(row.rfTeamPlayer_Batter));
  lblStance->setText(FieldPictureOf(ww->width(), ww->height(), ww->dpi(), 0, 0, stanceOf(row.rfTeamPlayer_Batter)).stanceText);

  // Mandatory fields on the info-background colour while entering; locked ones on button face.
  const QPalette base = palette();
  for (QComboBox* cb : {cboBatsman, cboNonStriker}) {
    QPalette p = base;
    p.setColor(QPalette::Base, entering ? base.color(QPalette::ToolTipBase) : base.color(QPalette::Button));
    p.setColor(QPalette::Button, entering ? base.color(QPalette::ToolTipBase) : base.color(QPalette::Button));
    cb->setPalette(p);
  }

  // Buttons.
  const Dataset& b = entry_.Balls();
  const bool saved = !entering && b.recNo() >= 0 && b.recordCount() > 0;
  btnNew->setEnabled(!entering);
  btnEdit->setEnabled(saved);
  btnDelete->setEnabled(saved);
  btnEvent->setEnabled(saved && bool(Event));
  btnUp->setEnabled(saved && b.recNo() > 0);
  btnDown->setEnabled(saved && b.recNo() < b.recordCount() - 1);
  btnInningsEvent->setEnabled(saved && bool(TeamPenalty) && mayCarryTeamPenalty(row));
  btnUndo->setEnabled(entering && (entry_.SavedCount() > 0 || !entry_.Inserting()));
  btnSave->setEnabled(entering);
  btnNextOver->setEnabled(nextOverReady_);
  btnUndoLast->setEnabled(entry_.SavedCount() > 0 && (!entering || entry_.Inserting()));
  grdBall->setEnabled(!entering);
  QPalette gp = grdBall->palette();
  gp.setColor(QPalette::Base, entering ? palette().color(QPalette::Button) : QColor(Qt::white));
  grdBall->setPalette(gp);
}

void TfrmBall::fillGrid() {
  // The rows are shown afresh after every change of them: whether the over is complete too.
  nextOverReady_ = entry_.NextOver().has_value();
  btnNextOver->setEnabled(nextOverReady_);
  const Dataset& b = entry_.Balls();
  const bool inserting = entry_.Inserting();
  const int rows = b.recordCount() - (inserting ? 1 : 0);
  const bool was = grdBall->blockSignals(true);
  grdBall->setRowCount(rows);
  const QPixmap tick = flagPicture(true), empty = flagPicture(false);
  const QColor info = palette().color(QPalette::ToolTipBase);
  int g = 0;
  for (int r = 0; r < b.recordCount(); ++r) {
    if (inserting && r == b.recNo()) continue;
    auto txt = [&](const char* f) { return b.fieldAt(r, s(f)).asString(); };
    auto num = [&](const char* f) { return QString::number(b.fieldAt(r, s(f)).asInt()); };
    const QStringList cells = {num("inBallNo"), txt("Batter"), txt("NonStriker"), num("inRuns"), txt("Dismissed"),
                               num("inByes"), num("inLegBye"), QString(), QString(), txt("Bowler"), txt("Fielder"),
                               QString(), QString(), QString(), BallMatchTimeText(dm_.qryMatchDetails, b, r)};
    const char* flags[] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "inNoBall", "inWide", nullptr,
                           nullptr, "blNonStrikerOut", "blPenalty", "blFreeHit", nullptr};
    for (int c = 0; c < 15; ++c) {
      auto* item = new QTableWidgetItem;
      if (isFlagColumn(c)) {
        item->setData(Qt::DecorationRole, b.fieldAt(r, s(flags[c])).asInt() == 1 ? tick : empty);
        item->setData(Qt::UserRole, b.fieldAt(r, s(flags[c])).asInt() == 1);
        item->setTextAlignment(Qt::AlignCenter);
      } else {
        item->setText(cells[c]);
      }
      item->setBackground(g % 2 == 0 ? info : QColor(Qt::white));
      grdBall->setItem(g, c, item);
    }
    ++g;
  }
  if (!inserting && b.recNo() >= 0) grdBall->selectRow(b.recNo());
  grdBall->blockSignals(was);
}

void TfrmBall::fitGrid() {
  // The widest of title and cells, plus 6 pixels.
  const QFontMetrics fm(grdBall->font());
  for (int c = 0; c < grdBall->columnCount(); ++c) {
    int w = fm.horizontalAdvance(grdBall->horizontalHeaderItem(c)->text());
    for (int r = 0; r < grdBall->rowCount(); ++r)
      if (auto* it = grdBall->item(r, c)) w = std::max(w, isFlagColumn(c) ? 13 : fm.horizontalAdvance(it->text()));
    grdBall->setColumnWidth(c, w + 6 + 8);
  }
}

void TfrmBall::gridRowChanged() {
  if (entry_.Entering() || loading_) return;
  const auto sel = grdBall->selectionModel()->selectedRows();
  if (sel.isEmpty()) return;
  entry_.Balls().setRecNo(sel.first().row());
  loadControls();
}

void TfrmBall::afterStart() {
  fillGrid();
  loadControls();
  chk4->setChecked(false);
  chk6->setChecked(false);
  cboBowler->setEnabled(false);
  txRuns->setFocus();
  txRuns->selectAll();
}

void TfrmBall::focusOn(EntryFocus f) {
  switch (f) {
    case EntryFocus::Striker: cboBatsman->setFocus(); break;
    case EntryFocus::NonStriker: cboNonStriker->setFocus(); break;
    case EntryFocus::Power: txPower->setFocus(); break;
    case EntryFocus::Dismissal: cboDismissal->setFocus(); break;
    case EntryFocus::Runs: txRuns->setFocus(); break;
    case EntryFocus::Byes: txByes->setFocus(); break;
    case EntryFocus::None: break;
  }
}

// ---- Handlers ----
void TfrmBall::btnNewClick() {
  if (entry_.Entering()) return;
  entry_.NewDelivery();
  afterStart();
}

void TfrmBall::btnSaveClick() {
  if (!entry_.Entering() || !mayScoreAnother()) return;
  btnSave->setFocus();
  const int before = entry_.SavedCount();
  EntryFocus f = EntryFocus::None;
  // Refused or failed: the delivery stays open with the entries, the Out box included.
  auto keepEntries = [&] {
    const bool strikerOut = chkStrikerOut->isChecked();
    loadControls();
    loading_ = true;
    chkStrikerOut->setChecked(strikerOut && entry_.Entering());
    loading_ = false;
    react();
    fillGrid();
    focusOn(f);
    if (f == EntryFocus::None) txRuns->setFocus();
  };
  // A milestone stays on show until the next ball is saved; this one may bring its own.
  const QString milestone = lblMilestone->isVisible() ? lblMilestone->text() : QString();
  const QString notice = lblCardNotice->isVisible() ? lblCardNotice->text() : QString();
  ShowMilestone(QString());
  ShowCardNotice(QString());
  const auto keepMilestone = [&] {
    if (!lblMilestone->isVisible()) ShowMilestone(milestone);
    if (!lblCardNotice->isVisible()) ShowCardNotice(notice);
  };
  try {
    if (!entry_.SaveDelivery(chkStrikerOut->isChecked(), &f)) {
      keepMilestone();
      keepEntries();
      return;
    }
  } catch (const DatabaseError& e) {
    keepMilestone();
    if (!e.connectionLost()) {
      prompter_.error(kErrorSavingRecord + e.message());
      return;
    }
    // On to the program's guard, which offers to reconnect; Apply saves the entries afterwards.
    keepEntries();
    throw;
  } catch (const std::exception& e) {
    keepMilestone();
    prompter_.error(kErrorSavingRecord + QString::fromUtf8(e.what()));
    return;
  }
  if (before == 0) {
    fillGrid();
    fitGrid();
  }
  afterStart();
  showOverBowled(entry_.ReminderDue());
  checkInningsEnd();
}

void TfrmBall::btnEditClick() {
  if (!entry_.EditDelivery()) return;
  loadControls();
  cboBatsman->setFocus();
}

void TfrmBall::grdBallDblClick() {
  if (btnEdit->isEnabled()) btnEditClick();
}

void TfrmBall::btnUndoClick() {
  entry_.Undo();
  fillGrid();
  fitGrid();
  loadControls();
  grdBall->setFocus();
}

void TfrmBall::btnDeleteClick() { deleteBall(false); }

void TfrmBall::btnUndoLastClick() { deleteBall(true); }

void TfrmBall::deleteBall(bool last) {
  bool overDeleted = false;
  try {
    if (last)
      entry_.UndoLastBall(&overDeleted);
    else
      entry_.DeleteDelivery(&overDeleted);
  } catch (const std::exception& e) {
    prompter_.error(QStringLiteral("Could not delete Ball - ") + QString::fromUtf8(e.what()));
  }
  if (overDeleted) {
    closed_ = true;
    closeWindow();
    return;
  }
  fillGrid();
  loadControls();
  showOverBowled(false);
  checkInningsEnd();
  // After an undo, deleted or kept, the scorer goes on with the next ball.
  if (last) btnNewClick();
}

void TfrmBall::btnUpClick() {
  entry_.MoveDelivery(true);
  fillGrid();
  loadControls();
}

void TfrmBall::btnDownClick() {
  entry_.MoveDelivery(false);
  fillGrid();
  loadControls();
}

void TfrmBall::btnSwapClick() {
  if (!entry_.Entering()) return;
  Dataset& b = entry_.Balls();
  const Value st = b.field(s("rfTeamPlayer_Batter"));
  b.setField(s("rfTeamPlayer_Batter"), b.field(s("rfTeamPlayer_NotOutBatter")));
  b.setField(s("rfTeamPlayer_NotOutBatter"), st);
  loadControls();
}

void TfrmBall::btnChangeBowlerClick() {
  const bool yes = prompter_.question(kChangeBowlerQuestion);
  cboBowler->setEnabled(yes && entry_.Entering());
  if (yes) cboBowler->setFocus();
}

void TfrmBall::btnInningsEventClick() {
  if (!TeamPenalty || entry_.Entering()) return;
  TeamPenalty(entry_.Innings(), entry_.CurrentRow().rfBall);
  activateWindow();  // the keyboard back here after the penalty's window
  if (RefreshCard) RefreshCard(1);
  entry_.ReloadBalls(entry_.CurrentRow().rfBall);
  fillGrid();
  loadControls();
  showOverBowled(false);  // a ball with a penalty on it no longer counts
}

void TfrmBall::btnEventClick() {
  if (!Event || entry_.Entering()) return;
  const BallRow row = entry_.CurrentRow();
  Event(entry_.Innings(), row.rfBall, entry_.MatchEndDate(), matchTime(entry_.Clock(), row.dtTimeStamp, row.ftTimeOffset));
}

void TfrmBall::btnNextOverClick() {
  const auto offer = entry_.NextOver();
  if (!offer) return;
  std::vector<std::pair<int, QString>> names;
  for (int b : offer->bowlers) names.emplace_back(b, entry_.BowlerName(b));
  TfrmNextOver choose(this);
  choose.Open(QStringLiteral("Over ") + QString::number(offer->overNo), names, offer->proposed);
  const bool chosen = choose.exec() == QDialog::Accepted && choose.Chosen();
  // The keyboard comes back here, to the ball being entered, whatever was chosen.
  activateWindow();
  if (!chosen) {
    txRuns->setFocus();
    return;
  }
  const int bowler = choose.Chosen();
  // This over closes as Close closes it (its completion stored, the card written back) ...
  try {
    entry_.Close();
  } catch (const std::exception& e) {
    prompter_.error(kErrorSavingRecord + QString::fromUtf8(e.what()));
  }
  // ... and the window goes on with the new over, where it stands.
  try {
    Open(entry_.Innings(), 0, BowlerFigures ? BowlerFigures(bowler) : QString(), bowler);
  } catch (const DatabaseError& e) {
    prompter_.error(e.message());
    closed_ = true;
    rememberPlace();
    QDialog::reject();
    return;
  }
  FormShow();
}

void TfrmBall::wwClick(int x, int y) {
  if (!entry_.Entering() || !ww->isEnabled()) return;
  const ShotClick c = ShotOfClick(x, y, ww->dpi());
  setField("inAngle", c.angle);
  int power = c.power;
  if (chk4->isChecked()) power = 100;
  else if (chk6->isChecked()) power = 105;
  setField("inPower", power);
  const PowerEffect pe = PowerEffectOf(power);
  if (pe.runs) setField("inRuns", *pe.runs);
  react();
}

bool TfrmBall::eventFilter(QObject* o, QEvent* e) {
  // Ctrl+Z is Undo Last Ball, also while a number box has the keys (its own undo is not wanted).
  if (e->type() == QEvent::ShortcutOverride && qobject_cast<QSpinBox*>(o) &&
      static_cast<QKeyEvent*>(e)->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Z)) {
    e->ignore();
    return true;
  }
  // In a batsman box a digit is the runs of the ball and Enter confirms the batsman: both go
  // back to Runs. Other keys choose in the box (type-ahead, arrows) without leaving it.
  if ((o == cboBatsman || o == cboNonStriker) && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    const bool plain = (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && k->key() >= Qt::Key_0 && k->key() <= Qt::Key_9 && txRuns->isEnabled()) {
      txRuns->setFocus(Qt::OtherFocusReason);
      txRuns->selectAll();
      QKeyEvent copy(QEvent::KeyPress, k->key(), k->modifiers(), k->text());
      QCoreApplication::sendEvent(txRuns, &copy);
      return true;
    }
    if (plain && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
      txRuns->setFocus(Qt::OtherFocusReason);
      txRuns->selectAll();
      return true;
    }
    typingInBatsman_ = true;
    static_cast<QObject*>(o)->event(e);
    typingInBatsman_ = false;
    return e->isAccepted();  // a key the box does not take (Escape) goes on to the window
  }
  // Ctrl+Delete in the grid is ignored.
  if (o == grdBall && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) return true;
  }
  return QDialog::eventFilter(o, e);
}

void TfrmBall::closeWindow() {
  rememberPlace();
  try {
    entry_.Close();
  } catch (const std::exception& e) {
    prompter_.error(kErrorSavingRecord + QString::fromUtf8(e.what()));
  }
  QDialog::reject();
}

void TfrmBall::btnCloseClick() {
  btnClose->setFocus();
  if (closed_) return;
  closed_ = true;
  closeWindow();
}

void TfrmBall::reject() { btnCloseClick(); }

void TfrmBall::closeEvent(QCloseEvent* e) {
  if (!closed_) {
    closed_ = true;
    rememberPlace();
    try {
      entry_.Close();
    } catch (const std::exception& ex) {
      prompter_.error(kErrorSavingRecord + QString::fromUtf8(ex.what()));
    }
  }
  QDialog::closeEvent(e);
}

}  // namespace th
