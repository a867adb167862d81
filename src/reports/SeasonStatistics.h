#pragma once
// The season figures of one club over the chosen matches: batting averages and aggregates,
// bowling averages and wicket aggregates, and partnerships, as rows of numbers. The report forms,
// the windows and tallyhawk-cli only print them.
#include <QString>

#include <vector>

#include "reports/ReportData.h"

namespace th {

// Figures that cannot be worked out are stored as these values and print as "-  ".
namespace Sentinel {
constexpr double NoOutAverage = 9999;   // batted, never out: heads the averages
constexpr double NoInnings = -1;        // never batted
constexpr double NoBallFaced = 9999;    // strike rate without a ball faced
constexpr double NoWicketAverage = 99999;
constexpr double NoRate = -1;           // bowling strike rate or economy
}  // namespace Sentinel

// "-  " for a figure that cannot be worked out, else the value with two decimals.
QString figureText(double value);

struct BattingSeasonRow {
  int rfPlayer = 0;
  QString name;
  int matches = 0;
  int innings = 0;
  int notOuts = 0;
  int runs = 0;
  int balls = 0;
  int fours = 0;
  int sixes = 0;
  int fifties = 0;
  int hundreds = 0;
  int highScore = -1;       // -1: no innings
  bool highScoreNotOut = false;
  double average = Sentinel::NoInnings;
  double strikeRate = Sentinel::NoInnings;
  int catches = 0;
  int stumpings = 0;
  int outs = 0;
  QString topScoreText() const;  // "149", "56*", "-  "
};

struct BowlingSeasonRow {
  int rfPlayer = 0;
  QString name;
  int matches = 0;
  int balls = 0;  // six per completed over, and the legal balls of the others
  int maidens = 0;
  int runs = 0;
  int wickets = 0;
  int kinds[bwCount] = {0, 0, 0, 0, 0};
  int wides = 0;
  int noBalls = 0;
  double strikeRate = Sentinel::NoRate;
  double economy = Sentinel::NoRate;
  double average = Sentinel::NoWicketAverage;
  int bestWickets = 0;
  int bestRuns = -1;  // -1: no innings
  int fiveWickets = 0;
  QString oversText() const;                   // "11.3"
  QString bestText(bool australian) const;     // "4/25" wickets first, or "25/4"
};

struct PartnershipRow {
  int rfInnings = 0;
  int inInnings = 0;
  int wicket = 0;
  QString matchDetails;  // season - home V opposition
  int rfPlayer_First = 0;
  int rfPlayer_Second = 0;
  QString first;
  QString second;
  int firstRuns = 0;
  int secondRuns = 0;
  int extras = 0;
  int total = 0;
};

enum class BattingOrder { Average, Aggregate };
enum class BowlingOrder { Average, Wickets };

// Every player of the club's batting sides in the innings (with the matches he played), his
// figures from the innings the club batted and his catches and stumpings from those it bowled.
std::vector<BattingSeasonRow> BattingSeason(const std::vector<InningsFigures>& innings, int rfClub, BattingOrder order);
// Every player of the club's bowling sides who bowled a ball or conceded a run.
std::vector<BowlingSeasonRow> BowlingSeason(const std::vector<InningsFigures>& innings, int rfClub, BowlingOrder order);
// Every partnership of the club's batting innings, largest first.
std::vector<PartnershipRow> PartnershipsSeason(const std::vector<InningsFigures>& innings, int rfClub);

}  // namespace th
