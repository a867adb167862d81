#include <gtest/gtest.h>

#include <QStringList>

#include "clock/Calendar.h"
#include "clock/CalendarDb.h"
#include "clock/MatchClock.h"
#include "data/Settings.h"
#include "data/dmCricket.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"

using namespace th;
using th::test::ScriptedPrompter;
using th::test::TestDb;

namespace {

// One match of two clubs with one innings (40) and a second innings (41) of the same match:
// batters 60, 61, 62 (positions 1-3) of the home team 30, bowlers 63, 64 and the substitute 65
// of team 31. Innings clock: computer 14:00 is match time 10:00 on 5 October 2024.
void buildMatch(TestDb& db) {
  const char* rows[] = {
      "insert into SEASON values (1, 'S24', 'Season 2024', '2024')",
      "insert into GRADE values (2, 'A', 'A Grade', 'A', 1)",
      "insert into CLUB values (3, 'HOM', 'Home CC', null)",
      "insert into CLUB values (4, 'OPP', 'Opposition CC', null)",
      "insert into VENUE values (5, 'OVL', 'The Oval')",
      "insert into MATCHTYPE values (6, 'T20', 'Twenty20', 20, 4, 1, 11, 1, 1, 1, 200)",
      "insert into UMPIRE values (7, 'Ann', 'Umpire')",
      "insert into UMPIRE values (8, 'Bob', 'Referee')",
      "insert into CALENDAR values (9, 'CAL', 'Calendar')",
      "insert into INNINGSSTATE values (12, 'AO', 'All Out')",
      "insert into MATCH (rfMatch, rfClub_Home, rfClub_Opposition, rfGrade, rfVenue, dtStartDate, dtEndDate, "
      "rfCalendar, blTossWonByHomeTeam, rfMatchType) values (20, 3, 4, 2, 5, '2024-10-05', '2024-10-06', 9, 1, 6)",
      "insert into TEAM (rfTeam, rfClub, rfMatch) values (30, 3, 20)",
      "insert into TEAM (rfTeam, rfClub, rfMatch) values (31, 4, 20)",
      "insert into INNINGS (rfInnings, rfMatch, inInnings, rfTeam_Batting, rfTeam_Bowling, rfUmpire_First, "
      "rfUmpire_Second, dtComputerTimeStamp, dtInningsTimeStamp, blSummary) "
      "values (40, 20, 1, 30, 31, 7, 8, '2024-10-05 14:00:00', '2024-10-05 10:00:00', 0)",
      "insert into INNINGS (rfInnings, rfMatch, inInnings, rfTeam_Batting, rfTeam_Bowling, rfUmpire_First, "
      "rfUmpire_Second) values (41, 20, 2, 31, 30, 7, 8)",
      "insert into PLAYER (rfPlayer, txFirstName, txLastName, txBattingStance) values (50, 'Adam', 'Ant', 'R')",
      "insert into PLAYER (rfPlayer, txFirstName, txLastName, txBattingStance) values (51, 'Ben', 'Bat', 'L')",
      "insert into PLAYER (rfPlayer, txFirstName, txLastName, txBattingStance) values (52, 'Carl', 'Cork', 'R')",
      "insert into PLAYER (rfPlayer, txFirstName, txLastName, txBattingStance) values (53, 'Dan', 'Dart', 'R')",
      "insert into PLAYER (rfPlayer, txFirstName, txLastName, txBattingStance) values (54, 'Ed', 'Edge', 'R')",
      "insert into PLAYER (rfPlayer, txFirstName, txLastName, txBattingStance) values (55, 'Fred', 'Fill', 'R')",
      "insert into TEAMPLAYER (rfTeamPlayer, rfTeam, rfPlayer, rfInnings, inBattingPos) values (60, 30, 50, 40, 1)",
      "insert into TEAMPLAYER (rfTeamPlayer, rfTeam, rfPlayer, rfInnings, inBattingPos, blSubstitute) values (61, 30, 51, 40, 2, 0)",
      "insert into TEAMPLAYER (rfTeamPlayer, rfTeam, rfPlayer, rfInnings, inBattingPos) values (62, 30, 52, 40, 3)",
      "insert into TEAMPLAYER (rfTeamPlayer, rfTeam, rfPlayer, rfInnings, inBowlingPos) values (63, 31, 53, 40, 1)",
      "insert into TEAMPLAYER (rfTeamPlayer, rfTeam, rfPlayer, rfInnings, inBowlingPos) values (64, 31, 54, 40, 2)",
      "insert into TEAMPLAYER (rfTeamPlayer, rfTeam, rfPlayer, rfInnings, inBowlingPos, blSubstitute) values (65, 31, 55, 40, 3, 1)",
  };
  for (const char* r : rows) db.exec(QString::fromUtf8(r));
  // The dismissal kinds the scoring rules rely on (a delivered database may hold them already).
  for (int code = 1; code <= 13; ++code)
    db.exec(QStringLiteral("update or insert into DISMISSAL (rfDismissal, txBrief, txDescription) "
                           "values (%1, 'D%1', 'Dismissal %1') matching (rfDismissal)").arg(code));
}

void addOver(TestDb& db, int rfOver, int rfInnings, int inOver, int completed = 0) {
  db.exec(QStringLiteral("insert into OVER (rfOver, rfInnings, inOver, blCompleted) values (%1, %2, %3, %4)")
              .arg(rfOver).arg(rfInnings).arg(inOver).arg(completed));
}

struct BallRow {
  int rfBall, rfOver, inBallNo, batter, nonStriker, bowler;
  QString extra = QString();  // further "column = value" pairs, comma-separated
};

void addBall(TestDb& db, const BallRow& b) {
  QString cols = QStringLiteral("rfBall, rfOver, inBallNo, rfTeamPlayer_Batter, rfTeamPlayer_NotOutBatter, rfTeamPlayer_Bowler");
  QString vals = QStringLiteral("%1, %2, %3, %4, %5, %6").arg(b.rfBall).arg(b.rfOver).arg(b.inBallNo).arg(b.batter).arg(b.nonStriker).arg(b.bowler);
  for (const QString& pair : b.extra.split(u',', Qt::SkipEmptyParts)) {
    const QStringList kv = pair.split(u'=');
    cols += QStringLiteral(", ") + kv[0].trimmed();
    vals += QStringLiteral(", ") + kv[1].trimmed();
  }
  db.exec(QStringLiteral("insert into BALL (%1) values (%2)").arg(cols, vals));
}

QList<int> column(Query& q, const QString& name) {
  QList<int> out;
  for (int r = 0; r < q.recordCount(); ++r) out << q.fieldAt(r, name).asInt();
  return out;
}

class DmCricketTest : public ::testing::Test {
 protected:
  void SetUp() override {
    buildMatch(db);
    dm.Connect(db.path());
  }
  TestDb db;
  ScriptedPrompter prompter;
  TdfmCricket dm{prompter};
};

}  // namespace

