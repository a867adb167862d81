#include "reports/fmQRPlayerBowlingStats.h"

#include "reports/ReportChoices.h"

namespace th {

bool TfrmQRPlayerBowlingStats::Fill(TdfmCricket& dm, int rfPlayer, const QString& playerName, const QString& matches,
                                    const ReportProgress& progress) {
  std::vector<InningsFigures> innings;
  if (!ReadMatchesInnings(dm, MatchKeysOf(matches), innings, progress)) return false;
  figures_ = PlayerBowlingStats(innings, rfPlayer);
  document_ = PlayerBowlingDocument(playerName, figures_, PlayerPicture(dm, rfPlayer));
  return true;
}

}  // namespace th
