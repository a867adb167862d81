#include "support/Cricsheet.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <map>
#include <stdexcept>

#include "interchange/CricsheetReader.h"
#include "support/FixtureBuilder.h"

#ifndef TALLYHAWK_CRICSHEET_DIR
#define TALLYHAWK_CRICSHEET_DIR "../shared/data/cricsheet"
#endif

namespace th::test {

QString CardBowler::overs() const {
  const int all = totalBalls();
  return all % 6 == 0 ? QString::number(all / 6) : QStringLiteral("%1.%2").arg(all / 6).arg(all % 6);
}

const CardBatter* CardInnings::batter(const QString& name) const {
  for (const CardBatter& b : batters)
    if (b.name == name) return &b;
  return nullptr;
}

const CardBowler* CardInnings::bowler(const QString& name) const {
  for (const CardBowler& b : bowlers)
    if (b.name == name) return &b;
  return nullptr;
}

QString cricsheetFile(const QString& fileName) {
  return QStringLiteral(TALLYHAWK_CRICSHEET_DIR) + QLatin1Char('/') + fileName;
}

namespace {

using namespace th::cricsheet;

[[noreturn]] void fail(const QString& what) { throw std::runtime_error(("Cricsheet: " + what).toStdString()); }

// ---- the published card, from the file alone ----

struct JsonCard {
  CardInnings card;  // batters and bowlers without keys or positions
  std::map<QString, CardBatter> batters;
  std::vector<QString> bowlingOrder;
  std::map<QString, CardBowler> bowlers;
};

JsonCard cardFromFile(const FileInnings& fi, int ballsPerOver) {
  JsonCard jc;
  CardInnings& c = jc.card;
  c.team = fi.team;
  c.declared = fi.declared;
  c.superOver = fi.superOver;
  int total = fi.penaltyBefore;
  c.extras.penalties = fi.penaltyBefore + fi.penaltyAfter;
  auto batter = [&](const QString& n) -> CardBatter& {
    CardBatter& b = jc.batters[n];
    b.name = n;
    b.batted = true;
    return b;
  };
  auto bowler = [&](const QString& n) -> CardBowler& {
    if (!jc.bowlers.count(n)) jc.bowlingOrder.push_back(n);
    CardBowler& b = jc.bowlers[n];
    b.name = n;
    return b;
  };
  auto fallOf = [&](const QString& out, const QString& partner) {
    ++c.wickets;
    c.fallOfWickets.push_back({c.wickets, total, out, partner, jc.batters[partner].runs});
  };
  for (size_t k = 0; k < fi.overs.size(); ++k) {
    const FileOver& o = fi.overs[k];
    int overRuns = (k == 0 ? fi.penaltyBefore : 0) + (k + 1 == fi.overs.size() ? fi.penaltyAfter : 0);
    int overByes = 0;
    std::map<QString, int> legalBy;
    for (const Delivery& d : o.deliveries) {
      // Timed out: the incoming batsman leaves before the delivery is bowled.
      for (const Wicket& w : d.wickets)
        if (w.playerOut != d.batter && w.playerOut != d.nonStriker) {
          CardBatter& b = batter(w.playerOut);
          b.dismissal = dismissalCode(w.kind);
          b.out = b.dismissal != 12;
          b.howOut = w.kind;
          if (b.out) fallOf(w.playerOut, d.nonStriker);
        }
      CardBatter& striker = batter(d.batter);
      CardBatter& other = batter(d.nonStriker);
      // A batsman who retired and is back at the crease is no longer retired.
      for (CardBatter* b : {&striker, &other})
        if (b->dismissal == 12) {
          b->dismissal = 0;
          b->howOut.clear();
        }
      total += d.total;
      overRuns += d.total;
      striker.runs += d.batterRuns;
      if (d.batterRuns > 0) striker.strokes.push_back(d.batterRuns);
      if (d.wides == 0) ++striker.balls;
      if (!d.nonBoundary && d.batterRuns == 4) ++striker.fours;
      if (!d.nonBoundary && d.batterRuns == 6) ++striker.sixes;
      CardBowler& bw = bowler(d.bowler);
      if (d.wides > 0) {
        // Every run of a wide is a wide (Cricsheet counts them so too).
        const int w = d.wides + d.byes + d.legByes;
        c.extras.wides += w;
        bw.runs += w;
        ++bw.wides;
      } else if (d.noBalls > 0) {
        // Runs not off the bat from a no-ball are no balls, charged to the bowler.
        const int n = d.noBalls + d.byes + d.legByes;
        c.extras.noBalls += n;
        bw.runs += n;
        ++bw.noBalls;
      } else {
        c.extras.byes += d.byes;
        c.extras.legByes += d.legByes;
        overByes += d.byes + d.legByes;
      }
      bw.runs += d.batterRuns;
      c.extras.penalties += d.penalty;
      if (d.legal()) ++legalBy[d.bowler];
      for (const Wicket& w : d.wickets) {
        if (w.playerOut != d.batter && w.playerOut != d.nonStriker) continue;
        CardBatter& b = batter(w.playerOut);
        b.dismissal = dismissalCode(w.kind);
        b.out = b.dismissal != 12;
        b.howOut = w.kind;
        b.bowler = creditedToBowler(b.dismissal) ? d.bowler : QString();
        b.fielder = w.kind == "caught and bowled" ? d.bowler : w.fielder;
        b.fielderSubstitute = w.fielderSubstitute;
        if (creditedToBowler(b.dismissal)) ++bw.wickets;
        if (b.out) fallOf(w.playerOut, w.playerOut == d.batter ? d.nonStriker : d.batter);
      }
    }
    const bool completed = overCompleted(o, k + 1 == fi.overs.size(), ballsPerOver);
    if (completed) {
      CardBowler& bw = bowler(o.deliveries.front().bowler);
      ++bw.completedOvers;
      if (overRuns == overByes) ++bw.maidens;
    } else {
      for (const auto& [name, n] : legalBy) bowler(name).balls += n;
    }
  }
  total += fi.penaltyAfter;
  c.total = total;
  for (const auto& [name, b] : jc.bowlers) c.legalBalls += b.totalBalls();
  return jc;
}

// ---- reference rows, found by their natural keys or created ----

int lookup(Connection& conn, const QString& sql, const std::vector<std::pair<QString, Value>>& params) {
  Query q(conn, sql);
  for (const auto& p : params) q.setParam(p.first, p.second);
  q.open();
  return q.isEmpty() ? 0 : q.fieldAt(0, q.fieldNames().front()).asInt();
}

class Loader {
 public:
  explicit Loader(FixtureBuilder& fb) : fb_(fb), conn_(fb.connection()) {}
  CricsheetMatch load(const QString& path);

