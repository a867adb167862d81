#include "scorecard/fmInningsSummary.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "clock/MatchClock.h"
#include "data/Preferences.h"
#include "data/SaveFailure.h"
#include "data/dmCricket.h"
#include "scoring/Delivery.h"

namespace th {

namespace {

// Grids ignore Ctrl+Delete.
class TSummaryGrid : public QTableWidget {
 public:
  using QTableWidget::QTableWidget;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Delete && (e->modifiers() & Qt::ControlModifier)) return;
    QTableWidget::keyPressEvent(e);
  }
};

QTableWidget* makeGrid(QWidget* parent, const char* name, const QStringList& headings) {
  auto* g = new TSummaryGrid(parent);
  g->setObjectName(QString::fromLatin1(name));
  g->setColumnCount(static_cast<int>(headings.size()));
  g->setHorizontalHeaderLabels(headings);
  g->verticalHeader()->hide();
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  return g;
}

int numberOf(const QLineEdit* e) { return e->text().trimmed().toInt(); }
QString textOf(int v) { return v ? QString::number(v) : QString(); }
int keyOf(const QComboBox* c) { return c->currentData().toInt(); }
void selectKey(QComboBox* c, int key) {
  const int i = c->findData(key);
  c->setCurrentIndex(i < 0 ? 0 : i);
}

// A date and a time picked in two editors, cut to the minute; none while the date is empty.
std::optional<TDateTime> pickedTime(const TDateEditor* date, const QTimeEdit* time) {
  if (date->isEmpty()) return std::nullopt;
  const QTime t = time->time();
  return RoundDateTimeToMinute(fromQDate(date->date()) + encodeTime(t.hour(), t.minute(), t.second()));
}
void showTime(TDateEditor* date, QTimeEdit* time, const std::optional<TDateTime>& t) {
  if (!t) {
    date->clear();
    time->setTime(QTime(0, 0));
    return;
  }
  date->setDate(toQDate(*t));
  time->setTime(toQTime(*t));
}

}  // namespace

TfrmInningsSummary::TfrmInningsSummary(TdfmCricket& dm, Prompter& prompter, QWidget* parent)
    : QDialog(parent), dm_(dm), prompter_(prompter), calendars_(dm) {
  setObjectName(QStringLiteral("frmInningsSummary"));
  setWindowTitle(QStringLiteral("Summary Innings"));
  pgSummary = new QTabWidget(this);
  pgSummary->setObjectName(QStringLiteral("pgSummary"));
  buildInningsPage();
  buildBattingPage();
  buildBowlingPage();
  connect(pgSummary, &QTabWidget::currentChanged, this, &TfrmInningsSummary::pageChanging);

  btnApply = new QPushButton(QStringLiteral("&Apply"), this);
  btnApply->setObjectName(QStringLiteral("btnApply"));
  btnApply->setAutoDefault(false);
  btnClose = new QPushButton(QStringLiteral("&Close"), this);
  btnClose->setObjectName(QStringLiteral("btnClose"));
  btnClose->setAutoDefault(false);
  connect(btnApply, &QPushButton::clicked, this, &TfrmInningsSummary::btnApplyClick);
  connect(btnClose, &QPushButton::clicked, this, &TfrmInningsSummary::btnCloseClick);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnApply);
  buttons->addWidget(btnClose);
  auto* main = new QVBoxLayout(this);
  main->addWidget(pgSummary, 1);
  main->addLayout(buttons);
  resize(900, 640);
}

TfrmInningsSummary::~TfrmInningsSummary() = default;

QLineEdit* TfrmInningsSummary::number(QWidget* parent, const char* name, int max) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  e->setValidator(new QIntValidator(0, max, e));
  e->setAlignment(Qt::AlignRight);
  e->setMaximumWidth(80);
  connect(e, &QLineEdit::textEdited, this, [this] { changed(); });
  return e;
}

