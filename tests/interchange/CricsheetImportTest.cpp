// Cricsheet matches through the program's own import: each match once however often it is
// imported, finished so that a write-back changes nothing, and a bad file refused with nothing written while
// the others import.
#include <QFile>
#include <QRegularExpression>

#include "InterchangeFixture.h"
#include "interchange/CricsheetImport.h"
#include "interchange/CricsheetReader.h"
#include "support/Cricsheet.h"

namespace th::test {
namespace {

// Writes back every innings of the database through the command line, in the order it lists them.
void writeBack(TestDb& db) {
  db.detach();
  const CliRun list = runCli({QStringLiteral("innings"), QStringLiteral("--db"), db.path(), QStringLiteral("--json")});
  ASSERT_EQ(list.code, 0) << list.err.toStdString();
  for (const QJsonValue& v : QJsonDocument::fromJson(list.out.toUtf8()).array()) {
    const CliRun run = runCli({QStringLiteral("scorecard"), QStringLiteral("--db"), db.path(), QStringLiteral("--innings"),
                               QString::number(v.toObject().value(QStringLiteral("innings")).toInt()), QStringLiteral("--json"),
                               QStringLiteral("--write-back")});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
  }
  db.reattach();
}

class CricsheetImport : public ::testing::TestWithParam<QString> {};

TEST_P(CricsheetImport, ImportsOnceAsAFinishedMatch) {
  ProgramDb imported;
  TdfmImport im(imported.connect());
  const TCricsheetResult r = ImportCricsheet(im, GetParam());
  ASSERT_EQ(r.outcome, TCricsheetResult::Outcome::Imported) << r.line(GetParam()).toStdString();
  const auto once = imported.counts();
  // Again: skipped, nothing added.
  const TCricsheetResult again = ImportCricsheet(im, GetParam());
  EXPECT_EQ(again.outcome, TCricsheetResult::Outcome::Skipped);
  EXPECT_EQ(imported.counts(), once);
  imported.disconnect();
  // An imported match is finished: its cards have nothing left to write and nobody to
  // congratulate, and writing them back through the command line changes none of them.
  const QStringList got = cards(imported.db);
  ASSERT_FALSE(got.isEmpty());
  for (int i = 0; i < got.size(); ++i) {
    const QJsonObject card = QJsonDocument::fromJson(got[i].toUtf8()).object();
    EXPECT_EQ(card.value(QStringLiteral("writes")).toArray(), QJsonArray())
        << "innings " << i + 1 << ": " << QJsonDocument(card.value(QStringLiteral("writes")).toArray()).toJson().toStdString();
    for (const QJsonValue& m : card.value(QStringLiteral("messages")).toArray())
      EXPECT_NE(m.toObject().value(QStringLiteral("kind")).toString(), QStringLiteral("congratulations")) << "innings " << i + 1;
  }
  EXPECT_EQ(imported.db.count(QStringLiteral("INNINGSBALLEVENT")), 0);
  writeBack(imported.db);
  EXPECT_EQ(imported.counts(), once);
  const QStringList after = cards(imported.db);
  ASSERT_EQ(after.size(), got.size());
  for (int i = 0; i < got.size(); ++i) EXPECT_EQ(firstDifference(after[i], got[i]), std::string()) << "innings " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Files, CricsheetImport, ::testing::ValuesIn(cricsheetMatchFiles()), [](const auto& info) {
  QString n = QFileInfo(info.param).baseName();
  n.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
  return n.toStdString();
});

TEST(CricsheetImportBadFiles, RefusedWithTheirReasonWhileTheOthersImport) {
  QTemporaryDir dir;
  QFile good(cricsheetFile(QStringLiteral("odi_2003_wc_aus_v_sl_centurion.json")));
  ASSERT_TRUE(good.open(QIODevice::ReadOnly));
  const QByteArray text = good.readAll();
  struct Case {
    const char* name;
    QByteArray bytes;
    const char* reason;
  };
  QByteArray unknownKind = text, unregistered = text, emptyOver = text, oneUmpire = text;
  // Values the file's keys cannot mean, and names the database cannot tell apart.
  QByteArray words = text, fraction = text, boolean = text, negative = text, sameTeam = text, alike = text;
  words.replace("\"batter\": 0,", "\"batter\": \"four\",");
  fraction.replace("\"total\": 0\n", "\"total\": 0.5\n");
  boolean.replace("\"batter\": 0,", "\"batter\": true,");
  negative.replace("\"batter\": 0,", "\"batter\": -49,");
  sameTeam.replace("\"Sri Lanka\"", "\"Australia\"");
  const QByteArray h40(40, 'H');
  alike.replace("\"ML Hayden\"", "\"ML " + h40 + "ayden\"");
  alike.replace("\"AC Gilchrist\"", "\"ML " + h40 + "ilchrist\"");
  oneUmpire.replace("\"umpires\": [\n        \"BF Bowden\",", "\"umpires\": [");
  emptyOver.replace("\"over\": 0,\n          \"deliveries\": [", "\"over\": 0, \"deliveries\": [], \"was\": [");
  unknownKind.replace("\"kind\": \"caught\"", "\"kind\": \"kidnapped\"");
  unregistered.replace("\"batter\": \"ML Hayden\"", "\"batter\": \"Nobody Atall\"");
  const Case cases[] = {
      {"not JSON", "Australia 319/5", "is not JSON"},
      {"another format", "{\"type\": \"FeatureCollection\", \"features\": []}", "is not a Cricsheet match file"},
      {"truncated", text.left(text.size() / 2), "is not JSON"},
      {"unknown dismissal", unknownKind, "unknown kind of dismissal \"kidnapped\""},
      {"an over without deliveries", emptyOver, "has an over without deliveries"},
      {"one umpire", oneUmpire, "does not name the two umpires"},
      {"no registry name", unregistered, "names a player without a registry name: \"Nobody Atall\""},
      {"a word for runs", words, "innings 1, over 0, delivery 1, runs: \"batter\" is not a whole number from 0 (\"four\")"},
      {"a fraction of a run", fraction, "innings 1, over 0, delivery 1, runs: \"total\" is not a whole number from 0 (0.5)"},
      {"true for runs", boolean, "runs: \"batter\" is not a whole number from 0 (true)"},
      {"negative runs", negative, "runs: \"batter\" is not a whole number from 0 (-49)"},
      {"the same team twice", sameTeam, "info.teams: names the same team twice: \"Australia\""},
      {"names alike for 40 characters", alike, "names two players alike in their first 40 characters"},
      // A device has no size: the cap holds by what is read.
      {"endless zeros", QByteArray(), "is too large for a match file"},
  };
  ProgramDb to;
  TdfmImport im(to.connect());
  const auto empty = to.counts();
  for (const Case& c : cases) {
    QString file = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".json"));
    if (c.bytes.isEmpty()) {
      file = QStringLiteral("/dev/zero");
    } else {
      QFile f(file);
      f.open(QIODevice::WriteOnly);
      f.write(c.bytes);
      f.close();
    }
    const TCricsheetResult r = ImportCricsheet(im, file);
    EXPECT_EQ(r.outcome, TCricsheetResult::Outcome::Refused) << c.name;
    EXPECT_TRUE(r.line(file).startsWith(file + QStringLiteral(": refused - "))) << r.line(file).toStdString();
    EXPECT_TRUE(r.message.contains(QString::fromUtf8(c.reason))) << c.name << ": " << r.message.toStdString();
    EXPECT_EQ(to.counts(), empty) << c.name;
  }
  to.disconnect();
  to.db.detach();

