#pragma once
// One player's batting innings with group totals and charts.
#include "reports/ReportDocuments.h"
#include "reports/fmReportForm.h"

namespace th {

class TdfmCricket;

class TfrmQRPlayerBattingStats : public TReportForm {
 public:
  // matches: the keys joined by ","; allGrades 1 leaves the running average out of the chart.
  bool Fill(TdfmCricket& dm, int rfPlayer, const QString& playerName, int allGrades, const QString& matches,
            const ReportProgress& progress = {});
  QString ReportTitle() const override { return QStringLiteral("Player Batting Statistics"); }
  const PlayerBatting& figures() const { return figures_; }

 private:
  PlayerBatting figures_;
};

}  // namespace th