TEST(DmCricket, ConnectReadsTheDatabaseSettingAndRefusesAMissingFile) {
  TestDb db;
  ScriptedPrompter prompter;
  TdfmCricket dm(prompter);
  const QString notFound = QStringLiteral("Database not Found - Please correct Registry Entry");
  for (const QString& value : {QString(), db.dir() + QStringLiteral("/NOSUCH.FDB"), db.dir()}) {
    Settings::write(Hive::Machine, QStringLiteral("Database"), value);
    try {
      dm.Connect();
      ADD_FAILURE() << "connected to " << value.toStdString();
    } catch (const DatabaseError& e) {
      EXPECT_EQ(e.message(), notFound) << value.toStdString();
    }
    EXPECT_FALSE(dm.Connected());
  }

  // The backup windows write the name as "DataBase": the same value.
  Settings::write(Hive::Machine, QStringLiteral("DataBase"), db.path());
  dm.Connect();
  EXPECT_TRUE(dm.Connected());
  EXPECT_TRUE(dm.qryDismissals.isOpen());
  EXPECT_TRUE(dm.qryCalendar.isOpen());
  EXPECT_FALSE(dm.qryBatters.isOpen());

  dm.Disconnect();
  EXPECT_FALSE(dm.Connected());
  for (auto& [name, q] : dm.Queries()) EXPECT_FALSE(q->prepared() || q->isOpen()) << name.toStdString();
  EXPECT_TRUE(prompter.shown.isEmpty());
  Settings::write(Hive::Machine, QStringLiteral("Database"), QString());
}

// Catches a misspelt table, column or parameter in any statement of the module.
TEST_F(DmCricketTest, EveryStatementPreparesAgainstTheSchema) {
  for (auto& [name, q] : dm.Queries()) EXPECT_TRUE(q->prepared()) << name.toStdString();

  const std::vector<std::pair<const char*, const UpdateSql*>> updates = {
      {"upSeason", &dm.upSeason}, {"upGrade", &dm.upGrade}, {"upMatch", &dm.upMatch},
      {"upInnings", &dm.upInnings}, {"upOver", &dm.upOver}, {"upBall", &dm.upBall},
      {"upControlRecord", &dm.upControlRecord}, {"upTeamPlayer", &dm.upTeamPlayer},
      {"upqryInningsBallEvent", &dm.upqryInningsBallEvent}, {"upqryEvent", &dm.upqryEvent},
      {"upReportMatches", &dm.upReportMatches}};
  for (const auto& [name, up] : updates)
    for (const QString& sql : {up->insertSql, up->modifySql, up->deleteSql, up->refreshSql}) {
      if (sql.isEmpty()) continue;
      try {
        Statement s(dm.trnCricket(), sql);
      } catch (const DatabaseError& e) {
        ADD_FAILURE() << name << ": " << e.message().toStdString() << "\n" << sql.toStdString();
      }
    }

  // The procedures with their parameter names: a key that does not exist deletes nothing.
  const std::vector<std::pair<StoredProc*, const char*>> procs = {
      {&dm.spDeleteSeason, "RFSEASON"}, {&dm.spDeleteGrade, "RFGRADE"}, {&dm.spDeleteMatch, "RFMATCH"},
      {&dm.spDeleteInnings, "RFINNINGS"}, {&dm.spDeleteOver, "RFOVER"}};
  for (const auto& [proc, param] : procs)
    EXPECT_TRUE(dm.DeleteWithProcedure(*proc, QString::fromLatin1(param), 999999, QStringLiteral("failed - ")));
  EXPECT_TRUE(dm.DeleteBall(999999, 999999));
  EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join(u'\n').toStdString();
  EXPECT_EQ(db.count("SEASON"), 1);

  const int first = dm.NextID(QStringLiteral("Ball"));
  EXPECT_GT(dm.NextID(QStringLiteral("BALL")), first);

  // Both sides of the statistics query and both orders of the batters prepare too.
  for (bool side : {false, true}) {
    dm.SetMatchStatsSide(side);
    dm.qryMatchStats.setParam("rfTeamPlayer", 60);
    EXPECT_NO_THROW(dm.qryMatchStats.open());
    dm.SetBattersOrderByWicket(!side);
    dm.qryBatters.setParam("rfInnings", 40);
    EXPECT_NO_THROW(dm.qryBatters.open());
  }
  EXPECT_EQ(column(dm.qryBatters, "rfTeamPlayer"), (QList<int>{60, 61, 62}));
}

