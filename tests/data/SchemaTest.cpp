// The delivered database: its rows, key counters, constraints and stored procedures, run
// against a fresh database built from src/sql.
#include <gtest/gtest.h>

#include <QStringList>
#include <string>
#include <vector>

#include "Version.h"
#include "data/Database.h"
#include "data/Schema.h"
#include "support/TestDb.h"

using namespace th;
using th::test::TestDb;

// Query results as plain strings, one "a|b|c" per row, so failures print readably.
using Rows = std::vector<std::string>;

namespace {

// Two seasons. Season 1: grade 1 (matches 1 and 2) and grade 2 (match 4). Season 2: grade 3
// (match 3). Clubs 1 and 2 meet in every match; team keys: match 1 -> 1 (club 1), 2 (club 2);
// match 2 -> 3 (club 2), 4 (club 1); match 3 -> 5 (club 1), 6 (club 2); match 4 -> 7 (club 1),
// 8 (club 2). Player 3 is inactive.
// Innings 1 and 2 belong to match 1, innings 3 to match 2, innings 4 to match 3.
// Overs: 1, 2 (innings 1), 3 (innings 2), 4 (innings 3), 5 (innings 4).
// Balls: 1, 2 (over 1), 3 (over 2), 4 (over 3), 5 (over 4), 6 (over 5).
// Penalties cross innings: ball 1 credits innings 1 and 2, ball 4 (innings 2) credits
// innings 1. Timed notes: 1 (innings 1, ball 2), 2 (innings 1, no ball), 3 (innings 2 but
// tied to ball 3 of innings 1), 4 (innings 3, ball 5), 5 (innings 4, no ball).
const char* const kFixture = R"sql(
insert into SEASON values (1, 'S1', 'Season One', '2023');
insert into SEASON values (2, 'S2', 'Season Two', '2024');
insert into GRADE values (1, 'G1', 'Grade One', 'A', 1);
insert into GRADE values (2, 'G2', 'Grade Two', 'B', 1);
insert into GRADE values (3, 'G3', 'Grade Three', 'A', 2);
insert into CLUB values (1, 'C1', 'Club One', 'Manager One');
insert into CLUB values (2, 'C2', 'Club Two', 'Manager Two');
insert into PLAYER (rfPlayer, txFirstName, txLastName, txBattingStance, blActive) values (1, 'Ann', 'One', 'R', 1);
insert into PLAYER (rfPlayer, txFirstName, txLastName, txBattingStance, blActive) values (2, 'Bob', 'Two', 'R', 1);
insert into PLAYER (rfPlayer, txFirstName, txLastName, txBattingStance, blActive) values (3, 'Cy', 'Three', 'L', 0);
insert into PLAYER (rfPlayer, txFirstName, txLastName, txBattingStance, blActive) values (4, 'Di', 'Four', 'R', 1);
insert into PLAYER (rfPlayer, txFirstName, txLastName, txBattingStance, blActive) values (5, 'Ed', 'Five', 'R', 1);
insert into MATCH (rfMatch, rfClub_Home, rfClub_Opposition, rfGrade, dtStartDate) values (1, 1, 2, 1, '2023-10-01');
insert into MATCH (rfMatch, rfClub_Home, rfClub_Opposition, rfGrade, dtStartDate) values (2, 2, 1, 1, '2023-10-08');
insert into MATCH (rfMatch, rfClub_Home, rfClub_Opposition, rfGrade, dtStartDate) values (3, 1, 2, 3, '2024-10-01');
insert into MATCH (rfMatch, rfClub_Home, rfClub_Opposition, rfGrade, dtStartDate) values (4, 1, 2, 2, '2023-09-01');
insert into TEAM (rfTeam, rfClub, rfMatch) values (1, 1, 1);
insert into TEAM (rfTeam, rfClub, rfMatch) values (2, 2, 1);
insert into TEAM (rfTeam, rfClub, rfMatch) values (3, 2, 2);
insert into TEAM (rfTeam, rfClub, rfMatch) values (4, 1, 2);
insert into TEAM (rfTeam, rfClub, rfMatch) values (5, 1, 3);
insert into TEAM (rfTeam, rfClub, rfMatch) values (6, 2, 3);
insert into TEAM (rfTeam, rfClub, rfMatch) values (7, 1, 4);
insert into TEAM (rfTeam, rfClub, rfMatch) values (8, 2, 4);
insert into TEAMPLAYERMATCH values (1, 1, 1, 1, 0, 1, 0, 0);
insert into TEAMPLAYERMATCH values (2, 1, 2, 2, 0, 0, 1, 1);
insert into TEAMPLAYERMATCH values (3, 1, 3, 3, 1, 0, 0, 0);
insert into TEAMPLAYERMATCH values (4, 2, 4, 1, 0, 0, 0, 0);
insert into TEAMPLAYERMATCH values (5, 2, 5, 2, 0, 0, 0, 0);
insert into TEAMPLAYERMATCH values (6, 7, 1, 1, 0, 0, 0, 0);
insert into TEAMPLAYERMATCH values (7, 5, 1, 1, 0, 0, 0, 0);
insert into TEAMPLAYERMATCH values (8, 5, 2, 2, 0, 0, 0, 0);
insert into TEAMPLAYERMATCH values (9, 8, 3, 1, 0, 0, 0, 0);
insert into INNINGS (rfInnings, rfMatch, inInnings, rfTeam_Batting, rfTeam_Bowling) values (1, 1, 1, 1, 2);
insert into INNINGS (rfInnings, rfMatch, inInnings, rfTeam_Batting, rfTeam_Bowling) values (2, 1, 2, 2, 1);
insert into INNINGS (rfInnings, rfMatch, inInnings, rfTeam_Batting, rfTeam_Bowling) values (3, 2, 1, 4, 3);
insert into INNINGS (rfInnings, rfMatch, inInnings, rfTeam_Batting, rfTeam_Bowling) values (4, 3, 1, 5, 6);
insert into TEAMPLAYER (rfTeamPlayer, rfTeam, rfPlayer, rfInnings, inBattingPos, inBowlingPos, blSubstitute, blCaptain, blViceCaptain, blWicketKeeper, inRunsScored, dtTimeIn, bl50) values (1, 1, 1, 1, 1, 3, 0, 1, 0, 0, 57, '2023-10-01 13:00', 1);
insert into TEAMPLAYER (rfTeamPlayer, rfTeam, rfPlayer, rfInnings, inBattingPos, inBowlingPos, blSubstitute, blCaptain, blViceCaptain, blWicketKeeper) values (2, 1, 2, 1, 2, 1, 0, 0, 1, 1);
insert into TEAMPLAYER (rfTeamPlayer, rfTeam, rfPlayer, rfInnings, inBattingPos, inBowlingPos, blSubstitute) values (3, 1, 3, 1, 3, 2, 0);
insert into TEAMPLAYER (rfTeamPlayer, rfTeam, rfPlayer, rfInnings, inBattingPos, inBowlingPos, blSubstitute) values (4, 2, 4, 1, 1, 1, 0);
insert into TEAMPLAYER (rfTeamPlayer, rfTeam, rfPlayer, rfInnings, inBattingPos, inBowlingPos, blSubstitute) values (5, 2, 5, 1, 2, 2, 0);
insert into TEAMPLAYER (rfTeamPlayer, rfTeam, rfPlayer, rfInnings, inBattingPos) values (6, 2, 4, 2, 1);
insert into TEAMPLAYER (rfTeamPlayer, rfTeam, rfPlayer, rfInnings, inBattingPos) values (7, 2, 5, 2, 2);
insert into TEAMPLAYER (rfTeamPlayer, rfTeam, rfPlayer, rfInnings, inBowlingPos) values (8, 1, 1, 2, 1);
insert into TEAMPLAYER (rfTeamPlayer, rfTeam, rfPlayer, rfInnings, inBowlingPos) values (9, 1, 2, 2, 2);
insert into TEAMPLAYER (rfTeamPlayer, rfTeam, rfPlayer, rfInnings, inBattingPos) values (10, 4, 1, 3, 1);
insert into TEAMPLAYER (rfTeamPlayer, rfTeam, rfPlayer, rfInnings, inBowlingPos) values (11, 3, 4, 3, 1);
insert into TEAMPLAYER (rfTeamPlayer, rfTeam, rfPlayer, rfInnings, inBattingPos) values (12, 5, 1, 4, 1);
insert into TEAMPLAYER (rfTeamPlayer, rfTeam, rfPlayer, rfInnings, inBowlingPos) values (13, 6, 4, 4, 1);
insert into TEAMPLAYER (rfTeamPlayer, rfTeam, rfPlayer) values (14, 1, 5);
insert into "OVER" values (1, 1, 1, 1);
insert into "OVER" values (2, 1, 2, 0);
insert into "OVER" values (3, 2, 1, 0);
insert into "OVER" values (4, 3, 1, 0);
insert into "OVER" values (5, 4, 1, 0);
insert into BALL (rfBall, rfOver, inBallNo, rfTeamPlayer_Batter, rfTeamPlayer_NotOutBatter, rfTeamPlayer_Bowler, rfTeamPlayer_Fielder) values (1, 1, 1, 1, 2, 4, null);
insert into BALL (rfBall, rfOver, inBallNo, rfTeamPlayer_Batter, rfTeamPlayer_NotOutBatter, rfTeamPlayer_Bowler, rfTeamPlayer_Fielder) values (2, 1, 2, 1, 2, 5, 4);
insert into BALL (rfBall, rfOver, inBallNo, rfTeamPlayer_Batter, rfTeamPlayer_NotOutBatter, rfTeamPlayer_Bowler, rfTeamPlayer_Fielder) values (3, 2, 1, 2, 1, 5, null);
insert into BALL (rfBall, rfOver, inBallNo, rfTeamPlayer_Batter, rfTeamPlayer_NotOutBatter, rfTeamPlayer_Bowler, rfTeamPlayer_Fielder) values (4, 3, 1, 6, 7, 8, null);
insert into BALL (rfBall, rfOver, inBallNo, rfTeamPlayer_Batter, rfTeamPlayer_NotOutBatter, rfTeamPlayer_Bowler, rfTeamPlayer_Fielder) values (5, 4, 1, 10, 10, 11, null);
insert into BALL (rfBall, rfOver, inBallNo, rfTeamPlayer_Batter, rfTeamPlayer_NotOutBatter, rfTeamPlayer_Bowler, rfTeamPlayer_Fielder) values (6, 5, 1, 12, 12, 13, null);
insert into INNINGSEVENT values (1, 1, 5, 'a');
insert into INNINGSEVENT values (2, 1, 5, 'b');
insert into INNINGSEVENT values (1, 4, 5, 'c');
insert into INNINGSEVENT values (3, 5, 5, 'd');
insert into INNINGSEVENT values (4, 6, 5, 'e');
insert into INNINGSBALLEVENT (rfInningsBallEvent, rfInnings, rfEvent, rfBall) values (1, 1, 1, 2);
insert into INNINGSBALLEVENT (rfInningsBallEvent, rfInnings, rfEvent, rfBall) values (2, 1, 1, null);
insert into INNINGSBALLEVENT (rfInningsBallEvent, rfInnings, rfEvent, rfBall) values (3, 2, 1, 3);
insert into INNINGSBALLEVENT (rfInningsBallEvent, rfInnings, rfEvent, rfBall) values (4, 3, 1, 5);
insert into INNINGSBALLEVENT (rfInningsBallEvent, rfInnings, rfEvent, rfBall) values (5, 4, 1, null);
insert into REPORTMATCHESTMP values (1);
insert into REPORTMATCHESTMP values (3);
update ZZIDENTITYSEQUENCE set inRefID = 100 where txTableName in ('TEAMPLAYER', 'TEAMPLAYERMATCH');
)sql";

