#pragma once
// The rules of entering a finished innings from a paper score card: the checks of each batsman
// and bowler as they are posted, the totals, the page checks, and the whole-innings check with
// its reconstruction of the partnerships. The window only moves values between its controls and
// these records; the rows are read and written here too.
#include <QList>
#include <QString>
#include <optional>
#include <vector>

#include "data/Database.h"
#include "data/DateTime.h"

namespace th {

// One batsman as entered. Keys of 0 and a missing time mean "none".
struct SummaryBatsman {
  int rfTeamPlayer = 0;
  QString name;  // Batter
  std::optional<TDateTime> timeIn, timeOut;
  int runs = 0, balls = 0, fours = 0, sixes = 0;
  int rfDismissal = 0;
  int rfBowler = 0, rfFielder = 0;
  int wicketNo = 0;
  int fow = 0;
  int rfNotOutBatter = 0;
  int notOutRuns = 0;

  bool batted() const { return timeIn.has_value(); }
  // Out in a way that takes a wicket (retired not out, code 12, is not).
  bool out() const;
};

struct SummaryBowler {
  int rfTeamPlayer = 0;
  QString name;  // Bowler
  std::optional<double> overs;
  int maidens = 0, wides = 0, noBalls = 0, runs = 0;
};

struct SummaryExtras {
  int byes = 0, legByes = 0, wides = 0, noBalls = 0, penalties = 0;
  int total() const { return byes + legByes + wides + noBalls + penalties; }
};

// What the times are checked against: the innings' start and end, the match's days.
struct SummaryBounds {
  TDateTime inningsStart = 0;
  std::optional<TDateTime> inningsEnd;
  TDateTime matchStart = 0;  // dates; their time of day is ignored
  TDateTime matchEnd = 0;
};

struct SummaryTotals {
  int runs = 0;     // R: every batsman's runs and every extra, penalties included
  int wickets = 0;  // W
  int highestFall = 0;  // M
};

// The stand that ended at one wicket (or is unbroken at the end): its two batsmen, the runs each
// made in it, and its extras. Runs of a third batsman in it (one who retired during the stand)
// count in the stand's total but not in its extras.
struct SummaryPartnership {
  int wicket = 0;  // the wicket that ended it, from 1; the number after the last for the unbroken stand
  int rfFirstPartner = 0, firstRuns = 0;
  int rfSecondPartner = 0, secondRuns = 0;
  int totalRuns = 0;  // the score at its end less the score at its start
  int extras = 0;
};

// Every stand of an innings as its card tells it, in wicket order, the unbroken one last;
// `wrongStand` is the first stand (from 1) whose figures cannot add up, 0 when all do.
struct SummaryStands {
  std::vector<SummaryPartnership> partnerships;
  int wrongStand = 0;
};

struct SummaryCheck {
  QString message;  // the first failure, without the draft suffix; empty when valid
  std::vector<SummaryPartnership> partnerships;
  bool valid() const { return message.isEmpty(); }
};

namespace summary {

extern const QString kDraftSuffix;
extern const QString kValid;
extern const QString kPostUnsaved;
extern const QString kCloseUnsaved;

// The post checks of a batsman, in order; the first failure's message, or empty when he may be
// posted. Without a dismissal the out-time and the dismissal details are emptied first.
QString CheckBatsmanPost(SummaryBatsman& b, const SummaryBounds& bounds);
QString CheckBowlerPost(const SummaryBowler& b, int wickets);

SummaryTotals Totals(const std::vector<SummaryBatsman>& batsmen, const SummaryExtras& extras);
// "R for W", or "W for R" in the Australian notation.
QString TotalsText(const SummaryTotals& t, bool australian);

// The bowler's wickets and a player's catches, from the batsmen as entered.
int BowlerWickets(const std::vector<SummaryBatsman>& batsmen, int rfTeamPlayer);
int Catches(const std::vector<SummaryBatsman>& batsmen, int rfTeamPlayer);

// Leaving the innings page: the end must follow the start and fall within the match's days.
QString CheckInningsPage(const SummaryBounds& bounds);

// The whole-innings check; its first failure decides the draft flag.
SummaryCheck CheckWholeInnings(const std::vector<SummaryBatsman>& batsmen, const std::vector<SummaryBowler>& bowlers,
                               const SummaryExtras& extras, const SummaryBounds& bounds);

// The stands, rebuilt from each batsman's score, the falls of wickets with the batsman at the
// other end and his score, and the times in and out of those who retired: the one reading of a
// summary card's partnerships, for the whole-innings check and the reports alike. A card that
// does not add up still gives every stand, its runs placed as far as they fit.
SummaryStands Stands(const std::vector<SummaryBatsman>& batsmen, const SummaryExtras& extras);

// The rows of the window's datasets (TEAMPLAYER columns) as records, and back into the current
// row (which must be in edit).
SummaryBatsman ReadBatsman(const Query& q, int row);
void WriteBatsman(Dataset& ds, const SummaryBatsman& b);
SummaryBowler ReadBowler(const Query& q, int row);
void WriteBowler(Dataset& ds, const SummaryBowler& b);

// The modify statements of the window's two cached datasets over TEAMPLAYER.
UpdateSql BattersUpdate();
UpdateSql BowlersUpdate();

}  // namespace summary
}  // namespace th
