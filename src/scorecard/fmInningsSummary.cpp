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
#include <functional>
#include <variant>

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

// The extras of the innings page: each one's editor, caption, column of the innings row and
// place in the summary's figures.
struct ExtrasKind {
  QLineEdit* TfrmInningsSummary::*editor;
  const char* name;
  const char* caption;
  const char* column;
  int SummaryExtras::*value;
};
const ExtrasKind kExtras[] = {
    {&TfrmInningsSummary::txByes, "txByes", "Byes", "inByes", &SummaryExtras::byes},
    {&TfrmInningsSummary::txLegByes, "txLegByes", "Leg Byes", "inLegByes", &SummaryExtras::legByes},
    {&TfrmInningsSummary::txWides, "txWides", "Wides", "inWides", &SummaryExtras::wides},
    {&TfrmInningsSummary::txNoBalls, "txNoBalls", "No Balls", "inNoBalls", &SummaryExtras::noBalls},
    {&TfrmInningsSummary::txPenalties, "txPenalties", "Penalties", "inPenalties", &SummaryExtras::penalties}};

void putExtras(Dataset& innings, const SummaryExtras& x) {
  for (const ExtrasKind& k : kExtras) innings.setField(QString::fromLatin1(k.column), Value(x.*k.value));
}

// A control of a page's editors named as the tests and the layout know it.
template <class W>
W* named(QWidget* parent, const char* name) {
  auto* w = new W(parent);
  w->setObjectName(QString::fromLatin1(name));
  return w;
}
QTimeEdit* timeEditor(QWidget* parent, const char* name) {
  auto* t = named<QTimeEdit>(parent, name);
  t->setDisplayFormat(QStringLiteral("hh:mm"));
  return t;
}

// An editor (or a row of them) of a page's grid of fields, its caption on its left.
struct FieldPlace {
  const char* caption;
  std::variant<QWidget*, QLayout*> editor;
  int row;
  int column;
};
void placeFields(QGridLayout* grid, QWidget* sheet, std::initializer_list<FieldPlace> places) {
  for (const FieldPlace& f : places) {
    grid->addWidget(new QLabel(QString::fromLatin1(f.caption), sheet), f.row, f.column);
    if (auto* const* w = std::get_if<QWidget*>(&f.editor))
      grid->addWidget(*w, f.row, f.column + 1);
    else
      grid->addLayout(std::get<QLayout*>(f.editor), f.row, f.column + 1);
  }
}

}  // namespace

// One of the two player pages. The moves are the same on both; the editors, the grid's texts
// and the rules of a post are the page's own, given as data when the window is built.
// The window's members that a player page's shared controls go into.
struct PageControls {
  QTableWidget*& grid;
  QLabel*& name;
  QLabel*& total;
  QPushButton*& clear;
  QPushButton*& post;
  QPushButton*& next;
  QPushButton*& edit;
};

template <class Player>
struct TfrmInningsSummary::PlayerPage : PageControls {
  using Controls = PageControls;
  PlayerPage(TfrmInningsSummary& f, std::vector<Player>& p, std::unique_ptr<Dataset>& r, const Controls& c)
      : Controls(c), form(f), players(p), rows(r) {}

  TfrmInningsSummary& form;
  std::vector<Player>& players;
  std::unique_ptr<Dataset>& rows;  // the page's cached list, one row a player
  int nameColumn = 0;              // the grid's column that shows the player's name
  std::function<QStringList(const Player&)> cells;
  std::function<bool(int)> rightAligned;  // by the grid's column
  std::function<void(const Player&)> showFields;
  // The stored player with the editors' values over it.
  std::function<Player(Player)> readFields;
  std::function<void(bool editing)> enableFields;
  std::function<void()> clearFields;
  // A refusal of the post, or empty; it may tidy the player first.
  std::function<QString(Player&)> check;
  void (*write)(Dataset&, const Player&) = nullptr;
  QWidget* firstEditor = nullptr;

  int row = 0;

  bool editing() const { return rows && rows->state() == Dataset::State::Edit; }

  void fill() {
    const bool was = form.loading_;
    form.loading_ = true;
    grid->setRowCount(static_cast<int>(players.size()));
    for (int r = 0; r < static_cast<int>(players.size()); ++r) {
      const QStringList texts = cells(players[static_cast<size_t>(r)]);
      for (int c = 0; c < texts.size(); ++c) {
        auto* item = new QTableWidgetItem(texts[c]);
        if (rightAligned(c)) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->setItem(r, c, item);
      }
    }
    grid->resizeColumnsToContents();
    form.loading_ = was;
  }

