// What the fixture builder writes, read back with plain SQL.
#include <gtest/gtest.h>

#include "support/FixtureBuilder.h"
#include "support/TestDb.h"

using namespace th;
using namespace th::test;

namespace {

// The playing periods of every day of a calendar.
QString hoursOf(int calendar) {
  return QStringLiteral("CALENDARDAYHOURS H join CALENDARDAY D on D.rfCalendarDay = H.rfCalendarDay "
                        "join CALENDARDATERANGE R on R.rfCalendarDateRange = D.rfCalendarDateRange where R.rfCalendar = %1")
      .arg(calendar);
}

}  // namespace

TEST(FixtureBuilder, StandardMatchIsReadyToScore) {
  TestDb db;
  FixtureBuilder fb(db.conn());
  const StandardMatch m = fb.standardMatch({.brief = "T20", .maxOvers = 20, .maxOversPerBowler = 4, .runsPerWide = 2});

  EXPECT_EQ(db.scalar(QStringLiteral("select G.rfSeason from MATCH M join GRADE G on G.rfGrade = M.rfGrade where M.rfMatch = %1").arg(m.match)).asInt(),
            m.season);
  EXPECT_EQ(db.count("MATCH", QStringLiteral("rfMatch = %1 and rfClub_Home = %2 and rfClub_Opposition = %3 and rfVenue = %4 and "
                                             "rfCalendar = %5 and rfMatchType = %6 and dtStartDate = '2024-01-13' and dtEndDate = '2024-01-13'")
                                  .arg(m.match)
                                  .arg(m.home.club)
                                  .arg(m.opposition.club)
                                  .arg(m.venue.venue)
                                  .arg(m.calendar)
                                  .arg(m.matchType)),
            1);
  // Two teams, home first, each with a squad in batting order.
  EXPECT_EQ(db.scalar(QStringLiteral("select list(rfClub, ',') from (select rfClub from TEAM where rfMatch = %1 order by rfTeam)").arg(m.match)).asString(),
            QStringLiteral("%1,%2").arg(m.home.club).arg(m.opposition.club));
  for (const SideKeys* side : {&m.home, &m.opposition}) {
    EXPECT_EQ(side->players.size(), 11u);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(distinct inBattingPos) from TEAMPLAYERMATCH where rfTeam = %1 and inBattingPos between 1 and 11")
                            .arg(side->team))
                  .asInt(),
              11);
  }
  EXPECT_EQ(db.count("VENUEEND", QStringLiteral("rfVenue = %1").arg(m.venue.venue)), 2);
  EXPECT_EQ(db.count("MATCHTYPE", QStringLiteral("rfMatchType = %1 and txBrief = 'T20' and inMaxOvers = 20 and inMaxOversPerBowler = 4 and "
                                                 "inRunsPerNoBall = 1 and inRunsPerWide = 2 and inMaxPlayer = 11 and blLimitedOvers = 1 and blDisplayFreeHit = 0")
                                  .arg(m.matchType)),
            1);
  // The default calendar plays every day, 10:00-13:00 and 13:40-18:00; only the time of day is kept.
  const QString days = QStringLiteral("CALENDARDAY D join CALENDARDATERANGE R on R.rfCalendarDateRange = D.rfCalendarDateRange where R.rfCalendar = %1").arg(m.calendar);
  EXPECT_EQ(db.scalar("select count(*) from " + days + " and D.blPlayingDay = '1'").asInt(), 7);
  EXPECT_EQ(db.scalar("select count(distinct D.inDayNo) from " + days).asInt(), 7);
  EXPECT_EQ(db.scalar("select count(*) from " + hoursOf(m.calendar)).asInt(), 14);
  EXPECT_NEAR(db.scalar("select min(H.dtEndPeriod) from " + hoursOf(m.calendar)).asDateTime(),
              encodeTime(13, 0), 1e-9);

  // A second standard match in the same file invents other names.
  const StandardMatch again = fb.standardMatch();
  EXPECT_NE(again.home.club, m.home.club);
  EXPECT_EQ(db.count("PLAYER"), 44);
}

