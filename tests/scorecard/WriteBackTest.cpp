// What a refresh keeps in the database: total and wickets, times in and out, milestone flags and
// their notes; and the same card with every write held in memory.
#include <gtest/gtest.h>

#include "clock/MatchClock.h"
#include "scorecard/CardFixture.h"
#include "scoring/Delivery.h"

using namespace th;
using namespace th::test;

namespace {

// Three rows a minute apart from 10:00: a dot, the striker bowled, the new man's first ball.
void threeRows(CardFixture& f) {
  f.fb.setBallInterval(60.0 / kSecondsPerDay);
  const int o = f.over(false);
  f.ball(o, f.dot(0, 1, 0));
  Ball bowled = f.dot(0, 1, 0);
  bowled.dismissal = Dismissal::Bowled;
  f.ball(o, bowled);
  f.ball(o, f.dot(2, 1, 0));
}

QString timeOf(TestDb& db, const QString& column, int teamPlayer) {
  const Value v = db.scalar(QStringLiteral("select %1 from TEAMPLAYER where rfTeamPlayer = %2").arg(column).arg(teamPlayer));
  return v.isNull() ? QString() : formatDateTime(v.asDateTime(), QStringLiteral("hh:mm"));
}

int inningsColumn(TestDb& db, const QString& column, int innings) {
  return db.scalar(QStringLiteral("select %1 from INNINGS where rfInnings = %2").arg(column).arg(innings)).asInt();
}

}  // namespace

TEST(ScorecardWriteBack, TotalAndWicketsAreWrittenOnlyAfterAChange) {
  CardFixture f;
  threeRows(f);
  f.show(0);
  EXPECT_EQ(inningsColumn(f.db, "inWickets", f.innings), 0);
  f.show(1);
  EXPECT_EQ(inningsColumn(f.db, "inScore", f.innings), 0);
  EXPECT_EQ(inningsColumn(f.db, "inWickets", f.innings), 1);
  Ball four = f.dot(2, 1, 0);
  four.runs = 4;
  f.ball(f.over(false), four);
  f.show(1);
  EXPECT_EQ(inningsColumn(f.db, "inScore", f.innings), 4);
}

TEST(ScorecardWriteBack, TimesInAndOutComeFromTheRowsAndAreNeverOverwritten) {
  CardFixture f;
  threeRows(f);
  // A time already stored stays.
  f.db.exec(QStringLiteral("update TEAMPLAYER set dtTimeIn = '2024-01-13 09:55' where rfTeamPlayer = %1").arg(f.bat[1]));

  const ScorecardModel& card = f.show(0);
  EXPECT_EQ(timeOf(f.db, "dtTimeIn", f.bat[0]), "10:00");
  EXPECT_EQ(timeOf(f.db, "dtTimeOut", f.bat[0]), "10:01");
  EXPECT_EQ(timeOf(f.db, "dtTimeIn", f.bat[1]), "09:55");
  EXPECT_EQ(timeOf(f.db, "dtTimeIn", f.bat[2]), "10:02");
  EXPECT_EQ(timeOf(f.db, "dtTimeOut", f.bat[2]), "");
  EXPECT_EQ(timeOf(f.db, "dtTimeIn", f.bat[3]), "");

  // The card shows them, with the playing minutes of the match calendar (10:00 to 13:00).
  EXPECT_EQ(batterRow(card, 0).in, "10:00");
  EXPECT_EQ(batterRow(card, 0).out, "10:01");
  EXPECT_EQ(batterRow(card, 0).mins, "2");
  EXPECT_EQ(batterRow(card, 1).in, "09:55");
  EXPECT_EQ(batterRow(card, 1).mins, "3");  // from 10:00, the start of play, to the last row
  EXPECT_EQ(batterRow(card, 2).in, "10:02");
  EXPECT_EQ(batterRow(card, 2).mins, "1");
  EXPECT_EQ(batterRow(card, 3).in, "");
  EXPECT_EQ(card.status[spDuration].text, " Duration: 3 minutes");
}

