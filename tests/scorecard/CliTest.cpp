// tallyhawk-cli scorecard and innings, run as the built program against a database file.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "scorecard/CardFixture.h"
#include "scoring/Delivery.h"
#include "support/CliRun.h"

using namespace th;
using namespace th::test;

namespace {

// Eight sixes and a two for the opener, then he is caught; the new man faces a wide.
void buildInnings(CardFixture& f) {
  const int o = f.over(false);
  for (int i = 0; i < 8; ++i) {
    Ball six = f.dot(0, 1, 0);
    six.runs = 6;
    f.ball(o, six);
  }
  Ball two = f.dot(0, 1, 0);
  two.runs = 2;
  f.ball(o, two);
  Ball caught = f.dot(0, 1, 0);
  caught.dismissal = Dismissal::Caught;
  caught.fielder = f.bowl[2];
  f.ball(o, caught);
  Ball wide = f.dot(2, 1, 0);
  wide.wide = 1;
  f.ball(o, wide);
  f.fb.commit();
}

}  // namespace

TEST(ScorecardCli, JsonCarriesTheCardAndWritesNothingUnlessAsked) {
  CardFixture f;
  buildInnings(f);
  const QString key = QString::number(f.innings);
  const CliRun run = runCli(f.db, {"scorecard", "--db", f.db.path(), "--innings", key, "--json"});
  ASSERT_EQ(run.code, 0) << run.err.toStdString();
  QJsonParseError pe;
  const QJsonObject card = QJsonDocument::fromJson(run.out.toUtf8(), &pe).object();
  ASSERT_EQ(pe.error, QJsonParseError::NoError) << run.out.left(300).toStdString();

  const QJsonArray batting = card["batting"].toArray();
  ASSERT_EQ(batting.size(), 11);
  const QJsonObject opener = batting[0].toObject();
  EXPECT_EQ(opener["position"].toInt(), 1);
  EXPECT_EQ(opener["name"].toString(), "P01 North1");
  EXPECT_FALSE(opener["captain"].toBool());
  EXPECT_EQ(opener["in"].toString(), "10:00");
  EXPECT_EQ(opener["out"].toString(), "10:04");
  EXPECT_TRUE(opener["mins"].isDouble());
  EXPECT_EQ(opener["balls"].toInt(), 10);
  EXPECT_TRUE(opener["balls"].isDouble());
  EXPECT_EQ(opener["runsAsScored"].toString(), "6 6 6 6 6 6 6 6 2 >>");
  EXPECT_EQ(opener["howOut"].toString(), "Caught by P03 South1");
  EXPECT_EQ(opener["bowler"].toString(), "P01 South1");
  EXPECT_EQ(opener["runs"].toInt(), 50);
  EXPECT_DOUBLE_EQ(opener["strikeRate"].toDouble(), 500.0);
  const QJsonObject idle = batting[5].toObject();
  EXPECT_TRUE(idle["balls"].isNull());
  EXPECT_TRUE(idle["runs"].isNull());
  EXPECT_EQ(idle["howOut"].toString(), "");

  const QJsonObject extras = card["extras"].toObject();
  EXPECT_EQ(extras["wides"].toInt(), 1);
  EXPECT_EQ(extras["widesText"].toString(), "1");
  EXPECT_EQ(extras["byes"].toInt(), 0);
  EXPECT_TRUE(extras["byes"].isDouble());
  for (const char* k : {"byesText", "legByes", "legByesText", "noBalls", "noBallsText", "penalty", "penaltyText"})
    EXPECT_TRUE(extras.contains(k)) << k;

  const QJsonObject total = card["total"].toObject();
  EXPECT_EQ(total["runs"].toInt(), 51);
  EXPECT_EQ(total["wickets"].toInt(), 1);
  EXPECT_EQ(total["text"].toString(), "1 for");

  const QJsonArray fow = card["fallOfWickets"].toArray();
  ASSERT_EQ(fow.size(), 1);
  EXPECT_EQ(fow[0].toObject()["wicket"].toInt(), 1);
  EXPECT_EQ(fow[0].toObject()["score"].toInt(), 50);
  EXPECT_EQ(fow[0].toObject()["heading"].toString(), "1 for 50");
  EXPECT_EQ(fow[0].toObject()["outgoing"].toString(), "P01 North1");
  EXPECT_EQ(fow[0].toObject()["notOut"].toString(), "P02 North1(0)");

  const QJsonObject bowler = card["bowling"].toArray()[0].toObject();
  EXPECT_EQ(bowler["position"].toInt(), 1);
  EXPECT_EQ(bowler["name"].toString(), "P01 South1");
  EXPECT_DOUBLE_EQ(bowler["overs"].toDouble(), 1.4);
  EXPECT_EQ(bowler["maidens"].toInt(), 0);
  EXPECT_EQ(bowler["wides"].toInt(), 1);
  EXPECT_EQ(bowler["noBalls"].toInt(), 0);
  EXPECT_EQ(bowler["wickets"].toInt(), 1);
  EXPECT_EQ(bowler["runs"].toInt(), 51);
  EXPECT_DOUBLE_EQ(bowler["economy"].toDouble(), 30.6);
  EXPECT_EQ(bowler["overCells"].toArray(), QJsonArray{"6 6 6 6 6 6 6 6 2 X W [1-51]"});
  EXPECT_TRUE(card["bowling"].toArray()[1].toObject()["overs"].isNull());

  const QJsonArray overs = card["overs"].toArray();
  ASSERT_EQ(overs.size(), 1);
  EXPECT_EQ(overs[0].toObject()["over"].toInt(), 1);
  EXPECT_EQ(overs[0].toObject()["runs"].toInt(), 51);
  EXPECT_EQ(overs[0].toObject()["bowler"].toString(), "P01 South1");
  EXPECT_EQ(overs[0].toObject()["score"].toString(), "1/51");

  const QJsonObject status = card["status"].toObject();
  EXPECT_EQ(status.size(), 10);
  EXPECT_EQ(status["match"].toString(), " Match: Northcote 1 V Southbank 1");
  EXPECT_EQ(status["venue"].toString(), " Played At: Oval 1");
  EXPECT_EQ(status["runRate"].toString(), " Run Rate: 30.60");
  EXPECT_EQ(status["lead"].toString(), "Northcote 1 leads by 51 runs");
  for (const char* k : {"startDate", "endDate", "duration", "requiredRunRate", "projectedScores", "dls"})
    EXPECT_TRUE(status.contains(k)) << k;

  const QJsonArray messages = card["messages"].toArray();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0].toObject()["kind"].toString(), "congratulations");
  EXPECT_EQ(messages[0].toObject()["text"].toString(),
            "Congratulations P01 North1 on 50 runs in 10 balls And Northcote 1 on 50 runs in 10 balls");

  // Held in memory: the database is as it was.
  EXPECT_EQ(f.db.count("TEAMPLAYER", "dtTimeIn is not null or bl50 = 1"), 0);
  EXPECT_EQ(f.db.count("INNINGSBALLEVENT"), 0);
  EXPECT_EQ(f.db.scalar(QStringLiteral("select inScore from INNINGS where rfInnings = %1").arg(f.innings)).asInt(), 0);

  // --write-back behaves as the main window after a save.
  const CliRun written = runCli(f.db, {"scorecard", "--db", f.db.path(), "--innings", key, "--write-back"});
  ASSERT_EQ(written.code, 0) << written.err.toStdString();
  EXPECT_EQ(f.db.scalar(QStringLiteral("select inScore from INNINGS where rfInnings = %1").arg(f.innings)).asInt(), 51);
  EXPECT_EQ(f.db.count("INNINGSBALLEVENT"), 1);
  EXPECT_EQ(f.db.count("TEAMPLAYER", "dtTimeIn is not null"), 3);
  const QString text = written.out;
  EXPECT_TRUE(text.contains("BATTING")) << text.toStdString();
  EXPECT_TRUE(text.contains("1. P01 North1")) << text.toStdString();
  EXPECT_TRUE(text.contains("TOTAL SCORE")) << text.toStdString();
}

