// The Cricsheet loader checked against the database with plain SQL, so that a fault of the loader
// shows here and is not taken for a fault of the scorecard engine.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <map>

#include "support/Cricsheet.h"
#include "support/FixtureBuilder.h"
#include "support/TestDb.h"

using namespace th;
using namespace th::test;

namespace {

const char* const kRealMatches[] = {"odi_2003_wc_aus_v_sl_centurion.json", "odi_2019_wc_final_eng_v_nz.json",
                                    "test_2002_aus_v_eng_mcg.json"};

QString conventionsFile() { return QStringLiteral(TALLYHAWK_SOURCE_DIR "/tests/fixtures/cricsheet_conventions.json"); }

// Per innings of the file: the number of legal deliveries of each over, and all deliveries.
struct FileShape {
  std::vector<std::vector<int>> legalPerOver;
  std::vector<int> deliveries;
};

FileShape shapeOf(const QString& path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
  FileShape s;
  for (const QJsonValue& inn : QJsonDocument::fromJson(f.readAll()).object().value("innings").toArray()) {
    std::vector<int> legal;
    int all = 0;
    for (const QJsonValue& ov : inn.toObject().value("overs").toArray()) {
      int n = 0;
      for (const QJsonValue& d : ov.toObject().value("deliveries").toArray()) {
        const QJsonObject e = d.toObject().value("extras").toObject();
        if (!e.contains("wides") && !e.contains("noballs")) ++n;
        ++all;
      }
      legal.push_back(n);
    }
    s.legalPerOver.push_back(legal);
    s.deliveries.push_back(all);
  }
  return s;
}

QString inningsBalls(int innings) {
  return QStringLiteral("BALL B join OVER O on O.rfOver = B.rfOver where O.rfInnings = %1").arg(innings);
}

// A row that is an event rather than a delivery.
const char* const kEvent =
    "(coalesce(B.rfDismissal, 0) in (9, 11, 12, 13) or exists (select 1 from INNINGSEVENT E where E.rfBall = B.rfBall))";

// Figures of one innings summed from its rows by the rules of the scorebook, in SQL.
struct DbFigures {
  int total = 0, wickets = 0, byes = 0, legByes = 0, wides = 0, noBalls = 0, penalties = 0;
};

DbFigures dbFigures(TestDb& db, const CricsheetMatch& m, int innings) {
  const QString from = inningsBalls(innings);
  const int w = m.runsPerWide, n = m.runsPerNoBall;
  DbFigures f;
  const int teamPenalties =
      db.scalar(QStringLiteral("select coalesce(sum(inPenalty), 0) from INNINGSEVENT where rfInnings = %1").arg(innings)).asInt();
  f.total = db.scalar(QStringLiteral("select sum(B.inRuns + B.inByes + B.inLegBye + B.inWide * %1 + B.inNoBall * %2 + 5 * B.blPenalty) from %3")
                          .arg(w)
                          .arg(n)
                          .arg(from))
                .asInt() +
            teamPenalties;
  f.wickets = db.scalar("select count(*) from " + from + " and B.rfDismissal is not null and B.rfDismissal <> 12").asInt();
  f.wides = db.scalar(QStringLiteral("select coalesce(sum(%1 + B.inByes), 0) from %2 and B.inWide = 1").arg(w).arg(from)).asInt();
  f.noBalls = db.scalar(QStringLiteral("select coalesce(sum(%1 + B.inByes + B.inLegBye), 0) from %2 and B.inNoBall = 1").arg(n).arg(from)).asInt();
  f.byes = db.scalar("select coalesce(sum(B.inByes), 0) from " + from + " and B.inWide = 0 and B.inNoBall = 0").asInt();
  f.legByes = db.scalar("select coalesce(sum(B.inLegBye), 0) from " + from + " and B.inNoBall = 0").asInt();
  f.penalties = db.scalar("select coalesce(5 * sum(B.blPenalty), 0) from " + from).asInt() + teamPenalties;
  return f;
}

// Every figure the rows give for an innings, against the card worked out from the file.
void expectRowsMatchCard(TestDb& db, const CricsheetMatch& m, const CardInnings& c, const std::vector<int>& legalPerOver,
                         int deliveries) {
  SCOPED_TRACE(QStringLiteral("innings %1 (%2)").arg(c.inningsNo).arg(c.team).toStdString());
  const QString from = inningsBalls(c.innings);

  // One OVER per over of the file, one BALL per delivery plus the event rows.
  EXPECT_EQ(db.count("OVER", QStringLiteral("rfInnings = %1").arg(c.innings)), static_cast<int>(legalPerOver.size()));
  EXPECT_EQ(db.scalar("select count(*) from " + from).asInt(), deliveries + c.eventRows);
  EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from %1 and %2").arg(from, kEvent)).asInt(), c.eventRows);
  EXPECT_EQ(db.count("OVER", QStringLiteral("rfInnings = %1 and blCompleted = 1").arg(c.innings)), c.completedOvers);

  // Legal deliveries over by over, numbered from 1 and ball numbers running 1, 2, ... in each.
  Query q(db.conn(), QStringLiteral("select O.inOver, count(*) as N, max(B.inBallNo) as LastNo, "
                                    "sum(case when B.inWide = 0 and B.inNoBall = 0 and not %1 then 1 else 0 end) as Legal "
                                    "from %2 group by O.inOver order by O.inOver")
                         .arg(kEvent, from));
  q.open();
  ASSERT_EQ(q.recordCount(), static_cast<int>(legalPerOver.size()));
  for (int i = 0; i < q.recordCount(); ++i) {
    EXPECT_EQ(q.fieldAt(i, "INOVER").asInt(), i + 1);
    EXPECT_EQ(q.fieldAt(i, "LEGAL").asInt(), legalPerOver[static_cast<size_t>(i)]) << "over " << i + 1;
    EXPECT_EQ(q.fieldAt(i, "LASTNO").asInt(), q.fieldAt(i, "N").asInt()) << "over " << i + 1;
  }

  // Total, wickets and extras.
  const DbFigures f = dbFigures(db, m, c.innings);
  EXPECT_EQ(f.total, c.total);
  EXPECT_EQ(f.wickets, c.wickets);
  EXPECT_EQ(f.byes, c.extras.byes);
  EXPECT_EQ(f.legByes, c.extras.legByes);
  EXPECT_EQ(f.wides, c.extras.wides);
  EXPECT_EQ(f.noBalls, c.extras.noBalls);
  EXPECT_EQ(f.penalties, c.extras.penalties);
  int batterRuns = 0;
  for (const CardBatter& b : c.batters) batterRuns += b.runs;
  EXPECT_EQ(batterRuns + c.extras.total(), c.total);

  // Each batter: runs off the bat, balls faced, and how he left.
  for (const CardBatter& b : c.batters) {
    SCOPED_TRACE(b.name.toStdString());
    const QString mine = QStringLiteral("%1 and B.rfTeamPlayer_Batter = %2").arg(from).arg(b.teamPlayer);
    EXPECT_EQ(db.scalar("select coalesce(sum(B.inRuns), 0) from " + mine).asInt(), b.runs);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from %1 and B.inWide = 0 and not %2").arg(mine, kEvent)).asInt(), b.balls);
    const QString out = QStringLiteral("%1 and B.rfDismissal is not null and "
                                       "((B.blNonStrikerOut = 1 and B.rfTeamPlayer_NotOutBatter = %2) or "
                                       "(B.blNonStrikerOut = 0 and B.rfTeamPlayer_Batter = %2))")
                            .arg(from)
                            .arg(b.teamPlayer);
    EXPECT_EQ(db.scalar("select count(*) from " + out + " and B.rfDismissal <> 12").asInt(), b.out ? 1 : 0);
    if (b.out)
      EXPECT_EQ(db.scalar("select B.rfDismissal from " + out + " and B.rfDismissal <> 12").asInt(), b.dismissal);
  }

  // Each bowler: runs conceded, wides, no-balls and the wickets credited to him.
  int balls = 0;
  for (const CardBowler& b : c.bowlers) {
    SCOPED_TRACE(b.name.toStdString());
    const QString mine = QStringLiteral("%1 and B.rfTeamPlayer_Bowler = %2").arg(from).arg(b.teamPlayer);
    EXPECT_EQ(db.scalar(QStringLiteral("select sum(B.inRuns + case when B.inWide = 1 then %1 + B.inByes else 0 end + "
                                       "case when B.inNoBall = 1 then %2 + B.inByes + B.inLegBye else 0 end) from %3")
                            .arg(m.runsPerWide)
                            .arg(m.runsPerNoBall)
                            .arg(mine))
                  .asInt(),
              b.runs);
    EXPECT_EQ(db.scalar("select sum(B.inWide) from " + mine).asInt(), b.wides);
    EXPECT_EQ(db.scalar("select sum(B.inNoBall) from " + mine).asInt(), b.noBalls);
    EXPECT_EQ(db.scalar("select count(*) from " + mine + " and B.rfDismissal in (1, 2, 3, 4, 6)").asInt(), b.wickets);
    balls += b.totalBalls();
  }
  EXPECT_EQ(balls, c.legalBalls);
  // Nobody bowls from the batting side, nobody bats from the fielding side.
  EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from %1 and not exists (select 1 from TEAMPLAYER T where "
                                     "T.rfTeamPlayer = B.rfTeamPlayer_Bowler and T.rfTeam = %2 and T.rfInnings = %3)")
                          .arg(from)
                          .arg(c.bowlingTeam)
                          .arg(c.innings))
                .asInt(),
            0);
  EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from %1 and not exists (select 1 from TEAMPLAYER T where "
                                     "T.rfTeamPlayer = B.rfTeamPlayer_Batter and T.rfTeam = %2 and T.rfInnings = %3) ")
                          .arg(from)
                          .arg(c.battingTeam)
                          .arg(c.innings))
                .asInt(),
            0);
  EXPECT_EQ(db.scalar("select count(*) from " + from + " and B.rfTeamPlayer_Batter = B.rfTeamPlayer_NotOutBatter").asInt(), 0);
}