// The tables of the tree, in the order the row counts below list them.
const QStringList kTreeTables = {"SEASON", "GRADE",  "MATCH", "TEAM",         "TEAMPLAYERMATCH",  "INNINGS",
                                 "TEAMPLAYER", "OVER", "BALL", "INNINGSEVENT", "INNINGSBALLEVENT", "REPORTMATCHESTMP"};
const std::vector<int> kFixtureCounts = {2, 3, 4, 8, 9, 4, 14, 5, 6, 5, 5, 2};

// Every reference that must point at an existing row (nullable ones only when set).
const char* const kOrphanChecks[] = {
    "select count(*) from GRADE x where not exists (select 1 from SEASON p where p.rfSeason = x.rfSeason)",
    "select count(*) from MATCH x where not exists (select 1 from GRADE p where p.rfGrade = x.rfGrade)",
    "select count(*) from TEAM x where not exists (select 1 from MATCH p where p.rfMatch = x.rfMatch)",
    "select count(*) from TEAMPLAYERMATCH x where not exists (select 1 from TEAM p where p.rfTeam = x.rfTeam)",
    "select count(*) from INNINGS x where not exists (select 1 from MATCH p where p.rfMatch = x.rfMatch)",
    "select count(*) from INNINGS x where not exists (select 1 from TEAM p where p.rfTeam = x.rfTeam_Batting)",
    "select count(*) from INNINGS x where not exists (select 1 from TEAM p where p.rfTeam = x.rfTeam_Bowling)",
    "select count(*) from TEAMPLAYER x where not exists (select 1 from TEAM p where p.rfTeam = x.rfTeam)",
    "select count(*) from TEAMPLAYER x where x.rfInnings is not null and not exists (select 1 from INNINGS p where p.rfInnings = x.rfInnings)",
    "select count(*) from OVER x where not exists (select 1 from INNINGS p where p.rfInnings = x.rfInnings)",
    "select count(*) from BALL x where not exists (select 1 from OVER p where p.rfOver = x.rfOver)",
    "select count(*) from BALL x where not exists (select 1 from TEAMPLAYER p where p.rfTeamPlayer = x.rfTeamPlayer_Batter)",
    "select count(*) from BALL x where not exists (select 1 from TEAMPLAYER p where p.rfTeamPlayer = x.rfTeamPlayer_NotOutBatter)",
    "select count(*) from BALL x where not exists (select 1 from TEAMPLAYER p where p.rfTeamPlayer = x.rfTeamPlayer_Bowler)",
    "select count(*) from BALL x where x.rfTeamPlayer_Fielder is not null and not exists (select 1 from TEAMPLAYER p where p.rfTeamPlayer = x.rfTeamPlayer_Fielder)",
    "select count(*) from INNINGSEVENT x where not exists (select 1 from INNINGS p where p.rfInnings = x.rfInnings)",
    "select count(*) from INNINGSEVENT x where not exists (select 1 from BALL p where p.rfBall = x.rfBall)",
    "select count(*) from INNINGSBALLEVENT x where not exists (select 1 from INNINGS p where p.rfInnings = x.rfInnings)",
    "select count(*) from INNINGSBALLEVENT x where x.rfBall is not null and not exists (select 1 from BALL p where p.rfBall = x.rfBall)",
    "select count(*) from REPORTMATCHESTMP x where not exists (select 1 from MATCH p where p.rfMatch = x.rfMatch)",
};

