// An innings entered as a summary: the card comes from the stored figures, not from rows.
#include <gtest/gtest.h>

#include "scorecard/CardFixture.h"
#include "scoring/Delivery.h"

using namespace th;
using namespace th::test;

namespace {

struct Batsman {
  int runs, balls, code, fielder, bowler, wicketNo, fow, partner, partnerRuns;
};

}  // namespace

TEST(ScorecardSummary, TheCardComesFromTheStoredFigures) {
  CardFixture f;
  f.db.exec(QStringLiteral("update INNINGS set blSummary = 1, dtInningsEnd = '2024-01-13 12:00', inByes = 1, "
                           "inLegByes = 2, inWides = 0, inNoBalls = 1, inPenalties = 1 where rfInnings = %1").arg(f.innings));
  const int sub = f.fb.inningsPlayer(f.innings, f.m.opposition.team, f.fb.player("Sam", "Sub"), {.substitute = true});
  const int x = f.bowl[0], y = f.bowl[1];
  // Wickets in the order of inWicketNo, the second and third out of batting order; the retired
  // batsman (code 12) is no wicket.
  const Batsman batsmen[11] = {
      {5, 10, Dismissal::Caught, y, x, 1, 10, 1, 5},       {10, 12, Dismissal::Bowled, 0, x, 3, 30, 3, 20},
      {7, 9, Dismissal::RunOut, sub, y, 2, 20, 1, 3},      {52, 40, Dismissal::Retired, 0, 0, 0, 0, 0, 0},
      {3, 6, Dismissal::Caught, y, y, 4, 40, 5, 2},        {8, 11, Dismissal::Lbw, 0, x, 5, 50, 6, 1},
      {0, 0, Dismissal::Lbw, 0, x, 6, 55, 7, 0},           {9, 14, Dismissal::Lbw, 0, x, 7, 70, 8, 4},
      {6, 7, Dismissal::Lbw, 0, x, 8, 80, 9, 2},           {4, 5, Dismissal::Lbw, 0, x, 9, 90, 10, 0},
      {1, 2, Dismissal::Bowled, 0, y, 10, 100, 9, 4},
  };
  for (int i = 0; i < 11; ++i) {
    const Batsman& b = batsmen[i];
    auto key = [&](int k) { return k ? QString::number(k) : QStringLiteral("null"); };
    f.db.exec(QStringLiteral("update TEAMPLAYER set dtTimeIn_Summary = '2024-01-13 10:%1', dtTimeOut_Summary = '2024-01-13 11:%1', "
                             "inRunsScored = %2, inBallsFaced = %3, rfDismissal = %4, rfTeamPlayer_Fielder = %5, "
                             "rfTeamPlayer_Bowler = %6, inWicketNo = %7, inFOW = %8, rfTeamPlayer_NotOut_Batter = %9, "
                             "inRunsScored_NotOut_Batter = %10 where rfTeamPlayer = %11")
                  .arg(i * 5, 2, 10, QLatin1Char('0'))
                  .arg(b.runs).arg(b.balls).arg(b.code).arg(key(b.fielder)).arg(key(b.bowler))
                  .arg(b.wicketNo ? QString::number(b.wicketNo) : QStringLiteral("null")).arg(b.fow)
                  .arg(b.partner ? QString::number(f.bat[static_cast<size_t>(b.partner)]) : QStringLiteral("null"))
                  .arg(b.partnerRuns).arg(f.bat[static_cast<size_t>(i)]));
  }
  f.db.exec(QStringLiteral("update TEAMPLAYER set ftOvers = 4.3, inMaidens = 1, inWides = 2, inNoBalls = 1, inRuns = 27 "
                           "where rfTeamPlayer = %1").arg(x));
  f.db.exec(QStringLiteral("update TEAMPLAYER set ftOvers = 5, inMaidens = 0, inWides = 0, inNoBalls = 0, inRuns = 30 "
                           "where rfTeamPlayer = %1").arg(y));

  QStringList windows;
  f.connect();
  f.engine->onCongratulate = [&](const QString& t) { windows << t; };
  const ScorecardModel& card = f.show(1);
  EXPECT_TRUE(card.summary);
  EXPECT_TRUE(f.prompter.shown.isEmpty()) << f.prompter.texts().join(" | ").toStdString();

  EXPECT_EQ(batterRow(card, 0).howOut, "Caught by P02 South1");
  EXPECT_EQ(batterRow(card, 0).bowler, "P01 South1");
  EXPECT_EQ(batterRow(card, 0).sr, "50.00");
  EXPECT_EQ(batterRow(card, 1).howOut, "Bowled");
  EXPECT_EQ(batterRow(card, 2).howOut, "Run Out by Sam Sub(Sub)");
  EXPECT_EQ(batterRow(card, 2).bowler, "P02 South1");  // every code shows the bowler named
  EXPECT_EQ(batterRow(card, 3).howOut, "Retired Not Out");
  EXPECT_EQ(batterRow(card, 4).howOut, "Caught and Bowled");
  EXPECT_EQ(batterRow(card, 6).ballsFaced, "0");
  EXPECT_EQ(batterRow(card, 6).sr, "");
  EXPECT_EQ(batterRow(card, 3).total, "52");
  EXPECT_EQ(batterRow(card, 0).in, "10:00");
  EXPECT_EQ(batterRow(card, 0).out, "11:00");
  EXPECT_EQ(batterRow(card, 0).mins, "61");
  EXPECT_EQ(batterRow(card, 0).runsAsScored, "");

  const int extras[exCount] = {1, 2, 0, 1, 1};
  for (int k = 0; k < exCount; ++k) {
    EXPECT_EQ(card.extras[k].total, extras[k]);
    EXPECT_EQ(card.extras[k].text, "");
  }
  EXPECT_EQ(card.total.runs, 110);
  EXPECT_EQ(card.total.wickets, 10);
  EXPECT_EQ(card.total.text, " All Out ");

  ASSERT_EQ(card.fallOfWickets.size(), 10u);
  EXPECT_EQ(card.fallOfWickets[0].heading, "1 for 10");
  EXPECT_EQ(card.fallOfWickets[0].outgoing, "P01 North1");
  EXPECT_EQ(card.fallOfWickets[0].notOut, "P02 North1(5)");
  EXPECT_EQ(card.fallOfWickets[1].heading, "2 for 20");
  EXPECT_EQ(card.fallOfWickets[1].outgoing, "P03 North1");
  EXPECT_EQ(card.fallOfWickets[2].heading, "3 for 30");
  EXPECT_EQ(card.fallOfWickets[2].outgoing, "P02 North1");
  EXPECT_EQ(card.fallOfWickets[3].outgoing, "P05 North1");  // the retired batsman takes no column
  EXPECT_EQ(card.fallOfWickets[9].heading, "10 for 100");

  EXPECT_EQ(bowlerRow(card, 0).over, "4.3");
  EXPECT_EQ(bowlerRow(card, 0).balls, 27);
  EXPECT_EQ(bowlerRow(card, 0).economy, "6.00");
  EXPECT_EQ(bowlerRow(card, 0).maidens, "1");
  EXPECT_EQ(bowlerRow(card, 0).wides, "2");
  EXPECT_EQ(bowlerRow(card, 0).wickets, "7");
  EXPECT_EQ(bowlerRow(card, 1).over, "5");
  EXPECT_EQ(bowlerRow(card, 1).wickets, "2");  // the run out is no bowler's
  EXPECT_EQ(bowlerRow(card, 1).economy, "6.00");
  EXPECT_FALSE(bowlerRow(card, 2).bowled);
  EXPECT_EQ(bowlerRow(card, 2).over, "");
  for (const BowlingRow& b : card.bowling) EXPECT_TRUE(b.overCells.isEmpty());

  EXPECT_TRUE(card.overs.empty());
  EXPECT_EQ(card.status[spRunRate].text, " Run Rate: 11.58");
  EXPECT_EQ(card.status[spDuration].text, " Duration: 121 minutes");
  EXPECT_EQ(card.status[spLead].text, "");
  EXPECT_EQ(card.status[spRequiredRate].text, "");
  EXPECT_EQ(card.status[spProjected].text, "");
  // A summary congratulates nobody and writes nothing.
  EXPECT_TRUE(windows.isEmpty());
  EXPECT_TRUE(card.writes.isEmpty());
  EXPECT_EQ(f.db.scalar(QStringLiteral("select inScore from INNINGS where rfInnings = %1").arg(f.innings)).asInt(), 0);
  // Overs as stored, a single-precision float: the balls come from the overs and the balls over.
  struct Overs {
    const char* stored;
    int balls;
  };
  for (const Overs& o : {Overs{"4.1", 25}, Overs{"4.2", 26}, Overs{"1.3", 9}, Overs{"9.5", 59}, Overs{"4.3", 27}}) {
    f.db.exec(QStringLiteral("update TEAMPLAYER set ftOvers = %1 where rfTeamPlayer = %2").arg(o.stored).arg(x));
    const ScorecardModel& again = f.show(0);
    EXPECT_EQ(bowlerRow(again, 0).balls, o.balls) << o.stored;
    EXPECT_EQ(bowlerRow(again, 0).over, o.stored);
  }

  // qryBatters is back in batting order.
  EXPECT_EQ(f.dm->qryBatters.fieldAt(0, "rfTeamPlayer").asInt(), f.bat[0]);
  EXPECT_TRUE(f.dm->qryBatters.sql().contains("order by tp.inBattingPos"));
}
