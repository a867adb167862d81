#include "scorecard/fmCongratulations.h"

#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace th {

namespace {
constexpr int kStars = 150;
constexpr double kSpeed = 0.02;  // depth gained per step
QPointer<TfrmCongratulations> gShowing;
}  // namespace

// ---------------------------------------------------------------------------------------------
TStarField::TStarField(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(false);
  stars_.resize(kStars);
  for (Star& s : stars_) place(s, true);
}

void TStarField::place(Star& s, bool anywhere) {
  auto unit = [this] {
    seed_ = seed_ * 1103515245u + 12345u;
    return static_cast<double>((seed_ >> 8) & 0xFFFF) / 65535.0;
  };
  s.x = unit() * 2.0 - 1.0;
  s.y = unit() * 2.0 - 1.0;
  s.z = anywhere ? 0.05 + unit() * 0.95 : 1.0;
}

void TStarField::Advance() {
  for (Star& s : stars_) {
    s.z -= kSpeed;
    if (s.z <= 0.02) place(s, false);
  }
  update();
}

void TStarField::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  const double cx = width() / 2.0, cy = height() / 2.0;
  for (const Star& s : stars_) {
    const double px = cx + s.x / s.z * cx * 0.5;
    const double py = cy + s.y / s.z * cy * 0.5;
    if (px < 0 || py < 0 || px >= width() || py >= height()) continue;
    const int shade = static_cast<int>(255 * (1.0 - s.z * 0.8));
    const double size = 1.0 + (1.0 - s.z) * 2.5;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(shade, shade, shade));
    p.drawEllipse(QPointF(px, py), size / 2, size / 2);
  }
}

// ---------------------------------------------------------------------------------------------
TfrmCongratulations::TfrmCongratulations(const QString& message, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus) {
  setWindowTitle(QStringLiteral("Congratulations"));
  // Shown over whatever the scorer is typing into, and never in its way: no modality, no focus.
  setModal(false);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  resize(520, 320);

  StarField = new TStarField(this);
  StarField->setObjectName(QStringLiteral("StarField"));
  lblMessage = new QLabel(message, StarField);
  lblMessage->setObjectName(QStringLiteral("lblMessage"));
  lblMessage->setAlignment(Qt::AlignCenter);
  lblMessage->setWordWrap(true);
  QFont f = lblMessage->font();
  f.setPointSize(20);
  f.setBold(true);
  lblMessage->setFont(f);
  auto* inner = new QVBoxLayout(StarField);
  inner->addWidget(lblMessage);

  btnClose = new QPushButton(QStringLiteral("&Close"), this);
  btnClose->setObjectName(QStringLiteral("btnClose"));
  btnClose->setFocusPolicy(Qt::NoFocus);  // a click closes it; no key reaches it
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 6);
  outer->addWidget(StarField, 1);
  outer->addWidget(btnClose, 0, Qt::AlignHCenter);

  tmrColour = new QTimer(this);
  tmrColour->setObjectName(QStringLiteral("tmrColour"));
  tmrColour->setInterval(50);
  tmrBlink = new QTimer(this);
  tmrBlink->setObjectName(QStringLiteral("tmrBlink"));
  tmrBlink->setInterval(100);
  connect(tmrColour, &QTimer::timeout, this, &TfrmCongratulations::tmrColourTimer);
  connect(tmrBlink, &QTimer::timeout, this, &TfrmCongratulations::tmrBlinkTimer);
  connect(btnClose, &QPushButton::clicked, this, &TfrmCongratulations::btnCloseClick);
  connect(this, &QDialog::finished, this, [this] {
    tmrColour->stop();
    tmrBlink->stop();
  });

  colour_ = ColourOfTick(0);
  paintMessage();
}

void TfrmCongratulations::Congratulate(const QString& message, QWidget* parent) {
  if (gShowing && gShowing->isVisible()) {
    gShowing->restart(message);
    return;
  }
  // While a modal window is open (the ball window), only its own children take clicks.
  if (QWidget* modal = QApplication::activeModalWidget()) parent = modal;
  auto* w = new TfrmCongratulations(message, parent);
  w->setAttribute(Qt::WA_DeleteOnClose);
  gShowing = w;
  w->returnTo_ = QApplication::activeWindow();
  w->returnFocus_ = QApplication::focusWidget();
  w->show();
}

bool TfrmCongratulations::event(QEvent* e) {
  // A window system that activates every new window anyway: the keyboard goes straight back to
  // the window that had it.
  if (e->type() == QEvent::WindowActivate && returnTo_ && returnTo_ != this) {
    QPointer<QWidget> focus = returnFocus_;
    returnTo_->activateWindow();
    if (focus) focus->setFocus(Qt::ActiveWindowFocusReason);
  }
  return QDialog::event(e);
}

TfrmCongratulations* TfrmCongratulations::Showing() { return gShowing && gShowing->isVisible() ? gShowing.data() : nullptr; }

void TfrmCongratulations::restart(const QString& message) {
  lblMessage->setText(message);
  ticks_ = 0;
  blinkOn_ = true;
  colour_ = ColourOfTick(0);
  paintMessage();
}

QColor TfrmCongratulations::ColourOfTick(int tick) {
  // maroon, white, red, silver, green, blue, lime, aqua
  static const QColor colours[8] = {QColor(128, 0, 0),     QColor(255, 255, 255), QColor(255, 0, 0), QColor(192, 192, 192),
                                    QColor(0, 128, 0),     QColor(0, 0, 255),     QColor(0, 255, 0), QColor(0, 255, 255)};
  return colours[((tick % 8) + 8) % 8];
}

void TfrmCongratulations::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect desk = screen->availableGeometry();
    move(desk.center() - rect().center());
  }
  ticks_ = 0;
  tmrColour->start();
  tmrBlink->start();
}

void TfrmCongratulations::tmrColourTimer() {
  ++ticks_;
  colour_ = ColourOfTick(ticks_);
  paintMessage();
  StarField->Advance();
  if (ticks_ >= kCloseTick) {
    tmrColour->stop();
    tmrBlink->stop();
    accept();
  }
}

void TfrmCongratulations::tmrBlinkTimer() {
  blinkOn_ = !blinkOn_;
  paintMessage();
}

void TfrmCongratulations::btnCloseClick() { accept(); }

void TfrmCongratulations::paintMessage() {
  QPalette pal = lblMessage->palette();
  QColor c = colour_;
  if (!blinkOn_) c.setAlpha(0);
  pal.setColor(QPalette::WindowText, c);
  lblMessage->setPalette(pal);
}

}  // namespace th
