#include "scoring/ShotGeometry.h"

#include <algorithm>
#include <cmath>

namespace th {

namespace {
constexpr double kPi = 3.14159265358979323846;
int roundEven(double v) { return static_cast<int>(std::nearbyint(v)); }
}  // namespace

QPoint PointAt(QPoint centre, double angle, double length) {
  const double a = angle * kPi / 180.0;
  return {centre.x() - roundEven(length * std::cos(a)), centre.y() - roundEven(length * std::sin(a))};
}

QPoint ShotOffset(QPoint centre, int angle, int power, int radius) {
  const int length = radius * power / 100;
  return PointAt(centre, angle, length);
}

double PictureScale(double dpi) { return dpi > 0 ? dpi / 96.0 : 1.0; }

int Scaled(int pixels, double dpi) { return roundEven(pixels * PictureScale(dpi)); }

ShotClick ShotOfClick(int x, int y, double dpi) {
  const int c = Scaled(62, dpi);
  const int dx = x - Scaled(13, dpi) - c;
  const int dy = y - Scaled(13, dpi) - c;
  const double d = std::sqrt(double(dx) * dx + double(dy) * dy);
  ShotClick s;
  if (d == 0 || c == 0) return s;
  s.power = roundEven(100.0 * d / c);
  s.angle = roundEven(std::acos(-dx / d) * 180.0 / kPi);
  if (dy > 0) s.angle = 360 - s.angle;
  return s;
}

}  // namespace th

namespace th {

FieldPicture FieldPictureOf(int width, int height, double dpi, int angle, int power, const QString& stance) {
  FieldPicture p;
  const double sc = PictureScale(dpi);
  p.centre = QPoint(width / 2, height / 2);
  p.radius = std::min(width, height) / 2 - static_cast<int>(15 * sc);
  const int r = p.radius;
  p.circleTopLeft = QPoint(width / 2 - r + 3, height / 2 - r + 3);
  p.circleBottomRight = QPoint(width / 2 + r - 2, height / 2 + r - 2);
  for (int i = 0; i < 4; ++i) p.axisEnds[i] = PointAt(p.centre, 90.0 * i, r - 2);
  p.shotEnd = PointAt(p.centre, angle, power * (r - 2) / 100);
  p.shotColour = power > 100 ? FieldPicture::ShotColour::Red
                             : power == 100 ? FieldPicture::ShotColour::Blue : FieldPicture::ShotColour::Yellow;
  const double at = 1.35 * r;
  auto label = [&](const char* text, double a) {
    QPoint pt = PointAt(p.centre, a, at);
    // The labels right of the vertical stand further left so they stay on the picture.
    if (a == 120.0 || a == 310.0) pt.rx() -= Scaled(10, dpi);
    p.labels.push_back({QString::fromLatin1(text), pt});
  };
  if (stance == QStringLiteral("R")) {
    label("On", 60);
    label("Off", 120);
    label("3rd Man", 250);
    label("Fine Leg", 310);
    p.stanceText = QStringLiteral("Right Handed");
  } else if (stance == QStringLiteral("L")) {
    label("Off", 60);
    label("On", 120);
    label("Fine Leg", 250);
    label("3rd Man", 310);
    p.stanceText = QStringLiteral("Left Handed");
  }
  return p;
}

}  // namespace th
