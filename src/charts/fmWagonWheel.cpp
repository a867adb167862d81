#include "charts/fmWagonWheel.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>

#include "charts/ChartDocuments.h"
#include "charts/fmChartView.h"
#include "data/Prompter.h"
#include "data/dmCricket.h"
#include "print/fmReportPreview.h"

namespace th {

void FillColourBox(QComboBox* box, const QColor& initial) {
  for (const NamedColour& c : NamedColours()) {
    QPixmap swatch(16, 12);
    swatch.fill(c.colour);
    QPainter p(&swatch);
    p.setPen(Qt::black);
    p.drawRect(0, 0, 15, 11);
    p.end();
    box->addItem(QIcon(swatch), QString::fromLatin1(c.name), c.colour);
    if (c.colour == initial) box->setCurrentIndex(box->count() - 1);
  }
}

QColor ColourOf(const QComboBox* box) { return box->currentData().value<QColor>(); }

TfrmWagonWheel::TfrmWagonWheel(TdfmCricket& dm, Prompter& prompter, QPrinter* printer, QWidget* parent)
    : TfrmWagonWheel(false, dm, prompter, printer, parent) {}

TfrmWagonWheel::TfrmWagonWheel(bool bowler, TdfmCricket& dm, Prompter& prompter, QPrinter* printer, QWidget* parent)
    : QDialog(parent), bowler_(bowler), dm_(dm), prompter_(prompter), printer_(printer) {
  setObjectName(bowler ? QStringLiteral("frmWagonWheelBowler") : QStringLiteral("frmWagonWheel"));
  setWindowTitle(QStringLiteral("Wagon Wheel"));
  setAttribute(Qt::WA_DeleteOnClose, false);
  build();
}

void TfrmWagonWheel::build() {
  auto named = [this](QWidget* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
  };
  ww = new QLabel(this);
  named(ww, "ww");
  ww->setMinimumSize(320, 320);
  ww->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  ww->setAlignment(Qt::AlignCenter);
  chtStrip = new TChartView(this);
  named(chtStrip, "chtStrip");
  chtStrip->setMinimumHeight(234);

  // Colours and options.
  const WheelColours defaults;
  auto colourBox = [&](const char* name, const QColor& c) {
    auto* b = new QComboBox(this);
    named(b, name);
    FillColourBox(b, c);
    connect(b, &QComboBox::currentIndexChanged, this, &TfrmWagonWheel::Refresh);
    return b;
  };
  cbo6 = colourBox("cbo6", defaults.sixes);
  cbo4 = colourBox("cbo4", defaults.fours);
  cbo3 = colourBox("cbo3", defaults.threes);
  cbo2 = colourBox("cbo2", defaults.twos);
  cboDots = colourBox("cboDots", defaults.dots);
  cbo1 = colourBox("cbo1", defaults.other);
  cboInnings = colourBox("cboInnings", defaults.innings);
  cboPlayer = colourBox(bowler_ ? "cboBowler" : "cboBatter", defaults.player);
  auto check = [&](const char* name, const char* text) {
    auto* c = new QCheckBox(QString::fromLatin1(text), this);
    named(c, name);
    connect(c, &QCheckBox::toggled, this, &TfrmWagonWheel::Refresh);
    return c;
  };
  cbo3d = check("cbo3d", "3D");
  cbxValues = check("cbxValues", "Values");
  cbxShine = check("cbxShine", "Shine");
  cboPrintGradient = check("cboPrintGradient", "Print Gradient");
  btnGradient = new QPushButton(QStringLiteral("Gradient"), this);
  named(btnGradient, "btnGradient");
  connect(btnGradient, &QPushButton::clicked, this, &TfrmWagonWheel::btnGradientClick);

  auto* colours = new QGroupBox(this);
  auto* cg = new QGridLayout(colours);
  const std::pair<const char*, QComboBox*> colourRows[] = {
      {"6's:", cbo6},         {"4's:", cbo4}, {"3's:", cbo3},
      {"2's:", cbo2},         {"Dots:", cboDots}, {"Other:", cbo1},
      {"Innings:", cboInnings}, {bowler_ ? "Bowler:" : "Batsman:", cboPlayer}};
  int row = 0;
  for (const auto& [text, box] : colourRows) {
    auto* l = new QLabel(QString::fromLatin1(text), colours);
    l->setBuddy(box);
    cg->addWidget(l, row / 2, (row % 2) * 2);
    cg->addWidget(box, row / 2, (row % 2) * 2 + 1);
    ++row;
  }
  auto* options = new QHBoxLayout;
  options->addWidget(cbo3d);
  options->addWidget(cbxValues);
  options->addWidget(cbxShine);
  options->addWidget(btnGradient);
  options->addWidget(cboPrintGradient);
  options->addStretch();
  cg->addLayout(options, 4, 0, 1, 4);

  // Statistics, read-only.
  auto box = [&](const char* name) {
    auto* e = new QLineEdit(this);
    named(e, name);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setFocusPolicy(Qt::ClickFocus);
    e->setMaximumWidth(70);
    return e;
  };
  txBallsFaced = box(bowler_ ? "txOversBowled" : "txBallsFaced");
  tx6 = box("tx6");
  tx4 = box("tx4");
  tx3 = box("tx3");
  tx2 = box("tx2");
  tx1 = box("tx1");
  txDots = box("txDots");
  txTotal = box("txTotal");
  txWickets = bowler_ ? box("txWickets") : nullptr;
  auto* stats = new QGroupBox(this);
  auto* sg = new QGridLayout(stats);
  std::vector<std::pair<const char*, QLineEdit*>> statRows = {
      {bowler_ ? "Overs Bowled:" : "Balls Faced:", txBallsFaced},
      {"6's:", tx6},
      {"4's:", tx4},
      {"3's:", tx3},
      {"2's:", tx2},
      {"Other:", tx1},
      {"Dots:", txDots},
      {bowler_ ? "Runs:" : "Score:", txTotal}};
  if (bowler_) statRows.push_back({"Wickets:", txWickets});
  row = 0;
  for (const auto& [text, edit] : statRows) {
    auto* l = new QLabel(QString::fromLatin1(text), stats);
    l->setBuddy(edit);
    sg->addWidget(l, row / 3, (row % 3) * 2);
    sg->addWidget(edit, row / 3, (row % 3) * 2 + 1);
    ++row;
  }

  txtBalls = new QTextEdit(this);
  named(txtBalls, "txtBalls");
  txtBalls->setReadOnly(true);
  auto* recordLabel = new QLabel(bowler_ ? QStringLiteral("Deliveries:") : QStringLiteral("Ball by Ball:"), this);
  recordLabel->setBuddy(txtBalls);

  btnPrint = new QPushButton(QStringLiteral("&Print"), this);
  named(btnPrint, "btnPrint");
  btnClose = new QPushButton(QStringLiteral("&Close"), this);
  named(btnClose, "btnClose");
  btnClose->setDefault(true);
  connect(btnPrint, &QPushButton::clicked, this, &TfrmWagonWheel::btnPrintClick);
  connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);