// A Cricsheet file has no clock: no row, innings or batsman has a time, and the match keeps the
// file's first and last dates.
void expectNoTimes(TestDb& db, const CricsheetMatch& m) {
  const QString rows = QStringLiteral("from BALL B join OVER O on O.rfOver = B.rfOver join INNINGS I on I.rfInnings = O.rfInnings "
                                      "where I.rfMatch = %1").arg(m.match);
  EXPECT_GT(db.scalar("select count(*) " + rows).asInt(), 0);
  EXPECT_EQ(db.scalar("select count(*) " + rows + " and B.dtTimeStamp is not null").asInt(), 0);
  EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from INNINGS where rfMatch = %1 and (dtInningsTimeStamp is not null or "
                                     "dtComputerTimeStamp is not null or dtInningsEnd is not null)").arg(m.match)).asInt(), 0);
  EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from TEAMPLAYER T join INNINGS I on I.rfInnings = T.rfInnings where "
                                     "I.rfMatch = %1 and (T.dtTimeIn is not null or T.dtTimeOut is not null)").arg(m.match)).asInt(), 0);
  QFile f(m.file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QJsonArray dates = QJsonDocument::fromJson(f.readAll()).object().value("info").toObject().value("dates").toArray();
  ASSERT_FALSE(dates.isEmpty());
  auto day = [&](const char* column) {
    return toQDate(datePart(db.scalar(QStringLiteral("select %1 from MATCH where rfMatch = %2").arg(QLatin1String(column)).arg(m.match)).asDateTime()))
        .toString(Qt::ISODate);
  };
  EXPECT_EQ(day("dtStartDate"), dates.first().toString());
  EXPECT_EQ(day("dtEndDate"), dates.last().toString());
}

}  // namespace

