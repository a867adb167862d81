#include "scoring/fmDlsCalculator.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "scoring/Notation.h"

namespace th {

namespace {
QString s(const char* t) { return QString::fromLatin1(t); }
const char* kColumns[] = {"Innings", "Overs bowled", "Wickets down", "Revised overs"};
}  // namespace

TfrmDlsCalculator::TfrmDlsCalculator(QWidget* parent) : QDialog(parent) {
  setObjectName(s("frmDlsCalculator"));
  setWindowTitle(s("Rain Rule (DLS)"));
  auto spin = [this](const char* name, int lo, int hi, int value) {
    auto* b = new QSpinBox(this);
    b->setObjectName(s(name));
    b->setRange(lo, hi);
    b->setValue(value);
    connect(b, &QSpinBox::valueChanged, this, &TfrmDlsCalculator::Recalculate);
    return b;
  };
  auto line = [this](const char* name, const char* hint) {
    auto* e = new QLineEdit(this);
    e->setObjectName(s(name));
    e->setPlaceholderText(s(hint));
    e->setMaxLength(6);
    connect(e, &QLineEdit::textChanged, this, &TfrmDlsCalculator::Recalculate);
    return e;
  };
  txOvers = spin("txOvers", 1, 50, 50);
  txScore = spin("txScore", 0, 999, 0);
  txTeam1Overs = line("txTeam1Overs", "as the match began");
  txTeam2Overs = line("txTeam2Overs", "Team 1's overs");
  txG50 = spin("txG50", 1, 999, kDlsG50Club);
  txG50->setToolTip(s("The average first-innings score of a 50-over match at this level: 200 for club cricket, 245 for "
                      "first-class teams"));
  grdStoppages = new QTableWidget(0, 4, this);
  grdStoppages->setObjectName(s("grdStoppages"));
  QStringList titles;
  for (const char* c : kColumns) titles << s(c);
  grdStoppages->setHorizontalHeaderLabels(titles);
  grdStoppages->verticalHeader()->hide();
  grdStoppages->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  grdStoppages->setToolTip(s("Overs as a scorer writes them (23.4); revised overs equal to those bowled when play "
                             "never resumed"));
  connect(grdStoppages, &QTableWidget::cellChanged, this, &TfrmDlsCalculator::Recalculate);
  btnAddStoppage = new QPushButton(s("&Add Stoppage"), this);
  btnAddStoppage->setObjectName(s("btnAddStoppage"));
  btnRemoveStoppage = new QPushButton(s("Re&move Stoppage"), this);
  btnRemoveStoppage->setObjectName(s("btnRemoveStoppage"));
  txAtOvers = line("txAtOvers", "overs of the chase");
  txAtWickets = spin("txAtWickets", 0, 9, 0);
  lblResult = new QLabel(this);
  lblResult->setObjectName(s("lblResult"));
  lblResult->setTextInteractionFlags(Qt::TextSelectableByMouse);
  lblResult->setMinimumHeight(90);
  btnClose = new QPushButton(s("&Close"), this);
  btnClose->setObjectName(s("btnClose"));

  auto* form = new QFormLayout;
  auto label = [this](const char* text, QWidget* buddy) {
    auto* l = new QLabel(s(text), this);
    l->setBuddy(buddy);
    return l;
  };
  form->addRow(label("&Overs a side:", txOvers), txOvers);
  form->addRow(label("Team 1 &score:", txScore), txScore);
  form->addRow(label("Team &1 overs (cut before it began):", txTeam1Overs), txTeam1Overs);
  form->addRow(label("Team &2 overs (cut before it began):", txTeam2Overs), txTeam2Overs);
  form->addRow(label("&G50:", txG50), txG50);
  auto* stopButtons = new QHBoxLayout;
  stopButtons->addWidget(btnAddStoppage);
  stopButtons->addWidget(btnRemoveStoppage);
  stopButtons->addStretch(1);
  auto* at = new QHBoxLayout;
  at->addWidget(txAtOvers);
  at->addWidget(label("&wickets:", txAtWickets));
  at->addWidget(txAtWickets);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnClose);
  auto* main = new QVBoxLayout(this);
  main->addLayout(form);
  main->addWidget(label("S&toppages:", grdStoppages));
  main->addWidget(grdStoppages, 1);
  main->addLayout(stopButtons);
  auto* atForm = new QFormLayout;
  atForm->addRow(label("C&hase at:", txAtOvers), at);
  main->addLayout(atForm);
  main->addWidget(lblResult);
  main->addLayout(buttons);
  resize(520, 560);