 private:
  int player(const QString& name) {
    auto it = players_.find(name);
    if (it != players_.end()) return it.value();
    const auto [first, last] = splitName(name);
    int key = lookup(conn_, "select rfPlayer from PLAYER where txFirstName = :f and txLastName = :l", {{"f", first}, {"l", last}});
    if (key == 0) key = fb_.player(first, last);
    players_.insert(name, key);
    return key;
  }
  int club(const QString& name) {
    int key = lookup(conn_, "select rfClub from CLUB where txDescription = :d", {{"d", name.left(40)}});
    return key ? key : fb_.club(name.left(40), name.left(15));
  }
  int umpire(const QString& name) {
    if (name.isEmpty()) return 0;
    const auto [first, last] = splitName(name);
    int key = lookup(conn_, "select rfUmpire from UMPIRE where txFirstName = :f and txLastName = :l", {{"f", first}, {"l", last}});
    return key ? key : fb_.umpire(first, last);
  }
  int code(const QString& table, const QString& brief) {
    return lookup(conn_, QStringLiteral("select rf%1 from %1 where txBrief = :b").arg(table), {{"b", brief}});
  }

  FixtureBuilder& fb_;
  Connection& conn_;
  QHash<QString, int> players_;
};

CricsheetMatch Loader::load(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) fail("cannot read " + path);
  QJsonParseError err;
  const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &err);
  if (doc.isNull()) fail(path + ": " + err.errorString());
  const QJsonObject info = doc.object().value("info").toObject();
  const std::vector<FileInnings> file = readInnings(doc.object().value("innings").toArray());

  CricsheetMatch m;
  m.file = path;
  const QStringList teams = info.value("teams").toVariant().toStringList();
  if (teams.size() != 2) fail("a match needs two teams");
  const QString home = teams[0], away = teams[1];
  std::vector<TDateTime> days;
  for (const QJsonValue& d : info.value("dates").toArray())
    days.push_back(fromQDate(QDate::fromString(d.toString(), Qt::ISODate)));
  if (days.empty()) fail("a match without dates");
  const int ballsPerOver = info.value("balls_per_over").toInt(6);
  const QString type = info.value("match_type").toString();
  const int maxOvers = info.value("overs").toInt();
  const bool limited = maxOvers > 0 && type != "Test" && type != "MDM";
  // Free hits follow every no-ball in limited-overs internationals from July 2015.
  const bool freeHits = limited && days.front() >= encodeDate(2015, 7, 5);

