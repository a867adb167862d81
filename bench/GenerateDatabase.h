#pragma once
// Fills a database with many seasons of invented club cricket, ball by ball, for benchmarks:
// seasons x grades x matches of two limited-overs innings each, every innings about fifty overs
// with a realistic mix of runs, extras and wickets. The same options and seed always write the
// same rows. Rows go through FixtureBuilder in the connection's one transaction, committed
// retaining every few thousand rows.
#include <QStringList>
#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "support/FixtureBuilder.h"
#include "support/TestDb.h"

namespace th::bench {

struct GenerateOptions {
  int seasons = 4;
  int gradesPerSeason = 5;
  int matchesPerGrade = 25;  // two innings each: 4 x 5 x 25 x 2 = 1000 innings
  int clubsPerGrade = 10;
  int playersPerClub = 16;
  int overs = 50;
  unsigned seed = 20240113;
  int commitEvery = 5000;  // rows written between commits
  // Called after each innings with the number written so far (a benchmark measures the indexes
  // part of the way through, as a club's file would have them; it commits what it needs first).
  std::function<void(int inningsWritten)> afterInnings;
};

struct GeneratedInnings {
  int innings = 0;
  int total = 0;    // runs, with one run per wide and per no-ball
  int wickets = 0;
  int rows = 0;     // BALL rows
  int overs = 0;    // OVER rows
};

struct GeneratedDatabase {
  std::vector<GeneratedInnings> innings;
  long rows = 0;  // every row written
  long balls = 0;
  long overs = 0;
};

namespace detail {

inline const QStringList& firstNames() {
  static const QStringList n = {"Adam", "Ben", "Chris", "Dan", "Ed", "Fraser", "Glenn", "Harry", "Ian", "Jack",
                                "Kane", "Liam", "Matt", "Nathan", "Oscar", "Paul", "Quinn", "Ryan", "Sam", "Tom",
                                "Usman", "Vince", "Will", "Xavier", "Yusuf", "Zac", "Aaron", "Brad", "Cam", "Dean",
                                "Eli", "Finn", "Gus", "Hugh", "Isaac", "Josh", "Kurt", "Luke", "Mitch", "Ned"};
  return n;
}

inline const QStringList& lastNames() {
  static const QStringList n = {
      "Archer", "Baker", "Carter", "Dalton", "Evans", "Fletcher", "Green", "Hughes", "Irving", "Jones",
      "Kelly", "Lawson", "Murphy", "Nolan", "Owens", "Parker", "Quigley", "Reid", "Smith", "Turner",
      "Upton", "Vaughan", "Walsh", "Young", "Abbott", "Boyd", "Cooper", "Doyle", "Ellis", "Foster",
      "Grant", "Hayes", "Innes", "Jarvis", "Keane", "Lynch", "Marsh", "North", "Oakley", "Price",
      "Quinlan", "Russell", "Stone", "Tully", "Usher", "Vance", "Ward", "Yates", "Ashby", "Burke",
      "Crane", "Drury", "Egan", "Ford", "Gibbs", "Hart", "Ingram", "Judd", "Knox", "Lane"};
  return n;
}

}  // namespace detail

// Writes the rows and returns what was written. `conn` holds a database of the current schema;
// it may hold other rows, but not those of an earlier run (player names are unique).
inline GeneratedDatabase generateDatabase(Connection& conn, const GenerateOptions& o = {}) {
  using test::BallRow;
  test::FixtureBuilder fb(conn);
  GeneratedDatabase out;
  long sinceCommit = 0;
  auto wrote = [&](long n) {
    out.rows += n;
    sinceCommit += n;
    if (sinceCommit >= o.commitEvery) {
      fb.commit();
      sinceCommit = 0;
    }
  };
  std::mt19937 rng(o.seed);
  auto roll = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };

  const int umpires = 20;
  std::vector<int> umpireKeys;
  for (int i = 0; i < umpires; ++i)
    umpireKeys.push_back(fb.umpire(detail::firstNames()[i % 40], "Umpire" + detail::lastNames()[i % 60]));
  test::MatchTypeRow type;
  type.brief = "GEN" + QString::number(o.overs);
  type.description = QString::number(o.overs) + " overs";
  type.maxOvers = o.overs;
  type.maxOversPerBowler = (o.overs + 4) / 5;
  const int matchType = fb.matchType(type);
  test::CalendarPlan cs;
  cs.brief = "GEN";
  cs.description = "Generated season days";
  cs.from = encodeDate(2000, 1, 1);
  const int calendar = fb.calendar(cs);
  wrote(umpires + 1 + 1 + 1 + 7 + 14);

