#pragma once
// The one place tests and benchmarks write rows into a database: short calls for reference rows,
// a match with its two teams and squads, innings with the players of both sides, overs, balls,
// team penalties and timed notes. Every call that creates a row returns its new key, taken from
// NEXTID (INNINGSEVENT has no key of its own).
//
// Rows are written in the connection's own transaction and are not committed: a reader on the
// same connection sees them at once; call commit() before reading them through another
// connection (a data module attached to the same file, the command-line program). A builder
// keeps its statements prepared, so it must not outlive the attachment it was made on.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QTime>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "data/Database.h"
#include "data/DateTime.h"

namespace th::test {

// Rules of a kind of match (MATCHTYPE).
struct MatchTypeRow {
  QString brief = QStringLiteral("LO50");
  QString description = QStringLiteral("Limited Overs");
  int maxOvers = 50;           // inMaxOvers
  int maxOversPerBowler = 10;  // inMaxOversPerBowler
  int runsPerNoBall = 1;       // inRunsPerNoBall
  int runsPerWide = 1;         // inRunsPerWide
  int maxPlayer = 11;          // inMaxPlayer
  bool displayFreeHit = false; // blDisplayFreeHit
  bool limitedOvers = true;    // blLimitedOvers
};

// One playing period of a calendar day; only the time of day is stored.
struct PlayingPeriod {
  QTime start;
  QTime end;
  QString description;
};

// A calendar with one base date range whose playing days all have the same periods.
struct CalendarPlan {
  QString brief = QStringLiteral("CAL");
  QString description = QStringLiteral("Playing Calendar");
  TDateTime from = encodeDate(2000, 1, 1);  // first day of the base range
  TDateTime to = encodeDate(2099, 12, 31);  // last day of the base range
  std::vector<int> playingDays = {1, 2, 3, 4, 5, 6, 7};  // 1 = Sunday .. 7 = Saturday
  std::vector<PlayingPeriod> periods = {
      {QTime(10, 0), QTime(13, 0), QStringLiteral("Morning")},
      {QTime(13, 40), QTime(18, 0), QStringLiteral("Afternoon")}};
};

struct VenueKeys {
  int venue = 0;
  int firstEnd = 0;   // VENUEEND
  int secondEnd = 0;  // VENUEEND
};

struct MatchRow {
  int grade = 0;
  int homeClub = 0;
  int oppositionClub = 0;
  int venue = 0;
  int calendar = 0;
  int matchType = 0;
  TDateTime startDate = encodeDate(2024, 1, 13);
  TDateTime endDate = 0;  // 0: the start date
  bool tossWonByHome = true;
  QString notes;
};

// A match and its two TEAM rows (home first).
struct MatchKeys {
  int match = 0;
  int homeTeam = 0;
  int oppositionTeam = 0;
};

struct SquadFlags {
  bool substitute = false;
  bool captain = false;
  bool viceCaptain = false;
  bool wicketKeeper = false;
};

// One player of one side in one innings (TEAMPLAYER). Positions of 0 are stored empty.
struct InningsPlayerRow {
  int battingPos = 0;
  int bowlingPos = 0;
  bool substitute = false;
  bool captain = false;
  bool viceCaptain = false;
  bool wicketKeeper = false;
};

struct InningsRow {
  int match = 0;
  int battingTeam = 0;
  int bowlingTeam = 0;
  int inningsNo = 0;      // inInnings; 0: one more than the innings of the match written so far
  int umpireFirst = 0;
  int umpireSecond = 0;
  int venueEndStart = 0;
  int inningsState = 0;   // 0: open
  // Match clock at the innings' start; default: the match's start date at 10:00.
  std::optional<TDateTime> inningsTimeStamp;
  // Computer clock at that moment; default: the same instant (scored live on a true clock).
  std::optional<TDateTime> computerTimeStamp;
  int targetScore = 0;
  int targetOvers = 0;
  bool summary = false;
  QString note;
};

// Every column of a BALL row. Keys of 0 are stored empty.
struct BallRow {
  int batter = 0;       // rfTeamPlayer_Batter, the striker
  int nonStriker = 0;   // rfTeamPlayer_NotOutBatter
  int bowler = 0;       // rfTeamPlayer_Bowler
  int runs = 0;         // inRuns, off the bat
  int byes = 0;         // inByes; runs run from a wide are byes of the wide
  int legByes = 0;      // inLegBye
  int wide = 0;         // inWide, 0 or 1
  int noBall = 0;       // inNoBall, 0 or 1
  int dismissal = 0;    // rfDismissal (codes 1-13)
  int fielder = 0;      // rfTeamPlayer_Fielder
  bool nonStrikerOut = false;
  bool penalty = false;  // blPenalty: five runs to the batting side on this row
  bool freeHit = false;
  int angle = 0;  // inAngle
  int power = 0;  // inPower; 100 a boundary four, above 100 a six
  int ballNo = 0;  // inBallNo; 0: the next number in the over
  // dtTimeStamp, the computer clock cut to the minute; default: the innings clock advanced by
  // ballInterval() from the previous row (the first row takes the innings' computer time).
  std::optional<TDateTime> timeStamp;
  // ftTimeOffset (dtTimeOffset carries the same as a date-time); default: the previous row's.
  std::optional<double> timeOffset;
};

// Ready-made sides: a club, its team in the match and its squad.
struct SideKeys {
  int club = 0;
  int team = 0;
  std::vector<int> players;  // rfPlayer in squad (batting) order
};

struct StandardMatch {
  int season = 0;
  int grade = 0;
  VenueKeys venue;
  int umpireFirst = 0;
  int umpireSecond = 0;
  int matchType = 0;
  int calendar = 0;
  int match = 0;
  SideKeys home;
  SideKeys opposition;
};

// An innings and its two sides' rfTeamPlayer keys in squad order.
struct InningsKeys {
  int innings = 0;
  std::vector<int> bat;   // the batting side
  std::vector<int> bowl;  // the fielding side
};

class FixtureBuilder {
 public:
  explicit FixtureBuilder(Connection& conn);
  ~FixtureBuilder();
  FixtureBuilder(const FixtureBuilder&) = delete;
  FixtureBuilder& operator=(const FixtureBuilder&) = delete;