void TfrmInningsSummary::buildInningsPage() {
  tsInnings = new QWidget;
  tsInnings->setObjectName(QStringLiteral("tsInnings"));
  auto* extrasBox = new QGroupBox(QStringLiteral(" Extras "), tsInnings);
  auto* form = new QFormLayout(extrasBox);
  txByes = number(extrasBox, "txByes", 999);
  txLegByes = number(extrasBox, "txLegByes", 999);
  txWides = number(extrasBox, "txWides", 999);
  txNoBalls = number(extrasBox, "txNoBalls", 999);
  txPenalties = number(extrasBox, "txPenalties", 999);
  form->addRow(QStringLiteral("Byes"), txByes);
  form->addRow(QStringLiteral("Leg Byes"), txLegByes);
  form->addRow(QStringLiteral("Wides"), txWides);
  form->addRow(QStringLiteral("No Balls"), txNoBalls);
  form->addRow(QStringLiteral("Penalties"), txPenalties);
  for (QLineEdit* e : {txByes, txLegByes, txWides, txNoBalls, txPenalties})
    connect(e, &QLineEdit::textEdited, this, [this] { writeExtras(); });

  auto* durationBox = new QGroupBox(QStringLiteral(" Duration "), tsInnings);
  auto* grid = new QGridLayout(durationBox);
  dtInningsStart = new QLineEdit(durationBox);
  dtInningsStart->setObjectName(QStringLiteral("dtInningsStart"));
  dtInningsStart->setReadOnly(true);
  dtInningsEndDate = new TDateEditor(durationBox);
  dtInningsEndDate->setObjectName(QStringLiteral("dtInningsEndDate"));
  dtInningsEndTime = new QTimeEdit(durationBox);
  dtInningsEndTime->setObjectName(QStringLiteral("dtInningsEndTime"));
  dtInningsEndTime->setDisplayFormat(QStringLiteral("hh:mm"));
  grid->addWidget(new QLabel(QStringLiteral("Innings start:"), durationBox), 0, 0);
  grid->addWidget(dtInningsStart, 0, 1, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Innings end:"), durationBox), 1, 0);
  grid->addWidget(dtInningsEndDate, 1, 1);
  grid->addWidget(dtInningsEndTime, 1, 2);
  connect(dtInningsEndDate, &QDateEdit::dateChanged, this, [this] { changed(); });
  connect(dtInningsEndTime, &QTimeEdit::timeChanged, this, [this] { changed(); });

  auto* box = new QHBoxLayout(tsInnings);
  box->addWidget(extrasBox, 0, Qt::AlignTop);
  box->addWidget(durationBox, 0, Qt::AlignTop);
  box->addStretch(1);
  pgSummary->addTab(tsInnings, QStringLiteral("Innings"));
}

void TfrmInningsSummary::buildBattingPage() {
  tsBatting = new QWidget;
  tsBatting->setObjectName(QStringLiteral("tsBatting"));
  grdBatters = makeGrid(tsBatting, "grdBatters",
                        {QStringLiteral("IN"), QStringLiteral("OUT"), QStringLiteral("MINS"), QStringLiteral("BALLS FACED"),
                         QStringLiteral("BATSMAN"), QStringLiteral("HOW OUT"), QStringLiteral("BOWLER"), QStringLiteral("TOTAL")});
  connect(grdBatters, &QTableWidget::currentCellChanged, this, [this](int row) {
    if (!loading_ && row >= 0 && !editingBatsman()) showBatsman(row);
  });
  connect(grdBatters, &QTableWidget::cellDoubleClicked, this, [this] {
    if (btnBattersEdit->isEnabled()) btnBattersEditClick();
  });

  lblBatter = new QLabel(tsBatting);
  lblBatter->setObjectName(QStringLiteral("lblBatter"));
  QFont bold = lblBatter->font();
  bold.setBold(true);
  lblBatter->setFont(bold);
  dtDateIn = new TDateEditor(tsBatting);
  dtDateIn->setObjectName(QStringLiteral("dtDateIn"));
  dtTimeIn = new QTimeEdit(tsBatting);
  dtTimeIn->setObjectName(QStringLiteral("dtTimeIn"));
  dtTimeIn->setDisplayFormat(QStringLiteral("hh:mm"));
  dtDateOut = new TDateEditor(tsBatting);
  dtDateOut->setObjectName(QStringLiteral("dtDateOut"));
  dtTimeOut = new QTimeEdit(tsBatting);
  dtTimeOut->setObjectName(QStringLiteral("dtTimeOut"));
  dtTimeOut->setDisplayFormat(QStringLiteral("hh:mm"));
  cbDismissal = new QComboBox(tsBatting);
  cbDismissal->setObjectName(QStringLiteral("cbDismissal"));
  cbBowler = new QComboBox(tsBatting);
  cbBowler->setObjectName(QStringLiteral("cbBowler"));
  cbFielder = new QComboBox(tsBatting);
  cbFielder->setObjectName(QStringLiteral("cbFielder"));
  cbNotOutBatter = new QComboBox(tsBatting);
  cbNotOutBatter->setObjectName(QStringLiteral("cbNotOutBatter"));
  txRuns = number(tsBatting, "txRuns", 999);
  txBalls = number(tsBatting, "txBalls", 9999);
  tx4s = number(tsBatting, "tx4s", 999);
  tx6s = number(tsBatting, "tx6s", 999);
  txWicketNo = number(tsBatting, "txWicketNo", 14);
  txFOW = number(tsBatting, "txFOW", 9999);
  txNO_Score = number(tsBatting, "txNO_Score", 999);
  lblFor = new QLabel(QStringLiteral("for"), tsBatting);
  for (QComboBox* c : {cbDismissal, cbBowler, cbFielder, cbNotOutBatter})
    connect(c, &QComboBox::activated, this, [this] { changed(); });
  connect(cbDismissal, &QComboBox::currentIndexChanged, this, [this] { enableBatsmanControls(); });
  for (QDateEdit* d : {static_cast<QDateEdit*>(dtDateIn), static_cast<QDateEdit*>(dtDateOut)})
    connect(d, &QDateEdit::dateChanged, this, [this] { changed(); });
  for (QTimeEdit* t : {dtTimeIn, dtTimeOut}) connect(t, &QTimeEdit::timeChanged, this, [this] { changed(); });

  lblTotal = new QLabel(tsBatting);
  lblTotal->setObjectName(QStringLiteral("lblTotal"));
  lblTotal->setFont(bold);
  btnClear = new QPushButton(QStringLiteral("Clear Batsman Details"), tsBatting);
  btnClear->setObjectName(QStringLiteral("btnClear"));
  btnBattersPost = new QPushButton(QStringLiteral("Post"), tsBatting);
  btnBattersPost->setObjectName(QStringLiteral("btnBattersPost"));
  btnBattersNext = new QPushButton(QStringLiteral("Next"), tsBatting);
  btnBattersNext->setObjectName(QStringLiteral("btnBattersNext"));
  btnBattersEdit = new QPushButton(QStringLiteral("Edit"), tsBatting);
  btnBattersEdit->setObjectName(QStringLiteral("btnBattersEdit"));
  for (QPushButton* b : {btnClear, btnBattersPost, btnBattersNext, btnBattersEdit}) b->setAutoDefault(false);
  connect(btnClear, &QPushButton::clicked, this, &TfrmInningsSummary::btnClearClick);
  connect(btnBattersPost, &QPushButton::clicked, this, &TfrmInningsSummary::btnBattersPostClick);
  connect(btnBattersNext, &QPushButton::clicked, this, &TfrmInningsSummary::btnBattersNextClick);
  connect(btnBattersEdit, &QPushButton::clicked, this, &TfrmInningsSummary::btnBattersEditClick);

  auto* fields = new QGridLayout;
  auto pair = [&](QWidget* a, QWidget* b) {
    auto* h = new QHBoxLayout;
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(a);
    if (b) h->addWidget(b);
    h->addStretch(1);
    return h;
  };
  fields->addWidget(lblBatter, 0, 0, 1, 4);
  fields->addWidget(new QLabel(QStringLiteral("Date/Time In"), tsBatting), 1, 0);
  fields->addLayout(pair(dtDateIn, dtTimeIn), 1, 1);
  fields->addWidget(new QLabel(QStringLiteral("How Out"), tsBatting), 2, 0);
  fields->addWidget(cbDismissal, 2, 1);
  fields->addWidget(new QLabel(QStringLiteral("Bowler/Fielder"), tsBatting), 3, 0);
  fields->addLayout(pair(cbBowler, cbFielder), 3, 1);
  fields->addWidget(new QLabel(QStringLiteral("Runs"), tsBatting), 1, 2);
  fields->addWidget(txRuns, 1, 3);
  fields->addWidget(new QLabel(QStringLiteral("Balls"), tsBatting), 2, 2);
  fields->addWidget(txBalls, 2, 3);
  fields->addWidget(new QLabel(QStringLiteral("Date/Time Out"), tsBatting), 4, 0);
  fields->addLayout(pair(dtDateOut, dtTimeOut), 4, 1);
  fields->addWidget(new QLabel(QStringLiteral("4's"), tsBatting), 3, 2);
  fields->addWidget(tx4s, 3, 3);
  fields->addWidget(new QLabel(QStringLiteral("6's"), tsBatting), 4, 2);
  fields->addWidget(tx6s, 4, 3);
  fields->addWidget(new QLabel(QStringLiteral("FOW/In Batsman"), tsBatting), 5, 0);
  auto* fow = new QHBoxLayout;
  fow->setObjectName(QStringLiteral("fowRow"));
  fields->addLayout(fow, 5, 1, 1, 3);
  // The editors keep their own widths; the space beyond them stays on the right.
  fields->setColumnStretch(4, 1);
  fields->setHorizontalSpacing(10);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(lblTotal);
  buttons->addStretch(1);
  for (QPushButton* b : {btnClear, btnBattersPost, btnBattersNext, btnBattersEdit}) buttons->addWidget(b);

  auto* box = new QVBoxLayout(tsBatting);
  box->addWidget(grdBatters, 1);
  box->addLayout(fields);
  box->addLayout(buttons);
  pgSummary->addTab(tsBatting, QStringLiteral("Batting"));
}

void TfrmInningsSummary::buildBowlingPage() {
  tsBowling = new QWidget;
  tsBowling->setObjectName(QStringLiteral("tsBowling"));
  grdBowlers = makeGrid(tsBowling, "grdBowlers",
                        {QStringLiteral("BOWLER"), QStringLiteral("OVERS"), QStringLiteral("MAIDENS"), QStringLiteral("WIDES"),
                         QStringLiteral("WICKETS"), QStringLiteral("RUNS"), QStringLiteral("Catches")});
  connect(grdBowlers, &QTableWidget::currentCellChanged, this, [this](int row) {
    if (!loading_ && row >= 0 && !editingBowler()) showBowler(row);
  });
  connect(grdBowlers, &QTableWidget::cellDoubleClicked, this, [this] {
    if (btnBowlersEdit->isEnabled()) btnBowlersEditClick();
  });
  lblBowler = new QLabel(tsBowling);
  lblBowler->setObjectName(QStringLiteral("lblBowler"));
  QFont bold = lblBowler->font();
  bold.setBold(true);
  lblBowler->setFont(bold);
  txBowlerRuns = number(tsBowling, "txBowlerRuns", 999);
  txOvers = new QLineEdit(tsBowling);
  txOvers->setObjectName(QStringLiteral("txOvers"));
  txOvers->setAlignment(Qt::AlignRight);
  txOvers->setMaximumWidth(80);
  // Overs with one decimal place: 7.3 is seven overs and three balls.
  txOvers->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}(\\.\\d?)?")), txOvers));
  connect(txOvers, &QLineEdit::textEdited, this, [this] { changed(); });
  txMaidens = number(tsBowling, "txMaidens", 999);
  txBowlerWides = number(tsBowling, "txBowlerWides", 999);
  txBowlerNoBalls = number(tsBowling, "txBowlerNoBalls", 999);
  txWickets = number(tsBowling, "txWickets", 99);
  txCatches = number(tsBowling, "txCatches", 99);
  txWickets->setReadOnly(true);
  txCatches->setReadOnly(true);
  lblTotalBowler = new QLabel(tsBowling);
  lblTotalBowler->setObjectName(QStringLiteral("lblTotalBowler"));
  lblTotalBowler->setFont(bold);
  btnClearBowler = new QPushButton(QStringLiteral("Clear Bowler Details"), tsBowling);
  btnClearBowler->setObjectName(QStringLiteral("btnClearBowler"));
  btnBowlersPost = new QPushButton(QStringLiteral("Post"), tsBowling);
  btnBowlersPost->setObjectName(QStringLiteral("btnBowlersPost"));
  btnBowlersNext = new QPushButton(QStringLiteral("Next"), tsBowling);
  btnBowlersNext->setObjectName(QStringLiteral("btnBowlersNext"));
  btnBowlersEdit = new QPushButton(QStringLiteral("Edit"), tsBowling);
  btnBowlersEdit->setObjectName(QStringLiteral("btnBowlersEdit"));
  for (QPushButton* b : {btnClearBowler, btnBowlersPost, btnBowlersNext, btnBowlersEdit}) b->setAutoDefault(false);
  connect(btnClearBowler, &QPushButton::clicked, this, &TfrmInningsSummary::btnClearBowlerClick);
  connect(btnBowlersPost, &QPushButton::clicked, this, &TfrmInningsSummary::btnBowlersPostClick);
  connect(btnBowlersNext, &QPushButton::clicked, this, &TfrmInningsSummary::btnBowlersNextClick);
  connect(btnBowlersEdit, &QPushButton::clicked, this, &TfrmInningsSummary::btnBowlersEditClick);

  auto* fields = new QGridLayout;
  fields->addWidget(lblBowler, 0, 0, 1, 4);
  const std::pair<const char*, QLineEdit*> left[] = {{"Runs", txBowlerRuns}, {"Overs", txOvers}, {"Maidens", txMaidens}, {"Wides", txBowlerWides}};
  const std::pair<const char*, QLineEdit*> right[] = {{"No Balls", txBowlerNoBalls}, {"Wickets", txWickets}, {"Catches", txCatches}};
  for (int i = 0; i < 4; ++i) {
    fields->addWidget(new QLabel(QString::fromLatin1(left[i].first), tsBowling), i + 1, 0);
    fields->addWidget(left[i].second, i + 1, 1);
  }
  for (int i = 0; i < 3; ++i) {
    fields->addWidget(new QLabel(QString::fromLatin1(right[i].first), tsBowling), i + 1, 2);
    fields->addWidget(right[i].second, i + 1, 3);
  }
  fields->setColumnStretch(4, 1);
  fields->setHorizontalSpacing(10);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(lblTotalBowler);
  buttons->addStretch(1);
  for (QPushButton* b : {btnClearBowler, btnBowlersPost, btnBowlersNext, btnBowlersEdit}) buttons->addWidget(b);
  auto* box = new QVBoxLayout(tsBowling);
  box->addWidget(grdBowlers, 1);
  box->addLayout(fields);
  box->addLayout(buttons);
  pgSummary->addTab(tsBowling, QStringLiteral("Bowling"));
}

