#include "interchange/CricsheetReader.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "interchange/dmImport.h"

namespace th::cricsheet {

namespace {

[[noreturn]] void fail(const QString& what) { throw ImportError(what); }

// A stroke that reached the boundary is stored as the ball window stores it: power 100 for a
// four, 105 for a six. The file holds no direction and no strength of any other stroke, so none
// is made up.
int boundaryPower(const Delivery& d) {
  if (d.nonBoundary) return -1;
  if (d.batterRuns == 4) return 100;
  if (d.batterRuns == 6) return 105;
  return -1;
}

}  // namespace

namespace {

// A count of the file (runs, extras, over numbers): a whole number from 0, or absent (0). A string,
// a fraction, a boolean or a negative number is refused, naming the key, rather than read as 0.
int count(const QJsonObject& o, const char* key, const QString& where) {
  const QJsonValue v = o.value(QLatin1String(key));
  if (v.isUndefined()) return 0;
  const double d = v.toDouble(-1);
  if (!v.isDouble() || d != std::floor(d) || d < 0 || d > 100000)
    fail(QStringLiteral("%1: \"%2\" is not a whole number from 0 (%3)")
             .arg(where, QLatin1String(key), QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact)).mid(1).chopped(1).left(40)));
  return static_cast<int>(d);
}

QString text(const QJsonObject& o, const char* key, const QString& where) {
  const QJsonValue v = o.value(QLatin1String(key));
  if (v.isUndefined() || v.isNull()) return QString();
  if (!v.isString()) fail(QStringLiteral("%1: \"%2\" is not a text").arg(where, QLatin1String(key)));
  return v.toString();
}

bool flag(const QJsonObject& o, const char* key, const QString& where) {
  const QJsonValue v = o.value(QLatin1String(key));
  if (v.isUndefined() || v.isNull()) return false;
  if (!v.isBool()) fail(QStringLiteral("%1: \"%2\" is not true or false").arg(where, QLatin1String(key)));
  return v.toBool();
}

}  // namespace

Delivery readDelivery(const QJsonObject& d, const QString& where) {
  Delivery x;
  x.batter = text(d, "batter", where);
  x.nonStriker = text(d, "non_striker", where);
  x.bowler = text(d, "bowler", where);
  const QJsonObject runs = d.value("runs").toObject();
  const QString runsAt = where + QStringLiteral(", runs");
  x.batterRuns = count(runs, "batter", runsAt);
  x.total = count(runs, "total", runsAt);
  x.nonBoundary = flag(runs, "non_boundary", runsAt);
  const QJsonObject e = d.value("extras").toObject();
  const QString extrasAt = where + QStringLiteral(", extras");
  x.wides = count(e, "wides", extrasAt);
  x.noBalls = count(e, "noballs", extrasAt);
  x.byes = count(e, "byes", extrasAt);
  x.legByes = count(e, "legbyes", extrasAt);
  x.penalty = count(e, "penalty", extrasAt);
  for (const QJsonValue& wv : d.value("wickets").toArray()) {
    const QJsonObject w = wv.toObject();
    Wicket k;
    k.playerOut = text(w, "player_out", where);
    k.kind = text(w, "kind", where);
    const QJsonArray fielders = w.value("fielders").toArray();
    for (int i = 0; i < fielders.size(); ++i) {
      const Fielder f{text(fielders[i].toObject(), "name", where), flag(fielders[i].toObject(), "substitute", where)};
      // A fielder without a name (Cricsheet writes one it does not know so) is no one to credit.
      if (f.name.isEmpty()) continue;
      if (k.fielder.isEmpty()) {
        k.fielder = f.name;
        k.fielderSubstitute = f.substitute;
      } else {
        k.others.push_back(f);
      }
    }
    x.wickets.push_back(k);
  }
  if (x.batter.isEmpty() || x.nonStriker.isEmpty() || x.bowler.isEmpty()) fail(where + QStringLiteral(": delivery without its players"));
  return x;
}

