#include "scoring/InningsRules.h"

#include <cmath>

#include "clock/MatchClock.h"
#include "data/dmCricket.h"
#include "setup/TeamRules.h"

namespace th {

int TargetRunsToWin(int scoreToPass) { return scoreToPass > 0 ? scoreToPass + 1 : 0; }
int TargetScoreToPass(int runsToWin) { return runsToWin > 1 ? runsToWin - 1 : 0; }

const QString kUmpiresMustBeSelected = QStringLiteral("Umpires must be selected");
const QString kTeamsMustBeEntered = QStringLiteral("Batting and Bowling Team must be entered");
const QString kTeamsCannotBeSame = QStringLiteral("Batting and Bowling Team cannot be the same");
const QString kVenueEndMustBeSelected = QStringLiteral("Venue End Start must be selected");
const QString kSyncMustBeEntered = QStringLiteral("The Innings Synchronization date/time must be entered");
const QString kSyncWithinMatch = QStringLiteral("The Innings Synchronization date/time must be within the bounds of the Match");
const QString kClockWithinInnings = QStringLiteral("The new Clock date/time must be within the bounds of the Innings");
const QString kClockBeforeLastBall =
    QStringLiteral("The new Clock time cannot be before the start of Innings or the last ball bowled");
const QString kSummaryNotSelectable = QStringLiteral("A summary Innings cannot be selected");

namespace {
const QString kF_Innings = QStringLiteral("rfInnings");
const QString kF_Match = QStringLiteral("rfMatch");
// Minutes are compared as whole minutes: the pickers show no seconds.
long long minutes(TDateTime t) { return std::llround(t * kMinutesPerDay); }
}  // namespace

InningsSetup::InningsSetup(TdfmCricket& dm_)
    : dm(dm_),
      qryInnings(dm_.qryInnings),
      qryCheckMatchData(dm_.dbCricket, QStringLiteral(
                                           "select O.rfOver from Over O, Innings I where I.rfMatch = :rfMatch and I.rfInnings "
                                           "= O.rfInnings and I.rfInnings = :rfInnings")),
      qryCheckInnings(dm_.dbCricket, QStringLiteral(
                                         "select I.rfInnings from Innings I where I.rfMatch = :rfMatch and I.rfInnings <> "
                                         ":rfInnings and I.inInnings = :inInnings and I.rfTeam_Batting = :rfTeam_Batting")),
      qryMatch(dm_.dbCricket, QStringLiteral("select M.dtStartdate, M.dtEndDate, M.rfCalendar from Match M where M.rfMatch = :rfMatch")),
      qryVenueEnds(dm_.dbCricket, QStringLiteral(
                                      "select VE.* from VenueEnd VE, Match M where VE.rfVenue = M.rfVenue and M.rfMatch = "
                                      ":rfMatch order by VE.rfVenueEnd")),
      qryTeam(dm_.dbCricket, QStringLiteral(
                                 "select T.*, C.txDescription from Team T, Club C where rfMatch = :rfMatch and T.rfClub = "
                                 "C.rfClub order by t.rfTeam")),
      qryLastBall(dm_.dbCricket, QStringLiteral(
                                     "select B1.rfBall, B1.dtTimeStamp, B1.ftTimeOffset from Ball B1 where B1.rfOver = :rfOver "
                                     "and B1.inBallNo = (Select max (B2.inBallNo) from Ball B2 where B2.rfOver = :rfOver)")) {}

bool InningsSetup::isNew() const { return qryInnings.isOpen() && qryInnings.state() == Dataset::State::Insert; }
bool InningsSetup::editing() const {
  return qryInnings.isOpen() &&
         (qryInnings.state() == Dataset::State::Insert || qryInnings.state() == Dataset::State::Edit);
}
bool InningsSetup::browsing() const { return qryInnings.isOpen() && qryInnings.state() == Dataset::State::Browse; }

int InningsSetup::Innings() const {
  if (!qryInnings.isOpen() || (qryInnings.isEmpty() && !isNew())) return 0;
  return qryInnings.field(kF_Innings).asInt();
}

void InningsSetup::EnsureEditing() {
  if (browsing() && !qryInnings.isEmpty()) qryInnings.edit();
}

bool InningsSetup::Open(int rfInnings, int rfMatch) {
  match_ = rfMatch;
  dm.qryInningsState.reopen();
  dm.qryUmpire.reopen();
  for (Query* q : {&qryMatch, &qryVenueEnds, &qryTeam}) {
    q->close();
    q->setParam(kF_Match, Value(rfMatch));
    q->open();
  }
  matchStart_ = qryMatch.isEmpty() ? 0 : qryMatch.field(QStringLiteral("dtStartDate")).asDateTime();
  matchEnd_ = qryMatch.isEmpty() ? 0 : qryMatch.field(QStringLiteral("dtEndDate")).asDateTime();

  qryInnings.close();
  qryInnings.setParam(kF_Match, Value(rfMatch));
  qryInnings.open();
  const int n = qryInnings.recordCount();
  referenceClock_ = 0;
  if (rfInnings != 0) {
    qryInnings.last();
    targetEnabled_ = n % 2 == 0 && !qryInnings.isEmpty() && qryInnings.field(kF_Innings).asInt() == rfInnings;
    if (!qryInnings.locate({kF_Innings}, {Value(rfInnings)})) return false;
    qryInnings.edit();
    computeReferenceClock();
  } else {
    // The new innings is odd-numbered when the match has an even number so far.
    targetEnabled_ = n % 2 == 1;
    qryInnings.append();
    const TDateTime computer = RoundDateTimeToMinute(now());
    auto set = [this](const char* f, const Value& v) { qryInnings.setField(QString::fromLatin1(f), v); };
    set("rfMatch", Value(rfMatch));
    set("inInnings", Value(1));
    set("blStopClock", Value(0));
    set("blSetClock", Value(0));
    set("inTargetScore", Value(0));
    set("inTargetOvers", Value(0));
    set("dtComputerTimeStamp", Value::dateTime(computer));
    set("dtInningsTimeStamp", Value::dateTime(RoundDateTimeToMinute(datePart(matchStart_) + timePart(computer))));
    set("dtSetClockTimeStamp", Value::dateTime(0));
    set("blSummary", Value(0));
    set("blDraft", Value(0));
  }
  qryCheckMatchData.close();
  qryCheckMatchData.setParam(kF_Match, Value(rfMatch));
  qryCheckMatchData.setParam(kF_Innings, Value(rfInnings));
  qryCheckMatchData.open();
  hasOvers_ = !qryCheckMatchData.isEmpty();
  return true;
}

void InningsSetup::computeReferenceClock() {
  referenceClock_ = 0;
  Query& maxOver = dm.qryMaxOver;
  maxOver.close();
  maxOver.setParam(kF_Innings, qryInnings.field(kF_Innings));
  maxOver.open();
  if (maxOver.isEmpty()) {
    maxOver.close();
    return;
  }
  const Value over = maxOver.fieldAt(0, QStringLiteral("rfOver"));
  maxOver.close();
  qryLastBall.close();
  qryLastBall.setParam(QStringLiteral("rfOver"), over);
  qryLastBall.open();
  if (!qryLastBall.isEmpty()) {
    const TDateTime stamp = qryLastBall.field(QStringLiteral("dtTimeStamp")).asDateTime();
    if (stamp != 0)
      referenceClock_ = RoundDateTimeToMinute(stamp + qryInnings.field(QStringLiteral("dtInningsTimeStamp")).asDateTime() -
                                              qryInnings.field(QStringLiteral("dtComputerTimeStamp")).asDateTime() -
                                              qryLastBall.field(QStringLiteral("ftTimeOffset")).asDouble());
  }
  qryLastBall.close();
}

InningsClockEntries InningsSetup::Entries() const {
  InningsClockEntries e;
  auto t = [this](const char* f) { return qryInnings.field(QString::fromLatin1(f)).asDateTime(); };
  const TDateTime computer = t("dtComputerTimeStamp"), innings = t("dtInningsTimeStamp"), set = t("dtSetClockTimeStamp");
  e.computerDate = datePart(computer);
  e.computerTime = timePart(computer);
  e.inningsDate = datePart(innings);
  e.inningsTime = timePart(innings);
  e.pauseClock = qryInnings.field(QStringLiteral("blStopClock")).asFlag();
  e.setClock = qryInnings.field(QStringLiteral("blSetClock")).asFlag();
  const TDateTime clock = !e.setClock && referenceClock_ != 0 ? referenceClock_ : set != 0 ? set : innings;
  e.clockDate = datePart(clock);
  e.clockTime = timePart(clock);
  return e;
}

std::optional<TDateTime> InningsSetup::PauseTicked(bool ticked) {
  EnsureEditing();
  if (!ticked || referenceClock_ == 0) return std::nullopt;
  if (!isNew() && editing()) qryInnings.setField(QStringLiteral("blSetClock"), Value(0));
  return referenceClock_;
}

void InningsSetup::SetTicked(bool ticked) {
  EnsureEditing();
  if (ticked && !isNew() && editing()) qryInnings.setField(QStringLiteral("blStopClock"), Value(0));
}

std::optional<InningsSetup::Refusal> InningsSetup::Check(const InningsClockEntries& e, bool umpiresChosen,
                                                          bool venueEndChosen) {
  if (!umpiresChosen) return Refusal{kUmpiresMustBeSelected, Focus::UmpireFirst};
  const Value batting = qryInnings.field(QStringLiteral("rfTeam_Batting"));
  const Value bowling = qryInnings.field(QStringLiteral("rfTeam_Bowling"));
  if (batting.isNull()) return Refusal{kTeamsMustBeEntered, Focus::TeamBatting};
  if (bowling.isNull()) return Refusal{kTeamsMustBeEntered, Focus::TeamBatting};
  if (batting == bowling) return Refusal{kTeamsCannotBeSame, Focus::TeamBowling};
  if (!venueEndChosen) return Refusal{kVenueEndMustBeSelected, Focus::VenueEnd};
  // Once the innings has overs its synchronisation is shown locked and stays as stored: checked
  // then, an innings imported without one (a Cricsheet match) could never be saved again.
  if (!hasOvers_) {
    if (e.computerDate == 0) return Refusal{kSyncMustBeEntered, Focus::None};
    if (e.inningsDate == 0) return Refusal{kSyncMustBeEntered, Focus::None};
    if (matchStart_ > e.inningsDate || e.inningsDate > matchEnd_) return Refusal{kSyncWithinMatch, Focus::None};
  }
  const bool clockBox = e.pauseClock || e.setClock;
  const long long clock = minutes(e.clockDate + e.clockTime);
  if (clockBox && e.clockDate != 0 && clock < minutes(e.inningsDate + e.inningsTime))
    return Refusal{kClockWithinInnings, Focus::None};
  if (clockBox && clock < minutes(referenceClock_)) return Refusal{kClockBeforeLastBall, Focus::None};
  if (clockBox && datePart(e.clockDate) > datePart(matchEnd_)) return Refusal{kClockWithinInnings, Focus::None};

  qryCheckInnings.close();
  qryCheckInnings.setParam(kF_Match, Value(match_));
  qryCheckInnings.setParam(kF_Innings, isNew() ? Value(0) : qryInnings.field(kF_Innings));
  qryCheckInnings.setParam(QStringLiteral("inInnings"), qryInnings.field(QStringLiteral("inInnings")));
  qryCheckInnings.setParam(QStringLiteral("rfTeam_Batting"), batting);
  qryCheckInnings.open();
  const bool duplicate = !qryCheckInnings.isEmpty();
  qryCheckInnings.close();
  if (duplicate)
    return Refusal{QStringLiteral("Please select a different Innings No. as Innings ") +
                       qryInnings.field(QStringLiteral("inInnings")).asString() + QStringLiteral(" has already been recorded"),
                   Focus::InningsNo};
  return std::nullopt;
}

bool InningsSetup::Save(const InningsClockEntries& e, Prompter& prompter) {
  if (!editing()) return true;
  const bool wasNew = isNew();
  std::vector<std::pair<QString, Value>> entries;
  for (const QString& name : qryInnings.fieldNames()) entries.emplace_back(name, qryInnings.field(name));
  const Value oldKey = qryInnings.field(kF_Innings);
  Value key = oldKey;
  try {
    auto stamp = [](TDateTime date, TDateTime time) { return Value::dateTime(RoundDateTimeToMinute(date + time)); };
    if (!hasOvers_) {
      qryInnings.setField(QStringLiteral("dtComputerTimeStamp"), stamp(e.computerDate, e.computerTime));
      qryInnings.setField(QStringLiteral("dtInningsTimeStamp"), stamp(e.inningsDate, e.inningsTime));
    }
    qryInnings.setField(QStringLiteral("dtSetClockTimeStamp"), stamp(e.clockDate, e.clockTime));
    qryInnings.setField(QStringLiteral("blStopClock"), Value(e.pauseClock ? 1 : 0));
    qryInnings.setField(QStringLiteral("blSetClock"), Value(e.setClock ? 1 : 0));
    if (wasNew) {
      key = Value(dm.NextID(QStringLiteral("INNINGS")));
      qryInnings.setField(kF_Innings, key);
    }
    dm.SaveRows({&qryInnings});
  } catch (const AbortError&) {
    key = Value();
  } catch (const DatabaseError& ex) {
    prompter.error(QStringLiteral("Could Not Save Changes - ") + ex.message());
    key = Value();
  }
  if (key.isNull()) {
    // Nothing stays; the row is pending again with what the user entered.
    try {
      if (qryInnings.state() != Dataset::State::Browse) qryInnings.cancel();
      qryInnings.cancelUpdates();
      dm.dbCricket.rollbackRetaining();
    } catch (...) {
    }
    if (wasNew) {
      qryInnings.append();
    } else if (qryInnings.locate({kF_Innings}, {oldKey})) {
      qryInnings.edit();
    } else {
      return false;
    }
    for (const auto& [name, value] : entries)
      if (!(wasNew && name.compare(kF_Innings, Qt::CaseInsensitive) == 0)) qryInnings.setField(name, value);
    return false;
  }
  // The saved row with its batting club, in its place in the match's list.
  qryInnings.reopen();
  qryInnings.locate({kF_Innings}, {key});
  if (wasNew) {
    // The innings stays saved even when its teams cannot be created (that has been reported).
    const int rfInnings = key.asInt();
    CreateInningsTeam(dm, qryInnings.field(QStringLiteral("rfTeam_Batting")).asInt(), rfInnings, false, prompter);
    CreateInningsTeam(dm, qryInnings.field(QStringLiteral("rfTeam_Bowling")).asInt(), rfInnings, true, prompter);
    qryCheckMatchData.close();
    qryCheckMatchData.setParam(kF_Innings, key);
  }
  return true;
}

bool InningsSetup::PlayersCreated(bool batting) {
  if (isNew() || !qryInnings.isOpen()) return false;
  const int team = qryInnings.field(batting ? QStringLiteral("rfTeam_Batting") : QStringLiteral("rfTeam_Bowling")).asInt();
  return team > 0 && InningsTeamExists(dm.dbCricket, team, Innings());
}

bool InningsSetup::CanSelect(Prompter& prompter) const {
  if (qryInnings.field(QStringLiteral("blSummary")).asFlag()) {
    prompter.error(kSummaryNotSelectable);
    return false;
  }
  return true;
}

}  // namespace th
