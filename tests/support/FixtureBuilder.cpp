#include "support/FixtureBuilder.h"

#include "interchange/CricsheetReader.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace th::test {

namespace {

Value flag(bool on) { return Value(on ? 1 : 0); }
Value text(const QString& s) { return s.isNull() ? Value() : Value(s); }
Value timeOfDay(QTime t) { return Value::dateTime(t.msecsSinceStartOfDay() / kMsPerDay); }

}  // namespace

TDateTime cutToMinute(TDateTime t) { return cricsheet::cutToMinute(t); }

FixtureBuilder::FixtureBuilder(Connection& conn) : conn_(conn) {}
FixtureBuilder::~FixtureBuilder() = default;

Query& FixtureBuilder::statement(const QString& sql) {
  const std::string k = sql.toStdString();
  auto it = statements_.find(k);
  if (it == statements_.end()) it = statements_.emplace(k, std::make_unique<Query>(conn_, sql)).first;
  return *it->second;
}

void FixtureBuilder::insertRow(const QString& table, const std::vector<std::pair<QString, Value>>& columns) {
  QStringList names, params;
  for (const auto& c : columns) {
    names << c.first;
    params << QLatin1Char(':') + c.first;
  }
  Query& q = statement(QStringLiteral("insert into %1 (%2) values (%3)")
                           .arg(table, names.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
  for (const auto& c : columns) q.setParam(c.first, c.second);
  q.execute();
}

// ---- reference rows ----

int FixtureBuilder::season(const QString& description, const QString& brief, const QString& yearPlayed) {
  const int key = nextId(conn_, QStringLiteral("SEASON"));
  insertRow(QStringLiteral("SEASON"), {{"rfSeason", key},
                                       {"txBrief", text(brief)},
                                       {"txDescription", text(description)},
                                       {"txYearPlayed", text(yearPlayed)}});
  return key;
}

int FixtureBuilder::grade(int season, const QString& gradeName, const QString& brief, const QString& description) {
  const int key = nextId(conn_, QStringLiteral("GRADE"));
  insertRow(QStringLiteral("GRADE"), {{"rfGrade", key},
                                      {"txBrief", text(brief.isNull() ? gradeName.left(15) : brief)},
                                      {"txDescription", text(description.isNull() ? gradeName : description)},
                                      {"txGradeName", text(gradeName)},
                                      {"rfSeason", keyValue(season)}});
  return key;
}

int FixtureBuilder::club(const QString& description, const QString& brief, const QString& president) {
  const int key = nextId(conn_, QStringLiteral("CLUB"));
  insertRow(QStringLiteral("CLUB"), {{"rfClub", key},
                                     {"txBrief", text(brief.isNull() ? description.left(15) : brief)},
                                     {"txDescription", text(description)},
                                     {"txPresident", text(president)}});
  return key;
}

VenueKeys FixtureBuilder::venue(const QString& description, const QString& firstEnd, const QString& secondEnd,
                                const QString& brief) {
  VenueKeys k;
  k.venue = nextId(conn_, QStringLiteral("VENUE"));
  insertRow(QStringLiteral("VENUE"), {{"rfVenue", k.venue},
                                      {"txBrief", text(brief.isNull() ? description.left(15) : brief)},
                                      {"txDescription", text(description)}});
  if (!firstEnd.isEmpty()) k.firstEnd = venueEnd(k.venue, firstEnd);
  if (!secondEnd.isEmpty()) k.secondEnd = venueEnd(k.venue, secondEnd);
  return k;
}

int FixtureBuilder::venueEnd(int venue, const QString& description, const QString& brief) {
  const int key = nextId(conn_, QStringLiteral("VENUEEND"));
  insertRow(QStringLiteral("VENUEEND"), {{"rfVenueEnd", key},
                                         {"rfVenue", keyValue(venue)},
                                         {"txBrief", text(brief.isNull() ? description.left(15) : brief)},
                                         {"txDescription", text(description)}});
  return key;
}

int FixtureBuilder::umpire(const QString& firstName, const QString& lastName) {
  const int key = nextId(conn_, QStringLiteral("UMPIRE"));
  insertRow(QStringLiteral("UMPIRE"),
            {{"rfUmpire", key}, {"txFirstName", text(firstName)}, {"txLastName", text(lastName)}});
  return key;
}

int FixtureBuilder::matchType(const MatchTypeRow& s) {
  const int key = nextId(conn_, QStringLiteral("MATCHTYPE"));
  insertRow(QStringLiteral("MATCHTYPE"), {{"rfMatchType", key},
                                          {"txBrief", text(s.brief)},
                                          {"txDescription", text(s.description)},
                                          {"inMaxOvers", s.maxOvers},
                                          {"inMaxOversPerBowler", s.maxOversPerBowler},
                                          {"inRunsPerNoBall", s.runsPerNoBall},
                                          {"inMaxPlayer", s.maxPlayer},
                                          {"inRunsPerWide", s.runsPerWide},
                                          {"blDisplayFreeHit", flag(s.displayFreeHit)},
                                          {"blLimitedOvers", flag(s.limitedOvers)}});
  return key;
}

int FixtureBuilder::codeRow(const QString& table, const QString& brief, const QString& description) {
  const QString t = table.toUpper();
  const int key = nextId(conn_, t);
  insertRow(t, {{QStringLiteral("rf") + table.left(1).toUpper() + table.mid(1).toLower(), key},
                {"txBrief", text(brief)},
                {"txDescription", text(description)}});
  return key;
}

int FixtureBuilder::player(const QString& firstName, const QString& lastName, const QString& battingStance,
                           bool active) {
  const int key = nextId(conn_, QStringLiteral("PLAYER"));
  insertRow(QStringLiteral("PLAYER"), {{"rfPlayer", key},
                                       {"txFirstName", Value(firstName)},
                                       {"txLastName", Value(lastName)},
                                       {"txBattingStance", Value(battingStance)},
                                       {"blActive", flag(active)}});
  return key;
}

// ---- playing calendar ----

int FixtureBuilder::bareCalendar(const QString& brief, const QString& description) {
  return codeRow(QStringLiteral("CALENDAR"), brief, description);
}

int FixtureBuilder::calendar(const CalendarPlan& s) {
  const int cal = bareCalendar(s.brief, s.description);
  const int range = calendarRange(cal, s.from, s.to, false, s.description);
  for (int day = 1; day <= 7; ++day) {
    const bool playing = std::find(s.playingDays.begin(), s.playingDays.end(), day) != s.playingDays.end();
    const int d = calendarDay(range, day, playing);
    if (playing)
      for (const PlayingPeriod& p : s.periods) calendarPeriod(d, p.start, p.end, p.description);
  }
  return cal;
}

int FixtureBuilder::calendarRange(int calendar, TDateTime firstDay, TDateTime lastDay, bool exception,
                                  const QString& description) {
  const int key = nextId(conn_, QStringLiteral("CALENDARDATERANGE"));
  insertRow(QStringLiteral("CALENDARDATERANGE"), {{"rfCalendarDateRange", key},
                                                  {"rfCalendar", keyValue(calendar)},
                                                  {"blExceptionDay", Value(exception ? "1" : "0")},
                                                  {"dtStartDate", Value::dateTime(datePart(firstDay))},
                                                  {"dtEndDate", Value::dateTime(datePart(lastDay))},
                                                  {"txDescription", text(description)}});
  return key;
}

int FixtureBuilder::calendarDay(int range, int dayNo, bool playing) {
  const int key = nextId(conn_, QStringLiteral("CALENDARDAY"));
  insertRow(QStringLiteral("CALENDARDAY"), {{"rfCalendarDay", key},
                                            {"rfCalendarDateRange", keyValue(range)},
                                            {"inDayNo", dayNo},
                                            {"blPlayingDay", Value(playing ? "1" : "0")}});
  return key;
}

int FixtureBuilder::calendarPeriod(int day, QTime start, QTime end, const QString& description) {
  const int key = nextId(conn_, QStringLiteral("CALENDARDAYHOURS"));
  insertRow(QStringLiteral("CALENDARDAYHOURS"), {{"rfCalendarDayHours", key},
                                                 {"rfCalendarDay", keyValue(day)},
                                                 {"dtStartPeriod", timeOfDay(start)},
                                                 {"dtEndPeriod", timeOfDay(end)},
                                                 {"txDescription", text(description)}});
  return key;
}

// ---- match, teams, squads ----

MatchKeys FixtureBuilder::match(const MatchRow& s) {
  MatchKeys k;
  k.match = nextId(conn_, QStringLiteral("MATCH"));
  const TDateTime start = datePart(s.startDate);
  const TDateTime end = s.endDate > 0 ? datePart(s.endDate) : start;
  insertRow(QStringLiteral("MATCH"), {{"rfMatch", k.match},
                                      {"rfClub_Home", keyValue(s.homeClub)},
                                      {"rfClub_Opposition", keyValue(s.oppositionClub)},
                                      {"rfGrade", keyValue(s.grade)},
                                      {"rfVenue", keyValue(s.venue)},
                                      {"txNotes", text(s.notes)},
                                      {"dtStartDate", Value::dateTime(start)},
                                      {"dtEndDate", Value::dateTime(end)},
                                      {"rfCalendar", keyValue(s.calendar)},
                                      {"blTossWonByHomeTeam", flag(s.tossWonByHome)},
                                      {"rfMatchType", keyValue(s.matchType)}});
  matchStart_[k.match] = start;
  for (int* team : {&k.homeTeam, &k.oppositionTeam}) {
    *team = nextId(conn_, QStringLiteral("TEAM"));
    insertRow(QStringLiteral("TEAM"), {{"rfTeam", *team},
                                       {"rfClub", keyValue(team == &k.homeTeam ? s.homeClub : s.oppositionClub)},
                                       {"rfMatch", k.match},
                                       {"nmPoints", Value(0.0)},
                                       {"rfResult", Value()}});
  }
  return k;
}

int FixtureBuilder::squadMember(int team, int player, int battingPos, SquadFlags f) {
  const int key = nextId(conn_, QStringLiteral("TEAMPLAYERMATCH"));
  insertRow(QStringLiteral("TEAMPLAYERMATCH"), {{"rfTeamPlayerMatch", key},
                                                {"rfTeam", keyValue(team)},
                                                {"rfPlayer", keyValue(player)},
                                                {"inBattingPos", battingPos},
                                                {"blSubstitute", flag(f.substitute)},
                                                {"blCaptain", flag(f.captain)},
                                                {"blViceCaptain", flag(f.viceCaptain)},
                                                {"blWicketKeeper", flag(f.wicketKeeper)}});
  return key;
}

StandardMatch FixtureBuilder::standardMatch(const MatchTypeRow& type, int playersPerSide, TDateTime date) {
  // Invented names must not meet those of an earlier call on the same file (player names are
  // unique), so the numbering continues from the clubs already there.
  if (inventedMatches_ == 0) {
    Query q(conn_, QStringLiteral("select count(*) from CLUB"));
    q.open();
    inventedMatches_ = q.fieldAt(0, q.fieldNames().front()).asInt();
  }
  const int n = ++inventedMatches_;
  StandardMatch m;
  m.season = season(QStringLiteral("Season %1").arg(n), QStringLiteral("S%1").arg(n), QStringLiteral("2024"));
  m.grade = grade(m.season, QStringLiteral("A Grade"));
  m.home.club = club(QStringLiteral("Northcote %1").arg(n), QStringLiteral("NTH%1").arg(n));
  m.opposition.club = club(QStringLiteral("Southbank %1").arg(n), QStringLiteral("STH%1").arg(n));
  m.venue = venue(QStringLiteral("Oval %1").arg(n));
  m.umpireFirst = umpire(QStringLiteral("Ann"), QStringLiteral("Umpire%1").arg(n));
  m.umpireSecond = umpire(QStringLiteral("Bob"), QStringLiteral("Umpire%1").arg(n));
  m.matchType = matchType(type);
  CalendarPlan cs;
  cs.brief = QStringLiteral("CAL%1").arg(n);
  m.calendar = calendar(cs);
  const MatchKeys mk = match({.grade = m.grade,
                              .homeClub = m.home.club,
                              .oppositionClub = m.opposition.club,
                              .venue = m.venue.venue,
                              .calendar = m.calendar,
                              .matchType = m.matchType,
                              .startDate = date});
  m.match = mk.match;
  m.home.team = mk.homeTeam;
  m.opposition.team = mk.oppositionTeam;
  for (SideKeys* side : {&m.home, &m.opposition}) {
    const QString last = side == &m.home ? QStringLiteral("North%1").arg(n) : QStringLiteral("South%1").arg(n);
    for (int i = 1; i <= playersPerSide; ++i) {
      const int p = player(QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0')), last);
      side->players.push_back(p);
      squadMember(side->team, p, i);
    }
  }
  return m;
}

// ---- innings ----

int FixtureBuilder::innings(int match, int battingTeam, int bowlingTeam) {
  InningsRow s;
  s.match = match;
  s.battingTeam = battingTeam;
  s.bowlingTeam = bowlingTeam;
  return innings(s);
}

int FixtureBuilder::innings(const StandardMatch& m, InningsRow row) {
  if (row.match <= 0) row.match = m.match;
  if (row.battingTeam <= 0) row.battingTeam = row.bowlingTeam == m.home.team ? m.opposition.team : m.home.team;
  if (row.bowlingTeam <= 0) row.bowlingTeam = row.battingTeam == m.home.team ? m.opposition.team : m.home.team;
  if (row.umpireFirst <= 0) row.umpireFirst = m.umpireFirst;
  if (row.umpireSecond <= 0) row.umpireSecond = m.umpireSecond;
  if (row.venueEndStart <= 0) row.venueEndStart = m.venue.firstEnd;
  return innings(row);
}

InningsKeys FixtureBuilder::inningsWithSides(const StandardMatch& m, const InningsRow& row) {
  InningsKeys k;
  k.innings = innings(m, row);
  const bool homeBats = row.battingTeam <= 0 ? row.bowlingTeam != m.home.team : row.battingTeam == m.home.team;
  k.bat = inningsSide(k.innings, homeBats ? m.home : m.opposition);
  k.bowl = inningsSide(k.innings, homeBats ? m.opposition : m.home);
  return k;
}

int FixtureBuilder::innings(const InningsRow& s) {
  int number = s.inningsNo;
  if (number <= 0) {
    Query q(conn_, QStringLiteral("select coalesce(max(inInnings), 0) from INNINGS where rfMatch = :rfMatch"));
    q.setParam(QStringLiteral("rfMatch"), s.match);
    q.open();
    number = q.fieldAt(0, q.fieldNames().front()).asInt() + 1;
  }
  TDateTime start = 0;
  if (s.inningsTimeStamp) {
    start = *s.inningsTimeStamp;
  } else {
    auto it = matchStart_.find(s.match);
    if (it == matchStart_.end()) {
      Query q(conn_, QStringLiteral("select dtStartDate from MATCH where rfMatch = :rfMatch"));
      q.setParam(QStringLiteral("rfMatch"), s.match);
      q.open();
      it = matchStart_.emplace(s.match, q.isEmpty() ? 0.0 : datePart(q.fieldAt(0, "DTSTARTDATE").asDateTime())).first;
    }
    start = it->second + encodeTime(10, 0);
  }
  const TDateTime computer = s.computerTimeStamp.value_or(start);
  const int key = nextId(conn_, QStringLiteral("INNINGS"));
  insertRow(QStringLiteral("INNINGS"), {{"rfInnings", key},
                                        {"rfMatch", keyValue(s.match)},
                                        {"inInnings", number},
                                        {"rfTeam_Batting", keyValue(s.battingTeam)},
                                        {"rfTeam_Bowling", keyValue(s.bowlingTeam)},
                                        {"rfUmpire_First", keyValue(s.umpireFirst)},
                                        {"rfUmpire_Second", keyValue(s.umpireSecond)},
                                        {"rfVenueEnd_Start", keyValue(s.venueEndStart)},
                                        {"rfInningsState", keyValue(s.inningsState)},
                                        {"txNote", s.note.isEmpty() ? Value() : Value::blob(s.note.toUtf8())},
                                        {"dtComputerTimeStamp", Value::dateTime(computer)},
                                        {"dtInningsTimeStamp", Value::dateTime(start)},
                                        {"blStopClock", 0},
                                        {"blSetClock", 0},
                                        {"dtSetClockTimeStamp", Value::dateTime(start)},
                                        {"blSummary", flag(s.summary)},
                                        {"blDraft", 0},
                                        {"bl50", 0},
                                        {"bl100", 0},
                                        {"bl150", 0},
                                        {"bl200", 0},
                                        {"bl250", 0},
                                        {"bl300", 0},
                                        {"inScore", 0},
                                        {"inWickets", 0},
                                        {"inTargetScore", s.targetScore},
                                        {"inTargetOvers", s.targetOvers}});
  InningsClock& c = innings_[key];
  c.match = s.match;
  c.computerTimeStamp = computer;
  return key;
}

int FixtureBuilder::inningsPlayer(int innings, int team, int player, const InningsPlayerRow& s) {
  const int key = nextId(conn_, QStringLiteral("TEAMPLAYER"));
  insertRow(QStringLiteral("TEAMPLAYER"), {{"rfTeamPlayer", key},
                                           {"rfTeam", keyValue(team)},
                                           {"rfPlayer", keyValue(player)},
                                           {"rfInnings", keyValue(innings)},
                                           {"inBattingPos", keyValue(s.battingPos)},
                                           {"inBowlingPos", keyValue(s.bowlingPos)},
                                           {"blSubstitute", flag(s.substitute)},
                                           {"blCaptain", flag(s.captain)},
                                           {"blViceCaptain", flag(s.viceCaptain)},
                                           {"blWicketKeeper", flag(s.wicketKeeper)},
                                           {"bl50", 0},
                                           {"bl100", 0},
                                           {"bl150", 0},
                                           {"bl200", 0}});
  return key;
}

std::vector<int> FixtureBuilder::inningsSide(int innings, const SideKeys& side) {
  std::vector<int> keys;
  int pos = 0;
  for (int p : side.players) {
    ++pos;
    keys.push_back(inningsPlayer(innings, side.team, p, {.battingPos = pos, .bowlingPos = pos}));
  }
  return keys;
}

// ---- overs and balls ----

FixtureBuilder::InningsClock& FixtureBuilder::clockOf(int innings) {
  auto it = innings_.find(innings);
  if (it != innings_.end()) return it->second;
  // An innings written by someone else: continue after its rows.
  InningsClock c;
  Query q(conn_, QStringLiteral("select rfMatch, dtComputerTimeStamp from INNINGS where rfInnings = :rfInnings"));
  q.setParam(QStringLiteral("rfInnings"), innings);
  q.open();
  if (q.isEmpty()) throw std::runtime_error("FixtureBuilder: no innings " + std::to_string(innings));
  c.match = q.fieldAt(0, "RFMATCH").asInt();
  c.computerTimeStamp = q.fieldAt(0, "DTCOMPUTERTIMESTAMP").asDateTime();
  Query o(conn_, QStringLiteral("select coalesce(max(inOver), 0) from OVER where rfInnings = :rfInnings"));
  o.setParam(QStringLiteral("rfInnings"), innings);
  o.open();
  c.lastOver = o.fieldAt(0, o.fieldNames().front()).asInt();
  Query b(conn_, QStringLiteral("select first 1 B.dtTimeStamp, B.ftTimeOffset from BALL B join OVER O on O.rfOver = B.rfOver "
                                "where O.rfInnings = :rfInnings order by O.inOver desc, B.inBallNo desc"));
  b.setParam(QStringLiteral("rfInnings"), innings);
  b.open();
  if (!b.isEmpty()) {
    c.lastStamp = b.fieldAt(0, "DTTIMESTAMP").asDateTime();
    c.lastOffset = b.fieldAt(0, "FTTIMEOFFSET").asDouble();
  }
  return innings_.emplace(innings, c).first->second;
}

FixtureBuilder::OverState& FixtureBuilder::overOf(int over) {
  auto it = overs_.find(over);
  if (it != overs_.end()) return it->second;
  Query q(conn_, QStringLiteral("select O.rfInnings, (select coalesce(max(B.inBallNo), 0) from BALL B where B.rfOver = O.rfOver) "
                                "as LastBall from OVER O where O.rfOver = :rfOver"));
  q.setParam(QStringLiteral("rfOver"), over);
  q.open();
  if (q.isEmpty()) throw std::runtime_error("FixtureBuilder: no over " + std::to_string(over));
  return overs_.emplace(over, OverState{q.fieldAt(0, "RFINNINGS").asInt(), q.fieldAt(0, "LASTBALL").asInt()})
      .first->second;
}

int FixtureBuilder::over(int innings, int overNo, bool completed) {
  InningsClock& c = clockOf(innings);
  const int number = overNo > 0 ? overNo : c.lastOver + 1;
  c.lastOver = std::max(c.lastOver, number);
  const int key = nextId(conn_, QStringLiteral("OVER"));
  insertRow(QStringLiteral("OVER"),
            {{"rfOver", key}, {"rfInnings", innings}, {"inOver", number}, {"blCompleted", flag(completed)}});
  overs_[key] = OverState{innings, 0};
  return key;
}

void FixtureBuilder::setOverCompleted(int over, bool completed) {
  Query& q = statement(QStringLiteral("update OVER set blCompleted = :blCompleted where rfOver = :rfOver"));
  q.setParam(QStringLiteral("blCompleted"), flag(completed));
  q.setParam(QStringLiteral("rfOver"), over);
  q.execute();
}

int FixtureBuilder::ball(int over, const BallRow& b) {
  OverState& o = overOf(over);
  InningsClock& c = clockOf(o.innings);
  const int ballNo = b.ballNo > 0 ? b.ballNo : o.lastBallNo + 1;
  o.lastBallNo = std::max(o.lastBallNo, ballNo);
  TDateTime stamp;
  if (b.timeStamp) {
    stamp = *b.timeStamp;
  } else {
    stamp = c.lastStamp ? *c.lastStamp + ballInterval_ : c.computerTimeStamp;
  }
  c.lastStamp = stamp;
  const double offset = b.timeOffset.value_or(c.lastOffset);
  c.lastOffset = offset;

  const int key = nextId(conn_, QStringLiteral("BALL"));
  insertRow(QStringLiteral("BALL"), {{"rfBall", key},
                                     {"rfOver", over},
                                     {"inBallNo", ballNo},
                                     {"rfTeamPlayer_Batter", keyValue(b.batter)},
                                     {"rfTeamPlayer_Bowler", keyValue(b.bowler)},
                                     {"rfTeamPlayer_Fielder", keyValue(b.fielder)},
                                     {"rfDismissal", keyValue(b.dismissal)},
                                     {"inRuns", b.runs},
                                     {"inByes", b.byes},
                                     {"inAngle", b.angle},
                                     {"inPower", b.power},
                                     {"inWide", b.wide},
                                     {"inLegBye", b.legByes},
                                     {"inNoBall", b.noBall},
                                     {"rfTeamPlayer_NotOutBatter", keyValue(b.nonStriker)},
                                     {"blNonStrikerOut", flag(b.nonStrikerOut)},
                                     {"blPenalty", flag(b.penalty)},
                                     {"blFreeHit", flag(b.freeHit)},
                                     {"dtTimeStamp", Value::dateTime(cutToMinute(stamp))},
                                     {"dtTimeOffset", Value::dateTime(offset)},
                                     {"ftTimeOffset", Value(offset)}});
  return key;
}

// ---- penalties and notes ----

void FixtureBuilder::inningsEvent(int innings, int ball, int penalty, const QString& description) {
  insertRow(QStringLiteral("INNINGSEVENT"), {{"rfInnings", innings},
                                             {"rfBall", ball},
                                             {"inPenalty", penalty},
                                             {"txDescription", text(description)}});
}

int FixtureBuilder::note(int innings, const QString& textValue, TDateTime when, int ball, int event,
                         const QByteArray& picture) {
  int kind = event;
  if (kind <= 0) {
    Query q(conn_, QStringLiteral("select rfEvent from EVENT where txBrief = 'NOTE'"));
    q.open();
    kind = q.isEmpty() ? codeRow(QStringLiteral("EVENT"), QStringLiteral("NOTE"), QStringLiteral("Note"))
                       : q.fieldAt(0, "RFEVENT").asInt();
  }
  const int key = nextId(conn_, QStringLiteral("INNINGSBALLEVENT"));
  insertRow(QStringLiteral("INNINGSBALLEVENT"), {{"rfInningsBallEvent", key},
                                                 {"rfInnings", innings},
                                                 {"rfEvent", kind},
                                                 {"rfBall", keyValue(ball)},
                                                 {"dtTimeStamp", Value::dateTime(when)},
                                                 {"txLongDescription", text(textValue)},
                                                 {"biPicture", picture.isEmpty() ? Value() : Value::blob(picture)}});
  return key;
}

}  // namespace th::test