  connect(btnAddStoppage, &QPushButton::clicked, this, &TfrmDlsCalculator::btnAddStoppageClick);
  connect(btnRemoveStoppage, &QPushButton::clicked, this, &TfrmDlsCalculator::btnRemoveStoppageClick);
  connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
  Recalculate();
}

void TfrmDlsCalculator::addRow(const DlsStoppage& st) {
  QSignalBlocker block(grdStoppages);
  const int r = grdStoppages->rowCount();
  grdStoppages->insertRow(r);
  const QStringList cells = {QString::number(st.innings), oversText(st.ballsBowled), QString::number(st.wickets),
                             oversText(st.newBalls)};
  for (int c = 0; c < cells.size(); ++c) grdStoppages->setItem(r, c, new QTableWidgetItem(cells[c]));
}

void TfrmDlsCalculator::Open(const DlsMatch& m) {
  {
    const QSignalBlocker b1(txOvers), b2(txScore), b3(txTeam1Overs), b4(txTeam2Overs), b5(txG50);
    txOvers->setValue(m.overs);
    txScore->setValue(m.team1Score);
    txTeam1Overs->setText(m.team1Balls > 0 ? oversText(m.team1Balls) : QString());
    txTeam2Overs->setText(m.team2Balls > 0 ? oversText(m.team2Balls) : QString());
    txG50->setValue(m.g50);
  }
  grdStoppages->setRowCount(0);
  for (const DlsStoppage& st : m.stoppages) addRow(st);
  Recalculate();
}

void TfrmDlsCalculator::btnAddStoppageClick() {
  // A new stoppage in the chase, to be typed over.
  addRow({2, 0, 0, txOvers->value() * 6});
  grdStoppages->setCurrentCell(grdStoppages->rowCount() - 1, 1);
  grdStoppages->setFocus();
  Recalculate();
}

void TfrmDlsCalculator::btnRemoveStoppageClick() {
  const int r = grdStoppages->currentRow();
  if (r < 0) return;
  grdStoppages->removeRow(r);
  Recalculate();
}

void TfrmDlsCalculator::Recalculate() {
  DlsMatch m;
  m.overs = txOvers->value();
  m.team1Score = txScore->value();
  m.g50 = txG50->value();
  auto oversOf = [](const QString& t, int& balls) {
    if (t.trimmed().isEmpty()) return true;
    const auto b = DlsBallsOf(t);
    if (!b) return false;
    balls = *b;
    return true;
  };
  QString fault;
  if (!oversOf(txTeam1Overs->text(), m.team1Balls) || !oversOf(txTeam2Overs->text(), m.team2Balls))
    fault = s("Overs are written as a scorer writes them: 40 or 23.4");
  for (int r = 0; r < grdStoppages->rowCount() && fault.isEmpty(); ++r) {
    auto cell = [&](int c) { return grdStoppages->item(r, c) ? grdStoppages->item(r, c)->text().trimmed() : QString(); };
    bool okInnings = false, okWickets = false;
    DlsStoppage st;
    st.innings = cell(0).toInt(&okInnings);
    st.wickets = cell(2).toInt(&okWickets);
    const auto bowled = DlsBallsOf(cell(1));
    const auto revised = DlsBallsOf(cell(3));
    if (!okInnings || !okWickets || !bowled || !revised) {
      fault = s("Stoppage %1: give its innings (1 or 2), the overs bowled, the wickets down and the revised overs").arg(r + 1);
      break;
    }
    st.ballsBowled = *bowled;
    st.newBalls = *revised;
    m.stoppages.push_back(st);
  }
  if (fault.isEmpty()) fault = DlsCheck(m);
  if (!fault.isEmpty()) {
    lblResult->setText(fault);
    return;
  }
  const DlsResult r = DlsCompute(m);
  int atBalls = 0;
  if (!txAtOvers->text().trimmed().isEmpty()) {
    if (!oversOf(txAtOvers->text(), atBalls) || atBalls > r.team2Balls) {
      lblResult->setText(DlsSummaryText(r, std::nullopt) +
                         s("\nThe chase's point must be overs within its %1").arg(oversText(r.team2Balls)));
      return;
    }
    lblResult->setText(DlsSummaryText(r, DlsParAt(m, atBalls, txAtWickets->value())));
    return;
  }
  lblResult->setText(DlsSummaryText(r, std::nullopt));
}

}  // namespace th