TEST_F(DmCricketTest, MatchDetailsNeedBothUmpiresAndGiveTheInningsTexts) {
  struct Case {
    const char* umpires;  // the innings' umpire columns
    int rows;
  } cases[] = {{"rfUmpire_First = 7, rfUmpire_Second = 8", 1},
               {"rfUmpire_First = 7, rfUmpire_Second = null", 0},
               {"rfUmpire_First = null, rfUmpire_Second = 8", 0},
               {"rfUmpire_First = 7, rfUmpire_Second = 99", 0}};
  for (const Case& c : cases) {
    db.exec(QStringLiteral("update INNINGS set %1 where rfInnings = 40").arg(QString::fromLatin1(c.umpires)));
    dm.qryMatchDetails.close();
    dm.qryMatchDetails.setParam("rfInnings", 40);
    dm.qryMatchDetails.open();
    EXPECT_EQ(dm.qryMatchDetails.recordCount(), c.rows) << c.umpires;
  }

  db.exec("update INNINGS set rfUmpire_Second = 8 where rfInnings = 40");
  dm.qryMatchDetails.reopen();
  ASSERT_EQ(dm.qryMatchDetails.recordCount(), 1);
  const auto text = [&](const char* f) { return dm.qryMatchDetails.field(QString::fromLatin1(f)).asString(); };
  EXPECT_EQ(text("Home"), "Home CC");
  EXPECT_EQ(text("Opp"), "Opposition CC");
  EXPECT_EQ(text("Venue"), "The Oval");
  EXPECT_EQ(text("Umpire1"), "Ann Umpire");
  EXPECT_EQ(text("Umpire2"), "Bob Referee");
  EXPECT_EQ(text("txDescriptionState"), "");
  EXPECT_EQ(dm.qryMatchDetails.field("inMaxPlayer").asInt(), 11);
  EXPECT_EQ(dm.qryMatchDetails.field("rfCalendar").asInt(), 9);
  EXPECT_EQ(dm.qryMatchDetails.field("rfTeam_Bowling").asInt(), 31);
  EXPECT_EQ(dm.qryMatchDetails.field("dtInningsTimeStamp").asDateTime(), encodeDateTime(2024, 10, 5, 10, 0));

  db.exec("update INNINGS set rfInningsState = 12 where rfInnings = 40");
  dm.qryMatchDetails.reopen();
  EXPECT_EQ(text("txDescriptionState"), "All Out");
}