class SchemaTest : public ::testing::Test {
 protected:
  TestDb db;

  void loadFixture() { db.conn().executeScript(QString::fromUtf8(kFixture)); }

  void call(const QString& proc, const std::vector<std::pair<QString, Value>>& params) {
    StoredProc sp(db.conn(), proc);
    for (const auto& [name, value] : params) sp.setParam(name, value);
    sp.execute();
  }

  std::vector<int> treeCounts() {
    std::vector<int> counts;
    for (const QString& t : kTreeTables) counts.push_back(db.count(t));
    return counts;
  }

  void expectNoOrphans(const QString& context) {
    for (const char* sql : kOrphanChecks)
      EXPECT_EQ(db.scalar(QString::fromUtf8(sql)).asInt(), 0) << context.toStdString() << ": " << sql;
  }

  Rows rows(const QString& sql) {
    Query q(db.conn(), sql);
    q.open();
    Rows out;
    for (q.first(); !q.eof(); q.next()) {
      QStringList cells;
      for (const QString& f : q.fieldNames()) cells << q.field(f).asString().trimmed();
      out.push_back(cells.join('|').toStdString());
    }
    return out;
  }
};

TEST_F(SchemaTest, NewDatabaseCarriesVersionPreferencesAndFixedDismissals) {
  EXPECT_EQ(db.count("CONTROLRECORD"), 1);
  // The program's own version: a new database needs no upgrade step.
  const QString version = db.scalar("select txVersion from CONTROLRECORD where rfControlRecord = 1").asString();
  EXPECT_EQ(version, QStringLiteral("5.5.7.0"));
  EXPECT_EQ(version, QStringLiteral(TALLYHAWK_VERSION));
  // Default colours are 0x00BBGGRR: grand total red (255, 46, 45) on white text.
  EXPECT_EQ(rows("select blRefreshOnEachBall, blAustralian, blReminder, inSubTotalsColor, inGrandTotalColor, "
                 "inGrandTotalColorText, inStatsColor, inExtrasColor, inBattersColor, inBowlersColor, inFOWColor, "
                 "inSubTotalsColorText, inStatsColorText, inFOWColorText from CONTROLRECORD"),
            Rows{QStringLiteral("Y|1|1|%1|%2|%3|%4|%4|%1|%1|%1|0|0|0")
                            .arg(30 + 255 * 256 + 255 * 65536)
                            .arg(255 + 46 * 256 + 45 * 65536)
                            .arg(0xFFFFFF)
                            .arg(59 + 227 * 256 + 60 * 65536)
                            .toStdString()});

  EXPECT_EQ(db.count("DISMISSAL", "rfDismissal between 1 and 13 and txBrief > '' and txDescription > ''"), 13);
  EXPECT_EQ(db.scalar("select txDescription from DISMISSAL where rfDismissal = 12").asString(),
            QStringLiteral("Retired Not Out"));
  // The scorecard files its congratulations under the event kind coded "Event".
  EXPECT_EQ(db.count("EVENT", "txBrief = 'Event' and txDescription = 'Event'"), 1);
  EXPECT_GT(db.count("RESULT"), 0);
  EXPECT_GT(db.count("INNINGSSTATE"), 0);
  // An innings state of 0 would read as an open innings.
  EXPECT_EQ(db.count("INNINGSSTATE", "rfInningsState <= 0"), 0);
}

