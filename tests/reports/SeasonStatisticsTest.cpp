// Season statistics over real matches: figures checked against the match files' own cards and
// against the published scores, with innings scored ball by ball and entered as summaries mixed.
#include <gtest/gtest.h>

#include <QDate>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>

#include <map>

#include "ReportsFixture.h"
#include "reports/PlayerStatistics.h"
#include "reports/SeasonStatistics.h"

using namespace th;
using namespace th::test;

namespace {

struct Loaded {
  TestDb db;
  FixtureBuilder fb{db.conn()};
  std::vector<CricsheetMatch> matches;
  ScriptedPrompter prompter;
  TdfmCricket dm{prompter};

  QTemporaryDir copies;

  explicit Loaded(std::initializer_list<const char*> files) {
    QStringList seen;
    for (const char* f : files) {
      // The import keeps one match of two sides at a ground on a day: a file given again is
      // played again a week later.
      const QString path = wc2007(f);
      matches.push_back(loadCricsheet(fb, seen.contains(path) ? laterCopy(path, 7 * seen.count(path)) : path));
      seen << path;
    }
    fb.commit();
  }
  QString laterCopy(const QString& path, int days) {
    QFile in(path);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    QJsonObject root = QJsonDocument::fromJson(in.readAll()).object();
    QJsonObject info = root.value(QStringLiteral("info")).toObject();
    QJsonArray dates;
    for (const QJsonValue& d : info.value(QStringLiteral("dates")).toArray())
      dates.append(QDate::fromString(d.toString(), Qt::ISODate).addDays(days).toString(Qt::ISODate));
    info.insert(QStringLiteral("dates"), dates);
    root.insert(QStringLiteral("info"), info);
    const QString copy = copies.filePath(QStringLiteral("%1-%2").arg(days).arg(QFileInfo(path).fileName()));
    QFile out(copy);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QJsonDocument(root).toJson());
    return copy;
  }
  void connect() { dm.Connect(db.path()); }
  QList<int> matchKeys() const {
    QList<int> keys;
    for (const CricsheetMatch& m : matches) keys << m.match;
    return keys;
  }
  std::vector<InningsFigures> read() {
    std::vector<InningsFigures> out;
    EXPECT_TRUE(ReadMatchesInnings(dm, matchKeys(), out));
    return out;
  }
};

// What the match files say a side's batters and bowlers did, summed over the matches.
struct Expected {
  int innings = 0, runs = 0, balls = 0, fours = 0, sixes = 0, outs = 0, fifties = 0, hundreds = 0, high = -1;
  bool highNotOut = false;
  int bowlBalls = 0, maidens = 0, bowlRuns = 0, wickets = 0, wides = 0, noBalls = 0;
};

std::map<QString, Expected> expectedFor(const std::vector<CricsheetMatch>& matches, const QString& team) {
  std::map<QString, Expected> e;
  for (const CricsheetMatch& m : matches)
    for (const CardInnings& inn : m.innings) {
      if (inn.team == team)
        for (const CardBatter& b : inn.batters) {
          if (!b.batted) continue;
          Expected& x = e[b.name];
          ++x.innings;
          x.runs += b.runs;
          x.balls += b.balls;
          x.fours += b.fours;
          x.sixes += b.sixes;
          x.outs += b.out ? 1 : 0;
          x.fifties += b.runs >= 50 && b.runs < 100;
          x.hundreds += b.runs >= 100;
          if (b.runs > x.high) {
            x.high = b.runs;
            x.highNotOut = !b.out;
          }
        }
      if (inn.opposition == team)
        for (const CardBowler& b : inn.bowlers) {
          Expected& x = e[b.name];
          x.bowlBalls += b.totalBalls();
          x.maidens += b.maidens;
          x.bowlRuns += b.runs;
          x.wickets += b.wickets;
          x.wides += b.wides;
          x.noBalls += b.noBalls;
        }
    }
  return e;
}