TEST_F(DmCricketTest, ScoresComeInPlayingOrderWithTheTiedPenalty) {
  addOver(db, 70, 40, 1, 1);
  addOver(db, 71, 40, 2, 0);
  addOver(db, 72, 41, 1, 0);
  // Keys deliberately out of playing order.
  addBall(db, {81, 71, 1, 61, 60, 64});
  addBall(db, {82, 70, 2, 60, 61, 63});
  addBall(db, {83, 70, 1, 60, 61, 63, "inRuns = 4"});
  addBall(db, {84, 72, 1, 63, 64, 60});
  db.exec("insert into INNINGSEVENT values (40, 82, 5, 'Ball tampering')");
  // Credited to innings 40 but awarded on a ball of innings 41, and the other way round.
  db.exec("insert into INNINGSEVENT values (40, 84, 7, 'Time wasting')");
  db.exec("insert into INNINGSEVENT values (41, 83, 3, 'Fake fielding')");

  dm.qryScores.setParam("rfInnings", 40);
  dm.qryScores.open();
  EXPECT_EQ(column(dm.qryScores, "rfBall"), (QList<int>{83, 82, 81}));
  EXPECT_EQ(column(dm.qryScores, "inOver"), (QList<int>{1, 1, 2}));
  EXPECT_EQ(column(dm.qryScores, "blCompleted"), (QList<int>{1, 1, 0}));
  EXPECT_EQ(dm.qryScores.fieldAt(0, "inPenalty").asInt(), 3);  // tied to ball 83, credits innings 41
  EXPECT_EQ(dm.qryScores.fieldAt(0, "rfInnings").asInt(), 41);
  EXPECT_EQ(dm.qryScores.fieldAt(1, "inPenalty").asInt(), 5);
  EXPECT_EQ(dm.qryScores.fieldAt(1, "rfInnings").asInt(), 40);
  EXPECT_TRUE(dm.qryScores.fieldAt(2, "inPenalty").isNull());
  EXPECT_EQ(dm.qryScores.fieldAt(0, "inRuns").asInt(), 4);

  dm.qryScoresEventsExt.setParam("rfInnings", 40);
  dm.qryScoresEventsExt.open();
  EXPECT_EQ(column(dm.qryScoresEventsExt, "rfBall"), (QList<int>{84}));
  EXPECT_EQ(column(dm.qryScoresEventsExt, "inPenalty"), (QList<int>{7}));

  dm.qryScoresEvents.setParam("rfBall", 83);
  dm.qryScoresEvents.open();
  EXPECT_EQ(column(dm.qryScoresEvents, "rfInnings"), (QList<int>{41}));
}

TEST_F(DmCricketTest, OverAndBallLookups) {
  addOver(db, 70, 40, 1);
  addOver(db, 71, 40, 2);
  addOver(db, 73, 40, 3);  // opened, no ball yet
  addBall(db, {80, 70, 1, 60, 61, 63, "inRuns = 1"});
  addBall(db, {81, 70, 2, 61, 60, 63, "inRuns = 0, inByes = 2, inLegBye = 0"});
  addBall(db, {82, 71, 1, 60, 61, 64, "inRuns = 3, inByes = 0, inLegBye = 0, ftTimeOffset = 0.25"});
  addBall(db, {83, 71, 2, 60, 61, 63});

  dm.qryMaxOver.setParam("rfInnings", 40);
  dm.qryMaxOver.open();
  EXPECT_EQ(column(dm.qryMaxOver, "rfOver"), (QList<int>{71, 71}));
  EXPECT_EQ(column(dm.qryMaxOver, "NextOver"), (QList<int>{2, 2}));
  EXPECT_EQ(column(dm.qryMaxOver, "rfTeamPlayer_Bowler"), (QList<int>{64, 63}));

  dm.qryMaxBall.setParam("rfOver", 70);
  dm.qryMaxBall.open();
  EXPECT_EQ(dm.qryMaxBall.field("NextBall").asInt(), 2);

  dm.qryOverBowler.setParam("rfInnings", 40);
  dm.qryOverBowler.setParam("inOver", 2);
  dm.qryOverBowler.open();
  EXPECT_EQ(dm.qryOverBowler.recordCount(), 2);

  struct PrevCase {
    int inOver, inBallNo;
    int rfBall;  // 0: none
    int runs;
  } cases[] = {{1, 0, 0, 0}, {1, 1, 80, 1}, {1, 2, 81, 2}, {1, 9, 81, 2}, {2, 1, 82, 3}, {3, 1, 83, 0}};
  for (const PrevCase& c : cases) {
    dm.qryPrevBall.close();
    dm.qryPrevBall.setParam("rfInnings", 40);
    dm.qryPrevBall.setParam("inOver", c.inOver);
    dm.qryPrevBall.setParam("inBallNo", c.inBallNo);
    dm.qryPrevBall.open();
    const QString at = QStringLiteral("%1.%2").arg(c.inOver).arg(c.inBallNo);
    if (c.rfBall == 0) {
      EXPECT_TRUE(dm.qryPrevBall.isEmpty()) << at.toStdString();
      continue;
    }
    ASSERT_EQ(dm.qryPrevBall.recordCount(), 1) << at.toStdString();
    EXPECT_EQ(dm.qryPrevBall.field("rfBall").asInt(), c.rfBall) << at.toStdString();
    EXPECT_EQ(dm.qryPrevBall.field("Runs").asInt(), c.runs) << at.toStdString();
  }

  // Balls after 1.2 on which batter 61 stands: none; batter 60: both balls of over 2.
  dm.qryBattersDismissal.setParam("rfInnings", 40);
  dm.qryBattersDismissal.setParam("inOver", 1);
  dm.qryBattersDismissal.setParam("inBallNo", 2);
  dm.qryBattersDismissal.setParam("rfTeamPlayer", 60);
  dm.qryBattersDismissal.open();
  EXPECT_EQ(column(dm.qryBattersDismissal, "rfBall"), (QList<int>{82, 83}));
}

