#include "scorecard/ScorecardEngine.h"

#include "scoring/ScoresRows.h"

#include <algorithm>
#include <cmath>

#include "scoring/DlsRecords.h"
#include "scoring/InningsEnd.h"
#include "scoring/InningsTally.h"
#include "scoring/Notation.h"

namespace th {

const QString ScorecardEngine::kTooManyBatsmen = QStringLiteral(
    "The number of Batsmen in this Innings exceeds the Number of Players in the Match Type - Please correct the Match Type");
const QString ScorecardEngine::kTooManyBowlers = QStringLiteral(
    "The number of Bowlers in this Innings exceeds the Number of Players in the Match Type - Please correct the Match Type");
const QString ScorecardEngine::kMaxOversExceeded =
    QStringLiteral("The Overs bowled exceed the \"Max Overs per Innings\" set in the Match Type");
const QString ScorecardEngine::kBowlerOversExceeded =
    QStringLiteral("A Bowler has exceeded the maximum allowable Overs set in the Match Type");
const QString ScorecardEngine::kInningsNotShown = QStringLiteral(
    "This Innings cannot be shown - it does not exist, or its Match lacks an Umpire, a Club, the Venue or the Match Type");
const QString ScorecardEngine::kUnknownPlayers = QStringLiteral(
    "Some rows of this Innings name a Player who is not in its batting or bowling list - "
    "their runs are counted in the totals only");

namespace {

const QString kEventBrief = QStringLiteral("Event");
// INNINGSBALLEVENT.txLongDescription holds 120 characters.
constexpr int kNoteWidth = 120;
// The name part of an over cell is cut here before its closing bracket.
constexpr int kOverCellWidth = 100;

// Milestone flags: the runs range and the column.
struct Milestone {
  int from;
  int to;
  const char* column;
  int bit;
};
constexpr Milestone kBatsmanMilestones[] = {
    {50, 60, "bl50", 1}, {100, 110, "bl100", 2}, {150, 160, "bl150", 4}, {200, 210, "bl200", 8}};
// The team's: 200, 250 and 300 are looked at before the others.
constexpr Milestone kTeamMilestones[] = {{200, 210, "bl200", 0}, {250, 260, "bl250", 0}, {300, 310, "bl300", 0},
                                         {50, 60, "bl50", 0},    {100, 110, "bl100", 0}, {150, 160, "bl150", 0}};

// A date-time column as text: the date, and its time when it has one.
QString timestampText(const Value& v) {
  if (v.isNull()) return QString();
  const TDateTime t = v.asDateTime();
  QString s = shortDate(t);
  if (timePart(t) != 0.0) s += u' ' + formatDateTime(t, QStringLiteral("hh:mm:ss"));
  return s;
}

// While it lives, the dataset's update errors are not reported: the card's own writes fail
// quietly (rolled back retaining) and the card is still shown.
class QuietUpdates {
 public:
  explicit QuietUpdates(Dataset& ds) : ds_(ds), saved_(std::move(ds.onUpdateError)) { ds_.onUpdateError = nullptr; }
  ~QuietUpdates() { ds_.onUpdateError = std::move(saved_); }
  QuietUpdates(const QuietUpdates&) = delete;
  QuietUpdates& operator=(const QuietUpdates&) = delete;

