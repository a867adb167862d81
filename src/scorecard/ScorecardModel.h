#pragma once
// The live scorecard of one innings as plain data: every cell the four grids and the two status
// bars show, the messages the refresh raised, the rows it wrote (or held back), and the working
// state it accumulated. The engine fills it; the main window's grids, the printed score card and
// tallyhawk-cli read it. Nothing here knows about widgets: colours and fonts are area tags that
// the display maps to the preference colours.
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

#include "data/Database.h"
#include "data/DateTime.h"
#include "data/Preferences.h"

namespace th {

// ---- Text helpers of the card ----

// The name part of a grid caption "position. name" (+ " ©" for a captain): the text from the
// second character after the first "." on; then, when it holds "©", only what stands before the
// character preceding it. A text without "." is kept whole.
QString PlayerNameOf(const QString& caption);
// Appends an amount to a blank-separated list; an empty text or "0" is not appended.
void AppendAmount(QString& list, const QString& amount);
void AppendAmount(QString& list, int amount);
// total + round(balls remaining x rate per over / 6), halves to even.
int ProjectTotal(int total, int ballsRemaining, double rate);
// Decimal formats of the card: "0.00" (exactly two decimals) and "0.#" (at most one); halves
// of the last decimal round away from zero.
QString formatFixed2(double value);
QString formatUpTo1(double value);

// ---- Styling ----

// Where a cell sits, for its colours and font. The preference columns named are those of
// CONTROLRECORD; the display maps them.
enum class CardArea {
  Plain,           // grid defaults
  Heading,         // the fixed heading row: bold Arial, centred
  HeadingLeft,     // the overs table's heading row: bold Arial, left
  Stats,           // IN, OUT, MINS, BALLS FACED: inStatsColor / inStatsColorText
  Batters,         // BATSMAN: inBattersColor / inBattersColorText, bold
  SubTotals,       // TOTAL and SR of the batting rows: inSubTotalsColor / ...Text, bold, right
  ExtrasLabel,     // the five extras labels: inExtrasColor / ...Text, bold, size 8
  ExtrasText,      // HOW OUT and BOWLER from the first extras row down: white, left
  ExtrasTotal,     // TOTAL and SR from the first extras row down: inSubTotalsColor
  GrandTotalText,  // TOTAL SCORE row, HOW OUT and BOWLER: inGrandTotalColor / ...Text, bold 12, right
  GrandTotal,      // TOTAL SCORE row, TOTAL: inGrandTotalColor / ...Text, bold 12
  GrandTotalBack,  // TOTAL SCORE row, SR: inGrandTotalColor only
  Bowlers,         // bowling BOWLER column: inBowlersColor / inBowlersColorText, bold
  OverCell,        // bowling over columns: the window colour
  BowlingSummary,  // bowling summary columns: inSubTotalsColor / ...Text, bold, size 7, right
  FowLabel,        // fall-of-wickets labels: inFOWColor / inFOWColorText, bold
};

enum class CardAlign { Default, Left, Centre, Right };

struct AreaStyle {
  // CONTROLRECORD column of the background, "white", "window", or empty for the grid's default.
  QString background;
  QString text;  // CONTROLRECORD column of the text colour, or empty
  bool bold = false;
  int pointSize = 0;  // 0: the grid's
  CardAlign align = CardAlign::Default;
};
AreaStyle styleOf(CardArea area);

// The preference colours (0x00BBGGRR) of CONTROLRECORD, by column name.
struct CardColours {
  int inSubTotalsColor = 0, inSubTotalsColorText = 0;
  int inGrandTotalColor = 0, inGrandTotalColorText = 0;
  int inStatsColor = 0, inStatsColorText = 0;
  int inExtrasColor = 0, inExtrasColorText = 0;
  int inBattersColor = 0, inBattersColorText = 0;
  int inBowlersColor = 0, inBowlersColorText = 0;
  int inFOWColor = 0, inFOWColorText = 0;
  // The value of a column named by styleOf (-1 for "white"/"window"/empty: not a preference).
  int byColumn(const QString& column) const;
};
// The card's colours from the preferences row.
CardColours cardColoursOf(const PreferenceValues& prefs);

struct CardCell {
  QString text;
  CardArea area = CardArea::Plain;
};

// One grid as the display shows it: row 0 is the heading row; cells are addressed (row, col).
struct CardGrid {
  int rows = 0;
  int cols = 0;
  std::vector<CardCell> cells;
  std::vector<int> colWidths;   // expanded widths in pixels
  std::vector<int> rowHeights;  // per row, heading included

