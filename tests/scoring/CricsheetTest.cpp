// Real matches, ball by ball, read through the scoring rules and checked against their published
// scorecards.
#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "scoring/InningsTally.h"
#include "scoring/Notation.h"

using namespace th;

namespace {

struct Innings {
  QString team;
  std::vector<BallRow> rows;
};

struct Match {
  QHash<QString, int> players;  // name -> key
  std::vector<Innings> innings;
  int key(const QString& name) {
    if (!players.contains(name)) players.insert(name, players.size() + 1);
    return players.value(name);
  }
};

int dismissalCode(const QString& kind) {
  static const QHash<QString, int> codes{{"bowled", 1}, {"caught", 2}, {"caught and bowled", 2}, {"stumped", 3},
                                         {"lbw", 4},    {"run out", 5}, {"hit wicket", 6},      {"retired hurt", 12}};
  EXPECT_TRUE(codes.contains(kind)) << kind.toStdString();
  return codes.value(kind);
}

// A Cricsheet delivery as the club scorer records it: runs run from a wide are byes of the wide;
// a no-ball's runs not off the bat (Cricsheet's "noballs" above 1, or its byes and leg byes) go
// with the no-ball; a retirement is an event row of its own after the delivery.
Match load(const QString& file) {
  Match m;
  QFile f(QStringLiteral(TALLYHAWK_CRICSHEET_DIR) + "/" + file);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
  const QJsonObject doc = QJsonDocument::fromJson(f.readAll()).object();
  int overKey = 0;
  for (const QJsonValue& inn : doc["innings"].toArray()) {
    Innings innings;
    innings.team = inn["team"].toString();
    for (const QJsonValue& ov : inn["overs"].toArray()) {
      const QJsonArray deliveries = ov["deliveries"].toArray();
      ++overKey;
      int legal = 0;
      for (const QJsonValue& d : deliveries) {
        const QJsonObject e = d["extras"].toObject();
        if (!e.contains("wides") && !e.contains("noballs")) ++legal;
      }
      int ballNo = 0;
      for (const QJsonValue& d : deliveries) {
        const QJsonObject e = d["extras"].toObject();
        BallRow r;
        r.rfOver = overKey;
        r.inOver = ov["over"].toInt() + 1;
        r.blCompleted = legal >= 6;
        r.inBallNo = ++ballNo;
        r.rfTeamPlayer_Batter = m.key(d["batter"].toString());
        r.rfTeamPlayer_NotOutBatter = m.key(d["non_striker"].toString());
        r.rfTeamPlayer_Bowler = m.key(d["bowler"].toString());
        r.inRuns = d["runs"].toObject()["batter"].toInt();
        r.inByes = e["byes"].toInt();
        r.inLegBye = e["legbyes"].toInt();
        if (e.contains("wides")) {
          r.inWide = 1;
          r.inByes += e["wides"].toInt() - 1;
        }
        if (e.contains("noballs")) {
          r.inNoBall = 1;
          r.inByes += e["noballs"].toInt() - 1;
        }
        r.blPenalty = e["penalty"].toInt() == 5;
        BallRow retirement;
        bool retired = false;
        for (const QJsonValue& w : d["wickets"].toArray()) {
          const int code = dismissalCode(w["kind"].toString());
          const int out = m.key(w["player_out"].toString());
          if (code == Dismissal::Retired) {
            retirement = r;
            retirement.inRuns = retirement.inByes = retirement.inLegBye = retirement.inWide = retirement.inNoBall = 0;
            retirement.rfDismissal = code;
            retirement.blNonStrikerOut = out != r.rfTeamPlayer_Batter;
            retired = true;
            continue;
          }
          r.rfDismissal = code;
          r.blNonStrikerOut = out != r.rfTeamPlayer_Batter;
          const QJsonArray fielders = w["fielders"].toArray();
          if (w["kind"].toString() == "caught and bowled")
            r.rfTeamPlayer_Fielder = r.rfTeamPlayer_Bowler;
          else if (!fielders.isEmpty())
            r.rfTeamPlayer_Fielder = m.key(fielders.first()["name"].toString());
        }
        innings.rows.push_back(r);
        if (retired) {
          retirement.inBallNo = ++ballNo;
          innings.rows.push_back(retirement);
        }
      }
    }
    m.innings.push_back(innings);
  }
  return m;
}

InningsTally tallyOf(const Innings& innings) {
  MatchRules rules;  // a wide and a no-ball are worth one run in these matches
  InningsTally t(rules, 1);
  for (const BallRow& r : innings.rows) t.add(r);
  return t;
}

}  // namespace

