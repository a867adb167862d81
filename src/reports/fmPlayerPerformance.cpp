#include "reports/fmPlayerPerformance.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QVBoxLayout>

#include "data/Prompter.h"
#include "data/dmCricket.h"
#include "reports/ReportChoices.h"
#include "reports/fmQRPlayerBattingStats.h"
#include "reports/fmQRPlayerBowlingStats.h"

namespace th {

const QString TfrmPlayerPerformance::kSelectMatches = QStringLiteral("Please select one or more Matches");

TfrmPlayerPerformance::TfrmPlayerPerformance(TdfmCricket& dm, Prompter& prompter, QPrinter* printer, QWidget* parent)
    : QDialog(parent), dm_(dm), prompter_(prompter), printer_(printer) {
  setObjectName(QStringLiteral("frmPlayerPerformance"));
  setWindowTitle(QStringLiteral("Player Performance Analysis Reports"));
  setAttribute(Qt::WA_DeleteOnClose);
  setSizeGripEnabled(true);
  setMinimumSize(600, 400);
  resize(760, 480);
  auto make = [](auto* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
  };
  lbSeasons = make(new QListWidget, "lbSeasons");
  btnSelectSeasons = make(new QPushButton(QStringLiteral("Select All")), "btnSelectSeasons");
  cboGrade = make(new QComboBox, "cboGrade");
  cboClub = make(new QComboBox, "cboClub");
  cboStat = make(new QComboBox, "cboStat");
  cboStat->addItems({QStringLiteral("Batting"), QStringLiteral("Bowling")});
  cboPlayer = make(new QComboBox, "cboPlayer");
  lbMatches = make(new QListWidget, "lbMatches");
  btnSelectMatches = make(new QPushButton(QStringLiteral("Select All")), "btnSelectMatches");
  btnOK = make(new QPushButton(QStringLiteral("&OK")), "btnOK");
  btnCancel = make(new QPushButton(QStringLiteral("&Cancel")), "btnCancel");
  btnOK->setDefault(true);
  // Every list on the info-background colour.
  for (QWidget* w : std::initializer_list<QWidget*>{lbSeasons, cboGrade, cboClub, cboStat, cboPlayer, lbMatches}) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
    w->setPalette(p);
  }

  auto* left = new QWidget;
  left->setMinimumWidth(150);
  left->setMaximumWidth(300);
  auto* l = new QVBoxLayout(left);
  l->setContentsMargins(0, 0, 0, 0);
  auto label = [&](const char* text, QWidget* buddy) {
    auto* lab = new QLabel(QString::fromLatin1(text));
    lab->setBuddy(buddy);
    l->addWidget(lab);
    l->addWidget(buddy);
  };
  label("Seasons:", lbSeasons);
  l->addWidget(btnSelectSeasons);
  label("Grade:", cboGrade);
  label("Club:", cboClub);
  label("Performance statistic:", cboStat);
  label("Player:", cboPlayer);
  auto* right = new QWidget;
  auto* r = new QVBoxLayout(right);
  r->setContentsMargins(0, 0, 0, 0);
  auto* matchesLabel = new QLabel(QStringLiteral("Matches:"));
  matchesLabel->setBuddy(lbMatches);
  r->addWidget(matchesLabel);
  r->addWidget(lbMatches);
  r->addWidget(btnSelectMatches);
  splitter = make(new QSplitter, "splitter");
  splitter->addWidget(left);
  splitter->addWidget(right);
  splitter->setStretchFactor(1, 1);
  auto* main = new QVBoxLayout(this);
  main->addWidget(splitter);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  main->addLayout(buttons);