// ---- Opening --------------------------------------------------------------------------------
bool TfrmInningsSummary::Open(int rfInnings, int rfCalendar) {
  rfInnings_ = rfInnings;
  rfCalendar_ = rfCalendar;
  loading_ = true;
  try {
    australian_ = readPreferences(dm_).blAustralian;
    Query& md = dm_.qryMatchDetails;
    md.close();
    md.setParam(QStringLiteral("rfInnings"), Value(rfInnings));
    md.open();
    if (md.isEmpty()) {
      loading_ = false;
      prompter_.error(QStringLiteral("This Innings cannot be shown - it does not exist, or its Match lacks an Umpire, "
                                     "a Club, the Venue or the Match Type"));
      return false;
    }
    matchStart_ = md.field(QStringLiteral("dtStartDate")).asDateTime();
    matchEnd_ = md.field(QStringLiteral("dtEndDate")).asDateTime();
    const Value match = md.field(QStringLiteral("rfMatch"));
    const int maxPlayer = md.field(QStringLiteral("inMaxPlayer")).asInt();
    txWicketNo->setValidator(new QIntValidator(1, std::max(1, maxPlayer - 1), txWicketNo));

    Dataset& inn = dm_.qryInnings;
    inn.close();
    inn.setParam(QStringLiteral("rfMatch"), match);
    inn.open();
    inn.locate({QStringLiteral("rfInnings")}, {Value(rfInnings)});
    inningsStart_ = inn.field(QStringLiteral("dtInningsTimeStamp")).asDateTime();

    dm_.SetBattersOrderByWicket(false);
    qryBatters = std::make_unique<Dataset>(dm_.dbCricket, dm_.qryBatters.sql(), summary::BattersUpdate());
    qryBowlers = std::make_unique<Dataset>(dm_.dbCricket, dm_.qryBowlers.sql(), summary::BowlersUpdate());
    for (Dataset* d : {qryBatters.get(), qryBowlers.get()}) {
      d->setParam(QStringLiteral("rfInnings"), Value(rfInnings));
      d->open();
    }
    Query& fielders = dm_.qryFielders;
    fielders.close();
    fielders.setParam(QStringLiteral("rfInnings"), Value(rfInnings));
    fielders.open();

    batsmen_.clear();
    for (int r = 0; r < qryBatters->recordCount(); ++r) batsmen_.push_back(summary::ReadBatsman(*qryBatters, r));
    bowlerList_.clear();
    for (int r = 0; r < qryBowlers->recordCount(); ++r) bowlerList_.push_back(summary::ReadBowler(*qryBowlers, r));

    for (QComboBox* c : {cbDismissal, cbBowler, cbFielder, cbNotOutBatter}) {
      c->clear();
      c->addItem(QString(), 0);
    }
    const Query& dis = dm_.qryDismissals;
    for (int r = 0; r < dis.recordCount(); ++r)
      cbDismissal->addItem(dis.fieldAt(r, QStringLiteral("txDescription")).asString(), dis.fieldAt(r, QStringLiteral("rfDismissal")).asInt());
    for (const SummaryBowler& b : bowlerList_) cbBowler->addItem(b.name, b.rfTeamPlayer);
    for (int r = 0; r < fielders.recordCount(); ++r)
      cbFielder->addItem(fielders.fieldAt(r, QStringLiteral("Fielder")).asString() +
                             (fielders.fieldAt(r, QStringLiteral("blSubstitute")).asFlag() ? QStringLiteral(" (Sub)") : QString()),
                         fielders.fieldAt(r, QStringLiteral("rfTeamPlayer")).asInt());
    for (const SummaryBatsman& b : batsmen_) cbNotOutBatter->addItem(b.name, b.rfTeamPlayer);

    txByes->setText(QString::number(inn.field(QStringLiteral("inByes")).asInt()));
    txLegByes->setText(QString::number(inn.field(QStringLiteral("inLegByes")).asInt()));
    txWides->setText(QString::number(inn.field(QStringLiteral("inWides")).asInt()));
    txNoBalls->setText(QString::number(inn.field(QStringLiteral("inNoBalls")).asInt()));
    txPenalties->setText(QString::number(inn.field(QStringLiteral("inPenalties")).asInt()));
    dtInningsStart->setText(inningsStart_ > 0 ? formatDateTime(inningsStart_, QStringLiteral("dd/MM/yyyy hh:mm")) : QString());
    const Value end = inn.field(QStringLiteral("dtInningsEnd"));
    showTime(dtInningsEndDate, dtInningsEndTime, end.isNull() || end.asDateTime() <= 0 ? std::nullopt
                                                                                          : std::optional<TDateTime>(end.asDateTime()));
    // With the runs first, the score at the fall is entered before the wicket number.
    auto* fow = findChild<QHBoxLayout*>(QStringLiteral("fowRow"));
    while (fow && fow->count()) fow->takeAt(0);
    QList<QWidget*> order = australian_ ? QList<QWidget*>{txWicketNo, lblFor, txFOW} : QList<QWidget*>{txFOW, lblFor, txWicketNo};
    order << cbNotOutBatter << txNO_Score;
    for (QWidget* w : order) fow->addWidget(w);
    fow->addStretch(1);
    QWidget::setTabOrder(dtDateIn, dtTimeIn);
    QWidget::setTabOrder(dtTimeIn, cbDismissal);
    QWidget::setTabOrder(cbDismissal, cbBowler);
    QWidget::setTabOrder(cbBowler, cbFielder);
    QWidget::setTabOrder(cbFielder, txRuns);
    QWidget::setTabOrder(txRuns, txBalls);
    QWidget::setTabOrder(txBalls, tx4s);
    QWidget::setTabOrder(tx4s, tx6s);
    QWidget::setTabOrder(tx6s, dtDateOut);
    QWidget::setTabOrder(dtDateOut, dtTimeOut);
    QWidget* prev = dtTimeOut;
    for (QWidget* w : order)
      if (w != lblFor) {
        QWidget::setTabOrder(prev, w);
        prev = w;
      }
  } catch (const DatabaseError& e) {
    loading_ = false;
    prompter_.error(e.message());
    return false;
  }

  fillBattersGrid();
  fillBowlersGrid();
  loading_ = false;
  // The first batsman is put into edit and posted at once; the first bowler stays in edit.
  showBatsman(0);
  if (!batsmen_.empty()) {
    btnBattersEditClick();
    btnBattersPostClick();
  }
  showBowler(0);
  if (!bowlerList_.empty()) btnBowlersEditClick();
  showTotals();
  pgSummary->setCurrentIndex(0);
  page_ = 0;
  btnApply->setEnabled(false);
  return true;
}