TEST(Cricsheet, InningsTotalsAndWicketsMatchThePublishedScores) {
  struct Expected {
    const char* file;
    std::vector<QString> scores;  // runs/wickets of each innings
  };
  const Expected matches[] = {
      // Sri Lanka's 223 is nine wickets: Jayasuriya retired hurt and is no wicket.
      {"odi_2003_wc_aus_v_sl_centurion.json", {"319/5", "223/9"}},
      {"odi_2019_wc_final_eng_v_nz.json", {"241/8", "241/10", "15/0", "15/1"}},
      {"test_2002_aus_v_eng_mcg.json", {"551/6", "270/10", "387/10", "107/5"}},
  };
  for (const Expected& e : matches) {
    SCOPED_TRACE(e.file);
    const Match m = load(e.file);
    ASSERT_EQ(m.innings.size(), e.scores.size());
    for (size_t i = 0; i < e.scores.size(); ++i) {
      const InningsTally t = tallyOf(m.innings[i]);
      EXPECT_EQ(scoreSlashText(t.total(), t.wickets(), false), e.scores[i]) << m.innings[i].team.toStdString();
      EXPECT_EQ(t.total(), t.batsmenRuns() + t.extras().total());
    }
  }
  const Match sl = load("odi_2003_wc_aus_v_sl_centurion.json");
  EXPECT_EQ(totalWicketsText(tallyOf(sl.innings[1]).wickets(), 11, false), "For 9 wickets");
}

TEST(Cricsheet, BowlingFiguresMatchThePublishedAnalysis) {
  struct Figures {
    const char* file;
    int innings;
    const char* bowler;
    const char* overs;
    int runs, wickets;
  };
  const Figures figures[] = {
      {"odi_2019_wc_final_eng_v_nz.json", 0, "CR Woakes", "9", 37, 3},
      {"odi_2019_wc_final_eng_v_nz.json", 0, "LE Plunkett", "10", 42, 3},
      {"odi_2019_wc_final_eng_v_nz.json", 1, "LH Ferguson", "10", 50, 3},
      {"odi_2019_wc_final_eng_v_nz.json", 1, "JDS Neesham", "7", 43, 3},
      {"test_2002_aus_v_eng_mcg.json", 1, "JN Gillespie", "16.3", 25, 4},
      {"test_2002_aus_v_eng_mcg.json", 2, "SCG MacGill", "48", 152, 5},
      // Two caught-and-bowled go to the bowler.
      {"odi_2003_wc_aus_v_sl_centurion.json", 1, "B Lee", "10", 52, 3},
  };
  for (const Figures& f : figures) {
    SCOPED_TRACE(f.bowler);
    Match m = load(f.file);
    const int key = m.key(f.bowler);
    const BowlerFigures b = tallyOf(m.innings.at(f.innings)).bowler(key);
    EXPECT_EQ(oversText(b.balls()), f.overs);
    EXPECT_EQ(b.runs, f.runs);
    EXPECT_EQ(b.wickets, f.wickets);
  }
}

// Every proposal of who faces next matches the real next delivery, unless a batsman left the
// crease on the row before (the scorer names the incoming batsman, and batsmen who crossed on a
// catch are swapped by hand).
TEST(Cricsheet, WhoFacesNextAgreesWithRealMatches) {
  int pairs = 0;
  for (const char* file :
       {"odi_2003_wc_aus_v_sl_centurion.json", "odi_2019_wc_final_eng_v_nz.json", "test_2002_aus_v_eng_mcg.json"}) {
    const Match m = load(file);
    for (const Innings& inn : m.innings) {
      for (size_t i = 1; i < inn.rows.size(); ++i) {
        const BallRow& prev = inn.rows[i - 1];
        const BallRow& next = inn.rows[i];
        if (prev.rfDismissal != Dismissal::None) continue;
        const Crease proposed = whoFacesNext(previousDeliveryOf(prev), prev.rfOver == next.rfOver);
        ++pairs;
        EXPECT_EQ(proposed, (Crease{next.rfTeamPlayer_Batter, next.rfTeamPlayer_NotOutBatter}))
            << file << " over " << next.inOver << " ball " << next.inBallNo;
      }
    }
  }
  EXPECT_GT(pairs, 3000);
}
