#include "scoring/ShotOffset.h"

#include <cmath>
#include <numbers>

namespace th {

QPoint ShotOffset(int angle, int power, int radius, QPoint centre) {
  const int length = radius * power / 100;
  const double a = angle * std::numbers::pi / 180.0;
  // nearbyint rounds halves to even in the default rounding mode.
  const int dx = static_cast<int>(std::nearbyint(std::cos(a) * length));
  const int dy = static_cast<int>(std::nearbyint(std::sin(a) * length));
  return QPoint(centre.x() - dx, centre.y() - dy);
}

}  // namespace th
