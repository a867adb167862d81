// Matches written out as Cricsheet files: a file imported, exported and imported into a new
// database arrives as the same match, card by card and row by row; a match that cannot be
// written is refused with one line and no file.
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "InterchangeFixture.h"
#include "interchange/CricsheetExport.h"
#include "interchange/CricsheetImport.h"

namespace th::test {
namespace {

// A short made-up match with what the real ones lack: team penalties before, on and after the
// deliveries (five runs on a delivery are its penalty mark, two runs a team penalty), a batsman
// timed out, a retired batsman who comes back, a no-ball with byes followed by a free hit (a
// limited-overs match after 2015), an all-run four, a wide with runs run, caught and bowled, a
// substitute fielder, a run out of the non-striker and an over cut short.
const char* kSmallMatch = R"({
  "meta": {"data_version": "1.1.0", "created": "2024-02-01", "revision": 1},
  "info": {
    "balls_per_over": 6, "dates": ["2021-02-06"], "event": {"name": "Practice Cup", "stage": "Final"},
    "match_type": "T20", "overs": 20, "season": "2020/21", "teams": ["Alpha XI", "Beta XI"],
    "toss": {"winner": "Beta XI", "decision": "field"}, "venue": "Nowhere Oval",
    "officials": {"umpires": ["U One", "U Two"]},
    "players": {"Alpha XI": ["A One", "A Two", "A Three", "A Four", "A Five", "A Six"],
                "Beta XI": ["B One", "B Two", "B Three", "B Four"]},
    "registry": {"people": {"A One": "a1", "A Two": "a2", "A Three": "a3", "A Four": "a4", "A Five": "a5",
                            "A Six": "a6", "B One": "b1", "B Two": "b2", "B Three": "b3", "B Four": "b4",
                            "Sub Fielder": "s1", "U One": "u1", "U Two": "u2"}}
  },
  "innings": [
    {"team": "Alpha XI", "penalty_runs": {"pre": 5, "post": 3}, "overs": [
      {"over": 0, "deliveries": [
        {"batter": "A One", "bowler": "B One", "non_striker": "A Two", "runs": {"batter": 1, "extras": 0, "total": 1}},
        {"batter": "A Two", "bowler": "B One", "non_striker": "A One", "extras": {"noballs": 1, "byes": 2},
         "runs": {"batter": 0, "extras": 3, "total": 3}},
        {"batter": "A Two", "bowler": "B One", "non_striker": "A One", "runs": {"batter": 4, "extras": 0, "total": 4, "non_boundary": true}},
        {"batter": "A Two", "bowler": "B One", "non_striker": "A One", "extras": {"wides": 3}, "runs": {"batter": 0, "extras": 3, "total": 3}},
        {"batter": "A Two", "bowler": "B One", "non_striker": "A One", "extras": {"legbyes": 1, "penalty": 5},
         "runs": {"batter": 0, "extras": 6, "total": 6}},
        {"batter": "A One", "bowler": "B One", "non_striker": "A Two", "runs": {"batter": 0, "extras": 0, "total": 0},
         "wickets": [{"player_out": "A One", "kind": "retired hurt"}]},
        {"batter": "A Three", "bowler": "B One", "non_striker": "A Two", "extras": {"penalty": 2},
         "runs": {"batter": 2, "extras": 2, "total": 4}},
        {"batter": "A Three", "bowler": "B One", "non_striker": "A Two", "runs": {"batter": 0, "extras": 0, "total": 0}}
      ]},
      {"over": 1, "deliveries": [
        {"batter": "A Three", "bowler": "B Two", "non_striker": "A Two", "runs": {"batter": 0, "extras": 0, "total": 0},
         "wickets": [{"player_out": "A Three", "kind": "caught", "fielders": [{"name": "Sub Fielder", "substitute": true}]},
                     {"player_out": "A Four", "kind": "timed out"}]},
        {"batter": "A Five", "bowler": "B Two", "non_striker": "A Two", "runs": {"batter": 6, "extras": 0, "total": 6}},
        {"batter": "A Five", "bowler": "B Two", "non_striker": "A Two", "runs": {"batter": 0, "extras": 0, "total": 0},
         "wickets": [{"player_out": "A Five", "kind": "caught and bowled"}]},
        {"batter": "A One", "bowler": "B Two", "non_striker": "A Two", "runs": {"batter": 1, "extras": 0, "total": 1}},
        {"batter": "A Two", "bowler": "B Two", "non_striker": "A One", "runs": {"batter": 0, "extras": 0, "total": 0},
         "wickets": [{"player_out": "A Two", "kind": "stumped", "fielders": [{"name": "B Three"}]}]}
      ]}
    ]},
    {"team": "Beta XI", "overs": [
      {"over": 0, "deliveries": [
        {"batter": "B One", "bowler": "A Six", "non_striker": "B Two", "runs": {"batter": 1, "extras": 0, "total": 1}},
        {"batter": "B Two", "bowler": "A Six", "non_striker": "B One", "runs": {"batter": 0, "extras": 0, "total": 0},
         "wickets": [{"player_out": "B One", "kind": "run out", "fielders": [{"name": "A Two"}]}]},
        {"batter": "B Three", "bowler": "A Six", "non_striker": "B Two", "extras": {"legbyes": 2},
         "runs": {"batter": 0, "extras": 2, "total": 2}},
        {"batter": "B Three", "bowler": "A Six", "non_striker": "B Two", "runs": {"batter": 0, "extras": 0, "total": 0},
         "wickets": [{"player_out": "B Three", "kind": "bowled"}]}
      ]}
    ]}
  ]
})";