  // The command line: a line per file, the good ones imported, exit 1 for the refused one.
  const QString bad = dir.filePath(QStringLiteral("not JSON.json"));
  const CliRun run = runCli({QStringLiteral("import-cricsheet"), QStringLiteral("--db"), to.db.path(), bad,
                             cricsheetFile(QStringLiteral("odi_2019_wc_final_eng_v_nz.json")),
                             cricsheetFile(QStringLiteral("odi_2019_wc_final_eng_v_nz.json"))});
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err, bad + QStringLiteral(": refused - the file is not JSON (illegal value at offset 1)\n"));
  EXPECT_EQ(run.out.count(QStringLiteral(": imported as match ")), 1) << run.out.toStdString();
  EXPECT_EQ(run.out.count(QStringLiteral(": skipped, already in this database")), 1) << run.out.toStdString();
}

// Rows of the shapes a real file seldom has, each as the scorebook keeps it: a free hit that
// lasts through a wide, a non-striker who retires not out (no wicket, and he is the one who
// leaves), and a catch followed on the same delivery by the incoming batsman timed out, in that
// order on the card.
TEST(CricsheetImportRows, FreeHitsRetirementsAndTwoWicketsOnOneDelivery) {
  const char* json = R"({
    "meta": {"data_version": "1.1.0", "created": "2024-02-01", "revision": 1},
    "info": {"balls_per_over": 6, "dates": ["2021-02-06"], "match_type": "T20", "overs": 20, "season": "2021",
      "teams": ["Alpha", "Beta"], "toss": {"winner": "Alpha", "decision": "bat"}, "venue": "Nowhere",
      "officials": {"umpires": ["U One", "U Two"]}, "outcome": {"winner": "Beta", "by": {"wickets": 10}},
      "players": {"Alpha": ["A1", "A2", "A3", "A4", "A5"], "Beta": ["B1", "B2", "B3"]}},
    "innings": [{"team": "Alpha", "overs": [{"over": 0, "deliveries": [
      {"batter": "A1", "bowler": "B1", "non_striker": "A2", "extras": {"noballs": 1}, "runs": {"batter": 0, "extras": 1, "total": 1}},
      {"batter": "A1", "bowler": "B1", "non_striker": "A2", "extras": {"wides": 1}, "runs": {"batter": 0, "extras": 1, "total": 1}},
      {"batter": "A1", "bowler": "B1", "non_striker": "A2", "runs": {"batter": 1, "extras": 0, "total": 1}},
      {"batter": "A2", "bowler": "B1", "non_striker": "A1", "runs": {"batter": 0, "extras": 0, "total": 0},
       "wickets": [{"player_out": "A1", "kind": "retired not out"}]},
      {"batter": "A2", "bowler": "B1", "non_striker": "A3", "runs": {"batter": 0, "extras": 0, "total": 0},
       "wickets": [{"player_out": "A2", "kind": "caught", "fielders": [{"name": "B2"}]}, {"player_out": "A4", "kind": "timed out"}]},
      {"batter": "A5", "bowler": "B1", "non_striker": "A3", "runs": {"batter": 2, "extras": 0, "total": 2}}
    ]}]}]})";
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("shapes.json"));
  ASSERT_TRUE(writeFile(file, json));
  ProgramDb db;
  TdfmImport im(db.connect());
  const TCricsheetResult r = ImportCricsheet(im, file);
  ASSERT_EQ(r.outcome, TCricsheetResult::Outcome::Imported) << r.line(file).toStdString();
  db.disconnect();
  // A column of the row with this ball number, joined to its batter or its non-striker.
  auto value = [&](int ballNo, const char* column, const char* player) {
    return db.db.scalar(QStringLiteral("select %1 from BALL B join TEAMPLAYER T on T.rfTeamPlayer = B.%2 join PLAYER P on "
                                       "P.rfPlayer = T.rfPlayer where B.inBallNo = %3")
                            .arg(QLatin1String(column), QLatin1String(player))
                            .arg(ballNo))
        .asString();
  };
  const char* batter = "rfTeamPlayer_Batter";
  const char* nonStriker = "rfTeamPlayer_NotOutBatter";
  const struct {
    int ballNo;
    const char* column;
    const char* player;
    QString value;
    const char* why;
  } rows[] = {
      {2, "B.blFreeHit", batter, "1", "the wide after a no-ball is the free hit"},
      {3, "B.blFreeHit", batter, "1", "the free hit lasts through the wide"},
      {4, "B.blFreeHit", batter, "0", "and ends with the delivery that counts"},
      {5, "B.rfDismissal", batter, "12", "retired not out is no wicket"},
      {5, "B.blNonStrikerOut", batter, "1", "the non-striker retired"},
      {5, "P.txLastName", nonStriker, "A1", "named as the one who left"},
      {6, "B.rfDismissal", batter, "2", "the catch on the delivery"},
      {7, "B.rfDismissal", batter, "9", "then the incoming batsman timed out"},
      {7, "P.txLastName", batter, "A4", "named as the batter of his row"},
  };
  for (const auto& c : rows) EXPECT_EQ(value(c.ballNo, c.column, c.player), c.value) << c.why;
  const QStringList card = cards(db.db);
  ASSERT_EQ(card.size(), 1);
  const QJsonObject o = QJsonDocument::fromJson(card[0].toUtf8()).object();
  EXPECT_EQ(o.value(QStringLiteral("total")).toObject().value(QStringLiteral("wickets")).toInt(), 2);
  const QJsonArray fow = o.value(QStringLiteral("fallOfWickets")).toArray();
  ASSERT_EQ(fow.size(), 2);
  EXPECT_EQ(fow[0].toObject().value(QStringLiteral("outgoing")).toString(), QStringLiteral("A2"));
  EXPECT_EQ(fow[1].toObject().value(QStringLiteral("outgoing")).toString(), QStringLiteral("A4"));
}

