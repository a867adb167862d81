#pragma once
// The wagon wheels of a batsman and of a bowler as data: every stroke with its class, the sector
// totals, the ball-by-ball record and its statistics, and the picture of the field (lines, circle,
// labels and totals with their points) for an image of a given size. The windows, the print forms
// and the command line all paint this one picture.
#include <QColor>
#include <QPoint>
#include <QSize>
#include <QString>

#include <array>
#include <optional>
#include <functional>
#include <vector>

#include "scoring/Delivery.h"

class QPainter;

namespace th {

// What a stroke was worth, which decides its colour.
enum class StrokeKind { Dot, Other, Two, Three, Four, Six };

// The colours a wheel and its strip are drawn in.
struct WheelColours {
  QColor sixes = QColor(0, 0, 255);        // blue
  QColor fours = QColor(255, 0, 0);        // red
  QColor threes = QColor(0, 128, 0);       // green
  QColor twos = QColor(0, 255, 255);       // aqua
  QColor dots = QColor(192, 192, 192);     // silver
  QColor other = QColor(128, 0, 128);      // purple
  QColor innings = QColor(0, 0, 255);      // strip: the rest of the innings (blue)
  QColor player = QColor(255, 0, 0);       // strip: this batsman or bowler (red)
  QColor of(StrokeKind kind) const;
};

// The sixteen named colours the colour boxes offer, in their usual order.
struct NamedColour {
  const char* name;
  QColor colour;
};
const std::vector<NamedColour>& NamedColours();

// ---- Classes of a stroke ----

// The colour of a batsman's line: power 100 a four, above 100 a six, else by runs off the bat.
StrokeKind BatsmanLineKind(int inRuns, int inPower);
// The batsman's record: 2 and 3 runs first, then power 100 a four, above 100 a six, other runs.
StrokeKind BatsmanRecordKind(int inRuns, int inPower);
// The bowler's deliveries are judged by power and runs off the bat like the batsman's strokes;
// a delivery that conceded runs only as extras is "other", one that conceded nothing a dot.
StrokeKind BowlerKind(const BallRow& row, int conceded);

// The angle a bowler's wheel draws: a left-hander's strokes mirrored, so that every stroke shows
// as for a right-hander (0–180 becomes 180 − angle, anything else 540 − angle).
int MirroredAngle(int angle);

// The sector (0–5) of an angle, or -1 outside 0–359. Sectors: 0–59, 60–89, 90–119, 120–179,
// 180–269, 270–359.
int SectorOf(int angle);
// The angle each sector's total is written at, and the sectors' first angles for their lines.
constexpr std::array<int, 6> kSectorTextAngle = {25, 75, 105, 155, 225, 315};
constexpr std::array<int, 6> kSectorLineAngle = {0, 60, 90, 120, 180, 270};
constexpr int kSectorTextPower = 80;

// ---- The series of one wheel ----

struct WheelStroke {
  int angle = 0;  // as drawn (mirrored for a left-hander on the bowler's wheel)
  int power = 0;  // negative: not drawn
  int value = 0;  // the batsman's runs, or the runs the bowler conceded
  int inOver = 0;
  StrokeKind kind = StrokeKind::Dot;
};

// One piece of the ball-by-ball record. `kind` colours it; `plain` pieces are black.
struct RecordToken {
  QString text;
  bool plain = true;
  StrokeKind kind = StrokeKind::Dot;
  bool bold = false;
};

struct WheelStatistics {
  int ballsFaced = 0;  // batsman
  int sixes = 0;
  int fours = 0;
  int threes = 0;
  int twos = 0;
  int other = 0;  // a sum of runs
  int dots = 0;
  int total = 0;  // the batsman's score, or the runs the bowler conceded
  int wickets = 0;  // bowler
};

struct WheelSeries {
  bool bowler = false;
  bool leftHanded = false;  // batsman's wheel of a left-hander: its labels change sides
  std::vector<WheelStroke> strokes;  // only deliveries with a recorded direction
  // Deliveries of the wheel without a direction: an imported match's have none to draw.
  int withoutDirection = 0;
  std::array<int, 6> sectorTotals{};
  std::vector<RecordToken> record;
  WheelStatistics stats;
};

// The batsman's wheel from his deliveries (WheelRows of the striker).
WheelSeries BatsmanWheel(const std::vector<BallRow>& rows, bool leftHanded);
// The bowler's wheel from his deliveries; `leftHanded` tells the stance of each row's striker.
WheelSeries BowlerWheel(const std::vector<BallRow>& rows, const MatchRules& rules,
                        const std::function<bool(int rfTeamPlayer)>& leftHanded);

// The record as plain text (the rich-text box's characters).
QString RecordText(const std::vector<RecordToken>& record);
// The record as HTML for a rich-text box, coloured as the wheel.
QString RecordHtml(const std::vector<RecordToken>& record, const WheelColours& colours);

// ---- The picture of the field ----

struct WheelGeometry {
  int width = 0;
  int height = 0;
  int R = 0;  // half the smaller side less 30 × scale
  int F = 0;  // the field circle's radius, R − 5
  QPoint centre;
};
// The geometry of an image of `size` on a screen of `scale` = pixels per inch / 96.
WheelGeometry WheelGeometryOf(QSize size, double scale);

struct WheelLine {
  QPoint from;
  QPoint to;
  QColor colour;
  int width = 1;
  bool dotted = false;
};
struct WheelText {
  QString text;
  QPoint topLeft;
  QColor colour;
  bool bold = false;
  int pointSize = 0;  // 0: the canvas font
};
struct WheelPicture {
  WheelGeometry geometry;
  std::vector<WheelLine> strokes;  // in order, width 2
  std::vector<WheelLine> sectorLines;
  WheelLine centreMark;
  std::vector<WheelText> labels;   // "On", "Off", "3rd Man", "Fine Leg"
  std::vector<WheelText> totals;   // the six sector totals
  // Set when the wheel has deliveries and none of them a direction: said instead of strokes,
  // centred on its point.
  std::optional<WheelText> noShotData;
};
// What the wheel says when none of its deliveries has a direction.
extern const QString kNoShotData;
WheelPicture WheelPictureOf(const WheelSeries& series, QSize size, double scale, const WheelColours& colours);

// Paints the picture into the painter's device, its top-left at the painter's origin. `fontPixels`
// is the canvas font's height in the painter's units (0: the painter's own font).
void PaintWheel(QPainter& painter, const WheelPicture& picture, double fontPixels = 0);

}  // namespace th