  connect(lbSeasons, &QListWidget::itemChanged, this, &TfrmPlayerPerformance::lbSeasonsClickCheck);
  connect(btnSelectSeasons, &QPushButton::clicked, this, &TfrmPlayerPerformance::btnSelectSeasonsClick);
  connect(cboGrade, &QComboBox::currentIndexChanged, this, &TfrmPlayerPerformance::cboGradeChange);
  connect(cboClub, &QComboBox::currentIndexChanged, this, &TfrmPlayerPerformance::cboClubChange);
  connect(cboStat, &QComboBox::currentIndexChanged, this, &TfrmPlayerPerformance::cboStatChange);
  connect(cboPlayer, &QComboBox::currentIndexChanged, this, &TfrmPlayerPerformance::cboPlayerChange);
  connect(btnSelectMatches, &QPushButton::clicked, this, &TfrmPlayerPerformance::btnSelectMatchesClick);
  connect(btnOK, &QPushButton::clicked, this, &TfrmPlayerPerformance::btnOKClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

  FillCheckList(lbSeasons, SeasonChoices(dm_));
}

bool TfrmPlayerPerformance::batting() const { return cboStat->currentIndex() != 1; }

void TfrmPlayerPerformance::clearMatches() {
  lbMatches->clear();
  btnSelectMatches->setText(QStringLiteral("Select All"));
}

void TfrmPlayerPerformance::lbSeasonsClickCheck() {
  const QSignalBlocker g(cboGrade), c(cboClub), p(cboPlayer);
  cboGrade->clear();
  cboClub->clear();
  cboPlayer->clear();
  clearMatches();
  const QList<int> seasons = TickedKeys(lbSeasons);
  if (seasons.isEmpty()) return;
  cboGrade->addItems(PlayerGradeChoices(dm_, seasons));
  cboGrade->setCurrentIndex(-1);
}

void TfrmPlayerPerformance::btnSelectSeasonsClick() {
  ToggleAll(lbSeasons, btnSelectSeasons);
  lbSeasonsClickCheck();
}

void TfrmPlayerPerformance::cboGradeChange() {
  const QSignalBlocker c(cboClub), p(cboPlayer);
  cboClub->clear();
  cboPlayer->clear();
  clearMatches();
  if (cboGrade->currentIndex() < 0) return;
  for (const ChoiceItem& club : PlayerClubChoices(dm_, TickedKeys(lbSeasons), cboGrade->currentText()))
    cboClub->addItem(club.text, club.key);
  cboClub->setCurrentIndex(-1);
}

void TfrmPlayerPerformance::cboClubChange() {
  const QSignalBlocker p(cboPlayer);
  cboPlayer->clear();
  clearMatches();
  if (cboGrade->currentIndex() < 0 || cboClub->currentIndex() < 0) return;
  for (const ChoiceItem& player :
       PlayerChoices(dm_, TickedKeys(lbSeasons), cboGrade->currentText(), cboClub->currentData().toInt(), batting()))
    cboPlayer->addItem(player.text, player.key);
  cboPlayer->setCurrentIndex(-1);
}

void TfrmPlayerPerformance::cboStatChange() { cboClubChange(); }

void TfrmPlayerPerformance::cboPlayerChange() {
  clearMatches();
  if (cboGrade->currentIndex() < 0 || cboClub->currentIndex() < 0 || cboPlayer->currentIndex() < 0) return;
  FillCheckList(lbMatches, PlayerMatchChoices(dm_, TickedKeys(lbSeasons), cboGrade->currentText(), cboClub->currentData().toInt(),
                                              cboPlayer->currentData().toInt(), batting()));
}

void TfrmPlayerPerformance::btnSelectMatchesClick() { ToggleAll(lbMatches, btnSelectMatches); }

void TfrmPlayerPerformance::btnOKClick() {
  btnOK->setFocus();
  const QList<int> matches = TickedKeys(lbMatches);
  if (matches.isEmpty()) {
    prompter_.error(kSelectMatches);
    return;
  }
  btnOK->setEnabled(false);
  struct Enable {
    QPushButton* b;
    ~Enable() { b->setEnabled(true); }
  } enable{btnOK};
  const int player = cboPlayer->currentData().toInt();
  const QString name = cboPlayer->currentText();
  const QString keys = KeyList(matches);
  try {
    if (batting()) {
      TfrmQRPlayerBattingStats report;
      const int allGrades = cboGrade->currentText() == kAllGrades ? 1 : 0;
      if (ReadUnderProgress(this, [&](const ReportProgress& cb) { return report.Fill(dm_, player, name, allGrades, keys, cb); }))
        report.Preview(this, printer_, &prompter_);
    } else {
      TfrmQRPlayerBowlingStats report;
      if (ReadUnderProgress(this, [&](const ReportProgress& cb) { return report.Fill(dm_, player, name, keys, cb); }))
        report.Preview(this, printer_, &prompter_);
    }
  } catch (const DatabaseError& e) {
    prompter_.error(QStringLiteral("The report could not be read - ") + e.message());
  }
}

}  // namespace th