std::vector<FileInnings> readInnings(const QJsonArray& all) {
  std::vector<FileInnings> out;
  int n = 0;
  for (const QJsonValue& iv : all) {
    const QJsonObject i = iv.toObject();
    const QString at = QStringLiteral("innings %1").arg(++n);
    FileInnings fi;
    fi.team = text(i, "team", at);
    fi.declared = flag(i, "declared", at);
    fi.forfeited = flag(i, "forfeited", at);
    fi.superOver = flag(i, "super_over", at);
    fi.absentHurt = static_cast<int>(i.value("absent_hurt").toArray().size());
    const QJsonObject pen = i.value("penalty_runs").toObject();
    fi.penaltyBefore = count(pen, "pre", at + QStringLiteral(", penalty_runs"));
    fi.penaltyAfter = count(pen, "post", at + QStringLiteral(", penalty_runs"));
    const QJsonObject target = i.value("target").toObject();
    fi.targetRuns = count(target, "runs", at + QStringLiteral(", target"));
    // Overs of a revised target may have a part of an over; the whole overs are kept.
    const QJsonValue overs = target.value("overs");
    if (!overs.isUndefined() && (!overs.isDouble() || overs.toDouble() < 0))
      fail(QStringLiteral("%1, target: \"overs\" is not a number from 0").arg(at));
    fi.targetOvers = static_cast<int>(overs.toDouble());
    for (const QJsonValue& ov : i.value("overs").toArray()) {
      FileOver fo;
      fo.number = count(ov.toObject(), "over", at);
      const QString overAt = QStringLiteral("%1, over %2").arg(at).arg(fo.number);
      int k = 0;
      for (const QJsonValue& dv : ov.toObject().value("deliveries").toArray())
        fo.deliveries.push_back(readDelivery(dv.toObject(), QStringLiteral("%1, delivery %2").arg(overAt).arg(++k)));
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

std::vector<RowOver> rowsOf(const FileInnings& fi, int ballsPerOver, int runsPerWide, int runsPerNoBall, bool freeHits) {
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
      return e;
    };
    if (k == 0 && fi.penaltyBefore > 0) {
      Row e = eventRow(o.deliveries.front());
      e.teamPenalty = fi.penaltyBefore;
      ro.rows.push_back(e);
    }
    for (size_t j = 0; j < o.deliveries.size(); ++j) {
      const Delivery& d = o.deliveries[j];
      // Ways out between deliveries keep the file's order around the delivery's own: a batsman
      // timed out ahead of a wicket on the delivery comes before it, one timed out after it (the
      // incoming batsman of that wicket) after it; a retirement follows the delivery.
      std::vector<const Wicket*> before, on, after;
      for (const Wicket& w : d.wickets) {
        const int code = dismissalCode(w.kind);
        if (!betweenDeliveries(code))
          on.push_back(&w);
        else if (w.playerOut != d.batter && w.playerOut != d.nonStriker && on.empty())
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
        r.otherFielders = w.others;
      }
      // Cricsheet does not mark free hits: after a no-ball the next delivery is one, and it stays
      // one through wides until a delivery that counts.
      r.freeHit = freeHits && freeHitNext;
      if (freeHits) freeHitNext = d.noBalls > 0 || (freeHitNext && d.wides > 0);
      r.power = boundaryPower(d);
      ro.rows.push_back(r);
      if (d.penalty > 0 && d.penalty != 5) {
        Row e = eventRow(d);
        e.teamPenalty = d.penalty;
        ro.rows.push_back(e);
      }
      // A retirement is written after the delivery it followed; a batsman timed out after the
      // delivery's wicket is named with the batsman who stayed.
      for (const Wicket* w : after) {
        Row e = eventRow(d);
        e.dismissal = dismissalCode(w->kind);
        if (w->playerOut != d.batter && w->playerOut != d.nonStriker) {
          e.batter = w->playerOut;
          e.nonStriker = !on.empty() && on.front()->playerOut == d.batter ? d.nonStriker : d.batter;
        } else {
          e.nonStrikerOut = w->playerOut == d.nonStriker;
        }
        ro.rows.push_back(e);
      }
    }
    if (k + 1 == fi.overs.size() && fi.penaltyAfter > 0) {
      Row e = eventRow(o.deliveries.back());
      e.teamPenalty = fi.penaltyAfter;
      ro.rows.push_back(e);
    }
    overs.push_back(std::move(ro));
  }
  return overs;
}

bool noBallRunsAsNoBalls(const std::vector<FileInnings>& file, int runsPerNoBall) {
  bool counted = false;
  for (const FileInnings& fi : file)
    for (const FileOver& o : fi.overs)
      for (const Delivery& d : o.deliveries) {
        if (d.noBalls == 0) continue;
        if (d.byes > 0 || d.legByes > 0) return false;
        if (d.noBalls > runsPerNoBall) counted = true;
      }
  return counted;
}

Outcome readOutcome(const QJsonObject& o) {
  Outcome x;
  const QString at = QStringLiteral("outcome");
  x.winner = text(o, "winner", at);
  x.result = text(o, "result", at);
  const QJsonObject by = o.value("by").toObject();
  x.byRuns = count(by, "runs", at + QStringLiteral(", by"));
  x.byWickets = count(by, "wickets", at + QStringLiteral(", by"));
  x.byInnings = count(by, "innings", at + QStringLiteral(", by"));
  x.method = text(o, "method", at);
  x.eliminator = text(o, "eliminator", at);
  x.bowlOut = text(o, "bowl_out", at);
  return x;
}

QJsonObject outcomeJson(const Outcome& x) {
  QJsonObject o;
  if (!x.winner.isEmpty()) o.insert(QStringLiteral("winner"), x.winner);
  if (!x.result.isEmpty()) o.insert(QStringLiteral("result"), x.result);
  QJsonObject by;
  if (x.byInnings) by.insert(QStringLiteral("innings"), x.byInnings);
  if (x.byRuns) by.insert(QStringLiteral("runs"), x.byRuns);
  if (x.byWickets) by.insert(QStringLiteral("wickets"), x.byWickets);
  if (!by.isEmpty()) o.insert(QStringLiteral("by"), by);
  if (!x.method.isEmpty()) o.insert(QStringLiteral("method"), x.method);
  if (!x.eliminator.isEmpty()) o.insert(QStringLiteral("eliminator"), x.eliminator);
  if (!x.bowlOut.isEmpty()) o.insert(QStringLiteral("bowl_out"), x.bowlOut);
  return o;
}

int inningsTotal(const FileInnings& fi) {
  int total = fi.penaltyBefore + fi.penaltyAfter;
  for (const FileOver& o : fi.overs)
    for (const Delivery& d : o.deliveries) total += d.total;
  return total;
}

QString inningsState(const std::vector<FileInnings>& file, size_t index, const StateFacts& facts) {
  const FileInnings& fi = file.at(index);
  if (fi.forfeited) return QStringLiteral("FORFEIT");
  if (fi.declared) return QStringLiteral("DEC");
  // Batsmen gone for good: out, or retired and not back at the crease.
  QStringList gone;
  int legal = 0;
  for (const FileOver& o : fi.overs)
    for (const Delivery& d : o.deliveries) {
      gone.removeAll(d.batter);
      gone.removeAll(d.nonStriker);
      if (d.legal()) ++legal;
      for (const Wicket& w : d.wickets)
        if (!gone.contains(w.playerOut)) gone << w.playerOut;
    }
  const int side = fi.superOver ? 3 : std::max(2, facts.players);
  if (static_cast<int>(gone.size()) + fi.absentHurt >= side - 1) return QStringLiteral("ALLOUT");
  // The last innings of the match, and the last of the super overs.
  const bool last = index + 1 == file.size();
  const int total = inningsTotal(fi);
  int target = fi.targetRuns;
  if (fi.superOver && index > 0 && file[index - 1].superOver && !target) target = inningsTotal(file[index - 1]) + 1;
  if (target > 0 && total >= target) return QStringLiteral("TARGET");
  if (last && !target && facts.outcome.winner == fi.team && facts.outcome.byWickets > 0) return QStringLiteral("TARGET");
  const int overs = fi.superOver ? 1 : fi.targetOvers > 0 ? fi.targetOvers : facts.maxOvers;
  if ((facts.limitedOvers || fi.superOver) && overs > 0 && legal >= overs * facts.ballsPerOver) return QStringLiteral("OVERS");
  if (!last) return facts.limitedOvers ? QStringLiteral("OVERS") : QStringLiteral("CLOSED");
  if (facts.outcome.result == QLatin1String("draw")) return QStringLiteral("TIME");
  if (facts.outcome.result == QLatin1String("no result")) return QStringLiteral("ABANDON");
  return QStringLiteral("CLOSED");
}

namespace {

// The labels of the match notes' lines, each with the list it fills.
struct NoteList {
  const char* label;
  QStringList MatchNotes::*list;
};
const NoteList kNoteLists[] = {
    {"Player of the match", &MatchNotes::playersOfTheMatch}, {"Match referees", &MatchNotes::referees},
    {"TV umpires", &MatchNotes::tvUmpires},                  {"Reserve umpires", &MatchNotes::reserveUmpires},
    {"Other umpires", &MatchNotes::otherUmpires},            {"Days of play", &MatchNotes::days},
};
const QString kNoBallNote = QStringLiteral("No-balls: runs not off the bat counted as no-balls");

QString marginText(const Outcome& o) {
  QStringList parts;
  if (o.byInnings) parts << (o.byInnings == 1 ? QStringLiteral("an innings") : QStringLiteral("%1 innings").arg(o.byInnings));
  if (o.byRuns) parts << QStringLiteral("%1 run%2").arg(o.byRuns).arg(o.byRuns == 1 ? "" : "s");
  if (o.byWickets) parts << QStringLiteral("%1 wicket%2").arg(o.byWickets).arg(o.byWickets == 1 ? "" : "s");
  return parts.join(QStringLiteral(" and "));
}

}  // namespace

QStringList MatchNotes::lines() const {
  QStringList out;
  if (const QString m = marginText(outcome); !m.isEmpty()) out << QStringLiteral("Won by: ") + m;
  if (!outcome.method.isEmpty()) out << QStringLiteral("Method: ") + outcome.method;
  if (!outcome.eliminator.isEmpty()) out << QStringLiteral("Eliminator: ") + outcome.eliminator;
  if (!outcome.bowlOut.isEmpty()) out << QStringLiteral("Bowl-out: ") + outcome.bowlOut;
  for (const NoteList& l : kNoteLists)
    if (!(this->*l.list).isEmpty()) out << QLatin1String(l.label) + QStringLiteral(": ") + (this->*l.list).join(QStringLiteral(", "));
  if (noBallRunsAsNoBalls) out << kNoBallNote;
  return out;
}

MatchNotes MatchNotes::read(const QString& notes) {
  MatchNotes n;
  for (const QString& raw : notes.split(u'\n')) {
    const QString line = raw.trimmed();
    if (line == kNoBallNote) n.noBallRunsAsNoBalls = true;
    const qsizetype colon = line.indexOf(QLatin1String(": "));
    if (colon < 0) continue;
    const QString label = line.left(colon), value = line.mid(colon + 2).trimmed();
    if (label == QLatin1String("Won by")) {
      for (const QString& part : value.split(QStringLiteral(" and "))) {
        const QStringList w = part.split(u' ');
        if (w.size() != 2) continue;
        const int k = w[0] == QLatin1String("an") ? 1 : w[0].toInt();
        if (w[1].startsWith(QLatin1String("innings"))) n.outcome.byInnings = k;
        if (w[1].startsWith(QLatin1String("run"))) n.outcome.byRuns = k;
        if (w[1].startsWith(QLatin1String("wicket"))) n.outcome.byWickets = k;
      }
    } else if (label == QLatin1String("Method")) {
      n.outcome.method = value;
    } else if (label == QLatin1String("Eliminator")) {
      n.outcome.eliminator = value;
    } else if (label == QLatin1String("Bowl-out")) {
      n.outcome.bowlOut = value;
    } else {
      for (const NoteList& l : kNoteLists)
        if (label == QLatin1String(l.label)) n.*l.list = value.split(QStringLiteral(", "), Qt::SkipEmptyParts);
    }
  }
  return n;
}

QString InningsNotes::text() const {
  QStringList out;
  if (superOver) out << QStringLiteral("Super over");
  for (const Fielders& f : fielders) {
    QStringList names;
    for (const Fielder& o : f.others) names << o.name + (o.substitute ? QStringLiteral(" (sub)") : QString());
    out << QStringLiteral("Also fielding at over %1, ball %2: %3").arg(f.over).arg(f.ball).arg(names.join(QStringLiteral(", ")));
  }
  return out.join(u'\n');
}

InningsNotes InningsNotes::read(const QString& note) {
  InningsNotes n;
  static const QRegularExpression also(QStringLiteral("^Also fielding at over (\\d+), ball (\\d+): (.+)$"));
  for (const QString& raw : note.split(u'\n')) {
    const QString line = raw.trimmed();
    if (line == QLatin1String("Super over")) n.superOver = true;
    const QRegularExpressionMatch m = also.match(line);
    if (!m.hasMatch()) continue;
    Fielders f;
    f.over = m.captured(1).toInt();
    f.ball = m.captured(2).toInt();
    for (QString name : m.captured(3).split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
      const bool sub = name.endsWith(QLatin1String(" (sub)"));
      if (sub) name.chop(6);
      f.others.push_back({name, sub});
    }
    n.fielders.push_back(std::move(f));
  }
  return n;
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
