#pragma once
// The season batting of a club: averages or aggregates.
#include "reports/ReportDocuments.h"
#include "reports/fmReportForm.h"

namespace th {

class TdfmCricket;

class TfrmQRBestBatting : public TReportForm {
 public:
  // Reads the matches' innings (false when cancelled through progress) and lays the report out.
  bool Fill(TdfmCricket& dm, const SeasonReportHeading& heading, int rfClub, const QList<int>& matches, BattingOrder order,
            const ReportProgress& progress = {});
  QString ReportTitle() const override { return QStringLiteral("Batting Performance"); }
  const std::vector<BattingSeasonRow>& rows() const { return rows_; }

 private:
  std::vector<BattingSeasonRow> rows_;
};

}  // namespace th