// ---- Values -----------------------------------------------------------------------------------
std::optional<TDateTime> TfrmInningsSummary::inningsEnd() const { return pickedTime(dtInningsEndDate, dtInningsEndTime); }

SummaryBounds TfrmInningsSummary::bounds() const {
  SummaryBounds b;
  b.inningsStart = inningsStart_;
  b.inningsEnd = inningsEnd();
  b.matchStart = matchStart_;
  b.matchEnd = matchEnd_;
  return b;
}

SummaryExtras TfrmInningsSummary::extras() const {
  SummaryExtras x;
  x.byes = numberOf(txByes);
  x.legByes = numberOf(txLegByes);
  x.wides = numberOf(txWides);
  x.noBalls = numberOf(txNoBalls);
  x.penalties = numberOf(txPenalties);
  return x;
}

bool TfrmInningsSummary::editingBatsman() const { return qryBatters && qryBatters->state() == Dataset::State::Edit; }
bool TfrmInningsSummary::editingBowler() const { return qryBowlers && qryBowlers->state() == Dataset::State::Edit; }

void TfrmInningsSummary::changed() {
  if (!loading_) btnApply->setEnabled(true);
}

void TfrmInningsSummary::writeExtras() {
  if (loading_) return;
  Dataset& inn = dm_.qryInnings;
  try {
    inn.edit();
    const SummaryExtras x = extras();
    inn.setField(QStringLiteral("inByes"), Value(x.byes));
    inn.setField(QStringLiteral("inLegByes"), Value(x.legByes));
    inn.setField(QStringLiteral("inWides"), Value(x.wides));
    inn.setField(QStringLiteral("inNoBalls"), Value(x.noBalls));
    inn.setField(QStringLiteral("inPenalties"), Value(x.penalties));
  } catch (const DatabaseError& e) {
    prompter_.error(e.message());
  }
  showTotals();
}