TEST_F(SchemaTest, KeyCountersCoverEveryTableAboveItsDeliveredKeys) {
  const QStringList expected = {"SEASON",   "GRADE",      "MATCH",       "INNINGS",         "OVER",
                                "BALL",     "TEAMPLAYER", "PLAYER",      "TEAM",            "DISMISSAL",
                                "VENUE",    "VENUEEND",   "UMPIRE",      "CONTROLRECORD",   "RESULT",
                                "CLUB",     "CALENDAR",   "CALENDARDAY", "CALENDARDAYHOURS", "CALENDARDATERANGE",
                                "TEAMPLAYERMATCH", "MATCHTYPE", "INNINGSSTATE", "EVENT", "INNINGSBALLEVENT"};
  Rows numbered;
  for (int i = 0; i < expected.size(); ++i) numbered.push_back(QStringLiteral("%1|%2").arg(i + 1).arg(expected[i]).toStdString());
  EXPECT_EQ(rows("select rfzzIdentitySequence, txTableName from ZZIDENTITYSEQUENCE order by rfzzIdentitySequence"),
            numbered);

  for (const QString& table : expected) {
    const int maxKey = db.scalar(QStringLiteral("select coalesce(max(rf%1), 0) from %1").arg(table)).asInt();
    const int counter =
        db.scalar(QStringLiteral("select inRefID from ZZIDENTITYSEQUENCE where txTableName = '%1'").arg(table)).asInt();
    EXPECT_GE(counter, maxKey) << table.toStdString();
  }
}

