#pragma once
// What every season and player report is made of: the innings of the chosen matches, each read
// once into the same per-player figures whether it was scored ball by ball or entered as a
// summary. Ball-by-ball innings go through the scorecard's own tally and delivery rules, so a
// report never disagrees with the card of the innings it counts.
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <vector>

#include "data/DateTime.h"
#include "scoring/Delivery.h"

namespace th {

class TdfmCricket;

// The five ways out credited to a bowler, in the order the reports print them.
enum BowlerWicketKind { bwBowled, bwCaught, bwStumped, bwLbw, bwHitWicket, bwCount };
// The kind of a bowler's wicket code; -1 for any other code.
int bowlerWicketKind(int code);

struct InningsPlayer {
  int rfTeamPlayer = 0;
  int rfPlayer = 0;
  bool batting = false;  // of the batting side
  bool substitute = false;
  QString name;          // first name + " " + last name
};

struct InningsBatter {
  int rfTeamPlayer = 0;
  int rfPlayer = 0;
  int runs = 0;
  int balls = 0;
  int fours = 0;
  int sixes = 0;
  int dismissal = 0;  // code of the way he left, 0 not out
  bool out() const { return isWicketCode(dismissal); }
};

struct InningsBowler {
  int rfTeamPlayer = 0;
  int rfPlayer = 0;
  int completedOvers = 0;
  int legalBalls = 0;  // legal deliveries of overs not completed
  int maidens = 0;
  int runs = 0;
  int wides = 0;
  int noBalls = 0;
  int wickets = 0;
  int kinds[bwCount] = {0, 0, 0, 0, 0};
  int balls() const { return completedOvers * 6 + legalBalls; }
};

struct Partnership {
  int wicket = 0;  // the wicket it was for: 1 for the openers
  int rfTeamPlayer_First = 0;
  int rfTeamPlayer_Second = 0;
  int firstRuns = 0;
  int secondRuns = 0;
  int extras = 0;
  // Runs in it of a batsman who retired during it (a summary innings knows no score at the
  // retirement, so his stand runs from one wicket to the next).
  int othersRuns = 0;
  int total() const { return firstRuns + secondRuns + extras + othersRuns; }
};

struct InningsFigures {
  int rfInnings = 0;
  int rfMatch = 0;
  int inInnings = 0;
  bool summary = false;
  int battingClub = 0;
  int bowlingClub = 0;
  QString battingClubName;
  QString bowlingClubName;
  QString season;
  QString grade;
  QString home;
  QString opposition;
  TDateTime startDate = 0;

  std::vector<InningsPlayer> players;
  std::vector<InningsBatter> batters;  // who batted, in the order they came in (summary: batting order)
  std::vector<InningsBowler> bowlers;  // who bowled, in the order they came on
  QHash<int, int> catches;             // by the fielder's rfTeamPlayer
  QHash<int, int> stumpings;
  std::vector<Partnership> partnerships;  // in the order they were made

  const InningsPlayer* player(int rfTeamPlayer) const;
  QString name(int rfTeamPlayer) const;
  // "home V opposition"
  QString matchText() const { return home + QStringLiteral(" V ") + opposition; }
};

// Told after each innings read: done of total. Returning false stops the reading.
using ReportProgress = std::function<bool(int done, int total)>;

// Puts the keys of the report's matches into REPORTMATCHESTMP (emptied first; each key once)
// and commits them, so that the report's statements keep to those matches.
void FillReportMatches(TdfmCricket& dm, const QList<int>& matches);

// The statements the report reader runs over the chosen matches (innings, then their players).
const QString& ReportInningsSql();
const QString& ReportPlayersSql();

// Reads every innings of the matches now in REPORTMATCHESTMP, by innings key. Draft summary
// innings are left out: their figures are not yet checked; so are super overs, which count in
// no player's figures. Returns false when progress asked to
// stop (out then holds the innings read so far).
bool ReadReportInnings(TdfmCricket& dm, std::vector<InningsFigures>& out, const ReportProgress& progress = {});

// Both steps.
bool ReadMatchesInnings(TdfmCricket& dm, const QList<int>& matches, std::vector<InningsFigures>& out,
                        const ReportProgress& progress = {});

}  // namespace th
