#pragma once
// The season bowling of a club: averages or wicket aggregates.
#include "reports/ReportDocuments.h"
#include "reports/fmReportForm.h"

namespace th {

class TdfmCricket;

class TfrmQRBestBowling : public TReportForm {
 public:
  bool Fill(TdfmCricket& dm, const SeasonReportHeading& heading, int rfClub, const QList<int>& matches, BowlingOrder order,
            bool australian, const ReportProgress& progress = {});
  QString ReportTitle() const override { return QStringLiteral("Bowling Performance"); }
  const std::vector<BowlingSeasonRow>& rows() const { return rows_; }

 private:
  std::vector<BowlingSeasonRow> rows_;
};

}  // namespace th
