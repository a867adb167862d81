// A rain-affected chase scored ball by ball through the ball window: the stoppage is recorded in
// the Event window opened from it, and after every ball the card shows the par score so far and
// the revised target.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QLabel>
#include <QSpinBox>
#include <QTableWidget>

#include "MainWindowFixture.h"
#include "data/dmCricket.h"
#include "scoring/Dls.h"
#include "scoring/fmBall.h"
#include "scoring/fmDlsCalculator.h"
#include "scoring/fmInningsBallEvent.h"

namespace th::test {
namespace {

class DlsChase : public MainWindowTest {};

TEST_F(DlsChase, TheCardFollowsTheParScoreAfterEveryBallOnceRainHasCutTheChase) {
  MatchTypeRow type;
  type.brief = QStringLiteral("LO40");
  type.maxOvers = 40;
  type.maxOversPerBowler = 8;
  const StandardMatch sm = fb.standardMatch(type);
  // Team 1: 200 in 40 overs (five singles and a dot an over).
  const auto [first, bat1, bowl1] = fb.inningsWithSides(sm);
  for (int o = 1; o <= 40; ++o) {
    const int over = fb.over(first, o, true);
    for (int b = 1; b <= 6; ++b)
      fb.ball(over, {.batter = bat1[(o + b) % 2], .nonStriker = bat1[(o + b + 1) % 2], .bowler = bowl1[o % 5],
                     .runs = b == 1 ? 0 : 1});
  }
  const auto [second, bat2, bowl2] = fb.inningsWithSides(sm, {.battingTeam = sm.opposition.team, .targetScore = 200, .targetOvers = 40});
  start();
  openInnings(sm.season, sm.grade, sm.match, second);
  display().Refresh(first, 1);
  display().Refresh(second, 1);

  // The chase: a single off every ball but the first of each over; wickets at 9.6 and 19.6.
  // After 20 overs, two down, rain: the chase is cut to 30 overs.
  // By hand: R1 = 89.3 (40 overs); R2 = 89.3 - (52.4 - 30.8) = 67.7 (20 and 10 overs left, two
  // down); par = 200 x 67.7 / 89.3 = 151.6, so 152 to win in 30 overs.
  const DlsMatch expected{40, 200, 0, 0, {{2, 120, 2, 180}}, kDlsG50Club};
  int striker = bat2[0], nonStriker = bat2[1], nextIn = 2, wickets = 0, balls = 0;
  TDateTime clock = encodeDate(2024, 1, 13) + 14.0 / 24;
  QStringList seen;
  for (int o = 1; o <= 30; ++o) {
    prompter.answers.clear();
    auto ran = whenModal<TfrmBall>([&](TfrmBall& f) {
      for (int b = 1; b <= 6; ++b) {
        clock += 40.0 / kSecondsPerDay;
        f.entry().Now = [t = clock] { return t; };
        Dataset& row = f.entry().Balls();
        const bool out = (o == 10 || o == 20) && b == 6;
        row.setField(QStringLiteral("rfTeamPlayer_Batter"), Value(striker));
        row.setField(QStringLiteral("rfTeamPlayer_NotOutBatter"), Value(nonStriker));
        row.setField(QStringLiteral("inRuns"), Value(b == 1 || out ? 0 : 1));
        row.setField(QStringLiteral("rfDismissal"), Value(out ? 1 : 0));
        {
          QSignalBlocker block(f.chkStrikerOut);
          f.chkStrikerOut->setChecked(out);
        }
        f.btnSave->click();
        ASSERT_TRUE(prompter.texts(ScriptedPrompter::Kind::Error).isEmpty()) << prompter.texts().join(u'|').toStdString();
        ++balls;
        if (out) {
          ++wickets;
          striker = bat2[nextIn++];
        } else if (b != 1) {
          std::swap(striker, nonStriker);
        }
        const QString dls = display().Model().status[spDls].text;
        if (balls <= 120) {
          EXPECT_EQ(dls, QString()) << "no rain yet, ball " << balls;
        } else if (balls == 180) {
          // The revised 30 overs bowled: 148 for 2 against the par of 151.
          EXPECT_EQ(dls, display().Model().work.home + QStringLiteral(" won by 3 runs (DLS method)"));
        } else {
          EXPECT_EQ(dls, QStringLiteral("DLS par: %1; target 152 in 30 overs").arg(DlsParAt(expected, balls, wickets)))
              << "ball " << balls;
        }
        seen << dls;
      }
      if (o == 20) {
        // Rain after 20.0, two down: the Event window from the ball window records it.
        auto recorded = whenModal<TfrmInningsBallEvent>([&](TfrmInningsBallEvent& e) {
          e.cbEvent->setCurrentIndex(e.cbEvent->findText(QStringLiteral("Rain Delay")));
          ASSERT_TRUE(e.txRevisedOvers->isVisibleTo(&e));
          e.txRevisedOvers->setValue(30);
          e.btnSave->click();
        });
        // Browse leaves the next ball's entry; the Event button acts on the last ball saved.
        f.btnUndo->click();
        f.btnEvent->click();
        EXPECT_TRUE(*recorded);
        // 89.3 - 21.6 - 30.8 (10 overs left, two down) = 36.9 used: 200 x 36.9 / 89.3 = 82.6.
        EXPECT_EQ(display().Model().status[spDls].text, QStringLiteral("DLS par: 82; target 152 in 30 overs"));
      }
      std::swap(striker, nonStriker);
    });
    w->windows.BallEntry(second, 0, QString(), bowl2[o % 5]);
    ASSERT_TRUE(*ran) << "over " << o;
    if (HasFailure()) return;
  }
  // 30 overs: 5 a over less the two wicket balls = 148 for 2, four short of the target.
  EXPECT_EQ(display().Model().total.runs, 148);
  // The lead is against the par score, not Team 1's 200.
  EXPECT_TRUE(display().Model().status[spLead].text.endsWith(QStringLiteral(" trails by 3 runs")))
      << display().Model().status[spLead].text.toStdString();
  Query stored(db.conn(), QStringLiteral("select inTargetScore, inTargetOvers from INNINGS where rfInnings = %1").arg(second));
  stored.open();
  EXPECT_EQ(stored.field(QStringLiteral("inTargetScore")).asInt(), 151);  // the score to pass
  EXPECT_EQ(stored.field(QStringLiteral("inTargetOvers")).asInt(), 30);
  // The ball before the last of the revised innings: the par all but the last ball's resources.
  EXPECT_EQ(seen[seen.size() - 2], QStringLiteral("DLS par: %1; target 152 in 30 overs").arg(DlsParAt(expected, 179, 2)));
}

// The what-if window answers from its controls alone and says why when it cannot.
TEST_F(DlsChase, TheWhatIfWindowAnswersAsTheScorerTypes) {
  TfrmDlsCalculator frm;
  frm.show();
  type(frm.txTeam1Overs, QString());
  frm.txOvers->setValue(40);
  frm.txScore->setValue(220);
  frm.btnAddStoppage->click();
  ASSERT_EQ(frm.grdStoppages->rowCount(), 1);
  const QStringList cells = {"2", "25.4", "5", "36"};
  for (int c = 0; c < 4; ++c) frm.grdStoppages->item(0, c)->setText(cells[c]);
  type(frm.txAtOvers, QStringLiteral("30"));
  frm.txAtWickets->setValue(5);
  EXPECT_EQ(frm.lblResult->text(), QStringLiteral("Team 1 resources: 89.3%\nTeam 2 resources: 83.4%\nPar score: 205\n"
                                                  "Target: 206 in 36 overs\nDLS par: 161"));
  frm.grdStoppages->item(0, 3)->setText(QStringLiteral("20"));
  EXPECT_EQ(frm.lblResult->text(), QStringLiteral("A stoppage's revised overs are fewer than the overs already bowled"));
  frm.btnRemoveStoppage->click();
  EXPECT_TRUE(frm.lblResult->text().startsWith(QStringLiteral("Team 1 resources: 89.3%\nTeam 2 resources: 89.3%")));
}

}  // namespace
}  // namespace th::test