// A correction in the main window reset the times; a later run with --write-back stamps the
// cleared one from the rows and keeps the one set by hand.
TEST(ScorecardCli, WriteBackAfterAResetKeepsATimeSetByHand) {
  CardFixture f;
  f.fb.setBallInterval(60.0 / kSecondsPerDay);
  const int o = f.over(false);
  f.ball(o, f.dot(0, 1, 0));
  f.ball(o, f.dot(0, 1, 0));
  f.db.exec(QStringLiteral("update TEAMPLAYER set dtTimeIn = '2024-01-13 07:00' where rfTeamPlayer = %1").arg(f.bat[0]));
  f.db.exec(QStringLiteral("update TEAMPLAYER set dtTimeIn = '2024-01-13 09:55', blTimeInCorrected = 1 where rfTeamPlayer = %1")
                .arg(f.bat[1]));
  f.show(1);
  f.engine->ResetBatsmenTimes();
  f.engine.reset();
  f.dm->Disconnect();
  auto timeIn = [&](int key) {
    const Value v = f.db.scalar(QStringLiteral("select dtTimeIn from TEAMPLAYER where rfTeamPlayer = %1").arg(key));
    return v.isNull() ? QString() : formatDateTime(v.asDateTime(), QStringLiteral("hh:mm"));
  };
  EXPECT_EQ(timeIn(f.bat[0]), "");
  EXPECT_EQ(timeIn(f.bat[1]), "09:55");
  const CliRun written = runCli(f.db, {"scorecard", "--db", f.db.path(), "--innings", QString::number(f.innings), "--write-back"});
  ASSERT_EQ(written.code, 0) << written.err.toStdString();
  EXPECT_EQ(timeIn(f.bat[0]), "10:00");
  EXPECT_EQ(timeIn(f.bat[1]), "09:55");
}

