#pragma once
// One player's bowling innings with group totals and charts.
#include "reports/ReportDocuments.h"
#include "reports/fmReportForm.h"

namespace th {

class TdfmCricket;

class TfrmQRPlayerBowlingStats : public TReportForm {
 public:
  bool Fill(TdfmCricket& dm, int rfPlayer, const QString& playerName, const QString& matches, const ReportProgress& progress = {});
  QString ReportTitle() const override { return QStringLiteral("Player Bowling Statistics"); }
  const PlayerBowling& figures() const { return figures_; }

 private:
  PlayerBowling figures_;
};

}  // namespace th
