// The schema upgrade: databases of older versions, made by taking the current schema back, come to
// the program's version in one start with every filled and recounted value right and nothing of
// the old data changed; an interrupted step resumes; a version the program does not know is
// refused untouched; an old CRICKET.GDB is renamed without any file being deleted.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <cmath>
#include <map>

#include "data/DatabaseFiles.h"
#include "data/Schema.h"
#include "data/Settings.h"
#include "data/dmCricket.h"
#include "safekeeping/dmUpgrade.h"
#include "support/Cricsheet.h"
#include "support/FixtureBuilder.h"
#include "support/OldSchema.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"

using namespace th;
using namespace th::test;

namespace {

const QString kCurrent = QStringLiteral("5.5.7.0");

// A database with a real one-day international and a small match whose rows hold the cases the
// recount and the over back-fill must get right.
struct Filled {
  TestDb db;
  CricsheetMatch odi;
  int inningsA = 0;   // 28 runs, 3 wickets
  int inningsB = 0;   // 1 run + 5 penalty runs awarded on a ball of innings A
  int summary = 0;    // a summary innings: no recount
  std::map<int, int> completed;  // rfOver -> the flag the over rules give
  std::map<int, double> offsets;  // rfBall -> ftTimeOffset as written
  int ballWithoutOffset = 0;

