#include "reports/fmQRBestBowling.h"

namespace th {

bool TfrmQRBestBowling::Fill(TdfmCricket& dm, const SeasonReportHeading& heading, int rfClub, const QList<int>& matches,
                             BowlingOrder order, bool australian, const ReportProgress& progress) {
  std::vector<InningsFigures> innings;
  if (!ReadMatchesInnings(dm, matches, innings, progress)) return false;
  rows_ = BowlingSeason(innings, rfClub, order);
  document_ = BestBowlingDocument(heading, rows_, order, australian);
  return true;
}

}  // namespace th