TEST(ScorecardCli, InningsListsEveryInningsAndBadArgumentsAreRefused) {
  CardFixture f;
  std::vector<int> bat, bowl;
  const int second = f.addInnings(f.m.opposition, f.m.home, &bat, &bowl);
  f.fb.commit();
  const CliRun list = runCli(f.db, {"innings", "--db", f.db.path()});
  ASSERT_EQ(list.code, 0) << list.err.toStdString();
  const QStringList lines = list.out.split(u'\n', Qt::SkipEmptyParts);
  EXPECT_EQ(lines, (QStringList{QString::number(f.innings) + "\tNorthcote 1 V Southbank 1 At Oval 1\t1 of Northcote 1",
                                QString::number(second) + "\tNorthcote 1 V Southbank 1 At Oval 1\t2 of Southbank 1"}));

  EXPECT_EQ(runCli(f.db, {"scorecard", "--db", f.db.path()}).code, 2);
  EXPECT_EQ(runCli(f.db, {"scorecard", "--db", f.db.path(), "--innings", "x"}).code, 2);
  const CliRun missing = runCli(f.db, {"scorecard", "--db", f.db.path(), "--innings", "99999"});
  EXPECT_EQ(missing.code, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err, "no innings with key 99999\n");
  EXPECT_EQ(runCli(f.db, {"scorecard", "--db", f.db.dir() + "/none.fdb", "--innings", "1"}).code, 1);
}

TEST(ScorecardCli, ATabOrALineBreakInANameKeepsEveryRowOnItsLine) {
  CardFixture f;
  buildInnings(f);
  // The opener's and the first bowler's names as a careless import might leave them.
  f.db.exec(QStringLiteral("update PLAYER set txFirstName = 'P01' || ascii_char(10) || 'Line', txLastName = 'Tab' || ascii_char(9) || 'Name' "
                           "where rfPlayer = (select rfPlayer from TEAMPLAYER where rfTeamPlayer = %1)").arg(f.bat[0]));
  f.db.exec(QStringLiteral("update CLUB set txDescription = 'North' || ascii_char(13) || 'cote' where rfClub = (select rfClub from TEAM where rfTeam = "
                           "(select rfTeam_Batting from INNINGS where rfInnings = %1))").arg(f.innings));
  const CliRun card = runCli(f.db, {"scorecard", "--db", f.db.path(), "--innings", QString::number(f.innings)});
  ASSERT_EQ(card.code, 0) << card.err.toStdString();
  const QStringList lines = card.out.split(u'\n');
  int named = 0;
  for (const QString& l : lines) {
    EXPECT_FALSE(l.contains(u'\t') || l.contains(u'\r')) << l.toStdString();
    if (l.contains("P01 Line Tab Name")) ++named;
  }
  // The batting row and the fall of wickets' outgoing batsman.
  EXPECT_GE(named, 2) << card.out.toStdString();
  EXPECT_TRUE(lines.front().startsWith("Innings 1 of North cote")) << lines.front().toStdString();

  const CliRun list = runCli(f.db, {"innings", "--db", f.db.path()});
  ASSERT_EQ(list.code, 0);
  const QStringList rows = list.out.split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(rows.size(), 1) << list.out.toStdString();
  EXPECT_EQ(rows.front().split(u'\t').size(), 3) << rows.front().toStdString();
}
