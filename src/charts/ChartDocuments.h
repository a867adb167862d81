#pragma once
// The printed charts as documents of the shared report renderer: the wagon wheels with their
// legend, statistics, record and strip, and the overs chart, each a landscape A4 page drawn as
// vectors. The print forms preview them; the command line writes them as PDF or PNG.
#include <QString>

#include <utility>
#include <vector>

#include "charts/ChartSpec.h"
#include "charts/WagonWheel.h"
#include "print/ReportRenderer.h"
#include "scorecard/MatchDetails.h"

namespace th {

struct WagonWheelPrint {
  bool bowler = false;
  QString playerName;
  TMatchDetails details;
  WheelColours colours;
  WheelSeries wheel;
  ChartSpec strip;
  QString oversBowled;  // bowler: the "Overs Bowled:" text
};

// The statistics as printed: caption and value, in order.
std::vector<std::pair<QString, QString>> WheelStatisticsLines(const WagonWheelPrint& p);

ReportDocument WagonWheelDocument(const WagonWheelPrint& p);
ReportDocument OversChartDocument(const ChartSpec& chart, const TMatchDetails& details);

// The header lines both forms start with.
QStringList ChartHeaderLines(const TMatchDetails& d, bool withDurationAndRunRate);

}  // namespace th
