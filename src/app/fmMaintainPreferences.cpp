#include "app/fmMaintainPreferences.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "data/dmCricket.h"

namespace th {

namespace {

QColor askColour(const QColor& initial, const QString& title, QWidget* parent) {
  return QColorDialog::getColor(initial, parent, title);
}

}  // namespace

TfrmMaintainPreferences::TfrmMaintainPreferences(TdfmCricket& dm, Prompter& prompter, QWidget* parent)
    : QDialog(parent), chooseColour(askColour), editor_(dm, prompter) {
  setObjectName(QStringLiteral("frmMaintainPreferences"));
  setWindowTitle(QStringLiteral("Maintain Preferences"));

  chkRefreshOnEachBall = new QCheckBox(QStringLiteral("Refresh on Each Ball?"), this);
  chkRefreshOnEachBall->setObjectName(QStringLiteral("chkRefreshOnEachBall"));
  chkAustralian = new QCheckBox(QStringLiteral("Australian Notation?"), this);
  chkAustralian->setObjectName(QStringLiteral("chkAustralian"));
  chkReminder = new QCheckBox(QStringLiteral("Reminder after Over bowled?"), this);
  chkReminder->setObjectName(QStringLiteral("chkReminder"));

  grpColours = new QGroupBox(QStringLiteral(" Default Colours "), this);
  grpColours->setObjectName(QStringLiteral("grpColours"));
  auto* grid = new QGridLayout(grpColours);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(6);
  for (size_t i = 0; i < rows.size(); ++i) {
    const ColourPairInfo& p = colourPairs()[i];
    const QString plainLabel = p.label.chopped(1);  // without the colon
    ColourRow& r = rows[i];
    r.label = new QLabel(p.label, grpColours);
    r.label->setObjectName(QStringLiteral("lbl") + p.name);
    r.sample = new QLabel(QStringLiteral("text"), grpColours);
    r.sample->setObjectName(QStringLiteral("pnl") + p.name);
    r.sample->setAlignment(Qt::AlignCenter);
    r.sample->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    r.sample->setAutoFillBackground(true);
    r.sample->setMinimumSize(96, 24);
    r.sample->setAccessibleName(plainLabel + QStringLiteral(" sample"));
    r.btnColor = new QPushButton(QStringLiteral("Modify background colour"), grpColours);
    r.btnColor->setObjectName(QStringLiteral("btn") + p.name + QStringLiteral("Color"));
    r.btnColor->setAccessibleName(QStringLiteral("Modify background colour of ") + plainLabel);
    r.btnColor->setToolTip(r.btnColor->accessibleName());
    r.btnColor->setAutoDefault(false);
    r.btnText = new QPushButton(QStringLiteral("Modify text colour"), grpColours);
    r.btnText->setObjectName(QStringLiteral("btn") + p.name + QStringLiteral("ColorText"));
    r.btnText->setAccessibleName(QStringLiteral("Modify text colour of ") + plainLabel);
    r.btnText->setToolTip(r.btnText->accessibleName());
    r.btnText->setAutoDefault(false);
    r.label->setBuddy(r.btnColor);  // the label names the buttons for screen readers

    const int row = static_cast<int>(i);
    grid->addWidget(r.label, row, 0);
    grid->addWidget(r.sample, row, 1);
    grid->addWidget(r.btnColor, row, 2);
    grid->addWidget(r.btnText, row, 3);
    const ColourPair pair = p.pair;
    connect(r.btnColor, &QPushButton::clicked, this, [this, pair] { ModifyColour(pair, false); });
    connect(r.btnText, &QPushButton::clicked, this, [this, pair] { ModifyColour(pair, true); });
  }
  grid->setColumnStretch(1, 1);

  btnDefault = new QPushButton(QStringLiteral("Default"), this);
  btnDefault->setObjectName(QStringLiteral("btnDefault"));
  btnDefault->setAutoDefault(false);
  btnOK = new QPushButton(QStringLiteral("OK"), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setDefault(true);
  btnClose = new QPushButton(QStringLiteral("&Close"), this);
  btnClose->setObjectName(QStringLiteral("btnClose"));
  btnClose->setAutoDefault(false);
  btnApply = new QPushButton(QStringLiteral("&Apply"), this);
  btnApply->setObjectName(QStringLiteral("btnApply"));
  btnApply->setAutoDefault(false);
  btnApply->setEnabled(false);

  auto* checks = new QVBoxLayout;
  checks->setSpacing(4);
  checks->addWidget(chkRefreshOnEachBall);
  checks->addWidget(chkAustralian);
  checks->addWidget(chkReminder);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btnDefault);
  buttons->addStretch(1);
  for (QPushButton* b : {btnOK, btnClose, btnApply}) {
    b->setMinimumWidth(80);
    buttons->addWidget(b);
  }

  auto* main = new QVBoxLayout(this);
  main->setContentsMargins(12, 12, 12, 12);
  main->setSpacing(10);
  main->addLayout(checks);
  main->addWidget(grpColours);
  main->addLayout(buttons);
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  // Top to bottom, then the buttons in the order they read.
  QWidget* order[3 + 2 * kColourPairCount + 4];
  size_t n = 0;
  order[n++] = chkRefreshOnEachBall;
  order[n++] = chkAustralian;
  order[n++] = chkReminder;
  for (const ColourRow& r : rows) {
    order[n++] = r.btnColor;
    order[n++] = r.btnText;
  }
  for (QPushButton* b : {btnDefault, btnOK, btnClose, btnApply}) order[n++] = b;
  for (size_t i = 1; i < n; ++i) setTabOrder(order[i - 1], order[i]);

  connect(btnOK, &QPushButton::clicked, this, &TfrmMaintainPreferences::btnOKClick);
  connect(btnClose, &QPushButton::clicked, this, &TfrmMaintainPreferences::btnCloseClick);
  connect(btnApply, &QPushButton::clicked, this, &TfrmMaintainPreferences::btnApplyClick);
  connect(btnDefault, &QPushButton::clicked, this, &TfrmMaintainPreferences::btnDefaultClick);
  connect(chkRefreshOnEachBall, &QCheckBox::toggled, this, [this](bool on) {
    editor_.setRefreshOnEachBall(on);
    changed();
  });
  connect(chkAustralian, &QCheckBox::toggled, this, [this](bool on) {
    editor_.setAustralian(on);
    changed();
  });
  connect(chkReminder, &QCheckBox::toggled, this, [this](bool on) {
    editor_.setReminder(on);
    changed();
  });

  // Opening: the row's values into the controls, the row into edit.
  editor_.Open();
  colours_ = editor_.values().colours;
  showChecks();
  for (size_t i = 0; i < rows.size(); ++i) paintSample(i);
}

TfrmMaintainPreferences::~TfrmMaintainPreferences() = default;

void TfrmMaintainPreferences::showChecks() {
  const PreferenceValues v = editor_.values();
  const QSignalBlocker b1(chkRefreshOnEachBall), b2(chkAustralian), b3(chkReminder);
  chkRefreshOnEachBall->setChecked(v.blRefreshOnEachBall);
  chkAustralian->setChecked(v.blAustralian);
  chkReminder->setChecked(v.blReminder);
}

void TfrmMaintainPreferences::paintSample(size_t i) {
  QLabel* s = rows[i].sample;
  QPalette pal = s->palette();
  pal.setColor(QPalette::Window, colorFromStored(colours_[i].color));
  pal.setColor(QPalette::WindowText, colorFromStored(colours_[i].text));
  s->setPalette(pal);
}

void TfrmMaintainPreferences::changed() { btnApply->setEnabled(true); }

void TfrmMaintainPreferences::ModifyColour(ColourPair pair, bool text) {
  const size_t i = static_cast<size_t>(pair);
  int& stored = text ? colours_[i].text : colours_[i].color;
  const QColor chosen = chooseColour(colorFromStored(stored),
                                     text ? QStringLiteral("Modify text colour") : QStringLiteral("Modify background colour"),
                                     this);
  if (!chosen.isValid()) return;  // cancelled
  stored = storedFromColor(chosen);
  paintSample(i);
  changed();
}

void TfrmMaintainPreferences::btnDefaultClick() {
  colours_ = defaultColours();
  for (size_t i = 0; i < rows.size(); ++i) paintSample(i);
  changed();
}

bool TfrmMaintainPreferences::Save() {
  if (!editor_.Save(colours_)) {
    // The row went back to its stored values; the check boxes say so. The samples keep the
    // user's colours for another try.
    showChecks();
    return false;
  }
  btnApply->setEnabled(false);
  return true;
}

void TfrmMaintainPreferences::btnOKClick() {
  if (Save()) accept();
}

void TfrmMaintainPreferences::btnCloseClick() { reject(); }

void TfrmMaintainPreferences::btnApplyClick() { Save(); }

void TfrmMaintainPreferences::done(int r) {
  // However the window closes, an edit not saved is dropped.
  editor_.Close();
  QDialog::done(r);
}

}  // namespace th