void checkAgainstFiles(const std::vector<InningsFigures>& innings, int club, const std::map<QString, Expected>& want, int times) {
  int batted = 0, bowled = 0;
  for (const BattingSeasonRow& r : BattingSeason(innings, club, BattingOrder::Aggregate)) {
    auto it = want.find(r.name);
    if (it == want.end() || it->second.innings == 0) {
      EXPECT_EQ(r.innings, 0) << r.name.toStdString();
      continue;
    }
    ++batted;
    const Expected& x = it->second;
    SCOPED_TRACE(r.name.toStdString());
    EXPECT_EQ(r.innings, x.innings * times);
    EXPECT_EQ(r.runs, x.runs * times);
    EXPECT_EQ(r.balls, x.balls * times);
    EXPECT_EQ(r.fours, x.fours * times);
    EXPECT_EQ(r.sixes, x.sixes * times);
    EXPECT_EQ(r.outs, x.outs * times);
    EXPECT_EQ(r.notOuts, (x.innings - x.outs) * times);
    EXPECT_EQ(r.fifties, x.fifties * times);
    EXPECT_EQ(r.hundreds, x.hundreds * times);
    EXPECT_EQ(r.highScore, x.high);
  }
  for (const BowlingSeasonRow& r : BowlingSeason(innings, club, BowlingOrder::Wickets)) {
    auto it = want.find(r.name);
    ASSERT_NE(it, want.end()) << r.name.toStdString();
    ++bowled;
    const Expected& x = it->second;
    SCOPED_TRACE(r.name.toStdString());
    EXPECT_EQ(r.balls, x.bowlBalls * times);
    EXPECT_EQ(r.maidens, x.maidens * times);
    EXPECT_EQ(r.runs, x.bowlRuns * times);
    EXPECT_EQ(r.wickets, x.wickets * times);
    EXPECT_EQ(r.wides, x.wides * times);
    EXPECT_EQ(r.noBalls, x.noBalls * times);
  }
  EXPECT_GT(batted, 4);
  EXPECT_GT(bowled, 4);
}

const BattingSeasonRow& battingRow(const std::vector<BattingSeasonRow>& rows, const QString& name) {
  for (const BattingSeasonRow& r : rows)
    if (r.name == name) return r;
  static BattingSeasonRow none;
  ADD_FAILURE() << "no row for " << name.toStdString();
  return none;
}

const BowlingSeasonRow& bowlingRow(const std::vector<BowlingSeasonRow>& rows, const QString& name) {
  for (const BowlingSeasonRow& r : rows)
    if (r.name == name) return r;
  static BowlingSeasonRow none;
  ADD_FAILURE() << "no row for " << name.toStdString();
  return none;
}

}  // namespace