TEST_F(DmCricketTest, NotOutBattersLeaveOutWhoWasDismissedBefore) {
  addOver(db, 70, 40, 1);
  addOver(db, 71, 40, 2);
  addBall(db, {80, 70, 1, 60, 61, 63, "rfDismissal = 1, blNonStrikerOut = 0"});    // striker 60 bowled
  addBall(db, {81, 70, 2, 61, 62, 63, "rfDismissal = 5, blNonStrikerOut = 1"});    // non-striker 62 run out
  addBall(db, {82, 70, 3, 61, 60, 63, "rfDismissal = 12, blNonStrikerOut = 0"});   // 61 retires, not out
  addBall(db, {83, 71, 1, 61, 60, 64, "rfDismissal = 0"});

  struct Case {
    int inOver, inBallNo;
    QList<int> notOut;
  } cases[] = {{1, 1, {60, 61, 62}}, {1, 2, {61, 62}}, {1, 3, {61}}, {2, 1, {61}}, {2, 2, {61}}};
  for (const Case& c : cases) {
    dm.qryNotOutBatters.close();
    dm.qryNotOutBatters.setParam("rfInnings", 40);
    dm.qryNotOutBatters.setParam("inOver", c.inOver);
    dm.qryNotOutBatters.setParam("inBallNo", c.inBallNo);
    dm.qryNotOutBatters.open();
    EXPECT_EQ(column(dm.qryNotOutBatters, "rfTeamPlayer"), c.notOut) << c.inOver << "." << c.inBallNo;
  }
  EXPECT_EQ(dm.qryNotOutBatters.field("Batter").asString(), "Ben Bat");
}

