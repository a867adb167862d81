#include "setup/TeamRules.h"

#include <QStringList>
#include <algorithm>

#include "data/dmCricket.h"
#include "setup/ReferenceRules.h"

namespace th {

const QString kPlayerMustBeSelected = QStringLiteral("Player must be selected");
const QString kSelectActivePlayers = QStringLiteral("Select Active Players into the Team?");
const QString kCouldNotSelectPlayers = QStringLiteral("Could not Select Players into Team");
const QString kSummaryNoDelete = QStringLiteral("This is a Summary Innings - Cannot delete a Team Player");
const QString kPlayerInTeam = QStringLiteral("This Player is already in this Team");
const QString kPlayerNamedInInnings = QStringLiteral("This Player is named on the Balls or Scores of this Innings - Cannot delete a Team Player");

namespace {

const QString kSub = QStringLiteral("blSubstitute");
const QString kCaptain = QStringLiteral("blCaptain");
const QString kVice = QStringLiteral("blViceCaptain");
const QString kKeeper = QStringLiteral("blWicketKeeper");
const QString kPlayer = QStringLiteral("rfPlayer");
const QString kBatPos = QStringLiteral("inBattingPos");
const QString kBowlPos = QStringLiteral("inBowlingPos");

UpdateSql squadUpdate() {
  UpdateSql up;
  up.insertSql = QStringLiteral(
      "insert into TEAMPLAYERMATCH (rfTeamPlayerMatch, rfTeam, rfPlayer, inBattingPos, blSubstitute, blCaptain, "
      "blViceCaptain, blWicketKeeper) values (:rfTeamPlayerMatch, :rfTeam, :rfPlayer, :inBattingPos, :blSubstitute, "
      ":blCaptain, :blViceCaptain, :blWicketKeeper)");
  up.modifySql = QStringLiteral(
      "update TEAMPLAYERMATCH set rfTeam = :rfTeam, rfPlayer = :rfPlayer, inBattingPos = :inBattingPos, blSubstitute = "
      ":blSubstitute, blCaptain = :blCaptain, blViceCaptain = :blViceCaptain, blWicketKeeper = :blWicketKeeper where "
      "rfTeamPlayerMatch = :OLD_rfTeamPlayerMatch");
  up.deleteSql = QStringLiteral("delete from TEAMPLAYERMATCH where rfTeamPlayerMatch = :OLD_rfTeamPlayerMatch");
  up.refreshSql = QStringLiteral("select * from TEAMPLAYERMATCH where rfTeamPlayerMatch = :rfTeamPlayerMatch");
  return up;
}

QString listSql(TeamListMode mode) {
  if (mode == TeamListMode::Squad)
    return QStringLiteral(
        "select TP.*, P.txFirstName, P.txLastName from TeamPlayerMatch TP left outer join Player P on P.rfPlayer = "
        "TP.rfPlayer where TP.rfTeam = :rfTeam\norder by TP.inBattingPos, TP.rfTeamPlayerMatch");
  return QStringLiteral(
             "select TP.*, P.txFirstName, P.txLastName from TeamPlayer TP left outer join Player P on P.rfPlayer = "
             "TP.rfPlayer where TP.rfTeam = :rfTeam and TP.rfInnings = :rfInnings\n") +
         (mode == TeamListMode::Batting ? QStringLiteral("Order by TP.inBattingPos, TP.rfTeamPlayer")
                                        : QStringLiteral("Order by TP.inBowlingPos, TP.rfTeamPlayer"));
}

void rollbackQuietly(Connection& conn) {
  try {
    conn.rollbackRetaining();
  } catch (...) {
  }
}

void cancelQuietly(Dataset& ds) {
  try {
    if (ds.state() != Dataset::State::Browse) ds.cancel();
    ds.cancelUpdates();
  } catch (...) {
  }
}

Value flag(bool on) { return Value(on ? 1 : 0); }

}  // namespace

// ---------------------------------------------------------------------------------------------
TeamDetails ReadTeamDetails(Connection& conn, int rfTeam) {
  Query q(conn, QStringLiteral(
                    "select HC.txDescription Home, OC.txDescription Opp, V.txDescription Venue, M.dtStartDate, "
                    "M.dtEndDate, G.txDescription Grade, S.txDescription Season, M.rfVenue, TC.txDescription TeamClub, "
                    "MT.inMaxPlayer, T.rfClub, T.rfMatch, M.rfGrade\n"
                    "from Team T join Match M on M.rfMatch = T.rfMatch\n"
                    "  left outer join Club HC on HC.rfClub = M.rfClub_Home\n"
                    "  left outer join Club OC on OC.rfClub = M.rfClub_Opposition\n"
                    "  left outer join Club TC on TC.rfClub = T.rfClub\n"
                    "  left outer join Venue V on V.rfVenue = M.rfVenue\n"
                    "  left outer join MatchType MT on MT.rfMatchType = M.rfMatchType\n"
                    "  left outer join Grade G on G.rfGrade = M.rfGrade\n"
                    "  left outer join Season S on S.rfSeason = G.rfSeason\n"
                    "where T.rfTeam = :rfTeam"));
  q.setParam(QStringLiteral("rfTeam"), Value(rfTeam));
  q.open();
  TeamDetails d;
  if (q.isEmpty()) return d;
  auto s = [&](const char* f) { return q.field(QString::fromLatin1(f)).asString(); };
  d.home = s("Home");
  d.opposition = s("Opp");
  d.venue = s("Venue");
  d.grade = s("Grade");
  d.season = s("Season");
  d.teamClub = s("TeamClub");
  d.startDate = q.field(QStringLiteral("dtStartDate")).asDateTime();
  d.endDate = q.field(QStringLiteral("dtEndDate")).asDateTime();
  d.rfClub = q.field(QStringLiteral("rfClub")).asInt();
  d.rfMatch = q.field(QStringLiteral("rfMatch")).asInt();
  d.rfGrade = q.field(QStringLiteral("rfGrade")).asInt();
  d.rfVenue = q.field(QStringLiteral("rfVenue")).asInt();
  const Value max = q.field(QStringLiteral("inMaxPlayer"));
  if (!max.isNull()) d.maxPlayer = max.asInt();
  return d;
}

Responsibilities Tick(Responsibilities r, Responsibility which, bool checked, TeamListMode mode) {
  const bool squad = mode == TeamListMode::Squad;
  switch (which) {
    case Responsibility::Substitute:
      r.substitute = checked;
      if (checked) r.captain = r.viceCaptain = r.wicketKeeper = false;
      break;
    case Responsibility::Captain:
      r.captain = checked;
      if (checked) {
        r.viceCaptain = false;
        if (squad) r.substitute = false;
      }
      break;
    case Responsibility::ViceCaptain:
      r.viceCaptain = checked;
      if (checked) {
        r.captain = false;
        if (squad) r.substitute = false;
      }
      break;
    case Responsibility::WicketKeeper:
      r.wicketKeeper = checked;
      if (checked && squad) r.substitute = false;
      break;
  }
  return r;
}

// ---------------------------------------------------------------------------------------------
TeamList::TeamList(TdfmCricket& dm_, TeamListMode mode, int rfTeam, int rfInnings)
    : dm(dm_),
      list(dm_.dbCricket, listSql(mode), mode == TeamListMode::Squad ? squadUpdate() : dm_.upTeamPlayer),
      mode_(mode),
      team_(rfTeam),
      innings_(rfInnings) {
  const QString what = squad() ? QStringLiteral("Cannot Perform this Operation on this Match Player - ")
                               : QStringLiteral("Cannot Perform this Operation on this Team Player ");
  list.onUpdateError = [this, what](Dataset&, UpdateKind, const DatabaseError& e) {
    dm.prompter().error(what + e.message());
    throw AbortError();
  };
}

QString TeamList::keyColumn() const {
  return squad() ? QStringLiteral("rfTeamPlayerMatch") : QStringLiteral("rfTeamPlayer");
}
QString TeamList::table() const { return squad() ? QStringLiteral("TEAMPLAYERMATCH") : QStringLiteral("TEAMPLAYER"); }
QString TeamList::positionColumn() const { return mode_ == TeamListMode::Bowling ? kBowlPos : kBatPos; }

void TeamList::Open() {
  details_ = ReadTeamDetails(dm.dbCricket, team_);
  list.close();
  list.setParam(QStringLiteral("rfTeam"), Value(team_));
  if (!squad()) list.setParam(QStringLiteral("rfInnings"), Value(innings_));
  list.open();
}

void TeamList::Reread(const Value& key) {
  list.reopen();
  if (!key.isNull()) list.locate({keyColumn()}, {key});
}

Value TeamList::CurrentKey() const { return empty() ? Value() : list.field(keyColumn()); }

bool TeamList::FillFromSquad(Prompter& prompter) {
  if (squad() || !empty()) return false;
  if (!CreateInningsTeam(dm, team_, innings_, false, prompter)) return false;
  Reread();
  return !empty();
}

std::optional<QString> TeamList::CloseCheck() const {
  int players = 0, captains = 0, vices = 0, keepers = 0;
  for (int r = 0; list.isOpen() && r < list.recordCount(); ++r) {
    if (!list.fieldAt(r, kSub).asFlag()) ++players;
    if (list.fieldAt(r, kCaptain).asFlag()) ++captains;
    if (list.fieldAt(r, kVice).asFlag()) ++vices;
    if (list.fieldAt(r, kKeeper).asFlag()) ++keepers;
  }
  if (captains > 1) return QStringLiteral("There is more than one nominated Captain");
  if (vices > 1) return QStringLiteral("There is more than one nominated Vice Captain");
  if (keepers > 1) return QStringLiteral("There is more than one nominated Wicket Keeper");
  if (players > details_.maxPlayer)
    return QStringLiteral("There are more than ") + QString::number(details_.maxPlayer) +
           QStringLiteral(" Players in this team");
  return std::nullopt;
}

bool TeamList::applyList(Prompter& prompter) {
  try {
    dm.SaveRows({&list});
    return true;
  } catch (const AbortError&) {
  } catch (const DatabaseError& e) {
    prompter.error(QStringLiteral("Could Not Save Changes - ") + e.message());
  }
  // SaveRows has cancelled the caches and rolled back retaining.
  return false;
}

bool TeamList::Move(int step) {
  if (empty() || list.state() != Dataset::State::Browse) return false;
  const int from = list.recNo();
  const int to = from + step;
  if (to < 0 || to >= list.recordCount()) return false;
  const QString pos = positionColumn();
  const Value moved = list.field(keyColumn());
  const Value a = list.fieldAt(from, pos), b = list.fieldAt(to, pos);
  bool written = false;
  // An innings row without a position keeps its place at the top of the list.
  if (squad() || (a.asInt() > 0 && b.asInt() > 0)) {
    list.edit();
    list.setField(pos, b);
    list.post();
    list.setRecNo(to);
    list.edit();
    list.setField(pos, a);
    list.post();
    written = applyList(dm.prompter());
  }
  Reread(moved);
  return written;
}

bool TeamList::Search(const QString& lastName) {
  if (empty()) return false;
  auto matches = [&](int r) {
    return list.fieldAt(r, QStringLiteral("txLastName")).asString().startsWith(lastName, Qt::CaseInsensitive);
  };
  for (int r = std::max(0, list.recNo()); r < list.recordCount(); ++r)
    if (matches(r)) {
      list.setRecNo(r);
      return true;
    }
  for (int r = 0; r < list.recordCount(); ++r)
    if (matches(r)) {
      list.setRecNo(r);
      return true;
    }
  return false;
}

bool TeamList::summaryInnings() const {
  if (squad()) return false;
  Query q(dm.dbCricket, QStringLiteral("select blSummary from Innings where rfInnings = :rfInnings"));
  q.setParam(QStringLiteral("rfInnings"), Value(innings_));
  q.open();
  return !q.isEmpty() && q.field(QStringLiteral("blSummary")).asFlag();
}

std::optional<QString> TeamList::DeleteRefusal(int rowKey) const {
  if (squad()) return std::nullopt;
  if (summaryInnings()) return kSummaryNoDelete;
  // A ball or a summary figure naming the player would be left pointing at nothing.
  Query q(dm.dbCricket, QStringLiteral(
                            "select first 1 B.rfBall from Ball B join Over O on O.rfOver = B.rfOver\n"
                            "where O.rfInnings = :rfInnings and (B.rfTeamPlayer_Batter = :rfTeamPlayer or "
                            "B.rfTeamPlayer_NotOutBatter = :rfTeamPlayer or B.rfTeamPlayer_Bowler = :rfTeamPlayer or "
                            "B.rfTeamPlayer_Fielder = :rfTeamPlayer)\n"
                            "union all\n"
                            "select first 1 TP.rfTeamPlayer from TeamPlayer TP where TP.rfInnings = :rfInnings and "
                            "(TP.rfTeamPlayer_Bowler = :rfTeamPlayer or TP.rfTeamPlayer_Fielder = :rfTeamPlayer or "
                            "TP.rfTeamPlayer_NotOut_Batter = :rfTeamPlayer)"));
  q.setParam(QStringLiteral("rfInnings"), Value(innings_));
  q.setParam(QStringLiteral("rfTeamPlayer"), Value(rowKey));
  q.open();
  if (!q.isEmpty()) return kPlayerNamedInInnings;
  return std::nullopt;
}

bool TeamList::DeleteCurrent(Prompter& prompter) {
  if (empty() || list.state() != Dataset::State::Browse) return false;
  if (const auto refusal = DeleteRefusal(list.field(keyColumn()).asInt())) {
    prompter.error(*refusal);
    return false;
  }
  const QString question = squad() ? QStringLiteral("Delete this Match Player?") : QStringLiteral("Delete this Team Player?");
  if (!prompter.question(question)) return false;
  const int at = list.recNo();
  list.remove();
  const bool ok = applyList(prompter);
  Reread();
  if (!list.isEmpty()) list.setRecNo(std::min(at, list.recordCount() - 1));
  return ok;
}

std::optional<QString> TeamList::PositionHolder(int position, const Value& exceptKey) const {
  if (position <= 0 || !list.isOpen()) return std::nullopt;
  const QString pos = positionColumn();
  const QString key = keyColumn();
  const bool inserting = list.state() == Dataset::State::Insert;
  for (int r = 0; r < list.recordCount(); ++r) {
    if (inserting && r == list.recNo()) continue;
    if (!exceptKey.isNull() && list.fieldAt(r, key) == exceptKey) continue;
    if (list.fieldAt(r, pos).asInt() == position)
      return (list.fieldAt(r, QStringLiteral("txFirstName")).asString() + u' ' +
              list.fieldAt(r, QStringLiteral("txLastName")).asString())
          .trimmed();
  }
  return std::nullopt;
}

QString PositionHeldText(TeamListMode mode, int position, const QString& holder) {
  return (mode == TeamListMode::Bowling ? QStringLiteral("Bowling Position ") : QStringLiteral("Batting Position ")) +
         QString::number(position) + QStringLiteral(" is held by ") + holder +
         QStringLiteral(" - choose another Position, or move the Player up or down in the list");
}

int TeamList::NextPosition() const {
  int max = 0;
  const QString pos = positionColumn();
  for (int r = 0; list.isOpen() && r < list.recordCount(); ++r) max = std::max(max, list.fieldAt(r, pos).asInt());
  return max + 1;
}

bool TeamList::HoldsPlayer(int rfPlayer, const Value& exceptKey) const {
  const QString key = keyColumn();
  for (int r = 0; list.isOpen() && r < list.recordCount(); ++r)
    if (list.fieldAt(r, kPlayer).asInt() == rfPlayer && (exceptKey.isNull() || list.fieldAt(r, key) != exceptKey))
      return true;
  return false;
}

QList<int> TeamList::NonSubstitutePlayers() const {
  QList<int> out;
  for (int r = 0; list.isOpen() && r < list.recordCount(); ++r)
    if (!list.fieldAt(r, kSub).asFlag()) out << list.fieldAt(r, kPlayer).asInt();
  return out;
}

bool TeamList::SaveMember(Prompter& prompter) {
  const Dataset::State state = list.state();
  if (state != Dataset::State::Insert && state != Dataset::State::Edit) return true;
  const bool isNew = state == Dataset::State::Insert;
  const Value player = list.field(kPlayer);
  if (player.isNull()) {
    prompter.error(kPlayerMustBeSelected);
    return false;
  }
  // The current row is the one being edited; the other rows are read from the cache.
  const Value self = isNew ? Value() : list.field(keyColumn());
  {
    // The list as stored, without the row in hand.
    bool twice = false;
    const QString key = keyColumn();
    for (int r = 0; r < list.recordCount(); ++r) {
      if (isNew && r == list.recNo()) continue;
      if (list.fieldAt(r, kPlayer) == player && (self.isNull() || list.fieldAt(r, key) != self)) twice = true;
    }
    if (twice) {
      prompter.error(kPlayerInTeam);
      return false;
    }
  }
  const bool sub = list.field(kSub).asFlag();
  const QString pos = positionColumn();
  // Two players at one position would leave the order to chance.
  const auto holder = sub && !squad() ? std::nullopt : PositionHolder(list.field(pos).asInt(), isNew ? Value() : self);
  if (holder) {
    prompter.error(PositionHeldText(mode_, list.field(pos).asInt(), *holder));
    return false;
  }
  if (!squad()) {
    if (!sub && list.field(pos).asInt() <= 0)
      prompter.warning(mode_ == TeamListMode::Batting ? QStringLiteral("The Batting Position for this player should be entered")
                                                      : QStringLiteral("The Bowling Position for this player should be entered"));
    if (sub && !isNew) {
      const bool batting = mode_ == TeamListMode::Batting;
      Query q(dm.dbCricket,
              batting ? QStringLiteral(
                            "select B.rfBall from Innings I, Over O, Ball B where I.rfTeam_Batting = :rfTeam and I.rfInnings = "
                            ":rfInnings and I.rfInnings = O.rfInnings and O.rfOver = B.rfOver and (B.rfTeamPlayer_Batter = "
                            ":rfTeamPlayer OR B.rfTeamPlayer_NotOutBatter = :rfTeamPlayer)")
                      : QStringLiteral(
                            "select B.rfBall from Innings I, Over O, Ball B where I.rfTeam_Bowling = :rfTeam and I.rfInnings = "
                            ":rfInnings and I.rfInnings = O.rfInnings and O.rfOver = B.rfOver and B.rfTeamPlayer_Bowler = "
                            ":rfTeamPlayer"));
      q.setParam(QStringLiteral("rfTeam"), Value(team_));
      q.setParam(QStringLiteral("rfInnings"), Value(innings_));
      q.setParam(QStringLiteral("rfTeamPlayer"), self);
      q.open();
      if (!q.isEmpty()) {
        prompter.error(batting ? QStringLiteral("This Player has batted in this Innings - Cannot be made a Substitute")
                               : QStringLiteral("This Player has bowled in this Innings - Cannot be made a Substitute"));
        return false;
      }
    }
  }

  std::vector<std::pair<QString, Value>> entries;
  for (const QString& f : list.fieldNames()) entries.emplace_back(f, list.field(f));
  try {
    Value key = self;
    if (isNew) {
      key = Value(dm.NextID(table()));
      list.setField(keyColumn(), key);
      list.setField(QStringLiteral("rfTeam"), Value(team_));
      if (!squad()) list.setField(QStringLiteral("rfInnings"), Value(innings_));
    }
    for (const QString& f : {kSub, kCaptain, kVice, kKeeper})
      if (list.field(f).isNull()) list.setField(f, Value(0));
    if (squad()) {
      if (list.field(kBatPos).asInt() <= 0 && !sub) {
        int max = 0;
        for (int r = 0; r < list.recordCount(); ++r)
          if (!(isNew && r == list.recNo())) max = std::max(max, list.fieldAt(r, kBatPos).asInt());
        list.setField(kBatPos, Value(max + 1));
      }
    } else if (sub) {
      // A substitute has no place in either order.
      list.setField(kBatPos, Value());
      list.setField(kBowlPos, Value());
    }
    // One message for a refused save: the member window's own.
    auto handler = std::exchange(list.onUpdateError, nullptr);
    try {
      list.post();
      dm.dbCricket.apply({&list});
    } catch (...) {
      list.onUpdateError = handler;
      throw;
    }
    list.onUpdateError = handler;
    Reread(key);
    return true;
  } catch (const DatabaseError& e) {
    rollbackQuietly(dm.dbCricket);
    cancelQuietly(list);
    prompter.error(QStringLiteral("Could Not Save Changes - ") + e.message());
  }
  // The row is pending again with the user's entries, to be corrected and saved again.
  if (isNew) {
    list.append();
  } else if (list.locate({keyColumn()}, {self})) {
    list.edit();
  } else {
    return false;
  }
  for (const auto& [name, value] : entries)
    if (!(isNew && name.compare(keyColumn(), Qt::CaseInsensitive) == 0)) list.setField(name, value);
  return false;
}

QString TeamList::PlayerNames(const QList<int>& players) const {
  QStringList names;
  for (int p : players) {
    Query q(dm.dbCricket, QStringLiteral("select trim(P.txFirstName || ' ' || P.txLastName) FullName from Player P where "
                                         "P.rfPlayer = :rfPlayer"));
    q.setParam(QStringLiteral("rfPlayer"), Value(p));
    q.open();
    names << (q.isEmpty() ? QString::number(p) : q.field(QStringLiteral("FullName")).asString());
  }
  return names.join(QStringLiteral(", "));
}

QList<int> TeamList::BulkSubstitutes(const QList<int>& ticked) const {
  // A ticked player whose row is a substitute's stays one and does not count.
  QSet<int> subs;
  for (int r = 0; list.isOpen() && r < list.recordCount(); ++r)
    if (list.fieldAt(r, kSub).asFlag()) subs.insert(list.fieldAt(r, kPlayer).asInt());
  QList<int> playing;
  for (int p : ticked)
    if (!subs.contains(p) && !playing.contains(p)) playing << p;
  return playing.mid(details_.maxPlayer);
}

bool TeamList::ApplyBulk(const QList<int>& listed, const QList<int>& ticked, Prompter& prompter) {
  // The players ticked last beyond the match type's number are offered as substitutes.
  const QList<int> extras = BulkSubstitutes(ticked);
  if (!extras.isEmpty()) {
    const QString more = QStringLiteral("There are more than ") + QString::number(details_.maxPlayer) +
                         QStringLiteral(" Players in this Team");
    if (!prompter.question(more + QStringLiteral(" - add ") + PlayerNames(extras) +
                           (extras.size() == 1 ? QStringLiteral(" as a Substitute?") : QStringLiteral(" as Substitutes?"))))
      return false;
  }
  if (list.state() != Dataset::State::Browse) list.cancel();
  const QSet<int> listedSet(listed.begin(), listed.end());
  const QSet<int> tickedSet(ticked.begin(), ticked.end());
  const QSet<int> extraSet(extras.begin(), extras.end());
  const QString key = keyColumn();
  // Rows of players the window listed (active ones) and the user left unticked; a substitute's
  // row and the row of a player not offered stay.
  QList<Value> gone;
  QList<Value> demoted;  // members ticked beyond the number: now substitutes
  QSet<int> present;
  for (int r = 0; r < list.recordCount(); ++r) {
    const int player = list.fieldAt(r, kPlayer).asInt();
    present.insert(player);
    const bool sub = list.fieldAt(r, kSub).asFlag();
    if (!sub && listedSet.contains(player) && !tickedSet.contains(player)) gone << list.fieldAt(r, key);
    if (!sub && extraSet.contains(player)) demoted << list.fieldAt(r, key);
  }
  for (const Value& k : gone)
    if (const auto refusal = DeleteRefusal(k.asInt())) {
      prompter.error(*refusal);
      return false;
    }
  try {
    for (const Value& k : gone) {
      list.locate({key}, {k});
      list.remove();
    }
    const QString pos = positionColumn();
    QSet<int> held;
    for (int r = 0; r < list.recordCount(); ++r)
      if (list.fieldAt(r, pos).asInt() > 0 && !demoted.contains(list.fieldAt(r, key)))
        held.insert(list.fieldAt(r, pos).asInt());
    // The players in the order they were ticked, each new one at the lowest free position.
    for (int player : ticked) {
      if (present.contains(player) || extraSet.contains(player)) continue;
      present.insert(player);
      int free = 1;
      while (held.contains(free)) ++free;
      held.insert(free);
      list.append();
      list.setField(key, Value(dm.NextID(table())));
      list.setField(QStringLiteral("rfTeam"), Value(team_));
      if (!squad()) list.setField(QStringLiteral("rfInnings"), Value(innings_));
      list.setField(kPlayer, Value(player));
      list.setField(pos, Value(free));
      for (const QString& f : {kSub, kCaptain, kVice, kKeeper}) list.setField(f, Value(0));
      list.post();
    }
    // The substitutes after everyone else, in tick order.
    int last = 0;
    for (int h : held) last = std::max(last, h);
    for (int player : extras) {
      const int at = ++last;
      if (present.contains(player)) {
        for (int r = 0; r < list.recordCount(); ++r)
          if (list.fieldAt(r, kPlayer).asInt() == player) {
            list.setRecNo(r);
            break;
          }
        list.edit();
      } else {
        list.append();
        list.setField(key, Value(dm.NextID(table())));
        list.setField(QStringLiteral("rfTeam"), Value(team_));
        if (!squad()) list.setField(QStringLiteral("rfInnings"), Value(innings_));
        list.setField(kPlayer, Value(player));
      }
      list.setField(pos, Value(at));
      list.setField(kSub, Value(1));
      for (const QString& f : {kCaptain, kVice, kKeeper}) list.setField(f, Value(0));
      list.post();
    }
  } catch (const DatabaseError& e) {
    rollbackQuietly(dm.dbCricket);
    cancelQuietly(list);
    prompter.error(QStringLiteral("Could Not Save Changes - ") + e.message());
    Reread();
    return false;
  }
  const bool ok = applyList(prompter);
  Reread();
  return ok;
}

// ---------------------------------------------------------------------------------------------
bool InningsTeamExists(Connection& conn, int rfTeam, int rfInnings) {
  Query q(conn, QStringLiteral("select first 1 TP.rfTeamPlayer from TeamPlayer TP where TP.rfTeam = :rfTeam and "
                               "TP.rfInnings = :rfInnings"));
  q.setParam(QStringLiteral("rfTeam"), Value(rfTeam));
  q.setParam(QStringLiteral("rfInnings"), Value(rfInnings));
  q.open();
  return !q.isEmpty();
}

bool CreateInningsTeam(TdfmCricket& dm, int rfTeam, int rfInnings, bool reverseBowling, Prompter& prompter) {
  Query squadRows(dm.dbCricket, QStringLiteral("select TP.* from TeamPlayerMatch TP where TP.rfTeam = :rfTeam order by "
                                               "TP.inBattingPos, TP.rfTeamPlayerMatch"));
  squadRows.setParam(QStringLiteral("rfTeam"), Value(rfTeam));
  squadRows.open();
  if (squadRows.isEmpty()) return true;
  Dataset players(dm.dbCricket, QStringLiteral("select TP.* from TeamPlayer TP where TP.rfTeam = :rfTeam and TP.rfInnings = :rfInnings"),
                  dm.upTeamPlayer);
  players.setParam(QStringLiteral("rfTeam"), Value(rfTeam));
  players.setParam(QStringLiteral("rfInnings"), Value(rfInnings));
  try {
    players.open();
    // The players' order comes from their squad positions; substitutes follow the last player in
    // both orders (a substitute neither opens the batting nor heads the bowling list).
    int m = 1;
    for (int r = 0; r < squadRows.recordCount(); ++r)
      if (!squadRows.fieldAt(r, kSub).asFlag()) m = std::max(m, squadRows.fieldAt(r, kBatPos).asInt() + 1);
    int nextSub = m;
    for (int r = 0; r < squadRows.recordCount(); ++r) {
      players.append();
      players.setField(QStringLiteral("rfTeamPlayer"), Value(dm.NextID(QStringLiteral("TEAMPLAYER"))));
      players.setField(QStringLiteral("rfTeam"), Value(rfTeam));
      players.setField(QStringLiteral("rfInnings"), Value(rfInnings));
      for (const QString& f : {kPlayer, kBatPos, kSub, kCaptain, kVice, kKeeper}) players.setField(f, squadRows.fieldAt(r, f));
      const Value bat = squadRows.fieldAt(r, kBatPos);
      if (squadRows.fieldAt(r, kSub).asFlag()) {
        const Value last(nextSub++);
        players.setField(kBatPos, last);
        players.setField(kBowlPos, last);
      } else {
        players.setField(kBowlPos, reverseBowling && !bat.isNull() ? Value(m - bat.asInt()) : bat);
      }
      players.post();
    }
    dm.SaveRows({&players});
    return true;
  } catch (const DatabaseError& e) {
    rollbackQuietly(dm.dbCricket);
    cancelQuietly(players);
    prompter.error(QStringLiteral("Could Not Create Team - ") + e.message());
    return false;
  }
}

namespace {
bool runCopy(TdfmCricket& dm, const QString& proc, const std::vector<std::pair<QString, int>>& params, Prompter& prompter) {
  try {
    StoredProc sp(dm.dbCricket, proc);
    for (const auto& [name, v] : params) sp.setParam(name, Value(v));
    dm.trnCricket().start();
    sp.execute();
    dm.dbCricket.commitRetaining();
    return true;
  } catch (const DatabaseError&) {
    rollbackQuietly(dm.dbCricket);
    prompter.error(kCouldNotSelectPlayers);
    return false;
  }
}
}  // namespace

bool CopySquad(TdfmCricket& dm, int fromTeam, int toTeam, Prompter& prompter) {
  return runCopy(dm, QStringLiteral("COPYMATCHPLAYERS"),
                 {{QStringLiteral("RFTEAM_FROM"), fromTeam}, {QStringLiteral("RFTEAM_TO"), toTeam}}, prompter);
}

bool CopyInningsTeam(TdfmCricket& dm, int fromTeam, int fromInnings, int toTeam, int toInnings, Prompter& prompter) {
  return runCopy(dm, QStringLiteral("COPYTEAMPLAYERS"),
                 {{QStringLiteral("RFTEAM_FROM"), fromTeam},
                  {QStringLiteral("RFINNINGS_FROM"), fromInnings},
                  {QStringLiteral("RFTEAM_TO"), toTeam},
                  {QStringLiteral("RFINNINGS_TO"), toInnings}},
                 prompter);
}

int PreviousSquadTeam(TdfmCricket& dm, int rfTeam) {
  for (int filtered : {1, 0}) {
    Query q(dm.dbCricket, QStringLiteral("select first 1 RFTEAM from PREVIOUSMATCH(:rfTeam, :blGradeFiltered)"));
    q.setParam(QStringLiteral("rfTeam"), Value(rfTeam));
    q.setParam(QStringLiteral("blGradeFiltered"), Value(filtered));
    q.open();
    if (!q.isEmpty()) return q.fieldAt(0, QStringLiteral("RFTEAM")).asInt();
  }
  return 0;
}

bool CopyPreviousSquads(TdfmCricket& dm, const QList<int>& teams, Prompter& prompter) {
  QStringList copied, none;
  std::vector<std::pair<int, int>> copies;  // from, to
  for (int team : teams) {
    Query rows(dm.dbCricket, QStringLiteral("select first 1 rfTeamPlayerMatch from TeamPlayerMatch where rfTeam = :rfTeam"));
    rows.setParam(QStringLiteral("rfTeam"), Value(team));
    rows.open();
    if (!rows.isEmpty()) continue;  // only an empty squad is filled
    const QString club = ReadTeamDetails(dm.dbCricket, team).teamClub;
    if (const int from = PreviousSquadTeam(dm, team)) {
      copies.emplace_back(from, team);
      copied << club;
    } else {
      none << club;
    }
  }
  if (!copies.empty()) {
    try {
      dm.trnCricket().start();
      for (const auto& [from, to] : copies) {
        StoredProc sp(dm.dbCricket, QStringLiteral("COPYMATCHPLAYERS"));
        sp.setParam(QStringLiteral("RFTEAM_FROM"), Value(from));
        sp.setParam(QStringLiteral("RFTEAM_TO"), Value(to));
        sp.execute();
      }
      dm.dbCricket.commitRetaining();
    } catch (const DatabaseError&) {
      rollbackQuietly(dm.dbCricket);
      prompter.error(kCouldNotSelectPlayers);
      return false;
    }
  }
  QStringList lines;
  if (!copied.isEmpty()) lines << QStringLiteral("Squad copied from the previous Match of ") + copied.join(QStringLiteral(" and "));
  if (!none.isEmpty()) lines << QStringLiteral("No earlier Squad to copy for ") + none.join(QStringLiteral(" and "));
  if (!lines.isEmpty()) prompter.information(lines.join(u'\n'));
  return !copies.empty();
}

// ---------------------------------------------------------------------------------------------
ReferenceTable teamTable() {
  ReferenceTable t;
  t.table = QStringLiteral("TEAM");
  t.keyColumn = QStringLiteral("rfTeam");
  t.browseCaption = QStringLiteral("Browse Team");
  t.maintainCaption = QStringLiteral("Maintain Team");
  t.selectSql = QStringLiteral(
      "select T.*, C.txDescription Club, R.txDescription ResultText from Team T\n"
      "  left outer join Club C on C.rfClub = T.rfClub\n"
      "  left outer join Result R on R.rfResult = T.rfResult\n"
      "where T.rfMatch = :rfMatch order by T.rfTeam");
  t.update.insertSql = QStringLiteral(
      "insert into TEAM (rfTeam, rfClub, rfMatch, nmPoints, rfResult) values (:rfTeam, :rfClub, :rfMatch, :nmPoints, :rfResult)");
  t.update.modifySql = QStringLiteral("update TEAM set nmPoints = :nmPoints, rfResult = :rfResult where rfTeam = :OLD_rfTeam");
  t.update.deleteSql = QStringLiteral("delete from TEAM where rfTeam = :OLD_rfTeam");
  t.update.refreshSql = QStringLiteral("select * from TEAM where rfTeam = :rfTeam");
  t.searchField = QStringLiteral("Club");
  t.searchLabel = QStringLiteral("Club:");
  t.columns = {GridColumn::text(QStringLiteral("Club"), QStringLiteral("Club")),
               GridColumn::text(QStringLiteral("Result"), QStringLiteral("ResultText")),
               GridColumn::formatted(QStringLiteral("Points"), QStringLiteral("nmPoints"),
                                     [](const Value& v) { return v.isNull() ? QString() : QString::number(v.asDouble()); })};
  // A match always has exactly its two teams.
  t.allowNew = false;
  t.allowDelete = false;
  return t;
}

QString TeamResultSql() { return QStringLiteral("select * from Result"); }

}  // namespace th