  // Reference rows.
  const QString seasonName = info.value("season").toVariant().toString();
  m.season = lookup(conn_, "select rfSeason from SEASON where txBrief = :b", {{"b", seasonName.left(15)}});
  if (!m.season) m.season = fb_.season("Season " + seasonName, seasonName.left(15), seasonName.left(20));
  const QJsonObject event = info.value("event").toObject();
  const QString gradeName = (event.value("name").toString().isEmpty() ? type : event.value("name").toString()).left(40);
  m.grade = lookup(conn_, "select rfGrade from GRADE where rfSeason = :s and txGradeName = :g", {{"s", m.season}, {"g", gradeName}});
  if (!m.grade) m.grade = fb_.grade(m.season, gradeName, type.left(15), gradeName);

  const QString typeBrief = type.toUpper() + (freeHits ? "-FH" : "");
  m.matchType = lookup(conn_, "select rfMatchType from MATCHTYPE where txBrief = :b", {{"b", typeBrief}});
  if (!m.matchType) {
    MatchTypeRow s;
    s.brief = typeBrief;
    s.description = type + (freeHits ? " with free hits" : "");
    // Unlimited matches get limits no innings reaches, so no over-limit warning is raised.
    s.maxOvers = limited ? maxOvers : 999;
    s.maxOversPerBowler = limited ? (maxOvers + 4) / 5 : 999;
    s.runsPerNoBall = 1;
    s.runsPerWide = 1;
    s.maxPlayer = 11;
    s.displayFreeHit = freeHits;
    s.limitedOvers = limited;
    m.matchType = fb_.matchType(s);
  }
  m.runsPerWide = lookup(conn_, "select inRunsPerWide from MATCHTYPE where rfMatchType = :k", {{"k", m.matchType}});
  m.runsPerNoBall = lookup(conn_, "select inRunsPerNoBall from MATCHTYPE where rfMatchType = :k", {{"k", m.matchType}});

  const Periods periods = periodsFor(limited);
  m.calendar = lookup(conn_, "select rfCalendar from CALENDAR where txBrief = :b", {{"b", periods.brief}});
  if (!m.calendar) {
    CalendarPlan cs;
    cs.brief = periods.brief;
    cs.description = limited ? "One-day matches" : "Matches of several days";
    cs.from = encodeDate(1990, 1, 1);
    cs.to = encodeDate(2099, 12, 31);
    cs.periods.clear();
    for (const auto& p : periods.list) cs.periods.push_back({p.first, p.second, QString()});
    m.calendar = fb_.calendar(cs);
  }

  const QString venueName = info.value("venue").toString().left(40);
  m.venue = lookup(conn_, "select rfVenue from VENUE where txDescription = :d", {{"d", venueName}});
  const VenueKeys venue = m.venue ? VenueKeys{m.venue,
                                              lookup(conn_, "select min(rfVenueEnd) from VENUEEND where rfVenue = :v", {{"v", m.venue}}),
                                              lookup(conn_, "select max(rfVenueEnd) from VENUEEND where rfVenue = :v", {{"v", m.venue}})}
                                  : fb_.venue(venueName, "Pavilion End", "Far End");
  m.venue = venue.venue;
  const QJsonArray umpires = info.value("officials").toObject().value("umpires").toArray();
  const int umpire1 = umpire(umpires.size() > 0 ? umpires[0].toString() : QString());
  const int umpire2 = umpire(umpires.size() > 1 ? umpires[1].toString() : QString());

  m.homeClub = club(home);
  m.oppositionClub = club(away);

  // The clock runs through the whole match; the end date is where it stopped.
  MatchClock clock(days, periods.list);
  const QJsonObject outcome = info.value("outcome").toObject();
  QStringList notes;
  if (!event.isEmpty()) notes << event.value("name").toString() + (event.contains("stage") ? ", " + event.value("stage").toString() : QString());
  notes << info.value("match_type").toString() + " at " + info.value("venue").toString();
  const MatchKeys mk = fb_.match({.grade = m.grade,
                                  .homeClub = m.homeClub,
                                  .oppositionClub = m.oppositionClub,
                                  .venue = m.venue,
                                  .calendar = m.calendar,
                                  .matchType = m.matchType,
                                  .startDate = days.front(),
                                  .endDate = days.back(),
                                  .tossWonByHome = info.value("toss").toObject().value("winner").toString() == home,
                                  .notes = notes.join("\n")});
  m.match = mk.match;
  m.homeTeam = mk.homeTeam;
  m.oppositionTeam = mk.oppositionTeam;
  const QHash<QString, int> teamOf = {{home, mk.homeTeam}, {away, mk.oppositionTeam}};

