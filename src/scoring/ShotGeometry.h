#pragma once
// Where a shot lies on the field picture: shared by ball entry and the wagon wheels, so a shot
// is drawn where it was clicked.
#include <QPoint>
#include <QString>
#include <vector>

namespace th {

// The point of a shot at `angle` degrees with `power` percent on a picture of radius `radius`
// around `centre`: length = radius * power div 100; angle 0 is to the batsman's left, 90 towards
// the bowler, 180 to his right, 270 behind him. Halves round to even.
QPoint ShotOffset(QPoint centre, int angle, int power, int radius);
// A point at `length` pixels from the centre at `angle` degrees (the same geometry).
QPoint PointAt(QPoint centre, double angle, double length);

// The ball-entry picture: 150 x 150 logical pixels scaled by dots per inch / 96.
struct ShotClick {
  int angle = 0;
  int power = 0;
};
// Direction and power of a click at (x, y) on the picture at `dpi` dots per inch. A click on the
// centre itself has no direction: angle 0, power 0.
ShotClick ShotOfClick(int x, int y, double dpi);
// The scale of the picture's pixel constants.
double PictureScale(double dpi);
int Scaled(int pixels, double dpi);

}  // namespace th

namespace th {

// What the field picture draws, in its own pixels (everything scaled by dots per inch / 96).
struct FieldPicture {
  enum class ShotColour { Yellow, Blue, Red };
  QPoint centre;
  int radius = 0;             // R = min(width, height) / 2 - trunc(15 * s)
  QPoint circleTopLeft;       // (W/2 - R + 3, H/2 - R + 3)
  QPoint circleBottomRight;   // (W/2 + R - 2, H/2 + R - 2)
  QPoint axisEnds[4];         // the dotted lines to 0, 90, 180 and 270 degrees, length R - 2
  QPoint shotEnd;             // the shot, length power * (R - 2) / 100
  ShotColour shotColour = ShotColour::Yellow;
  // The stance labels at 135 % of R: text and where it stands (empty for an unknown stance).
  struct Label {
    QString text;
    QPoint at;
  };
  std::vector<Label> labels;
  QString stanceText;  // "Right Handed", "Left Handed", or empty
};
FieldPicture FieldPictureOf(int width, int height, double dpi, int angle, int power, const QString& stance);

}  // namespace th