void TfrmInningsSummary::showTotals() {
  const QString text = summary::TotalsText(summary::Totals(batsmen_, extras()), australian_);
  lblTotal->setText(text);
  lblTotalBowler->setText(text);
}

// ---- Batting page -----------------------------------------------------------------------------
void TfrmInningsSummary::fillBattersGrid() {
  const bool was = loading_;
  loading_ = true;
  grdBatters->setRowCount(static_cast<int>(batsmen_.size()));
  const std::optional<TDateTime> end = inningsEnd();
  for (int r = 0; r < static_cast<int>(batsmen_.size()); ++r) {
    const SummaryBatsman& b = batsmen_[static_cast<size_t>(r)];
    BatsmanTimeCells cells;
    try {
      cells = batsmanTimeCells(calendars_, rfCalendar_, b.timeIn.value_or(0), b.timeOut.value_or(0), end);
    } catch (const std::exception&) {
      // A calendar that does not cover the day leaves the minutes empty; the rest is shown.
      cells.in = b.timeIn ? formatDateTime(*b.timeIn, QStringLiteral("hh:mm")) : QString();
      cells.out = b.timeOut ? formatDateTime(*b.timeOut, QStringLiteral("hh:mm")) : QString();
    }
    const int d = cbDismissal->findData(b.rfDismissal);
    const int w = cbBowler->findData(b.rfBowler);
    const QStringList texts{cells.in, cells.out, cells.mins, b.batted() ? QString::number(b.balls) : QString(), b.name,
                            b.rfDismissal && d > 0 ? cbDismissal->itemText(d) : (b.batted() ? QStringLiteral("Not Out") : QString()),
                            b.rfBowler && w > 0 ? cbBowler->itemText(w) : QString(),
                            b.batted() ? QString::number(b.runs) : QString()};
    for (int c = 0; c < texts.size(); ++c) {
      auto* item = new QTableWidgetItem(texts[c]);
      if (c == 2 || c == 3 || c == 7) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      grdBatters->setItem(r, c, item);
    }
  }
  grdBatters->resizeColumnsToContents();
  loading_ = was;
}