TEST_F(SchemaTest, NextIdHandsOutFreshIncreasingKeysAndRefusesUnknownTables) {
  for (const QString& table : {QStringLiteral("DISMISSAL"), QStringLiteral("EVENT"), QStringLiteral("OVER"),
                               QStringLiteral("BALL")}) {
    const int maxKey = db.scalar(QStringLiteral("select coalesce(max(rf%1), 0) from %1").arg(table)).asInt();
    const int first = nextId(db.conn(), table);
    const int second = nextId(db.conn(), table);
    EXPECT_GT(first, maxKey) << table.toStdString();
    EXPECT_GT(second, first) << table.toStdString();
  }
  // Counters are per table.
  EXPECT_EQ(nextId(db.conn(), "SEASON"), 1);
  EXPECT_THROW(nextId(db.conn(), "NO_SUCH_TABLE"), DatabaseError);
}

TEST_F(SchemaTest, ServerRefusesDuplicatePlayerNamesAndDuplicatePenaltiesOfOneInnings) {
  loadFixture();
  EXPECT_THROW(db.exec("insert into PLAYER (rfPlayer, txFirstName, txLastName, txBattingStance, blActive) "
                       "values (50, 'Ann', 'One', 'L', 1)"),
               DatabaseError);
  db.exec("insert into PLAYER (rfPlayer, txFirstName, txLastName, txBattingStance, blActive) "
          "values (51, 'Ann', 'Other', 'L', 1)");

  // Ball 6 already carries a penalty credited to innings 4; one crediting innings 3 may join it.
  EXPECT_THROW(db.exec("insert into INNINGSEVENT values (4, 6, 5, 'again')"), DatabaseError);
  db.exec("insert into INNINGSEVENT values (3, 6, 5, 'other innings')");
  EXPECT_EQ(db.count("INNINGSEVENT", "rfBall = 6"), 2);
  EXPECT_EQ(db.count("PLAYER", "txFirstName = 'Ann'"), 2);
}