  explicit Filled(bool withSummary) {
    FixtureBuilder fb(db.conn());
    odi = loadCricsheet(fb, cricsheetFile(QStringLiteral("odi_2003_wc_aus_v_sl_centurion.json")));

    MatchTypeRow t20;
    t20.brief = QStringLiteral("T20");
    t20.maxOvers = 20;
    t20.maxOversPerBowler = 4;
    t20.runsPerWide = 2;
    t20.displayFreeHit = true;
    const StandardMatch m = fb.standardMatch(t20);
    inningsA = fb.innings(m.match, m.home.team, m.opposition.team);
    const std::vector<int> bat = fb.inningsSide(inningsA, m.home);
    const std::vector<int> bowl = fb.inningsSide(inningsA, m.opposition);
    const int X = bowl[0], Y = bowl[1], Z = bowl[2];
    auto row = [&](int bowler, int runs = 0) {
      test::BallRow b;
      b.batter = bat[0];
      b.nonStriker = bat[1];
      b.bowler = bowler;
      b.runs = runs;
      return b;
    };
    auto out = [&](int bowler, int code) {
      test::BallRow b = row(bowler);
      b.dismissal = code;
      if (code == 13) b.fielder = bowl[4];
      return b;
    };

    // 1: six legal balls, one of them a free hit: complete.
    int o = fb.over(inningsA);
    test::BallRow first = row(X, 1);
    first.timeOffset = 5.0 / 1440;
    fb.ball(o, first);
    fb.ball(o, row(X));
    fb.ball(o, row(X, 4));
    test::BallRow freeHit = row(X);
    freeHit.freeHit = true;
    fb.ball(o, freeHit);
    fb.ball(o, row(X, 2));
    fb.ball(o, row(X));
    completed[o] = 1;
    // 2: five legal balls and a retirement between them: not complete, no wicket.
    o = fb.over(inningsA);
    fb.ball(o, row(Y));
    fb.ball(o, row(Y));
    fb.ball(o, row(Y, 1));
    fb.ball(o, out(Y, 12));
    fb.ball(o, row(Y));
    fb.ball(o, row(Y));
    completed[o] = 0;
    // 3: six legal balls shared by two bowlers: complete for neither.
    o = fb.over(inningsA);
    for (int i = 0; i < 3; ++i) fb.ball(o, row(X));
    for (int i = 0; i < 3; ++i) fb.ball(o, row(Z, 1));
    completed[o] = 0;
    // 4: six legal balls, one with empty flags, a batsman bowled and one timed out between
    //    deliveries: complete, two wickets.
    o = fb.over(inningsA);
    const int emptyFlags = fb.ball(o, row(Y));
    fb.ball(o, out(Y, 1));
    fb.ball(o, row(Y, 1));
    fb.ball(o, out(Y, 11));
    for (int i = 0; i < 3; ++i) fb.ball(o, row(Y));
    completed[o] = 1;
    db.exec(QStringLiteral("update BALL set inWide = null, inNoBall = null, blFreeHit = null, blPenalty = null "
                           "where rfBall = %1").arg(emptyFlags));
    // 5: a wide with two byes (4), six legal balls one with a penalty mark (5), a team penalty of
    //    5 on a row of its own, a way out between deliveries naming a fielder: complete, 14 runs,
    //    one wicket.
    o = fb.over(inningsA);
    test::BallRow wide = row(Z);
    wide.wide = 1;
    wide.byes = 2;
    fb.ball(o, wide);
    for (int i = 0; i < 6; ++i) {
      test::BallRow b = row(Z);
      b.penalty = i == 1;
      fb.ball(o, b);
    }
    fb.inningsEvent(inningsA, fb.ball(o, row(Z)), 5);
    fb.ball(o, out(Z, 13));
    completed[o] = 1;
    // 6: two runs, then a row carrying a penalty credited to the other innings.
    o = fb.over(inningsA);
    fb.ball(o, row(X, 2));
    const int penaltyForB = fb.ball(o, row(X));
    completed[o] = 0;

    inningsB = fb.innings(m.match, m.opposition.team, m.home.team);
    const std::vector<int> batB = fb.inningsSide(inningsB, m.opposition);
    const std::vector<int> bowlB = fb.inningsSide(inningsB, m.home);
    fb.inningsEvent(inningsB, penaltyForB, 5);
    o = fb.over(inningsB);
    for (int i = 0; i < 6; ++i) {
      test::BallRow b;
      b.batter = batB[0];
      b.nonStriker = batB[1];
      b.bowler = bowlB[0];
      b.runs = i == 2 ? 1 : 0;
      fb.ball(o, b);
    }
    completed[o] = 1;

    if (withSummary) {
      InningsRow s;
      s.match = m.match;
      s.battingTeam = m.home.team;
      s.bowlingTeam = m.opposition.team;
      s.summary = true;
      summary = fb.innings(s);
      // Its card: 40 caught, 12 retired not out, 7 not out, 6 extras: 65 for 1.
      const std::vector<int> side = fb.inningsSide(summary, m.home);
      fb.inningsSide(summary, m.opposition);
      const int runs[] = {40, 12, 7};
      const int how[] = {2, 12, 0};
      for (int i = 0; i < 3; ++i)
        db.exec(QStringLiteral("update TEAMPLAYER set dtTimeIn_Summary = '2024-01-13 10:00', inRunsScored = %1, "
                               "rfDismissal = %2, inFOW = %3 where rfTeamPlayer = %4")
                    .arg(runs[i]).arg(how[i] ? QString::number(how[i]) : QStringLiteral("null")).arg(how[i] == 2 ? 50 : 0)
                    .arg(side[static_cast<size_t>(i)]));
      db.exec(QStringLiteral("update INNINGS set inByes = 1, inLegByes = 2, inWides = 1, inNoBalls = 1, inPenalties = 1 "
                             "where rfInnings = %1").arg(summary));
    }
    fb.note(inningsA, QStringLiteral("Rain stopped play"), encodeDateTime(2024, 1, 13, 11, 0));
    fb.commit();

    // The ODI's overs take the same rule.
    Query overs(db.conn(), QStringLiteral("select rfOver from \"OVER\""));
    overs.open();
    for (; !overs.eof(); overs.next()) {
      const int key = overs.field(QStringLiteral("RFOVER")).asInt();
      if (completed.count(key)) continue;
      completed[key] = db.scalar(QStringLiteral("select coalesce(blCompleted, 0) from \"OVER\" where rfOver = %1").arg(key)).asInt();
    }
    Query balls(db.conn(), QStringLiteral("select rfBall, ftTimeOffset from BALL"));
    balls.open();
    for (; !balls.eof(); balls.next())
      offsets[balls.field(QStringLiteral("RFBALL")).asInt()] = balls.field(QStringLiteral("FTTIMEOFFSET")).asDouble();
    ballWithoutOffset = emptyFlags;
  }

