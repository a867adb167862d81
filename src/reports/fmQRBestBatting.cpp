#include "reports/fmQRBestBatting.h"

namespace th {

bool TfrmQRBestBatting::Fill(TdfmCricket& dm, const SeasonReportHeading& heading, int rfClub, const QList<int>& matches,
                             BattingOrder order, const ReportProgress& progress) {
  std::vector<InningsFigures> innings;
  if (!ReadMatchesInnings(dm, matches, innings, progress)) return false;
  rows_ = BattingSeason(innings, rfClub, order);
  document_ = BestBattingDocument(heading, rows_, order);
  return true;
}

}  // namespace th