struct DeleteCase {
  const char* name;
  const char* proc;
  std::vector<std::pair<QString, int>> params;
  std::vector<int> counts;  // rows left per table of kTreeTables
  const char* gone;         // a statement counting the rows that must have gone
};

TEST_F(SchemaTest, DeleteProceduresLeaveNoOrphanAndKeepUnrelatedRows) {
  const DeleteCase cases[] = {
      // ball 1 and both penalties on it; its over keeps ball 2
      {"ball with penalties", "DELETEBALL", {{"RFOVER", 1}, {"RFBALL", 1}},
       {2, 3, 4, 8, 9, 4, 14, 5, 5, 3, 5, 2}, "select count(*) from BALL where rfBall = 1"},
      // the only ball of over 2 takes the over and the note tied to it
      {"last ball of an over", "DELETEBALL", {{"RFOVER", 2}, {"RFBALL", 3}},
       {2, 3, 4, 8, 9, 4, 14, 4, 5, 5, 4, 2}, "select count(*) from OVER where rfOver = 2"},
      {"ball of another over", "DELETEBALL", {{"RFOVER", 1}, {"RFBALL", 3}},
       {2, 3, 4, 8, 9, 4, 14, 5, 6, 5, 5, 2}, "select 0 from rdb$database"},
      {"over", "DELETEOVER", {{"RFOVER", 1}},
       {2, 3, 4, 8, 9, 4, 14, 4, 4, 3, 4, 2}, "select count(*) from BALL where rfOver = 1"},
      // innings 1: its penalties on ball 4 of innings 2 and the note of innings 2 on its ball go
      {"innings", "DELETEINNINGS", {{"RFINNINGS", 1}},
       {2, 3, 4, 8, 9, 3, 9, 3, 3, 2, 2, 2}, "select count(*) from INNINGSEVENT where rfInnings = 1 or rfBall in (1, 2, 3)"},
      {"second innings", "DELETEINNINGS", {{"RFINNINGS", 2}},
       {2, 3, 4, 8, 9, 3, 10, 4, 5, 3, 4, 2}, "select count(*) from INNINGSEVENT where rfInnings = 2 or rfBall = 4"},
      // match 1: teams, squads, the stray innings player 14 and its report entry
      {"match", "DELETEMATCH", {{"RFMATCH", 1}},
       {2, 3, 3, 6, 4, 2, 4, 2, 2, 2, 2, 1}, "select count(*) from TEAMPLAYER where rfTeam in (1, 2)"},
      {"grade", "DELETEGRADE", {{"RFGRADE", 1}},
       {2, 2, 2, 4, 4, 1, 2, 1, 1, 1, 1, 1}, "select count(*) from MATCH where rfGrade = 1"},
      {"season", "DELETESEASON", {{"RFSEASON", 1}},
       {1, 1, 1, 2, 2, 1, 2, 1, 1, 1, 1, 1}, "select count(*) from GRADE where rfSeason = 1"},
      {"missing key", "DELETEMATCH", {{"RFMATCH", 999}},
       {2, 3, 4, 8, 9, 4, 14, 5, 6, 5, 5, 2}, "select 0 from rdb$database"},
  };
  for (const DeleteCase& c : cases) {
    SCOPED_TRACE(c.name);
    loadFixture();
    ASSERT_EQ(treeCounts(), kFixtureCounts);
    std::vector<std::pair<QString, Value>> params;
    for (const auto& [n, v] : c.params) params.emplace_back(n, Value(v));
    call(c.proc, params);
    db.conn().commitRetaining();
    EXPECT_EQ(treeCounts(), c.counts);
    EXPECT_EQ(db.scalar(QString::fromUtf8(c.gone)).asInt(), 0);
    expectNoOrphans(c.name);
    // Reference rows are never touched by a delete.
    EXPECT_EQ(db.count("PLAYER"), 5);
    EXPECT_EQ(db.count("CLUB"), 2);
    // Start the next case from an empty tree.
    for (const QString& t : kTreeTables) db.exec(QStringLiteral("delete from ") + t);
    db.exec("delete from PLAYER");
    db.exec("delete from CLUB");
  }
}