TEST(CricsheetLoad, RowsOfEachMatchGiveTheFiguresOfItsFile) {
  std::vector<QString> files;
  for (const char* f : kRealMatches) files.push_back(cricsheetFile(f));
  files.push_back(conventionsFile());
  for (const QString& file : files) {
    SCOPED_TRACE(file.toStdString());
    TestDb db;
    FixtureBuilder fb(db.conn());
    const CricsheetMatch m = loadCricsheet(fb, file);
    const FileShape shape = shapeOf(file);
    ASSERT_EQ(m.innings.size(), shape.legalPerOver.size());
    for (size_t i = 0; i < m.innings.size(); ++i)
      expectRowsMatchCard(db, m, m.innings[i], shape.legalPerOver[i], shape.deliveries[i]);
    expectNoTimes(db, m);
    // Keys are NEXTID's: every counter is at least the highest key of its table.
    for (const char* t : {"BALL", "OVER", "TEAMPLAYER", "PLAYER", "INNINGS"}) {
      const QString key = QStringLiteral("rf") + QString(t).left(1) + QString(t).mid(1).toLower();
      EXPECT_GE(db.scalar(QStringLiteral("select inRefID from ZZIDENTITYSEQUENCE where txTableName = '%1'").arg(t)).asInt(),
                db.scalar(QStringLiteral("select max(%1) from %2").arg(key, t)).asInt())
          << t;
    }
  }
}

