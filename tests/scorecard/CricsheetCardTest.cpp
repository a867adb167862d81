// Real matches stored by the program's Cricsheet import, each innings' card checked figure by
// figure against the figures the loader worked out from the match file itself.
#include <gtest/gtest.h>

#include <algorithm>

#include "clock/CalendarDb.h"
#include "data/dmCricket.h"
#include "scorecard/ScorecardEngine.h"
#include "scoring/InningsEnd.h"
#include "scoring/Notation.h"
#include "support/Cricsheet.h"
#include "support/FixtureBuilder.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"

using namespace th;
using namespace th::test;

namespace {

QString joined(const std::vector<int>& strokes) {
  QStringList l;
  for (int s : strokes) l << QString::number(s);
  return l.join(u' ');
}

class CricsheetCard : public ::testing::TestWithParam<const char*> {};

TEST_P(CricsheetCard, EveryFigureOfEveryInningsMatchesTheMatchFile) {
  TestDb db;
  FixtureBuilder fb(db.conn());
  const CricsheetMatch match = loadCricsheet(fb, cricsheetFile(QString::fromLatin1(GetParam())));
  ASSERT_FALSE(match.innings.empty());

  ScriptedPrompter prompter;
  TdfmCricket dm(prompter);
  dm.Connect(db.path());
  CalendarDb calendar(dm);
  ScorecardEngine engine(dm, calendar);
  QHash<int, QString> descriptions;
  for (int code = 1; code <= 13; ++code)
    descriptions[code] = db.scalar(QStringLiteral("select txDescription from DISMISSAL where rfDismissal = %1").arg(code)).asString();
  const bool aus = db.scalar("select blAustralian from CONTROLRECORD").asFlag();

  for (const CardInnings& inn : match.innings) {
    SCOPED_TRACE(QStringLiteral("innings %1 of %2").arg(inn.inningsNo).arg(inn.team).toStdString());
    ASSERT_TRUE(engine.LayOutInnings(inn.innings));
    engine.RefreshScorecard(inn.innings, 1);
    const ScorecardModel& card = engine.model();
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.texts().join(" | ").toStdString();

    EXPECT_EQ(card.total.runs, inn.total);
    EXPECT_EQ(card.total.wickets, inn.wickets);
    EXPECT_EQ(card.total.text, totalWicketsText(inn.wickets, 11, aus));
    EXPECT_EQ(card.extras[exByes].total, inn.extras.byes);
    EXPECT_EQ(card.extras[exLegByes].total, inn.extras.legByes);
    EXPECT_EQ(card.extras[exWides].total, inn.extras.wides);
    EXPECT_EQ(card.extras[exNoBalls].total, inn.extras.noBalls);
    EXPECT_EQ(card.extras[exPenalty].total, inn.extras.penalties);
    EXPECT_EQ(card.work.legalBalls, inn.legalBalls);
    EXPECT_EQ(card.status[spRunRate].text, " Run Rate: " + formatFixed2(inn.total * 6.0 / inn.legalBalls));
    // The file has no clock: no duration, and no batsman's time in, out or minutes.
    EXPECT_EQ(card.status[spDuration].text.trimmed(), QStringLiteral("Duration:"));

    // Batting, position by position.
    ASSERT_EQ(card.batting.size(), inn.batters.size());
    int batsmenRuns = 0;
    for (size_t i = 0; i < inn.batters.size(); ++i) {
      const CardBatter& want = inn.batters[i];
      const BattingRow& got = card.batting[i];
      SCOPED_TRACE(want.name.toStdString());
      EXPECT_EQ(got.position, want.position);
      EXPECT_EQ(PlayerNameOf(got.batsman), want.name);
      EXPECT_EQ(got.batted, want.batted);
      if (!want.batted) {
        EXPECT_EQ(got.howOut, "");
        EXPECT_EQ(got.total, "");
        continue;
      }
      batsmenRuns += want.runs;
      EXPECT_EQ(got.total, QString::number(want.runs));
      EXPECT_EQ(got.ballsFaced, QString::number(want.balls));
      EXPECT_EQ(got.sr, want.balls > 0 ? formatFixed2(want.runs * 100.0 / want.balls) : QString());
      EXPECT_EQ(got.runsAsScored, joined(want.strokes) + (want.out ? " >>" : ""));
      QString howOut = want.dismissal ? descriptions.value(want.dismissal) : QStringLiteral("Not Out");
      if (namesFielder(want.dismissal) && !want.fielder.isEmpty())
        howOut += want.dismissal == Dismissal::Caught && want.fielder == want.bowler
                      ? QStringLiteral(" and Bowled")
                      : " by " + want.fielder + (want.fielderSubstitute ? "(Sub)" : "");
      EXPECT_EQ(got.howOut, howOut);
      EXPECT_EQ(got.bowler, want.bowler.isEmpty() ? QString() : want.bowler);
      EXPECT_EQ(got.in, QString());
      EXPECT_EQ(got.out, QString());
      EXPECT_EQ(got.mins, QString());
    }
    EXPECT_EQ(batsmenRuns + inn.extras.total(), inn.total);

    // Bowling: every bowler who bowled, on his row of the bowling order.
    for (const CardBowler& want : inn.bowlers) {
      SCOPED_TRACE(want.name.toStdString());
      ASSERT_GE(want.position, 1);
      const BowlingRow& got = card.bowling.at(static_cast<size_t>(want.position - 1));
      EXPECT_EQ(got.name, want.name);
      EXPECT_EQ(got.over, want.overs());
      EXPECT_EQ(got.maidens, QString::number(want.maidens));
      EXPECT_EQ(got.runs, QString::number(want.runs));
      EXPECT_EQ(got.wickets, QString::number(want.wickets));
      EXPECT_EQ(got.wides, QString::number(want.wides));
      EXPECT_EQ(got.noBalls, QString::number(want.noBalls));
      EXPECT_EQ(got.economy, want.totalBalls() > 0 ? formatFixed2(want.runs * 6.0 / want.totalBalls()) : QString());
      // His last over ends with his figures for the innings.
      ASSERT_FALSE(got.overCells.isEmpty());
      EXPECT_TRUE(got.overCells.last().endsWith(" [" + figuresText(want.wickets, want.runs, aus) + "]"))
          << got.overCells.last().toStdString();
    }
    int bowled = 0;
    for (const BowlingRow& b : card.bowling) bowled += b.bowled ? 1 : 0;
    EXPECT_EQ(bowled, static_cast<int>(inn.bowlers.size()));

    // Fall of wickets.
    ASSERT_EQ(card.fallOfWickets.size(), inn.fallOfWickets.size());
    for (size_t k = 0; k < inn.fallOfWickets.size(); ++k) {
      const CardWicket& want = inn.fallOfWickets[k];
      const FallOfWicketColumn& got = card.fallOfWickets[k];
      EXPECT_EQ(got.heading, scoreForText(want.score, want.wicket, aus));
      EXPECT_EQ(got.outgoing, want.batter);
      EXPECT_EQ(got.notOut, want.partner + "(" + QString::number(want.partnerRuns) + ")");
    }

    // Overs table: one row per over, ending on the total.
    ASSERT_EQ(static_cast<int>(card.overs.size()), inn.overRows);
    EXPECT_EQ(card.overs.back().score, scoreSlashText(inn.total, inn.wickets, aus));
    int overRuns = 0;
    for (const OverRow& o : card.overs) overRuns += o.runs;
    EXPECT_EQ(overRuns, inn.total);

    EXPECT_EQ(db.scalar(QStringLiteral("select inScore from INNINGS where rfInnings = %1").arg(inn.innings)).asInt(), inn.total);
  }
  dm.Disconnect();
}

INSTANTIATE_TEST_SUITE_P(Matches, CricsheetCard,
                         ::testing::Values("odi_2003_wc_aus_v_sl_centurion.json", "odi_2019_wc_final_eng_v_nz.json",
                                           "test_2002_aus_v_eng_mcg.json", "wc2007/wc2007_01_wi_v_pak_sabina_park.json",
                                           "wc2007/wc2007_07_ned_v_sa_st_kitts.json", "wc2007/wc2007_08_ban_v_ind_port_of_spain.json",
                                           "wc2007/wc2007_09_ire_v_pak_sabina_park.json", "wc2007/wc2007_final_aus_v_sl_bridgetown.json",
                                           "wc2007/wc2007_sf1_nz_v_sl_sabina_park.json", "wc2007/wc2007_sf2_aus_v_sa_st_lucia.json"),
                         [](const auto& info) {
                           const std::string name = std::string(info.param).substr(std::string(info.param).find('/') + 1);
                           return name.substr(0, name.find('.'));
                         });

// The lead of the last innings of a four-innings match counts both innings of each side.
TEST(CricsheetCardLead, TheLastInningsOfATestCountsBothInningsOfEachSide) {
  TestDb db;
  FixtureBuilder fb(db.conn());
  const CricsheetMatch match = loadCricsheet(fb, cricsheetFile("test_2002_aus_v_eng_mcg.json"));
  ASSERT_EQ(match.innings.size(), 4u);
  ScriptedPrompter prompter;
  TdfmCricket dm(prompter);
  dm.Connect(db.path());
  CalendarDb calendar(dm);
  ScorecardEngine engine(dm, calendar);
  for (const CardInnings& inn : match.innings) {
    engine.LayOutInnings(inn.innings);
    engine.RefreshScorecard(inn.innings, 1);
  }
  const CardInnings& first = match.innings[0];
  const CardInnings& last = match.innings[3];
  ASSERT_EQ(first.team, last.team);
  const int lead = first.total + last.total - match.innings[1].total - match.innings[2].total;
  // Australia's 551 and 107 against England's 270 and 387.
  ASSERT_EQ(lead, 1);
  EXPECT_EQ(engine.model().status[spLead].text, last.team + " leads by 1 run");
  // Not a limited-overs match: no required rate, no projection.
  EXPECT_EQ(engine.model().status[spRequiredRate].text, "");
  EXPECT_EQ(engine.model().status[spProjected].text, "");
  dm.Disconnect();
}

// The status texts of innings as a scorer sees them at the end (or with the last balls not yet
// bowled): a super over is compared with the other super over only, has one over and shows no
// projected scores; an innings that is over shows no required rate and no projections.
TEST(CricsheetCardLead, SuperOversAndFinishedChasesShowOnlyWhatIsStillToPlayFor) {
  const struct {
    const char* file;
    size_t innings;
    int ballsLeftOut;  // the innings' last rows taken away first
    QString lead, required, projected;
  } cases[] = {
      // The 2019 final: 241 each, then 15 each in the super overs.
      {"odi_2019_wc_final_eng_v_nz.json", 1, 0, "Scores are level", "", ""},
      {"odi_2019_wc_final_eng_v_nz.json", 2, 0, "Scores are level", "", ""},
      {"odi_2019_wc_final_eng_v_nz.json", 3, 0, "Scores are level", "", ""},
      // New Zealand's super over after a wide, 2, 6 and 2: 11 from three balls, 16 to win.
      {"odi_2019_wc_final_eng_v_nz.json", 3, 3, "New Zealand trails by 4 runs", "Required run rate: 10.00 (5 runs from 3 balls)",
       ""},
      // Australia passed South Africa's 149 with 111 balls to spare.
      {"wc2007/wc2007_sf2_aus_v_sa_st_lucia.json", 1, 0, "Australia leads by 4 runs", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " innings " + std::to_string(c.innings + 1) + " less " + std::to_string(c.ballsLeftOut));
    TestDb db;
    FixtureBuilder fb(db.conn());
    const CricsheetMatch match = loadCricsheet(fb, cricsheetFile(QString::fromLatin1(c.file)));
    ScriptedPrompter prompter;
    TdfmCricket dm(prompter);
    dm.Connect(db.path());
    CalendarDb calendar(dm);
    ScorecardEngine engine(dm, calendar);
    for (const CardInnings& inn : match.innings) {
      engine.LayOutInnings(inn.innings);
      engine.RefreshScorecard(inn.innings, 1);
    }
    const int key = match.innings.at(c.innings).innings;
    if (c.ballsLeftOut > 0) {
      Query last(db.conn(), QStringLiteral("select B.rfBall from BALL B join \"OVER\" O on O.rfOver = B.rfOver "
                                           "where O.rfInnings = %1 order by O.inOver desc, B.inBallNo desc").arg(key));
      last.open();
      for (int i = 0; i < c.ballsLeftOut; ++i)
        db.exec(QStringLiteral("delete from BALL where rfBall = %1").arg(last.fieldAt(i, QStringLiteral("RFBALL")).asInt()));
      // Still being played: no state yet, the over not completed.
      db.exec(QStringLiteral("update INNINGS set rfInningsState = null where rfInnings = %1").arg(key));
      db.exec(QStringLiteral("update \"OVER\" set blCompleted = 0 where rfInnings = %1 and inOver = "
                             "(select max(inOver) from \"OVER\" where rfInnings = %1)").arg(key));
    }
    engine.LayOutInnings(key);
    engine.RefreshScorecard(key, 1);
    EXPECT_EQ(engine.model().status[spLead].text, c.lead);
    EXPECT_EQ(engine.model().status[spRequiredRate].text, c.required);
    EXPECT_EQ(engine.model().status[spProjected].text, c.projected);
    dm.Disconnect();
  }
}

// Sri Lanka's 223 of 2003: nine wickets and Jayasuriya retired hurt, not back. The innings is
// over once the last wicket falls, before it is closed as the scorer has it then (no state yet)
// and after (All Out, as imported): the ball window says so, and the card asks no rate of it.
TEST(CricsheetCardLead, AnInningsAllOutWithABatsmanRetiredHurtIsOverBeforeItIsClosed) {
  TestDb db;
  FixtureBuilder fb(db.conn());
  const CricsheetMatch match = loadCricsheet(fb, cricsheetFile("odi_2003_wc_aus_v_sl_centurion.json"));
  ASSERT_EQ(match.innings.size(), 2u);
  const CardInnings& sl = match.innings[1];
  ASSERT_EQ(sl.total, 223);
  ASSERT_EQ(sl.wickets, 9);
  ScriptedPrompter prompter;
  TdfmCricket dm(prompter);
  dm.Connect(db.path());
  CalendarDb calendar(dm);
  ScorecardEngine engine(dm, calendar);
  MatchRules rules;
  rules.inMaxOvers = 50;
  rules.blLimitedOvers = true;
  const int allOut = db.scalar(QStringLiteral("select rfInningsState from INNINGS where rfInnings = %1").arg(sl.innings)).asInt();
  for (const bool closed : {false, true}) {
    SCOPED_TRACE(closed ? "closed All Out" : "not closed yet");
    db.exec(QStringLiteral("update INNINGS set rfInningsState = %1 where rfInnings = %2")
                .arg(closed ? QString::number(allOut) : QStringLiteral("null"))
                .arg(sl.innings));
    db.conn().commitRetaining();
    for (const CardInnings& inn : match.innings) {
      engine.LayOutInnings(inn.innings);
      engine.RefreshScorecard(inn.innings, 1);
    }
    const ScorecardModel& card = engine.model();
    EXPECT_EQ(card.status[spLead].text, "Sri Lanka trails by 96 runs");
    EXPECT_EQ(card.status[spRequiredRate].text, "");
    EXPECT_EQ(card.status[spProjected].text, "");
    const InningsEnd end = ReadInningsEnd(dm, sl.innings, rules, static_cast<int>(sl.batters.size()), false);
    EXPECT_EQ(end.kind, InningsEndKind::AllOut);
    EXPECT_EQ(end.text, "All out for 223 - the innings is over");
  }
  dm.Disconnect();
}

}  // namespace

