#include "setup/MatchRules.h"

#include "data/dmCricket.h"

namespace th {

const QString kClubsMustBeEntered = QStringLiteral("Clubs must be entered");
const QString kSameClub = QStringLiteral("The same Club cannot play a Match");
const QString kVenueMustBeEntered = QStringLiteral("Venue must be entered");
const QString kMatchTypeMustBeEntered = QStringLiteral("Match Type must be entered");
const QString kDatesMustBeEntered = QStringLiteral("Start and End date must be entered");
const QString kCalendarMustBeEntered = QStringLiteral("Calendar must be entered");
const QString kEndBeforeStart = QStringLiteral("End Date is earlier than Start Date");

namespace {

const QString kTeamSql = QStringLiteral(
    "select T.*, C.txDescription from Team T, Club C where rfMatch = :rfMatch and T.rfClub = C.rfClub order by t.rfTeam");

UpdateSql teamUpdate() {
  UpdateSql up;
  up.insertSql = QStringLiteral(
      "insert into TEAM (rfTeam, rfClub, rfMatch, nmPoints, rfResult) values (:rfTeam, :rfClub, :rfMatch, :nmPoints, "
      ":rfResult)");
  up.modifySql = QStringLiteral(
      "update TEAM set rfClub = :rfClub, rfMatch = :rfMatch, nmPoints = :nmPoints, rfResult = :rfResult "
      "where rfTeam = :OLD_rfTeam");
  up.deleteSql = QStringLiteral("delete from TEAM where rfTeam = :OLD_rfTeam");
  up.refreshSql = QStringLiteral("select T.*, C.txDescription from Team T, Club C where T.rfTeam = :rfTeam and T.rfClub = C.rfClub");
  return up;
}

const QString kF_Match = QStringLiteral("rfMatch");
const QString kF_Home = QStringLiteral("rfClub_Home");
const QString kF_Opp = QStringLiteral("rfClub_Opposition");

}  // namespace

MatchSetup::MatchSetup(TdfmCricket& dm_)
    : dm(dm_),
      qryMatch(dm_.qryMatch),
      qryTeam(dm_.dbCricket, kTeamSql, teamUpdate()),
      qryInnings(dm_.dbCricket, QStringLiteral("select I.rfInnings from  Innings I where I.rfMatch = :rfMatch")),
      qryPlayStarted(dm_.dbCricket, QStringLiteral("select distinct I.rfInnings from  Innings I, Over O where I.rfMatch = "
                                                   ":rfMatch and I.rfInnings = O.rfInnings")),
      qryTeamSquad(dm_.dbCricket, QStringLiteral("select first 1 TP.rfTeam from TEAMPLAYERMATCH TP where TP.rfTeam = :rfTeam")),
      qryClub(dm_.dbCricket, QStringLiteral("select * from CLUB order by txBrief")),
      qryVenue(dm_.dbCricket, QStringLiteral("select * from Venue order by txBrief")),
      qryMatchType(dm_.dbCricket, QStringLiteral("select * from MatchType order by txBrief")),
      qryCalendar(dm_.qryCalendar) {}

int MatchSetup::Match() const {
  return qryMatch.isOpen() && (qryMatch.state() != Dataset::State::Browse || !qryMatch.isEmpty())
             ? qryMatch.field(kF_Match).asInt()
             : 0;
}

bool MatchSetup::isNew() const { return qryMatch.isOpen() && qryMatch.state() == Dataset::State::Insert; }

bool MatchSetup::editing() const {
  if (!qryMatch.isOpen()) return false;
  const Dataset::State s = qryMatch.state();
  return s == Dataset::State::Insert || s == Dataset::State::Edit;
}

void MatchSetup::openTeams(const Value& rfMatch) {
  qryTeam.close();
  qryTeam.setParam(kF_Match, rfMatch);
  qryTeam.open();
}

bool MatchSetup::Open(int rfMatch, int rfGrade) {
  grade_ = rfGrade;
  qryMatch.close();
  qryMatch.setParam(QStringLiteral("rfGrade"), Value(rfGrade));
  qryMatch.open();
  hasInnings_ = false;
  playStarted_ = false;
  if (rfMatch != 0) {
    if (!qryMatch.locate({kF_Match}, {Value(rfMatch)})) return false;
    tossWonByHome_ = qryMatch.field(QStringLiteral("blTossWonByHomeTeam")).asInt() == 1;
    qryMatch.edit();
    openTeams(Value(rfMatch));
    for (Query* q : {&qryInnings, &qryPlayStarted}) {
      q->close();
      q->setParam(kF_Match, Value(rfMatch));
      q->open();
    }
    hasInnings_ = !qryInnings.isEmpty();
    playStarted_ = !qryPlayStarted.isEmpty();
  } else {
    qryMatch.append();
    qryMatch.setField(QStringLiteral("rfGrade"), Value(rfGrade));
    qryMatch.setField(QStringLiteral("blTossWonByHomeTeam"), Value(1));
    tossWonByHome_ = true;
    openTeams(Value());
  }
  // A calendar created since the program started is offered too.
  qryCalendar.reopen();
  for (Query* q : {&qryClub, &qryMatchType, &qryVenue}) q->reopen();
  findTeams();
  return true;
}

void MatchSetup::findTeams() {
  homeTeam_ = oppositionTeam_ = 0;
  if (!qryTeam.isOpen()) return;
  const Value home = qryMatch.field(kF_Home);
  const Value opp = qryMatch.field(kF_Opp);
  for (int r = 0; r < qryTeam.recordCount(); ++r) {
    const Value club = qryTeam.fieldAt(r, QStringLiteral("rfClub"));
    const int team = qryTeam.fieldAt(r, QStringLiteral("rfTeam")).asInt();
    if (!home.isNull() && club == home) homeTeam_ = team;
    if (!opp.isNull() && club == opp) oppositionTeam_ = team;
  }
}

void MatchSetup::EnsureEditing() {
  if (qryMatch.isOpen() && qryMatch.state() == Dataset::State::Browse && !qryMatch.isEmpty()) qryMatch.edit();
}

void MatchSetup::SetTossWonByHome(bool home) {
  tossWonByHome_ = home;
  EnsureEditing();
}

bool MatchSetup::InningsExist() {
  qryInnings.close();
  qryInnings.setParam(QStringLiteral("rfMatch"), Value(Match()));
  qryInnings.open();
  hasInnings_ = !qryInnings.isEmpty();
  return hasInnings_;
}

std::pair<int, int> MatchSetup::SidesFromToss(bool winnerBats) const {
  const int winner = TossWinner();
  const int other = winner == homeTeam_ ? oppositionTeam_ : homeTeam_;
  return winnerBats ? std::pair{winner, other} : std::pair{other, winner};
}

bool MatchSetup::TeamHasSquad(int rfTeam) {
  if (rfTeam <= 0) return false;
  qryTeamSquad.close();
  qryTeamSquad.setParam(QStringLiteral("rfTeam"), Value(rfTeam));
  qryTeamSquad.open();
  const bool any = !qryTeamSquad.isEmpty();
  qryTeamSquad.close();
  return any;
}

std::optional<MatchSetup::Refusal> MatchSetup::Check() {
  auto f = [this](const char* name) { return qryMatch.field(QString::fromLatin1(name)); };
  if (f("rfClub_Home").isNull()) return Refusal{kClubsMustBeEntered, Focus::HomeClub};
  if (f("rfClub_Opposition").isNull()) return Refusal{kClubsMustBeEntered, Focus::HomeClub};
  if (f("rfClub_Home") == f("rfClub_Opposition")) return Refusal{kSameClub, Focus::OppositionClub};
  if (f("rfVenue").isNull()) return Refusal{kVenueMustBeEntered, Focus::Venue};
  if (f("rfMatchType").isNull()) return Refusal{kMatchTypeMustBeEntered, Focus::MatchType};
  if (f("dtStartDate").isNull() || f("dtEndDate").isNull()) return Refusal{kDatesMustBeEntered, Focus::StartDate};
  if (f("rfCalendar").isNull()) return Refusal{kCalendarMustBeEntered, Focus::Calendar};
  if (f("dtStartDate").asDateTime() > f("dtEndDate").asDateTime()) return Refusal{kEndBeforeStart, Focus::None};

  // A squad belongs to its club: a team whose club changes must not carry the old club's players
  // to the new one. An exchange of the two clubs moves the squads with them instead.
  if (!isNew() && qryTeam.isOpen() && qryTeam.recordCount() >= 2) {
    const Value new1 = f("rfClub_Home"), new2 = f("rfClub_Opposition");
    const Value old1 = qryTeam.fieldAt(0, QStringLiteral("rfClub")), old2 = qryTeam.fieldAt(1, QStringLiteral("rfClub"));
    const bool exchanged = new1 == old2 && new2 == old1;
    if (!exchanged) {
      const struct {
        int row;
        Value oldClub, newClub;
        Focus focus;
      } sides[] = {{0, old1, new1, Focus::HomeClub}, {1, old2, new2, Focus::OppositionClub}};
      for (const auto& s : sides)
        if (s.oldClub != s.newClub && TeamHasSquad(qryTeam.fieldAt(s.row, QStringLiteral("rfTeam")).asInt()))
          return Refusal{QStringLiteral("Players have been selected for ") +
                             qryTeam.fieldAt(s.row, QStringLiteral("txDescription")).asString() +
                             QStringLiteral(" - Cannot change the Club"),
                         s.focus};
    }
  }
  return std::nullopt;
}

bool MatchSetup::Save(Prompter& prompter) {
  if (!editing()) return true;
  const bool wasNew = isNew();
  std::vector<std::pair<QString, Value>> entries;
  for (const QString& name : qryMatch.fieldNames()) entries.emplace_back(name, qryMatch.field(name));
  const Value oldKey = qryMatch.field(kF_Match);
  const Value teamParam = qryTeam.param(kF_Match);

  try {
    qryMatch.setField(QStringLiteral("blTossWonByHomeTeam"), Value(tossWonByHome_ ? 1 : 0));
    const Value home = qryMatch.field(kF_Home), opp = qryMatch.field(kF_Opp);
    Value key = oldKey;
    if (wasNew) {
      key = Value(dm.NextID(QStringLiteral("MATCH")));
      qryMatch.setField(kF_Match, key);
    }
    // The home team is always the first row of the match, so it has the lower key.
    const Value clubs[] = {home, opp};
    bool exchanged = false;
    int teams[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
      if (i < qryTeam.recordCount()) {
        qryTeam.setRecNo(i);
        teams[i] = qryTeam.field(QStringLiteral("rfTeam")).asInt();
        if (i == 0) exchanged = qryTeam.fieldAt(0, QStringLiteral("rfClub")) == opp && qryTeam.recordCount() > 1 &&
                                qryTeam.fieldAt(1, QStringLiteral("rfClub")) == home;
        qryTeam.edit();
      } else {
        qryTeam.append();
        teams[i] = dm.NextID(QStringLiteral("TEAM"));
        qryTeam.setField(QStringLiteral("rfTeam"), Value(teams[i]));
        qryTeam.setField(kF_Match, key);
      }
      qryTeam.setField(QStringLiteral("rfClub"), clubs[i]);
      qryTeam.post();
    }
    if (exchanged) {
      Query move(dm.dbCricket, QStringLiteral(
                                   "update TEAMPLAYERMATCH set rfTeam = case when rfTeam = :a then :b else :a end "
                                   "where rfTeam in (:a, :b)"));
      move.setParam(QStringLiteral("a"), Value(teams[0]));
      move.setParam(QStringLiteral("b"), Value(teams[1]));
      move.execute();
    }
    dm.SaveRows({&qryMatch, &qryTeam});
    // The saved row with its club and venue texts, in its place in the grade's list.
    qryMatch.reopen();
    qryMatch.locate({kF_Match}, {key});
    openTeams(key);
    findTeams();
    return true;
  } catch (const AbortError&) {
  } catch (const DatabaseError& e) {
    prompter.error(QStringLiteral("Could Not Save Changes - ") + e.message());
  }
  // Nothing of the save stays: the caches go, the transaction is rolled back, and the row is
  // pending again with what the user entered.
  for (Dataset* ds : {&qryMatch, &qryTeam}) {
    try {
      if (ds->state() != Dataset::State::Browse) ds->cancel();
      ds->cancelUpdates();
    } catch (...) {
    }
  }
  try {
    dm.dbCricket.rollbackRetaining();
  } catch (...) {
  }
  openTeams(teamParam);
  if (wasNew) {
    qryMatch.append();
  } else if (qryMatch.locate({kF_Match}, {oldKey})) {
    qryMatch.edit();
  } else {
    return false;
  }
  for (const auto& [name, value] : entries)
    if (!(wasNew && name.compare(kF_Match, Qt::CaseInsensitive) == 0)) qryMatch.setField(name, value);
  findTeams();
  return false;
}

}  // namespace th