// The cards worked out from the files agree with the scorecards published for these matches.
TEST(CricsheetLoad, CardsAgreeWithThePublishedScorecards) {
  struct Innings {
    const char* file;
    int inningsNo;
    const char* team;
    int total, wickets;
    const char* overs;  // sum of the bowlers' overs
    const char* batter;
    int runs, balls;
  };
  const Innings cases[] = {
      {"odi_2003_wc_aus_v_sl_centurion.json", 1, "Australia", 319, 5, "50", "RT Ponting", 114, 109},
      {"odi_2003_wc_aus_v_sl_centurion.json", 2, "Sri Lanka", 223, 9, "47.4", "PA de Silva", 92, 94},
      {"odi_2019_wc_final_eng_v_nz.json", 1, "New Zealand", 241, 8, "50", "HM Nicholls", 55, 77},
      {"odi_2019_wc_final_eng_v_nz.json", 2, "England", 241, 10, "50", "BA Stokes", 84, 98},
      {"odi_2019_wc_final_eng_v_nz.json", 3, "England", 15, 0, "1", "BA Stokes", 8, 3},
      {"odi_2019_wc_final_eng_v_nz.json", 4, "New Zealand", 15, 1, "1", "JDS Neesham", 13, 5},
      // A seven-ball over counts as one over in the bowler's figures.
      {"test_2002_aus_v_eng_mcg.json", 1, "Australia", 551, 6, "146", "JL Langer", 250, 407},
      {"test_2002_aus_v_eng_mcg.json", 2, "England", 270, 10, "89.3", "C White", 85, 134},
      {"test_2002_aus_v_eng_mcg.json", 3, "England", 387, 10, "120.4", "MP Vaughan", 145, 218},
      {"test_2002_aus_v_eng_mcg.json", 4, "Australia", 107, 5, "23.1", "RT Ponting", 30, 35},
  };
  std::map<QString, CricsheetMatch> loaded;
  TestDb db;
  FixtureBuilder fb(db.conn());
  for (const Innings& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 innings %2").arg(c.file).arg(c.inningsNo).toStdString());
    if (!loaded.count(c.file)) loaded[c.file] = loadCricsheet(fb, cricsheetFile(c.file));
    const CricsheetMatch& m = loaded[c.file];
    ASSERT_GE(static_cast<int>(m.innings.size()), c.inningsNo);
    const CardInnings& inn = m.innings[static_cast<size_t>(c.inningsNo - 1)];
    EXPECT_EQ(inn.inningsNo, c.inningsNo);
    EXPECT_EQ(inn.team, c.team);
    EXPECT_EQ(inn.total, c.total);
    EXPECT_EQ(inn.wickets, c.wickets);
    const int balls = inn.legalBalls;
    EXPECT_EQ(balls % 6 ? QStringLiteral("%1.%2").arg(balls / 6).arg(balls % 6) : QString::number(balls / 6), c.overs);
    const CardBatter* b = inn.batter(c.batter);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->runs, c.runs);
    EXPECT_EQ(b->balls, c.balls);
  }
  // A few more lines of the published cards.
  const CardInnings& sl = loaded["odi_2003_wc_aus_v_sl_centurion.json"].innings[1];
  EXPECT_EQ(sl.batter("ST Jayasuriya")->howOut, "retired hurt");
  EXPECT_EQ(sl.batter("ST Jayasuriya")->dismissal, 12);
  EXPECT_FALSE(sl.batter("ST Jayasuriya")->out);
  EXPECT_EQ(sl.batter("MS Atapattu")->dismissal, 2);
  EXPECT_EQ(sl.batter("MS Atapattu")->fielder, "B Lee");  // caught and bowled
  EXPECT_EQ(sl.batter("MS Atapattu")->bowler, "B Lee");
  EXPECT_EQ(sl.batter("KC Sangakkara")->dismissal, 5);
  EXPECT_EQ(sl.batter("KC Sangakkara")->bowler, "");
  const CardInnings& eng = loaded["odi_2019_wc_final_eng_v_nz.json"].innings[1];
  EXPECT_EQ(eng.batter("BA Stokes")->out, false);
  EXPECT_EQ(eng.batter("BA Stokes")->sixes, 2);  // the deflected six was run, not a boundary
  EXPECT_EQ(eng.batter("MA Wood")->dismissal, 5);
  EXPECT_EQ(eng.fallOfWickets.back().score, 241);
  EXPECT_EQ(eng.fallOfWickets.back().batter, "MA Wood");
  EXPECT_EQ(eng.fallOfWickets.back().partner, "BA Stokes");
  EXPECT_EQ(eng.fallOfWickets.back().partnerRuns, 84);
  const CardInnings& nz = loaded["odi_2019_wc_final_eng_v_nz.json"].innings[0];
  const CardBowler* plunkett = nz.bowler("LE Plunkett");
  ASSERT_NE(plunkett, nullptr);
  EXPECT_EQ(plunkett->overs(), "10");
  EXPECT_EQ(plunkett->runs, 42);
  EXPECT_EQ(plunkett->wickets, 3);
  EXPECT_TRUE(nz.batter("C de Grandhomme")->fielderSubstitute);
  EXPECT_EQ(nz.batter("C de Grandhomme")->fielder, "JM Vince");
  const CardInnings& aus = loaded["test_2002_aus_v_eng_mcg.json"].innings[0];
  EXPECT_TRUE(aus.declared);
  EXPECT_EQ(aus.bowler("RKJ Dawson")->completedOvers * 6 + aus.bowler("RKJ Dawson")->balls,
            aus.bowler("RKJ Dawson")->totalBalls());
}