  auto* left = new QVBoxLayout;
  left->addWidget(ww, 3);
  left->addWidget(chtStrip, 2);
  auto* right = new QVBoxLayout;
  right->addWidget(colours);
  right->addWidget(stats);
  right->addWidget(recordLabel);
  right->addWidget(txtBalls, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnPrint);
  buttons->addWidget(btnClose);
  right->addLayout(buttons);
  auto* all = new QHBoxLayout(this);
  all->addLayout(left, 3);
  all->addLayout(right, 2);
  resize(1100, 720);
}

void TfrmWagonWheel::SetUp(int rfInnings, int rfTeamPlayer, const TMatchDetails& details, const QString& name) {
  rfInnings_ = rfInnings;
  rfTeamPlayer_ = rfTeamPlayer;
  details_ = details;
  name_ = name;
  setWindowTitle(QStringLiteral("Wagon Wheel") + QStringLiteral(" - ") + name);
}

WheelColours TfrmWagonWheel::colours() const {
  WheelColours c;
  c.sixes = ColourOf(cbo6);
  c.fours = ColourOf(cbo4);
  c.threes = ColourOf(cbo3);
  c.twos = ColourOf(cbo2);
  c.dots = ColourOf(cboDots);
  c.other = ColourOf(cbo1);
  c.innings = ColourOf(cboInnings);
  c.player = ColourOf(cboPlayer);
  return c;
}