TEST(ScorecardWriteBack, AnInningsWithAStateGetsNoTimes) {
  CardFixture f;
  threeRows(f);
  f.db.exec(QStringLiteral("update INNINGS set rfInningsState = 1 where rfInnings = %1").arg(f.innings));
  const ScorecardModel& card = f.show(1);
  EXPECT_EQ(f.db.count("TEAMPLAYER", "dtTimeIn is not null or dtTimeOut is not null"), 0);
  EXPECT_EQ(batterRow(card, 0).in, "");
  EXPECT_EQ(card.total.wickets, 1);
}

TEST(ScorecardWriteBack, ResettingTheTimesLetsTheNextRefreshStampThemAgain) {
  // As Delete Over does: rows go, the times are reset, and the innings already laid out is
  // refreshed once. The card and TEAMPLAYER both hold the remaining rows' times at once.
  CardFixture f;
  f.fb.setBallInterval(60.0 / kSecondsPerDay);
  const int o = f.over(false);
  f.ball(o, f.dot(0, 1, 0));
  Ball bowled = f.dot(0, 1, 0);
  bowled.dismissal = Dismissal::Bowled;
  const int out = f.ball(o, bowled);
  const int next = f.ball(o, f.dot(2, 1, 0));
  f.show(0);
  ASSERT_EQ(f.db.count("TEAMPLAYER", "dtTimeIn is not null"), 3);
  f.db.exec(QStringLiteral("delete from BALL where rfBall in (%1, %2)").arg(out).arg(next));
  f.engine->ResetBatsmenTimes();
  EXPECT_EQ(f.db.count("TEAMPLAYER", "dtTimeIn is not null or dtTimeOut is not null"), 0);
  const ScorecardModel& card = f.engine->model();
  f.engine->RefreshScorecard(f.innings, 1);
  EXPECT_EQ(timeOf(f.db, "dtTimeIn", f.bat[0]), "10:00");
  EXPECT_EQ(timeOf(f.db, "dtTimeOut", f.bat[0]), "");
  EXPECT_EQ(timeOf(f.db, "dtTimeIn", f.bat[2]), "");
  EXPECT_EQ(batterRow(card, 0).in, "10:00");
  EXPECT_EQ(batterRow(card, 0).out, "");
  EXPECT_EQ(batterRow(card, 2).in, "");
}

TEST(ScorecardWriteBack, AResetKeepsTheTimesSetByHandWrittenOrHeld) {
  for (const bool hold : {false, true}) {
    SCOPED_TRACE(hold ? "held" : "written");
    CardFixture f;
    threeRows(f);
    // Wrong stamps for the opener's time in and the new man's; the opener's time out and the
    // other opener's time in set by hand.
    const std::pair<int, const char*> rows[] = {
        {f.bat[0], "dtTimeIn = '2024-01-13 07:00', dtTimeOut = '2024-01-13 10:30', blTimeOutCorrected = 1"},
        {f.bat[1], "dtTimeIn = '2024-01-13 09:55', blTimeInCorrected = 1"},
        {f.bat[2], "dtTimeIn = '2024-01-13 07:00', blTimeInCorrected = 0"}};
    for (const auto& [key, set] : rows)
      f.db.exec(QStringLiteral("update TEAMPLAYER set %1 where rfTeamPlayer = %2").arg(QLatin1String(set)).arg(key));
    f.connect();
    f.engine->setHoldWrites(hold);
    EXPECT_EQ(batterRow(f.show(1), 0).in, "07:00");
    f.engine->ResetBatsmenTimes();
    const ScorecardModel& card = f.show(1);
    EXPECT_EQ(batterRow(card, 0).in, "10:00");
    EXPECT_EQ(batterRow(card, 0).out, "10:30");
    EXPECT_EQ(batterRow(card, 1).in, "09:55");
    EXPECT_EQ(batterRow(card, 2).in, "10:02");
    EXPECT_EQ(timeOf(f.db, "dtTimeIn", f.bat[0]), hold ? "07:00" : "10:00");
    EXPECT_EQ(timeOf(f.db, "dtTimeOut", f.bat[0]), "10:30");
    EXPECT_EQ(timeOf(f.db, "dtTimeIn", f.bat[1]), "09:55");
    EXPECT_EQ(timeOf(f.db, "dtTimeIn", f.bat[2]), hold ? "07:00" : "10:02");
  }
}