// The engine's cards against the scorecards as published, not against figures derived from the
// same file: a fault shared by the loader and the engine shows here.
TEST(PublishedScorecards, TheEnginesCardsShowThePublishedFigures) {
  struct Total {
    const char* file;
    int inningsNo, runs, wickets;
  };
  const Total totals[] = {
      {"odi_2003_wc_aus_v_sl_centurion.json", 1, 319, 5},
      {"odi_2003_wc_aus_v_sl_centurion.json", 2, 223, 9},  // all out with a batsman retired hurt
      {"odi_2019_wc_final_eng_v_nz.json", 1, 241, 8},
      {"odi_2019_wc_final_eng_v_nz.json", 2, 241, 10},
      {"odi_2019_wc_final_eng_v_nz.json", 3, 15, 0},
      {"odi_2019_wc_final_eng_v_nz.json", 4, 15, 1},
      {"test_2002_aus_v_eng_mcg.json", 1, 551, 6},
      {"test_2002_aus_v_eng_mcg.json", 2, 270, 10},
      {"test_2002_aus_v_eng_mcg.json", 3, 387, 10},
      {"test_2002_aus_v_eng_mcg.json", 4, 107, 5},
  };
  struct Batter {
    const char* file;
    int inningsNo;
    const char* name;
    const char* runs;
    const char* balls;
  };
  const Batter batters[] = {
      {"odi_2003_wc_aus_v_sl_centurion.json", 2, "PA de Silva", "92", "94"},
      {"odi_2019_wc_final_eng_v_nz.json", 1, "HM Nicholls", "55", "77"},
      {"odi_2019_wc_final_eng_v_nz.json", 2, "BA Stokes", "84", "98"},
      {"odi_2019_wc_final_eng_v_nz.json", 2, "JC Buttler", "59", "60"},
      {"test_2002_aus_v_eng_mcg.json", 1, "JL Langer", "250", "407"},
      {"test_2002_aus_v_eng_mcg.json", 3, "MP Vaughan", "145", nullptr},
  };
  struct Bowler {
    const char* file;
    int inningsNo;
    const char* name;
    const char* overs;
    const char* runs;
    const char* wickets;
  };
  const Bowler bowlers[] = {
      {"odi_2003_wc_aus_v_sl_centurion.json", 2, "B Lee", "10", "52", "3"},
      {"odi_2019_wc_final_eng_v_nz.json", 1, "LE Plunkett", "10", "42", "3"},
      {"odi_2019_wc_final_eng_v_nz.json", 1, "CR Woakes", "9", "37", "3"},
      {"test_2002_aus_v_eng_mcg.json", 2, "JN Gillespie", "16.3", "25", "4"},
  };

  for (const char* file : {"odi_2003_wc_aus_v_sl_centurion.json", "odi_2019_wc_final_eng_v_nz.json", "test_2002_aus_v_eng_mcg.json"}) {
    SCOPED_TRACE(file);
    TestDb db;
    FixtureBuilder fb(db.conn());
    const CricsheetMatch match = loadCricsheet(fb, cricsheetFile(QString::fromLatin1(file)));
    ScriptedPrompter prompter;
    TdfmCricket dm(prompter);
    dm.Connect(db.path());
    CalendarDb calendar(dm);
    ScorecardEngine engine(dm, calendar);
    int checked = 0;
    for (const CardInnings& inn : match.innings) {
      SCOPED_TRACE(inn.inningsNo);
      ASSERT_TRUE(engine.LayOutInnings(inn.innings));
      engine.RefreshScorecard(inn.innings, 1);
      const ScorecardModel& card = engine.model();
      for (const Total& t : totals)
        if (QLatin1String(t.file) == QLatin1String(file) && t.inningsNo == inn.inningsNo) {
          EXPECT_EQ(card.total.runs, t.runs);
          EXPECT_EQ(card.total.wickets, t.wickets);
          ++checked;
        }
      for (const Batter& b : batters) {
        if (QLatin1String(b.file) != QLatin1String(file) || b.inningsNo != inn.inningsNo) continue;
        auto row = std::find_if(card.batting.begin(), card.batting.end(),
                                [&](const BattingRow& r) { return PlayerNameOf(r.batsman) == QLatin1String(b.name); });
        ASSERT_NE(row, card.batting.end()) << b.name;
        EXPECT_EQ(row->total, QLatin1String(b.runs)) << b.name;
        if (b.balls) EXPECT_EQ(row->ballsFaced, QLatin1String(b.balls)) << b.name;
        ++checked;
      }
      for (const Bowler& b : bowlers) {
        if (QLatin1String(b.file) != QLatin1String(file) || b.inningsNo != inn.inningsNo) continue;
        auto row = std::find_if(card.bowling.begin(), card.bowling.end(),
                                [&](const BowlingRow& r) { return PlayerNameOf(r.bowler) == QLatin1String(b.name); });
        ASSERT_NE(row, card.bowling.end()) << b.name;
        EXPECT_EQ(row->over, QLatin1String(b.overs)) << b.name;
        EXPECT_EQ(row->runs, QLatin1String(b.runs)) << b.name;
        EXPECT_EQ(row->wickets, QLatin1String(b.wickets)) << b.name;
        ++checked;
      }
    }
    EXPECT_GT(checked, 0);
  }
}