// The scorebook's way of writing what Cricsheet writes differently, row by row.
TEST(CricsheetLoad, RealRowsAreWrittenTheScorebooksWay) {
  TestDb db;
  FixtureBuilder fb(db.conn());
  const CricsheetMatch wc2003 = loadCricsheet(fb, cricsheetFile(kRealMatches[0]));
  const CricsheetMatch final2019 = loadCricsheet(fb, cricsheetFile(kRealMatches[1]));
  const CricsheetMatch mcg = loadCricsheet(fb, cricsheetFile(kRealMatches[2]));
  auto count = [&](const CricsheetMatch& m, int inningsNo, const QString& where) {
    return db.scalar(QStringLiteral("select count(*) from %1 and %2").arg(inningsBalls(m.innings[static_cast<size_t>(inningsNo - 1)].innings), where))
        .asInt();
  };
  // "noballs": 5 (old files count the byes run from a no-ball into it): one no-ball, four byes.
  EXPECT_EQ(count(wc2003, 1, "B.inNoBall = 1 and B.inByes = 4 and B.inRuns = 0"), 1);
  EXPECT_EQ(count(wc2003, 1, "B.inNoBall > 1 or B.inWide > 1"), 0);
  // "wides": 5: one wide and the four runs from it as its byes.
  EXPECT_EQ(count(final2019, 1, "B.inWide = 1 and B.inByes = 4"), 1);
  EXPECT_EQ(count(final2019, 2, "B.inWide = 1 and B.inByes = 4"), 1);
  // Retired hurt: the delivery, then a row of its own with code 12 and nothing scored.
  EXPECT_EQ(count(wc2003, 2, "B.rfDismissal = 12 and B.inRuns + B.inByes + B.inLegBye + B.inWide + B.inNoBall = 0 and B.inBallNo = 7"), 1);
  // Caught and bowled: caught, the bowler as the fielder.
  EXPECT_EQ(count(wc2003, 2, "B.rfDismissal = 2 and B.rfTeamPlayer_Fielder = B.rfTeamPlayer_Bowler"), 2);
  EXPECT_EQ(count(mcg, 3, "B.rfDismissal = 2 and B.rfTeamPlayer_Fielder = B.rfTeamPlayer_Bowler"), 1);
  // Run outs at the non-striker's end.
  EXPECT_EQ(count(wc2003, 1, "B.rfDismissal = 5 and B.blNonStrikerOut = 1") + count(wc2003, 2, "B.rfDismissal = 5 and B.blNonStrikerOut = 1"), 2);
  EXPECT_EQ(count(final2019, 2, "B.rfDismissal = 5 and B.blNonStrikerOut = 1 and B.inRuns = 1"), 2);
  EXPECT_EQ(count(final2019, 4, "B.rfDismissal = 5 and B.blNonStrikerOut = 0"), 1);
  // A boundary four is power 100, a six 105, as the ball window stores them; what was run has no
  // power, and no ball a direction or a time (the file has neither).
  EXPECT_EQ(count(final2019, 2, "B.inRuns = 6 and B.inPower is null"), 1);
  EXPECT_EQ(count(wc2003, 1, "B.inRuns = 6 and B.inPower is null"), 1);
  EXPECT_EQ(count(final2019, 2, "B.inRuns = 6 and B.inPower = 105"), count(final2019, 2, "B.inRuns = 6") - 1);
  EXPECT_EQ(count(final2019, 2, "B.inRuns = 4 and B.inPower = 100") + count(final2019, 2, "B.inRuns = 4 and B.inPower is null"),
            count(final2019, 2, "B.inRuns = 4"));
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(count(final2019, i, "B.inAngle is not null or B.dtTimeStamp is not null"), 0) << i;
  EXPECT_EQ(count(final2019, 2, "B.inPower >= 100 and B.inRuns < 4"), 0);
  // Free hits after no-balls where the match type has them (2019), none in 2003.
  EXPECT_EQ(db.scalar(QStringLiteral("select blDisplayFreeHit from MATCHTYPE where rfMatchType = %1").arg(final2019.matchType)).asInt(), 1);
  EXPECT_EQ(db.scalar(QStringLiteral("select blDisplayFreeHit from MATCHTYPE where rfMatchType = %1").arg(wc2003.matchType)).asInt(), 0);
  int freeHits = 0, noBalls = 0;
  for (int i = 1; i <= 4; ++i) {
    freeHits += count(final2019, i, "B.blFreeHit = 1");
    noBalls += count(final2019, i, "B.inNoBall = 1");
  }
  EXPECT_EQ(noBalls, 1);
  EXPECT_EQ(freeHits, 1);
  // Seven-ball overs are completed overs.
  EXPECT_EQ(count(mcg, 1, "O.inOver = 37 and O.blCompleted = 1 and B.inWide = 0 and B.inNoBall = 0"), 7);
  EXPECT_EQ(count(mcg, 3, "O.inOver = 32 and O.blCompleted = 1 and B.inWide = 0 and B.inNoBall = 0"), 7);
  // A last over cut short is not completed.
  EXPECT_EQ(count(mcg, 4, "O.inOver = 24 and O.blCompleted = 0"), 1);
  // Substitute fielders: in the squad and the innings as substitutes, without positions.
  const QString subs = QStringLiteral("select count(*) from TEAMPLAYER T join PLAYER P on P.rfPlayer = T.rfPlayer where "
                                      "T.blSubstitute = 1 and T.inBattingPos is null and T.inBowlingPos is null and "
                                      "T.rfInnings in (%1, %2) and P.txLastName in ('Vince', 'Southee')")
                           .arg(final2019.innings[0].innings)
                           .arg(final2019.innings[1].innings);
  EXPECT_EQ(db.scalar(subs).asInt(), 2);
  EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from TEAMPLAYERMATCH M join TEAM T on T.rfTeam = M.rfTeam "
                                     "where T.rfMatch = %1 and M.blSubstitute = 1")
                          .arg(final2019.match))
                .asInt(),
            2);
  // Every innings has both sides, eleven each, with the batting order on the batting side.
  for (const CricsheetMatch* m : {&wc2003, &final2019, &mcg})
    for (const CardInnings& c : m->innings) {
      EXPECT_EQ(db.count("TEAMPLAYER", QStringLiteral("rfInnings = %1 and rfTeam = %2 and blSubstitute = 0").arg(c.innings).arg(c.battingTeam)), 11);
      EXPECT_EQ(db.count("TEAMPLAYER", QStringLiteral("rfInnings = %1 and rfTeam = %2 and blSubstitute = 0").arg(c.innings).arg(c.bowlingTeam)), 11);
      EXPECT_EQ(db.scalar(QStringLiteral("select count(distinct inBattingPos) from TEAMPLAYER where rfInnings = %1 and rfTeam = %2")
                              .arg(c.innings)
                              .arg(c.battingTeam))
                    .asInt(),
                11);
      EXPECT_EQ(c.batters.size(), 11u);
      EXPECT_EQ(c.batters.front().position, 1);
    }
  // Three matches in one file share their reference rows.
  EXPECT_EQ(db.count("PLAYER", "txFirstName = 'RT' and txLastName = 'Ponting'"), 1);
  EXPECT_EQ(db.count("SEASON", "txBrief = '2002/03'"), 1);
  EXPECT_EQ(db.count("CLUB", "txDescription = 'Australia'"), 1);
  EXPECT_EQ(db.count("CALENDAR"), 2);
  EXPECT_EQ(db.count("MATCHTYPE"), 3);
  EXPECT_EQ(db.count("MATCH"), 3);
  EXPECT_EQ(db.count("UMPIRE", "txLastName = 'Bowden'"), 1);
}