void TfrmInningsSummary::showBatsman(int row) {
  if (row < 0 || row >= static_cast<int>(batsmen_.size())) {
    enableBatsmanControls();
    return;
  }
  batRow_ = row;
  const bool was = loading_;
  loading_ = true;
  if (qryBatters) qryBatters->setRecNo(row);
  grdBatters->setCurrentCell(row, 4);
  const SummaryBatsman& b = batsmen_[static_cast<size_t>(row)];
  lblBatter->setText(b.name);
  showTime(dtDateIn, dtTimeIn, b.timeIn);
  showTime(dtDateOut, dtTimeOut, b.timeOut);
  selectKey(cbDismissal, b.rfDismissal);
  selectKey(cbBowler, b.rfBowler);
  selectKey(cbFielder, b.rfFielder);
  selectKey(cbNotOutBatter, b.rfNotOutBatter);
  txRuns->setText(textOf(b.runs));
  txBalls->setText(textOf(b.balls));
  tx4s->setText(textOf(b.fours));
  tx6s->setText(textOf(b.sixes));
  txWicketNo->setText(textOf(b.wicketNo));
  txFOW->setText(b.rfDismissal ? QString::number(b.fow) : QString());
  txNO_Score->setText(b.rfNotOutBatter ? QString::number(b.notOutRuns) : QString());
  loading_ = was;
  enableBatsmanControls();
}

SummaryBatsman TfrmInningsSummary::batsmanFromControls() const {
  SummaryBatsman b = batsmen_.at(static_cast<size_t>(batRow_));
  b.timeIn = pickedTime(dtDateIn, dtTimeIn);
  b.timeOut = pickedTime(dtDateOut, dtTimeOut);
  b.rfDismissal = keyOf(cbDismissal);
  b.rfBowler = cbBowler->isEnabled() ? keyOf(cbBowler) : 0;
  b.rfFielder = cbFielder->isEnabled() ? keyOf(cbFielder) : 0;
  b.rfNotOutBatter = keyOf(cbNotOutBatter);
  b.runs = numberOf(txRuns);
  b.balls = numberOf(txBalls);
  b.fours = numberOf(tx4s);
  b.sixes = numberOf(tx6s);
  b.wicketNo = numberOf(txWicketNo);
  b.fow = numberOf(txFOW);
  b.notOutRuns = numberOf(txNO_Score);
  return b;
}

void TfrmInningsSummary::enableBatsmanControls() {
  const bool editing = editingBatsman();
  const int code = keyOf(cbDismissal);
  for (QWidget* w : std::initializer_list<QWidget*>{dtDateIn, dtTimeIn, txRuns, txBalls, tx4s, tx6s, cbDismissal, btnClear})
    w->setEnabled(editing);
  cbBowler->setEnabled(editing && isBowlerWicketCode(code));
  cbFielder->setEnabled(editing && namesFielder(code));
  for (QWidget* w : std::initializer_list<QWidget*>{dtDateOut, dtTimeOut, cbNotOutBatter, txNO_Score, txWicketNo, txFOW})
    w->setEnabled(editing && code != 0);
  btnBattersPost->setEnabled(editing);
  btnBattersEdit->setEnabled(!editing && !batsmen_.empty());
  btnBattersNext->setEnabled(!batsmen_.empty());
}