  void resize(int rows, int cols);
  CardCell& at(int row, int col) { return cells[static_cast<size_t>(row * cols + col)]; }
  const CardCell& at(int row, int col) const { return cells[static_cast<size_t>(row * cols + col)]; }
  QString text(int row, int col) const;  // empty outside the grid
};

// ---- The card ----

// Batting card columns.
enum BattingCol { bcIn, bcOut, bcMins, bcBallsFaced, bcBatsman, bcRunsAsScored, bcHowOut, bcBowler, bcTotal, bcSR, bcCount };

struct BattingRow {
  QString rfTeamPlayer;  // key as text (the batting list)
  int position = 0;      // inBattingPos
  QString name;          // Batter
  bool captain = false;
  // The cells, as shown.
  QString in, out, mins, ballsFaced, batsman, runsAsScored, howOut, bowler, total, sr;
  // The figures behind them.
  int runs = 0;
  int balls = 0;
  bool batted = false;  // the BALLS FACED, TOTAL (and SR) cells are filled
};

struct ExtrasRow {
  QString label;  // "BYES", "LEG BYES", "WIDES", "NO BALLS", "PENALTY"
  QString text;   // BOWLER column: the amounts, blank-separated
  int total = 0;  // TOTAL column
};
enum ExtrasKind { exByes, exLegByes, exWides, exNoBalls, exPenalty, exCount };

struct TotalRow {
  QString text;  // BOWLER column: "3 for", " None for ", "For 3 wickets", " All Out "
  int runs = 0;  // TOTAL column
  int wickets = 0;
};

struct FallOfWicketColumn {
  int wicket = 0;     // 1, 2, ...
  bool fallen = false;
  int score = 0;      // the total when it fell
  QString heading;    // first row: "120 for 3" / "3 for 120", or "for 4" / "4 for" while standing
  QString outgoing;   // second row: the name part of the outgoing batsman
  QString notOut;     // third row: the other batsman's name part + "(" + his runs + ")"
};

struct BowlingRow {
  QString rfTeamPlayer;  // key as text (the bowling list)
  int position = 0;      // inBowlingPos
  QString name;          // Bowler
  bool captain = false;
  QString bowler;        // BOWLER cell: caption
  QStringList overCells; // one per over he bowled: symbols + " [" + figures + "]"
  // Summary cells, as shown (empty when he has not bowled).
  QString over, maidens, wides, noBalls, wickets, runs, economy;
  // The figures behind them.
  int balls = 0;
  int runsConceded = 0;
  int wicketCount = 0;
  bool bowled = false;
};

struct OverRow {
  int over = 0;     // row number in the overs table
  int runs = 0;
  QString bowler;   // name part(s), "/"-joined when two bowled it
  QString score;    // "120/3" or "3/120"
};

// The six panels of the top status bar and the four of the bottom one (the last: the rain rule).
enum StatusPanel { spMatch, spVenue, spStartDate, spEndDate, spDuration, spRunRate, spLead, spRequiredRate, spProjected, spDls, spCount };
// How the display sizes a panel after its text was set.
enum class PanelWidth { Initial, TextPlus20, TextPlus20OrZero };

struct StatusText {
  QString text;
  PanelWidth width = PanelWidth::Initial;
};

struct CardMessage {
  enum class Kind { Information, Error, Congratulations };
  Kind kind = Kind::Information;
  QString text;
};

// A row the refresh wrote, or would have written when its writes are held back.
struct CardWrite {
  CardWrite() = default;
  CardWrite(const QString& t, int k, const QString& c, const Value& v, bool h = false)
      : table(t), key(k), column(c), value(v), held(h) {}
  QString table;      // INNINGS, TEAMPLAYER, EVENT, INNINGSBALLEVENT
  int key = 0;
  QString column;     // the column set; for a new row "*"
  Value value;
  bool held = false;  // kept in memory only
  bool failed = false;
  QString failure;    // the server's message of a failed write (not shown to the user)
};

// ---- Working state: what the single pass accumulates ----

struct BattingEntry {
  QString runsAsScored;
  QString howOut;
  QString bowler;
};

struct BowlingEntry {
  QStringList overList;  // rfOver + "|" + symbols + " [" + figures, one per over he bowled in
};

struct OverEntry {
  int rfOver = 0;
  QString bowlerCell;
  int rfBowler = 0;          // the one bowler of the over; 0 when shared or unknown
};

struct WorkingState {
  QStringList battingList;
  std::vector<BattingEntry> batting;
  QStringList bowlingList;
  std::vector<BowlingEntry> bowling;
  std::vector<OverEntry> overList;
  int extrasTotal[exCount] = {0, 0, 0, 0, 0};
  QString extrasText[exCount];
  bool hasRows = false;
  TDateTime firstTimeStamp = 0;
  double firstTimeOffset = 0;
  TDateTime lastTimeStamp = 0;
  double lastTimeOffset = 0;
  int lastBall = 0;           // rfBall of the innings' last row
  int nonStrikerPos = -1;     // the remembered non-striker position
  int legalBalls = 0;         // the innings' balls
  // Match texts.
  QString home, opposition, venue, startDate, endDate, duration, runRate;
};

class ScorecardModel {
 public:
  ScorecardModel();

