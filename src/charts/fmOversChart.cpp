#include "charts/fmOversChart.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "charts/ChartDocuments.h"
#include "charts/fmChartView.h"
#include "charts/fmWagonWheel.h"
#include "data/Prompter.h"
#include "data/dmCricket.h"
#include "print/fmReportPreview.h"

namespace th {

TfrmOversChart::TfrmOversChart(TdfmCricket& dm, Prompter& prompter, QPrinter* printer, QWidget* parent)
    : QDialog(parent), dm_(dm), prompter_(prompter), printer_(printer) {
  setObjectName(QStringLiteral("frmOversChart"));
  setWindowTitle(QStringLiteral("Overs Chart"));
  auto named = [](QWidget* w, const char* name) { w->setObjectName(QString::fromLatin1(name)); };

  chtOvers = new TChartView(this);
  named(chtOvers, "chtOvers");
  chtOvers->setMinimumSize(640, 420);

  auto check = [&](const char* name, const char* text, bool on) {
    auto* c = new QCheckBox(QString::fromLatin1(text), this);
    named(c, name);
    c->setChecked(on);
    connect(c, &QCheckBox::toggled, this, &TfrmOversChart::Refresh);
    return c;
  };
  auto colourBox = [&](const char* name, const QColor& c) {
    auto* b = new QComboBox(this);
    named(b, name);
    FillColourBox(b, c);
    connect(b, &QComboBox::currentIndexChanged, this, &TfrmOversChart::Refresh);
    return b;
  };

  grpAppearance = new QGroupBox(QStringLiteral(" Appearance "), this);
  named(grpAppearance, "grpAppearance");
  cbx3D = check("cbx3D", "3D", false);
  cbxValues = check("cbxValues", "Values", false);
  cbxShine = check("cbxShine", "Shine", false);
  btnGradient = new QPushButton(QStringLiteral("Gradient"), this);
  named(btnGradient, "btnGradient");
  connect(btnGradient, &QPushButton::clicked, this, &TfrmOversChart::btnGradientClick);
  cboPrintGradient = check("cboPrintGradient", "Print Gradient", false);
  auto* ga = new QVBoxLayout(grpAppearance);
  for (QWidget* w : std::initializer_list<QWidget*>{cbx3D, cbxValues, cbxShine, btnGradient, cboPrintGradient})
    ga->addWidget(w);

  const OversOptions defaults;
  grpCurrent = new QGroupBox(QStringLiteral("Current Innings"), this);
  named(grpCurrent, "grpCurrent");
  cbxOvers = check("cbxOvers", "Overs", defaults.overs1);
  cbxTotal = check("cbxTotal", "Total", defaults.total1);
  cbxRunRate = check("cbxRunRate", "Run Rate", defaults.runRate1);
  cbInnings1 = colourBox("cbInnings1", defaults.colour1);
  auto* gc = new QGridLayout(grpCurrent);
  gc->addWidget(cbxOvers, 0, 0, 1, 2);
  gc->addWidget(cbxTotal, 1, 0, 1, 2);
  gc->addWidget(cbxRunRate, 2, 0, 1, 2);
  auto* l1 = new QLabel(QStringLiteral("Colour"), this);
  l1->setBuddy(cbInnings1);
  gc->addWidget(l1, 3, 0);
  gc->addWidget(cbInnings1, 3, 1);

  grpCompare = new QGroupBox(QStringLiteral("Compare Innings"), this);
  named(grpCompare, "grpCompare");
  cbxOvers2 = check("cbxOvers2", "Overs", defaults.overs2);
  cbxTotal2 = check("cbxTotal2", "Total", defaults.total2);
  cbxRunRate2 = check("cbxRunRate2", "Run Rate", defaults.runRate2);
  cbInnings2 = colourBox("cbInnings2", defaults.colour2);
  cbInnings = new QComboBox(this);
  named(cbInnings, "cbInnings");
  connect(cbInnings, &QComboBox::currentIndexChanged, this, &TfrmOversChart::Refresh);
  auto* gp = new QGridLayout(grpCompare);
  gp->addWidget(cbxOvers2, 0, 0, 1, 2);
  gp->addWidget(cbxTotal2, 1, 0, 1, 2);
  gp->addWidget(cbxRunRate2, 2, 0, 1, 2);
  auto* l2 = new QLabel(QStringLiteral("Colour"), this);
  l2->setBuddy(cbInnings2);
  gp->addWidget(l2, 3, 0);
  gp->addWidget(cbInnings2, 3, 1);
  auto* l3 = new QLabel(QStringLiteral("Innings:"), this);
  l3->setBuddy(cbInnings);
  gp->addWidget(l3, 4, 0);
  gp->addWidget(cbInnings, 4, 1);

  btnPrint = new QPushButton(QStringLiteral("&Print..."), this);
  named(btnPrint, "btnPrint");
  btnClose = new QPushButton(QStringLiteral("&Close"), this);
  named(btnClose, "btnClose");
  btnClose->setDefault(true);
  connect(btnPrint, &QPushButton::clicked, this, &TfrmOversChart::btnPrintClick);
  connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);