void TfrmInningsSummary::btnBattersEditClick() {
  if (!qryBatters || batsmen_.empty() || editingBatsman()) return;
  qryBatters->setRecNo(batRow_);
  qryBatters->edit();
  enableBatsmanControls();
  dtDateIn->setFocus();
}

bool TfrmInningsSummary::btnBattersPostClick() {
  if (!editingBatsman()) return true;
  SummaryBatsman b = batsmanFromControls();
  const QString refusal = summary::CheckBatsmanPost(b, bounds());
  if (!refusal.isEmpty()) {
    prompter_.information(refusal);
    return false;
  }
  try {
    summary::WriteBatsman(*qryBatters, b);
    qryBatters->post();
  } catch (const DatabaseError& e) {
    prompter_.error(e.message());
    return false;
  }
  batsmen_[static_cast<size_t>(batRow_)] = b;
  fillBattersGrid();
  showBatsman(batRow_);
  showTotals();
  changed();
  return true;
}

void TfrmInningsSummary::btnBattersNextClick() {
  if (batsmen_.empty() || !btnBattersPostClick()) return;
  showBatsman((batRow_ + 1) % static_cast<int>(batsmen_.size()));
}

void TfrmInningsSummary::btnClearClick() {
  if (!editingBatsman()) return;
  for (auto [date, time] : {std::pair{dtDateIn, dtTimeIn}, std::pair{dtDateOut, dtTimeOut}}) showTime(date, time, std::nullopt);
  for (QLineEdit* e : {txRuns, txBalls, tx4s, tx6s, txWicketNo, txFOW, txNO_Score}) e->clear();
  for (QComboBox* c : {cbBowler, cbFielder, cbNotOutBatter, cbDismissal}) c->setCurrentIndex(0);
  changed();
}

// ---- Bowling page -----------------------------------------------------------------------------
void TfrmInningsSummary::fillBowlersGrid() {
  const bool was = loading_;
  loading_ = true;
  grdBowlers->setRowCount(static_cast<int>(bowlerList_.size()));
  for (int r = 0; r < static_cast<int>(bowlerList_.size()); ++r) {
    const SummaryBowler& b = bowlerList_[static_cast<size_t>(r)];
    const bool bowled = b.overs.has_value();
    const QStringList texts{b.name,
                            bowled ? QString::number(*b.overs, 'f', 1) : QString(),
                            bowled ? QString::number(b.maidens) : QString(),
                            bowled ? QString::number(b.wides) : QString(),
                            QString::number(summary::BowlerWickets(batsmen_, b.rfTeamPlayer)),
                            bowled ? QString::number(b.runs) : QString(),
                            QString::number(summary::Catches(batsmen_, b.rfTeamPlayer))};
    for (int c = 0; c < texts.size(); ++c) {
      auto* item = new QTableWidgetItem(texts[c]);
      if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      grdBowlers->setItem(r, c, item);
    }
  }
  grdBowlers->resizeColumnsToContents();
  loading_ = was;
}

void TfrmInningsSummary::showBowler(int row) {
  if (row < 0 || row >= static_cast<int>(bowlerList_.size())) {
    enableBowlerControls();
    return;
  }
  bowlRow_ = row;
  const bool was = loading_;
  loading_ = true;
  if (qryBowlers) qryBowlers->setRecNo(row);
  grdBowlers->setCurrentCell(row, 0);
  const SummaryBowler& b = bowlerList_[static_cast<size_t>(row)];
  lblBowler->setText(b.name);
  txOvers->setText(b.overs ? QString::number(*b.overs, 'f', 1) : QString());
  txBowlerRuns->setText(textOf(b.runs));
  txMaidens->setText(textOf(b.maidens));
  txBowlerWides->setText(textOf(b.wides));
  txBowlerNoBalls->setText(textOf(b.noBalls));
  txWickets->setText(QString::number(summary::BowlerWickets(batsmen_, b.rfTeamPlayer)));
  txCatches->setText(QString::number(summary::Catches(batsmen_, b.rfTeamPlayer)));
  loading_ = was;
  enableBowlerControls();
}

SummaryBowler TfrmInningsSummary::bowlerFromControls() const {
  SummaryBowler b = bowlerList_.at(static_cast<size_t>(bowlRow_));
  const QString overs = txOvers->text().trimmed();
  if (overs.isEmpty())
    b.overs.reset();
  else
    b.overs = overs.toDouble();
  b.runs = numberOf(txBowlerRuns);
  b.maidens = numberOf(txMaidens);
  b.wides = numberOf(txBowlerWides);
  b.noBalls = numberOf(txBowlerNoBalls);
  return b;
}

void TfrmInningsSummary::enableBowlerControls() {
  const bool editing = editingBowler();
  for (QWidget* w : std::initializer_list<QWidget*>{txBowlerRuns, txOvers, txMaidens, txBowlerWides, txBowlerNoBalls, btnClearBowler})
    w->setEnabled(editing);
  txWickets->setEnabled(false);
  txCatches->setEnabled(false);
  btnBowlersPost->setEnabled(editing);
  btnBowlersEdit->setEnabled(!editing && !bowlerList_.empty());
  btnBowlersNext->setEnabled(!bowlerList_.empty());
}

void TfrmInningsSummary::btnBowlersEditClick() {
  if (!qryBowlers || bowlerList_.empty() || editingBowler()) return;
  qryBowlers->setRecNo(bowlRow_);
  qryBowlers->edit();
  enableBowlerControls();
  txOvers->setFocus();
}

