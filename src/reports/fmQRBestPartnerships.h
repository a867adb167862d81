#pragma once
// Every partnership of a club's batting innings, largest first.
#include "reports/ReportDocuments.h"
#include "reports/fmReportForm.h"

namespace th {

class TdfmCricket;

class TfrmQRBestPartnerships : public TReportForm {
 public:
  bool Fill(TdfmCricket& dm, const SeasonReportHeading& heading, int rfClub, const QList<int>& matches,
            const ReportProgress& progress = {});
  QString ReportTitle() const override { return QStringLiteral("Batting Partnerships"); }
  const std::vector<PartnershipRow>& rows() const { return rows_; }

 private:
  std::vector<PartnershipRow> rows_;
};

}  // namespace th
