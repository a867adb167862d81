#include "reports/fmBestPerformance.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "data/Prompter.h"
#include "data/Preferences.h"
#include "data/dmCricket.h"
#include "reports/ReportChoices.h"
#include "reports/fmQRBestBatting.h"
#include "reports/fmQRBestBowling.h"
#include "reports/fmQRBestPartnerships.h"

namespace th {

const QString TfrmBestPerformance::kSelectClub = QStringLiteral("Please Select the Club");
const QString TfrmBestPerformance::kSelectMatches = QStringLiteral("Please select one or more Matches");

TfrmBestPerformance::TfrmBestPerformance(TdfmCricket& dm, Prompter& prompter, int rfGrade, QPrinter* printer, QWidget* parent)
    : QDialog(parent), dm_(dm), prompter_(prompter), printer_(printer) {
  setObjectName(QStringLiteral("frmBestPerformance"));
  setWindowTitle(QStringLiteral("Performance Analysis Reports"));
  setAttribute(Qt::WA_DeleteOnClose);
  resize(760, 480);
  auto named = [](QWidget* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
  };
  lbSeasons = static_cast<QListWidget*>(named(new QListWidget, "lbSeasons"));
  btnSelectSeasons = static_cast<QPushButton*>(named(new QPushButton(QStringLiteral("Select All")), "btnSelectSeasons"));
  cbGrades = static_cast<QComboBox*>(named(new QComboBox, "cbGrades"));
  cboClub = static_cast<QComboBox*>(named(new QComboBox, "cboClub"));
  lbMatches = static_cast<QListWidget*>(named(new QListWidget, "lbMatches"));
  btnSelectMatches = static_cast<QPushButton*>(named(new QPushButton(QStringLiteral("Select All")), "btnSelectMatches"));
  grpStat = static_cast<QGroupBox*>(named(new QGroupBox(QStringLiteral(" Performance Statistic ")), "grpStat"));
  btnOK = static_cast<QPushButton*>(named(new QPushButton(QStringLiteral("&OK")), "btnOK"));
  btnCancel = static_cast<QPushButton*>(named(new QPushButton(QStringLiteral("&Cancel")), "btnCancel"));
  btnOK->setDefault(true);

  stats = new QButtonGroup(this);
  auto* statLayout = new QVBoxLayout(grpStat);
  const QStringList statTexts = {QStringLiteral("Batting Average"), QStringLiteral("Batting Aggregate"),
                                 QStringLiteral("Batting Partnerships"), QStringLiteral("Bowling Average"),
                                 QStringLiteral("Bowling Aggregated Wickets")};
  for (int i = 0; i < statTexts.size(); ++i) {
    auto* r = new QRadioButton(statTexts[i]);
    r->setObjectName(QStringLiteral("rbStat%1").arg(i));
    stats->addButton(r, i);
    statLayout->addWidget(r);
  }
  stats->button(0)->setChecked(true);

  auto* grid = new QGridLayout(this);
  auto label = [](const char* text, QWidget* buddy) {
    auto* l = new QLabel(QString::fromLatin1(text));
    l->setBuddy(buddy);
    return l;
  };
  grid->addWidget(label("Seasons:", lbSeasons), 0, 0);
  grid->addWidget(lbSeasons, 1, 0);
  grid->addWidget(btnSelectSeasons, 2, 0);
  grid->addWidget(label("Grade:", cbGrades), 3, 0);
  grid->addWidget(cbGrades, 4, 0);
  grid->addWidget(label("Club:", cboClub), 5, 0);
  grid->addWidget(cboClub, 6, 0);
  grid->addWidget(grpStat, 7, 0);
  grid->addWidget(label("Matches:", lbMatches), 0, 1);
  grid->addWidget(lbMatches, 1, 1, 7, 1);
  grid->addWidget(btnSelectMatches, 8, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  grid->addLayout(buttons, 9, 0, 1, 2);
  grid->setColumnStretch(1, 2);
  grid->setColumnStretch(0, 1);

  connect(lbSeasons, &QListWidget::itemChanged, this, &TfrmBestPerformance::lbSeasonsClickCheck);
  connect(btnSelectSeasons, &QPushButton::clicked, this, &TfrmBestPerformance::btnSelectSeasonsClick);
  connect(cbGrades, &QComboBox::currentIndexChanged, this, &TfrmBestPerformance::cbGradesChange);
  connect(cboClub, &QComboBox::currentIndexChanged, this, &TfrmBestPerformance::cboClubChange);
  connect(btnSelectMatches, &QPushButton::clicked, this, &TfrmBestPerformance::btnSelectMatchesClick);
  connect(btnOK, &QPushButton::clicked, this, &TfrmBestPerformance::btnOKClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

  // Every season; with a grade handed over, its season ticked and its name chosen.
  FillCheckList(lbSeasons, SeasonChoices(dm_));
  QString gradeName;
  const int season = rfGrade > 0 ? SeasonOfGrade(dm_, rfGrade, &gradeName) : 0;
  if (season > 0) {
    for (int i = 0; i < lbSeasons->count(); ++i)
      if (lbSeasons->item(i)->data(Qt::UserRole).toInt() == season) {
        const QSignalBlocker block(lbSeasons);
        lbSeasons->item(i)->setCheckState(Qt::Checked);
      }
    lbSeasonsClickCheck();
    cbGrades->setCurrentIndex(cbGrades->findText(gradeName));
  }
}

void TfrmBestPerformance::lbSeasonsClickCheck() {
  const QSignalBlocker g(cbGrades), c(cboClub);
  cbGrades->clear();
  cboClub->clear();
  lbMatches->clear();
  btnSelectMatches->setText(QStringLiteral("Select All"));
  const QList<int> seasons = TickedKeys(lbSeasons);
  if (seasons.isEmpty()) return;
  cbGrades->addItems(GradeChoices(dm_, seasons));
  cbGrades->setCurrentIndex(-1);
}

void TfrmBestPerformance::btnSelectSeasonsClick() {
  ToggleAll(lbSeasons, btnSelectSeasons);
  lbSeasonsClickCheck();
}

void TfrmBestPerformance::cbGradesChange() {
  const QSignalBlocker c(cboClub);
  cboClub->clear();
  lbMatches->clear();
  btnSelectMatches->setText(QStringLiteral("Select All"));
  if (cbGrades->currentIndex() < 0) return;
  for (const ChoiceItem& club : ClubChoices(dm_, TickedKeys(lbSeasons), cbGrades->currentText()))
    cboClub->addItem(club.text, club.key);
  cboClub->setCurrentIndex(-1);
}

void TfrmBestPerformance::cboClubChange() {
  lbMatches->clear();
  btnSelectMatches->setText(QStringLiteral("Select All"));
  if (cboClub->currentIndex() < 0) return;
  FillCheckList(lbMatches, MatchChoices(dm_, TickedKeys(lbSeasons), cbGrades->currentText(), cboClub->currentData().toInt()));
}

void TfrmBestPerformance::btnSelectMatchesClick() { ToggleAll(lbMatches, btnSelectMatches); }

void TfrmBestPerformance::btnOKClick() {
  btnOK->setFocus();
  if (cboClub->currentIndex() < 0) {
    prompter_.error(kSelectClub);
    cboClub->setFocus();
    return;
  }
  const QList<int> matches = TickedKeys(lbMatches);
  if (matches.isEmpty()) {
    prompter_.error(kSelectMatches);
    return;
  }
  SeasonReportHeading h;
  h.seasons = HeadingTexts(TickedTexts(lbSeasons), lbSeasons->count());
  h.matches = HeadingTexts(TickedTexts(lbMatches), lbMatches->count());
  h.club = cboClub->currentText();
  h.grade = cbGrades->currentText();
  const int club = cboClub->currentData().toInt();
  const int stat = stats->checkedId();

  btnOK->setEnabled(false);
  struct Enable {
    QPushButton* b;
    ~Enable() { b->setEnabled(true); }
  } enable{btnOK};
  try {
    std::unique_ptr<TReportForm> report;
    const bool filled = ReadUnderProgress(this, [&](const ReportProgress& cb) {
      if (stat <= 1) {
        auto r = std::make_unique<TfrmQRBestBatting>();
        const bool done = r->Fill(dm_, h, club, matches, stat == 0 ? BattingOrder::Average : BattingOrder::Aggregate, cb);
        report = std::move(r);
        return done;
      }
      if (stat == 2) {
        auto r = std::make_unique<TfrmQRBestPartnerships>();
        const bool done = r->Fill(dm_, h, club, matches, cb);
        report = std::move(r);
        return done;
      }
      auto r = std::make_unique<TfrmQRBestBowling>();
      const bool aus = readPreferences(dm_).blAustralian;
      const bool done = r->Fill(dm_, h, club, matches, stat == 3 ? BowlingOrder::Average : BowlingOrder::Wickets, aus, cb);
      report = std::move(r);
      return done;
    });
    if (filled) report->Preview(this, printer_, &prompter_);
  } catch (const DatabaseError& e) {
    prompter_.error(QStringLiteral("The report could not be read - ") + e.message());
  }
}

}  // namespace th