StripOptions TfrmWagonWheel::stripOptions(bool forPrint) const {
  StripOptions o;
  o.threeD = cbo3d->isChecked();
  o.values = cbxValues->isChecked();
  o.shine = cbxShine->isChecked();
  o.gradient = !forPrint || cboPrintGradient->isChecked();
  o.gradientStart = gradientStart_;
  o.gradientEnd = gradientEnd_;
  return o;
}

bool TfrmWagonWheel::readRows() {
  try {
    rows_ = ReadInningsRows(dm_, rfInnings_);
    players_ = ReadInningsPlayers(dm_, rfInnings_);
  } catch (const DatabaseError& e) {
    rows_ = InningsRows{};
    players_.clear();
    prompter_.error(QStringLiteral("Could not read the Innings - ") + e.message());
    return false;
  }
  return true;
}

void TfrmWagonWheel::computeSeries() {
  const std::vector<BallRow> mine = WheelRows(rows_, rfTeamPlayer_, bowler_);
  if (bowler_) {
    wheel_ = BowlerWheel(mine, rows_.rules, [this](int p) { return players_.value(p).leftHanded; });
    strip_ = BowlerStrip(rows_, rfTeamPlayer_);
  } else {
    wheel_ = BatsmanWheel(mine, players_.value(rfTeamPlayer_).leftHanded);
    strip_ = BatsmanStrip(rows_, rfTeamPlayer_);
  }
}

void TfrmWagonWheel::fillStatistics() {
  const WheelStatistics& s = wheel_.stats;
  auto n = [](int v) { return QString::number(v); };
  txBallsFaced->setText(bowler_ ? oversBowled_ : n(s.ballsFaced));
  tx6->setText(n(s.sixes));
  tx4->setText(n(s.fours));
  tx3->setText(n(s.threes));
  tx2->setText(n(s.twos));
  tx1->setText(n(s.other));
  txDots->setText(n(s.dots));
  txTotal->setText(n(s.total));
  if (txWickets) txWickets->setText(n(s.wickets));
  txtBalls->setHtml(RecordHtml(wheel_.record, colours()));
}

void TfrmWagonWheel::Redraw(QImage& image) {
  computeSeries();
  fillStatistics();
  image.fill(Qt::white);
  QPainter p(&image);
  PaintWheel(p, WheelPictureOf(wheel_, image.size(), scale_, colours()));
}

void TfrmWagonWheel::paintField() {
  if (!shown_) return;
  // A little smaller than the label, so that the label may shrink with the window.
  QImage image(ww->size() - QSize(2, 2), QImage::Format_RGB32);
  Redraw(image);
  ww->setPixmap(QPixmap::fromImage(image));
  chtStrip->setSpec(StripSpec(strip_, colours(), stripOptions(false)));
}

void TfrmWagonWheel::FormShow() {
  scale_ = logicalDpiX() / 96.0;
  shown_ = true;
  readRows();
  paintField();
}

void TfrmWagonWheel::Refresh() { paintField(); }

void TfrmWagonWheel::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!shown_) FormShow();
}

void TfrmWagonWheel::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  paintField();
}

void TfrmWagonWheel::btnGradientClick() {
  const QColor start = QColorDialog::getColor(gradientStart_, this, QStringLiteral("Gradient Start"));
  if (!start.isValid()) return;
  const QColor end = QColorDialog::getColor(gradientEnd_, this, QStringLiteral("Gradient End"));
  if (!end.isValid()) return;
  gradientStart_ = start;
  gradientEnd_ = end;
  Refresh();
}

void TfrmWagonWheel::btnPrintClick() {
  // The print takes the figures afresh from the database.
  readRows();
  QImage imQR(static_cast<int>(std::trunc(350 * scale_)), static_cast<int>(std::trunc(350 * scale_)), QImage::Format_RGB32);
  Redraw(imQR);
  WagonWheelPrint p;
  p.bowler = bowler_;
  p.playerName = name_;
  p.details = details_;
  p.colours = colours();
  p.wheel = wheel_;
  p.strip = StripSpec(strip_, p.colours, stripOptions(true));
  p.oversBowled = oversBowled_;
  setEnabled(false);
  try {
    ShowReportPreview(this, WagonWheelDocument(p), printer_, windowTitle(), &prompter_);
  } catch (const std::exception& e) {
    prompter_.error(QStringLiteral("Could not print the Wagon Wheel - ") + QString::fromLocal8Bit(e.what()));
  }
  setEnabled(true);
  paintField();
}

}  // namespace th
