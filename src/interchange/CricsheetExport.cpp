#include "interchange/CricsheetExport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include "data/FileWrite.h"
#include <QSet>
#include <map>
#include <set>
#include <tuple>

#include "interchange/CricsheetReader.h"
#include "data/DatabaseFiles.h"
#include "data/dmCricket.h"
#include "interchange/dmExport.h"
#include "scoring/Delivery.h"

namespace th {

using namespace cricsheet;

namespace {

[[noreturn]] void refuse(const QString& why) { throw CricsheetExportError(why); }

QString fullName(const TXMLNameType& n) { return joinName(n.txFirstName(), n.txLastName()); }

// A row of the match: innings number, over number, ball number.
using RowKey = std::tuple<qint64, qint64, qint64>;

// The team penalties of the match by the row they are tied to. One credited to the innings of
// its row rides on the delivery before it; one credited to another innings is that innings'
// penalty before its first delivery, as Cricsheet keeps penalties with the innings they count for.
struct Penalties {
  std::map<RowKey, int> tied;
  std::set<RowKey> creditedElsewhere;
  std::map<qint64, int> fromOtherInnings;

  explicit Penalties(const TXMLMatch& m) {
    auto events = m.Event();
    for (int i = 0; i < events.Count(); ++i) {
      const TXMLEvent ev = events[i];
      const TXMLSourceEvent src = ev.SourceEvent();
      const RowKey key{src.SourceInnings().inInnings(), src.inOver(), src.inBallNo()};
      const qint64 credited = ev.DestinationEvent().DestinationInnings().inInnings();
      const int runs = static_cast<int>(ev.inPenalty());
      if (credited == std::get<0>(key)) {
        tied[key] += runs;
      } else {
        creditedElsewhere.insert(key);
        fromOtherInnings[credited] += runs;
      }
    }
  }
};

QString kindOf(int code, bool caughtByTheBowler, const TXMLBall& b) {
  const QString kind = dismissalKind(code, caughtByTheBowler);
  if (kind.isEmpty())
    refuse(QStringLiteral("it has a way out that Cricsheet has no kind for: \"%1\"").arg(b.Dismissal().txDescription()));
  return kind;
}

// The innings as the file's deliveries: the reverse of the import's rows. Rows between deliveries
// (retirements, timed out, team penalties) go back onto the delivery they followed or preceded;
// a wide is worth the match type's runs per wide plus the byes run from it, a no-ball the runs
// per no-ball with its byes and leg byes kept as such.
FileInnings inningsOf(const TXMLInnings& inn, const MatchRules& rules, const Penalties& penalties, bool noBallRunsAsNoBalls) {
  FileInnings fi;
  fi.team = inn.Team_Batting().Club().txDescription();
  const InningsNotes notes = InningsNotes::read(inn.txNote());
  fi.superOver = notes.superOver;
  fi.declared = inn.InningsState().txBrief().trimmed() == QLatin1String("DEC");
  fi.forfeited = inn.InningsState().txBrief().trimmed() == QLatin1String("FORFEIT");
  if (inn.inTargetScore() > 0) {
    fi.targetRuns = static_cast<int>(inn.inTargetScore()) + 1;
    fi.targetOvers = static_cast<int>(inn.inTargetOvers());
  }
  const qint64 number = inn.inInnings();
  if (const auto it = penalties.fromOtherInnings.find(number); it != penalties.fromOtherInnings.end())
    fi.penaltyBefore = it->second;

  QSet<QString> substitutes;
  auto fielders = inn.Team_Bowling().TeamPlayers();
  for (int i = 0; i < fielders.Count(); ++i)
    if (fielders[i].blSubstitute()) substitutes.insert(fullName(fielders[i].Player()));

  std::vector<Wicket> waiting;  // out between deliveries, before the next one
  auto overs = inn.Over();
  for (int i = 0; i < overs.Count(); ++i) {
    const TXMLOver over = overs[i];
    FileOver fo;
    fo.number = static_cast<int>(over.inOver()) - 1;
    auto lastDelivery = [&]() -> Delivery* {
      if (!fo.deliveries.empty()) return &fo.deliveries.back();
      if (!fi.overs.empty()) return &fi.overs.back().deliveries.back();
      return nullptr;
    };
    auto balls = over.Ball();
    for (int j = 0; j < balls.Count(); ++j) {
      const TXMLBall b = balls[j];
      const int code = b.has(QStringLiteral("rfDismissal")) ? static_cast<int>(b.rfDismissal()) : 0;
      const QString batter = fullName(b.Player_Batter());
      const QString nonStriker = b.has(QStringLiteral("Player_NotOut_Batter")) ? fullName(b.Player_NotOut_Batter()) : QString();
      const RowKey key{number, over.inOver(), b.inBallNo()};
      const auto tied = penalties.tied.find(key);
      if (tied != penalties.tied.end() || penalties.creditedElsewhere.count(key) || isBetweenDeliveriesCode(code)) {
        if (tied != penalties.tied.end() && tied->second > 0) {
          // Five runs on a delivery are its penalty mark, so a team penalty of five, or one on
          // a delivery that already has a penalty, waits for the end of the innings.
          Delivery* d = lastDelivery();
          if (!d)
            fi.penaltyBefore += tied->second;
          else if (d->penalty == 0 && tied->second != 5)
            d->penalty = tied->second, d->total += tied->second;
          else
            fi.penaltyAfter += tied->second;
        }
        if (code) {
          Wicket w;
          w.playerOut = b.blNonStrikerOut() ? nonStriker : batter;
          w.kind = kindOf(code, false, b);
          // A retirement of a batsman of the delivery before; anyone else (timed out) is out
          // ahead of the next delivery.
          // A batsman timed out right after a wicket came in for it: he goes on that delivery,
          // after its wicket, as Cricsheet writes it.
          Delivery* d = fo.deliveries.empty() ? nullptr : &fo.deliveries.back();
          const bool incoming = code == 9 && d && !d->wickets.empty();  // timed out
          if (d && waiting.empty() && (w.playerOut == d->batter || w.playerOut == d->nonStriker || incoming))
            d->wickets.push_back(w);
          else
            waiting.push_back(w);
        }
        continue;
      }

      Delivery d;
      d.batter = batter;
      d.nonStriker = nonStriker;
      d.bowler = fullName(b.Player_Bowler());
      // Every Cricsheet delivery names its three players.
      if (d.batter.isEmpty() || d.nonStriker.isEmpty() || d.bowler.isEmpty())
        refuse(QStringLiteral("ball %1 of over %2 in innings %3 does not name its batsmen and bowler")
                   .arg(b.inBallNo()).arg(over.inOver()).arg(number));
      BallRow row;
      row.inRuns = static_cast<int>(b.inRuns());
      row.inByes = static_cast<int>(b.inByes());
      row.inLegBye = static_cast<int>(b.inLegBye());
      row.inWide = static_cast<int>(b.inWide());
      row.inNoBall = static_cast<int>(b.inNoBall());
      row.blPenalty = b.blPenalty() != 0;
      row.rfDismissal = code;
      const RowRuns runs = rowRuns(row, rules, 0);
      d.batterRuns = runs.batsman;
      if (isWide(row)) {
        d.wides = runs.wides;
      } else if (isNoBall(row) && noBallRunsAsNoBalls) {
        // The file counted the runs not off the bat into the no-ball ("noballs": 5).
        d.noBalls = rules.inRunsPerNoBall + row.inByes + row.inLegBye;
      } else if (isNoBall(row)) {
        d.noBalls = rules.inRunsPerNoBall;
        d.byes = row.inByes;
        d.legByes = row.inLegBye;
      } else {
        d.byes = runs.byes;
        d.legByes = runs.legByes;
      }
      d.penalty = runs.penalty;
      d.total = d.batterRuns + d.wides + d.noBalls + d.byes + d.legByes + d.penalty;
      // A four or six is a boundary when its stroke reached the rope (power 100, above 100).
      const qint64 power = b.has(QStringLiteral("inPower")) ? b.inPower() : -1;
      d.nonBoundary = (d.batterRuns == 4 && power != 100) || (d.batterRuns == 6 && power <= 100);
      d.wickets = std::move(waiting);
      waiting.clear();
      if (code) {
        const QString fielder = b.has(QStringLiteral("Player_Fielder")) ? fullName(b.Player_Fielder()) : QString();
        const bool caughtByTheBowler = code == Dismissal::Caught && fielder == d.bowler;
        Wicket w;
        w.playerOut = b.blNonStrikerOut() ? nonStriker : batter;
        w.kind = kindOf(code, caughtByTheBowler, b);
        if (!caughtByTheBowler) {
          w.fielder = fielder;
          w.fielderSubstitute = substitutes.contains(fielder);
        }
        for (const InningsNotes::Fielders& f : notes.fielders)
          if (f.over == over.inOver() && f.ball == b.inBallNo()) w.others = f.others;
        d.wickets.push_back(w);
      }
      fo.deliveries.push_back(std::move(d));
    }
    if (!fo.deliveries.empty()) fi.overs.push_back(std::move(fo));
  }
  if (!waiting.empty() && !fi.overs.empty())
    for (const Wicket& w : waiting) fi.overs.back().deliveries.back().wickets.push_back(w);
  return fi;
}

QJsonObject deliveryJson(const Delivery& d) {
  QJsonObject o{{QStringLiteral("batter"), d.batter}, {QStringLiteral("bowler"), d.bowler}, {QStringLiteral("non_striker"), d.nonStriker}};
  QJsonObject runs{{QStringLiteral("batter"), d.batterRuns}, {QStringLiteral("extras"), d.total - d.batterRuns}, {QStringLiteral("total"), d.total}};
  if (d.nonBoundary) runs.insert(QStringLiteral("non_boundary"), true);
  o.insert(QStringLiteral("runs"), runs);
  QJsonObject extras;
  const std::pair<const char*, int> parts[] = {
      {"wides", d.wides}, {"noballs", d.noBalls}, {"byes", d.byes}, {"legbyes", d.legByes}, {"penalty", d.penalty}};
  for (const auto& [name, n] : parts)
    if (n) extras.insert(QLatin1String(name), n);
  if (!extras.isEmpty()) o.insert(QStringLiteral("extras"), extras);
  if (!d.wickets.empty()) {
    QJsonArray wickets;
    for (const Wicket& w : d.wickets) {
      QJsonObject wo{{QStringLiteral("player_out"), w.playerOut}, {QStringLiteral("kind"), w.kind}};
      if (!w.fielder.isEmpty()) {
        QJsonArray fielders;
        for (const Fielder& one : std::vector<Fielder>{{w.fielder, w.fielderSubstitute}}) {
          QJsonObject f{{QStringLiteral("name"), one.name}};
          if (one.substitute) f.insert(QStringLiteral("substitute"), true);
          fielders.append(f);
        }
        for (const Fielder& one : w.others) {
          QJsonObject f{{QStringLiteral("name"), one.name}};
          if (one.substitute) f.insert(QStringLiteral("substitute"), true);
          fielders.append(f);
        }
        wo.insert(QStringLiteral("fielders"), fielders);
      }
      wickets.append(wo);
    }
    o.insert(QStringLiteral("wickets"), wickets);
  }
  return o;
}

QJsonObject inningsJson(const FileInnings& fi) {
  QJsonArray overs;
  for (const FileOver& fo : fi.overs) {
    QJsonArray deliveries;
    for (const Delivery& d : fo.deliveries) deliveries.append(deliveryJson(d));
    overs.append(QJsonObject{{QStringLiteral("over"), fo.number}, {QStringLiteral("deliveries"), deliveries}});
  }
  QJsonObject o{{QStringLiteral("team"), fi.team}};
  if (fi.forfeited) o.insert(QStringLiteral("forfeited"), true);
  if (!overs.isEmpty() || !fi.forfeited) o.insert(QStringLiteral("overs"), overs);
  if (fi.declared) o.insert(QStringLiteral("declared"), true);
  QJsonObject penalty;
  if (fi.penaltyBefore) penalty.insert(QStringLiteral("pre"), fi.penaltyBefore);
  if (fi.penaltyAfter) penalty.insert(QStringLiteral("post"), fi.penaltyAfter);
  if (!penalty.isEmpty()) o.insert(QStringLiteral("penalty_runs"), penalty);
  if (fi.superOver) o.insert(QStringLiteral("super_over"), true);
  if (fi.targetRuns > 0) {
    QJsonObject target{{QStringLiteral("runs"), fi.targetRuns}};
    if (fi.targetOvers > 0) target.insert(QStringLiteral("overs"), fi.targetOvers);
    o.insert(QStringLiteral("target"), target);
  }
  return o;
}

// The event as the import wrote it: the grade's name, and the stage after it on the first line
// of the match notes.
QJsonObject eventJson(const TXMLMatch& m, const QString& matchType) {
  const QString grade = m.Grade().txGradeName();
  if (grade.isEmpty() || grade == matchType) return {};
  const QString first = m.txNotes().section(u'\n', 0, 0).trimmed();
  QString name = grade, stage;
  if (first.startsWith(grade)) {
    const qsizetype comma = first.indexOf(QLatin1String(", "), grade.size());
    name = comma < 0 ? first : first.left(comma);
    if (comma >= 0) stage = first.mid(comma + 2);
  }
  QJsonObject e{{QStringLiteral("name"), name}};
  if (!stage.isEmpty()) e.insert(QStringLiteral("stage"), stage);
  return e;
}

// The result from the sides' results (a won result names the winner; tie, draw, no result or
// abandoned the others), with the margin, method and eliminator the notes carry.
QJsonObject outcomeOf(const TXMLMatch& m, const MatchNotes& notes) {
  static const QStringList kWon = {QStringLiteral("W"), QStringLiteral("WO"), QStringLiteral("W1"), QStringLiteral("FW")};
  Outcome o = notes.outcome;
  for (const TXMLClub& club : {static_cast<TXMLClub>(m.Club_Home()), static_cast<TXMLClub>(m.Club_Opposition())}) {
    if (!club.has(QStringLiteral("Result"))) continue;
    const QString brief = club.Result().txBrief().trimmed();
    if (kWon.contains(brief)) o.winner = club.Name().txDescription();
    if (brief == QLatin1String("T")) o.result = QStringLiteral("tie");
    if (brief == QLatin1String("D")) o.result = QStringLiteral("draw");
    if (brief == QLatin1String("NR") || brief == QLatin1String("AB")) o.result = QStringLiteral("no result");
  }
  if (!o.winner.isEmpty()) o.result.clear();
  // A margin without a result is not one.
  if (o.winner.isEmpty() && o.result.isEmpty()) return {};
  return outcomeJson(o);
}

}  // namespace

QByteArray CricsheetJson(const TXMLMatchDocument& doc, const QDate& created) {
  const TXMLMatch m = doc.Match();
  const TXMLMatchType mt = m.MatchType();
  MatchRules rules;
  rules.inRunsPerWide = static_cast<int>(mt.inRunsPerWide());
  rules.inRunsPerNoBall = static_cast<int>(mt.inRunsperNoBall());
  rules.blLimitedOvers = mt.blLimitedOvers() != 0;
  const QString home = m.Club_Home().Name().txDescription(), away = m.Club_Opposition().Name().txDescription();

  const Penalties penalties(m);
  const MatchNotes notes = MatchNotes::read(m.txNotes());
  QJsonArray innings;
  std::vector<FileInnings> played;
  QStringList umpires;
  std::set<int> days;
  auto list = m.Innings();
  for (int i = 0; i < list.Count(); ++i) {
    const TXMLInnings inn = list[i];
    FileInnings fi = inningsOf(inn, rules, penalties, notes.noBallRunsAsNoBalls);
    // An innings without a delivery is not one Cricsheet can hold, unless it was forfeited.
    if (fi.overs.empty() && !fi.forfeited) continue;
    if (umpires.isEmpty())
      for (const TXMLNameType& u : {inn.Umpire_First(), inn.Umpire_Second()})
        if (!fullName(u).isEmpty()) umpires << fullName(u);
    auto overs = inn.Over();
    for (int o = 0; o < overs.Count(); ++o) {
      auto balls = overs[o].Ball();
      for (int b = 0; b < balls.Count(); ++b)
        if (const auto t = balls[b].dtTimeStamp()) days.insert(datePart(*t));
    }
    innings.append(inningsJson(fi));
    played.push_back(std::move(fi));
  }
  if (played.empty()) refuse(QStringLiteral("it has no innings with deliveries"));

  QJsonObject info;
  info.insert(QStringLiteral("balls_per_over"), 6);
  // The days of play: those the notes list, else every day from the match's first to its last
  // and every day a ball was bowled on.
  const auto start = m.dtStartDate(), end = m.dtEndDate();
  if (start) days.insert(datePart(*start));
  if (end) days.insert(datePart(*end));
  if (start && end)
    for (int d = datePart(*start); d <= datePart(*end) && d - datePart(*start) < 60; ++d) days.insert(d);
  if (!notes.days.isEmpty()) {
    days.clear();
    for (const QString& d : notes.days) days.insert(fromQDate(QDate::fromString(d, Qt::ISODate)));
  }
  QJsonArray dates;
  for (const int d : days) dates.append(toQDate(d).toString(Qt::ISODate));
  info.insert(QStringLiteral("dates"), dates);
  static const QStringList kCricsheetTypes = {QStringLiteral("Test"), QStringLiteral("ODI"), QStringLiteral("T20"),
                                              QStringLiteral("IT20"), QStringLiteral("ODM"), QStringLiteral("MDM")};
  const QString matchType = kCricsheetTypes.contains(m.Grade().txBrief()) ? m.Grade().txBrief()
                            : rules.blLimitedOvers                       ? QStringLiteral("ODM")
                                                                         : QStringLiteral("MDM");
  info.insert(QStringLiteral("match_type"), matchType);
  if (const QJsonObject event = eventJson(m, matchType); !event.isEmpty()) info.insert(QStringLiteral("event"), event);
  if (rules.blLimitedOvers) info.insert(QStringLiteral("overs"), mt.inMaxOvers());
  if (const QJsonObject outcome = outcomeOf(m, notes); !outcome.isEmpty()) info.insert(QStringLiteral("outcome"), outcome);
  if (!notes.playersOfTheMatch.isEmpty()) info.insert(QStringLiteral("player_of_match"), QJsonArray::fromStringList(notes.playersOfTheMatch));
  umpires << notes.otherUmpires;
  QJsonObject officials;
  if (!umpires.isEmpty()) officials.insert(QStringLiteral("umpires"), QJsonArray::fromStringList(umpires));
  for (const auto& [key, list] : {std::pair{"match_referees", notes.referees}, std::pair{"tv_umpires", notes.tvUmpires},
                                  std::pair{"reserve_umpires", notes.reserveUmpires}})
    if (!list.isEmpty()) officials.insert(QLatin1String(key), QJsonArray::fromStringList(list));
  if (!officials.isEmpty()) info.insert(QStringLiteral("officials"), officials);
  // Players in squad order; substitutes are not of the eleven.
  QJsonObject players;
  for (const auto& [team, club] : {std::pair<QString, TXMLClub>{home, m.Club_Home()}, {away, m.Club_Opposition()}}) {
    QJsonArray names;
    auto squad = club.MatchPlayer();
    for (int i = 0; i < squad.Count(); ++i)
      if (!squad[i].blSubstitute()) names.append(fullName(squad[i].Player()));
    players.insert(team, names);
  }
  info.insert(QStringLiteral("players"), players);
  if (!m.Season().txYearPlayed().isEmpty()) info.insert(QStringLiteral("season"), m.Season().txYearPlayed());
  info.insert(QStringLiteral("teams"), QJsonArray{home, away});
  const QString tossWinner = m.blTossWonByHomeTeam() ? home : away;
  info.insert(QStringLiteral("toss"), QJsonObject{{QStringLiteral("winner"), tossWinner},
                                                  {QStringLiteral("decision"), played.front().team == tossWinner ? QStringLiteral("bat") : QStringLiteral("field")}});
  if (const QString venue = m.Venue().Name().txDescription(); !venue.isEmpty()) info.insert(QStringLiteral("venue"), venue);

  const QJsonObject root{{QStringLiteral("meta"), QJsonObject{{QStringLiteral("data_version"), QStringLiteral("1.1.0")},
                                                               {QStringLiteral("created"), created.toString(Qt::ISODate)},
                                                               {QStringLiteral("revision"), 1}}},
                         {QStringLiteral("info"), info},
                         {QStringLiteral("innings"), innings}};
  return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

void ExportCricsheet(TdfmCricket& dm, int rfMatch, const QString& fileName) {
  TXMLMatchDocument doc;
  try {
    doc = TdfmExport(dm).Build(rfMatch);
  } catch (const XmlError& e) {
    refuse(e.message());
  }
  const QByteArray json = CricsheetJson(doc, QDate::currentDate());
  const QString failure = WriteWholeFile(fileName, json, FileAccess::OwnerOnly);
  if (!failure.isEmpty()) refuse(QStringLiteral("Cannot write the file %1 - %2").arg(fileName, failure));
}

}  // namespace th
