#include "support/Cricsheet.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <map>
#include <stdexcept>

#include "data/Prompter.h"
#include "data/dmCricket.h"
#include "interchange/CricsheetImport.h"
#include "interchange/CricsheetReader.h"
#include "interchange/dmImport.h"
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

bool atTheCrease(const Delivery& d, const Wicket& w) { return w.playerOut == d.batter || w.playerOut == d.nonStriker; }

// The index of the delivery's own wicket (not one between deliveries), or the count when none.
size_t firstWicketOnTheDelivery(const Delivery& d) {
  for (size_t i = 0; i < d.wickets.size(); ++i)
    if (!betweenDeliveries(dismissalCode(d.wickets[i].kind))) return i;
  return d.wickets.size();
}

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
      // Timed out: the incoming batsman leaves before the delivery is bowled, or after its
      // wicket when the file lists him after it; the file's order is the order of the wickets.
      const size_t firstOn = firstWicketOnTheDelivery(d);
      auto timedOut = [&](const Wicket& w, const QString& partner) {
        CardBatter& b = batter(w.playerOut);
        b.dismissal = dismissalCode(w.kind);
        b.out = b.dismissal != 12;
        b.howOut = w.kind;
        if (b.out) fallOf(w.playerOut, partner);
      };
      for (size_t i = 0; i < std::min(firstOn, d.wickets.size()); ++i)
        if (!atTheCrease(d, d.wickets[i])) timedOut(d.wickets[i], d.nonStriker);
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
      QString stayed = d.nonStriker;
      for (size_t i = 0; i < d.wickets.size(); ++i) {
        const Wicket& w = d.wickets[i];
        if (!atTheCrease(d, w)) {
          if (i > firstOn) timedOut(w, stayed);
          continue;
        }
        if (!betweenDeliveries(dismissalCode(w.kind))) stayed = w.playerOut == d.batter ? d.nonStriker : d.batter;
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

// Rows of the scorebook that are events of their own: ways out between deliveries, team
// penalties other than a delivery's five, and the innings' penalties before and after.
int eventRowsOf(const FileInnings& fi) {
  int n = (fi.penaltyBefore > 0) + (fi.penaltyAfter > 0);
  for (const FileOver& o : fi.overs)
    for (const Delivery& d : o.deliveries) {
      if (d.penalty > 0 && d.penalty != 5) ++n;
      for (const Wicket& w : d.wickets)
        if (betweenDeliveries(dismissalCode(w.kind))) ++n;
    }
  return n;
}

// The order the side came to the crease in the innings: a batsman timed out ahead of the
// delivery he should have faced, then the delivery's two batsmen.
QStringList crease(const FileInnings& fi) {
  QStringList order;
  auto add = [&](const QString& n) {
    if (!order.contains(n)) order << n;
  };
  for (const FileOver& o : fi.overs)
    for (const Delivery& d : o.deliveries) {
      bool before = false;
      const size_t firstOn = firstWicketOnTheDelivery(d);
      for (size_t i = 0; i < std::min(firstOn, d.wickets.size()); ++i)
        if (!atTheCrease(d, d.wickets[i])) add(d.wickets[i].playerOut), before = true;
      if (before) add(d.nonStriker);
      add(d.batter);
      add(d.nonStriker);
      for (size_t i = firstOn + 1; i < d.wickets.size(); ++i)
        if (!atTheCrease(d, d.wickets[i])) add(d.wickets[i].playerOut);
    }
  return order;
}

class Quiet : public Prompter {
 public:
  void error(const QString&) override {}
  void warning(const QString&) override {}
  void information(const QString&) override {}
  bool question(const QString&) override { return false; }
};

int keyOf(Connection& conn, const QString& sql) {
  Query q(conn, sql);
  q.open();
  return q.isEmpty() ? 0 : q.fieldByIndex(0).asInt();
}

CricsheetMatch load(FixtureBuilder& fb, const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) fail("cannot read " + path);
  QJsonParseError err;
  const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &err);
  if (doc.isNull()) fail(path + ": " + err.errorString());
  const QJsonObject info = doc.object().value("info").toObject();
  const std::vector<FileInnings> file = readInnings(doc.object().value("innings").toArray());
  const QStringList teams = info.value("teams").toVariant().toStringList();
  if (teams.size() != 2) fail("a match needs two teams");
  const int ballsPerOver = info.value("balls_per_over").toInt(6);

  // The match is stored by the program's own import, on a connection of its own.
  Connection& conn = fb.connection();
  fb.commit();
  TCricsheetResult r;
  {
    Quiet quiet;
    TdfmCricket dm(quiet);
    dm.Connect(conn.databaseName());
    TdfmImport import(dm);
    r = ImportCricsheet(import, path);
    dm.Disconnect();
  }
  if (r.outcome != TCricsheetResult::Outcome::Imported) fail(r.line(path));
  fb.commit();

  CricsheetMatch m;
  m.file = path;
  m.match = r.rfMatch;
  Query q(conn, QStringLiteral("select G.rfSeason, M.rfGrade, M.rfMatchType, M.rfCalendar, M.rfVenue, M.rfClub_Home, "
                               "M.rfClub_Opposition, MT.inRunsPerWide, MT.inRunsPerNoBall from MATCH M "
                               "join GRADE G on G.rfGrade = M.rfGrade join MATCHTYPE MT on MT.rfMatchType = M.rfMatchType "
                               "where M.rfMatch = %1").arg(m.match));
  q.open();
  m.season = q.fieldByIndex(0).asInt();
  m.grade = q.fieldByIndex(1).asInt();
  m.matchType = q.fieldByIndex(2).asInt();
  m.calendar = q.fieldByIndex(3).asInt();
  m.venue = q.fieldByIndex(4).asInt();
  m.homeClub = q.fieldByIndex(5).asInt();
  m.oppositionClub = q.fieldByIndex(6).asInt();
  m.runsPerWide = q.fieldByIndex(7).asInt();
  m.runsPerNoBall = q.fieldByIndex(8).asInt();
  const QString team = QStringLiteral("select rfTeam from TEAM where rfMatch = %1 and rfClub = %2");
  m.homeTeam = keyOf(conn, team.arg(m.match).arg(m.homeClub));
  m.oppositionTeam = keyOf(conn, team.arg(m.match).arg(m.oppositionClub));

  // Squads as the scorebook lists them: the side's first innings in crease order, then the rest
  // of its list, then bowlers missing from it.
  const QJsonObject sides = info.value("players").toObject();
  QHash<QString, QStringList> squad;
  for (const QString& t : teams) {
    QStringList order;
    for (const FileInnings& fi : file)
      if (fi.team == t && !fi.overs.empty()) {
        order = crease(fi);
        break;
      }
    for (const QJsonValue& p : sides.value(t).toArray())
      if (!order.contains(p.toString())) order << p.toString();
    for (const FileInnings& fi : file)
      if (fi.team != t)
        for (const FileOver& o : fi.overs)
          for (const Delivery& d : o.deliveries)
            if (!order.contains(d.bowler)) order << d.bowler;
    squad[t] = order;
  }

  Query innings(conn, QStringLiteral("select rfInnings, inInnings, rfTeam_Batting, rfTeam_Bowling from INNINGS "
                                     "where rfMatch = %1 order by inInnings").arg(m.match));
  innings.open();
  int row = 0;
  for (const FileInnings& fi : file) {
    if (fi.overs.empty()) continue;
    if (row >= innings.recordCount()) fail("the import wrote fewer innings than the file has");
    const QString fielding = fi.team == teams[0] ? teams[1] : teams[0];
    CardInnings card;
    card.innings = innings.fieldAt(row, "RFINNINGS").asInt();
    card.inningsNo = innings.fieldAt(row, "ININNINGS").asInt();
    card.battingTeam = innings.fieldAt(row, "RFTEAM_BATTING").asInt();
    card.bowlingTeam = innings.fieldAt(row, "RFTEAM_BOWLING").asInt();
    ++row;

    // Keys of the innings' players by name.
    QHash<QString, int> batKeys, bowlKeys;
    Query players(conn, QStringLiteral("select T.rfTeamPlayer, T.rfTeam, P.txFirstName, P.txLastName from TEAMPLAYER T "
                                       "join PLAYER P on P.rfPlayer = T.rfPlayer where T.rfInnings = %1").arg(card.innings));
    players.open();
    for (int i = 0; i < players.recordCount(); ++i)
      (players.fieldAt(i, "RFTEAM").asInt() == card.battingTeam ? batKeys : bowlKeys)
          [joinName(players.fieldAt(i, "TXFIRSTNAME").asString(), players.fieldAt(i, "TXLASTNAME").asString())] =
              players.fieldAt(i, "RFTEAMPLAYER").asInt();

    card.overRows = static_cast<int>(fi.overs.size());
    card.eventRows = eventRowsOf(fi);
    card.ballRows = card.eventRows;
    for (size_t k = 0; k < fi.overs.size(); ++k) {
      card.ballRows += static_cast<int>(fi.overs[k].deliveries.size());
      if (overCompleted(fi.overs[k], k + 1 == fi.overs.size(), ballsPerOver)) ++card.completedOvers;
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
    QStringList batting = crease(fi);
    for (const QString& n : squad[fi.team])
      if (!batting.contains(n)) batting << n;
    for (int i = 0; i < batting.size(); ++i) {
      CardBatter b = jc.batters.count(batting[i]) ? jc.batters[batting[i]] : CardBatter{};
      b.name = batting[i];
      b.teamPlayer = batKeys.value(b.name);
      if (!b.teamPlayer) fail("the import wrote no innings player " + b.name);
      b.position = i + 1;
      card.batters.push_back(b);
    }
    for (size_t i = 0; i < jc.bowlingOrder.size(); ++i) {
      CardBowler b = jc.bowlers[jc.bowlingOrder[i]];
      b.teamPlayer = bowlKeys.value(b.name);
      b.position = static_cast<int>(i) + 1;
      card.bowlers.push_back(b);
    }
    m.innings.push_back(std::move(card));
  }
  return m;
}

}  // namespace

CricsheetMatch loadCricsheet(FixtureBuilder& fb, const QString& jsonPath) { return load(fb, jsonPath); }

}  // namespace th::test
