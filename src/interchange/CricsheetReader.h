#pragma once
// Reading Cricsheet (cricsheet.org) ball-by-ball match files, and turning their deliveries into
// the rows a club scorebook holds: one row per delivery and per event between deliveries, the
// wide and no-ball marked once with the runs run from them as byes, retirements and timed-out
// batsmen as rows of their own. Used by the Cricsheet import and by the tests' own loader.
#include <QString>
#include <QStringList>
#include <QTime>
#include <utility>
#include <stdexcept>
#include <vector>

#include "data/DateTime.h"

class QJsonArray;
class QJsonObject;

namespace th::cricsheet {

// ---- what the file says ----

struct Fielder {
  QString name;
  bool substitute = false;
};

struct Wicket {
  QString playerOut;
  QString kind;
  QString fielder;  // the first fielder named
  bool fielderSubstitute = false;
  std::vector<Fielder> others;  // further fielders (a run out by two), in the file's order
};

struct Delivery {
  QString batter, nonStriker, bowler;
  int batterRuns = 0;
  bool nonBoundary = false;
  int total = 0;  // runs.total: every run of the delivery
  int wides = 0, noBalls = 0, byes = 0, legByes = 0, penalty = 0;
  std::vector<Wicket> wickets;
  bool legal() const { return wides == 0 && noBalls == 0; }
};

struct FileOver {
  int number = 0;  // Cricsheet counts overs from 0
  std::vector<Delivery> deliveries;
};

struct FileInnings {
  QString team;
  bool declared = false;
  bool forfeited = false;
  int absentHurt = 0;  // batsmen of the side who could not bat
  bool superOver = false;
  int penaltyBefore = 0;  // penalty_runs.pre: awarded to this innings before its first delivery
  int penaltyAfter = 0;   // penalty_runs.post
  int targetRuns = 0;     // target.runs: what the side batting last needs to win, 0 when none
  int targetOvers = 0;    // target.overs, whole overs
  std::vector<FileOver> overs;
};

// `where` names the delivery in messages ("innings 1, over 3, delivery 2"). Throws ImportError
// naming the key when a count is not a whole number from 0.
Delivery readDelivery(const QJsonObject& d, const QString& where);
std::vector<FileInnings> readInnings(const QJsonArray& all);

// Scorebook dismissal code (1 to 13) of a Cricsheet kind; an unknown kind is refused.
int dismissalCode(const QString& kind);
// The Cricsheet kind of a scorebook code, empty for a code Cricsheet has no kind for (13, a run
// out backing up between deliveries, and a club's own kinds). Code 12 reads "retired hurt".
QString dismissalKind(int code, bool caughtByTheBowler);
// Ways out between deliveries: the scorebook writes them as rows of their own.
bool betweenDeliveries(int code);
bool creditedToBowler(int code);
// An over counts as completed when one bowler bowled all of it and it reached its length (an
// umpire's seven-ball over, which Cricsheet notes as miscounted, is simply a completed over); an
// over cut short by the end of an innings is not completed, any other over is (the scorer
// confirms a short over that the umpire called over). An over shared by two bowlers is never
// completed: each of them is credited with the balls he bowled in it.
bool overCompleted(const FileOver& o, bool lastOfInnings, int ballsPerOver);

// What a wide (a no-ball) is worth in the match, from what its deliveries show: the smallest
// figure of its wides (no-balls) when there are at least two and none is below it, else 1. A
// plain wide is by far the commonest, so a match of one-run wides shows 1; a club's two-run
// wides show 2 on every one. One lone wide run to the boundary says nothing and gives 1.
int runsPerWide(const std::vector<FileInnings>& file);
int runsPerNoBall(const std::vector<FileInnings>& file);

// A file whose no-balls count the runs not off the bat into the no-ball figure ("noballs": 5,
// the convention of older matches) and never as byes or leg byes of a no-ball.
bool noBallRunsAsNoBalls(const std::vector<FileInnings>& file, int runsPerNoBall);

// The match's result as the file gives it.
struct Outcome {
  QString winner;      // the winning side, empty when none
  QString result;      // "tie", "draw", "no result" when no side won
  int byRuns = 0, byWickets = 0, byInnings = 0;
  QString method;      // "D/L", "Awarded" ...
  QString eliminator;  // the side that won the super over or the bowl-out of a tie
  QString bowlOut;
};
Outcome readOutcome(const QJsonObject& outcome);
QJsonObject outcomeJson(const Outcome& o);

// The innings-state code (INNINGSSTATE.txBrief) that the file's innings `index` ended in:
// forfeited, declared, all out, target reached, its overs done, or for the last innings of the
// match time expired (a draw) or abandoned (no result); "CLOSED" when the file does not say.
struct StateFacts {
  bool limitedOvers = false;
  int maxOvers = 0;
  int ballsPerOver = 6;
  int players = 11;  // the side's players
  Outcome outcome;
};
QString inningsState(const std::vector<FileInnings>& file, size_t index, const StateFacts& facts);
int inningsTotal(const FileInnings& fi);

// What of the file the match's notes carry, as lines "Label: value" after the event and venue
// lines: the margin and method of the result, the player of the match, the officials beside the
// two umpires, the days of play when they are not one run of days, and the no-ball convention.
struct MatchNotes {
  Outcome outcome;  // margin, method, eliminator and bowl-out only
  QStringList playersOfTheMatch, referees, tvUmpires, reserveUmpires, otherUmpires;
  QStringList days;  // ISO dates, only when not consecutive
  bool noBallRunsAsNoBalls = false;
  QStringList lines() const;
  static MatchNotes read(const QString& notes);
};

// The innings' note: "Super over" and one line per wicket with more than one fielder.
struct InningsNotes {
  bool superOver = false;
  struct Fielders {
    int over = 0, ball = 0;  // the row's inOver and inBallNo
    std::vector<Fielder> others;
  };
  std::vector<Fielders> fielders;
  QString text() const;
  static InningsNotes read(const QString& note);
};

// ---- the rows the scorebook holds ----

struct Row {
  QString batter, nonStriker, bowler, fielder;
  bool fielderSubstitute = false;
  int runs = 0, byes = 0, legByes = 0, wide = 0, noBall = 0;
  int dismissal = 0;
  std::vector<Fielder> otherFielders;
  bool nonStrikerOut = false;
  bool penalty = false;
  bool freeHit = false;
  int teamPenalty = 0;  // team penalty credited to this innings, tied to this row
  bool event = false;
  int power = -1;  // 100 a boundary four, 105 a boundary six, -1 none recorded
};

struct RowOver {
  int number = 0;  // inOver, from 1
  bool completed = false;
  std::vector<Row> rows;
};

// The rows of an innings. A Cricsheet file has no clock, no shot directions and no strength of a
// stroke other than its reaching the boundary: the rows carry no time and no direction.
std::vector<RowOver> rowsOf(const FileInnings& fi, int ballsPerOver, int runsPerWide, int runsPerNoBall, bool freeHits);

// The instant cut down to its minute (a hair above it, so that a value stored a rounding error
// below a whole minute keeps its minute).
TDateTime cutToMinute(TDateTime t);

// "AC Gilchrist" as first and last name ("AC", "Gilchrist"); a single word is a last name.
std::pair<QString, QString> splitName(const QString& full);
// The other way: ("AC", "Gilchrist") as "AC Gilchrist", a last name alone as itself.
QString joinName(const QString& first, const QString& last);

struct Periods {
  QString brief;
  std::vector<std::pair<QTime, QTime>> list;
};

// The playing periods of a one-day or a longer match, and the calendar code that holds them.
Periods periodsFor(bool limitedOvers);

}  // namespace th::cricsheet