// The figures are written after the match is committed: when that fails, the match goes again
// with everything under it, and the file imports once the fault is gone.
TEST(CricsheetImportFinish, AFailedWriteOfTheFiguresLeavesNoMatch) {
  ProgramDb to;
  to.db.exec(QStringLiteral("create table REFUSESCORES (N integer)"));
  to.db.exec(QStringLiteral("create exception NOSCORES 'no scores today'"));
  to.db.exec(QStringLiteral("create trigger REFUSESCORES_BU for INNINGS before update as begin "
                            "if (new.inScore is distinct from old.inScore and exists(select 1 from REFUSESCORES)) "
                            "then exception NOSCORES; end"));
  to.db.exec(QStringLiteral("insert into REFUSESCORES values (1)"));
  TdfmImport im(to.connect());
  const QString file = cricsheetFile(QStringLiteral("odi_2003_wc_aus_v_sl_centurion.json"));
  const TCricsheetResult r = ImportCricsheet(im, file);
  EXPECT_EQ(r.outcome, TCricsheetResult::Outcome::Refused);
  EXPECT_TRUE(r.message.startsWith(QStringLiteral("its figures could not be written - INNINGS.inScore - "))) << r.message.toStdString();
  EXPECT_TRUE(r.message.contains(QStringLiteral("no scores today"))) << r.message.toStdString();
  for (const QString& t : {QStringLiteral("MATCH"), QStringLiteral("TEAM"), QStringLiteral("TEAMPLAYERMATCH"), QStringLiteral("INNINGS"),
                           QStringLiteral("TEAMPLAYER"), QStringLiteral("\"OVER\""), QStringLiteral("BALL"), QStringLiteral("INNINGSEVENT"),
                           QStringLiteral("INNINGSBALLEVENT")})
    EXPECT_EQ(to.db.count(t), 0) << t.toStdString();
  to.db.exec(QStringLiteral("delete from REFUSESCORES"));
  const TCricsheetResult again = ImportCricsheet(im, file);
  EXPECT_EQ(again.outcome, TCricsheetResult::Outcome::Imported) << again.line(file).toStdString();
  EXPECT_EQ(to.db.count(QStringLiteral("INNINGS"), QStringLiteral("inScore > 0")), 2);
  to.disconnect();
}