// A small invented match with the shapes the real ones lack, its figures worked out by hand.
TEST(CricsheetLoad, ConventionsMatchIsWrittenAsTheScorebookHasIt) {
  TestDb db;
  FixtureBuilder fb(db.conn());
  const CricsheetMatch m = loadCricsheet(fb, conventionsFile());
  ASSERT_EQ(m.innings.size(), 2u);
  const CardInnings& a = m.innings[0];
  const CardInnings& b = m.innings[1];

  // The first innings row by row: over, ball number, batter, non-striker, bowler (as names'
  // first parts), runs, byes, leg byes, wide, no-ball, code, non-striker out, penalty, team penalty.
  struct Row {
    int over, ballNo;
    const char *batter, *nonStriker, *bowler;
    int runs, byes, legByes, wide, noBall, code, nsOut, penalty;
    const char* fielder;
  };
  const Row rows[] = {
      {1, 1, "A1", "A2", "B11", 0, 0, 0, 0, 0, 0, 0, 1, ""},
      {1, 2, "A1", "A2", "B11", 0, 2, 0, 0, 1, 0, 0, 0, ""},   // no-ball, two byes
      {1, 3, "A1", "A2", "B11", 0, 3, 0, 1, 0, 0, 0, 0, ""},   // "wides": 4
      {1, 4, "A2", "A1", "B11", 4, 0, 0, 0, 0, 0, 0, 0, ""},
      {1, 5, "A2", "A1", "B11", 0, 0, 1, 0, 1, 0, 0, 0, ""},   // no-ball, one leg bye
      {1, 6, "A1", "A2", "B11", 0, 0, 0, 0, 0, 3, 0, 0, "B2"}, // stumped
      {1, 7, "A3", "A2", "B11", 1, 0, 0, 0, 0, 0, 0, 0, ""},
      {1, 8, "A2", "A3", "B11", 0, 0, 0, 0, 0, 0, 0, 0, ""},
      {1, 9, "A2", "A3", "B11", 2, 0, 0, 0, 0, 0, 0, 0, ""},
      {2, 1, "A3", "A2", "B10", 0, 0, 0, 0, 0, 6, 0, 0, ""},   // hit wicket
      {2, 2, "A4", "A2", "B9", 1, 0, 0, 0, 0, 0, 0, 0, ""},    // a new bowler within the over
      {2, 3, "A2", "A4", "B9", 0, 0, 0, 0, 0, 0, 0, 0, ""},
      {2, 4, "A2", "A4", "B9", 0, 0, 0, 0, 0, 12, 0, 0, ""},   // retired hurt, a row of its own
      {2, 5, "A5", "A4", "B9", 0, 0, 0, 0, 0, 10, 0, 0, ""},   // obstructing the field
      {2, 6, "A6", "A4", "B9", 0, 0, 0, 0, 0, 2, 0, 0, "B3"},
      {2, 7, "A7", "A4", "B9", 0, 0, 0, 0, 0, 9, 0, 0, ""},    // timed out, before the delivery
      {2, 8, "A8", "A4", "B9", 0, 0, 0, 0, 0, 0, 0, 0, ""},
      {3, 1, "A4", "A8", "B11", 0, 0, 0, 0, 0, 0, 0, 0, ""},
      {3, 2, "A4", "A8", "B11", 0, 0, 0, 0, 0, 11, 0, 0, ""},  // retired out, after the delivery
      {3, 3, "A9", "A8", "B11", 1, 0, 0, 0, 0, 0, 0, 0, ""},
      {3, 4, "A8", "A9", "B11", 0, 0, 0, 0, 0, 7, 0, 0, ""},   // handled the ball
      {3, 5, "A10", "A9", "B11", 1, 0, 0, 0, 0, 5, 1, 0, "B4"}, // run out at the other end
      {3, 6, "A2", "A10", "B11", 4, 0, 0, 0, 0, 0, 0, 0, ""},  // back after retiring hurt
      {3, 7, "A2", "A10", "B11", 0, 0, 0, 0, 0, 0, 0, 0, ""},
  };
  Query q(db.conn(), QStringLiteral("select O.inOver, B.inBallNo, PB.txFirstName as Batter, PN.txFirstName as NonStriker, "
                                    "PW.txFirstName as Bowler, PF.txFirstName as Fielder, B.* from BALL B "
                                    "join OVER O on O.rfOver = B.rfOver "
                                    "join TEAMPLAYER TB on TB.rfTeamPlayer = B.rfTeamPlayer_Batter join PLAYER PB on PB.rfPlayer = TB.rfPlayer "
                                    "join TEAMPLAYER TN on TN.rfTeamPlayer = B.rfTeamPlayer_NotOutBatter join PLAYER PN on PN.rfPlayer = TN.rfPlayer "
                                    "join TEAMPLAYER TW on TW.rfTeamPlayer = B.rfTeamPlayer_Bowler join PLAYER PW on PW.rfPlayer = TW.rfPlayer "
                                    "left join TEAMPLAYER TF on TF.rfTeamPlayer = B.rfTeamPlayer_Fielder left join PLAYER PF on PF.rfPlayer = TF.rfPlayer "
                                    "where O.rfInnings = %1 order by O.inOver, B.inBallNo")
                         .arg(a.innings));
  q.open();
  ASSERT_EQ(q.recordCount(), static_cast<int>(std::size(rows)));
  for (int i = 0; i < q.recordCount(); ++i) {
    const Row& r = rows[i];
    SCOPED_TRACE(QStringLiteral("row %1.%2").arg(r.over).arg(r.ballNo).toStdString());
    EXPECT_EQ(q.fieldAt(i, "INOVER").asInt(), r.over);
    EXPECT_EQ(q.fieldAt(i, "INBALLNO").asInt(), r.ballNo);
    EXPECT_EQ(q.fieldAt(i, "BATTER").asString(), r.batter);
    EXPECT_EQ(q.fieldAt(i, "NONSTRIKER").asString(), r.nonStriker);
    EXPECT_EQ(q.fieldAt(i, "BOWLER").asString(), r.bowler);
    EXPECT_EQ(q.fieldAt(i, "FIELDER").asString(), r.fielder);
    EXPECT_EQ(q.fieldAt(i, "INRUNS").asInt(), r.runs);
    EXPECT_EQ(q.fieldAt(i, "INBYES").asInt(), r.byes);
    EXPECT_EQ(q.fieldAt(i, "INLEGBYE").asInt(), r.legByes);
    EXPECT_EQ(q.fieldAt(i, "INWIDE").asInt(), r.wide);
    EXPECT_EQ(q.fieldAt(i, "INNOBALL").asInt(), r.noBall);
    EXPECT_EQ(q.fieldAt(i, "RFDISMISSAL").asInt(), r.code);
    EXPECT_EQ(q.fieldAt(i, "RFDISMISSAL").isNull(), r.code == 0);
    EXPECT_EQ(q.fieldAt(i, "BLNONSTRIKEROUT").asInt(), r.nsOut);
    EXPECT_EQ(q.fieldAt(i, "BLPENALTY").asInt(), r.penalty);
    EXPECT_EQ(q.fieldAt(i, "BLFREEHIT").asInt(), 0);
  }
  EXPECT_EQ(db.count("OVER", QStringLiteral("rfInnings = %1 and blCompleted = 1").arg(a.innings)), 2);  // not the shared over
  EXPECT_EQ(db.count("OVER", QStringLiteral("rfInnings = %1 and inOver = 2 and blCompleted = 0").arg(a.innings)), 1);

  // The first innings' card.
  EXPECT_EQ(a.total, 28);
  EXPECT_EQ(a.wickets, 8);
  EXPECT_EQ(a.extras.byes, 0);
  EXPECT_EQ(a.extras.legByes, 0);
  EXPECT_EQ(a.extras.wides, 4);
  EXPECT_EQ(a.extras.noBalls, 5);
  EXPECT_EQ(a.extras.penalties, 5);
  EXPECT_EQ(a.eventRows, 3);
  struct Bat {
    const char* name;
    int position, runs, balls, code;
    bool out;
  };
  const Bat bats[] = {{"A1 Alpha", 1, 0, 3, 3, true},  {"A2 Alpha", 2, 10, 7, 0, false}, {"A3 Alpha", 3, 1, 2, 6, true},
                      {"A4 Alpha", 4, 1, 2, 11, true}, {"A5 Alpha", 5, 0, 1, 10, true}, {"A6 Alpha", 6, 0, 1, 2, true},
                      {"A7 Alpha", 7, 0, 0, 9, true},  {"A8 Alpha", 8, 0, 2, 7, true},  {"A9 Alpha", 9, 1, 1, 5, true},
                      {"A10 Alpha", 10, 1, 1, 0, false}, {"A11 Alpha", 11, 0, 0, 0, false}};
  for (const Bat& x : bats) {
    SCOPED_TRACE(x.name);
    const CardBatter* c = a.batter(x.name);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->position, x.position);
    EXPECT_EQ(c->runs, x.runs);
    EXPECT_EQ(c->balls, x.balls);
    EXPECT_EQ(c->dismissal, x.code);
    EXPECT_EQ(c->out, x.out);
    EXPECT_EQ(c->batted, x.position != 11);
  }
  EXPECT_EQ(a.batter("A2 Alpha")->fours, 2);
  EXPECT_EQ(a.batter("A2 Alpha")->strokes, (std::vector<int>{4, 2, 4}));
  EXPECT_EQ(a.batter("A1 Alpha")->fielder, "B2 Beta");
  EXPECT_EQ(a.batter("A1 Alpha")->bowler, "B11 Beta");
  EXPECT_EQ(a.batter("A9 Alpha")->fielder, "B4 Beta");
  EXPECT_EQ(a.batter("A9 Alpha")->bowler, "");
  ASSERT_EQ(a.fallOfWickets.size(), 8u);
  const int fowScores[] = {18, 21, 22, 22, 22, 22, 23, 24};
  const char* fowOut[] = {"A1 Alpha", "A3 Alpha", "A5 Alpha", "A6 Alpha", "A7 Alpha", "A4 Alpha", "A8 Alpha", "A9 Alpha"};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(a.fallOfWickets[static_cast<size_t>(i)].score, fowScores[i]) << i;
    EXPECT_EQ(a.fallOfWickets[static_cast<size_t>(i)].batter, fowOut[i]) << i;
  }
  EXPECT_EQ(a.fallOfWickets[7].partner, "A10 Alpha");
  EXPECT_EQ(a.fallOfWickets[7].partnerRuns, 1);
  struct Bowl {
    const char* name;
    int position, completed, balls, maidens, runs, wickets, wides, noBalls;
    const char* overs;
  };
  const Bowl bowls[] = {{"B11 Beta", 1, 2, 0, 0, 22, 1, 1, 2, "2"},
                        {"B10 Beta", 2, 0, 1, 0, 0, 1, 0, 0, "0.1"},
                        {"B9 Beta", 3, 0, 5, 0, 1, 1, 0, 0, "0.5"}};
  ASSERT_EQ(a.bowlers.size(), std::size(bowls));
  for (const Bowl& x : bowls) {
    SCOPED_TRACE(x.name);
    const CardBowler* c = a.bowler(x.name);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->position, x.position);
    EXPECT_EQ(c->completedOvers, x.completed);
    EXPECT_EQ(c->balls, x.balls);
    EXPECT_EQ(c->maidens, x.maidens);
    EXPECT_EQ(c->runs, x.runs);
    EXPECT_EQ(c->wickets, x.wickets);
    EXPECT_EQ(c->wides, x.wides);
    EXPECT_EQ(c->noBalls, x.noBalls);
    EXPECT_EQ(c->overs(), x.overs);
  }

  // The second innings: team penalties before the first delivery and of ten on a wide.
  EXPECT_EQ(b.total, 33);
  EXPECT_EQ(b.wickets, 0);
  EXPECT_EQ(b.extras.byes, 5);
  EXPECT_EQ(b.extras.legByes, 2);
  EXPECT_EQ(b.extras.wides, 2);
  EXPECT_EQ(b.extras.noBalls, 0);
  EXPECT_EQ(b.extras.penalties, 15);
  EXPECT_EQ(b.eventRows, 2);
  EXPECT_EQ(db.scalar(QStringLiteral("select list(E.inPenalty || '@' || O.inOver || '.' || B.inBallNo, ' ') from INNINGSEVENT E "
                                     "join BALL B on B.rfBall = E.rfBall join OVER O on O.rfOver = B.rfOver where E.rfInnings = %1")
                          .arg(b.innings))
                .asString()
                .split(' ')
                .size(),
            2);
  EXPECT_EQ(db.count("INNINGSEVENT", QStringLiteral("rfInnings = %1 and inPenalty = 5").arg(b.innings)), 1);
  EXPECT_EQ(db.scalar(QStringLiteral("select B.inBallNo from INNINGSEVENT E join BALL B on B.rfBall = E.rfBall "
                                     "join OVER O on O.rfOver = B.rfOver where E.rfInnings = %1 and E.inPenalty = 5 and O.inOver = 1")
                          .arg(b.innings))
                .asInt(),
            1);
  EXPECT_EQ(db.scalar(QStringLiteral("select B.inBallNo from INNINGSEVENT E join BALL B on B.rfBall = E.rfBall "
                                     "join OVER O on O.rfOver = B.rfOver where E.rfInnings = %1 and E.inPenalty = 10 and O.inOver = 3")
                          .arg(b.innings))
                .asInt(),
            3);
  EXPECT_EQ(b.bowler("A10 Alpha")->maidens, 1);  // only a bye in it
  EXPECT_EQ(b.bowler("A11 Alpha")->maidens, 0);
  EXPECT_EQ(b.bowler("A11 Alpha")->overs(), "1.2");
  EXPECT_EQ(b.bowler("A11 Alpha")->runs, 11);
  EXPECT_EQ(b.bowler("A11 Alpha")->wides, 2);
  EXPECT_EQ(b.batter("B1 Beta")->runs, 9);
  EXPECT_EQ(b.batter("B1 Beta")->sixes, 1);
  EXPECT_EQ(b.batter("B2 Beta")->balls, 7);
  EXPECT_EQ(db.count("OVER", QStringLiteral("rfInnings = %1 and blCompleted = 1").arg(b.innings)), 2);
}