TEST_F(SchemaTest, DeleteMatchKeepsTheOtherMatchesOfItsClubsIntact) {
  loadFixture();
  const Rows before = rows("select B.rfBall, O.rfOver, I.rfInnings from BALL B join OVER O on O.rfOver = B.rfOver "
                                  "join INNINGS I on I.rfInnings = O.rfInnings where I.rfMatch <> 1 order by 1");
  call("DELETEMATCH", {{"RFMATCH", Value(1)}});
  EXPECT_EQ(rows("select B.rfBall, O.rfOver, I.rfInnings from BALL B join OVER O on O.rfOver = B.rfOver "
                 "join INNINGS I on I.rfInnings = O.rfInnings order by 1"),
            before);
  EXPECT_EQ(rows("select rfTeamPlayerMatch from TEAMPLAYERMATCH order by 1"), (Rows{"6", "7", "8", "9"}));
  EXPECT_EQ(rows("select rfMatch from REPORTMATCHESTMP"), Rows{"3"});
}

TEST_F(SchemaTest, EditOverNamesTheNewBowlerOnEveryBallOfThatOverOnly) {
  loadFixture();
  // Over 2 (ball 3) was bowled by 5; over 1 keeps its bowlers 4 and 5.
  call("EDITOVER", {{"RFOVER", Value(2)}, {"RFTEAMPLAYERBOWLER", Value(4)}});
  EXPECT_EQ(rows("select rfBall, rfTeamPlayer_Bowler from BALL where rfBall <= 4 order by rfBall"),
            (Rows{"1|4", "2|5", "3|4", "4|8"}));
}