  // Results of the two teams.
  const QString winner = outcome.value("winner").toString();
  const QString result = outcome.value("result").toString();
  for (const QString& t : teams) {
    QString brief = winner.isEmpty() ? (result == "tie" ? "T" : result == "draw" ? "D" : "NR") : (winner == t ? "W" : "L");
    if (const int r = code("RESULT", brief))
      conn_.executeImmediate(QStringLiteral("update TEAM set rfResult = %1 where rfTeam = %2").arg(r).arg(teamOf[t]));
  }

  // Squads: each side in the batting order of its first innings, then those who did not bat in
  // the order of the side's list; substitute fielders after them. The file names no captain or
  // wicket-keeper, so those flags stay 0; a player's batting stance is unknown and taken as "R".
  const QJsonObject sides = info.value("players").toObject();
  QHash<QString, QStringList> squad;
  for (const QString& t : teams) {
    QStringList order;
    for (const FileInnings& fi : file) {
      if (fi.team != t) continue;
      for (const FileOver& o : fi.overs)
        for (const Delivery& d : o.deliveries) {
          for (const Wicket& w : d.wickets)
            if (w.playerOut != d.batter && w.playerOut != d.nonStriker && !order.contains(w.playerOut)) order << w.playerOut;
          for (const QString& n : {d.batter, d.nonStriker})
            if (!order.contains(n)) order << n;
        }
      break;
    }
    for (const QJsonValue& p : sides.value(t).toArray())
      if (!order.contains(p.toString())) order << p.toString();
    // Bowlers missing from the list (they should not be) still belong to the side.
    for (const FileInnings& fi : file)
      if (fi.team != t)
        for (const FileOver& o : fi.overs)
          for (const Delivery& d : o.deliveries)
            if (!order.contains(d.bowler)) order << d.bowler;
    squad[t] = order;
  }
  QHash<QString, QStringList> substitutes;
  for (const FileInnings& fi : file) {
    const QString fielding = fi.team == home ? away : home;
    for (const FileOver& o : fi.overs)
      for (const Delivery& d : o.deliveries)
        for (const Wicket& w : d.wickets)
          if (!w.fielder.isEmpty() && !squad[fielding].contains(w.fielder) && !substitutes[fielding].contains(w.fielder))
            substitutes[fielding] << w.fielder;
  }
  for (const QString& t : teams) {
    int pos = 0;
    for (const QString& n : squad[t]) fb_.squadMember(teamOf[t], player(n), ++pos);
    for (const QString& n : substitutes[t]) fb_.squadMember(teamOf[t], player(n), ++pos, {.substitute = true});
  }

