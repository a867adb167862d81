#include "scoring/BallEntry.h"

#include "data/InningsHolds.h"

#include <algorithm>

#include "data/Preferences.h"
#include "data/dmCricket.h"
#include "scoring/Overs.h"

namespace th {

const QString kTeamPenaltyNoEdit = QStringLiteral("There are Team Penalties recorded on this Ball - Cannot Edit");
const QString kOnlyLastOverBall = QStringLiteral("Only the Last Over can be deleted");
const QString kDeleteBallQuestion = QStringLiteral("Delete this Ball? ");
const QString kOverDeleted = QStringLiteral("Over has been Deleted - Please select next Over");
const QString kMoveDismissedHere = QStringLiteral("A batsman has been dismissed on this row - Cannot perform Move operation");
const QString kMoveDismissedPrevious =
    QStringLiteral("A batsman has been dismissed on the previous row - Cannot perform Move operation");
const QString kMoveDismissedNext = QStringLiteral("A batsman has been dismissed on the next row - Cannot perform Move operation");
const QString kOverReminder = QStringLiteral("A legitimate Over has been bowled - Please start a new Over");
const QString kChangeBowlerQuestion = QStringLiteral("Change Bowler because of injury to current Bowler?");

namespace {

const QString kClockRowSql = QStringLiteral(
    "select I.rfInnings, I.blStopClock, I.blSetClock, I.dtSetClockTimeStamp, I.dtComputerTimeStamp,\n"
    "  I.dtInningsTimeStamp from Innings I where I.rfInnings = :rfInnings");
const UpdateSql kClockRowUpdate{
    QString(),
    QStringLiteral("update Innings set blStopClock = :blStopClock, blSetClock = :blSetClock where rfInnings = :OLD_rfInnings"),
    QString(), QString()};

// Both batsmen of every row of the innings.
const QString kBattedSql = QStringLiteral(
    "select B.rfTeamPlayer_Batter, B.rfTeamPlayer_NotOutBatter from Ball B join Over O on O.rfOver = B.rfOver\n"
    "where O.rfInnings = :rfInnings");

QString s(const char* name) { return QString::fromLatin1(name); }

BallRow rowOf(const Query& q) {
  auto f = [&q](const char* n) { return q.field(s(n)); };
  BallRow b;
  b.rfBall = f("rfBall").asInt();
  b.rfOver = f("rfOver").asInt();
  b.inBallNo = f("inBallNo").asInt();
  b.rfTeamPlayer_Batter = f("rfTeamPlayer_Batter").asInt();
  b.rfTeamPlayer_NotOutBatter = f("rfTeamPlayer_NotOutBatter").asInt();
  b.rfTeamPlayer_Bowler = f("rfTeamPlayer_Bowler").asInt();
  b.rfTeamPlayer_Fielder = f("rfTeamPlayer_Fielder").asInt();
  b.rfDismissal = f("rfDismissal").asInt();
  b.inRuns = f("inRuns").asInt();
  b.inByes = f("inByes").asInt();
  b.inLegBye = f("inLegBye").asInt();
  b.inWide = f("inWide").asInt();
  b.inNoBall = f("inNoBall").asInt();
  b.blNonStrikerOut = f("blNonStrikerOut").asFlag();
  b.blPenalty = f("blPenalty").asFlag();
  b.blFreeHit = f("blFreeHit").asFlag();
  b.inAngle = f("inAngle").asInt();
  b.inPower = f("inPower").asInt();
  b.dtTimeStamp = f("dtTimeStamp").asDateTime();
  b.ftTimeOffset = f("ftTimeOffset").asDouble();
  return b;
}

void reopen(Query& q, int rfInnings) {
  q.close();
  q.setParam(s("rfInnings"), Value(rfInnings));
  q.open();
}

}  // namespace

EntryFocus FocusOfFault(RowFault fault) {
  switch (fault) {
    case RowFault::NoStriker:
      return EntryFocus::Striker;
    case RowFault::NoNonStriker:
    case RowFault::SameBatsmen:
      return EntryFocus::NonStriker;
    case RowFault::FourPowerWithoutFour:
    case RowFault::SixPowerWithoutSix:
      return EntryFocus::Power;
    case RowFault::NoDismissalMethod:
    case RowFault::EventWithRuns:
    case RowFault::NotOutThisWayOnNoBall:
      return EntryFocus::Dismissal;
    case RowFault::LegByesWithRuns:
    case RowFault::ByesWithRuns:
      return EntryFocus::Runs;
    case RowFault::ByeAndLegBye:
      return EntryFocus::Byes;
    default:
      return EntryFocus::None;
  }
}

EntryControls EntryControlsFor(const BallRow& row, bool four, bool six) {
  EntryControls c;
  c.wideEnabled = !isNoBall(row);
  c.noBallEnabled = !isWide(row);
  c.shotEnabled = !isWide(row);
  c.runsReadOnly = four || six;
  return c;
}

DismissalListParams DismissalParamsFor(const BallRow& row, bool nonStrikerOut) {
  DismissalListParams p;
  if (isNoBall(row) || row.blFreeHit)
    p.inNoBall = 1;
  else if (isWide(row))
    p.inWide = 1;
  else if (row.inRuns > 0 || row.blPenalty)
    p.inRuns = 1;
  if (row.inByes + row.inLegBye > 0) p.inExtras = 1;
  p.blStriker = nonStrikerOut ? 0 : 1;
  return p;
}

PowerEffect PowerEffectOf(int power) {
  PowerEffect e;
  if (power == 100) {
    e.runs = 4;
    e.four = true;
  } else if (power > 100) {
    e.runs = 6;
    e.six = true;
  }
  return e;
}

// ---------------------------------------------------------------------------------------------
TBallEntry::TBallEntry(TdfmCricket& dm, Prompter& prompter)
    : Now([] { return th::now(); }),
      dm_(dm),
      prompter_(prompter),
      clockRow_(std::make_unique<Dataset>(dm.dbCricket, kClockRowSql, kClockRowUpdate)) {}

TBallEntry::~TBallEntry() {
  try {
    Balls().cancel();
    dm_.qryOver.cancel();
  } catch (...) {
  }
  releaseHold();
}

bool TBallEntry::heldElsewhere() {
  // Another workstation took the innings while this one's connection was down. (Without a
  // connection a write meets the lost connection and its offer to reconnect instead.)
  if (!dm_.dbCricket.connected() || dm_.holds.Holds(innings_)) return false;
  prompter_.error(TInningsHolds::kHeldElsewhere);
  return true;
}

void TBallEntry::releaseHold() {
  if (held_) dm_.holds.Release(held_);
  held_ = 0;
}

Dataset& TBallEntry::Balls() { return dm_.qryBall; }

void TBallEntry::openSides() {
  // The ball list's names come from these; the main card keeps them open for its innings.
  for (Query* q : std::initializer_list<Query*>{&dm_.qryBatters, &dm_.qryBowlers, &dm_.qryFielders, &dm_.qryMatchDetails})
    if (!q->isOpen() || q->param(s("rfInnings")).asInt() != innings_) reopen(*q, innings_);
}

void TBallEntry::Open(int rfInnings, int rfOver, int rfBowler) {
  if (held_ != rfInnings) {
    releaseHold();
    if (!dm_.holds.Take(rfInnings)) throw DatabaseError(TInningsHolds::kHeldElsewhere);
    held_ = rfInnings;
  }
  innings_ = rfInnings;
  bowler_ = rfBowler;
  previous_.reset();
  lastStriker_ = 0;
  rowsChanged_ = false;
  reminderDue_ = false;
  openSides();

  const Query& md = dm_.qryMatchDetails;
  if (!md.isEmpty()) {
    rules_.inRunsPerWide = std::max(1, md.field(s("inRunsPerWide")).asInt());
    rules_.inRunsPerNoBall = std::max(1, md.field(s("inRunsPerNoBall")).asInt());
    rules_.inMaxOvers = md.field(s("inMaxOvers")).asInt();
    rules_.inMaxOversPerBowler = md.field(s("inMaxOversPerBowler")).asInt();
    rules_.inMaxPlayer = md.field(s("inMaxPlayer")).asInt();
    rules_.blLimitedOvers = md.field(s("blLimitedOvers")).asFlag();
    rules_.blDisplayFreeHit = md.field(s("blDisplayFreeHit")).asFlag();
    venue_ = md.field(s("rfVenue")).asInt();
    startEnd_ = md.field(s("rfVenueEnd_Start")).asInt();
    matchEnd_ = md.field(s("dtEndDate")).asDateTime();
    clock_.dtInningsTimeStamp = md.field(s("dtInningsTimeStamp")).asDateTime();
    clock_.dtComputerTimeStamp = md.field(s("dtComputerTimeStamp")).asDateTime();
  }
  const PreferenceValues prefs = readPreferences(dm_);
  refreshEachBall_ = prefs.blRefreshOnEachBall;
  reminder_ = prefs.blReminder;

  Dataset& ov = dm_.qryOver;
  ov.cancel();
  ov.close();
  ov.setParam(s("rfOver"), Value(rfOver));
  ov.setParam(s("rfInnings"), Value(rfInnings));
  ov.open();
  if (rfOver == 0 || ov.isEmpty()) {
    over_ = 0;
    overNo_ = NextOverNumber(dm_, rfInnings);
    ov.append();
    ov.setField(s("inOver"), Value(overNo_));
  } else {
    over_ = rfOver;
    overNo_ = ov.field(s("inOver")).asInt();
  }
  atOpening_.reset();
  if (over_) atOpening_ = CompletionOf(OverRows(dm_, over_));
  endText_ = OverEndText(dm_, venue_, startEnd_, overNo_);
  reopenBalls(0);
}

void TBallEntry::adoptOver(int rfOver) {
  // From its first delivery on, the over is read again by its key like an over opened on it.
  over_ = rfOver;
  dm_.qryOver.setParam(s("rfOver"), Value(rfOver));
  Balls().setParam(s("rfOver"), Value(rfOver));
}

void TBallEntry::ReloadBalls(int keepBall) { reopenBalls(keepBall); }

void TBallEntry::reopenBalls(int keepBall) {
  Dataset& b = Balls();
  b.cancel();
  b.close();
  b.setParam(s("rfOver"), Value(over_));
  b.open();
  if (keepBall) b.locate({s("rfBall")}, {Value(keepBall)});
}

QString TBallEntry::BowlerName(int rfTeamPlayer) const {
  const Query& q = dm_.qryBowlers;
  for (int r = 0; q.isOpen() && r < q.recordCount(); ++r)
    if (q.fieldAt(r, s("rfTeamPlayer")).asInt() == rfTeamPlayer) return q.fieldAt(r, s("Bowler")).asString();
  return {};
}

QString TBallEntry::Caption(const QString& figureText) const {
  // A bowler without figures yet gets no empty brackets.
  return QStringLiteral("Over ") + QString::number(overNo_) + QStringLiteral(" from ") + endText_ + QStringLiteral(" - ") +
         BowlerName(bowler_) + (figureText.isEmpty() ? QString() : QStringLiteral(" (") + figureText + QStringLiteral(")"));
}

bool TBallEntry::Entering() const {
  const auto st = dm_.qryBall.state();
  return st == Dataset::State::Insert || st == Dataset::State::Edit;
}

bool TBallEntry::Inserting() const { return dm_.qryBall.state() == Dataset::State::Insert; }

int TBallEntry::SavedCount() const { return dm_.qryBall.recordCount() - (Inserting() ? 1 : 0); }

BallRow TBallEntry::CurrentRow() const {
  if (dm_.qryBall.recNo() < 0) return {};
  return rowOf(dm_.qryBall);
}

bool TBallEntry::CurrentHasTeamPenalty() const {
  const Dataset& b = dm_.qryBall;
  if (Entering() || b.recNo() < 0) return false;
  Query& q = dm_.qryScoresEvents;
  q.close();
  q.setParam(s("rfBall"), b.field(s("rfBall")));
  q.open();
  const bool any = !q.isEmpty();
  q.close();
  return any;
}

int TBallEntry::highestBallNo() const {
  const Dataset& b = dm_.qryBall;
  int n = 0;
  for (int r = 0; r < b.recordCount(); ++r) n = std::max(n, b.fieldAt(r, s("inBallNo")).asInt());
  return n;
}

void TBallEntry::loadPrevious() {
  const bool saved = SavedCount() > 0;
  Query& q = dm_.qryPrevBall;
  q.close();
  q.setParam(s("rfInnings"), Value(innings_));
  q.setParam(s("inOver"), Value(saved ? overNo_ : overNo_ - 1));
  q.setParam(s("inBallNo"), Value(saved ? highestBallNo() : 1 << 30));
  q.open();
  if (!q.isEmpty()) {
    PreviousDelivery p;
    p.striker = q.field(s("rfTeamPlayer_Batter")).asInt();
    p.nonStriker = q.field(s("rfTeamPlayer_NotOutBatter")).asInt();
    p.runs = q.field(s("Runs")).asInt();
    p.rfDismissal = q.field(s("rfDismissal")).asInt();
    p.blNonStrikerOut = q.field(s("blNonStrikerOut")).asFlag();
    p.dtTimeStamp = q.field(s("dtTimeStamp")).asDateTime();
    p.ftTimeOffset = q.field(s("ftTimeOffset")).asDouble();
    previous_ = p;
  }
  q.close();
}

std::vector<int> TBallEntry::battedSoFar() const {
  Query q(dm_.dbCricket, kBattedSql);
  q.setParam(s("rfInnings"), Value(innings_));
  q.open();
  std::vector<int> batted;
  for (q.first(); !q.eof(); q.next())
    for (int i = 0; i < 2; ++i) batted.push_back(q.fieldByIndex(i).asInt());
  return batted;
}

void TBallEntry::NewDelivery() {
  if (Entering()) return;
  const bool saved = SavedCount() > 0;
  const int ballNo = highestBallNo() + 1;
  if (!previous_) loadPrevious();
  Dataset& b = Balls();
  b.append();
  for (const char* c : {"inNoBall", "inRuns", "inAngle", "inPower", "inLegBye", "inByes", "inWide", "blPenalty", "blFreeHit",
                        "blNonStrikerOut"})
    b.setField(s(c), Value(0));
  b.setField(s("inBallNo"), Value(ballNo));
  b.setField(s("rfTeamPlayer_Bowler"), Value(bowler_));
  if (over_) b.setField(s("rfOver"), Value(over_));

  Query& nob = dm_.qryNotOutBatters;
  nob.close();
  nob.setParam(s("rfInnings"), Value(innings_));
  nob.setParam(s("inOver"), Value(overNo_));
  nob.setParam(s("inBallNo"), Value(ballNo));
  nob.open();

  Crease c = whoFacesNext(previous_, saved);
  // A wicket's empty place goes to the next batsman in, whom the scorer may still change.
  if (previous_ && (c.striker == 0) != (c.nonStriker == 0)) {
    std::vector<int> order;
    for (int r = 0; r < nob.recordCount(); ++r) order.push_back(nob.fieldAt(r, s("rfTeamPlayer")).asInt());
    const int in = nextBatsmanIn(order, battedSoFar(), c.striker + c.nonStriker);
    (c.striker ? c.nonStriker : c.striker) = in;
  }
  if (c.striker) b.setField(s("rfTeamPlayer_Batter"), Value(c.striker));
  if (c.nonStriker) b.setField(s("rfTeamPlayer_NotOutBatter"), Value(c.nonStriker));
  started_ = CurrentRow();
}

bool TBallEntry::EditDelivery() {
  if (Entering() || Balls().recNo() < 0) return false;
  if (CurrentHasTeamPenalty()) {
    prompter_.information(kTeamPenaltyNoEdit);
    return false;
  }
  Balls().edit();
  Query& nob = dm_.qryNotOutBatters;
  nob.close();
  nob.setParam(s("rfInnings"), Value(innings_));
  nob.setParam(s("inOver"), Value(overNo_));
  nob.setParam(s("inBallNo"), Balls().field(s("inBallNo")));
  nob.open();
  started_ = CurrentRow();
  return true;
}

std::optional<KeptDelivery> TBallEntry::Pending(bool strikerOutTicked) const {
  if (!Entering()) return std::nullopt;
  const BallRow row = CurrentRow();
  const bool startedOut = started_.rfDismissal != Dismissal::None && !started_.blNonStrikerOut;
  if (sameEntries(row, started_) && strikerOutTicked == startedOut) return std::nullopt;
  KeptDelivery k;
  k.rfInnings = innings_;
  k.rfOver = over_;
  k.overNo = overNo_;
  k.rfBowler = bowler_;
  k.rfBall = Inserting() ? 0 : row.rfBall;
  k.row = row;
  k.strikerOut = strikerOutTicked;
  return k;
}

bool TBallEntry::Resume(const KeptDelivery& kept) {
  Dataset& b = Balls();
  if (kept.rfBall) {
    if (Entering()) Undo();
    if (!b.locate({s("rfBall")}, {Value(kept.rfBall)}) || !EditDelivery()) return false;
  } else if (!Entering()) {
    NewDelivery();
  }
  if (kept.row.rfTeamPlayer_Bowler && kept.row.rfTeamPlayer_Bowler != bowler_) ChangeBowler(kept.row.rfTeamPlayer_Bowler);
  auto key = [](int k) { return k > 0 ? Value(k) : Value(); };
  b.setField(s("rfTeamPlayer_Batter"), key(kept.row.rfTeamPlayer_Batter));
  b.setField(s("rfTeamPlayer_NotOutBatter"), key(kept.row.rfTeamPlayer_NotOutBatter));
  b.setField(s("rfTeamPlayer_Fielder"), key(kept.row.rfTeamPlayer_Fielder));
  b.setField(s("rfDismissal"), key(kept.row.rfDismissal));
  for (auto [column, v] : {std::pair{"inRuns", kept.row.inRuns}, {"inByes", kept.row.inByes}, {"inLegBye", kept.row.inLegBye},
                           {"inWide", kept.row.inWide}, {"inNoBall", kept.row.inNoBall}, {"inAngle", kept.row.inAngle},
                           {"inPower", kept.row.inPower}, {"blNonStrikerOut", int(kept.row.blNonStrikerOut)},
                           {"blPenalty", int(kept.row.blPenalty)}, {"blFreeHit", int(kept.row.blFreeHit)}})
    b.setField(s(column), Value(v));
  return true;
}

void TBallEntry::Undo() { Balls().cancel(); }

void TBallEntry::ChangeBowler(int rfTeamPlayer) {
  bowler_ = rfTeamPlayer;
  if (Entering()) Balls().setField(s("rfTeamPlayer_Bowler"), Value(rfTeamPlayer));
}

void TBallEntry::rollbackQuietly() {
  try {
    dm_.dbCricket.rollbackRetaining();
  } catch (...) {
  }
}

bool TBallEntry::SaveDelivery(bool strikerOutTicked, EntryFocus* focus) {
  if (focus) *focus = EntryFocus::None;
  reminderDue_ = false;
  if (!Entering()) return false;
  // Another workstation's scorer's balls stand; this delivery waits with its entries.
  if (heldElsewhere()) return false;
  Dataset& b = Balls();
  Dataset& ov = dm_.qryOver;
  const BallRow row = CurrentRow();

  // A number no delivery can hold is refused before anything else, whatever put it there.
  if (const DeliveryRange* bad = outOfRange(row)) {
    prompter_.error(outOfRangeMessage(*bad, columnValue(row, *bad)));
    const QByteArray c(bad->column);
    if (focus) *focus = c == "inByes" ? EntryFocus::Byes : c == "inPower" ? EntryFocus::Power : EntryFocus::Runs;
    return false;
  }

  // The checks, in their order.
  RowFault fault = firstRowFault(row, strikerOutTicked);
  if (fault == RowFault::None && BowledOver(dm_, innings_, overNo_ - 1, row.rfTeamPlayer_Bowler)) {
    prompter_.error(kSameBowler);
    return false;
  }
  if (fault == RowFault::None && isWicket(row)) {
    Query& q = dm_.qryBattersDismissal;
    q.close();
    q.setParam(s("rfInnings"), Value(innings_));
    q.setParam(s("inOver"), Value(overNo_));
    q.setParam(s("inBallNo"), Value(row.inBallNo));
    q.setParam(s("rfTeamPlayer"), Value(dismissedBatsman(row)));
    q.open();
    std::vector<BallRow> later;
    for (q.first(); !q.eof(); q.next()) {
      BallRow l;
      l.rfTeamPlayer_Batter = q.field(s("rfTeamPlayer_Batter")).asInt();
      l.rfTeamPlayer_NotOutBatter = q.field(s("rfTeamPlayer_NotOutBatter")).asInt();
      later.push_back(l);
    }
    q.close();
    fault = laterRowsFault(row, later);
  }
  if (fault != RowFault::None) {
    prompter_.error(rowFaultMessage(fault));
    if (focus) *focus = FocusOfFault(fault);
    return false;
  }

  // The unit of work: the over (when new), the innings' clock flags, the delivery.
  const bool newOver = over_ == 0;
  const bool newBall = Inserting();
  const int legalBefore = newBall ? 0 : LegitimateBalls();
  std::vector<Value> entered;
  for (const QString& f : b.fieldNames()) entered.push_back(b.field(f));
  NewDeliveryStamp stamp;
  std::vector<Dataset*> rows;
  auto handlerOver = ov.onUpdateError;
  auto handlerBall = b.onUpdateError;
  try {
    int overKey = over_;
    if (newOver) {
      overKey = dm_.NextID(s("OVER"));
      ov.setField(s("rfInnings"), Value(innings_));
      ov.setField(s("rfOver"), Value(overKey));
      ov.setField(s("blCompleted"), Value(0));
      ov.post();
      rows.push_back(&ov);
    }
    b.setField(s("rfOver"), Value(overKey));
    if (newBall) {
      b.setField(s("rfBall"), Value(dm_.NextID(s("BALL"))));
      Dataset& cr = *clockRow_;
      cr.close();
      cr.setParam(s("rfInnings"), Value(innings_));
      cr.open();
      InningsClock clock = clock_;
      if (!cr.isEmpty()) {
        clock.blStopClock = cr.field(s("blStopClock")).asFlag();
        clock.blSetClock = cr.field(s("blSetClock")).asFlag();
        clock.dtSetClockTimeStamp = cr.field(s("dtSetClockTimeStamp")).asDateTime();
      }
      std::optional<ClockStamp> prev;
      if (previous_) prev = ClockStamp{previous_->dtTimeStamp, previous_->ftTimeOffset};
      stamp = stampNewDelivery(clock, prev, Now());
      // The flags are cleared with the delivery, so a failed save leaves them set.
      if (stamp.clearStopClock || stamp.clearSetClock) {
        cr.edit();
        if (stamp.clearStopClock) cr.setField(s("blStopClock"), Value(0));
        if (stamp.clearSetClock) cr.setField(s("blSetClock"), Value(0));
        cr.post();
        rows.push_back(&cr);
      }
      b.setField(s("dtTimeStamp"), Value::dateTime(stamp.dtTimeStamp));
      b.setField(s("ftTimeOffset"), Value(stamp.ftTimeOffset));
    }
    b.post();
    rows.push_back(&b);
    // One message for a failure, this window's own.
    ov.onUpdateError = nullptr;
    b.onUpdateError = nullptr;
    dm_.dbCricket.apply(rows);
    ov.onUpdateError = handlerOver;
    b.onUpdateError = handlerBall;
    if (newOver) adoptOver(overKey);
  } catch (const std::exception& e) {
    ov.onUpdateError = handlerOver;
    b.onUpdateError = handlerBall;
    for (Dataset* d : {&ov, clockRow_.get(), &b}) {
      try {
        d->cancelUpdates();
      } catch (...) {
      }
    }
    rollbackQuietly();
    const auto* de = dynamic_cast<const DatabaseError*>(&e);
    // A lost connection is told once, by the offer to reconnect that the rethrow below reaches.
    const bool lost = de && de->connectionLost();
    if (!lost) prompter_.error(kErrorSavingRecord + (de ? de->message() : QString::fromUtf8(e.what())));
    // The entries stay for a retry: the new over pending again, the delivery as entered.
    try {
      if (newOver && ov.state() != Dataset::State::Insert) {
        ov.append();
        ov.setField(s("inOver"), Value(overNo_));
      }
      const int key = newBall ? 0 : entered[static_cast<size_t>(b.fieldIndex(s("rfBall")))].asInt();
      if (newBall)
        b.append();
      else if (b.locate({s("rfBall")}, {Value(key)}))
        b.edit();
      const QStringList names = b.fieldNames();
      for (int i = 0; i < names.size(); ++i) {
        const QString& n = names[i];
        if (newBall && (n == s("RFBALL") || n == s("RFOVER") || n == s("DTTIMESTAMP") || n == s("FTTIMEOFFSET"))) continue;
        if (b.state() != Dataset::State::Browse) b.setField(n, entered[static_cast<size_t>(i)]);
      }
      if (newBall && over_) b.setField(s("rfOver"), Value(over_));
    } catch (...) {
    }
    if (lost) throw;
    return false;
  }

  rowsChanged_ = true;
  if (newBall) {
    previous_ = previousDeliveryOf(row);
    previous_->dtTimeStamp = stamp.dtTimeStamp;
    previous_->ftTimeOffset = stamp.ftTimeOffset;
  } else {
    previous_.reset();
    if (ResetTimes) ResetTimes();
  }
  lastStriker_ = row.rfTeamPlayer_Batter;
  const int legal = LegitimateBalls();
  NewDelivery();
  if (RefreshCard && refreshEachBall_) RefreshCard(1);
  reminderDue_ = reminder_ && OverReminderDue(newBall, legalBefore, legal);
  return true;
}

int TBallEntry::LegitimateBalls() { return over_ ? legitimateBallCount(OverRows(dm_, over_)) : 0; }

std::optional<TBallEntry::NextOverOffer> TBallEntry::NextOver() {
  if (!over_ || LegitimateBalls() < 6 || over_ != LatestOver(dm_, innings_)) return std::nullopt;
  // No over follows the last of a limited-overs innings.
  if (rules_.blLimitedOvers && rules_.inMaxOvers > 0 && overNo_ >= rules_.inMaxOvers) return std::nullopt;
  std::vector<int> side;
  const Query& q = dm_.qryBowlers;
  for (int r = 0; q.isOpen() && r < q.recordCount(); ++r) side.push_back(q.fieldAt(r, s("rfTeamPlayer")).asInt());
  NextOverOffer offer;
  offer.overNo = overNo_ + 1;
  offer.bowlers = BowlersForNextOver(side, BowlersOfOver(dm_, innings_, overNo_));
  // Nor one who has bowled all the overs one bowler may.
  for (int b : BowlersAtTheirLimit(dm_, innings_, rules_.inMaxOversPerBowler)) std::erase(offer.bowlers, b);
  offer.proposed = ProposedBowler(offer.bowlers, BowlersOfOver(dm_, innings_, overNo_ - 1));
  return offer;
}

void TBallEntry::rebuildAfterChange() {
  rowsChanged_ = true;
  previous_.reset();
  if (ResetTimes) ResetTimes();
  if (RefreshCard) RefreshCard(1);
}

bool TBallEntry::DeleteDelivery(bool* overDeleted) {
  if (overDeleted) *overDeleted = false;
  Dataset& b = Balls();
  if (Entering() || b.recNo() < 0 || over_ == 0 || heldElsewhere()) return false;
  if (SavedCount() == 1 && over_ != LatestOver(dm_, innings_)) {
    prompter_.error(kOnlyLastOverBall);
    return false;
  }
  if (!prompter_.question(kDeleteBallQuestion)) return false;
  const int ball = b.field(s("rfBall")).asInt();
  const int at = b.recNo();
  if (dm_.DeleteBall(over_, ball)) previous_.reset();
  reopenBalls(0);
  if (b.recordCount() > 0) b.setRecNo(std::min(at, b.recordCount() - 1));
  rebuildAfterChange();
  Dataset& ov = dm_.qryOver;
  ov.close();
  ov.open();
  if (ov.isEmpty()) {
    prompter_.information(kOverDeleted);
    over_ = 0;
    if (overDeleted) *overDeleted = true;
  }
  return true;
}

bool TBallEntry::UndoLastBall(bool* overDeleted) {
  if (overDeleted) *overDeleted = false;
  if (Entering() && !Inserting()) return false;  // a correction under way is not abandoned
  if (SavedCount() == 0) return false;
  Undo();
  Balls().setRecNo(Balls().recordCount() - 1);  // in ball order: the last ball
  return DeleteDelivery(overDeleted);
}

bool TBallEntry::MoveDelivery(bool up) {
  Dataset& b = Balls();
  if (Entering() || b.recNo() < 0 || heldElsewhere()) return false;
  const int at = b.recNo();
  if (isWicketCode(b.field(s("rfDismissal")).asInt())) {
    prompter_.information(kMoveDismissedHere);
    return false;
  }
  const int other = up ? at - 1 : at + 1;
  if (other < 0 || other >= b.recordCount()) return false;
  if (isWicketCode(b.fieldAt(other, s("rfDismissal")).asInt())) {
    prompter_.information(up ? kMoveDismissedPrevious : kMoveDismissedNext);
    return false;
  }
  const int moved = b.field(s("rfBall")).asInt();
  const QStringList place = {s("inBallNo"), s("dtTimeStamp"), s("dtTimeOffset"), s("ftTimeOffset")};
  std::vector<Value> mine, theirs;
  for (const QString& f : place) {
    mine.push_back(b.fieldAt(at, f));
    theirs.push_back(b.fieldAt(other, f));
  }
  auto handler = b.onUpdateError;
  try {
    b.setRecNo(at);
    b.edit();
    for (int i = 0; i < place.size(); ++i) b.setField(place[i], theirs[static_cast<size_t>(i)]);
    b.post();
    b.setRecNo(other);
    b.edit();
    for (int i = 0; i < place.size(); ++i) b.setField(place[i], mine[static_cast<size_t>(i)]);
    b.post();
    b.onUpdateError = nullptr;
    dm_.dbCricket.apply({&b});
    b.onUpdateError = handler;
  } catch (const std::exception& e) {
    // Nothing of the move may stay: a row already sent would be committed by the next save.
    b.onUpdateError = handler;
    try {
      b.cancelUpdates();
    } catch (...) {
    }
    rollbackQuietly();
    const auto* de = dynamic_cast<const DatabaseError*>(&e);
    // A lost connection is told once, by the offer to reconnect that the rethrow below reaches.
    const bool lost = de && de->connectionLost();
    if (!lost) prompter_.error(kErrorSavingRecord + (de ? de->message() : QString::fromUtf8(e.what())));
    reopenBalls(moved);
    return false;
  }
  reopenBalls(moved);
  rebuildAfterChange();
  return true;
}

void TBallEntry::Close() {
  try {
    Balls().cancel();
    if (dm_.qryOver.state() == Dataset::State::Insert) dm_.qryOver.cancel();
  } catch (...) {
  }
  // Nothing more is written to an innings another workstation took while the connection was down.
  if (held_ && dm_.dbCricket.connected() && !dm_.holds.Holds(held_)) {
    releaseHold();
    return;
  }
  if (over_) StoreOverCompletion(dm_, over_, prompter_, atOpening_);
  // The innings' totals are written back whenever rows changed, whatever the refresh preference.
  if (rowsChanged_ && RefreshCard) RefreshCard(1);
  releaseHold();
}

}  // namespace th
