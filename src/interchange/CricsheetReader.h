#pragma once
// Reading Cricsheet (cricsheet.org) ball-by-ball match files, and turning their deliveries into
// the rows a club scorebook holds: one row per delivery and per event between deliveries, the
// wide and no-ball marked once with the runs run from them as byes, retirements and timed-out
// batsmen as rows of their own, and a match clock that stamps each row as a scorer at the ground
// would have. Used by the Cricsheet import and by the tests' own loader.
#include <QString>
#include <QTime>
#include <utility>
#include <stdexcept>
#include <vector>

#include "data/DateTime.h"

class QJsonArray;
class QJsonObject;

namespace th::cricsheet {

// ---- what the file says ----

struct Wicket {
  QString playerOut;
  QString kind;
  QString fielder;
  bool fielderSubstitute = false;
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
  bool superOver = false;
  int penaltyBefore = 0;  // penalty_runs.pre: awarded to this innings before its first delivery
  int penaltyAfter = 0;   // penalty_runs.post
  int targetRuns = 0;     // target.runs: what the side batting last needs to win, 0 when none
  int targetOvers = 0;    // target.overs, whole overs
  std::vector<FileOver> overs;
};

Delivery readDelivery(const QJsonObject& d);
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

// ---- the rows the scorebook holds ----

struct Row {
  QString batter, nonStriker, bowler, fielder;
  bool fielderSubstitute = false;
  int runs = 0, byes = 0, legByes = 0, wide = 0, noBall = 0;
  int dismissal = 0;
  bool nonStrikerOut = false;
  bool penalty = false;
  bool freeHit = false;
  int teamPenalty = 0;  // team penalty credited to this innings, tied to this row
  bool event = false;
  int angle = 0, power = 0;
  TDateTime time = 0;
};

struct RowOver {
  int number = 0;  // inOver, from 1
  bool completed = false;
  std::vector<Row> rows;
};

// Match time as a scorer at the ground would have stamped it: deliveries follow one another at
// an even pace inside the playing periods of the match days; a break in play moves the clock to
// the start of the next period.
class MatchClock {
 public:
  MatchClock(std::vector<TDateTime> days, std::vector<std::pair<QTime, QTime>> periods)
      : days_(std::move(days)), periods_(std::move(periods)) {
    if (days_.empty()) throw std::invalid_argument("a match without dates");
    t_ = days_.front() + fraction(periods_.front().first);
  }
  TDateTime now() const { return t_; }
  void advance(double seconds) {
    t_ += seconds / kSecondsPerDay;
    settle();
  }
  TDateTime lastDay() const { return std::max(days_.back(), static_cast<TDateTime>(datePart(t_))); }

 private:
  static double fraction(QTime t) { return t.msecsSinceStartOfDay() / kMsPerDay; }
  void settle() {
    const int day = datePart(t_);
    const double f = t_ - day;
    for (const auto& p : periods_) {
      if (f < fraction(p.first)) {
        t_ = day + fraction(p.first);
        return;
      }
      if (f < fraction(p.second)) return;
    }
    // Past the day's last period: the next match day (or the next day once the dates run out).
    TDateTime next = day + 1;
    for (TDateTime d : days_)
      if (d > day) {
        next = d;
        break;
      }
    t_ = next + fraction(periods_.front().first);
  }
  std::vector<TDateTime> days_;
  std::vector<std::pair<QTime, QTime>> periods_;
  TDateTime t_;
};

constexpr double kSecondsPerLegalBall = 32;
constexpr double kSecondsPerExtraBall = 25;
constexpr double kSecondsBetweenOvers = 60;
constexpr double kSecondsPerEvent = 30;


std::vector<RowOver> rowsOf(const FileInnings& fi, int ballsPerOver, int runsPerWide, int runsPerNoBall,
                            bool freeHits, MatchClock& clock);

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
