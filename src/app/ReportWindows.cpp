#include "app/ReportWindows.h"

#include "app/ScorecardDisplay.h"
#include "app/fmMain.h"
#include "data/Prompter.h"
#include "data/dmCricket.h"
#include "reports/fmBestPerformance.h"
#include "reports/fmPlayerPerformance.h"
#include "reports/fmQRPlayerBattingStats.h"
#include "reports/fmQRPlayerBowlingStats.h"
#include "reports/fmQRScoreCard.h"

namespace th {

namespace {

// A report read from the database: a failure reaches the user as a message, never the loop.
template <typename Fn>
void guarded(Prompter& prompter, Fn fn) {
  try {
    fn();
  } catch (const DatabaseError& e) {
    prompter.error(QStringLiteral("The report could not be read - ") + e.message());
  }
}

}  // namespace

void HandReportWindows(TfrmMain& main, Prompter& prompter) {
  TfrmMain* m = &main;
  Prompter* p = &prompter;
  main.windows.ScoreCard = [m, p](const TMatchDetails& details) {
    TfrmQRScoreCard report;
    report.Fill(m->display()->Model(), details);
    report.Preview(m, &m->printer(), p);
  };
  main.windows.PerformanceAnalysis = [m, p](int rfGrade) {
    guarded(*p, [&] {
      auto* dialog = new TfrmBestPerformance(*m->dfmCricket(), *p, rfGrade, &m->printer(), m);
      dialog->exec();
    });
  };
  main.windows.PlayerStatistics = [m, p]() {
    guarded(*p, [&] {
      auto* dialog = new TfrmPlayerPerformance(*m->dfmCricket(), *p, &m->printer(), m);
      dialog->exec();
    });
  };
  main.windows.BattingStatistics = [m, p](int rfPlayer, const QString& name, const QString& matches) {
    guarded(*p, [&] {
      TfrmQRPlayerBattingStats report;
      // From the card every grade is taken: no running average.
      if (ReadUnderProgress(m, [&](const ReportProgress& cb) { return report.Fill(*m->dfmCricket(), rfPlayer, name, 1, matches, cb); }))
        report.Preview(m, &m->printer(), p);
    });
  };
  main.windows.BowlingStatistics = [m, p](int rfPlayer, const QString& name, const QString& matches) {
    guarded(*p, [&] {
      TfrmQRPlayerBowlingStats report;
      if (ReadUnderProgress(m, [&](const ReportProgress& cb) { return report.Fill(*m->dfmCricket(), rfPlayer, name, matches, cb); }))
        report.Preview(m, &m->printer(), p);
    });
  };
}

}  // namespace th
