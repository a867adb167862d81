// Where the ball window opens: docked beside the card (over the navigator and the overs list,
// which the scorer does not need during an over), its controls stacked to fit that strip, so the
// batting card, the bowling analysis and the ball entry are all in view on a laptop's screen. A
// window the scorer moves elsewhere opens there again, in this run and the next; moved back onto
// its docked place it docks again.
#include <QBoxLayout>
#include <QGuiApplication>
#include <QGridLayout>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "data/Settings.h"
#include "scoring/fmBall.h"

namespace th {

namespace {

// The user setting: empty while docked, "x,y" where the scorer left the window.
const QString kBallPosition = QStringLiteral("BallPosition");
// Left within this many pixels of its docked place, the window counts as docked.
constexpr int kSnap = 40;

std::optional<QPoint> gPosition;

std::optional<QPoint> storedPosition() {
  const QStringList xy = Settings::read(Hive::User, kBallPosition).split(u',');
  bool okX = false, okY = false;
  if (xy.size() != 2) return std::nullopt;
  const QPoint p(xy[0].trimmed().toInt(&okX), xy[1].trimmed().toInt(&okY));
  if (!okX || !okY) return std::nullopt;
  return p;
}

}  // namespace

std::optional<QPoint> TfrmBall::RememberedPosition() { return gPosition; }

void TfrmBall::place() {
  const std::optional<QPoint> left = gPosition ? gPosition : storedPosition();
  const QRect area = DockArea ? DockArea() : QRect();
  if (!left && area.isValid()) {
    dock(area);
  } else if (left && QGuiApplication::screenAt(*left + QPoint(kSnap, kSnap))) {
    // Where the scorer put it, as long as that is still on a screen.
    move(*left);
  } else if (QScreen* sc = screen()) {
    move(sc->availableGeometry().center() - rect().center());
  }
  placedAt_ = pos();
}

void TfrmBall::dock(const QRect& area) {
  docked_ = true;
  // Stacked: the batsmen and bowler above the runs with the field beside them (stacked too, the
  // window would not fit a laptop's 768 pixels and would hide the over's balls); the buttons in
  // rows of four.
  if (layTop_ && layTop_->count() == 5) {
    QLayoutItem* people = layTop_->takeAt(0);
    delete layTop_->takeAt(0);  // the spacing between the groups
    QLayoutItem* runs = layTop_->takeAt(0);
    delete layTop_->takeAt(0);
    QLayoutItem* field = layTop_->takeAt(0);
    layTop_->setDirection(QBoxLayout::TopToBottom);
    auto* side = new QHBoxLayout;
    for (QLayoutItem* item : {runs, field}) {
      QLayout* l = item->layout();
      l->setParent(nullptr);
      side->addLayout(l);
    }
    QLayout* p = people->layout();
    p->setParent(nullptr);
    layTop_->addLayout(p);
    layTop_->addLayout(side);
  }
  if (layButtons_) {
    QList<QWidget*> buttons;
    for (int i = 0; i < layButtons_->count(); ++i)
      if (QWidget* w = layButtons_->itemAt(i)->widget()) buttons << w;
    while (QLayoutItem* item = layButtons_->takeAt(0)) delete item;
    auto* rows = new QGridLayout;
    for (int i = 0; i < buttons.size(); ++i) rows->addWidget(buttons[i], i / 4, i % 4);
    layButtons_->addLayout(rows);
  }
  layout()->activate();
  // The frame's title bar lies above the client area the window manager places.
  const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
  const QSize need = minimumSizeHint();
  QRect client(area.left(), area.top() + title, std::max(area.width(), need.width()),
               std::max(area.height() - title, need.height()));
  if (QScreen* sc = QGuiApplication::screenAt(area.center())) {
    const QRect avail = sc->availableGeometry();
    if (client.bottom() > avail.bottom()) client.moveBottom(avail.bottom());
    if (client.top() < avail.top() + title) client.setTop(avail.top() + title);
  }
  setGeometry(client);
  dockedAt_ = client;
}

void TfrmBall::rememberPlace() {
  const QRect area = DockArea ? DockArea() : QRect();
  const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
  const QPoint dockAt = docked_ ? dockedAt_.topLeft() : area.topLeft() + QPoint(0, title);
  const bool moved = (pos() - placedAt_).manhattanLength() > kSnap * 2;
  // Not moved, or put back within a few pixels of its docked place: it docks next time (a window
  // that opened where it was left stays there).
  if ((!moved && !gPosition && !storedPosition()) ||
      ((docked_ || area.isValid()) && (geometry().topLeft() - dockAt).manhattanLength() <= kSnap * 2)) {
    gPosition.reset();
    Settings::write(Hive::User, kBallPosition, QString());
    return;
  }
  if (!moved) return;
  gPosition = pos();
  Settings::write(Hive::User, kBallPosition, QString::number(gPosition->x()) + u',' + QString::number(gPosition->y()));
}

}  // namespace th