  void show(int r) {
    if (r < 0 || r >= static_cast<int>(players.size())) {
      enable();
      return;
    }
    row = r;
    const bool was = form.loading_;
    form.loading_ = true;
    if (rows) rows->setRecNo(r);
    grid->setCurrentCell(r, nameColumn);
    const Player& p = players[static_cast<size_t>(r)];
    name->setText(p.name);
    showFields(p);
    form.loading_ = was;
    enable();
  }

  void enable() {
    const bool on = editing();
    enableFields(on);
    clear->setEnabled(on);
    post->setEnabled(on);
    edit->setEnabled(!on && !players.empty());
    next->setEnabled(!players.empty());
  }

  void startEdit() {
    if (!rows || players.empty() || editing()) return;
    rows->setRecNo(row);
    rows->edit();
    enable();
    firstEditor->setFocus();
  }

  // Whether the player was posted; a refusal leaves him in edit.
  bool postEdit() {
    if (!editing()) return true;
    Player p = readFields(players.at(static_cast<size_t>(row)));
    const QString refusal = check(p);
    if (!refusal.isEmpty()) {
      form.prompter_.information(refusal);
      return false;
    }
    try {
      write(*rows, p);
      rows->post();
    } catch (const DatabaseError& e) {
      form.prompter_.error(e.message());
      return false;
    }
    players[static_cast<size_t>(row)] = p;
    fill();
    show(row);
    form.showTotals();
    form.changed();
    return true;
  }

  void moveNext() {
    if (players.empty() || !postEdit()) return;
    show((row + 1) % static_cast<int>(players.size()));
  }

  void clearEdit() {
    if (!editing()) return;
    clearFields();
    form.changed();
  }
};

struct TfrmInningsSummary::PageNames {
  const char* sheet;
  const char* grid;
  const char* name;
  const char* total;
  const char* clear;
  QString clearCaption;
  const char* post;
  const char* next;
  const char* edit;
  QString tab;
};

TfrmInningsSummary::TfrmInningsSummary(TdfmCricket& dm, Prompter& prompter, QWidget* parent)
    : QDialog(parent), dm_(dm), prompter_(prompter), calendars_(dm) {
  setObjectName(QStringLiteral("frmInningsSummary"));
  setWindowTitle(QStringLiteral("Summary Innings"));
  pgSummary = new QTabWidget(this);
  pgSummary->setObjectName(QStringLiteral("pgSummary"));
  batting_ = std::make_unique<PlayerPage<SummaryBatsman>>(
      *this, batsmen_, qryBatters,
      PlayerPage<SummaryBatsman>::Controls{grdBatters, lblBatter, lblTotal, btnClear, btnBattersPost, btnBattersNext, btnBattersEdit});
  bowling_ = std::make_unique<PlayerPage<SummaryBowler>>(
      *this, bowlerList_, qryBowlers,
      PlayerPage<SummaryBowler>::Controls{grdBowlers, lblBowler, lblTotalBowler, btnClearBowler, btnBowlersPost, btnBowlersNext,
                                          btnBowlersEdit});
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
  for (const ExtrasKind& k : kExtras) this->*k.editor = number(extrasBox, k.name, 999);
  for (const ExtrasKind& k : kExtras) {
    form->addRow(QString::fromLatin1(k.caption), this->*k.editor);
    connect(this->*k.editor, &QLineEdit::textEdited, this, [this] { writeExtras(); });
  }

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

// The page with its grid and the name of the chosen player; its editors follow, created in the
// order the Tab key visits them.
template <class Player>
QWidget* TfrmInningsSummary::startPlayerPage(PlayerPage<Player>& page, const PageNames& names, QStringList headings) {
  auto* sheet = new QWidget;
  sheet->setObjectName(QString::fromLatin1(names.sheet));
  page.grid = makeGrid(sheet, names.grid, headings);
  connect(page.grid, &QTableWidget::currentCellChanged, this, [this, &page](int row) {
    if (!loading_ && row >= 0 && !page.editing()) page.show(row);
  });
  connect(page.grid, &QTableWidget::cellDoubleClicked, this, [&page] {
    if (page.edit->isEnabled()) page.startEdit();
  });
  page.name = new QLabel(sheet);
  page.name->setObjectName(QString::fromLatin1(names.name));
  QFont bold = page.name->font();
  bold.setBold(true);
  page.name->setFont(bold);
  return sheet;
}

// The page's total, its four buttons and its layout, after its editors.
template <class Player>
void TfrmInningsSummary::finishPlayerPage(PlayerPage<Player>& page, const PageNames& names, QWidget* sheet, QGridLayout* fields) {
  // The editors keep their own widths; the space beyond them stays on the right.
  fields->setColumnStretch(4, 1);
  fields->setHorizontalSpacing(10);
  page.total = new QLabel(sheet);
  page.total->setObjectName(QString::fromLatin1(names.total));
  page.total->setFont(page.name->font());
  page.clear = new QPushButton(names.clearCaption, sheet);
  page.clear->setObjectName(QString::fromLatin1(names.clear));
  page.post = new QPushButton(QStringLiteral("Post"), sheet);
  page.post->setObjectName(QString::fromLatin1(names.post));
  page.next = new QPushButton(QStringLiteral("Next"), sheet);
  page.next->setObjectName(QString::fromLatin1(names.next));
  page.edit = new QPushButton(QStringLiteral("Edit"), sheet);
  page.edit->setObjectName(QString::fromLatin1(names.edit));
  const std::pair<QPushButton*, std::function<void()>> buttons[] = {
      {page.clear, [&page] { page.clearEdit(); }},
      {page.post, [&page] { page.postEdit(); }},
      {page.next, [&page] { page.moveNext(); }},
      {page.edit, [&page] { page.startEdit(); }}};
  auto* row = new QHBoxLayout;
  row->addWidget(page.total);
  row->addStretch(1);
  for (const auto& [b, click] : buttons) {
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, click);
    row->addWidget(b);
  }
  auto* box = new QVBoxLayout(sheet);
  box->addWidget(page.grid, 1);
  box->addLayout(fields);
  box->addLayout(row);
  pgSummary->addTab(sheet, names.tab);
}