TEST(FixtureBuilder, InningsOversAndBallsNumberAndStampThemselves) {
  TestDb db;
  FixtureBuilder fb(db.conn());
  const StandardMatch m = fb.standardMatch();
  const int first = fb.innings(m.match, m.home.team, m.opposition.team);
  InningsRow later;
  later.match = m.match;
  later.battingTeam = m.opposition.team;
  later.bowlingTeam = m.home.team;
  later.inningsTimeStamp = encodeDateTime(2024, 1, 13, 14, 0);
  later.computerTimeStamp = encodeDateTime(2024, 1, 20, 9, 30);  // scored a week later
  const int second = fb.innings(later);
  EXPECT_EQ(db.scalar(QStringLiteral("select inInnings from INNINGS where rfInnings = %1").arg(first)).asInt(), 1);
  EXPECT_EQ(db.scalar(QStringLiteral("select inInnings from INNINGS where rfInnings = %1").arg(second)).asInt(), 2);
  EXPECT_NEAR(db.scalar(QStringLiteral("select dtInningsTimeStamp from INNINGS where rfInnings = %1").arg(first)).asDateTime(),
              encodeDateTime(2024, 1, 13, 10, 0), 1e-9);
  EXPECT_NEAR(db.scalar(QStringLiteral("select dtComputerTimeStamp from INNINGS where rfInnings = %1").arg(first)).asDateTime(),
              encodeDateTime(2024, 1, 13, 10, 0), 1e-9);

  const std::vector<int> bat = fb.inningsSide(second, m.opposition);
  const std::vector<int> bowl = fb.inningsSide(second, m.home);
  ASSERT_EQ(bat.size(), 11u);
  EXPECT_EQ(db.count("TEAMPLAYER", QStringLiteral("rfInnings = %1 and rfTeam = %2 and inBattingPos = inBowlingPos").arg(second).arg(m.opposition.team)), 11);

  const int o1 = fb.over(second);
  const int o2 = fb.over(second, 0, true);
  const int o5 = fb.over(second, 5);
  const int o6 = fb.over(second);
  EXPECT_EQ(db.scalar(QStringLiteral("select list(inOver || ':' || blCompleted, ' ') from (select inOver, blCompleted from OVER "
                                     "where rfOver in (%1, %2, %3, %4) order by inOver)")
                          .arg(o1)
                          .arg(o2)
                          .arg(o5)
                          .arg(o6))
                .asString(),
            "1:0 2:1 5:0 6:0");

  // Default stamps: the innings' computer time, then every half minute, cut to the minute; the
  // offset is carried from row to row.
  const int b1 = fb.ball(o1, {.batter = bat[0], .nonStriker = bat[1], .bowler = bowl[10]});
  const int b2 = fb.ball(o1, {.batter = bat[0], .nonStriker = bat[1], .bowler = bowl[10], .runs = 4, .power = 100});
  const int b3 = fb.ball(o1, {.batter = bat[0], .nonStriker = bat[1], .bowler = bowl[10], .timeOffset = 5.0 / kMinutesPerDay});
  const int b4 = fb.ball(o1, {.batter = bat[0], .nonStriker = bat[1], .bowler = bowl[10]});
  struct Expect {
    int ball, ballNo;
    TDateTime stamp;
    double offset;
  };
  const TDateTime computer = encodeDateTime(2024, 1, 20, 9, 30);
  const Expect expect[] = {{b1, 1, computer, 0},
                           {b2, 2, computer, 0},
                           {b3, 3, computer + 1 / kMinutesPerDay, 5 / kMinutesPerDay},
                           {b4, 4, computer + 1 / kMinutesPerDay, 5 / kMinutesPerDay}};
  for (const Expect& e : expect) {
    SCOPED_TRACE(e.ballNo);
    Query q(db.conn(), QStringLiteral("select * from BALL where rfBall = %1").arg(e.ball));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field("INBALLNO").asInt(), e.ballNo);
    EXPECT_NEAR(q.field("DTTIMESTAMP").asDateTime(), e.stamp, 1e-7);
    EXPECT_NEAR(q.field("FTTIMEOFFSET").asDouble(), e.offset, 1e-7);  // FLOAT is single precision
    EXPECT_NEAR(q.field("DTTIMEOFFSET").asDateTime(), e.offset, 1e-7);
    EXPECT_TRUE(q.field("RFDISMISSAL").isNull());
    EXPECT_TRUE(q.field("RFTEAMPLAYER_FIELDER").isNull());
  }
  // Match time of the third row: 14:00 + (09:31 - 09:30) - 5 minutes.
  EXPECT_NEAR(db.scalar(QStringLiteral("select I.dtInningsTimeStamp + (B.dtTimeStamp - I.dtComputerTimeStamp) - B.ftTimeOffset from BALL B, INNINGS I "
                                       "where B.rfBall = %1 and I.rfInnings = %2")
                            .arg(b3)
                            .arg(second))
                  .asDouble(),
              encodeDateTime(2024, 1, 13, 13, 56), 1e-6);

  // Every column of a row as given.
  const int full = fb.ball(o2, {.batter = bat[2],
                                .nonStriker = bat[3],
                                .bowler = bowl[9],
                                .runs = 1,
                                .byes = 2,
                                .legByes = 3,
                                .wide = 1,
                                .noBall = 1,
                                .dismissal = 5,
                                .fielder = bowl[4],
                                .nonStrikerOut = true,
                                .penalty = true,
                                .freeHit = true,
                                .angle = 270,
                                .power = 55,
                                .ballNo = 9,
                                .timeStamp = encodeDateTime(2024, 1, 20, 11, 15, 40),
                                .timeOffset = 0.25});
  Query q(db.conn(), QStringLiteral("select * from BALL where rfBall = %1").arg(full));
  q.open();
  const std::pair<const char*, int> ints[] = {{"RFOVER", o2},
                                              {"INBALLNO", 9},
                                              {"RFTEAMPLAYER_BATTER", bat[2]},
                                              {"RFTEAMPLAYER_NOTOUTBATTER", bat[3]},
                                              {"RFTEAMPLAYER_BOWLER", bowl[9]},
                                              {"RFTEAMPLAYER_FIELDER", bowl[4]},
                                              {"RFDISMISSAL", 5},
                                              {"INRUNS", 1},
                                              {"INBYES", 2},
                                              {"INLEGBYE", 3},
                                              {"INWIDE", 1},
                                              {"INNOBALL", 1},
                                              {"BLNONSTRIKEROUT", 1},
                                              {"BLPENALTY", 1},
                                              {"BLFREEHIT", 1},
                                              {"INANGLE", 270},
                                              {"INPOWER", 55}};
  for (const auto& [column, value] : ints) EXPECT_EQ(q.field(column).asInt(), value) << column;
  EXPECT_NEAR(q.field("DTTIMESTAMP").asDateTime(), encodeDateTime(2024, 1, 20, 11, 15), 1e-7);
  EXPECT_NEAR(q.field("FTTIMEOFFSET").asDouble(), 0.25, 1e-7);
  // The next default number follows the highest in the over.
  EXPECT_EQ(db.scalar(QStringLiteral("select inBallNo from BALL where rfBall = %1")
                          .arg(fb.ball(o2, {.batter = bat[2], .nonStriker = bat[3], .bowler = bowl[9]})))
                .asInt(),
            10);

  // Penalties and notes.
  fb.inningsEvent(first, b2, 5, "Ball hit the helmet");
  const int note = fb.note(second, "Drinks", encodeDateTime(2024, 1, 13, 15, 0), b4);
  EXPECT_EQ(db.count("INNINGSEVENT", QStringLiteral("rfInnings = %1 and rfBall = %2 and inPenalty = 5 and txDescription = 'Ball hit the helmet'").arg(first).arg(b2)), 1);
  EXPECT_EQ(db.count("INNINGSBALLEVENT", QStringLiteral("rfInningsBallEvent = %1 and rfInnings = %2 and rfBall = %3 and txLongDescription = 'Drinks' and "
                                                        "rfEvent = (select rfEvent from EVENT where txBrief = 'NOTE')")
                                             .arg(note)
                                             .arg(second)
                                             .arg(b4)),
            1);

  // Keys came from NEXTID.
  EXPECT_EQ(db.scalar("select inRefID from ZZIDENTITYSEQUENCE where txTableName = 'BALL'").asInt(), db.scalar("select max(rfBall) from BALL").asInt());

  // A builder that did not write the innings carries on after its rows.
  fb.commit();
  FixtureBuilder other(db.conn());
  const int b5 = other.ball(o1, {.batter = bat[0], .nonStriker = bat[1], .bowler = bowl[10]});
  EXPECT_EQ(db.scalar(QStringLiteral("select inBallNo from BALL where rfBall = %1").arg(b5)).asInt(), 5);
  EXPECT_EQ(db.scalar(QStringLiteral("select inOver from OVER where rfOver = %1").arg(other.over(second))).asInt(), 7);
}

