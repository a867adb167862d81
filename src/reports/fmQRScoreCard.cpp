#include "reports/fmQRScoreCard.h"

#include "reports/ReportDocuments.h"

namespace th {

void TfrmQRScoreCard::Fill(const ScorecardModel& card, const TMatchDetails& details) { document_ = ScoreCardDocument(card, details); }

}  // namespace th
