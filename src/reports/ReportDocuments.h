#pragma once
// The printed reports as documents of the shared renderer, made from the rows of the report's
// computation (or, for the score card, from the card the main window shows). The report forms
// preview them, tallyhawk-cli writes them as PDF, and their detail rows are what CSV and text
// output list.
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

#include "reports/PlayerStatistics.h"
#include "print/ReportRenderer.h"
#include "reports/SeasonStatistics.h"
#include "scorecard/ScorecardModel.h"
#include "scorecard/MatchDetails.h"

namespace th {

// The heading of a performance analysis report.
struct SeasonReportHeading {
  QStringList seasons;  // up to three texts
  QString club;
  QString grade;
  QStringList matches;  // up to three texts
};

// The heading texts of a check list: "All" when every listed item is ticked, else the first three
// ticked texts, the third replaced by "More..." when more than three are ticked.
QStringList HeadingTexts(const QStringList& tickedTexts, int listedCount);

ReportDocument BestBattingDocument(const SeasonReportHeading& h, const std::vector<BattingSeasonRow>& rows, BattingOrder order);
ReportDocument BestBowlingDocument(const SeasonReportHeading& h, const std::vector<BowlingSeasonRow>& rows, BowlingOrder order,
                                   bool australian);
ReportDocument BestPartnershipsDocument(const SeasonReportHeading& h, const std::vector<PartnershipRow>& rows);

// `briefs`: DISMISSAL.txBrief by code, for the dismissals chart.
ReportDocument PlayerBattingDocument(const QString& player, const PlayerBatting& b, bool allGrades,
                                     const QHash<int, QString>& briefs, const QImage& picture = {});
ReportDocument PlayerBowlingDocument(const QString& player, const PlayerBowling& b, const QImage& picture = {});

// The score card of the innings on show, from the same model the main window's grids show.
ReportDocument ScoreCardDocument(const ScorecardModel& card, const TMatchDetails& details);

// The positions of the bowlers of an over ("Smith/Jones" -> "2/5") looked up by name in the card's
// bowling list; a name not found gives an empty position.
QString OverBowlerPositions(const ScorecardModel& card, const QString& bowlers);

// The detail rows of a document under their column titles, for spreadsheets (RFC 4180 quoting),
// and as padded text columns.
QString DocumentCsv(const ReportDocument& doc);
QString DocumentText(const ReportDocument& doc);

}  // namespace th