TEST(ScorecardWriteBack, AMilestoneIsCongratulatedOnceAndNotedUnderTheEventKind) {
  CardFixture f;
  f.db.exec("delete from EVENT where txBrief = 'Event'");
  const int o = f.over(false);
  for (int i = 0; i < 8; ++i) {
    Ball six = f.dot(0, 1, 0);
    six.runs = 6;
    f.ball(o, six);
  }
  Ball two = f.dot(0, 1, 0);
  two.runs = 2;
  const int last = f.ball(f.over(false), two);

  QStringList windows;
  f.connect();
  f.engine->onCongratulate = [&](const QString& text) { windows << text; };
  const ScorecardModel& card = f.show(0);
  const QString expected =
      "Congratulations P01 North1 on 50 runs in 9 balls And Northcote 1 on 50 runs in 9 balls";
  EXPECT_EQ(card.congratulation, expected);
  EXPECT_EQ(windows, QStringList{expected});
  EXPECT_EQ(f.db.scalar(QStringLiteral("select bl50 from TEAMPLAYER where rfTeamPlayer = %1").arg(f.bat[0])).asInt(), 1);
  EXPECT_EQ(inningsColumn(f.db, "bl50", f.innings), 1);
  // The kind "Event" was missing: it is created, and the note filed under it at the last row.
  ASSERT_EQ(f.db.count("EVENT", "txBrief = 'Event' and txDescription = 'Event'"), 1);
  const int kind = f.db.scalar("select rfEvent from EVENT where txBrief = 'Event'").asInt();
  ASSERT_EQ(f.db.count("INNINGSBALLEVENT"), 1);
  EXPECT_EQ(f.db.scalar("select txLongDescription from INNINGSBALLEVENT").asString(), expected);
  EXPECT_EQ(f.db.scalar("select rfEvent from INNINGSBALLEVENT").asInt(), kind);
  EXPECT_EQ(f.db.scalar("select rfBall from INNINGSBALLEVENT").asInt(), last);
  EXPECT_EQ(f.db.scalar("select rfInnings from INNINGSBALLEVENT").asInt(), f.innings);
  const TDateTime lastStamp = f.db.scalar(QStringLiteral("select dtTimeStamp from BALL where rfBall = %1").arg(last)).asDateTime();
  EXPECT_NEAR(f.db.scalar("select dtTimeStamp from INNINGSBALLEVENT").asDateTime(), lastStamp, 1e-6);

  // Once only.
  const ScorecardModel& again = f.show(1);
  EXPECT_TRUE(again.congratulation.isEmpty());
  EXPECT_EQ(windows.size(), 1);
  EXPECT_EQ(f.db.count("INNINGSBALLEVENT"), 1);
  EXPECT_EQ(f.db.count("EVENT", "txBrief = 'Event'"), 1);
}

TEST(ScorecardWriteBack, AMilestoneIsCongratulatedOnlyWithinItsRange) {
  // The first refresh sees the batsman on these runs: 50 to 60 is the range; a milestone passed
  // without a refresh (61) is not congratulated.
  struct Case {
    int runs;
    bool congratulated;
  };
  for (const Case& c : {Case{49, false}, Case{50, true}, Case{60, true}, Case{61, false}}) {
    SCOPED_TRACE(c.runs);
    CardFixture f;
    const int o = f.over(false);
    for (int i = 0; i < c.runs / 6; ++i) {
      Ball six = f.dot(0, 1, 0);
      six.runs = 6;
      f.ball(o, six);
    }
    if (c.runs % 6) {
      Ball rest = f.dot(0, 1, 0);
      rest.runs = c.runs % 6;
      f.ball(o, rest);
    }
    const ScorecardModel& card = f.show(1);
    EXPECT_EQ(card.total.runs, c.runs);
    EXPECT_EQ(card.congratulation.startsWith("Congratulations P01 North1 on 50 runs"), c.congratulated)
        << card.congratulation.toStdString();
    EXPECT_EQ(f.db.count("TEAMPLAYER", "bl50 = 1"), c.congratulated ? 1 : 0);
  }
}