  Value value(const QString& sql) { return db.scalar(sql); }
};

// Every column that exists at both versions, table by table.
std::map<QString, QStringList> commonRows(Connection& conn, const std::map<QString, QStringList>& columns) {
  std::map<QString, QStringList> out;
  for (const auto& [table, cols] : columns) out[table] = tableRows(conn, table, cols);
  return out;
}

std::map<QString, QStringList> columnNames(Connection& conn) {
  std::map<QString, QStringList> out;
  for (const QString& t : userTables(conn)) {
    QStringList names;
    for (const QString& d : columnDefinitions(conn, t)) names << d.section(u' ', 0, 0);
    // The version is the one value the upgrade rewrites.
    if (t == QLatin1String("CONTROLRECORD")) names.removeAll(QStringLiteral("TXVERSION"));
    out[t] = names;
  }
  return out;
}

std::map<QString, QStringList> sortedDefinitions(Connection& conn) {
  std::map<QString, QStringList> out;
  for (const QString& t : userTables(conn)) {
    QStringList d = columnDefinitions(conn, t);
    d.sort();
    out[t] = d;
  }
  return out;
}

struct Case {
  const char* version;
  int steps;
};

class UpgradeFromOlder : public ::testing::TestWithParam<Case> {};

TEST_P(UpgradeFromOlder, ComesToTheProgramVersionInOneStartWithEveryValueRight) {
  const QString from = QString::fromLatin1(GetParam().version);
  const bool summaryInnings = compareVersions(from, QStringLiteral("3.9.0.0")) >= 0;
  Filled f(summaryInnings);
  const auto fresh = sortedDefinitions(f.db.conn());
  const QStringList freshProcedures = procedureNames(f.db.conn());
  const QStringList freshIndexes = indexNames(f.db.conn());

  f.db.reattach();
  takeSchemaBack(f.db.conn(), from);
  const bool beforeOffsets = compareVersions(from, QStringLiteral("3.5.0.0")) < 0;
  if (beforeOffsets)
    f.db.exec(QStringLiteral("update BALL set dtTimeOffset = null where rfBall = %1").arg(f.ballWithoutOffset));
  ASSERT_EQ(f.value(QStringLiteral("select txVersion from CONTROLRECORD")).asString(), from);
  const auto oldColumns = columnNames(f.db.conn());
  const auto oldRows = commonRows(f.db.conn(), oldColumns);
  f.db.detach();

  Settings::write(Hive::Machine, QStringLiteral("Database"), f.db.path());
  TdfmUpgrade upgrade;
  int progressCalls = 0;
  upgrade.onProgress = [&] { ++progressCalls; };
  upgrade.Upgrade();
  EXPECT_EQ(upgrade.versionFound, from);
  EXPECT_EQ(upgrade.versionsReached.size(), GetParam().steps);
  EXPECT_GT(progressCalls, 0);

  f.db.reattach();
  Connection& c = f.db.conn();
  EXPECT_EQ(f.value(QStringLiteral("select txVersion from CONTROLRECORD")).asString(), kCurrent);
  // The schema of a new database: every column with its type, the procedures, the indexes.
  EXPECT_EQ(sortedDefinitions(c), fresh);
  EXPECT_EQ(procedureNames(c), freshProcedures);
  EXPECT_EQ(indexNames(c), freshIndexes);
  // Nothing that was there changed.
  EXPECT_EQ(commonRows(c, oldColumns), oldRows);

  // Recounted totals: the hand-counted small match and the real match's published card.
  auto innings = [&](int key, const char* column) {
    return f.value(QStringLiteral("select %1 from INNINGS where rfInnings = %2").arg(QLatin1String(column)).arg(key));
  };
  // Wides were worth one run each until the match type said otherwise (5.2.1.0).
  EXPECT_EQ(innings(f.inningsA, "inScore").asInt(), compareVersions(from, QStringLiteral("5.2.1.0")) < 0 ? 27 : 28);
  EXPECT_EQ(innings(f.inningsA, "inWickets").asInt(), 3);
  EXPECT_EQ(innings(f.inningsB, "inScore").asInt(), 6);
  EXPECT_EQ(innings(f.inningsB, "inWickets").asInt(), 0);
  for (const CardInnings& card : f.odi.innings) {
    EXPECT_EQ(innings(card.innings, "inScore").asInt(), card.total) << card.team.toStdString();
    EXPECT_EQ(innings(card.innings, "inWickets").asInt(), card.wickets) << card.team.toStdString();
  }
  // A summary innings' total and wickets come from its card.
  if (summaryInnings) {
    EXPECT_EQ(innings(f.summary, "inScore").asInt(), 65);
    EXPECT_EQ(innings(f.summary, "inWickets").asInt(), 1);
  }
  // No congratulations for past scores, no targets.
  EXPECT_EQ(f.db.count(QStringLiteral("INNINGS"), QStringLiteral("bl50 = 1 and bl100 = 1 and bl150 = 1 and bl200 = 1 "
                                                                   "and bl250 = 1 and bl300 = 1 and inTargetScore = 0 "
                                                                   "and inTargetOvers = 0")),
            f.db.count(QStringLiteral("INNINGS")));
  EXPECT_EQ(f.db.count(QStringLiteral("TEAMPLAYER"), QStringLiteral("bl50 = 1 and bl100 = 1 and bl150 = 1 and bl200 = 1")),
            f.db.count(QStringLiteral("TEAMPLAYER")));
  // Columns filled by the steps.
  EXPECT_EQ(f.db.count(QStringLiteral("PLAYER"), QStringLiteral("blActive is distinct from 1")), 0);
  EXPECT_EQ(f.value(QStringLiteral("select blReminder from CONTROLRECORD")).asInt(), 1);
  EXPECT_EQ(f.db.count(QStringLiteral("MATCHTYPE"), QStringLiteral("blDisplayFreeHit is distinct from "
                                                                    "iif(inMaxOvers = 20, 1, 0)")), 0);
  EXPECT_EQ(f.db.count(QStringLiteral("MATCHTYPE"), QStringLiteral("blLimitedOvers is distinct from "
                                                                    "iif(inMaxOvers <= 50, 1, 0)")), 0);
  ASSERT_GT(f.db.count(QStringLiteral("MATCHTYPE")), 0);
  EXPECT_EQ(f.db.count(QStringLiteral("MATCHTYPE"), QStringLiteral("inDlsG50 is distinct from 200")), 0);
  if (compareVersions(from, QStringLiteral("5.2.2.0")) < 0)
    EXPECT_EQ(f.value(QStringLiteral("select blAustralian from CONTROLRECORD")).asInt(), 1);
  if (compareVersions(from, QStringLiteral("5.0.5.0")) < 0) {
    EXPECT_EQ(f.db.count(QStringLiteral("TEAMPLAYERMATCH"), QStringLiteral("blSubstitute = 0 and blCaptain = 0 and "
                                                                            "blViceCaptain = 0 and blWicketKeeper = 0")),
              f.db.count(QStringLiteral("TEAMPLAYERMATCH")));
    EXPECT_EQ(f.db.count(QStringLiteral("MATCHTYPE"), QStringLiteral("inMaxPlayer is distinct from 11 "
                                                                      "or inRunsPerWide is distinct from 1")), 0);
  }
  if (compareVersions(from, QStringLiteral("3.9.0.0")) < 0)
    EXPECT_EQ(f.db.count(QStringLiteral("INNINGS"), QStringLiteral("blSummary = 0 and blDraft = 0")),
              f.db.count(QStringLiteral("INNINGS")));
  if (compareVersions(from, QStringLiteral("3.7.1.0")) < 0) {
    for (const auto& [over, flag] : f.completed)
      EXPECT_EQ(f.value(QStringLiteral("select blCompleted from \"OVER\" where rfOver = %1").arg(over)).asInt(), flag)
          << "over " << over;
  }
  if (beforeOffsets) {
    EXPECT_EQ(f.db.count(QStringLiteral("INNINGS"), QStringLiteral("blSetClock = 0")), f.db.count(QStringLiteral("INNINGS")));
    for (const auto& [ball, offset] : f.offsets) {
      const double expected = ball == f.ballWithoutOffset ? 0.0 : offset;
      const Value stored = f.value(QStringLiteral("select ftTimeOffset from BALL where rfBall = %1").arg(ball));
      EXPECT_FALSE(stored.isNull()) << "ball " << ball;
      EXPECT_NEAR(stored.asDouble(), expected, 1e-8) << "ball " << ball;
    }
  }

  // The program opens it, and the reinstalled copy procedure works.
  f.db.detach();
  ScriptedPrompter prompter;
  TdfmCricket dm(prompter);
  EXPECT_NO_THROW(dm.Connect(f.db.path()));
  dm.Disconnect();
}

INSTANTIATE_TEST_SUITE_P(Versions, UpgradeFromOlder,
                         ::testing::Values(Case{"3.2.0.0", 46}, Case{"3.9.0.0", 34}, Case{"5.0.4.0", 25},
                                           Case{"5.2.6.0", 16}),
                         [](const auto& info) { return QString::fromLatin1(info.param.version).replace(u'.', u'_').toStdString(); });

// The table read with the standard over rule would count a retirement as a ball, shared overs as
// complete and free hits as not legal; the totals would drop timed-out batsmen. Shown above; here
// the counts of the real match's overs agree with its card.
TEST(Upgrade, RealMatchOversAreCompletedAsItsCardSays) {
  Filled f(false);
  f.db.reattach();
  takeSchemaBack(f.db.conn(), QStringLiteral("3.7.0.0"));
  f.db.detach();
  TdfmUpgrade upgrade;
  upgrade.UpgradeDatabase(f.db.path());
  f.db.reattach();
  for (const CardInnings& card : f.odi.innings)
    EXPECT_EQ(f.db.count(QStringLiteral("\"OVER\""), QStringLiteral("rfInnings = %1 and blCompleted = 1").arg(card.innings)),
              card.completedOvers)
        << card.team.toStdString();
}

// 3.7.1.0 wrote a flag into every over; 3.7.2.0 counts again and only raises: an over whose six
// legal balls the first count missed is marked complete, an answer of 1 for a short over stands.
TEST(Upgrade, From3_7_1TheSecondCountMarksFullOversAndKeepsEveryOtherFlag) {
  Filled f(false);
  f.db.reattach();
  takeSchemaBack(f.db.conn(), QStringLiteral("3.7.1.0"));
  f.db.exec(QStringLiteral("update \"OVER\" set blCompleted = 0"));
  int shortOver = 0;
  for (const auto& [over, flag] : f.completed)
    if (flag == 0) shortOver = over;
  ASSERT_NE(shortOver, 0);
  f.db.exec(QStringLiteral("update \"OVER\" set blCompleted = 1 where rfOver = %1").arg(shortOver));
  f.db.detach();
  TdfmUpgrade upgrade;
  upgrade.UpgradeDatabase(f.db.path());
  ASSERT_FALSE(upgrade.versionsReached.isEmpty());
  EXPECT_EQ(upgrade.versionsReached.front(), QStringLiteral("3.7.2.0"));
  f.db.reattach();
  int full = 0;
  for (const auto& [over, flag] : f.completed) {
    const int expected = over == shortOver ? 1 : flag;
    full += flag;
    EXPECT_EQ(f.value(QStringLiteral("select blCompleted from \"OVER\" where rfOver = %1").arg(over)).asInt(), expected)
        << "over " << over;
  }
  EXPECT_GT(full, 10);
}

// A file brought forward has its stale statistics measured again, also by a step that reads no
// rows: here they were taken before a Test match more than quadrupled BALL.
TEST(Upgrade, StatisticsTakenOnASmallerFileAreTakenAgain) {
  Filled f(false);
  f.db.reattach();
  refreshStaleIndexStatistics(f.db.conn());
  auto keys = [&] {
    const double sel = f.db.scalar(QStringLiteral("select rdb$statistics from rdb$indices where rdb$index_name = 'PK_BALL'")).asDouble();
    return sel > 0 ? static_cast<int>(std::lround(1 / sel)) : 0;
  };
  const int before = keys();
  {
    FixtureBuilder fb(f.db.conn());
    loadCricsheet(fb, cricsheetFile(QStringLiteral("test_2002_aus_v_eng_mcg.json")));
  }
  ASSERT_EQ(keys(), before);
  takeSchemaBack(f.db.conn(), QStringLiteral("5.5.3.0"));
  f.db.detach();
  TdfmUpgrade upgrade;
  upgrade.UpgradeDatabase(f.db.path());
  ASSERT_FALSE(upgrade.versionsReached.isEmpty());
  EXPECT_EQ(upgrade.versionsReached.last(), kCurrent);
  f.db.reattach();
  EXPECT_EQ(keys(), f.db.count(QStringLiteral("BALL")));
}

TEST(Upgrade, ACurrentDatabaseRunsNoStatement) {
  TestDb db;
  db.detach();
  TdfmUpgrade upgrade;
  upgrade.UpgradeDatabase(db.path());
  EXPECT_EQ(upgrade.statementsRun, 0);
  EXPECT_TRUE(upgrade.versionsReached.isEmpty());
  EXPECT_EQ(upgrade.versionFound, kCurrent);
}

TEST(Upgrade, AStepInterruptedAfterItsColumnsWereCommittedCompletesAtTheNextStart) {
  Filled f(true);
  f.db.reattach();
  takeSchemaBack(f.db.conn(), QStringLiteral("5.2.6.0"));
  // The first run of the 5.2.6.0 step got as far as its first commit, then stopped.
  for (const char* col : {"BL50", "BL100", "BL150", "BL200", "BL250", "BL300", "INSCORE", "INWICKETS", "INTARGETSCORE",
                          "INTARGETOVERS"})
    f.db.exec(QStringLiteral("ALTER TABLE INNINGS ADD %1 INTEGER").arg(QLatin1String(col)));
  f.db.detach();
  TdfmUpgrade upgrade;
  upgrade.UpgradeDatabase(f.db.path());
  EXPECT_EQ(upgrade.versionsReached.size(), 16);
  f.db.reattach();
  EXPECT_EQ(f.value(QStringLiteral("select txVersion from CONTROLRECORD")).asString(), kCurrent);
  EXPECT_EQ(f.value(QStringLiteral("select inScore from INNINGS where rfInnings = %1").arg(f.inningsA)).asInt(), 28);
  EXPECT_EQ(f.db.count(QStringLiteral("TEAMPLAYER"), QStringLiteral("bl50 is distinct from 1")), 0);
}

TEST(Upgrade, ASummaryInningsSavedWithoutItsTotalGetsItFromItsCard) {
  Filled f(true);
  f.db.reattach();
  // As the summary window saved it before it kept the total.
  f.db.exec(QStringLiteral("update INNINGS set inScore = null, inWickets = null where rfInnings = %1").arg(f.summary));
  takeSchemaBack(f.db.conn(), QStringLiteral("5.5.5.0"));
  f.db.detach();
  TdfmUpgrade upgrade;
  upgrade.UpgradeDatabase(f.db.path());
  f.db.reattach();
  EXPECT_EQ(f.value(QStringLiteral("select txVersion from CONTROLRECORD")).asString(), kCurrent);
  EXPECT_EQ(f.value(QStringLiteral("select inScore from INNINGS where rfInnings = %1").arg(f.summary)).asInt(), 65);
  EXPECT_EQ(f.value(QStringLiteral("select inWickets from INNINGS where rfInnings = %1").arg(f.summary)).asInt(), 1);
}

// Every definition and row of the database.
std::map<QString, QStringList> picture(Connection& conn) {
  std::map<QString, QStringList> out;
  for (const QString& t : userTables(conn)) out[t] = columnDefinitions(conn, t) + tableRows(conn, t);
  out[QStringLiteral("procedures")] = procedureNames(conn);
  out[QStringLiteral("indexes")] = indexNames(conn);
  return out;
}

QByteArray fileHash(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

TEST(Upgrade, AVersionItDoesNotKnowIsRefusedAndTheDatabaseLeftAsItWas) {
  for (const char* version : {"3.1.0.0", "5.6.0.0", "5.5.4", ""}) {
    SCOPED_TRACE(version);
    TestDb db;
    db.exec(QStringLiteral("update CONTROLRECORD set txVersion = '%1'").arg(QLatin1String(version)));
    const auto before = picture(db.conn());
    db.detach();
    TdfmUpgrade upgrade;
    try {
      upgrade.UpgradeDatabase(db.path());
      ADD_FAILURE() << "accepted";
    } catch (const UpgradeError& e) {
      EXPECT_EQ(e.message(), TdfmUpgrade::UnknownVersionText(QString::fromLatin1(version), kCurrent));
    }
    EXPECT_EQ(upgrade.statementsRun, 0);
    // (The engine rewrites its header page at every attachment, so the bytes of the file are no
    // measure; its contents are.)
    db.reattach();
    EXPECT_EQ(picture(db.conn()), before);
  }
}

TEST(Upgrade, AMissingDatabaseIsReported) {
  isolateSettings();
  for (const QString& named : {QString(), QStringLiteral("/nonexistent/CRICKET.FDB")}) {
    Settings::write(Hive::Machine, QStringLiteral("Database"), named);
    TdfmUpgrade upgrade;
    try {
      upgrade.Upgrade();
      ADD_FAILURE() << "no error";
    } catch (const UpgradeError& e) {
      EXPECT_EQ(e.message(), QStringLiteral("Database not Found - Please correct Registry Entry"));
    }
  }
}

TEST(Upgrade, AnOldGdbFileIsRenamedAndAFdbBesideItIsArchivedNotDeleted) {
  struct Row {
    const char* oldName;
    bool fdbThere;
  };
  for (const Row r : {Row{"cricket.gdb", false}, Row{"CRICKET.GDB", true}}) {
    SCOPED_TRACE(r.oldName);
    TestDb db;
    db.detach();
    const QString gdb = db.dir() + u'/' + QLatin1String(r.oldName);
    ASSERT_TRUE(QFile::rename(db.path(), gdb));
    const QDateTime when(QDate(2024, 5, 18), QTime(14, 32, 7));
    const QString archive = db.dir() + QStringLiteral("/CRICKET-ARCHIVE2024-05-18-143207.fdb");
    if (r.fdbThere) {
      QFile other(db.path());
      ASSERT_TRUE(other.open(QIODevice::WriteOnly));
      other.write("another database");
    }
    Settings::write(Hive::Machine, QStringLiteral("Database"), gdb);
    EXPECT_EQ(ConvertOldDatabaseName(gdb, when), db.path());
    EXPECT_FALSE(QFile::exists(gdb));
    EXPECT_TRUE(QFile::exists(db.path()));
    EXPECT_EQ(Settings::read(Hive::Machine, QStringLiteral("Database")), db.path());
    if (r.fdbThere) {
      QFile kept(archive);
      ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
      EXPECT_EQ(kept.readAll(), QByteArray("another database"));
    } else {
      EXPECT_FALSE(QFile::exists(archive));
    }
    // A path that names a current file is left alone.
    EXPECT_EQ(ConvertOldDatabaseName(db.path(), when), db.path());
  }
}

TEST(Upgrade, TheConversionRefusesWhenTheFdbCannotBeMovedAsideAndMovesNothing) {
  TestDb db;
  db.detach();
  const QString gdb = db.dir() + QStringLiteral("/CRICKET.GDB");
  ASSERT_TRUE(QFile::copy(db.path(), gdb));
  const QDateTime when(QDate(2024, 5, 18), QTime(14, 32, 7));
  // The archive name is taken already.
  QFile taken(archiveFileName(db.path(), when));
  ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
  taken.close();
  const QByteArray fdb = fileHash(db.path());
  try {
    ConvertOldDatabaseName(gdb, when);
    ADD_FAILURE() << "converted";
  } catch (const UpgradeError& e) {
    EXPECT_EQ(e.message(), QStringLiteral("Could not convert database to CRICKET.FDB"));
  }
  EXPECT_TRUE(QFile::exists(gdb));
  EXPECT_EQ(fileHash(db.path()), fdb);
  EXPECT_EQ(QFileInfo(taken.fileName()).size(), 0);
}

}  // namespace