  auto* side = new QVBoxLayout;
  side->addWidget(grpAppearance);
  side->addWidget(grpCurrent);
  side->addWidget(grpCompare);
  side->addStretch();
  side->addWidget(btnPrint);
  side->addWidget(btnClose);
  auto* all = new QHBoxLayout(this);
  all->addWidget(chtOvers, 1);
  all->addLayout(side);
  resize(1100, 680);
}

void TfrmOversChart::SetUp(const TMatchDetails& details, int rfInnings) {
  details_ = details;
  rfInnings_ = rfInnings;
  const QSignalBlocker block(cbInnings);
  cbInnings->clear();
  try {
    for (const OtherInnings& o : ReadOtherInnings(dm_, rfInnings)) cbInnings->addItem(o.text, o.rfInnings);
  } catch (const DatabaseError& e) {
    prompter_.error(QStringLiteral("Could not read the Innings - ") + e.message());
  }
  if (cbInnings->count() == 0) {
    const QSignalBlocker b(cbxOvers2);
    cbxOvers2->setChecked(false);
  } else {
    cbInnings->setCurrentIndex(0);
  }
}

OversOptions TfrmOversChart::options(bool forPrint) const {
  OversOptions o;
  o.overs1 = cbxOvers->isChecked();
  o.total1 = cbxTotal->isChecked();
  o.runRate1 = cbxRunRate->isChecked();
  o.overs2 = cbxOvers2->isChecked();
  o.total2 = cbxTotal2->isChecked();
  o.runRate2 = cbxRunRate2->isChecked();
  o.threeD = cbx3D->isChecked();
  o.values = cbxValues->isChecked();
  o.shine = cbxShine->isChecked();
  o.gradient = !forPrint || cboPrintGradient->isChecked();
  o.gradientStart = gradientStart_;
  o.gradientEnd = gradientEnd_;
  o.colour1 = ColourOf(cbInnings1);
  o.colour2 = ColourOf(cbInnings2);
  return o;
}

void TfrmOversChart::ApplyOptions() {
  // Nothing to compare: the compared innings' boxes go off.
  if (cbInnings->currentIndex() < 0) {
    for (QCheckBox* c : {cbxOvers2, cbxTotal2, cbxRunRate2}) {
      const QSignalBlocker b(c);
      c->setChecked(false);
    }
  }
}

void TfrmOversChart::BuildChart() {
  const OversOptions o = options(false);
  OversInnings current, compared;
  bool comparing = false;
  try {
    current = OversInningsOf(ReadInningsRows(dm_, rfInnings_));
    if (cbInnings->currentIndex() >= 0) {
      compared = OversInningsOf(ReadInningsRows(dm_, cbInnings->currentData().toInt()));
      comparing = true;
    }
  } catch (const DatabaseError& e) {
    prompter_.error(QStringLiteral("Could not read the Innings - ") + e.message());
  }
  spec_ = OversChartSpec(current, details_.InningsCaption, comparing ? &compared : nullptr, cbInnings->currentText(), o);
  chtOvers->setSpec(spec_);
}

void TfrmOversChart::FormShow() {
  shown_ = true;
  Refresh();
}

void TfrmOversChart::Refresh() {
  if (!shown_ || refreshing_) return;
  refreshing_ = true;
  ApplyOptions();
  BuildChart();
  refreshing_ = false;
}

void TfrmOversChart::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!shown_) FormShow();
}

void TfrmOversChart::btnGradientClick() {
  const QColor start = QColorDialog::getColor(gradientStart_, this, QStringLiteral("Gradient Start"));
  if (!start.isValid()) return;
  const QColor end = QColorDialog::getColor(gradientEnd_, this, QStringLiteral("Gradient End"));
  if (!end.isValid()) return;
  gradientStart_ = start;
  gradientEnd_ = end;
  Refresh();
}

void TfrmOversChart::btnPrintClick() {
  Refresh();
  ChartSpec printed = spec_;
  const OversOptions o = options(true);
  printed.gradient = o.gradient;
  setEnabled(false);
  try {
    ShowReportPreview(this, OversChartDocument(printed, details_), printer_, windowTitle(), &prompter_);
  } catch (const std::exception& e) {
    prompter_.error(QStringLiteral("Could not print the Overs Chart - ") + QString::fromLocal8Bit(e.what()));
  }
  setEnabled(true);
}

}  // namespace th