TEST(ScorecardWriteBack, ANoteLongerThanItsColumnIsCutToFit) {
  CardFixture f;
  f.db.exec(QStringLiteral("update PLAYER set txFirstName = 'Bartholomew-Maximilian', txLastName = "
                           "'Featherstonehaugh-Cholmondeley' where rfPlayer = %1").arg(f.m.home.players[0]));
  f.db.exec(QStringLiteral("update CLUB set txDescription = 'Northcote and District Cricket Club Inc' where rfClub = %1")
                .arg(f.m.home.club));
  const int o = f.over(false);
  for (int i = 0; i < 9; ++i) {
    Ball six = f.dot(0, 1, 0);
    six.runs = 6;
    f.ball(o, six);
  }
  const ScorecardModel& card = f.show(1);
  ASSERT_GT(card.congratulation.size(), 120);
  EXPECT_EQ(f.db.scalar("select txLongDescription from INNINGSBALLEVENT").asString(), card.congratulation.left(120));
}

TEST(ScorecardWriteBack, FailedWritesAreRolledBackQuietlyAndTheCardIsStillShown) {
  CardFixture f;
  threeRows(f);
  f.db.exec("create exception E_LOCKED 'locked'");
  f.db.exec("create trigger TP_LOCKED for TEAMPLAYER before update as begin exception E_LOCKED; end");
  f.db.exec("create trigger INN_LOCKED for INNINGS before update as begin exception E_LOCKED; end");
  const ScorecardModel& card = f.show(1);
  EXPECT_TRUE(f.prompter.shown.isEmpty()) << f.prompter.texts().join(" | ").toStdString();
  EXPECT_EQ(card.total.wickets, 1);
  EXPECT_EQ(batterRow(card, 0).howOut, "Bowled");
  // The times were meant for the card too: it shows what it computed.
  EXPECT_EQ(batterRow(card, 0).in, "10:00");
  bool failed = false;
  for (const CardWrite& w : card.writes) failed = failed || w.failed;
  EXPECT_TRUE(failed);
  EXPECT_EQ(f.db.count("TEAMPLAYER", "dtTimeIn is not null"), 0);
  EXPECT_EQ(inningsColumn(f.db, "inWickets", f.innings), 0);
}

TEST(ScorecardWriteBack, HeldWritesGiveTheSameCardAndLeaveTheDatabaseAlone) {
  CardFixture f;
  threeRows(f);
  const int o = f.over(false);
  for (int i = 0; i < 9; ++i) {
    Ball six = f.dot(2, 1, 0);
    six.runs = 6;
    f.ball(o, six);
  }
  f.connect();
  f.engine->setHoldWrites(true);
  const ScorecardModel held = f.show(1);
  EXPECT_EQ(f.db.count("TEAMPLAYER", "dtTimeIn is not null or bl50 = 1"), 0);
  EXPECT_EQ(f.db.count("INNINGSBALLEVENT"), 0);
  EXPECT_EQ(inningsColumn(f.db, "inScore", f.innings), 0);
  ASSERT_FALSE(held.writes.isEmpty());
  for (const CardWrite& w : held.writes) EXPECT_TRUE(w.held);
  // What was held stands in for the database: no second congratulation from the same engine.
  EXPECT_TRUE(f.show(1).congratulation.isEmpty());

  f.engine->setHoldWrites(false);
  f.engine = std::make_unique<ScorecardEngine>(*f.dm, *f.calendar);
  const ScorecardModel written = f.show(1);
  EXPECT_EQ(written.congratulation, held.congratulation);
  EXPECT_EQ(written.total.runs, held.total.runs);
  for (size_t i = 0; i < held.batting.size(); ++i) {
    EXPECT_EQ(written.batting[i].in, held.batting[i].in);
    EXPECT_EQ(written.batting[i].out, held.batting[i].out);
    EXPECT_EQ(written.batting[i].mins, held.batting[i].mins);
  }
  EXPECT_EQ(written.status[spLead].text, held.status[spLead].text);
  EXPECT_EQ(inningsColumn(f.db, "inScore", f.innings), 54);
  EXPECT_EQ(f.db.count("INNINGSBALLEVENT"), 1);
}
