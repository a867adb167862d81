#include "reports/fmQRBestPartnerships.h"

namespace th {

bool TfrmQRBestPartnerships::Fill(TdfmCricket& dm, const SeasonReportHeading& heading, int rfClub, const QList<int>& matches,
                                  const ReportProgress& progress) {
  std::vector<InningsFigures> innings;
  if (!ReadMatchesInnings(dm, matches, innings, progress)) return false;
  rows_ = PartnershipsSeason(innings, rfClub);
  document_ = BestPartnershipsDocument(heading, rows_);
  return true;
}

}  // namespace th
