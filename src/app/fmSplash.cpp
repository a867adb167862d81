#include "app/fmSplash.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QScreen>

#include "Version.h"

namespace th {

QPixmap TfrmSplash::picture(qreal dpr) {
  const QSize size(480, 300);
  QPixmap pm(size * dpr);
  pm.setDevicePixelRatio(dpr);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);

  // Evening sky over the ground.
  QLinearGradient sky(0, 0, 0, size.height());
  sky.setColorAt(0.0, QColor(18, 52, 86));
  sky.setColorAt(0.55, QColor(44, 110, 150));
  sky.setColorAt(0.56, QColor(46, 125, 50));
  sky.setColorAt(1.0, QColor(27, 94, 32));
  p.fillRect(QRect(QPoint(0, 0), size), sky);

  // The outfield's mown stripes and the pitch seen from behind the bowler's arm.
  p.save();
  p.setClipRect(QRect(0, 168, size.width(), size.height() - 168));
  for (int i = 0; i < 12; ++i) {
    p.setBrush(i % 2 ? QColor(56, 142, 60, 70) : QColor(27, 94, 32, 50));
    p.setPen(Qt::NoPen);
    QPolygonF stripe;
    stripe << QPointF(240 + (i - 6) * 18, 168) << QPointF(240 + (i - 5) * 18, 168)
           << QPointF(240 + (i - 5) * 140, 300) << QPointF(240 + (i - 6) * 140, 300);
    p.drawPolygon(stripe);
  }
  QPolygonF pitch;
  pitch << QPointF(228, 172) << QPointF(252, 172) << QPointF(300, 300) << QPointF(180, 300);
  p.setBrush(QColor(205, 180, 120));
  p.drawPolygon(pitch);
  p.setPen(QPen(QColor(250, 250, 245), 2));
  p.drawLine(QPointF(196, 268), QPointF(284, 268));  // popping crease
  p.restore();

  // Stumps and bails at the batsman's end.
  p.setPen(Qt::NoPen);
  for (int i = -1; i <= 1; ++i) {
    QLinearGradient wood(240 + i * 14 - 3, 0, 240 + i * 14 + 3, 0);
    wood.setColorAt(0, QColor(235, 222, 190));
    wood.setColorAt(1, QColor(190, 160, 110));
    p.setBrush(wood);
    p.drawRoundedRect(QRectF(240 + i * 14 - 3, 196, 6, 70), 2, 2);
  }
  p.setBrush(QColor(235, 222, 190));
  p.drawRoundedRect(QRectF(223, 192, 16, 4), 2, 2);
  p.drawRoundedRect(QRectF(241, 192, 16, 4), 2, 2);

  // A hawk gliding over the ground.
  QPainterPath hawk;
  hawk.moveTo(330, 86);
  hawk.cubicTo(350, 66, 380, 60, 410, 64);
  hawk.cubicTo(388, 70, 368, 82, 352, 96);
  hawk.lineTo(346, 104);
  hawk.lineTo(338, 96);
  hawk.cubicTo(320, 84, 296, 74, 268, 72);
  hawk.cubicTo(296, 66, 318, 72, 330, 86);
  p.save();
  p.translate(360, 150);
  p.scale(0.8, 0.8);
  p.translate(-340, -86);
  p.setBrush(QColor(20, 24, 30, 220));
  p.drawPath(hawk);
  p.restore();

  // A new ball in the foreground.
  QRadialGradient leather(QPointF(92, 230), 40, QPointF(80, 218));
  leather.setColorAt(0, QColor(230, 60, 50));
  leather.setColorAt(1, QColor(120, 10, 15));
  p.setBrush(leather);
  p.drawEllipse(QPointF(92, 232), 34, 34);
  p.setPen(QPen(QColor(250, 240, 220), 2, Qt::DashLine));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(70, 198, 44, 68), 60 * 16, 240 * 16);

  // Name and version.
  QFont title(QStringLiteral("Serif"), 40, QFont::Bold);
  title.setStyleHint(QFont::Serif);
  p.setFont(title);
  p.setPen(QColor(0, 0, 0, 90));
  p.drawText(QRect(2, 26, size.width(), 60), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Tallyhawk"));
  p.setPen(QColor(255, 248, 225));
  p.drawText(QRect(0, 24, size.width(), 60), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Tallyhawk"));
  QFont sub = title;
  sub.setPointSize(11);
  sub.setBold(false);
  sub.setItalic(true);
  p.setFont(sub);
  p.setPen(QColor(220, 232, 240));
  p.drawText(QRect(0, 84, size.width(), 24), Qt::AlignHCenter, QStringLiteral("Cricket scoring, ball by ball"));
  QFont small(QStringLiteral("Sans"), 8);
  p.setFont(small);
  p.setPen(QColor(230, 240, 230));
  p.drawText(QRect(0, size.height() - 22, size.width() - 10, 18), Qt::AlignRight | Qt::AlignVCenter,
             QStringLiteral("Version ") + QStringLiteral(TALLYHAWK_VERSION));

  p.setPen(QPen(QColor(10, 30, 50), 2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(1, 1, size.width() - 2, size.height() - 2));
  return pm;
}

QIcon TfrmSplash::icon() {
  QIcon icon;
  for (int side : {16, 32, 64, 128}) {
    QPixmap pm(side, side);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal r = side / 2.0 - 1;
    QRadialGradient leather(QPointF(side * 0.4, side * 0.35), r * 1.2);
    leather.setColorAt(0, QColor(235, 70, 55));
    leather.setColorAt(1, QColor(120, 10, 15));
    p.setPen(Qt::NoPen);
    p.setBrush(leather);
    p.drawEllipse(QPointF(side / 2.0, side / 2.0), r, r);
    p.setPen(QPen(QColor(250, 240, 220), qMax(1.0, side / 24.0)));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(side * 0.3, side * 0.05, side * 0.4, side * 0.9), 60 * 16, 240 * 16);
    icon.addPixmap(pm);
  }
  return icon;
}

TfrmSplash::TfrmSplash() : QSplashScreen(QPixmap(), Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  setPixmap(picture(screen ? screen->devicePixelRatio() : 1.0));
  setWindowTitle(QStringLiteral("Tallyhawk"));
  if (screen) move(screen->availableGeometry().center() - rect().center());
}

}  // namespace th
