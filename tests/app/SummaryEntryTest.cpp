// The summary innings window opened through the main window's New Over on a summary innings:
// what it saves comes back as the summary card.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QTimeEdit>

#include "MainWindowFixture.h"
#include "scorecard/ScorecardModel.h"
#include "scorecard/fmInningsSummary.h"

namespace th::test {
namespace {

class SummaryEntry : public MainWindowTest {};

TEST_F(SummaryEntry, NewOverOnASummaryInningsEntersItAndTheCardShowsIt) {
  const StandardMatch m = fb.standardMatch();
  const int innings = fb.inningsWithSides(m, {.summary = true}).innings;
  start();
  openInnings(m.season, m.grade, m.match, innings);
  ASSERT_TRUE(display().Summary());
  prompter.clear();

  const TDateTime day = encodeDate(2024, 1, 13);
  auto ran = whenModal<TfrmInningsSummary>([&](TfrmInningsSummary& s) {
    s.dtInningsEndDate->setDate(toQDate(day));
    s.dtInningsEndTime->setTime(QTime(15, 0));
    s.pgSummary->setCurrentIndex(1);
    s.btnBattersEdit->click();
    s.dtDateIn->setDate(toQDate(day));
    s.dtTimeIn->setTime(QTime(10, 0));
    type(s.txRuns, "31");
    type(s.txBalls, "40");
    type(s.tx4s, "3");
    s.btnBattersPost->click();
    s.pgSummary->setCurrentIndex(2);
    type(s.txOvers, "6.2");
    type(s.txBowlerRuns, "31");
    s.btnBowlersPost->click();
    EXPECT_TRUE(s.btnApplyClick());
    s.btnClose->click();
  });
  QAction* newOver = action("mnuNewOver");
  ASSERT_TRUE(newOver->isEnabled());
  newOver->trigger();
  processEvents();
  ASSERT_TRUE(*ran);
  EXPECT_EQ(prompter.texts(), QStringList{"This innings is Valid and will be included in all reports"});
  const ScorecardModel& card = display().Model();
  EXPECT_TRUE(card.summary);
  EXPECT_EQ(card.total.runs, 31);
  EXPECT_EQ(card.batting.at(0).total, "31");
  EXPECT_EQ(card.bowling.at(0).over, "6.2");
  EXPECT_EQ(db.scalar(QStringLiteral("select blDraft from INNINGS where rfInnings = %1").arg(innings)).asInt(), 0);
}

}  // namespace
}  // namespace th::test