void TfrmInningsSummary::buildBattingPage() {
  PlayerPage<SummaryBatsman>& page = *batting_;
  const PageNames names{"tsBatting", "grdBatters", "lblBatter", "lblTotal", "btnClear", QStringLiteral("Clear Batsman Details"),
                        "btnBattersPost", "btnBattersNext", "btnBattersEdit", QStringLiteral("Batting")};
  tsBatting = startPlayerPage(page, names,
                              {QStringLiteral("IN"), QStringLiteral("OUT"), QStringLiteral("MINS"), QStringLiteral("BALLS FACED"),
                               QStringLiteral("BATSMAN"), QStringLiteral("HOW OUT"), QStringLiteral("BOWLER"), QStringLiteral("TOTAL")});
  dtDateIn = named<TDateEditor>(tsBatting, "dtDateIn");
  dtTimeIn = timeEditor(tsBatting, "dtTimeIn");
  dtDateOut = named<TDateEditor>(tsBatting, "dtDateOut");
  dtTimeOut = timeEditor(tsBatting, "dtTimeOut");
  cbDismissal = named<QComboBox>(tsBatting, "cbDismissal");
  cbBowler = named<QComboBox>(tsBatting, "cbBowler");
  cbFielder = named<QComboBox>(tsBatting, "cbFielder");
  cbNotOutBatter = named<QComboBox>(tsBatting, "cbNotOutBatter");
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
  connect(cbDismissal, &QComboBox::currentIndexChanged, this, [this] { batting_->enable(); });
  for (QDateEdit* d : {static_cast<QDateEdit*>(dtDateIn), static_cast<QDateEdit*>(dtDateOut)})
    connect(d, &QDateEdit::dateChanged, this, [this] { changed(); });
  for (QTimeEdit* t : {dtTimeIn, dtTimeOut}) connect(t, &QTimeEdit::timeChanged, this, [this] { changed(); });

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
  placeFields(fields, tsBatting,
              {{"Date/Time In", pair(dtDateIn, dtTimeIn), 1, 0},
               {"How Out", cbDismissal, 2, 0},
               {"Bowler/Fielder", pair(cbBowler, cbFielder), 3, 0},
               {"Runs", txRuns, 1, 2},
               {"Balls", txBalls, 2, 2},
               {"Date/Time Out", pair(dtDateOut, dtTimeOut), 4, 0},
               {"4's", tx4s, 3, 2},
               {"6's", tx6s, 4, 2}});
  fields->addWidget(new QLabel(QStringLiteral("FOW/In Batsman"), tsBatting), 5, 0);
  auto* fow = new QHBoxLayout;
  fow->setObjectName(QStringLiteral("fowRow"));
  fields->addLayout(fow, 5, 1, 1, 3);
  finishPlayerPage(page, names, tsBatting, fields);

  page.nameColumn = 4;
  page.firstEditor = dtDateIn;
  page.cells = [this](const SummaryBatsman& b) {
    BatsmanTimeCells cells;
    try {
      cells = batsmanTimeCells(calendars_, rfCalendar_, b.timeIn.value_or(0), b.timeOut.value_or(0), inningsEnd());
    } catch (const std::exception&) {
      // A calendar that does not cover the day leaves the minutes empty; the rest is shown.
      cells.in = b.timeIn ? formatDateTime(*b.timeIn, QStringLiteral("hh:mm")) : QString();
      cells.out = b.timeOut ? formatDateTime(*b.timeOut, QStringLiteral("hh:mm")) : QString();
    }
    const int d = cbDismissal->findData(b.rfDismissal);
    const int w = cbBowler->findData(b.rfBowler);
    return QStringList{cells.in, cells.out, cells.mins, b.batted() ? QString::number(b.balls) : QString(), b.name,
                       b.rfDismissal && d > 0 ? cbDismissal->itemText(d) : (b.batted() ? QStringLiteral("Not Out") : QString()),
                       b.rfBowler && w > 0 ? cbBowler->itemText(w) : QString(),
                       b.batted() ? QString::number(b.runs) : QString()};
  };
  page.rightAligned = [](int c) { return c == 2 || c == 3 || c == 7; };
  page.showFields = [this](const SummaryBatsman& b) {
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
  };
  page.readFields = [this](SummaryBatsman b) {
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
  };
  page.enableFields = [this](bool editing) {
    const int code = keyOf(cbDismissal);
    for (QWidget* w : std::initializer_list<QWidget*>{dtDateIn, dtTimeIn, txRuns, txBalls, tx4s, tx6s, cbDismissal})
      w->setEnabled(editing);
    cbBowler->setEnabled(editing && isBowlerWicketCode(code));
    cbFielder->setEnabled(editing && namesFielder(code));
    for (QWidget* w : std::initializer_list<QWidget*>{dtDateOut, dtTimeOut, cbNotOutBatter, txNO_Score, txWicketNo, txFOW})
      w->setEnabled(editing && code != 0);
  };
  page.clearFields = [this] {
    for (auto [date, time] : {std::pair{dtDateIn, dtTimeIn}, std::pair{dtDateOut, dtTimeOut}}) showTime(date, time, std::nullopt);
    for (QLineEdit* e : {txRuns, txBalls, tx4s, tx6s, txWicketNo, txFOW, txNO_Score}) e->clear();
    for (QComboBox* c : {cbBowler, cbFielder, cbNotOutBatter, cbDismissal}) c->setCurrentIndex(0);
  };
  page.check = [this](SummaryBatsman& b) { return summary::CheckBatsmanPost(b, bounds()); };
  page.write = summary::WriteBatsman;
}