  Connection& connection() { return conn_; }
  void commit() { conn_.commitRetaining(); }

  // ---- reference rows ----
  int season(const QString& description = QStringLiteral("Season 2023/24"),
             const QString& brief = QStringLiteral("2023/24"), const QString& yearPlayed = QStringLiteral("2023"));
  int grade(int season, const QString& gradeName = QStringLiteral("A Grade"), const QString& brief = QString(),
            const QString& description = QString());
  int club(const QString& description, const QString& brief = QString(), const QString& president = QString());
  VenueKeys venue(const QString& description, const QString& firstEnd = QStringLiteral("Pavilion End"),
                  const QString& secondEnd = QStringLiteral("Far End"), const QString& brief = QString());
  int venueEnd(int venue, const QString& description, const QString& brief = QString());
  int umpire(const QString& firstName, const QString& lastName);
  int matchType(const MatchTypeRow& row = {});
  // A code-and-description row of RESULT, EVENT, INNINGSSTATE or DISMISSAL.
  int codeRow(const QString& table, const QString& brief, const QString& description);
  int player(const QString& firstName, const QString& lastName, const QString& battingStance = QStringLiteral("R"),
             bool active = true);

  // ---- playing calendar ----
  int calendar(const CalendarPlan& row = {});
  int bareCalendar(const QString& brief, const QString& description);
  int calendarRange(int calendar, TDateTime firstDay, TDateTime lastDay, bool exception = false,
                    const QString& description = QString());
  int calendarDay(int range, int dayNo, bool playing);
  int calendarPeriod(int day, QTime start, QTime end, const QString& description = QString());

  // ---- match, teams, squads ----
  MatchKeys match(const MatchRow& row);
  int squadMember(int team, int player, int battingPos, SquadFlags flags = {});
  // A whole match of invented clubs with squads of `playersPerSide` each: the shortest way to a
  // match an innings can be scored in.
  StandardMatch standardMatch(const MatchTypeRow& type = {}, int playersPerSide = 11,
                              TDateTime date = encodeDate(2024, 1, 13));

  // ---- innings ----
  int innings(const InningsRow& row);
  int innings(int match, int battingTeam, int bowlingTeam);
  // An innings of a standard match as the innings window writes it: `row` with what it leaves
  // empty taken from the match — the match, the home side batting (or the side `row.battingTeam`
  // names) against the other, both umpires and the venue's first end.
  int innings(const StandardMatch& m, InningsRow row = {});
  // That innings with the innings rows of both sides' squads (batting side first).
  InningsKeys inningsWithSides(const StandardMatch& m, const InningsRow& row = {});
  int inningsPlayer(int innings, int team, int player, const InningsPlayerRow& row = {});
  // The innings rows of a side's squad, positions 1, 2, ... in squad order for batting and
  // bowling alike; returns their rfTeamPlayer keys in that order.
  std::vector<int> inningsSide(int innings, const SideKeys& side);

  // ---- overs and balls ----
  // inOver 0: one more than the innings' highest over written so far.
  int over(int innings, int overNo = 0, bool completed = false);
  void setOverCompleted(int over, bool completed);
  int ball(int over, const BallRow& row);

  // ---- penalties and notes ----
  // A team penalty credited to `innings`, awarded on `ball` (which may be of another innings).
  void inningsEvent(int innings, int ball, int penalty, const QString& description = QStringLiteral("Penalty"));
  // A timed note (INNINGSBALLEVENT); `event` 0 takes the delivered kind coded "NOTE".
  int note(int innings, const QString& text, TDateTime when, int ball = 0, int event = 0,
           const QByteArray& picture = QByteArray());

  // Time between the default stamps of consecutive rows of an innings (days).
  void setBallInterval(double days) { ballInterval_ = days; }
  double ballInterval() const { return ballInterval_; }

  // Generic insert of one row; columns map to values, the statement is prepared once per shape.
  void insertRow(const QString& table, const std::vector<std::pair<QString, Value>>& columns);

 private:
  struct InningsClock {
    int match = 0;
    TDateTime computerTimeStamp = 0;
    std::optional<TDateTime> lastStamp;
    double lastOffset = 0;
    int lastOver = 0;
  };
  struct OverState {
    int innings = 0;
    int lastBallNo = 0;
  };
  Query& statement(const QString& sql);
  InningsClock& clockOf(int innings);
  OverState& overOf(int over);

  Connection& conn_;
  std::unordered_map<std::string, std::unique_ptr<Query>> statements_;
  std::unordered_map<int, InningsClock> innings_;
  std::unordered_map<int, OverState> overs_;
  std::unordered_map<int, TDateTime> matchStart_;
  std::unordered_map<int, int> inningsCount_;
  double ballInterval_ = 30.0 / kSecondsPerDay;
  int inventedPlayers_ = 0;
  int inventedMatches_ = 0;
};

// A key as a column value: 0 or less is stored empty.
inline Value keyValue(int key) { return key > 0 ? Value(key) : Value(); }

// The instant cut down to its minute.
TDateTime cutToMinute(TDateTime t);

}  // namespace th::test