// Australia's semi-final and final of the 2007 World Cup, as published: Gilchrist 1 and 149,
// Clarke 60* and 8*, McGrath 3/18 and 1/31.
TEST(SeasonStatistics, AustraliasSemiFinalAndFinalAsPublished) {
  Loaded l({"wc2007_sf2_aus_v_sa_st_lucia.json", "wc2007_final_aus_v_sl_bridgetown.json"});
  l.connect();
  const int aus = clubKey(l.db, "Australia");
  const std::vector<InningsFigures> innings = l.read();
  ASSERT_EQ(innings.size(), 4u);

  const auto byAverage = BattingSeason(innings, aus, BattingOrder::Average);
  const BattingSeasonRow& gilchrist = battingRow(byAverage, "AC Gilchrist");
  EXPECT_EQ(gilchrist.matches, 2);
  EXPECT_EQ(gilchrist.innings, 2);
  EXPECT_EQ(gilchrist.runs, 150);
  EXPECT_EQ(gilchrist.balls, 109);
  EXPECT_EQ(gilchrist.fours, 13);
  EXPECT_EQ(gilchrist.sixes, 8);
  EXPECT_EQ(gilchrist.hundreds, 1);
  EXPECT_EQ(gilchrist.fifties, 0);
  EXPECT_EQ(gilchrist.topScoreText(), "149");
  EXPECT_EQ(figureText(gilchrist.average), "75.00");
  EXPECT_EQ(figureText(gilchrist.strikeRate), "137.61");

  // Never out: no average, and at the head of the averages.
  const BattingSeasonRow& clarke = battingRow(byAverage, "MJ Clarke");
  EXPECT_EQ(clarke.innings, 2);
  EXPECT_EQ(clarke.notOuts, 2);
  EXPECT_EQ(clarke.runs, 68);
  EXPECT_EQ(clarke.fifties, 1);
  EXPECT_EQ(clarke.topScoreText(), "60*");
  EXPECT_EQ(clarke.average, Sentinel::NoOutAverage);
  EXPECT_EQ(figureText(clarke.average), "-  ");
  EXPECT_TRUE(byAverage.front().average == Sentinel::NoOutAverage) << byAverage.front().name.toStdString();
  // In the squad of both matches, batted in neither.
  const BattingSeasonRow& mcgrathBat = battingRow(byAverage, "GD McGrath");
  EXPECT_EQ(mcgrathBat.matches, 2);
  EXPECT_EQ(mcgrathBat.innings, 0);
  EXPECT_EQ(figureText(mcgrathBat.average), "-  ");
  EXPECT_EQ(mcgrathBat.topScoreText(), "-  ");
  EXPECT_EQ(byAverage.back().average, Sentinel::NoInnings);
  const auto byAggregate = BattingSeason(innings, aus, BattingOrder::Aggregate);
  EXPECT_EQ(byAggregate.front().name, "AC Gilchrist");

  const auto bowling = BowlingSeason(innings, aus, BowlingOrder::Average);
  const BowlingSeasonRow& mcgrath = bowlingRow(bowling, "GD McGrath");
  EXPECT_EQ(mcgrath.wickets, 4);
  EXPECT_EQ(mcgrath.runs, 49);
  EXPECT_EQ(mcgrath.bestText(true), "3/18");
  EXPECT_EQ(mcgrath.bestText(false), "18/3");
  EXPECT_EQ(figureText(mcgrath.average), "12.25");
  // Nobody who did not bowl is listed.
  for (const BowlingSeasonRow& r : bowling) EXPECT_GT(r.balls + r.runs, 0) << r.name.toStdString();
  EXPECT_LE(bowling.front().average, bowling.back().average);

  // Every batter's and bowler's figures agree with the match files' cards.
  checkAgainstFiles(innings, aus, expectedFor(l.matches, "Australia"), 1);
}