struct Case {
  const char* name;
  QString file;  // empty: the small match above
};

std::vector<Case> cases() {
  std::vector<Case> c{{"small_made_up_match", QString()}};
  for (const QString& f : cricsheetMatchFiles()) {
    static std::vector<QByteArray> names;
    names.push_back(QFileInfo(f).baseName().replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_")).toLatin1());
    c.push_back({names.back().constData(), f});
  }
  return c;
}

QString matchDocument(TdfmCricket& dm, int rfMatch) {
  return QString::fromUtf8(TdfmExport(dm).Build(rfMatch).toBytes());
}

// The match of `from` exported to the Cricsheet file and imported from it into `to` (both left
// disconnected); fails with the import's line when it is not imported.
::testing::AssertionResult exportedAndImported(ProgramDb& from, int rfMatch, const QString& file, ProgramDb& to) {
  ExportCricsheet(from.connect(), rfMatch, file);
  from.disconnect();
  TdfmImport im(to.connect());
  const TCricsheetResult r = ImportCricsheet(im, file);
  to.disconnect();
  if (r.outcome == TCricsheetResult::Outcome::Imported) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << r.line(file).toStdString();
}

class CricsheetExport : public ::testing::TestWithParam<Case> {};

TEST_P(CricsheetExport, ImportsAgainAsTheSameMatch) {
  QTemporaryDir dir;
  QString source = GetParam().file;
  if (source.isEmpty()) {
    source = dir.filePath(QStringLiteral("small.json"));
    ASSERT_TRUE(writeFile(source, kSmallMatch));
  }
  ProgramDb first;
  TdfmImport in1(first.connect());
  const TCricsheetResult r1 = ImportCricsheet(in1, source);
  ASSERT_EQ(r1.outcome, TCricsheetResult::Outcome::Imported) << r1.line(source).toStdString();
  const QString exported = dir.filePath(QStringLiteral("exported.json"));
  ExportCricsheet(*first.dm, r1.rfMatch, exported);
  const QString before = matchDocument(*first.dm, r1.rfMatch);
  first.disconnect();

  ProgramDb second;
  TdfmImport in2(second.connect());
  const TCricsheetResult r2 = ImportCricsheet(in2, exported);
  ASSERT_EQ(r2.outcome, TCricsheetResult::Outcome::Imported) << r2.line(exported).toStdString();
  // Every row the import wrote, times, strokes and free hits included, came back the same.
  EXPECT_EQ(firstDifference(matchDocument(*second.dm, r2.rfMatch), before), std::string());
  second.disconnect();

  const QStringList want = cards(first.db), got = cards(second.db);
  ASSERT_FALSE(want.isEmpty());
  ASSERT_EQ(got.size(), want.size());
  for (int i = 0; i < want.size(); ++i) EXPECT_EQ(firstDifference(got[i], want[i]), std::string()) << "innings " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Files, CricsheetExport, ::testing::ValuesIn(cases()), [](const auto& info) { return std::string(info.param.name); });

// The small match's file says what the rows hold in Cricsheet's terms: the wide's every run, the
// no-ball's byes as byes, the all-run four, the substitute, the penalties where Cricsheet keeps
// them, and none of what the database does not hold.
TEST(CricsheetExportFile, WritesTheRowsInCricsheetTerms) {
  QTemporaryDir dir;
  const QString source = dir.filePath(QStringLiteral("small.json"));
  ASSERT_TRUE(writeFile(source, kSmallMatch));
  ProgramDb db;
  TdfmImport im(db.connect());
  const TCricsheetResult r = ImportCricsheet(im, source);
  ASSERT_EQ(r.outcome, TCricsheetResult::Outcome::Imported) << r.line(source).toStdString();
  const QString out = dir.filePath(QStringLiteral("out.json"));
  ExportCricsheet(*db.dm, r.rfMatch, out);
  db.disconnect();
  QFile f(out);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QJsonObject root = QJsonDocument::fromJson(f.readAll()).object();
  const QJsonObject info = root.value(QStringLiteral("info")).toObject();
  EXPECT_FALSE(info.contains(QStringLiteral("registry")));
  EXPECT_FALSE(info.contains(QStringLiteral("outcome")));
  EXPECT_FALSE(info.contains(QStringLiteral("city")));
  EXPECT_EQ(info.value(QStringLiteral("toss")).toObject(),
            (QJsonObject{{QStringLiteral("winner"), QStringLiteral("Beta XI")}, {QStringLiteral("decision"), QStringLiteral("field")}}));
  EXPECT_EQ(info.value(QStringLiteral("event")).toObject(),
            (QJsonObject{{QStringLiteral("name"), QStringLiteral("Practice Cup")}, {QStringLiteral("stage"), QStringLiteral("Final")}}));
  EXPECT_EQ(info.value(QStringLiteral("players")).toObject().value(QStringLiteral("Beta XI")).toArray().size(), 4)
      << "the substitute is not of the side";
  const QJsonObject first = root.value(QStringLiteral("innings")).toArray().at(0).toObject();
  EXPECT_EQ(first.value(QStringLiteral("penalty_runs")).toObject().value(QStringLiteral("pre")).toInt(), 5);
  const QJsonArray over0 = first.value(QStringLiteral("overs")).toArray().at(0).toObject().value(QStringLiteral("deliveries")).toArray();
  ASSERT_EQ(over0.size(), 8);
  auto extras = [&](int i) { return over0.at(i).toObject().value(QStringLiteral("extras")).toObject(); };
  EXPECT_EQ(extras(1), (QJsonObject{{QStringLiteral("noballs"), 1}, {QStringLiteral("byes"), 2}}));
  EXPECT_TRUE(over0.at(2).toObject().value(QStringLiteral("runs")).toObject().value(QStringLiteral("non_boundary")).toBool());
  EXPECT_EQ(extras(3), (QJsonObject{{QStringLiteral("wides"), 3}}));
  EXPECT_EQ(extras(4), (QJsonObject{{QStringLiteral("legbyes"), 1}, {QStringLiteral("penalty"), 5}}));
  EXPECT_EQ(extras(6), (QJsonObject{{QStringLiteral("penalty"), 2}}));
  EXPECT_EQ(over0.at(5).toObject().value(QStringLiteral("wickets")).toArray().at(0).toObject().value(QStringLiteral("kind")).toString(),
            QStringLiteral("retired hurt"));
  const QJsonArray over1 = first.value(QStringLiteral("overs")).toArray().at(1).toObject().value(QStringLiteral("deliveries")).toArray();
  EXPECT_EQ(over1.at(0).toObject().value(QStringLiteral("wickets")).toArray().at(0).toObject().value(QStringLiteral("fielders")).toArray(),
            (QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Sub Fielder")}, {QStringLiteral("substitute"), true}}}));
  // The incoming batsman timed out after the catch stays after it, on the same delivery.
  EXPECT_EQ(over1.at(0).toObject().value(QStringLiteral("wickets")).toArray().at(1).toObject(),
            (QJsonObject{{QStringLiteral("player_out"), QStringLiteral("A Four")}, {QStringLiteral("kind"), QStringLiteral("timed out")}}));
  EXPECT_FALSE(over1.at(1).toObject().contains(QStringLiteral("wickets")));
  EXPECT_EQ(over1.at(2).toObject().value(QStringLiteral("wickets")).toArray().at(0).toObject().value(QStringLiteral("kind")).toString(),
            QStringLiteral("caught and bowled"));
}

// A match scored at the ground keeps its team penalties: five runs on a row of their own stay an
// event (not a delivery's penalty mark), and runs credited to the other innings count there.
TEST(CricsheetExportScored, TeamPenaltiesKeepTheirInnings) {
  QTemporaryDir dir;
  ProgramDb from;
  int rfMatch = 0;
  {
    FixtureBuilder fb(from.db.conn());
    const StandardMatch m = fb.standardMatch({}, 11, encodeDate(2024, 3, 2));
    rfMatch = m.match;
    const int first = fb.innings({.match = m.match, .battingTeam = m.home.team, .bowlingTeam = m.opposition.team,
                                  .umpireFirst = m.umpireFirst, .umpireSecond = m.umpireSecond});
    const auto bat = fb.inningsSide(first, m.home), bowl = fb.inningsSide(first, m.opposition);
    const int o1 = fb.over(first, 1);
    fb.ball(o1, {.batter = bat[0], .nonStriker = bat[1], .bowler = bowl[10], .runs = 1});
    const int helmet = fb.ball(o1, {.batter = bat[1], .nonStriker = bat[0], .bowler = bowl[10]});
    fb.ball(o1, {.batter = bat[1], .nonStriker = bat[0], .bowler = bowl[10], .runs = 2});
    const int slowOvers = fb.ball(o1, {.batter = bat[1], .nonStriker = bat[0], .bowler = bowl[10]});
    const int second = fb.innings({.match = m.match, .battingTeam = m.opposition.team, .bowlingTeam = m.home.team,
                                   .umpireFirst = m.umpireFirst, .umpireSecond = m.umpireSecond});
    const auto bat2 = fb.inningsSide(second, m.opposition), bowl2 = fb.inningsSide(second, m.home);
    fb.ball(fb.over(second, 1), {.batter = bat2[0], .nonStriker = bat2[1], .bowler = bowl2[10], .runs = 4, .power = 100});
    fb.inningsEvent(first, helmet, 5);
    fb.inningsEvent(second, slowOvers, 3);
    fb.commit();
  }
  ProgramDb to;
  ASSERT_TRUE(exportedAndImported(from, rfMatch, dir.filePath(QStringLiteral("scored.json")), to));
  const QStringList before = cards(from.db), after = cards(to.db);
  ASSERT_EQ(before.size(), 2);
  ASSERT_EQ(after.size(), 2);
  for (int i = 0; i < 2; ++i) {
    const QJsonObject a = QJsonDocument::fromJson(before[i].toUtf8()).object(), b = QJsonDocument::fromJson(after[i].toUtf8()).object();
    // Positions and over-by-over runs are the import's own (a penalty from the other innings lands
    // in the first over); what the innings scored is the same.
    for (const char* part : {"total", "extras"})
      EXPECT_EQ(QJsonDocument(QJsonArray{b.value(QLatin1String(part))}).toJson(QJsonDocument::Compact).toStdString(),
                QJsonDocument(QJsonArray{a.value(QLatin1String(part))}).toJson(QJsonDocument::Compact).toStdString())
          << "innings " << i + 1 << " " << part;
  }
  EXPECT_EQ(to.db.count(QStringLiteral("BALL"), QStringLiteral("blPenalty = 1")), 0);
  EXPECT_EQ(to.db.count(QStringLiteral("INNINGSEVENT")), 2);
}

// A club's match type of two-run wides and no-balls comes back as one: every card the same.
TEST(CricsheetExportScored, TwoRunWidesAndNoBallsComeBackAsThey) {
  QTemporaryDir dir;
  ProgramDb from;
  int rfMatch = 0;
  {
    FixtureBuilder fb(from.db.conn());
    MatchTypeRow type;
    type.runsPerWide = 2;
    type.runsPerNoBall = 2;
    const StandardMatch m = fb.standardMatch(type, 11, encodeDate(2024, 3, 2));
    rfMatch = m.match;
    const int first = fb.innings({.match = m.match, .battingTeam = m.home.team, .bowlingTeam = m.opposition.team,
                                  .umpireFirst = m.umpireFirst, .umpireSecond = m.umpireSecond});
    const auto bat = fb.inningsSide(first, m.home), bowl = fb.inningsSide(first, m.opposition);
    const int o1 = fb.over(first, 1);
    fb.ball(o1, {.batter = bat[0], .nonStriker = bat[1], .bowler = bowl[10], .wide = 1});
    fb.ball(o1, {.batter = bat[0], .nonStriker = bat[1], .bowler = bowl[10], .byes = 1, .wide = 1});
    fb.ball(o1, {.batter = bat[0], .nonStriker = bat[1], .bowler = bowl[10], .noBall = 1});
    // Free hits after each no-ball, as a limited-overs match of these days has them.
    fb.ball(o1, {.batter = bat[0], .nonStriker = bat[1], .bowler = bowl[10], .runs = 4, .noBall = 1, .freeHit = true, .power = 100});
    fb.ball(o1, {.batter = bat[0], .nonStriker = bat[1], .bowler = bowl[10], .legByes = 1, .noBall = 1, .freeHit = true});
    fb.ball(o1, {.batter = bat[1], .nonStriker = bat[0], .bowler = bowl[10], .runs = 1, .freeHit = true});
    fb.commit();
  }
  ProgramDb to;
  ASSERT_TRUE(exportedAndImported(from, rfMatch, dir.filePath(QStringLiteral("club.json")), to));
  EXPECT_EQ(to.db.scalar(QStringLiteral("select inRunsPerWide * 10 + inRunsPerNoBall from MATCHTYPE MT join MATCH M on "
                                        "M.rfMatchType = MT.rfMatchType"))
                .asInt(),
            22);
  const QStringList before = cards(from.db), after = cards(to.db);
  ASSERT_EQ(before.size(), 1);
  ASSERT_EQ(after.size(), 1);
  // The bowling side's order is the import's own; what was scored and by whom is the same.
  const QJsonObject a = QJsonDocument::fromJson(before[0].toUtf8()).object(), b = QJsonDocument::fromJson(after[0].toUtf8()).object();
  auto text = [](const QJsonValue& v) { return QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact).toStdString(); };
  for (const char* part : {"total", "extras", "overs"})
    EXPECT_EQ(text(b.value(QLatin1String(part))), text(a.value(QLatin1String(part)))) << part;
  // Cricsheet holds no clock: the batsmen come back without times in, out and minutes.
  auto untimed = [](const QJsonObject& card) {
    QJsonArray rows;
    for (const QJsonValue& v : card.value(QLatin1String("batting")).toArray()) {
      QJsonObject o = v.toObject();
      for (const char* k : {"in", "out", "mins"}) o.remove(QLatin1String(k));
      rows.append(o);
    }
    return rows;
  };
  EXPECT_EQ(text(untimed(b)), text(untimed(a)));
  for (const QJsonValue& v : b.value(QLatin1String("batting")).toArray())
    EXPECT_EQ(v.toObject().value(QLatin1String("in")).toString(), QString());
  auto bowled = [](const QJsonObject& card) {
    for (const QJsonValue& v : card.value(QLatin1String("bowling")).toArray())
      if (!v.toObject().value(QLatin1String("overs")).isNull()) {
        QJsonObject o = v.toObject();
        o.remove(QLatin1String("position"));
        o.remove(QLatin1String("bowler"));  // "1. name": its position again
        return o;
      }
    return QJsonObject();
  };
  EXPECT_FALSE(bowled(a).isEmpty());
  EXPECT_EQ(text(bowled(b)), text(bowled(a)));
}

// A match the command cannot write: one line on stderr, exit 1, and the file that was there
// before left as it was.
TEST(CricsheetExportRefused, OneLineAndNoFile) {
  QTemporaryDir dir;
  TestDb db;
  int noInnings = 0, ownKind = 0, plain = 0, noPartner = 0;
  {
    FixtureBuilder fb(db.conn());
    const RichMatch rich(fb);
    ownKind = rich.m.match;
    noInnings = fb.standardMatch({}, 11, encodeDate(2024, 2, 3)).match;
    const StandardMatch one = fb.standardMatch({}, 11, encodeDate(2024, 2, 10));
    plain = one.match;
    const int inn = fb.innings({.match = one.match, .battingTeam = one.home.team, .bowlingTeam = one.opposition.team});
    const auto bat = fb.inningsSide(inn, one.home), bowl = fb.inningsSide(inn, one.opposition);
    fb.ball(fb.over(inn, 1), {.batter = bat[0], .nonStriker = bat[1], .bowler = bowl[10], .runs = 1});
    const StandardMatch half = fb.standardMatch({}, 11, encodeDate(2024, 2, 17));
    noPartner = half.match;
    const int inn2 = fb.innings({.match = half.match, .battingTeam = half.home.team, .bowlingTeam = half.opposition.team});
    const auto bat2 = fb.inningsSide(inn2, half.home), bowl2 = fb.inningsSide(inn2, half.opposition);
    const int o = fb.over(inn2, 1);
    fb.ball(o, {.batter = bat2[0], .nonStriker = bat2[1], .bowler = bowl2[10]});
    fb.ball(o, {.batter = bat2[0], .bowler = bowl2[10]});
    fb.commit();
  }
  db.detach();
  struct Refusal {
    const char* name;
    int match;
    QString file;
    QString line;  // the whole line, or how it starts
  };
  const QString target = dir.filePath(QStringLiteral("match.json"));
  const Refusal refusals[] = {
      {"unknown key", 999, target, QStringLiteral("Could not export match 999 - There is no match with the key 999\n")},
      {"no innings", noInnings, target, QStringLiteral("Could not export match %1 - it has no innings with deliveries\n").arg(noInnings)},
      {"a way out Cricsheet lacks", ownKind, target,
       QStringLiteral("Could not export match %1 - it has a way out that Cricsheet has no kind for: \"Obstructing\"\n").arg(ownKind)},
      {"a ball without its non-striker", noPartner, target,
       QStringLiteral("Could not export match %1 - ball 2 of over 1 in innings 1 does not name its batsmen and bowler\n").arg(noPartner)},
      {"unwritable file", plain, dir.filePath(QStringLiteral("no/such/folder/match.json")),
       QStringLiteral("Could not export match %1 - Cannot write the file %2 - ").arg(plain).arg(dir.filePath(QStringLiteral("no/such/folder/match.json")))},
  };
  for (const Refusal& c : refusals) {
    QFile keep(target);
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.write("left as it was");
    keep.close();
    const CliRun run = runCli({QStringLiteral("export-cricsheet"), QStringLiteral("--db"), db.path(), QStringLiteral("--match"),
                               QString::number(c.match), c.file});
    EXPECT_EQ(run.code, 1) << c.name;
    EXPECT_EQ(run.out, QString()) << c.name;
    EXPECT_TRUE(run.err.startsWith(c.line)) << c.name << ": " << run.err.toStdString();
    EXPECT_EQ(run.err.count(u'\n'), 1) << c.name << ": " << run.err.toStdString();
    ASSERT_TRUE(keep.open(QIODevice::ReadOnly));
    EXPECT_EQ(keep.readAll(), QByteArray("left as it was")) << c.name;
    keep.close();
    EXPECT_FALSE(QFileInfo::exists(c.file) && c.file != target) << c.name;
  }
  db.reattach();

  // The same command on a match it can write replaces the file, with the result the teams hold.
  const QString club = QStringLiteral("select C.txDescription from MATCH M join CLUB C on C.rfClub = M.%1 where M.rfMatch = %2");
  const QString homeSide = db.scalar(club.arg(QStringLiteral("rfClub_Home")).arg(plain)).asString();
  const QString otherSide = db.scalar(club.arg(QStringLiteral("rfClub_Opposition")).arg(plain)).asString();
  struct Result {
    const char *home, *opposition;
    QJsonObject outcome;
  };
  const Result results[] = {
      {nullptr, nullptr, {}},
      {"L", "W", {{QStringLiteral("winner"), otherSide}}},
      {"W1", "L1", {{QStringLiteral("winner"), homeSide}}},
      {"T", "T", {{QStringLiteral("result"), QStringLiteral("tie")}}},
      {"D", "D", {{QStringLiteral("result"), QStringLiteral("draw")}}},
      {"NR", "NR", {{QStringLiteral("result"), QStringLiteral("no result")}}},
  };
  for (const Result& x : results) {
    SCOPED_TRACE(x.home ? x.home : "none");
    if (x.home)
      for (const auto& [home, brief] : {std::pair{1, x.home}, std::pair{0, x.opposition}})
        db.exec(QStringLiteral("update TEAM T set rfResult = (select rfResult from RESULT where txBrief = '%1') where rfMatch = %2 "
                               "and %3 exists (select 1 from MATCH M where M.rfMatch = T.rfMatch and M.rfClub_Home = T.rfClub)")
                    .arg(QString::fromLatin1(brief))
                    .arg(plain)
                    .arg(home ? QString() : QStringLiteral("not")));
    db.conn().commitRetaining();
    db.detach();
    const CliRun ok = runCli({QStringLiteral("export-cricsheet"), QStringLiteral("--db"), db.path(), QStringLiteral("--match"),
                              QString::number(plain), target});
    db.reattach();
    EXPECT_EQ(ok.code, 0) << ok.err.toStdString();
    EXPECT_EQ(ok.out, QStringLiteral("Exported match %1 to %2\n").arg(plain).arg(target));
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QJsonObject root = QJsonDocument::fromJson(written.readAll()).object();
    EXPECT_EQ(root.value(QStringLiteral("innings")).toArray().size(), 1);
    EXPECT_EQ(root.value(QStringLiteral("info")).toObject().value(QStringLiteral("outcome")).toObject(), x.outcome);
  }
}

}  // namespace
}  // namespace th::test