TEST_F(SchemaTest, CopyMatchPlayersCopiesActivePlayersWithTheirRolesUnderNewKeys) {
  loadFixture();
  call("COPYMATCHPLAYERS", {{"RFTEAM_FROM", Value(1)}, {"RFTEAM_TO", Value(4)}});
  // Player 3 is inactive and stays behind.
  EXPECT_EQ(rows("select rfTeamPlayerMatch, rfPlayer, inBattingPos, blSubstitute, blCaptain, blViceCaptain, "
                 "blWicketKeeper from TEAMPLAYERMATCH where rfTeam = 4 order by inBattingPos"),
            (Rows{"101|1|1|0|1|0|0", "102|2|2|0|0|1|1"}));
  EXPECT_EQ(db.scalar("select inRefID from ZZIDENTITYSEQUENCE where txTableName = 'TEAMPLAYERMATCH'").asInt(), 102);
  // Rows already in the target stay; a squad whose players are all inactive copies nothing.
  call("COPYMATCHPLAYERS", {{"RFTEAM_FROM", Value(8)}, {"RFTEAM_TO", Value(4)}});
  EXPECT_EQ(db.count("TEAMPLAYERMATCH", "rfTeam = 4"), 2);
  EXPECT_EQ(db.count("TEAMPLAYERMATCH", "rfTeam = 1"), 3);
}

TEST_F(SchemaTest, CopyTeamPlayersCopiesActivePlayersWithoutFiguresOrTimes) {
  loadFixture();
  call("COPYTEAMPLAYERS", {{"RFTEAM_FROM", Value(1)}, {"RFINNINGS_FROM", Value(1)},
                           {"RFTEAM_TO", Value(5)}, {"RFINNINGS_TO", Value(4)}});
  EXPECT_EQ(rows("select rfTeamPlayer, rfPlayer, inBattingPos, inBowlingPos, blSubstitute, blCaptain, blViceCaptain, "
                 "blWicketKeeper, coalesce(inRunsScored, -1), coalesce(bl50, -1), "
                 "iif(dtTimeIn is null, 'no time', 'time') "
                 "from TEAMPLAYER where rfTeam = 5 and rfInnings = 4 and rfTeamPlayer > 100 order by inBattingPos"),
            (Rows{"101|1|1|3|0|1|0|0|-1|-1|no time", "102|2|2|1|0|0|1|1|-1|-1|no time"}));
  // The source list is unchanged.
  EXPECT_EQ(db.count("TEAMPLAYER", "rfTeam = 1 and rfInnings = 1"), 3);
}

TEST_F(SchemaTest, PreviousListsOfferEarlierTeamsOfTheSameClubMostRecentFirst) {
  loadFixture();
  struct Case {
    const char* sql;
    Rows expected;
  };
  const Case cases[] = {
      // team 4 plays match 2 (8 Oct): earlier club 1 teams are 1 (1 Oct) and 7 (1 Sep, grade 2)
      {"select SELECTEDCLUB, TXSEASON, TXGRADE, CLUB1, CLUB2, RFTEAM from PreviousMatch(4, 0)",
       {"Club One|Season One|Grade One|Club One|Club Two|1", "Club One|Season One|Grade Two|Club One|Club Two|7"}},
      {"select RFTEAM from PreviousMatch(4, 1)", {"1"}},
      // match 3 (2024) is later than match 1; team 7 of match 4 is the only earlier one
      {"select RFTEAM from PreviousMatch(1, 0)", {"7"}},
      // team 8 (club 2, match 4) is the earliest: nothing to copy
      {"select RFTEAM from PreviousMatch(8, 0)", {}},
      // team 2 of club 2: the squad of team 8 holds only an inactive player
      {"select RFTEAM from PreviousMatch(3, 0)", {"2"}},
      // batting lists of club 1: its own match first, then earlier matches
      {"select SELECTEDCLUB, CLUB1, CLUB2, RFTEAM, ININNINGS, RFINNINGS from PreviousInnings(4, 'Y', 0)",
       {"Club One|Club Two|Club One|4|1|3", "Club One|Club One|Club Two|1|1|1"}},
      {"select RFTEAM, RFINNINGS from PreviousInnings(5, 'Y', 1)", {"5|4"}},
      // bowling lists: club 1 bowled only in innings 2
      {"select RFTEAM, ININNINGS, RFINNINGS from PreviousInnings(4, 'N', 0)", {"1|2|2"}},
      {"select RFTEAM, RFINNINGS from PreviousInnings(3, 'N', 0)", {"3|3", "2|1"}},
  };
  for (const Case& c : cases) EXPECT_EQ(rows(QString::fromUtf8(c.sql)), c.expected) << c.sql;
}

}  // namespace
