#pragma once
// Where a shot lands on a field picture: the one piece of geometry the ball-entry window and the
// wagon wheels share, so that a stroke clicked in is drawn where it was clicked.
#include <QPoint>

namespace th {

// The point of a shot of `angle` degrees and `power` percent on a field of `radius` about
// `centre`. The length is radius × power div 100 (whole pixels); angle 0 points to the batsman's
// left, 90 up towards the bowler, 180 to his right and 270 behind him. Offsets round to the
// nearest pixel, halves to even.
QPoint ShotOffset(int angle, int power, int radius, QPoint centre);

}  // namespace th