  // Layout for the match type (what "lay out for an innings" sizes the grids to).
  int inMaxPlayer = 11;
  int inMaxOvers = 50;
  int inMaxOversPerBowler = 10;
  bool australian = false;
  bool summary = false;
  CardColours colours;

  int rfInnings = 0;
  QString caption;  // inInnings + " of " + batting club

  std::vector<BattingRow> batting;  // one per player of the batting list
  ExtrasRow extras[exCount];
  TotalRow total;
  std::vector<FallOfWicketColumn> fallOfWickets;  // the wickets fallen, in order
  std::vector<BowlingRow> bowling;                // one per player of the bowling list
  std::vector<OverRow> overs;                     // one per over entry
  StatusText status[spCount];
  // The rain rule on this innings' card: the chase's par so far (-1 when not a chase under it),
  // and the target with its overs (0 when the rule does not apply).
  struct Dls {
    int parNow = -1;
    int target = 0;
    QString overs;
    QString result;  // the result when rain ended the chase for good
  } dls;
  QList<CardMessage> messages;
  QString congratulation;  // the message of the congratulations window, if any
  QList<CardWrite> writes;
  WorkingState work;
  bool filled = false;  // a refresh has written the card (extras and total cells show numbers)

  // Empties every cell and the working state, as "clear the display" does.
  void clear();

  // The grids, sized for the layout and grown where the innings holds more than it allows.
  int battingRowCount() const;   // players' rows (inMaxPlayer or more)
  int overColumnCount() const;   // over columns of the bowling analysis
  int wicketColumnCount() const; // wicket columns of the fall-of-wickets strip
  int oversRowCount() const;     // rows of the overs table
  CardGrid battingGrid() const;
  CardGrid bowlingGrid() const;
  CardGrid wicketsGrid() const;
  CardGrid oversGrid() const;

  static QString initialStatus(StatusPanel panel);
  bool hasMessage(CardMessage::Kind kind) const;
};

}  // namespace th