bool TfrmInningsSummary::btnBowlersPostClick() {
  if (!editingBowler()) return true;
  const SummaryBowler b = bowlerFromControls();
  const QString refusal = summary::CheckBowlerPost(b, summary::BowlerWickets(batsmen_, b.rfTeamPlayer));
  if (!refusal.isEmpty()) {
    prompter_.information(refusal);
    return false;
  }
  try {
    summary::WriteBowler(*qryBowlers, b);
    qryBowlers->post();
  } catch (const DatabaseError& e) {
    prompter_.error(e.message());
    return false;
  }
  bowlerList_[static_cast<size_t>(bowlRow_)] = b;
  fillBowlersGrid();
  showBowler(bowlRow_);
  changed();
  return true;
}

void TfrmInningsSummary::btnBowlersNextClick() {
  if (bowlerList_.empty() || !btnBowlersPostClick()) return;
  showBowler((bowlRow_ + 1) % static_cast<int>(bowlerList_.size()));
}

void TfrmInningsSummary::btnClearBowlerClick() {
  if (!editingBowler()) return;
  for (QLineEdit* e : {txOvers, txMaidens, txBowlerWides, txBowlerNoBalls, txBowlerRuns}) e->clear();
  changed();
}

// ---- Pages ------------------------------------------------------------------------------------
void TfrmInningsSummary::pageChanging(int to) {
  if (switching_ || loading_) return;
  QString refusal;
  if (page_ == 0) {
    try {
      Dataset& inn = dm_.qryInnings;
      inn.edit();
      const std::optional<TDateTime> end = inningsEnd();
      inn.setField(QStringLiteral("dtInningsEnd"), end ? Value::dateTime(*end) : Value());
    } catch (const DatabaseError& e) {
      refusal = e.message();
    }
    if (refusal.isEmpty()) refusal = summary::CheckInningsPage(bounds());
  } else if ((page_ == 1 && editingBatsman()) || (page_ == 2 && editingBowler())) {
    refusal = summary::kPostUnsaved;
  }
  if (!refusal.isEmpty()) {
    prompter_.information(refusal);
    switching_ = true;
    pgSummary->setCurrentIndex(page_);
    switching_ = false;
    return;
  }
  page_ = to;
  showTotals();
  if (to == 1) {
    fillBattersGrid();
    grdBatters->setFocus();
  } else if (to == 2) {
    fillBowlersGrid();
    showBowler(bowlRow_);
    grdBowlers->setFocus();
  }
}

// ---- Save and close -------------------------------------------------------------------------
void TfrmInningsSummary::rollback() {
  try {
    dm_.dbCricket.rollbackRetaining();
  } catch (const DatabaseError&) {
    // The apply left nothing behind; a failed rollback changes nothing more.
  }
}

bool TfrmInningsSummary::btnApplyClick() {
  if (!btnBattersPostClick() || !btnBowlersPostClick()) return false;
  const std::optional<TDateTime> end = inningsEnd();
  const SummaryCheck check = summary::CheckWholeInnings(batsmen_, bowlerList_, extras(), bounds());
  if (!check.valid()) prompter_.information(check.message + summary::kDraftSuffix);
  Dataset& inn = dm_.qryInnings;
  try {
    inn.edit();
    const SummaryExtras x = extras();
    inn.setField(QStringLiteral("inByes"), Value(x.byes));
    inn.setField(QStringLiteral("inLegByes"), Value(x.legByes));
    inn.setField(QStringLiteral("inWides"), Value(x.wides));
    inn.setField(QStringLiteral("inNoBalls"), Value(x.noBalls));
    inn.setField(QStringLiteral("inPenalties"), Value(x.penalties));
    inn.setField(QStringLiteral("dtInningsEnd"), end ? Value::dateTime(*end) : Value());
    inn.setField(QStringLiteral("blDraft"), Value(check.valid() ? 0 : 1));
    // Kept with the innings, as for one scored ball by ball: the lead of a later innings adds them.
    const SummaryTotals totals = summary::Totals(batsmen_, x);
    inn.setField(QStringLiteral("inScore"), Value(totals.runs));
    inn.setField(QStringLiteral("inWickets"), Value(totals.wickets));
    inn.post();
    dm_.dbCricket.apply({&inn, qryBatters.get(), qryBowlers.get()});
  } catch (const AbortError&) {
    // Reported by the innings list's own handler; the entries stay for another try.
    rollback();
    return false;
  } catch (const DatabaseError& e) {
    rollback();
    Dataset* failed = qryBatters->hasFailedRow() ? qryBatters.get() : qryBowlers->hasFailedRow() ? qryBowlers.get() : &inn;
    prompter_.error(QStringLiteral("Could Not Save Changes - ") + ReasonOrServerText(*failed, e));
    return false;
  }
  btnApply->setEnabled(false);
  if (check.valid()) prompter_.information(summary::kValid);
  return true;
}

void TfrmInningsSummary::btnCloseClick() { reject(); }

void TfrmInningsSummary::reject() {
  if (btnApply->isEnabled() && !prompter_.question(summary::kCloseUnsaved)) return;
  // What was not applied is dropped.
  for (Dataset* d : {qryBatters.get(), qryBowlers.get(), &dm_.qryInnings}) {
    try {
      if (d) d->cancelUpdates();
    } catch (const DatabaseError&) {
    }
  }
  QDialog::reject();
}

}  // namespace th
