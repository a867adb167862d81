#pragma once
// One player's innings over the chosen matches, one row per innings, grouped by season, grade and
// club with group totals, and the counts the charts draw: innings by runs and by dismissal for
// batting, innings by wickets and wickets by kind for bowling.
#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

#include "reports/ReportData.h"

namespace th {

// The frame every row of a player report carries.
struct PlayerInningsKey {
  int rfInnings = 0;
  int rfMatch = 0;
  int inInnings = 0;
  QString season;
  QString grade;
  QString club;   // the club of the side he played for
  QString match;  // home V opposition
  TDateTime startDate = 0;
};

struct PlayerBattingInnings {
  PlayerInningsKey key;
  int runs = 0;
  int balls = 0;
  int fours = 0;
  int sixes = 0;
  int dismissal = 0;      // 0 not out
  QString dismissalText;  // "Not Out" or the dismissal's description
  bool dismissed = false; // counts as an out in the averages
  double strikeRate = -1; // -1 without a ball faced
  QString runsText() const { return QString::number(runs) + (dismissed ? QString() : QStringLiteral("*")); }
};

struct PlayerBowlingInnings {
  PlayerInningsKey key;
  int balls = 0;
  int maidens = 0;
  int wides = 0;
  int noBalls = 0;
  int runs = 0;
  int wickets = 0;
  int kinds[bwCount] = {0, 0, 0, 0, 0};
  double strikeRate = -1;
  double economy = -1;
  double average = 99999;
};

// Rows [first, last) of one season, grade and club, with their totals.
struct PlayerGroup {
  QString season;
  QString grade;
  QString club;
  size_t first = 0;
  size_t last = 0;
  int innings = 0;
  // Batting.
  int runs = 0, balls = 0, fours = 0, sixes = 0, dismissals = 0;
  double battingAverage = -1;  // -1 without a dismissal
  double battingStrikeRate = -1;
  // Bowling.
  int bowlingBalls = 0, maidens = 0, wides = 0, noBalls = 0, bowlingRuns = 0, wickets = 0;
  int kinds[bwCount] = {0, 0, 0, 0, 0};
  double bowlingStrikeRate = -1, economy = -1, bowlingAverage = -1;
};

// The runs ranges of the innings chart.
enum RunsRange { rr0, rr1to9, rr10to39, rr40to49, rr50to89, rr90to99, rr100to149, rrOther, rrCount };
int runsRangeOf(int runs);
QString runsRangeText(int range);

struct PlayerBatting {
  std::vector<PlayerBattingInnings> rows;  // by season, grade, club, start date, match, innings
  std::vector<PlayerGroup> groups;
  int ranges[rrCount] = {};
  int dismissals[14] = {};  // 0 not out, then by code 1 to 13
  // Per row, the running average of the innings so far; -1 before the first dismissal.
  std::vector<double> runningAverage;
};

struct PlayerBowling {
  std::vector<PlayerBowlingInnings> rows;
  std::vector<PlayerGroup> groups;
  int wicketCounts[8] = {};  // innings with 0 .. 6 wickets, then 7 or more
  int kinds[bwCount] = {};
};

// Dismissal descriptions by code (DISMISSAL.txDescription), for the rows' texts.
using DismissalTexts = QHash<int, QString>;
DismissalTexts ReadDismissalTexts(TdfmCricket& dm, bool brief = false);

// The player's picture (PLAYER.biPicture), empty when he has none or it cannot be decoded.
QImage PlayerPicture(TdfmCricket& dm, int rfPlayer);

PlayerBatting PlayerBattingStats(const std::vector<InningsFigures>& innings, int rfPlayer, const DismissalTexts& texts);
PlayerBowling PlayerBowlingStats(const std::vector<InningsFigures>& innings, int rfPlayer);

}  // namespace th