// The final loaded twice, the second copy entered as summary innings: every figure doubles, and
// a draft summary counts for nothing until it is finished.
TEST(SeasonStatistics, SummaryInningsCountLikeBallByBall) {
  Loaded l({"wc2007_final_aus_v_sl_bridgetown.json", "wc2007_final_aus_v_sl_bridgetown.json"});
  ASSERT_EQ(l.matches.size(), 2u);
  for (const CardInnings& inn : l.matches[1].innings) makeSummary(l.db, inn);
  l.connect();
  const int aus = clubKey(l.db, "Australia");
  const int sl = clubKey(l.db, "Sri Lanka");
  std::vector<InningsFigures> innings = l.read();
  ASSERT_EQ(innings.size(), 4u);
  EXPECT_EQ(std::count_if(innings.begin(), innings.end(), [](const InningsFigures& f) { return f.summary; }), 2);
  const std::vector<CricsheetMatch> one{l.matches[0]};
  checkAgainstFiles(innings, aus, expectedFor(one, "Australia"), 2);
  checkAgainstFiles(innings, sl, expectedFor(one, "Sri Lanka"), 2);

  // Catches and stumpings from balls and from summary rows alike.
  QHash<QString, int> catches;
  for (const CardInnings& inn : l.matches[0].innings)
    for (const CardBatter& b : inn.batters)
      if (b.dismissal == Dismissal::Caught && inn.opposition == "Sri Lanka") ++catches[b.fielder];
  ASSERT_FALSE(catches.isEmpty());
  for (const BattingSeasonRow& r : BattingSeason(innings, sl, BattingOrder::Aggregate))
    EXPECT_EQ(r.catches, 2 * catches.value(r.name)) << r.name.toStdString();

  // Partnerships: the summary copy rebuilds the same ones from the fall of wickets.
  // Each partner's runs too: an incoming batsman starts from his score at the wicket before.
  const auto parts = PartnershipsSeason(innings, aus);
  std::multiset<std::tuple<int, int, int, int, int>> ballByBall, summary;  // wicket, total, extras, partners' runs
  QSet<int> summaryInnings;
  for (const InningsFigures& f : innings)
    if (f.summary) summaryInnings.insert(f.rfInnings);
  for (const PartnershipRow& p : parts) {
    EXPECT_EQ(p.total, p.firstRuns + p.secondRuns + p.extras);
    (summaryInnings.contains(p.rfInnings) ? summary : ballByBall)
        .insert({p.wicket, p.total, p.extras, std::min(p.firstRuns, p.secondRuns), std::max(p.firstRuns, p.secondRuns)});
  }
  EXPECT_EQ(summary, ballByBall);
  // Gilchrist and Hayden's opening stand of the final: 172 for the first wicket.
  ASSERT_FALSE(parts.empty());
  EXPECT_EQ(parts.front().total, 172);
  EXPECT_EQ(parts.front().wicket, 1);
  EXPECT_EQ(QSet<QString>({parts.front().first, parts.front().second}), QSet<QString>({"AC Gilchrist", "ML Hayden"}));
  for (size_t i = 1; i < parts.size(); ++i) EXPECT_GE(parts[i - 1].total, parts[i].total);

  // Drafts are left out.
  l.db.exec(QStringLiteral("update Innings set blDraft = 1 where rfMatch = %1").arg(l.matches[1].match));
  l.db.conn().commitRetaining();
  innings = l.read();
  EXPECT_EQ(innings.size(), 2u);
  checkAgainstFiles(innings, aus, expectedFor(one, "Australia"), 1);
}

// Sri Lanka's 223 at Centurion (2003), entered as a summary: Jayasuriya retired hurt on 1 before
// the first wicket and did not come back. The card knows no score at his retirement, so the first
// stand runs to the first wicket with his run in it; the innings ended at the ninth wicket, with
// nobody left to come in.
TEST(SeasonStatistics, SummaryPartnershipsOfACardWithARetirement) {
  TestDb db;
  FixtureBuilder fb(db.conn());
  const CricsheetMatch match = loadCricsheet(fb, cricsheetFile(QStringLiteral("odi_2003_wc_aus_v_sl_centurion.json")));
  fb.commit();
  ASSERT_EQ(match.innings.at(1).total, 223);
  makeSummary(db, match.innings.at(1));
  ScriptedPrompter prompter;
  TdfmCricket dm(prompter);
  dm.Connect(db.path());
  std::vector<InningsFigures> innings;
  ASSERT_TRUE(ReadMatchesInnings(dm, {match.match}, innings));

  // Worked out from the card's fall of wickets: 1-42 (Atapattu 16, Tillakaratne 17), 2-46
  // (Jayawardene 0, Tillakaratne 21), 3-47 (Tillakaratne 21, de Silva 0), 4-48 (Arnold 1, de Silva
  // 0), 5-100 (Sangakkara 20, de Silva 26), 6-144 (Vaas 21, de Silva 43), 7-149 (Muralitharan 4,
  // de Silva 44), 8-203 (de Silva 92, Fernando 4), 9-223 (Fernando 9, Gunaratne 15); each partner's
  // runs are his score less his score at the wicket before, the extras what is left of the stand.
  using Stand = std::tuple<int, QString, int, QString, int, int, int>;  // wicket, partners and runs, extras, total
  const std::vector<Stand> expected{
      {1, "MS Atapattu", 16, "HP Tillakaratne", 17, 8, 42},  // and Jayasuriya's 1
      {2, "DPMD Jayawardene", 0, "HP Tillakaratne", 4, 0, 4},
      {3, "HP Tillakaratne", 0, "PA de Silva", 0, 1, 1},
      {4, "RP Arnold", 1, "PA de Silva", 0, 0, 1},
      {5, "KC Sangakkara", 20, "PA de Silva", 26, 6, 52},
      {6, "WPUJC Vaas", 21, "PA de Silva", 17, 6, 44},
      {7, "M Muralitharan", 4, "PA de Silva", 1, 0, 5},
      {8, "PA de Silva", 48, "CRD Fernando", 4, 2, 54},
      {9, "CRD Fernando", 5, "PW Gunaratne", 15, 0, 20},
  };
  std::vector<Stand> summary;
  for (const PartnershipRow& p : PartnershipsSeason(innings, clubKey(db, "Sri Lanka")))
    summary.push_back({p.wicket, p.first, p.firstRuns, p.second, p.secondRuns, p.extras, p.total});
  std::sort(summary.begin(), summary.end());
  EXPECT_EQ(summary, expected);
}