void TfrmInningsSummary::buildBowlingPage() {
  PlayerPage<SummaryBowler>& page = *bowling_;
  const PageNames names{"tsBowling", "grdBowlers", "lblBowler", "lblTotalBowler", "btnClearBowler", QStringLiteral("Clear Bowler Details"),
                        "btnBowlersPost", "btnBowlersNext", "btnBowlersEdit", QStringLiteral("Bowling")};
  tsBowling = startPlayerPage(page, names,
                              {QStringLiteral("BOWLER"), QStringLiteral("OVERS"), QStringLiteral("MAIDENS"), QStringLiteral("WIDES"),
                               QStringLiteral("WICKETS"), QStringLiteral("RUNS"), QStringLiteral("Catches")});
  txBowlerRuns = number(tsBowling, "txBowlerRuns", 999);
  txOvers = named<QLineEdit>(tsBowling, "txOvers");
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

  auto* fields = new QGridLayout;
  fields->addWidget(lblBowler, 0, 0, 1, 4);
  placeFields(fields, tsBowling,
              {{"Runs", txBowlerRuns, 1, 0},
               {"Overs", txOvers, 2, 0},
               {"Maidens", txMaidens, 3, 0},
               {"Wides", txBowlerWides, 4, 0},
               {"No Balls", txBowlerNoBalls, 1, 2},
               {"Wickets", txWickets, 2, 2},
               {"Catches", txCatches, 3, 2}});
  finishPlayerPage(page, names, tsBowling, fields);

  page.nameColumn = 0;
  page.firstEditor = txOvers;
  page.cells = [this](const SummaryBowler& b) {
    const bool bowled = b.overs.has_value();
    return QStringList{b.name,
                       bowled ? QString::number(*b.overs, 'f', 1) : QString(),
                       bowled ? QString::number(b.maidens) : QString(),
                       bowled ? QString::number(b.wides) : QString(),
                       QString::number(summary::BowlerWickets(batsmen_, b.rfTeamPlayer)),
                       bowled ? QString::number(b.runs) : QString(),
                       QString::number(summary::Catches(batsmen_, b.rfTeamPlayer))};
  };
  page.rightAligned = [](int c) { return c > 0; };
  page.showFields = [this](const SummaryBowler& b) {
    txOvers->setText(b.overs ? QString::number(*b.overs, 'f', 1) : QString());
    txBowlerRuns->setText(textOf(b.runs));
    txMaidens->setText(textOf(b.maidens));
    txBowlerWides->setText(textOf(b.wides));
    txBowlerNoBalls->setText(textOf(b.noBalls));
    txWickets->setText(QString::number(summary::BowlerWickets(batsmen_, b.rfTeamPlayer)));
    txCatches->setText(QString::number(summary::Catches(batsmen_, b.rfTeamPlayer)));
  };
  page.readFields = [this](SummaryBowler b) {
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
  };
  page.enableFields = [this](bool editing) {
    for (QWidget* w : std::initializer_list<QWidget*>{txBowlerRuns, txOvers, txMaidens, txBowlerWides, txBowlerNoBalls})
      w->setEnabled(editing);
    txWickets->setEnabled(false);
    txCatches->setEnabled(false);
  };
  page.clearFields = [this] {
    for (QLineEdit* e : {txOvers, txMaidens, txBowlerWides, txBowlerNoBalls, txBowlerRuns}) e->clear();
  };
  page.check = [this](SummaryBowler& b) { return summary::CheckBowlerPost(b, summary::BowlerWickets(batsmen_, b.rfTeamPlayer)); };
  page.write = summary::WriteBowler;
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

    for (const ExtrasKind& k : kExtras) (this->*k.editor)->setText(QString::number(inn.field(QString::fromLatin1(k.column)).asInt()));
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

  batting_->fill();
  bowling_->fill();
  loading_ = false;
  // The first batsman is put into edit and posted at once; the first bowler stays in edit.
  batting_->show(0);
  if (!batsmen_.empty()) {
    batting_->startEdit();
    batting_->postEdit();
  }
  bowling_->show(0);
  if (!bowlerList_.empty()) bowling_->startEdit();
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
  for (const ExtrasKind& k : kExtras) x.*k.value = numberOf(this->*k.editor);
  return x;
}

