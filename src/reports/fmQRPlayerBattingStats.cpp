#include "reports/fmQRPlayerBattingStats.h"

#include "reports/ReportChoices.h"

namespace th {

bool TfrmQRPlayerBattingStats::Fill(TdfmCricket& dm, int rfPlayer, const QString& playerName, int allGrades,
                                    const QString& matches, const ReportProgress& progress) {
  std::vector<InningsFigures> innings;
  if (!ReadMatchesInnings(dm, MatchKeysOf(matches), innings, progress)) return false;
  figures_ = PlayerBattingStats(innings, rfPlayer, ReadDismissalTexts(dm));
  document_ = PlayerBattingDocument(playerName, figures_, allGrades == 1, ReadDismissalTexts(dm, true), PlayerPicture(dm, rfPlayer));
  return true;
}

}  // namespace th