  // The clubs of each grade level play every season, with the same players.
  struct Club {
    int club = 0;
    test::VenueKeys venue;
    std::vector<int> players;
  };
  std::vector<std::vector<Club>> clubs(static_cast<size_t>(o.gradesPerSeason));
  int playerNo = 0;
  for (int g = 0; g < o.gradesPerSeason; ++g)
    for (int c = 0; c < o.clubsPerGrade; ++c) {
      Club club;
      const QString name = QStringLiteral("%1 Grade %2 CC").arg(detail::lastNames()[(c * 7 + g) % 60]).arg(g + 1);
      club.club = fb.club(name, QStringLiteral("G%1C%2").arg(g + 1).arg(c + 1));
      club.venue = fb.venue(name + " Oval", "Pavilion End", "Road End");
      for (int p = 0; p < o.playersPerClub; ++p, ++playerNo)
        club.players.push_back(fb.player(detail::firstNames()[playerNo % 40],
                                         detail::lastNames()[(playerNo / 40) % 60] +
                                             (playerNo >= 2400 ? QString::number(playerNo / 2400) : QString()),
                                         roll(4) == 0 ? "L" : "R"));
      clubs[static_cast<size_t>(g)].push_back(club);
      wrote(4 + o.playersPerClub);
    }

  for (int s = 0; s < o.seasons; ++s) {
    const int year = 2001 + s;
    const int season = fb.season(QStringLiteral("Season %1/%2").arg(year).arg((year + 1) % 100, 2, 10, QLatin1Char('0')),
                                 QStringLiteral("%1/%2").arg(year).arg((year + 1) % 100, 2, 10, QLatin1Char('0')),
                                 QString::number(year));
    wrote(1);
    for (int g = 0; g < o.gradesPerSeason; ++g) {
      const int grade = fb.grade(season, QStringLiteral("Grade %1").arg(g + 1));
      wrote(1);
      const std::vector<Club>& gc = clubs[static_cast<size_t>(g)];
      const int nClubs = static_cast<int>(gc.size());
      for (int m = 0; m < o.matchesPerGrade; ++m) {
        const int home = (m * 3) % nClubs;
        const int away = (home + 1 + m % (nClubs - 1)) % nClubs;
        // Saturdays from the first of October.
        TDateTime day = encodeDate(year, 10, 1);
        while (dayOfWeek(day) != 7) day += 1;
        day += 7 * (m / std::max(1, nClubs / 2));
        const test::MatchKeys mk = fb.match({.grade = grade,
                                             .homeClub = gc[static_cast<size_t>(home)].club,
                                             .oppositionClub = gc[static_cast<size_t>(away)].club,
                                             .venue = gc[static_cast<size_t>(home)].venue.venue,
                                             .calendar = calendar,
                                             .matchType = matchType,
                                             .startDate = day,
                                             .tossWonByHome = roll(2) == 0});
        wrote(3);
        // Squads: eleven of each club's players.
        std::vector<int> squads[2];
        const int teams[2] = {mk.homeTeam, mk.oppositionTeam};
        const Club* sides[2] = {&gc[static_cast<size_t>(home)], &gc[static_cast<size_t>(away)]};
        for (int t = 0; t < 2; ++t) {
          std::vector<int> pool = sides[t]->players;
          std::shuffle(pool.begin(), pool.end(), rng);
          pool.resize(11);
          squads[t] = pool;
          for (int i = 0; i < 11; ++i) fb.squadMember(teams[t], pool[static_cast<size_t>(i)], i + 1, {.wicketKeeper = i == 4});
          wrote(11);
        }
        const int first = roll(umpires);
        const int umpire1 = umpireKeys[static_cast<size_t>(first)];
        const int umpire2 = umpireKeys[static_cast<size_t>((first + 1 + roll(umpires - 1)) % umpires)];

        // The side batting first is drawn once per match; the other bats second.
        const int firstBatting = roll(2);
        for (int i = 0; i < 2; ++i) {
          const int batting = i == 0 ? firstBatting : 1 - firstBatting;
          const int bowling = 1 - batting;
          test::InningsRow is;
          is.match = mk.match;
          is.battingTeam = teams[batting];
          is.bowlingTeam = teams[bowling];
          is.inningsNo = i + 1;
          is.umpireFirst = umpire1;
          is.umpireSecond = umpire2;
          is.venueEndStart = sides[0]->venue.firstEnd;
          is.inningsTimeStamp = day + (i == 0 ? encodeTime(10, 0) : encodeTime(14, 0));
          const int inn = fb.innings(is);
          std::vector<int> batters, fielders;
          for (int p = 0; p < 11; ++p)
            batters.push_back(fb.inningsPlayer(inn, teams[batting], squads[batting][static_cast<size_t>(p)],
                                               {.battingPos = p + 1, .bowlingPos = p + 1}));
          // The bowlers are the last six of the batting order, bowling first.
          for (int p = 0; p < 11; ++p) {
            const int bowlingPos = p >= 5 ? p - 4 : p + 7;
            fielders.push_back(fb.inningsPlayer(inn, teams[bowling], squads[bowling][static_cast<size_t>(p)],
                                                {.battingPos = p + 1, .bowlingPos = bowlingPos, .wicketKeeper = p == 4}));
          }
          wrote(1 + 22);
          const int spell = std::max(1, type.maxOversPerBowler / 2);
          const int bowlers[6] = {fielders[5], fielders[6], fielders[7], fielders[8], fielders[9], fielders[10]};

          GeneratedInnings gi;
          gi.innings = inn;
          int striker = 0, nonStriker = 1, nextIn = 2;
          bool allOut = false;
          for (int ov = 0; ov < o.overs && !allOut; ++ov) {
            // Two ends, three bowlers at each in spells of half their allowance: nobody bowls
            // two overs running or more than his allowance.
            const int end = ov % 2, atEnd = ov / 2;
            const int bowler = bowlers[end + 2 * ((atEnd / spell) % 3)];
            // The over is simulated first: its completed flag is written with its row.
            std::vector<BallRow> ds;
            int legal = 0;
            while (legal < 6 && !allOut) {
              BallRow b;
              b.batter = batters[static_cast<size_t>(striker)];
              b.nonStriker = batters[static_cast<size_t>(nonStriker)];
              b.bowler = bowler;
              // Per thousand deliveries: 40 wides, 15 no-balls, 10 byes, 20 leg byes, 20 wickets,
              // one five-run penalty; the rest off the bat.
              const int r = roll(1000);
              bool out = false, nonStrikerOut = false;
              if (r < 40) {
                b.wide = 1;
                if (roll(10) == 0) b.byes = 4;
              } else if (r < 55) {
                b.noBall = 1;
                const int x = roll(10);
                b.runs = x < 6 ? 0 : x < 9 ? 1 : 4;
              } else if (r < 65) {
                b.byes = roll(3) == 0 ? 4 : 1;
              } else if (r < 85) {
                b.legByes = roll(4) == 0 ? 2 : 1;
              } else if (r < 105) {
                const int k = roll(100);
                out = true;
                if (k < 25) {
                  b.dismissal = 1;
                } else if (k < 75) {
                  b.dismissal = 2;
                  b.fielder = k < 78 ? bowler : fielders[static_cast<size_t>(roll(11))];
                } else if (k < 90) {
                  b.dismissal = 4;
                } else if (k < 97) {
                  b.dismissal = 5;
                  b.fielder = fielders[static_cast<size_t>(roll(11))];
                  b.runs = roll(2);
                  nonStrikerOut = roll(2) == 0;
                  b.nonStrikerOut = nonStrikerOut;
                } else {
                  b.dismissal = 3;
                  b.fielder = fielders[4];  // the wicket-keeper
                }
              } else if (r < 106) {
                b.penalty = true;
              } else {
                const int x = roll(100);
                b.runs = x < 50 ? 0 : x < 80 ? 1 : x < 88 ? 2 : x < 89 ? 3 : x < 97 ? 4 : 6;
              }
              if (b.runs > 0) {
                b.angle = roll(360);
                b.power = b.runs == 4 && roll(5) > 0 ? 100 : b.runs == 6 ? 110 + roll(20) : 20 + roll(70);
              }
              gi.total += b.runs + b.byes + b.legByes + b.wide + b.noBall + (b.penalty ? 5 : 0);
              if (!b.wide && !b.noBall) ++legal;
              ds.push_back(b);
              // The batsman out leaves his end to the next one in; after an odd number of runs
              // the two have crossed.
              const int outIdx = nonStrikerOut ? nonStriker : striker;
              if ((b.runs + b.byes + b.legByes) % 2 == 1) std::swap(striker, nonStriker);
              if (out) {
                ++gi.wickets;
                if (nextIn > 10)
                  allOut = true;
                else
                  (striker == outIdx ? striker : nonStriker) = nextIn++;
              }
            }
            const int over = fb.over(inn, ov + 1, legal >= 6);
            for (const BallRow& b : ds) fb.ball(over, b);
            wrote(1 + static_cast<long>(ds.size()));
            out.balls += static_cast<long>(ds.size());
            ++out.overs;
            gi.rows += static_cast<int>(ds.size());
            ++gi.overs;
            std::swap(striker, nonStriker);
          }
          out.innings.push_back(gi);
          if (o.afterInnings) o.afterInnings(static_cast<int>(out.innings.size()));
        }
      }
    }
  }
  fb.commit();
  return out;
}

// The default database of 1,000 innings, generated once per benchmark program; its test
// connection is closed so the code measured is the only user of the file.
inline test::TestDb& thousandInningsDb() {
  static test::TestDb* db = [] {
    auto* d = new test::TestDb();
    generateDatabase(d->conn());
    d->detach();
    return d;
  }();
  return *db;
}

}  // namespace th::bench