void TfrmInningsSummary::changed() {
  if (!loading_) btnApply->setEnabled(true);
}

void TfrmInningsSummary::writeExtras() {
  if (loading_) return;
  Dataset& inn = dm_.qryInnings;
  try {
    inn.edit();
    const SummaryExtras x = extras();
    putExtras(inn, x);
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

// ---- The player pages' buttons --------------------------------------------------------------
void TfrmInningsSummary::btnBattersEditClick() { batting_->startEdit(); }
bool TfrmInningsSummary::btnBattersPostClick() { return batting_->postEdit(); }
void TfrmInningsSummary::btnBattersNextClick() { batting_->moveNext(); }
void TfrmInningsSummary::btnClearClick() { batting_->clearEdit(); }
void TfrmInningsSummary::btnBowlersEditClick() { bowling_->startEdit(); }
bool TfrmInningsSummary::btnBowlersPostClick() { return bowling_->postEdit(); }
void TfrmInningsSummary::btnBowlersNextClick() { bowling_->moveNext(); }
void TfrmInningsSummary::btnClearBowlerClick() { bowling_->clearEdit(); }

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
  } else if ((page_ == 1 && batting_->editing()) || (page_ == 2 && bowling_->editing())) {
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
    batting_->fill();
    grdBatters->setFocus();
  } else if (to == 2) {
    bowling_->fill();
    bowling_->show(bowling_->row);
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
    putExtras(inn, x);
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