  // The innings.
  int number = 0;
  for (const FileInnings& fi : file) {
    if (fi.overs.empty()) continue;
    ++number;
    if (!teamOf.contains(fi.team)) fail("innings of an unknown team " + fi.team);
    const QString fielding = fi.team == home ? away : home;
    if (number > 1) clock.advance((fi.superOver ? 10 : 20) * 60.0);
    const std::vector<RowOver> overs = rowsOf(fi, ballsPerOver, m.runsPerWide, m.runsPerNoBall, freeHits, clock);
    const TDateTime start = cutToMinute(overs.front().rows.front().time);

    // The innings is left open (no innings state), as while it is being scored, so that the
    // scorecard still writes the batsmen's times. The file's target is the plain one (the other
    // side's total + 1) and is not a revised target, so none is entered.
    InningsRow is;
    is.match = m.match;
    is.battingTeam = teamOf[fi.team];
    is.bowlingTeam = teamOf[fielding];
    is.inningsNo = number;
    is.umpireFirst = umpire1;
    is.umpireSecond = umpire2;
    is.venueEndStart = venue.firstEnd;
    is.inningsTimeStamp = start;
    is.computerTimeStamp = start;
    const int inn = fb_.innings(is);

    // Batting order: as they came to the crease, then the rest of the side.
    QStringList batting, bowling;
    for (const RowOver& o : overs)
      for (const Row& r : o.rows) {
        for (const QString& n : {r.batter, r.nonStriker})
          if (!batting.contains(n)) batting << n;
        if (!bowling.contains(r.bowler)) bowling << r.bowler;
      }
    for (const QString& n : squad[fi.team])
      if (!batting.contains(n)) batting << n;
    for (const QString& n : squad[fielding])
      if (!bowling.contains(n)) bowling << n;
    QHash<QString, int> batters, fielders;
    for (int i = 0; i < batting.size(); ++i)
      batters[batting[i]] = fb_.inningsPlayer(inn, is.battingTeam, player(batting[i]), {.battingPos = i + 1, .bowlingPos = i + 1});
    for (int i = 0; i < bowling.size(); ++i)
      fielders[bowling[i]] = fb_.inningsPlayer(inn, is.bowlingTeam, player(bowling[i]),
                                               {.battingPos = static_cast<int>(squad[fielding].indexOf(bowling[i])) + 1,
                                                .bowlingPos = i + 1});
    // A substitute has no positions.
    for (const RowOver& o : overs)
      for (const Row& r : o.rows)
        if (!r.fielder.isEmpty() && !fielders.contains(r.fielder))
          fielders[r.fielder] = fb_.inningsPlayer(inn, is.bowlingTeam, player(r.fielder), {.substitute = true});

    CardInnings card;
    card.innings = inn;
    card.inningsNo = number;
    card.battingTeam = is.battingTeam;
    card.bowlingTeam = is.bowlingTeam;
    QHash<QString, TDateTime> timeIn, timeOut;
    for (const RowOver& o : overs) {
      const int over = fb_.over(inn, o.number, o.completed);
      ++card.overRows;
      if (o.completed) ++card.completedOvers;
      for (const Row& r : o.rows) {
        BallRow b;
        b.batter = batters.value(r.batter);
        b.nonStriker = batters.value(r.nonStriker);
        b.bowler = fielders.value(r.bowler);
        b.runs = r.runs;
        b.byes = r.byes;
        b.legByes = r.legByes;
        b.wide = r.wide;
        b.noBall = r.noBall;
        b.dismissal = r.dismissal;
        b.fielder = r.fielder.isEmpty() ? 0 : fielders.value(r.fielder);
        b.nonStrikerOut = r.nonStrikerOut;
        b.penalty = r.penalty;
        b.freeHit = r.freeHit;
        b.angle = r.angle;
        b.power = r.power;
        b.timeStamp = r.time;
        b.timeOffset = 0.0;
        const int ball = fb_.ball(over, b);
        if (r.teamPenalty > 0) fb_.inningsEvent(inn, ball, r.teamPenalty, "Penalty runs");
        ++card.ballRows;
        if (r.event) ++card.eventRows;
        const TDateTime at = cutToMinute(r.time);
        for (const QString& n : {r.batter, r.nonStriker})
          if (!timeIn.contains(n)) timeIn[n] = at;
        if (r.dismissal > 0) {
          const QString out = r.nonStrikerOut ? r.nonStriker : r.batter;
          if (!timeOut.contains(out)) timeOut[out] = at;
        }
      }
    }

    // The figures, from the file.
    JsonCard jc = cardFromFile(fi, ballsPerOver);
    card.team = fi.team;
    card.opposition = fielding;
    card.declared = jc.card.declared;
    card.superOver = jc.card.superOver;
    card.total = jc.card.total;
    card.wickets = jc.card.wickets;
    card.legalBalls = jc.card.legalBalls;
    card.extras = jc.card.extras;
    card.fallOfWickets = jc.card.fallOfWickets;
    for (int i = 0; i < batting.size(); ++i) {
      CardBatter b = jc.batters.count(batting[i]) ? jc.batters[batting[i]] : CardBatter{};
      b.name = batting[i];
      b.teamPlayer = batters[batting[i]];
      b.position = i + 1;
      b.timeIn = timeIn.value(b.name);
      b.timeOut = timeOut.value(b.name);
      card.batters.push_back(b);
    }
    for (const QString& n : jc.bowlingOrder) {
      CardBowler b = jc.bowlers[n];
      b.teamPlayer = fielders.value(n);
      b.position = static_cast<int>(bowling.indexOf(n)) + 1;
      card.bowlers.push_back(b);
    }
    m.innings.push_back(std::move(card));
  }
  const TDateTime lastDay = clock.lastDay();
  if (lastDay > days.back())
    conn_.executeImmediate(QStringLiteral("update MATCH set dtEndDate = '%1' where rfMatch = %2")
                               .arg(toQDate(lastDay).toString(Qt::ISODate))
                               .arg(m.match));
  fb_.commit();
  return m;
}

}  // namespace

CricsheetMatch loadCricsheet(FixtureBuilder& fb, const QString& jsonPath) { return Loader(fb).load(jsonPath); }

}  // namespace th::test