// A limited-overs chase keeps the file's target: after rain, the card counts the overs the side
// was given, so a finished chase of 40 overs asks for no more runs, nor does one all out; a Test
// keeps none.
TEST(CricsheetImportTarget, TheChaseKeepsItsTargetAndOvers) {
  const struct {
    const char* file;
    int score, overs;  // inTargetScore (the score to pass) and inTargetOvers of the chase
    bool askedForRuns; // a "Required run rate" on its card
  } cases[] = {{"wc2007/wc2007_07_ned_v_sa_st_kitts.json", 353, 40, false},
               {"odi_2019_wc_final_eng_v_nz.json", 241, 50, false},
               // New Zealand all out for 208 chasing 290 with 50 balls left: nothing more to ask.
               {"wc2007/wc2007_sf1_nz_v_sl_sabina_park.json", 289, 50, false},
               {"test_2002_aus_v_eng_mcg.json", 0, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ProgramDb db;
    TdfmImport im(db.connect());
    const TCricsheetResult r = ImportCricsheet(im, cricsheetFile(QString::fromLatin1(c.file)));
    ASSERT_EQ(r.outcome, TCricsheetResult::Outcome::Imported) << r.line(QString::fromLatin1(c.file)).toStdString();
    db.disconnect();
    EXPECT_EQ(db.db.scalar(QStringLiteral("select max(inTargetScore) from INNINGS")).asInt(), c.score);
    EXPECT_EQ(db.db.scalar(QStringLiteral("select max(inTargetOvers) from INNINGS")).asInt(), c.overs);
    const QStringList all = cards(db.db);
    ASSERT_GE(all.size(), 2);
    // The second innings: the chase (the final's super overs follow it).
    const QJsonObject last = QJsonDocument::fromJson(all[1].toUtf8()).object();
    EXPECT_EQ(!last.value(QStringLiteral("status")).toObject().value(QStringLiteral("requiredRunRate")).toString().isEmpty(),
              c.askedForRuns);
  }
}

// What a wide or no-ball is worth, read from the figures of a match's wides (no-balls).
TEST(CricsheetImportWorth, SmallestFigureOfAtLeastTwoElseOne) {
  const struct {
    std::vector<int> figures;
    int worth;
  } cases[] = {{{1, 5, 2}, 1}, {{2, 2, 3}, 2}, {{5}, 1}, {{}, 1}, {{3, 2}, 2}};
  for (const auto& c : cases) {
    cricsheet::FileInnings fi;
    fi.overs.push_back({});
    for (const int f : c.figures) {
      cricsheet::Delivery d;
      d.wides = f;
      d.noBalls = f;
      fi.overs.back().deliveries.push_back(d);
      fi.overs.back().deliveries.push_back({});  // a legal ball between
    }
    EXPECT_EQ(cricsheet::runsPerWide({fi}), c.worth) << testing::PrintToString(c.figures);
    EXPECT_EQ(cricsheet::runsPerNoBall({fi}), c.worth) << testing::PrintToString(c.figures);
  }
}

}  // namespace
}  // namespace th::test