// The 2019 final went to a super over each: Stokes batted in both his side's innings and Boult
// bowled New Zealand's super over, yet each played one innings of the match in every report.
TEST(SeasonStatistics, SuperOversAreNoInningsOfThePlayers) {
  TestDb db;
  FixtureBuilder fb(db.conn());
  CricsheetMatch match = loadCricsheet(fb, cricsheetFile(QStringLiteral("odi_2019_wc_final_eng_v_nz.json")));
  fb.commit();
  ASSERT_EQ(match.innings.size(), 4u);
  ASSERT_TRUE(match.innings[2].superOver && match.innings[3].superOver);
  ScriptedPrompter prompter;
  TdfmCricket dm(prompter);
  dm.Connect(db.path());
  std::vector<InningsFigures> innings;
  ASSERT_TRUE(ReadMatchesInnings(dm, {match.match}, innings));
  EXPECT_EQ(innings.size(), 2u);

  const int eng = clubKey(db, "England");
  const BattingSeasonRow& stokes = battingRow(BattingSeason(innings, eng, BattingOrder::Aggregate), "BA Stokes");
  EXPECT_EQ(stokes.innings, 1);
  EXPECT_EQ(stokes.runs, 84);
  EXPECT_EQ(stokes.topScoreText(), "84*");
  const int nz = clubKey(db, "New Zealand");
  const BowlingSeasonRow& boult = bowlingRow(BowlingSeason(innings, nz, BowlingOrder::Wickets), "TA Boult");
  EXPECT_EQ(boult.balls, 60);
  EXPECT_EQ(boult.runs, 67);

  const int stokesKey = playerKey(db, "BA", "Stokes");
  const PlayerBatting player = PlayerBattingStats(innings, stokesKey, ReadDismissalTexts(dm));
  ASSERT_EQ(player.rows.size(), 1u);
  EXPECT_EQ(player.rows.front().runs, 84);

  // Every other figure is the match's own two innings.
  match.innings.resize(2);
  checkAgainstFiles(innings, eng, expectedFor({match}, "England"), 1);
  checkAgainstFiles(innings, nz, expectedFor({match}, "New Zealand"), 1);
  dm.Disconnect();
}

// Centurion 2003 holds all-run fours and sixes: a four run between the wickets is no boundary
// four, in the season figures as on the card.
TEST(SeasonStatistics, AllRunFoursAreNoBoundaryFours) {
  TestDb db;
  FixtureBuilder fb(db.conn());
  const CricsheetMatch match = loadCricsheet(fb, cricsheetFile(QStringLiteral("odi_2003_wc_aus_v_sl_centurion.json")));
  fb.commit();
  ScriptedPrompter prompter;
  TdfmCricket dm(prompter);
  dm.Connect(db.path());
  std::vector<InningsFigures> innings;
  ASSERT_TRUE(ReadMatchesInnings(dm, {match.match}, innings));
  for (const char* side : {"Australia", "Sri Lanka"}) checkAgainstFiles(innings, clubKey(db, side), expectedFor({match}, side), 1);
  dm.Disconnect();
}
