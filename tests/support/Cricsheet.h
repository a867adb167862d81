#pragma once
// Real matches for tests: a Cricsheet JSON match file (https://cricsheet.org) stored through the
// program's own Cricsheet import, together with the figures of each innings' scorecard worked out
// from the file alone, so that the scorecard engine can be checked figure by figure against a
// source that never went through the database.
//
// The figures follow the club scorebook's conventions, which the engine keeps and which differ
// from Cricsheet's in places: runs not off the bat from a no-ball count as no balls (and are
// charged to the bowler), runs run from a wide count as wides, and an over completed by one
// bowler counts as six balls whatever its length (a seven-ball over is one over).
#include <QString>
#include <vector>

#include "data/DateTime.h"

namespace th::test {

class FixtureBuilder;

// One batting position of the card. Every player of the batting side has one (substitutes do
// not bat), in batting order: those who batted in the order they came in, then the rest in the
// order of the side's list.
struct CardBatter {
  QString name;          // as in the file, "AC Gilchrist"
  int teamPlayer = 0;    // rfTeamPlayer of this innings
  int position = 0;      // inBattingPos, from 1
  bool batted = false;   // came to the crease
  int runs = 0;          // off the bat
  int balls = 0;         // balls faced: every delivery received but wides
  int fours = 0;         // boundary fours (all-run fours are not)
  int sixes = 0;
  std::vector<int> strokes;  // each scoring stroke's runs off the bat, in order
  int dismissal = 0;     // DISMISSAL code of his last dismissal or retirement, 0 when none
  bool out = false;      // dismissed: any code but 12
  QString howOut;        // the file's kind: "caught and bowled", "retired hurt" ...
  QString bowler;        // bowler credited (codes 1, 2, 3, 4, 6), else empty
  QString fielder;       // fielder named (codes 2, 3, 5; the bowler for a caught and bowled)
  bool fielderSubstitute = false;
};

// One bowler of the analysis, in bowling order (order of first over); only those who bowled.
struct CardBowler {
  QString name;
  int teamPlayer = 0;
  int position = 0;        // inBowlingPos, from 1
  int completedOvers = 0;  // overs completed by him alone
  int balls = 0;           // legal balls in overs he did not complete alone
  int maidens = 0;
  int runs = 0;            // conceded: off the bat, wides and no-balls with the byes run from them
  int wickets = 0;         // codes 1, 2, 3, 4, 6
  int wides = 0;           // deliveries
  int noBalls = 0;         // deliveries
  int totalBalls() const { return completedOvers * 6 + balls; }
  // "9.4": whole overs and remaining balls.
  QString overs() const;
};

struct CardExtras {
  int byes = 0;
  int legByes = 0;
  int wides = 0;
  int noBalls = 0;
  int penalties = 0;
  int total() const { return byes + legByes + wides + noBalls + penalties; }
};

struct CardWicket {
  int wicket = 0;      // 1, 2, ...
  int score = 0;       // innings total when it fell
  QString batter;      // who was out
  QString partner;     // the other batsman
  int partnerRuns = 0;
};

struct CardInnings {
  int innings = 0;      // rfInnings
  int inningsNo = 0;    // inInnings, from 1 in the file's order
  QString team;         // batting side
  QString opposition;
  int battingTeam = 0;  // rfTeam
  int bowlingTeam = 0;
  bool declared = false;
  bool superOver = false;
  int total = 0;
  int wickets = 0;      // every dismissal but a retirement not out
  int legalBalls = 0;   // sum of the bowlers' balls
  CardExtras extras;
  std::vector<CardBatter> batters;
  std::vector<CardBowler> bowlers;
  std::vector<CardWicket> fallOfWickets;
  // The rows the scorebook holds for it, counted from the file.
  int overRows = 0;     // OVER rows, one per over of the file
  int ballRows = 0;     // BALL rows: one per delivery plus one per event row
  int eventRows = 0;    // rows between deliveries (retirements, timed out, team penalties)
  int completedOvers = 0;  // OVER rows with blCompleted = 1
  const CardBatter* batter(const QString& name) const;
  const CardBowler* bowler(const QString& name) const;
};

struct CricsheetMatch {
  QString file;
  int season = 0;
  int grade = 0;
  int matchType = 0;
  int calendar = 0;
  int venue = 0;
  int match = 0;
  int homeClub = 0;
  int oppositionClub = 0;
  int homeTeam = 0;
  int oppositionTeam = 0;
  int runsPerWide = 1;
  int runsPerNoBall = 1;
  std::vector<CardInnings> innings;
};

// Imports one match file into the builder's database (committing what the builder wrote first)
// and returns its keys with the figures worked out from the file. Reference rows are found by
// their natural keys or created, so several files can share one database; a file whose match is
// already there (or that the import refuses) throws.
CricsheetMatch loadCricsheet(FixtureBuilder& fb, const QString& jsonPath);

// The full path of one of the match files kept with the project's shared data.
QString cricsheetFile(const QString& fileName);

}  // namespace th::test