TEST_F(DmCricketTest, NewDismissalsFollowTheDeliveryRule) {
  struct Case {
    int striker, runs, wide, noBall, extras;
    QList<int> codes;
  } cases[] = {
      {1, 0, 0, 0, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {1, 1, 0, 0, 0, {5, 7, 8, 10}},
      {1, 0, 1, 0, 0, {3, 5, 6, 7, 8}},
      {1, 0, 1, 0, 1, {5, 7, 8}},
      {1, 0, 0, 0, 1, {5, 7, 8}},
      {1, 0, 0, 1, 0, {5, 7, 8, 10}},
      {1, 1, 0, 1, 0, {5, 7, 8, 10}},
      {0, 0, 0, 0, 0, {5, 7, 8, 9, 11, 12, 13}},
      {0, 1, 0, 0, 0, {5, 7, 8}},
      {0, 0, 0, 1, 0, {5, 7, 8}},
      {0, 0, 0, 0, 1, {5, 7, 8}},
      {0, 0, 1, 0, 0, {5, 7, 8}},
  };
  for (const Case& c : cases) {
    Query& q = dm.qryNewDismissals;
    q.close();
    q.setParam("blStriker", c.striker);
    q.setParam("inRuns", c.runs);
    q.setParam("inWide", c.wide);
    q.setParam("inNoBall", c.noBall);
    q.setParam("inExtras", c.extras);
    q.open();
    EXPECT_EQ(column(q, "rfDismissal"), c.codes)
        << c.striker << " runs " << c.runs << " wide " << c.wide << " nb " << c.noBall << " extras " << c.extras;
  }
}

TEST_F(DmCricketTest, BallLooksUpItsPlayersAndShowsTheMatchTime) {
  addOver(db, 70, 40, 1);
  // 14:37:59.950 rounds to 14:38; computer 14:00 is match 10:00; the offset takes time off.
  addBall(db, {80, 70, 1, 60, 61, 63, "rfTeamPlayer_Fielder = 65, rfDismissal = 2, dtTimeStamp = '2024-10-05 14:37:59.9500', ftTimeOffset = 0"});
  addBall(db, {81, 70, 2, 61, 62, 63, "dtTimeStamp = '2024-10-05 17:15:00', ftTimeOffset = 0.0416666666667"});
  addBall(db, {82, 70, 3, 61, 62, 63, "dtTimeStamp = '2024-10-05 14:37:59.9000', ftTimeOffset = 0"});
  addBall(db, {83, 70, 4, 61, 62, 64});

  for (Query* q : {&dm.qryBatters, &dm.qryBowlers, &dm.qryFielders, &dm.qryMatchDetails}) {
    q->setParam("rfInnings", 40);
    q->open();
  }
  dm.qryBall.setParam("rfOver", 70);
  dm.qryBall.open();
  ASSERT_EQ(dm.qryBall.recordCount(), 4);
  const auto at = [&](int row, const char* f) { return dm.qryBall.fieldAt(row, QString::fromLatin1(f)).asString(); };
  EXPECT_EQ(at(0, "Batter"), "Adam Ant");
  EXPECT_EQ(at(0, "NonStriker"), "Ben Bat");
  EXPECT_EQ(at(0, "Bowler"), "Dan Dart");
  EXPECT_EQ(at(0, "Fielder"), "Fred Fill");
  EXPECT_EQ(at(0, "Dismissed"), "Dismissal 2");
  EXPECT_EQ(at(1, "Fielder"), "");

  const QString times[] = {"05/10/2024 10:38 AM", "05/10/2024 12:15 PM", "05/10/2024 10:37 AM", ""};
  for (int r = 0; r < 4; ++r)
    EXPECT_EQ(BallMatchTimeText(dm.qryMatchDetails, dm.qryBall, r), times[r]) << r;

  // A delivery being entered gets its look-ups when it is posted.
  dm.qryBall.append();
  dm.qryBall.setField("rfTeamPlayer_Batter", 62);
  dm.qryBall.setField("rfTeamPlayer_Bowler", 64);
  dm.qryBall.setField("dtTimeStamp", Value::dateTime(encodeDateTime(2024, 10, 5, 15, 0)));
  dm.qryBall.post();
  EXPECT_EQ(dm.qryBall.field("Batter").asString(), "Carl Cork");
  EXPECT_EQ(dm.qryBall.field("Bowler").asString(), "Ed Edge");
  EXPECT_EQ(BallMatchTimeText(dm.qryMatchDetails, dm.qryBall, dm.qryBall.recNo()), "05/10/2024 11:00 AM");
  dm.qryBall.cancelUpdates();
}

// The season, grade, match, innings, over and ball queries report a refused change themselves;
// the other editable queries leave it to the window's own failure text.
TEST_F(DmCricketTest, UpdateErrorsOfTheTreeQueriesAreReportedOnce) {
  addOver(db, 70, 40, 1);
  addBall(db, {80, 70, 1, 60, 61, 63});
  db.exec("insert into EVENT values (90, 'Event', 'Event')");
  db.exec("insert into INNINGSBALLEVENT (rfInningsBallEvent, rfInnings, rfEvent) values (91, 40, 90)");

  struct Case {
    const char* name;
    Dataset* ds;
    std::vector<std::pair<const char*, Value>> params;
    const char* keyColumn;
    int existingKey;
    const char* table;
    bool handled;
  };
  const std::vector<Case> cases = {
      {"qrySeason", &dm.qrySeason, {}, "rfSeason", 1, "SEASON", true},
      {"qryGrade", &dm.qryGrade, {{"rfSeason", 1}}, "rfGrade", 2, "GRADE", true},
      {"qryMatch", &dm.qryMatch, {{"rfGrade", 2}}, "rfMatch", 20, "MATCH", true},
      {"qryInnings", &dm.qryInnings, {{"rfMatch", 20}}, "rfInnings", 40, "INNINGS", true},
      {"qryOver", &dm.qryOver, {{"rfOver", 70}, {"rfInnings", 40}}, "rfOver", 70, "OVER", true},
      {"qryBall", &dm.qryBall, {{"rfOver", 70}}, "rfBall", 80, "BALL", true},
      {"qryTeamPlayer", &dm.qryTeamPlayer, {{"rfTeamPlayer", 60}}, "rfTeamPlayer", 60, "TEAMPLAYER", false},
      {"qryEvent", &dm.qryEvent, {}, "rfEvent", 90, "EVENT", false},
      {"qryInningsBallEvent", &dm.qryInningsBallEvent, {{"rfInnings", 40}}, "rfInningsBallEvent", 91, "INNINGSBALLEVENT", false},
  };
  const QString saveFailed = QStringLiteral("Error while saving record - ");
  for (const Case& c : cases) {
    prompter.clear();
    const int before = db.count(QString::fromLatin1(c.table));
    c.ds->close();
    for (const auto& [p, v] : c.params) c.ds->setParam(QString::fromLatin1(p), v);
    c.ds->open();
    c.ds->append();
    c.ds->setField(QString::fromLatin1(c.keyColumn), c.existingKey);
    EXPECT_FALSE(dm.SaveRows({c.ds}, saveFailed)) << c.name;

    const QStringList shown = prompter.texts(ScriptedPrompter::Kind::Error);
    ASSERT_EQ(shown.size(), 1) << c.name << ": " << shown.join(u'|').toStdString();
    const QString prefix = c.handled ? QStringLiteral("Could Not Save Changes - ") : saveFailed;
    EXPECT_TRUE(shown[0].startsWith(prefix + QStringLiteral("violation of PRIMARY or UNIQUE KEY")))
        << c.name << ": " << shown[0].toStdString();
    EXPECT_FALSE(c.ds->updatesPending()) << c.name;
    EXPECT_EQ(c.ds->state(), Dataset::State::Browse) << c.name;
    EXPECT_EQ(db.count(QString::fromLatin1(c.table)), before) << c.name;
  }
}

TEST_F(DmCricketTest, AnOverAndItsBallAreSavedTogetherOrNotAtAll) {
  addBall(db, {80, 999, 1, 60, 61, 63});  // holds the key the second attempt's ball reuses
  dm.qryMatchDetails.setParam("rfInnings", 40);
  dm.qryMatchDetails.open();

  for (int ballKey : {80, 0}) {
    prompter.clear();
    dm.qryOver.close();
    dm.qryOver.setParam("rfOver", 0);
    dm.qryOver.setParam("rfInnings", 40);
    dm.qryOver.open();
    dm.qryBall.close();
    dm.qryBall.setParam("rfOver", 0);
    dm.qryBall.open();

    dm.qryOver.append();
    const int overKey = dm.NextID("OVER");
    dm.qryOver.setField("rfOver", overKey);
    dm.qryOver.setField("rfInnings", 40);
    dm.qryOver.setField("inOver", 1);
    dm.qryBall.append();
    dm.qryBall.setField("rfBall", ballKey ? ballKey : dm.NextID("BALL"));
    dm.qryBall.setField("rfOver", overKey);
    dm.qryBall.setField("inBallNo", 1);

    const bool saved = dm.SaveRows({&dm.qryOver, &dm.qryBall}, QStringLiteral("Error while saving record - "));
    EXPECT_EQ(saved, ballKey == 0);
    EXPECT_EQ(db.count("OVER", QStringLiteral("rfOver = %1").arg(overKey)), saved ? 1 : 0);
    EXPECT_FALSE(dm.qryOver.updatesPending());
    EXPECT_FALSE(dm.qryBall.updatesPending());
    EXPECT_EQ(prompter.texts().size(), saved ? 0 : 1);
    if (!saved) EXPECT_TRUE(prompter.texts()[0].startsWith("Could Not Save Changes - "));
  }
  EXPECT_EQ(db.count("BALL"), 2);
}

TEST_F(DmCricketTest, ADeleteThatFailsIsRolledBackAndReported) {
  addOver(db, 70, 40, 1);
  addBall(db, {80, 70, 1, 60, 61, 63});
  db.exec("insert into EVENT values (90, 'Event', 'Event')");
  // A second module on the same file sees only what the first one committed.
  db.exec("create exception E_KEEP 'This row is kept'");
  db.exec("create trigger TR_KEEP_BALL for BALL before delete as begin if (old.rfBall = 80) then exception E_KEEP; end");
  db.exec("create trigger TR_KEEP_EVENT for EVENT before delete as begin exception E_KEEP; end");
  dm.Disconnect();
  dm.Connect(db.path());

  EXPECT_FALSE(dm.DeleteWithProcedure(dm.spDeleteInnings, "RFINNINGS", 40, "Could not delete Innings - "));
  ASSERT_EQ(prompter.texts().size(), 1);
  EXPECT_TRUE(prompter.texts()[0].startsWith("Could not delete Innings - "));
  EXPECT_TRUE(prompter.texts()[0].contains("This row is kept"));
  // Nothing of the procedure's work stays, in the module's transaction or for anyone else.
  EXPECT_EQ(db.count("INNINGS", "rfInnings = 40"), 1);
  EXPECT_EQ(db.count("TEAMPLAYER", "rfInnings = 40"), 6);
  Query mine(dm.dbCricket, "select count(*) from TEAMPLAYER where rfInnings = 40");
  mine.open();
  EXPECT_EQ(mine.fieldAt(0, "COUNT").asInt(), 6);

  prompter.clear();
  dm.qryEvent.open();
  const int events = dm.qryEvent.recordCount();
  ASSERT_TRUE(dm.qryEvent.locate({"rfEvent"}, {Value(90)}));
  EXPECT_FALSE(dm.DeleteCurrentRow(dm.qryEvent, "Could not Delete Record "));
  ASSERT_EQ(prompter.texts().size(), 1);
  EXPECT_TRUE(prompter.texts()[0].startsWith("Could not Delete Record "));
  EXPECT_FALSE(dm.qryEvent.updatesPending());
  EXPECT_EQ(dm.qryEvent.recordCount(), events);
  EXPECT_TRUE(dm.qryEvent.locate({"rfEvent"}, {Value(90)}));

  // The other innings goes, and the deletion is committed.
  prompter.clear();
  EXPECT_TRUE(dm.DeleteWithProcedure(dm.spDeleteInnings, "RFINNINGS", 41, "Could not delete Innings - "));
  EXPECT_TRUE(prompter.texts().isEmpty());
  EXPECT_EQ(db.count("INNINGS"), 1);
}

namespace {

// Calendar 9: a base range from September 2024 to March 2025 playing Saturdays 13:00-18:00,
// Mondays 10:00-17:00 and Wednesdays 10:00-12:30 and 13:10-17:00; Sunday 6 October 2024 is an
// exception day with play 11:00-12:00. The same calendar is built in memory.
void buildCalendar(TestDb& db, MemoryCalendar& mem) {
  struct Period {
    int range, day;
    int fromH, fromM, toH, toM;
  };
  db.exec("insert into CALENDARDATERANGE values (100, 9, '0', '2024-09-01', '2025-03-31', 'Season')");
  db.exec("insert into CALENDARDATERANGE values (101, 9, '1', '2024-10-06 00:00', '2024-10-06 00:00', 'Extra day')");
  mem.addCalendar(9);
  const int base = mem.addRange(9, encodeDate(2024, 9, 1), encodeDate(2025, 3, 31), false);
  const int extra = mem.addRange(9, encodeDate(2024, 10, 6), encodeDate(2024, 10, 6), true);
  int key = 200;
  for (int day = 1; day <= 7; ++day)
    db.exec(QStringLiteral("insert into CALENDARDAY values (%1, 100, %2, '%3')").arg(key + day).arg(day).arg(day == 2 || day == 4 || day == 7 ? 1 : 0));
  db.exec("insert into CALENDARDAY values (211, 101, 1, '1')");
  const Period periods[] = {{100, 7, 13, 0, 18, 0}, {100, 2, 10, 0, 17, 0}, {100, 4, 13, 10, 17, 0},
                            {100, 4, 10, 0, 12, 30}, {101, 1, 11, 0, 12, 0}};
  int hours = 300;
  for (const Period& p : periods) {
    const int dayKey = p.range == 100 ? key + p.day : 211;
    // Only the time of day of a period counts: give them some date.
    db.exec(QStringLiteral("insert into CALENDARDAYHOURS values (%1, %2, '2000-01-01 %3:%4', '2000-01-01 %5:%6', 'P')")
                .arg(++hours).arg(dayKey).arg(p.fromH).arg(p.fromM).arg(p.toH).arg(p.toM));
    mem.addPeriod(p.range == 100 ? base : extra, p.day, encodeTime(p.fromH, p.fromM), encodeTime(p.toH, p.toM));
  }
}

}  // namespace

TEST_F(DmCricketTest, CalendarFromTheDatabaseCountsPlayingMinutes) {
  MemoryCalendar mem;
  buildCalendar(db, mem);
  CalendarDb cal(dm);
  dm.qryCalendar.reopen();

  struct Case {
    int calendar;
    TDateTime start, end;
    int minutes;           // -1: refused with `message`
    const char* message;
  } cases[] = {
      {9, encodeDateTime(2024, 10, 2, 12, 0), encodeDateTime(2024, 10, 2, 13, 30), 51, ""},
      {9, encodeDateTime(2024, 10, 2, 12, 0), encodeDateTime(2024, 10, 2, 12, 0), 1, ""},
      {9, encodeDateTime(2024, 10, 12, 16, 0), encodeDateTime(2024, 10, 14, 10, 30), 151, ""},
      {9, encodeDateTime(2024, 10, 5, 16, 0), encodeDateTime(2024, 10, 7, 10, 30), 211, ""},
      {9, encodeDateTime(2024, 10, 5, 12, 0), encodeDateTime(2024, 10, 16, 12, 0), 300 + 60 + 420 + 380 + 300 + 420 + 120 + 1, ""},
      {99, encodeDateTime(2024, 10, 2, 12, 0), encodeDateTime(2024, 10, 2, 13, 0), -1, "Calendar does not exist"},
      {9, encodeDateTime(2025, 3, 30, 12, 0), encodeDateTime(2025, 4, 2, 12, 0), -1,
       "Calendar does not exist for date 01/04/2025 - Please ensure Calendar date range covers this date"},
  };
  for (const Case& c : cases) {
    const QString what = formatDateTime(c.start, "dd/MM hh:mm") + " - " + formatDateTime(c.end, "dd/MM hh:mm");
    try {
      EXPECT_EQ(PlayingMinutes(cal, c.calendar, c.start, c.end), c.minutes) << what.toStdString();
      EXPECT_EQ(PlayingMinutes(mem, c.calendar, c.start, c.end), c.minutes) << what.toStdString();
    } catch (const CalendarError& e) {
      EXPECT_EQ(c.minutes, -1) << what.toStdString() << ": " << e.message().toStdString();
      EXPECT_EQ(e.message(), QString::fromLatin1(c.message));
    }
  }

  // Look-up by look-up, the database answers as the calendar in memory does.
  for (TDateTime day = encodeDate(2024, 8, 30); day <= encodeDate(2024, 10, 16); day += 1) {
    const QString d = shortDate(day);
    const auto same = [&](const std::vector<CalendarPeriod>& a, const std::vector<CalendarPeriod>& b, const char* what) {
      ASSERT_EQ(a.size(), b.size()) << what << " " << d.toStdString();
      for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].exception, b[i].exception) << what << " " << d.toStdString();
        EXPECT_NEAR(timePart(a[i].dtStartPeriod), timePart(b[i].dtStartPeriod), 1e-9) << what << " " << d.toStdString();
        EXPECT_NEAR(timePart(a[i].dtEndPeriod), timePart(b[i].dtEndPeriod), 1e-9) << what << " " << d.toStdString();
      }
    };
    same(cal.dayPeriods(9, day + 0.5), mem.dayPeriods(9, day + 0.5), "dayPeriods");
    same(cal.basePeriods(9, day), mem.basePeriods(9, day), "basePeriods");
    const auto a = cal.baseRangeContaining(9, day), b = mem.baseRangeContaining(9, day);
    ASSERT_EQ(a.has_value(), b.has_value()) << d.toStdString();
    if (a) EXPECT_EQ(a->dtEndDate, b->dtEndDate) << d.toStdString();
    EXPECT_EQ(cal.exceptionDays(9, day, day + 2).size(), mem.exceptionDays(9, day, day + 2).size()) << d.toStdString();
  }
  EXPECT_TRUE(cal.exists(9));
  EXPECT_FALSE(cal.exists(99));
}