TEST(FixtureBuilder, CalendarKeepsItsPlayingDaysAndExceptions) {
  TestDb db;
  FixtureBuilder fb(db.conn());
  CalendarPlan s;
  s.brief = "SAT";
  s.from = encodeDate(2024, 9, 1);
  s.to = encodeDate(2025, 3, 31);
  s.playingDays = {7};
  s.periods = {{QTime(13, 0), QTime(18, 30), "Play"}};
  const int cal = fb.calendar(s);
  const int exception = fb.calendarRange(cal, encodeDate(2024, 12, 26), encodeDate(2024, 12, 26), true, "Boxing Day");
  fb.calendarPeriod(fb.calendarDay(exception, 5, true), QTime(10, 0), QTime(17, 0));
  const QString days = QStringLiteral("CALENDARDAY D join CALENDARDATERANGE R on R.rfCalendarDateRange = D.rfCalendarDateRange where R.rfCalendar = %1").arg(cal);
  EXPECT_EQ(db.scalar("select list(D.inDayNo, ',') from " + days + " and D.blPlayingDay = '1' and R.blExceptionDay = '0'").asString(), "7");
  EXPECT_EQ(db.scalar("select count(*) from " + days + " and R.blExceptionDay = '0'").asInt(), 7);
  EXPECT_EQ(db.count("CALENDARDATERANGE", QStringLiteral("rfCalendar = %1 and blExceptionDay = '1' and dtStartDate = '2024-12-26' and dtEndDate = '2024-12-26'").arg(cal)), 1);
  EXPECT_EQ(db.count("CALENDARDATERANGE", QStringLiteral("rfCalendar = %1 and dtStartDate = '2024-09-01' and dtEndDate = '2025-03-31'").arg(cal)), 1);
  EXPECT_EQ(db.scalar("select count(*) from " + hoursOf(cal)).asInt(), 2);
}
