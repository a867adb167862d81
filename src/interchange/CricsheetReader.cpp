#include "interchange/CricsheetReader.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

#include "interchange/dmImport.h"

namespace th::cricsheet {

namespace {

[[noreturn]] void fail(const QString& what) { throw ImportError(what); }

// Direction and strength of a stroke for the wagon wheel: a boundary four is 100, a six above
// 100, anything run (an all-run four or six included) below; the direction is spread evenly.
void placeStroke(Row& r, const Delivery& d, int overNo, int index) {
  if (d.batterRuns <= 0) return;
  r.angle = (37 * overNo + 53 * index + 11 * d.batterRuns) % 360;
  if (!d.nonBoundary && d.batterRuns == 4)
    r.power = 100;
  else if (!d.nonBoundary && d.batterRuns == 6)
    r.power = 120;
  else
    r.power = std::min(95, 20 + 12 * d.batterRuns);
}

}  // namespace

Delivery readDelivery(const QJsonObject& d) {
  Delivery x;
  x.batter = d.value("batter").toString();
  x.nonStriker = d.value("non_striker").toString();
  x.bowler = d.value("bowler").toString();
  const QJsonObject runs = d.value("runs").toObject();
  x.batterRuns = runs.value("batter").toInt();
  x.total = runs.value("total").toInt();
  x.nonBoundary = runs.value("non_boundary").toBool();
  const QJsonObject e = d.value("extras").toObject();
  x.wides = e.value("wides").toInt();
  x.noBalls = e.value("noballs").toInt();
  x.byes = e.value("byes").toInt();
  x.legByes = e.value("legbyes").toInt();
  x.penalty = e.value("penalty").toInt();
  for (const QJsonValue& wv : d.value("wickets").toArray()) {
    const QJsonObject w = wv.toObject();
    Wicket k;
    k.playerOut = w.value("player_out").toString();
    k.kind = w.value("kind").toString();
    const QJsonArray fielders = w.value("fielders").toArray();
    if (!fielders.isEmpty()) {
      k.fielder = fielders.first().toObject().value("name").toString();
      k.fielderSubstitute = fielders.first().toObject().value("substitute").toBool();
    }
    x.wickets.push_back(k);
  }
  if (x.batter.isEmpty() || x.nonStriker.isEmpty() || x.bowler.isEmpty()) fail("delivery without its players");
  return x;
}

std::vector<FileInnings> readInnings(const QJsonArray& all) {
  std::vector<FileInnings> out;
  for (const QJsonValue& iv : all) {
    const QJsonObject i = iv.toObject();
    FileInnings fi;
    fi.team = i.value("team").toString();
    fi.declared = i.value("declared").toBool();
    fi.superOver = i.value("super_over").toBool();
    const QJsonObject pen = i.value("penalty_runs").toObject();
    fi.penaltyBefore = pen.value("pre").toInt();
    fi.penaltyAfter = pen.value("post").toInt();
    const QJsonObject target = i.value("target").toObject();
    fi.targetRuns = target.value("runs").toInt();
    fi.targetOvers = static_cast<int>(target.value("overs").toDouble());
    for (const QJsonValue& ov : i.value("overs").toArray()) {
      FileOver fo;
      fo.number = ov.toObject().value("over").toInt();
      for (const QJsonValue& dv : ov.toObject().value("deliveries").toArray()) fo.deliveries.push_back(readDelivery(dv.toObject()));
      // The rows of an over start from its deliveries: an over without one is no over.
      if (fo.deliveries.empty()) fail(QStringLiteral("has an over without deliveries"));
      fi.overs.push_back(std::move(fo));
    }
    out.push_back(std::move(fi));
  }
  return out;
}

// Scorebook dismissal codes for Cricsheet's kinds.
int dismissalCode(const QString& kind) {
  static const QHash<QString, int> codes = {
      {"bowled", 1},           {"caught", 2},
      {"caught and bowled", 2},  // caught, the bowler being the fielder
      {"stumped", 3},          {"lbw", 4},
      {"run out", 5},          {"hit wicket", 6},
      {"handled the ball", 7}, {"hit the ball twice", 8},
      {"timed out", 9},        {"obstructing the field", 10},
      {"retired out", 11},     {"retired hurt", 12},
      {"retired not out", 12},
  };
  const auto it = codes.find(kind);
  if (it == codes.end()) fail("unknown kind of dismissal \"" + kind + "\"");
  return *it;
}

QString dismissalKind(int code, bool caughtByTheBowler) {
  switch (code) {
    case 1: return QStringLiteral("bowled");
    case 2: return caughtByTheBowler ? QStringLiteral("caught and bowled") : QStringLiteral("caught");
    case 3: return QStringLiteral("stumped");
    case 4: return QStringLiteral("lbw");
    case 5: return QStringLiteral("run out");
    case 6: return QStringLiteral("hit wicket");
    case 7: return QStringLiteral("handled the ball");
    case 8: return QStringLiteral("hit the ball twice");
    case 9: return QStringLiteral("timed out");
    case 10: return QStringLiteral("obstructing the field");
    case 11: return QStringLiteral("retired out");
    case 12: return QStringLiteral("retired hurt");
    default: return QString();
  }
}

bool betweenDeliveries(int code) { return code == 9 || code == 11 || code == 12 || code == 13; }
bool creditedToBowler(int code) { return code == 1 || code == 2 || code == 3 || code == 4 || code == 6; }

namespace {
int smallestOfAtLeastTwo(const std::vector<FileInnings>& file, int Delivery::*figure) {
  int smallest = 0, seen = 0;
  for (const FileInnings& fi : file)
    for (const FileOver& o : fi.overs)
      for (const Delivery& d : o.deliveries)
        if (d.*figure > 0) {
          smallest = seen++ == 0 ? d.*figure : std::min(smallest, d.*figure);
        }
  return seen >= 2 ? smallest : 1;
}
}  // namespace

int runsPerWide(const std::vector<FileInnings>& file) { return smallestOfAtLeastTwo(file, &Delivery::wides); }
int runsPerNoBall(const std::vector<FileInnings>& file) { return smallestOfAtLeastTwo(file, &Delivery::noBalls); }

bool overCompleted(const FileOver& o, bool lastOfInnings, int ballsPerOver) {
  int legal = 0;
  for (const Delivery& d : o.deliveries) {
    if (d.bowler != o.deliveries.front().bowler) return false;
    if (d.legal()) ++legal;
  }
  if (legal == 0) return false;
  return legal >= ballsPerOver || !lastOfInnings;
}

std::vector<RowOver> rowsOf(const FileInnings& fi, int ballsPerOver, int runsPerWide, int runsPerNoBall,
                            bool freeHits, MatchClock& clock) {
  std::vector<RowOver> overs;
  bool freeHitNext = false;
  for (size_t k = 0; k < fi.overs.size(); ++k) {
    const FileOver& o = fi.overs[k];
    RowOver ro;
    ro.number = o.number + 1;
    ro.completed = overCompleted(o, k + 1 == fi.overs.size(), ballsPerOver);
    auto eventRow = [&](const Delivery& d) {
      Row e;
      e.event = true;
      e.batter = d.batter;
      e.nonStriker = d.nonStriker;
      e.bowler = d.bowler;
      e.time = clock.now();
      clock.advance(kSecondsPerEvent);
      return e;
    };
    if (k == 0 && fi.penaltyBefore > 0) {
      Row e = eventRow(o.deliveries.front());
      e.teamPenalty = fi.penaltyBefore;
      ro.rows.push_back(e);
    }
    for (size_t j = 0; j < o.deliveries.size(); ++j) {
      const Delivery& d = o.deliveries[j];
      std::vector<const Wicket*> before, on, after;
      for (const Wicket& w : d.wickets) {
        const int code = dismissalCode(w.kind);
        if (!betweenDeliveries(code))
          on.push_back(&w);
        else if (w.playerOut != d.batter && w.playerOut != d.nonStriker)
          before.push_back(&w);
        else
          after.push_back(&w);
      }
      if (on.size() > 1) fail("two dismissals on one delivery");
      // A batsman out before facing (timed out) is named in a row of his own ahead of the
      // delivery, with the batsman who stays as his partner.
      for (const Wicket* w : before) {
        Row e = eventRow(d);
        e.batter = w->playerOut;
        e.nonStriker = d.nonStriker;
        e.dismissal = dismissalCode(w->kind);
        ro.rows.push_back(e);
      }
      Row r;
      r.batter = d.batter;
      r.nonStriker = d.nonStriker;
      r.bowler = d.bowler;
      r.runs = d.batterRuns;
      if (d.wides > 0) {
        // Cricsheet's wides are every run of the wide; the scorebook marks the wide once (worth
        // the match type's runs per wide) and keeps the runs run from it as its byes.
        r.wide = 1;
        r.byes = std::max(0, d.wides - runsPerWide) + d.byes + d.legByes;
      } else if (d.noBalls > 0) {
        // The scorebook marks the no-ball once (worth the match type's runs per no-ball). Runs
        // not off the bat stay byes or leg byes of the no-ball; older files count such runs into
        // the no-ball figure itself ("noballs": 5), which become byes here.
        r.noBall = 1;
        r.byes = std::max(0, d.noBalls - runsPerNoBall) + d.byes;
        r.legByes = d.legByes;
      } else {
        r.byes = d.byes;
        r.legByes = d.legByes;
      }
      // Five penalty runs to the batting side are the row's penalty mark; any other amount is a
      // team penalty tied to a row of its own.
      if (d.penalty == 5) r.penalty = true;
      if (!on.empty()) {
        const Wicket& w = *on.front();
        r.dismissal = dismissalCode(w.kind);
        r.nonStrikerOut = w.playerOut == d.nonStriker && w.playerOut != d.batter;
        r.fielder = w.kind == "caught and bowled" ? d.bowler : w.fielder;
        r.fielderSubstitute = w.kind == "caught and bowled" ? false : w.fielderSubstitute;
      }
      // Cricsheet does not mark free hits: after a no-ball the next delivery is one, and it stays
      // one through wides until a delivery that counts.
      r.freeHit = freeHits && freeHitNext;
      if (freeHits) freeHitNext = d.noBalls > 0 || (freeHitNext && d.wides > 0);
      placeStroke(r, d, o.number, static_cast<int>(j));
      r.time = clock.now();
      clock.advance(d.legal() ? kSecondsPerLegalBall : kSecondsPerExtraBall);
      ro.rows.push_back(r);
      if (d.penalty > 0 && d.penalty != 5) {
        Row e = eventRow(d);
        e.teamPenalty = d.penalty;
        ro.rows.push_back(e);
      }
      // A retirement is written after the delivery it followed.
      for (const Wicket* w : after) {
        Row e = eventRow(d);
        e.dismissal = dismissalCode(w->kind);
        e.nonStrikerOut = w->playerOut == d.nonStriker;
        ro.rows.push_back(e);
      }
    }
    if (k + 1 == fi.overs.size() && fi.penaltyAfter > 0) {
      Row e = eventRow(o.deliveries.back());
      e.teamPenalty = fi.penaltyAfter;
      ro.rows.push_back(e);
    }
    clock.advance(kSecondsBetweenOvers);
    overs.push_back(std::move(ro));
  }
  return overs;
}

TDateTime cutToMinute(TDateTime t) { return std::floor(t * kMinutesPerDay + 1e-6) / kMinutesPerDay; }

std::pair<QString, QString> splitName(const QString& full) {
  const int space = full.indexOf(QLatin1Char(' '));
  if (space < 0) return {QString(""), full.left(40)};
  return {full.left(space).left(40), full.mid(space + 1).left(40)};
}

QString joinName(const QString& first, const QString& last) {
  return first.isEmpty() ? last : first + QLatin1Char(' ') + last;
}

Periods periodsFor(bool limitedOvers) {
  if (limitedOvers) return {QStringLiteral("ONE DAY"), {{QTime(10, 0), QTime(13, 30)}, {QTime(14, 15), QTime(18, 30)}}};
  return {QStringLiteral("MULTI DAY"),
          {{QTime(11, 0), QTime(13, 0)}, {QTime(13, 40), QTime(15, 50)}, {QTime(16, 10), QTime(18, 0)}}};
}

}  // namespace th::cricsheet