 private:
  Dataset& ds_;
  std::function<void(Dataset&, UpdateKind, const DatabaseError&)> saved_;
};

bool isBlankTime(const Value& v) { return v.isNull() || v.asDouble() == 0.0; }

int roundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

// ---------------------------------------------------------------------------------------------
void RefreshCalendarCache::clear() {
  exists_.clear();
  day_.clear();
  base_.clear();
  range_.clear();
  exceptions_.clear();
}

bool RefreshCalendarCache::exists(int rfCalendar) {
  auto it = exists_.find(rfCalendar);
  if (it == exists_.end()) it = exists_.insert(rfCalendar, source_.exists(rfCalendar));
  return *it;
}

std::vector<CalendarPeriod> RefreshCalendarCache::dayPeriods(int rfCalendar, TDateTime date) {
  const Key k(rfCalendar, datePart(date));
  auto it = day_.find(k);
  if (it == day_.end()) it = day_.insert(k, source_.dayPeriods(rfCalendar, date));
  return *it;
}

std::vector<CalendarPeriod> RefreshCalendarCache::basePeriods(int rfCalendar, TDateTime date) {
  const Key k(rfCalendar, datePart(date));
  auto it = base_.find(k);
  if (it == base_.end()) it = base_.insert(k, source_.basePeriods(rfCalendar, date));
  return *it;
}

std::optional<CalendarRange> RefreshCalendarCache::baseRangeContaining(int rfCalendar, TDateTime day) {
  const Key k(rfCalendar, datePart(day));
  auto it = range_.find(k);
  if (it == range_.end()) it = range_.insert(k, source_.baseRangeContaining(rfCalendar, day));
  return *it;
}

std::vector<CalendarRange> RefreshCalendarCache::exceptionDays(int rfCalendar, TDateTime from, TDateTime to) {
  const QPair<Key, qint64> k(Key(rfCalendar, datePart(from)), datePart(to));
  auto it = exceptions_.find(k);
  if (it == exceptions_.end()) it = exceptions_.insert(k, source_.exceptionDays(rfCalendar, from, to));
  return *it;
}

// ---------------------------------------------------------------------------------------------
ScorecardEngine::ScorecardEngine(TdfmCricket& dm, CalendarSource& calendars)
    : dm_(dm), source_(calendars), calendars_(calendars) {}

void ScorecardEngine::message(CardMessage::Kind kind, const QString& text) {
  model_.messages << CardMessage{kind, text};
  if (quiet_) return;
  switch (kind) {
    case CardMessage::Kind::Information:
      if (!onInformation || !onInformation(text)) dm_.prompter().information(text);
      break;
    case CardMessage::Kind::Error: dm_.prompter().error(text); break;
    case CardMessage::Kind::Congratulations: break;
  }
}

void ScorecardEngine::readPreferences() {
  const PreferenceValues prefs = th::readPreferences(dm_);
  model_.australian = prefs.blAustralian;
  model_.colours = cardColoursOf(prefs);
}

bool ScorecardEngine::LayOutInnings(int rfInnings) { return openInnings(rfInnings, true); }

bool ScorecardEngine::openInnings(int rfInnings, bool reportCounts) {
  laidOut_ = 0;
  readPreferences();
  Query& md = dm_.qryMatchDetails;
  md.close();
  md.setParam(QStringLiteral("rfInnings"), Value(rfInnings));
  md.open();
  detailsFound_ = !md.isEmpty();
  if (!detailsFound_) return false;
  model_.inMaxPlayer = md.field(QStringLiteral("inMaxPlayer")).asInt();
  model_.inMaxOvers = md.field(QStringLiteral("inMaxOvers")).asInt();
  model_.inMaxOversPerBowler = md.field(QStringLiteral("inMaxOversPerBowler")).asInt();

  dm_.qryVenueEnd.close();
  dm_.qryVenueEnd.setParam(QStringLiteral("rfVenue"), md.field(QStringLiteral("rfVenue")));
  dm_.qryVenueEnd.open();

  dm_.SetBattersOrderByWicket(false);
  for (Query* q : {&dm_.qryBatters, &dm_.qryFielders, &dm_.qryBowlers}) {
    q->close();
    q->setParam(QStringLiteral("rfInnings"), Value(rfInnings));
    q->open();
  }
  if (reportCounts && dm_.qryBatters.recordCount() > model_.inMaxPlayer) message(CardMessage::Kind::Error, kTooManyBatsmen);
  if (reportCounts && dm_.qryBowlers.recordCount() > model_.inMaxPlayer) message(CardMessage::Kind::Error, kTooManyBowlers);
  laidOut_ = rfInnings;
  return true;
}

void ScorecardEngine::ClearDisplay() {
  model_.clear();
  battingIndex_.clear();
  bowlingIndex_.clear();
  times_.clear();
  timesByHand_.clear();
  playerFlags_.clear();
}

// ---------------------------------------------------------------------------------------------
void ScorecardEngine::RefreshScorecard(int rfInnings, int writeBack) {
  ClearDisplay();
  calendars_.clear();
  // The layout's messages stay with the layout; a refresh of an innings not laid out opens its
  // queries silently. A laid-out innings keeps its open queries, which the windows that change
  // them re-read.
  const Query& details = dm_.qryMatchDetails;
  const bool laidOut = laidOut_ == rfInnings && details.isOpen() && !details.isEmpty() &&
                       details.param(QStringLiteral("rfInnings")).asInt() == rfInnings;
  // The batting list seeds the batsmen's times: re-read it, since a reset of the times (or any
  // other window) may have changed them since the layout.
  if (laidOut) dm_.qryBatters.reopen();
  const bool shown = laidOut || openInnings(rfInnings, false);
  model_.rfInnings = rfInnings;
  if (!shown) {
    laidOut_ = 0;
    message(CardMessage::Kind::Error, kInningsNotShown);
    return;
  }

  Query& md = dm_.qryMatchDetails;
  rules_ = MatchRules{};
  rules_.inRunsPerWide = md.field(QStringLiteral("inRunsPerWide")).asInt();
  rules_.inRunsPerNoBall = md.field(QStringLiteral("inRunsPerNoBall")).asInt();
  rules_.inMaxOvers = md.field(QStringLiteral("inMaxOvers")).asInt();
  rules_.inMaxOversPerBowler = md.field(QStringLiteral("inMaxOversPerBowler")).asInt();
  rules_.inMaxPlayer = md.field(QStringLiteral("inMaxPlayer")).asInt();
  rules_.blLimitedOvers = md.field(QStringLiteral("blLimitedOvers")).asFlag();
  rules_.blDisplayFreeHit = md.field(QStringLiteral("blDisplayFreeHit")).asFlag();
  model_.inMaxPlayer = rules_.inMaxPlayer;
  model_.inMaxOvers = rules_.inMaxOvers;
  model_.inMaxOversPerBowler = rules_.inMaxOversPerBowler;
  clock_ = InningsClock{};
  clock_.dtComputerTimeStamp = md.field(QStringLiteral("dtComputerTimeStamp")).asDateTime();
  clock_.dtInningsTimeStamp = md.field(QStringLiteral("dtInningsTimeStamp")).asDateTime();
  clock_.blStopClock = md.field(QStringLiteral("blStopClock")).asFlag();
  clock_.blSetClock = md.field(QStringLiteral("blSetClock")).asFlag();
  clock_.dtSetClockTimeStamp = md.field(QStringLiteral("dtSetClockTimeStamp")).asDateTime();
  rfCalendar_ = md.field(QStringLiteral("rfCalendar")).asInt();
  rfInningsState_ = md.field(QStringLiteral("rfInningsState")).asInt();
  blSummary_ = md.field(QStringLiteral("blSummary")).asFlag();
  model_.summary = blSummary_;

  // The top status bar.
  WorkingState& w = model_.work;
  w.home = md.field(QStringLiteral("Home")).asString();
  w.opposition = md.field(QStringLiteral("Opp")).asString();
  w.venue = md.field(QStringLiteral("Venue")).asString();
  w.startDate = timestampText(md.field(QStringLiteral("dtStartDate")));
  w.endDate = timestampText(md.field(QStringLiteral("dtEndDate")));
  model_.status[spMatch].text = QStringLiteral(" Match: ") + w.home + QStringLiteral(" V ") + w.opposition;
  model_.status[spVenue].text = QStringLiteral(" Played At: ") + w.venue;
  model_.status[spStartDate].text = QStringLiteral(" Start Date: ") + w.startDate;
  model_.status[spEndDate] = StatusText{QStringLiteral(" End Date: ") + w.endDate, PanelWidth::TextPlus20};

  // The innings of the match, positioned on this one.
  Dataset& inn = dm_.qryInnings;
  inn.close();
  inn.setParam(QStringLiteral("rfMatch"), md.field(QStringLiteral("rfMatch")));
  inn.open();
  inn.locate({QStringLiteral("rfInnings")}, {Value(rfInnings)});
  model_.caption = md.field(QStringLiteral("inInnings")).asString() + QStringLiteral(" of ") +
                   inn.field(QStringLiteral("txDescription")).asString();

  fillNames();
  if (blSummary_)
    computeSummary();
  else
    computeBallByBall(writeBack == 1);
  fillDuration();
  fillTimes();
}

void ScorecardEngine::fillNames() {
  WorkingState& w = model_.work;
  Query& bat = dm_.qryBatters;
  for (int r = 0; r < bat.recordCount(); ++r) {
    BattingRow b;
    const int key = bat.fieldAt(r, QStringLiteral("rfTeamPlayer")).asInt();
    b.rfTeamPlayer = QString::number(key);
    b.position = bat.fieldAt(r, QStringLiteral("inBattingPos")).asInt();
    b.name = bat.fieldAt(r, QStringLiteral("Batter")).asString();
    b.captain = bat.fieldAt(r, QStringLiteral("blCaptain")).asFlag();
    b.batsman = bat.fieldAt(r, QStringLiteral("inBattingPos")).asString() + QStringLiteral(". ") + b.name +
                (b.captain ? QStringLiteral(" \u00A9") : QString());
    if (!battingIndex_.contains(key)) battingIndex_.insert(key, static_cast<int>(model_.batting.size()));
    w.battingList << b.rfTeamPlayer;
    model_.batting.push_back(b);

    PlayerTimes t{bat.fieldAt(r, QStringLiteral("dtTimeIn")).asDateTime(), bat.fieldAt(r, QStringLiteral("dtTimeOut")).asDateTime()};
    if (heldTimes_.contains(key)) t = heldTimes_.value(key);
    times_.insert(key, t);
    timesByHand_.insert(key, (bat.fieldAt(r, QStringLiteral("blTimeInCorrected")).asFlag() ? kTimeInByHand : 0) |
                                 (bat.fieldAt(r, QStringLiteral("blTimeOutCorrected")).asFlag() ? kTimeOutByHand : 0));
    int flags = heldPlayerFlags_.value(key, 0);
    for (const Milestone& m : kBatsmanMilestones)
      if (bat.fieldAt(r, QString::fromLatin1(m.column)).asFlag()) flags |= m.bit;
    playerFlags_.insert(key, flags);
  }
  w.batting.assign(model_.batting.size(), BattingEntry{});

  Query& bowl = dm_.qryBowlers;
  for (int r = 0; r < bowl.recordCount(); ++r) {
    BowlingRow b;
    const int key = bowl.fieldAt(r, QStringLiteral("rfTeamPlayer")).asInt();
    b.rfTeamPlayer = QString::number(key);
    b.position = bowl.fieldAt(r, QStringLiteral("inBowlingPos")).asInt();
    b.name = bowl.fieldAt(r, QStringLiteral("Bowler")).asString();
    b.captain = bowl.fieldAt(r, QStringLiteral("blCaptain")).asFlag();
    b.bowler = bowl.fieldAt(r, QStringLiteral("inBowlingPos")).asString() + QStringLiteral(". ") + b.name +
               (b.captain ? QStringLiteral(" \u00A9") : QString());
    if (!bowlingIndex_.contains(key)) bowlingIndex_.insert(key, static_cast<int>(model_.bowling.size()));
    w.bowlingList << b.rfTeamPlayer;
    model_.bowling.push_back(b);
  }
  w.bowling.assign(model_.bowling.size(), BowlingEntry{});
}

QString ScorecardEngine::dismissalText(int code) const {
  const Query& d = dm_.qryDismissals;
  if (!d.isOpen()) return QString();
  for (int r = 0; r < d.recordCount(); ++r)
    if (d.fieldAt(r, QStringLiteral("rfDismissal")).asInt() == code) return d.fieldAt(r, QStringLiteral("txDescription")).asString();
  return QString();
}

QString ScorecardEngine::fielderText(int rfTeamPlayer) const {
  const Query& f = dm_.qryFielders;
  for (int r = 0; r < f.recordCount(); ++r) {
    if (f.fieldAt(r, QStringLiteral("rfTeamPlayer")).asInt() != rfTeamPlayer) continue;
    // Fielder is a plain name, not a caption: taken whole, so that initials with stops survive.
    return f.fieldAt(r, QStringLiteral("Fielder")).asString() +
           (f.fieldAt(r, QStringLiteral("blSubstitute")).asFlag() ? QStringLiteral("(Sub)") : QString());
  }
  return QString();
}

// ---------------------------------------------------------------------------------------------
void ScorecardEngine::computeBallByBall(bool writeBack) {
  WorkingState& w = model_.work;
  const int rfInnings = model_.rfInnings;
  const bool aus = model_.australian;
  const bool stampTimes = rfInningsState_ == 0;
  InningsTally tally(rules_, rfInnings);
  bool unknownPlayer = false;
  QString outOfRangeRow;  // what the first row holding a number no ball can says

  // Team penalties credited here from rows that are not this innings'.
  Query& ext = dm_.qryScoresEventsExt;
  ext.close();
  ext.setParam(QStringLiteral("rfInnings"), Value(rfInnings));
  ext.open();
  for (int r = 0; r < ext.recordCount(); ++r) {
    const int p = ext.fieldAt(r, QStringLiteral("inPenalty")).asInt();
    if (p <= 0) continue;
    tally.addPenaltyFromElsewhere(p);
    AppendAmount(w.extrasText[exPenalty], p);
  }

  Query& scores = dm_.qryScores;
  scores.close();
  scores.setParam(QStringLiteral("rfInnings"), Value(rfInnings));
  scores.open();

  int prevOver = 0;
  int lastStriker = -1;
  std::vector<std::vector<int>> overBowlers;  // per over entry, the bowlers in it
  std::vector<int> bowlerLastOver(w.bowling.size(), 0);
  for (int i = 0; i < scores.recordCount(); ++i) {
    const BallRow row = readScoresRow(scores, i, rfInnings);
    if (!w.hasRows) {
      w.hasRows = true;
      w.firstTimeStamp = row.dtTimeStamp;
      w.firstTimeOffset = row.ftTimeOffset;
    }
    const int s = battingIndex(row.rfTeamPlayer_Batter);
    const int n = battingIndex(row.rfTeamPlayer_NotOutBatter);
    const int b = bowlingIndex(row.rfTeamPlayer_Bowler);
    if ((row.rfTeamPlayer_Batter != 0 && s < 0) || (row.rfTeamPlayer_NotOutBatter != 0 && n < 0) ||
        (row.rfTeamPlayer_Bowler != 0 && b < 0))
      unknownPlayer = true;
    if (row.outOfRange && outOfRangeRow.isEmpty()) outOfRangeRow = outOfRangeRowMessage(row);
    w.nonStrikerPos = n;
    lastStriker = s;
    // A batsman who retired and came back shows no earlier dismissal.
    if (s >= 0) {
      w.batting[static_cast<size_t>(s)].howOut.clear();
      w.batting[static_cast<size_t>(s)].bowler.clear();
    }
    if (n >= 0) w.batting[static_cast<size_t>(n)].howOut.clear();

    const std::optional<TDateTime> when = dtMatchTime(clock_, row.dtTimeStamp, row.ftTimeOffset);
    if (stampTimes && when) {
      if (s >= 0 && tally.batsman(row.rfTeamPlayer_Batter).ballsFaced == 0) setTimeIn(row.rfTeamPlayer_Batter, *when);
      if (n >= 0 && tally.batsman(row.rfTeamPlayer_NotOutBatter).ballsFaced == 0)
        setTimeIn(row.rfTeamPlayer_NotOutBatter, *when);
    }

    tally.add(row);
    const RowRuns runs = rowRuns(row, rules_, rfInnings);

    if (row.inRuns > 0 && s >= 0) AppendAmount(w.batting[static_cast<size_t>(s)].runsAsScored, row.inRuns);

    if (row.rfDismissal != Dismissal::None) {
      const int outKey = dismissedBatsman(row);
      const int d = row.blNonStrikerOut ? n : s;
      const int o = row.blNonStrikerOut ? s : n;
      if (stampTimes && when && d >= 0) setTimeOut(outKey, *when);
      w.nonStrikerPos = o;
      if (d >= 0) {
        BattingEntry& e = w.batting[static_cast<size_t>(d)];
        e.howOut = dismissalText(row.rfDismissal);
        if (namesFielder(row.rfDismissal) && row.rfTeamPlayer_Fielder != 0) {
          if (isCaughtAndBowled(row))
            e.howOut += QStringLiteral(" and Bowled");
          else if (const QString fielder = fielderText(row.rfTeamPlayer_Fielder); !fielder.isEmpty())
            e.howOut += QStringLiteral(" by ") + fielder;
        }
        if (isDelivery(row) && isBowlerWicket(row))
          e.bowler = b >= 0 ? PlayerNameOf(model_.bowling[static_cast<size_t>(b)].bowler) : QString();
      }
      if (isWicket(row)) {
        if (d >= 0) w.batting[static_cast<size_t>(d)].runsAsScored += QStringLiteral(" >>");
        const FallOfWicket& f = tally.fallOfWickets().back();
        FallOfWicketColumn col;
        col.wicket = f.wicket;
        col.fallen = true;
        col.score = f.score;
        col.heading = scoreForText(f.score, f.wicket, aus);
        col.outgoing = d >= 0 ? PlayerNameOf(model_.batting[static_cast<size_t>(d)].batsman) : QString();
        if (o >= 0)
          col.notOut = PlayerNameOf(model_.batting[static_cast<size_t>(o)].batsman) + QStringLiteral("(") +
                       QString::number(f.notOutRuns) + QStringLiteral(")");
        model_.fallOfWickets.push_back(col);
      }
    }

    // The extras texts: one amount per row that had any.
    AppendAmount(w.extrasText[exWides], runs.wides);
    AppendAmount(w.extrasText[exNoBalls], runs.noBalls);
    if (runs.wides == 0 && runs.noBalls == 0) {
      AppendAmount(w.extrasText[exLegByes], runs.legByes);
      AppendAmount(w.extrasText[exByes], runs.byes);
    }
    if (row.blPenalty) AppendAmount(w.extrasText[exPenalty], 5);
    AppendAmount(w.extrasText[exPenalty], teamPenaltyFor(row, rfInnings));

    // Over entries follow the tally's overs: a new one whenever the over changes.
    const QString symbol = ballSymbol(row, rules_);
    const bool newOver = w.overList.empty() || row.rfOver != prevOver;
    const QString bowlerName = b >= 0 ? PlayerNameOf(model_.bowling[static_cast<size_t>(b)].bowler) : QString();
    if (newOver) {
      w.overList.push_back(OverEntry{row.rfOver, bowlerName, row.rfTeamPlayer_Bowler});
      overBowlers.push_back({row.rfTeamPlayer_Bowler});
    } else if (std::find(overBowlers.back().begin(), overBowlers.back().end(), row.rfTeamPlayer_Bowler) ==
               overBowlers.back().end()) {
      // A bowler changed within the over (one not in the bowling list has no name to add).
      if (!bowlerName.isEmpty()) w.overList.back().bowlerCell += QStringLiteral("/") + bowlerName;
      w.overList.back().rfBowler = 0;
      overBowlers.back().push_back(row.rfTeamPlayer_Bowler);
    }
    if (b >= 0) {
      const BowlerFigures bf = tally.bowler(row.rfTeamPlayer_Bowler);
      const QString figures = figuresText(bf.wickets, bf.runs, aus);
      QStringList& list = w.bowling[static_cast<size_t>(b)].overList;
      // The over of his last text, kept beside the list rather than read back out of it.
      int& lastOver = bowlerLastOver[static_cast<size_t>(b)];
      if (!list.isEmpty() && lastOver == row.rfOver) {
        QString& last = list.last();
        last.truncate(last.indexOf(QLatin1String(" [")));
        last += u' ' + symbol + QStringLiteral(" [") + figures;
      } else {
        list << QString::number(row.rfOver) + u'|' + symbol + QStringLiteral(" [") + figures;
        lastOver = row.rfOver;
      }
    }

    w.lastTimeStamp = row.dtTimeStamp;
    w.lastTimeOffset = row.ftTimeOffset;
    w.lastBall = row.rfBall;
    prevOver = row.rfOver;
  }
  if (unknownPlayer) message(CardMessage::Kind::Information, kUnknownPlayers);
  if (!outOfRangeRow.isEmpty()) message(CardMessage::Kind::Information, outOfRangeRow);

  // Total row and batting rows.
  const int wickets = tally.wickets();
  const int total = tally.total();
  model_.total.wickets = wickets;
  model_.total.runs = total;
  model_.total.text = totalWicketsText(wickets, rules_.inMaxPlayer, aus);
  // A striker still in when the last row was a wide he did not face counts as at the crease.
  const int strikerIn = (!w.hasRows || lastStriker < 0 || !w.batting[static_cast<size_t>(lastStriker)].howOut.isEmpty())
                            ? -1
                            : lastStriker;
  QString congratulation;
  battingRows(tally, strikerIn, congratulation);

  const ExtrasFigures& x = tally.extras();
  const int extrasTotals[exCount] = {x.byes, x.legByes, x.wides, x.noBalls, x.penalty};
  for (int k = 0; k < exCount; ++k) {
    w.extrasTotal[k] = extrasTotals[k];
    model_.extras[k].total = extrasTotals[k];
    model_.extras[k].text = w.extrasText[k];
  }
  model_.filled = true;

  if (writeBack) {
    writeInnings(QStringLiteral("inScore"), Value(total));
    writeInnings(QStringLiteral("inWickets"), Value(wickets));
  }

  // The innings' balls: six per completed over, else its legal deliveries.
  const int legalBalls = tally.balls();
  w.legalBalls = legalBalls;

  // Lead or deficit, required rate and projections.
  model_.status[spLead] = StatusText{QString(), PanelWidth::TextPlus20};
  model_.status[spRequiredRate] = StatusText{QString(), PanelWidth::TextPlus20OrZero};
  model_.status[spProjected] = StatusText{};
  model_.status[spDls] = StatusText{QString(), PanelWidth::TextPlus20OrZero};

  // Over limits: at most one warning.
  if (static_cast<int>(w.overList.size()) > rules_.inMaxOvers) {
    message(CardMessage::Kind::Information, kMaxOversExceeded);
  } else {
    for (const BowlingEntry& e : w.bowling) {
      if (e.overList.size() > rules_.inMaxOversPerBowler) {
        message(CardMessage::Kind::Information, kBowlerOversExceeded);
        break;
      }
    }
  }

  // Overs table.
  const std::vector<OverFigures>& overs = tally.overs();
  for (size_t k = 0; k < overs.size() && k < w.overList.size(); ++k) {
    OverRow o;
    o.over = static_cast<int>(k) + 1;
    o.runs = overs[k].runs;
    o.bowler = w.overList[k].bowlerCell;
    o.score = scoreSlashText(overs[k].totalAtEnd, overs[k].wicketsAtEnd, aus);
    model_.overs.push_back(o);
  }

  // Bowling analysis.
  for (size_t r = 0; r < model_.bowling.size(); ++r) {
    BowlingRow& row = model_.bowling[r];
    const BowlerFigures bf = tally.bowler(row.rfTeamPlayer.toInt());
    for (const QString& text : w.bowling[r].overList)
      row.overCells << text.section(u'|', 1).left(kOverCellWidth) + u']';
    row.balls = bf.balls();
    row.runsConceded = bf.runs;
    row.wicketCount = bf.wickets;
    if (bf.balls() > 0 || bf.runs > 0) {
      row.bowled = true;
      row.over = oversText(bf.balls());
      row.maidens = QString::number(bf.maidens);
      row.wides = QString::number(bf.wides);
      row.noBalls = QString::number(bf.noBalls);
      row.wickets = QString::number(bf.wickets);
      row.runs = QString::number(bf.runs);
      if (bf.balls() > 0) row.economy = formatFixed2(static_cast<double>(bf.runs) / bf.balls() * 6.0);
    }
  }

  // Run rate.
  w.runRate = legalBalls > 0 ? formatFixed2(total * 6.0 / legalBalls) : QString();
  model_.status[spRunRate].text = QStringLiteral(" Run Rate: ") + w.runRate;

  leadAndTargets({static_cast<int>(model_.batting.size()), wickets, total, legalBalls, false, tally.retiredAway()},
                 congratulation);

  if (!congratulation.isEmpty()) {
    model_.congratulation = congratulation;
    model_.messages << CardMessage{CardMessage::Kind::Congratulations, congratulation};
    if (!quiet_) {
      recordCongratulation(congratulation);
      if (onCongratulate) onCongratulate(congratulation);
    }
  }
}

void ScorecardEngine::battingRows(const InningsTally& tally, int strikerIn, QString& congratulation) {
  WorkingState& w = model_.work;
  for (size_t i = 0; i < model_.batting.size(); ++i) {
    BattingRow& row = model_.batting[i];
    const BattingEntry& e = w.batting[i];
    const int key = row.rfTeamPlayer.toInt();
    const BatsmanFigures f = tally.batsman(key);
    row.runs = f.runs;
    row.balls = f.ballsFaced;
    const bool atCrease = static_cast<int>(i) == w.nonStrikerPos || static_cast<int>(i) == strikerIn;
    if (f.ballsFaced > 0 || !e.howOut.isEmpty() || atCrease) {
      row.batted = true;
      row.ballsFaced = QString::number(f.ballsFaced);
      row.total = QString::number(f.runs);
      if (f.ballsFaced > 0) row.sr = formatFixed2(f.runs * 100.0 / f.ballsFaced);
    }
    row.runsAsScored = e.runsAsScored;
    row.howOut = e.howOut;
    if (row.howOut.isEmpty() && (f.ballsFaced > 0 || atCrease)) row.howOut = QStringLiteral("Not Out");
    row.bowler = e.bowler;

    for (const Milestone& m : kBatsmanMilestones) {
      if (f.runs < m.from || f.runs > m.to) continue;
      if (playerFlags_.value(key) & m.bit) break;
      playerFlags_[key] |= m.bit;
      writeTeamPlayer(key, QString::fromLatin1(m.column), Value(1), false);
      if (holdWrites_) heldPlayerFlags_[key] |= m.bit;
      congratulation = QStringLiteral("Congratulations ") + PlayerNameOf(row.batsman) + QStringLiteral(" on ") +
                       QString::number(m.from) + QStringLiteral(" runs in ") + QString::number(f.ballsFaced) +
                       QStringLiteral(" balls");
      break;
    }
  }
  // So that it holds the new flags and times; rows this refresh did not change need no new read.
  const bool changed = std::any_of(model_.writes.cbegin(), model_.writes.cend(), [](const CardWrite& cw) {
    return cw.table == QLatin1String("TEAMPLAYER") && !cw.held && !cw.failed;
  });
  if (changed) dm_.qryBatters.reopen();
}

void ScorecardEngine::leadAndTargets(InningsProgress progress, QString& congratulation) {
  const int total = progress.total;
  const int legalBalls = progress.balls;
  Dataset& inn = dm_.qryInnings;
  const int rfInnings = model_.rfInnings;
  const QHash<QString, Value> held = heldInnings_.value(rfInnings);
  int thisRow = -1;
  for (int r = 0; r < inn.recordCount(); ++r)
    if (inn.fieldAt(r, QStringLiteral("rfInnings")).asInt() == rfInnings) thisRow = r;
  const QString clubName = thisRow >= 0 ? inn.fieldAt(thisRow, QStringLiteral("txDescription")).asString() : QString();

  // The innings compared: the match's own, or the super overs of this one's round.
  int firstTwo[2] = {-1, -2};  // their totals, when known
  for (int r = 0; r < inn.recordCount(); ++r) {
    const int number = inn.fieldAt(r, QStringLiteral("inInnings")).asInt();
    const Value score = inn.fieldAt(r, QStringLiteral("inScore"));
    if ((number == 1 || number == 2) && !score.isNull()) firstTwo[number - 1] = score.asInt();
  }
  const bool level = firstTwo[0] == firstTwo[1] && firstTwo[0] > 0;
  auto roundOf = [&](int r) { return inningsRound(rules_, inn.fieldAt(r, QStringLiteral("inInnings")).asInt(), level); };
  const int round = thisRow >= 0 ? roundOf(thisRow) : 0;
  const bool superOver = thisRow >= 0 && isSuperOver(rules_, inn.fieldAt(thisRow, QStringLiteral("inInnings")).asInt(), level);
  std::vector<int> rows;
  for (int r = 0; r < inn.recordCount(); ++r)
    if (roundOf(r) == round) rows.push_back(r);
  std::vector<InningsScore> scores;
  for (int r : rows)
    scores.push_back({inn.fieldAt(r, QStringLiteral("rfInnings")).asInt(), inn.fieldAt(r, QStringLiteral("rfClub")),
                      inn.fieldAt(r, QStringLiteral("inScore")).asInt(), inn.fieldAt(r, QStringLiteral("inTargetScore")).asInt(),
                      inn.fieldAt(r, QStringLiteral("inTargetOvers")).asInt()});
  std::optional<int> heldScore;
  if (thisRow >= 0 && held.contains(QStringLiteral("INSCORE"))) heldScore = held.value(QStringLiteral("INSCORE")).asInt();
  MatchStanding standing = StandingOf(scores, rfInnings, heldScore);
  const int ours = standing.ours;
  int theirs = standing.theirs;
  int chaseBalls = 0;  // the chase's length when the rain rule revised it
  // The rain rule: the chase's target is the par score of its revised overs, kept in the
  // innings' target fields as the scorer would have typed them.
  const DlsState dls = rules_.blLimitedOvers ? ReadDlsState(dm_, dm_.qryMatchDetails.field(QStringLiteral("rfMatch")).asInt())
                                             : DlsState{};
  DlsTarget dlsTarget;
  const bool dlsApplies = DlsTargetOf(dls, dlsTarget);
  // The result by the par score, once the chase under the rule is over.
  auto dlsResult = [&] {
    const QString defending = clubName == model_.work.home ? model_.work.opposition : model_.work.home;
    const int inHand = std::max(0, rules_.inMaxPlayer - 1 - model_.total.wickets);
    model_.dls.result = DlsResultText(clubName, defending, total, dlsTarget.scoreToPass, inHand);
    model_.dls.parNow = -1;
    model_.status[spDls].text = model_.dls.result;
  };
  if (dls.applies && !dls.problem.isEmpty()) {
    model_.status[spDls].text = QStringLiteral("DLS: ") + dls.problem;
  } else if (dlsApplies && ApplyRainRule(dls, dlsTarget, rfInnings, standing)) {
    theirs = standing.theirs;
    chaseBalls = standing.chaseBalls;
    writeInnings(QStringLiteral("inTargetScore"), Value(dlsTarget.scoreToPass));
    writeInnings(QStringLiteral("inTargetOvers"), Value(dlsTarget.overs));
    model_.dls.target = dlsTarget.scoreToPass + 1;
    model_.dls.overs = oversText(chaseBalls);
    if (dls.innings2Ended) {
      dlsResult();
    } else {
      model_.dls.parNow = DlsParAt(dls.match, legalBalls, std::min(model_.total.wickets, 9));
      model_.status[spDls].text = QStringLiteral("DLS par: %1; target %2 in %3 overs")
                                      .arg(model_.dls.parNow)
                                      .arg(model_.dls.target)
                                      .arg(model_.dls.overs);
    }
  } else if (dlsApplies && rfInnings == dls.rfInnings1 && dls.innings1Revised) {
    model_.dls.target = dlsTarget.scoreToPass + 1;
    model_.dls.overs = oversText(dlsTarget.balls);
    model_.status[spDls].text =
        QStringLiteral("DLS: revised target %1 in %2 overs").arg(model_.dls.target).arg(model_.dls.overs);
  }
  const int lead = ours - theirs;
  QString leadText;
  if (lead >= 2)
    leadText = clubName + QStringLiteral(" leads by ") + QString::number(lead) + QStringLiteral(" runs");
  else if (lead == 1)
    leadText = clubName + QStringLiteral(" leads by 1 run");
  else if (lead == -1)
    leadText = clubName + QStringLiteral(" trails by 1 run");
  else if (lead <= -2)
    leadText = clubName + QStringLiteral(" trails by ") + QString::number(-lead) + QStringLiteral(" runs");
  else if (ours > 0 || theirs > 0)
    leadText = QStringLiteral("Scores are level");
  model_.status[spLead].text = leadText;

  // Required rate and projections: the last innings of a limited-overs match only, while it is
  // still being played (the ball window's own rule of the end of an innings, or a state stored).
  const bool lastInnings = inn.recordCount() > 0 && inn.fieldAt(inn.recordCount() - 1, QStringLiteral("rfInnings")).asInt() == rfInnings;
  if (lastInnings && rules_.blLimitedOvers) {
    progress.superOver = superOver;
    const int remaining = InningsBallsOf(rules_, standing, superOver) - legalBalls;
    const bool chasing = standing.lastInnings && IsChase(rules_, standing.inningsCount);
    const bool closed = thisRow >= 0 && inn.fieldAt(thisRow, QStringLiteral("rfInningsState")).asInt() > 0;
    const bool over = closed || remaining <= 0 || InningsEndOf(rules_, progress, standing, false).over();
    // A chase under the rain rule ended otherwise than by the weather (all out, its revised overs
    // bowled, the target reached): the result is the par score's too.
    if (over && dlsApplies && rfInnings == dls.rfInnings2 && model_.dls.result.isEmpty()) dlsResult();
    if (!over) {
      if (lead < 0 && chasing) {
        const int needed = 1 - lead;
        model_.status[spRequiredRate].text = QStringLiteral("Required run rate: ") +
                                             formatFixed2(needed * 6.0 / remaining) + QStringLiteral(" (") +
                                             QString::number(needed) + QStringLiteral(" runs from ") +
                                             QString::number(remaining) + QStringLiteral(" balls)");
      }
      if (!superOver) {
        const double v = legalBalls > 0 ? total * 6.0 / legalBalls : 0.0;
        const int whole = roundHalfEven(v);
        QStringList entries;
        for (const double rate : {v, whole + 1.0, whole + 2.0, whole + 3.0})
          entries << formatFixed2(rate) + QStringLiteral("/Over: ") + QString::number(ProjectTotal(total, remaining, rate));
        model_.status[spProjected].text = QStringLiteral("Projected scores: ") + entries.join(QStringLiteral(";  "));
      }
    }
  }

  // The team's milestone on the total.
  for (const Milestone& m : kTeamMilestones) {
    if (total < m.from || total > m.to) continue;
    const QString column = QString::fromLatin1(m.column).toUpper();
    const bool set = held.contains(column) ? held.value(column).asFlag()
                                           : (thisRow >= 0 && inn.fieldAt(thisRow, column).asFlag());
    if (set) break;
    writeInnings(QString::fromLatin1(m.column), Value(1));
    congratulation += congratulation.isEmpty() ? QStringLiteral("Congratulations ") : QStringLiteral(" And ");
    congratulation += clubName + QStringLiteral(" on ") + QString::number(m.from) + QStringLiteral(" runs in ") +
                      QString::number(legalBalls) + QStringLiteral(" balls");
    break;
  }
}

// ---------------------------------------------------------------------------------------------
void ScorecardEngine::computeSummary() {
  const bool aus = model_.australian;
  Query& bat = dm_.qryBatters;
  bat.reopen();
  int battingTotal = 0;
  auto bowlerNameOf = [&](int key) {
    const int b = bowlingIndex(key);
    return b >= 0 ? model_.bowling[static_cast<size_t>(b)].name : QString();
  };
  for (int r = 0; r < bat.recordCount(); ++r) {
    const int key = bat.fieldAt(r, QStringLiteral("rfTeamPlayer")).asInt();
    const int i = battingIndex(key);
    if (i < 0 || isBlankTime(bat.fieldAt(r, QStringLiteral("dtTimeIn_Summary")))) continue;
    BattingRow& row = model_.batting[static_cast<size_t>(i)];
    row.batted = true;
    row.balls = bat.fieldAt(r, QStringLiteral("inBallsFaced")).asInt();
    row.runs = bat.fieldAt(r, QStringLiteral("inRunsScored")).asInt();
    row.ballsFaced = QString::number(row.balls);
    row.total = QString::number(row.runs);
    if (row.balls > 0) row.sr = formatFixed2(row.runs * 100.0 / row.balls);
    battingTotal += row.runs;
    const int code = bat.fieldAt(r, QStringLiteral("rfDismissal")).asInt();
    if (code != Dismissal::None) {
      const int fielder = bat.fieldAt(r, QStringLiteral("rfTeamPlayer_Fielder")).asInt();
      const int bowler = bat.fieldAt(r, QStringLiteral("rfTeamPlayer_Bowler")).asInt();
      row.howOut = dismissalText(code);
      if (namesFielder(code) && fielder != 0) {
        if (code == Dismissal::Caught && fielder == bowler)
          row.howOut += QStringLiteral(" and Bowled");
        else if (const QString name = fielderText(fielder); !name.isEmpty())
          row.howOut += QStringLiteral(" by ") + name;
      }
      row.bowler = bowlerNameOf(bowler);
    } else {
      row.howOut = QStringLiteral("Not Out");
    }
  }

  Dataset& inn = dm_.qryInnings;
  const int amounts[exCount] = {inn.field(QStringLiteral("inByes")).asInt(), inn.field(QStringLiteral("inLegByes")).asInt(),
                                inn.field(QStringLiteral("inWides")).asInt(), inn.field(QStringLiteral("inNoBalls")).asInt(),
                                inn.field(QStringLiteral("inPenalties")).asInt()};
  int extras = 0;
  for (int k = 0; k < exCount; ++k) {
    model_.extras[k].total = amounts[k];
    model_.work.extrasTotal[k] = amounts[k];
    extras += amounts[k];
  }
  model_.total.runs = battingTotal + extras;
  model_.filled = true;

  // Fall of wickets, in the order of the wickets.
  std::vector<int> bowlerWickets(model_.bowling.size(), 0);
  int wickets = 0;
  try {
    dm_.SetBattersOrderByWicket(true);
    bat.reopen();
    for (int r = 0; r < bat.recordCount(); ++r) {
      const int code = bat.fieldAt(r, QStringLiteral("rfDismissal")).asInt();
      if (!isWicketCode(code)) continue;
      ++wickets;
      FallOfWicketColumn col;
      col.wicket = wickets;
      col.fallen = true;
      col.score = bat.fieldAt(r, QStringLiteral("inFOW")).asInt();
      col.heading = scoreForText(col.score, wickets, aus);
      col.outgoing = bat.fieldAt(r, QStringLiteral("Batter")).asString();
      const Value partner = bat.fieldAt(r, QStringLiteral("rfTeamPlayer_NotOut_Batter"));
      if (!partner.isNull() && partner.asInt() != 0) {
        Query& name = dm_.qryGetPlayerName;
        name.close();
        name.setParam(QStringLiteral("rfTeamPlayer"), partner);
        name.open();
        col.notOut = name.field(QStringLiteral("PlayerName")).asString() + QStringLiteral("(") +
                     QString::number(bat.fieldAt(r, QStringLiteral("inRunsScored_NotOut_Batter")).asInt()) +
                     QStringLiteral(")");
      }
      model_.fallOfWickets.push_back(col);
      if (isBowlerWicketCode(code)) {
        const int b = bowlingIndex(bat.fieldAt(r, QStringLiteral("rfTeamPlayer_Bowler")).asInt());
        if (b >= 0) ++bowlerWickets[static_cast<size_t>(b)];
      }
    }
  } catch (const DatabaseError&) {
    dm_.SetBattersOrderByWicket(false);
    bat.reopen();
    throw;
  }
  dm_.SetBattersOrderByWicket(false);
  bat.reopen();
  model_.total.wickets = wickets;
  model_.total.text = totalWicketsText(wickets, rules_.inMaxPlayer, aus);

  // Bowling rows.
  Query& bowl = dm_.qryBowlers;
  bowl.reopen();
  int inningsBalls = 0;
  for (int r = 0; r < bowl.recordCount(); ++r) {
    const int b = bowlingIndex(bowl.fieldAt(r, QStringLiteral("rfTeamPlayer")).asInt());
    const Value overs = bowl.fieldAt(r, QStringLiteral("ftOvers"));
    if (b < 0 || overs.isNull()) continue;
    BowlingRow& row = model_.bowling[static_cast<size_t>(b)];
    const double ft = overs.asDouble();
    const int runs = bowl.fieldAt(r, QStringLiteral("inRuns")).asInt();
    const int balls = ballsOfOvers(ft);
    row.bowled = true;
    row.over = formatUpTo1(ft);
    row.maidens = QString::number(bowl.fieldAt(r, QStringLiteral("inMaidens")).asInt());
    row.wides = QString::number(bowl.fieldAt(r, QStringLiteral("inWides")).asInt());
    row.noBalls = QString::number(bowl.fieldAt(r, QStringLiteral("inNoBalls")).asInt());
    row.wicketCount = bowlerWickets[static_cast<size_t>(b)];
    row.wickets = QString::number(row.wicketCount);
    row.runsConceded = runs;
    row.runs = QString::number(runs);
    row.balls = balls;
    inningsBalls += balls;
    if (balls > 0) row.economy = formatFixed2(static_cast<double>(runs) / balls * 6.0);
  }
  model_.work.legalBalls = inningsBalls;
  model_.work.runRate = inningsBalls > 0 ? formatFixed2(model_.total.runs * 6.0 / inningsBalls) : QString();
  model_.status[spRunRate].text = QStringLiteral(" Run Rate: ") + model_.work.runRate;
}

// ---------------------------------------------------------------------------------------------
void ScorecardEngine::fillDuration() {
  WorkingState& w = model_.work;
  try {
    QString text;
    if (blSummary_) {
      const TDateTime end = dm_.qryMatchDetails.field(QStringLiteral("dtInningsEnd")).asDateTime();
      if (end != 0.0 && clock_.dtInningsTimeStamp != 0.0)
        text = inningsDurationText(PlayingMinutes(calendars_, rfCalendar_, clock_.dtInningsTimeStamp, end), true);
    } else if (w.hasRows) {
      text = ballByBallDurationText(calendars_, rfCalendar_, clock_, ClockStamp{w.firstTimeStamp, w.firstTimeOffset},
                                    ClockStamp{w.lastTimeStamp, w.lastTimeOffset});
    }
    if (!text.isEmpty()) {
      w.duration = text;
      model_.status[spDuration] = StatusText{QStringLiteral(" Duration: ") + text, PanelWidth::TextPlus20};
    }
  } catch (const CalendarError& e) {
    // The card is complete without it; the times below leave their minutes empty.
    message(CardMessage::Kind::Error, e.message());
  }
}

void ScorecardEngine::fillTimes() {
  const WorkingState& w = model_.work;
  std::optional<TDateTime> end;
  const Query& bat = dm_.qryBatters;
  if (blSummary_) {
    const TDateTime e = dm_.qryMatchDetails.field(QStringLiteral("dtInningsEnd")).asDateTime();
    if (e != 0.0) end = e;
  } else if (w.hasRows && w.lastTimeStamp != 0.0) {
    end = matchTime(clock_, w.lastTimeStamp, w.lastTimeOffset);
  }
  for (int r = 0; r < bat.recordCount(); ++r) {
    const int key = bat.fieldAt(r, QStringLiteral("rfTeamPlayer")).asInt();
    const int i = battingIndex(key);
    if (i < 0) continue;
    PlayerTimes t;
    if (blSummary_) {
      t.timeIn = bat.fieldAt(r, QStringLiteral("dtTimeIn_Summary")).asDateTime();
      t.timeOut = bat.fieldAt(r, QStringLiteral("dtTimeOut_Summary")).asDateTime();
    } else {
      t = times_.value(key);
    }
    const BatsmanTimeCells cells = batsmanTimeCells(calendars_, rfCalendar_, t.timeIn, t.timeOut, end);
    BattingRow& row = model_.batting[static_cast<size_t>(i)];
    row.in = cells.in;
    row.out = cells.out;
    row.mins = cells.mins;
  }
}

// ---------------------------------------------------------------------------------------------
void ScorecardEngine::addWrite(CardWrite write) { model_.writes << write; }

bool ScorecardEngine::saveNow(Dataset& ds, CardWrite& write) {
  try {
    QuietUpdates quiet(ds);
    dm_.SaveRows({&ds});
    return true;
  } catch (const DatabaseError& e) {
    write.failed = true;
    write.failure = e.message();
  } catch (const std::exception& e) {
    write.failed = true;
    write.failure = QString::fromUtf8(e.what());
  }
  return false;
}

void ScorecardEngine::setTimeIn(int rfTeamPlayer, TDateTime when) {
  PlayerTimes& t = times_[rfTeamPlayer];
  if (t.timeIn != 0.0) return;
  t.timeIn = when;
  if (holdWrites_) heldTimes_[rfTeamPlayer] = t;
  writeTeamPlayer(rfTeamPlayer, QStringLiteral("dtTimeIn"), Value::dateTime(when), true);
}

void ScorecardEngine::setTimeOut(int rfTeamPlayer, TDateTime when) {
  PlayerTimes& t = times_[rfTeamPlayer];
  if (t.timeOut != 0.0) return;
  t.timeOut = when;
  if (holdWrites_) heldTimes_[rfTeamPlayer] = t;
  writeTeamPlayer(rfTeamPlayer, QStringLiteral("dtTimeOut"), Value::dateTime(when), true);
}

void ScorecardEngine::writeTeamPlayer(int rfTeamPlayer, const QString& column, const Value& value, bool onlyWhenEmpty) {
  CardWrite write{QStringLiteral("TEAMPLAYER"), rfTeamPlayer, column, value};
  if (holdWrites_) {
    write.held = true;
    addWrite(write);
    return;
  }
  Dataset& tp = dm_.qryTeamPlayer;
  try {
    tp.close();
    tp.setParam(QStringLiteral("rfTeamPlayer"), Value(rfTeamPlayer));
    tp.open();
    if (tp.isEmpty()) return;
    if (onlyWhenEmpty && !isBlankTime(tp.field(column))) return;
    tp.edit();
    tp.setField(column, value);
  } catch (const DatabaseError& e) {
    write.failed = true;
    write.failure = e.message();
    addWrite(write);
    return;
  }
  saveNow(tp, write);
  addWrite(write);
}

void ScorecardEngine::writeInnings(const QString& column, const Value& value) {
  const int rfInnings = model_.rfInnings;
  CardWrite write{QStringLiteral("INNINGS"), rfInnings, column, value};
  Dataset& inn = dm_.qryInnings;
  // A value the innings already holds is no write (a finished innings stays untouched).
  const QHash<QString, Value> held = heldInnings_.value(rfInnings);
  const QString upper = column.toUpper();
  if (held.contains(upper)) {
    if (held.value(upper) == value) return;
  } else {
    for (int r = 0; r < inn.recordCount(); ++r)
      if (inn.fieldAt(r, QStringLiteral("rfInnings")).asInt() == rfInnings && inn.fieldAt(r, column) == value) return;
  }
  if (holdWrites_) {
    write.held = true;
    heldInnings_[rfInnings].insert(column.toUpper(), value);
    addWrite(write);
    return;
  }
  try {
    if (!inn.locate({QStringLiteral("rfInnings")}, {Value(rfInnings)})) return;
    inn.edit();
    inn.setField(column, value);
  } catch (const DatabaseError& e) {
    write.failed = true;
    write.failure = e.message();
    addWrite(write);
    return;
  }
  saveNow(inn, write);
  addWrite(write);
}

void ScorecardEngine::recordCongratulation(const QString& message) {
  const WorkingState& w = model_.work;
  const std::optional<TDateTime> when =
      w.hasRows && w.lastTimeStamp != 0.0 ? std::optional<TDateTime>(matchTime(clock_, w.lastTimeStamp, w.lastTimeOffset))
                                          : std::nullopt;
  const Value stamp = when ? Value::dateTime(*when) : Value();
  const Value ball = w.lastBall > 0 ? Value(w.lastBall) : Value();
  const QString note = message.left(kNoteWidth);

  if (holdWrites_) {
    Query& ev = dm_.qryEvent;
    ev.close();
    ev.open();
    if (!heldEventKind_ && !ev.locate({QStringLiteral("txBrief")}, {Value(kEventBrief)})) {
      heldEventKind_ = true;
      addWrite(CardWrite{QStringLiteral("EVENT"), 0, QStringLiteral("*"), Value(kEventBrief), true});
    }
    addWrite(CardWrite{QStringLiteral("INNINGSBALLEVENT"), 0, QStringLiteral("*"), Value(note), true});
    return;
  }

  Dataset& ev = dm_.qryEvent;
  int rfEvent = 0;
  CardWrite kind{QStringLiteral("EVENT"), 0, QStringLiteral("*"), Value(kEventBrief)};
  try {
    ev.close();
    ev.open();
    if (ev.locate({QStringLiteral("txBrief")}, {Value(kEventBrief)})) {
      rfEvent = ev.field(QStringLiteral("rfEvent")).asInt();
    } else {
      rfEvent = dm_.NextID(QStringLiteral("EVENT"));
      kind.key = rfEvent;
      ev.append();
      ev.setField(QStringLiteral("rfEvent"), Value(rfEvent));
      ev.setField(QStringLiteral("txBrief"), Value(kEventBrief));
      ev.setField(QStringLiteral("txDescription"), Value(kEventBrief));
      const bool saved = saveNow(ev, kind);
      addWrite(kind);
      if (!saved) return;
    }
  } catch (const DatabaseError& e) {
    kind.failed = true;
    kind.failure = e.message();
    addWrite(kind);
    try {
      ev.cancelUpdates();
      dm_.dbCricket.rollbackRetaining();
    } catch (...) {
    }
    return;
  }

  Dataset& notes = dm_.qryInningsBallEvent;
  CardWrite write{QStringLiteral("INNINGSBALLEVENT"), 0, QStringLiteral("*"), Value(note)};
  try {
    notes.close();
    notes.setParam(QStringLiteral("rfInnings"), Value(model_.rfInnings));
    notes.open();
    write.key = dm_.NextID(QStringLiteral("INNINGSBALLEVENT"));
    notes.append();
    notes.setField(QStringLiteral("rfInningsBallEvent"), Value(write.key));
    notes.setField(QStringLiteral("rfEvent"), Value(rfEvent));
    notes.setField(QStringLiteral("rfBall"), ball);
    notes.setField(QStringLiteral("rfInnings"), Value(model_.rfInnings));
    notes.setField(QStringLiteral("txLongDescription"), Value(note));
    notes.setField(QStringLiteral("dtTimeStamp"), stamp);
  } catch (const DatabaseError& e) {
    write.failed = true;
    write.failure = e.message();
    addWrite(write);
    try {
      notes.cancelUpdates();
      dm_.dbCricket.rollbackRetaining();
    } catch (...) {
    }
    return;
  }
  saveNow(notes, write);
  addWrite(write);
}

void ScorecardEngine::ResetBatsmenTimes() {
  for (const QString& k : model_.work.battingList) {
    const int key = k.toInt();
    // A time the scorer set by hand stays; only the card's own stamps are cleared.
    if (holdWrites_) {
      const int byHand = timesByHand_.value(key, 0);
      PlayerTimes& held = heldTimes_[key];
      const PlayerTimes was = times_.value(key);
      held.timeIn = (byHand & kTimeInByHand) ? was.timeIn : 0;
      held.timeOut = (byHand & kTimeOutByHand) ? was.timeOut : 0;
      if (!(byHand & kTimeInByHand))
        addWrite(CardWrite{QStringLiteral("TEAMPLAYER"), key, QStringLiteral("dtTimeIn"), Value(), true});
      if (!(byHand & kTimeOutByHand))
        addWrite(CardWrite{QStringLiteral("TEAMPLAYER"), key, QStringLiteral("dtTimeOut"), Value(), true});
      continue;
    }
    CardWrite write{QStringLiteral("TEAMPLAYER"), key, QStringLiteral("dtTimeIn"), Value()};
    Dataset& tp = dm_.qryTeamPlayer;
    try {
      tp.close();
      tp.setParam(QStringLiteral("rfTeamPlayer"), Value(key));
      tp.open();
      if (tp.isEmpty()) continue;
      const bool inByHand = tp.field(QStringLiteral("blTimeInCorrected")).asFlag();
      const bool outByHand = tp.field(QStringLiteral("blTimeOutCorrected")).asFlag();
      if (inByHand && outByHand) continue;
      if (inByHand) write.column = QStringLiteral("dtTimeOut");
      tp.edit();
      if (!inByHand) tp.setField(QStringLiteral("dtTimeIn"), Value());
      if (!outByHand) tp.setField(QStringLiteral("dtTimeOut"), Value());
    } catch (const DatabaseError& e) {
      write.failed = true;
      write.failure = e.message();
      addWrite(write);
      continue;
    }
    saveNow(tp, write);
    addWrite(write);
  }
}

}  // namespace th
