#pragma once
// Builds the live scorecard of one innings: reads its rows once, front to back, through the data
// module's qryScores, fills a ScorecardModel, and keeps the derived data of the database up to
// date (the innings' total and wickets, the batsmen's times in and out, the milestone flags and
// their congratulation notes). A summary innings is filled from its stored figures instead.
//
// The main window owns one engine for the whole run (it holds the working state). The writes can
// be held in memory instead (tallyhawk-cli's default): the card is then exactly what the window
// would show, and the database is left untouched.
#include <QHash>
#include <QPair>
#include <QString>

#include <functional>
#include <optional>

#include "clock/Calendar.h"
#include "clock/MatchClock.h"
#include "data/dmCricket.h"
#include "scorecard/ScorecardModel.h"
#include "scoring/Delivery.h"

namespace th {

class InningsTally;
struct InningsProgress;

// The calendar look-ups of one refresh, each asked of the database once: the times of every
// batsman fall on the same few days, and the calendar does not change while the card is built.
class RefreshCalendarCache : public CalendarSource {
 public:
  explicit RefreshCalendarCache(CalendarSource& source) : source_(source) {}
  void clear();

  bool exists(int rfCalendar) override;
  std::vector<CalendarPeriod> dayPeriods(int rfCalendar, TDateTime date) override;
  std::vector<CalendarPeriod> basePeriods(int rfCalendar, TDateTime date) override;
  std::optional<CalendarRange> baseRangeContaining(int rfCalendar, TDateTime day) override;
  std::vector<CalendarRange> exceptionDays(int rfCalendar, TDateTime from, TDateTime to) override;

 private:
  using Key = QPair<int, qint64>;
  CalendarSource& source_;
  QHash<int, bool> exists_;
  QHash<Key, std::vector<CalendarPeriod>> day_, base_;
  QHash<Key, std::optional<CalendarRange>> range_;
  QHash<QPair<Key, qint64>, std::vector<CalendarRange>> exceptions_;
};

class ScorecardEngine {
 public:
  // Messages go to the data module's prompter; playing minutes come from `calendars`.
  ScorecardEngine(TdfmCricket& dm, CalendarSource& calendars);

  const ScorecardModel& model() const { return model_; }

  // Keep every write in the model (CardWrite::held) instead of the database.
  void setHoldWrites(bool hold) { holdWrites_ = hold; }
  bool holdWrites() const { return holdWrites_; }

  // For finishing a match that is already history (an import): no message box, and a milestone
  // sets its flag without a congratulation note or window. The messages stay in the model.
  void setQuiet(bool quiet) { quiet_ = quiet; }

  // Shows the congratulations window with the text and returns when it has closed. Without one,
  // the message is only kept in the model.
  std::function<void(const QString&)> onCongratulate;
  // While set, the card's information messages (an over limit passed) are offered here first:
  // true when shown there (the ball window's band, which takes no keys), else the prompter shows
  // them.
  std::function<bool(const QString&)> onInformation;

  // Lays the card out for the innings' match type: opens qryMatchDetails, qryVenueEnd,
  // qryBatters, qryFielders and qryBowlers, reads the preferences, and reports a side larger than
  // the match type allows. Returns false when the innings cannot be shown (no such innings, or
  // its match lacks umpires, clubs, a venue or a match type).
  bool LayOutInnings(int rfInnings);

  // Empties the card and the working state; the layout stays.
  void ClearDisplay();

  // Rebuilds the card. writeBack is 1 after the rows were changed by a save (then the innings'
  // total and wickets are written), 0 otherwise. Lays the innings out first when that was not
  // done for it.
  void RefreshScorecard(int rfInnings, int writeBack);

  // Clears dtTimeIn and dtTimeOut of every player of the batting list, so that the next refresh
  // stamps them again from the rows; a time marked as set by hand (blTimeInCorrected,
  // blTimeOutCorrected) stays.
  void ResetBatsmenTimes();

  // The messages of the card. The first two are the match type checks of the layout.
  static const QString kTooManyBatsmen;
  static const QString kTooManyBowlers;
  static const QString kMaxOversExceeded;
  static const QString kBowlerOversExceeded;
  static const QString kInningsNotShown;
  static const QString kUnknownPlayers;

 private:
  struct PlayerTimes {
    TDateTime timeIn = 0;
    TDateTime timeOut = 0;
  };

  void readPreferences();
  bool openInnings(int rfInnings, bool reportCounts);
  void fillNames();
  void computeBallByBall(bool writeBack);
  void computeSummary();
  void fillTimes();
  void fillDuration();

  // One row of qryScores, merged with any further rows the join repeats for it.

  // The derived data of the database.
  void setTimeIn(int rfTeamPlayer, TDateTime when);
  void setTimeOut(int rfTeamPlayer, TDateTime when);
  void writeTeamPlayer(int rfTeamPlayer, const QString& column, const Value& value, bool onlyWhenEmpty);
  void writeInnings(const QString& column, const Value& value);
  void recordCongratulation(const QString& message);
  bool saveNow(Dataset& ds, CardWrite& write);
  void addWrite(CardWrite write);

  void battingRows(const InningsTally& tally, int lastStrikerPos, QString& message);
  // `progress`: the innings' figures as its end is judged (the battingCount and the retired
  // batsmen beside total, wickets and balls).
  void leadAndTargets(InningsProgress progress, QString& message);
  void message(CardMessage::Kind kind, const QString& text);

  int battingIndex(int rfTeamPlayer) const { return battingIndex_.value(rfTeamPlayer, -1); }
  int bowlingIndex(int rfTeamPlayer) const { return bowlingIndex_.value(rfTeamPlayer, -1); }
  QString dismissalText(int code) const;
  // The fielder's name from qryFielders, with "(Sub)" for a substitute; empty when unknown.
  QString fielderText(int rfTeamPlayer) const;

  TdfmCricket& dm_;
  CalendarSource& source_;
  RefreshCalendarCache calendars_;
  ScorecardModel model_;
  bool holdWrites_ = false;
  bool quiet_ = false;
  int laidOut_ = 0;  // the innings the queries are open for

  // Read at the start of a refresh.
  MatchRules rules_;
  InningsClock clock_;
  int rfCalendar_ = 0;
  int rfInningsState_ = 0;
  bool blSummary_ = false;
  bool detailsFound_ = false;
  QHash<int, int> battingIndex_;
  QHash<int, int> bowlingIndex_;
  QHash<int, PlayerTimes> times_;  // as stored, and as written by this refresh
  static constexpr int kTimeInByHand = 1, kTimeOutByHand = 2;
  QHash<int, int> timesByHand_;  // the marks of times set by hand, by key
  QHash<int, int> playerFlags_;     // TEAMPLAYER milestone flags set (bit per milestone), by key
  // What held writes would have stored; it stands in for the database in later refreshes.
  QHash<int, PlayerTimes> heldTimes_;
  QHash<int, int> heldPlayerFlags_;
  QHash<int, QHash<QString, Value>> heldInnings_;  // by innings, upper-case column
  bool heldEventKind_ = false;
};

}  // namespace th
