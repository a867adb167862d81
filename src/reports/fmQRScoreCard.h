#pragma once
// The printed score card of the innings on show, from the card the main window shows.
#include "reports/fmReportForm.h"
#include "scorecard/ScorecardModel.h"
#include "scorecard/MatchDetails.h"

namespace th {

class TfrmQRScoreCard : public TReportForm {
 public:
  void Fill(const ScorecardModel& card, const TMatchDetails& details);
  QString ReportTitle() const override { return QStringLiteral("Score Card"); }
};

}  // namespace th
