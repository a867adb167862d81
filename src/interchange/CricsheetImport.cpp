#include "interchange/CricsheetImport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "clock/CalendarDb.h"
#include "data/dmCricket.h"
#include "interchange/CricsheetReader.h"
#include "scorecard/ScorecardEngine.h"

namespace th {

using namespace cricsheet;

namespace {

[[noreturn]] void refuse(const QString& why) { throw ImportError(why); }

void code(const TXMLStandardType& n, const QString& brief, const QString& description) {
  n.set_txBrief(brief);
  n.set_txDescription(description);
}

void name(const TXMLNameType& n, const QString& full) {
  const auto [first, last] = splitName(full);
  n.set_txFirstName(first);
  n.set_txLastName(last);
}

void player(const TXMLPlayerType& p, const QString& full) {
  name(p, full);
  // The file does not say how anyone bats.
  p.set_txBattingStance(QString());
  p.set_blActive(1);
}

// The numbers every innings-team row carries, zero for a ball-by-ball innings.
void zeroFigures(const TXMLTeamPlayersType& tp) {
  tp.set_dtTimeIn(std::nullopt);
  tp.set_dtTimeOut(std::nullopt);
  for (auto set : {&TXMLTeamPlayersType::set_blCaptain, &TXMLTeamPlayersType::set_blViceCaptain,
                   &TXMLTeamPlayersType::set_blWicketKeeper, &TXMLTeamPlayersType::set_inRunsScored,
                   &TXMLTeamPlayersType::set_inBallsFaced, &TXMLTeamPlayersType::set_in4, &TXMLTeamPlayersType::set_in6,
                   &TXMLTeamPlayersType::set_rfDismissal, &TXMLTeamPlayersType::set_bl50, &TXMLTeamPlayersType::set_bl100,
                   &TXMLTeamPlayersType::set_bl150, &TXMLTeamPlayersType::set_bl200,
                   &TXMLTeamPlayersType::set_inRunsScored_NotOut_Batter, &TXMLTeamPlayersType::set_inFOW,
                   &TXMLTeamPlayersType::set_inWicketNo, &TXMLTeamPlayersType::set_inMaidens, &TXMLTeamPlayersType::set_inWides,
                   &TXMLTeamPlayersType::set_inNoBalls, &TXMLTeamPlayersType::set_inRuns})
    (tp.*set)(0);
  tp.set_ftOvers(0);
  tp.set_dtTimeIn_Summary(std::nullopt);
  tp.set_dtTimeOut_Summary(std::nullopt);
}


// Writes what the scorecard engine derives from the rows (totals, wickets, figures, milestone
// flags) for every innings of the match, in playing order, quietly, into the import's own unit of
// work: the engine holds its writes and they are stored here, before the match is committed, so
// a match is never there without its finished figures. Throws ImportError when one fails.
void FinishMatch(TdfmCricket& dm, int rfMatch) {
  auto failed = [](const QString& why) { throw ImportError(QStringLiteral("its figures could not be written - ") + why); };
  try {
    Query list(dm.dbCricket, QStringLiteral("select rfInnings from INNINGS where rfMatch = :rfMatch order by inInnings, rfInnings"));
    list.setParam(QStringLiteral("rfMatch"), Value(rfMatch));
    list.open();
    std::vector<int> innings;
    for (int r = 0; r < list.recordCount(); ++r) innings.push_back(list.fieldAt(r, QStringLiteral("rfInnings")).asInt());
    list.close();
    CalendarDb calendar(dm);
    ScorecardEngine engine(dm, calendar);
    engine.setQuiet(true);
    engine.setHoldWrites(true);
    std::vector<CardWrite> writes;
    for (const int rfInnings : innings) {
      engine.RefreshScorecard(rfInnings, 1);
      if (!engine.model().filled) failed(QStringLiteral("innings %1 could not be shown").arg(rfInnings));
      for (const CardWrite& w : engine.model().writes) writes.push_back(w);
    }
    for (const CardWrite& w : writes) {
      // Only columns of the match's own rows: a quiet refresh makes no notes.
      if ((w.table != QLatin1String("INNINGS") && w.table != QLatin1String("TEAMPLAYER")) || w.column == QLatin1String("*"))
        failed(QStringLiteral("%1 has no place in an import").arg(w.table));
      const QString keyColumn = w.table == QLatin1String("INNINGS") ? QStringLiteral("rfInnings") : QStringLiteral("rfTeamPlayer");
      Query up(dm.dbCricket, QStringLiteral("update %1 set %2 = :v where %3 = :k").arg(w.table, w.column, keyColumn));
      up.setParam(QStringLiteral("v"), w.value);
      up.setParam(QStringLiteral("k"), Value(w.key));
      try {
        up.execute();
      } catch (const DatabaseError& e) {
        failed(QStringLiteral("%1.%2 - %3").arg(w.table, w.column, e.message().simplified()));
      }
    }
  } catch (const DatabaseError& e) {
    failed(e.message().simplified());
  }
}

}  // namespace

TXMLMatchDocument CricsheetDocument(const QString& jsonPath, const QString& version) {
  QFile f(jsonPath);
  if (!f.open(QIODevice::ReadOnly)) refuse(QStringLiteral("cannot be read - %1").arg(f.errorString()));
  if (f.size() > kMaxMatchDocumentBytes) refuse(QStringLiteral("is too large for a match file"));
  // Read no more than the cap, whatever the size says: a device or a pipe has none.
  const QByteArray bytes = f.read(kMaxMatchDocumentBytes + 1);
  if (bytes.size() > kMaxMatchDocumentBytes) refuse(QStringLiteral("is too large for a match file"));
  QJsonParseError err;
  const QJsonDocument json = QJsonDocument::fromJson(bytes, &err);
  if (json.isNull()) refuse(QStringLiteral("is not JSON (%1 at offset %2)").arg(err.errorString()).arg(err.offset));
  const QJsonObject root = json.object();
  const QJsonObject info = root.value(QStringLiteral("info")).toObject();
  if (!root.contains(QStringLiteral("meta")) || info.isEmpty() || !root.value(QStringLiteral("innings")).isArray())
    refuse(QStringLiteral("is not a Cricsheet match file (no meta, info and innings)"));
  const std::vector<FileInnings> file = readInnings(root.value(QStringLiteral("innings")).toArray());

  const QStringList teams = info.value(QStringLiteral("teams")).toVariant().toStringList();
  if (teams.size() != 2) refuse(QStringLiteral("does not name two teams"));
  const QString home = teams[0], away = teams[1];
  // The sides are told apart by their names (cut to the 40 characters a club keeps).
  if (home.trimmed().left(40) == away.trimmed().left(40) || home.trimmed().isEmpty())
    refuse(QStringLiteral("info.teams: names the same team twice: \"%1\"").arg(home.left(40)));
  std::vector<TDateTime> days;
  for (const QJsonValue& d : info.value(QStringLiteral("dates")).toArray()) {
    const QDate date = QDate::fromString(d.toString(), Qt::ISODate);
    if (!date.isValid()) refuse(QStringLiteral("has a date that is not one: \"%1\"").arg(d.toString()));
    days.push_back(fromQDate(date));
  }
  if (days.empty()) refuse(QStringLiteral("has no dates"));
  // Every player must be known by the registry's name, as the players are found by it.
  const QJsonObject people = info.value(QStringLiteral("registry")).toObject().value(QStringLiteral("people")).toObject();
  // Players are kept by first and last name, each cut to 40 characters: two names alike that far
  // would become one player.
  QHash<QPair<QString, QString>, QString> kept;
  auto registered = [&](const QString& n) {
    if (n.trimmed().isEmpty() || (!people.isEmpty() && !people.contains(n)))
      refuse(QStringLiteral("names a player without a registry name: \"%1\"").arg(n));
    const auto key = splitName(n);
    const QString was = kept.value(key);
    if (!was.isEmpty() && was != n)
      refuse(QStringLiteral("names two players alike in their first 40 characters: \"%1\" and \"%2\"").arg(was, n));
    kept.insert(key, n);
  };
  const int ballsPerOver = info.value(QStringLiteral("balls_per_over")).toInt(6);
  const QString type = info.value(QStringLiteral("match_type")).toString();
  const int maxOvers = info.value(QStringLiteral("overs")).toInt();
  const bool limited = maxOvers > 0 && type != QLatin1String("Test") && type != QLatin1String("MDM");
  // Free hits follow every no-ball in limited-overs internationals from July 2015.
  const bool freeHits = limited && days.front() >= encodeDate(2015, 7, 5);
  const int runsPerWide = cricsheet::runsPerWide(file), runsPerNoBall = cricsheet::runsPerNoBall(file);
  // Match types are found by their code: one of other worth per wide or no-ball is another type.
  QString worth;
  if (runsPerWide != 1) worth += QStringLiteral("-W%1").arg(runsPerWide);
  if (runsPerNoBall != 1) worth += QStringLiteral("-N%1").arg(runsPerNoBall);

  TXMLMatchDocument doc;
  const TXMLMatch m = doc.Match();
  m.set_txVersion(version);
  const QString seasonName = info.value(QStringLiteral("season")).toVariant().toString();
  m.Season().set_txYearPlayed(seasonName.left(20));
  code(m.Season(), seasonName.left(15), (QStringLiteral("Season ") + seasonName).left(40));
  const QJsonObject event = info.value(QStringLiteral("event")).toObject();
  const QString eventName = event.value(QStringLiteral("name")).toString();
  const QString gradeName = (eventName.isEmpty() ? type : eventName).left(40);
  m.Grade().set_txGradeName(gradeName);
  code(m.Grade(), type.left(15), gradeName);

  code(m.Club_Home().Name(), home.left(15), home.left(40));
  const TXMLMatchType mt = m.MatchType();
  code(mt, (type.toUpper() + (freeHits ? QStringLiteral("-FH") : QString()) + worth).left(15),
       (type + (freeHits ? QStringLiteral(" with free hits") : QString()) +
        (worth.isEmpty() ? QString() : QStringLiteral(" (wide %1, no-ball %2)").arg(runsPerWide).arg(runsPerNoBall)))
           .left(40));
  // Unlimited matches get limits no innings reaches, so no over-limit warning is raised.
  mt.set_inMaxOvers(limited ? maxOvers : 999);
  mt.set_inMaxOverperBowler(limited ? (maxOvers + 4) / 5 : 999);
  mt.set_inRunsperNoBall(runsPerNoBall);
  mt.set_inRunsPerWide(runsPerWide);
  mt.set_inMaxPlayer(11);
  mt.set_blDisplayFreeHit(freeHits);
  mt.set_blLimitedOvers(limited);

  // Squads: each side in the batting order of its first innings, then those who did not bat in
  // the order of the side's list, then bowlers missing from it; substitute fielders after them.
  const QJsonObject sides = info.value(QStringLiteral("players")).toObject();
  QHash<QString, QStringList> squad, substitutes;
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
    for (const FileInnings& fi : file)
      if (fi.team != t)
        for (const FileOver& o : fi.overs)
          for (const Delivery& d : o.deliveries)
            if (!order.contains(d.bowler)) order << d.bowler;
    squad[t] = order;
  }
  for (const FileInnings& fi : file) {
    if (fi.team != home && fi.team != away) refuse(QStringLiteral("has an innings of a team not in the match: \"%1\"").arg(fi.team));
    const QString fielding = fi.team == home ? away : home;
    for (const FileOver& o : fi.overs)
      for (const Delivery& d : o.deliveries)
        for (const Wicket& w : d.wickets)
          if (!w.fielder.isEmpty() && !squad[fielding].contains(w.fielder) && !substitutes[fielding].contains(w.fielder))
            substitutes[fielding] << w.fielder;
  }
  auto addSquad = [&](const TXMLClub& club, const QString& t) {
    int pos = 0;
    auto list = club.MatchPlayer();
    for (const QString& n : squad[t] + substitutes[t]) {
      registered(n);
      const TXMLTeamPlayersType mp = list.Add();
      mp.set_inBattingPos(++pos);
      mp.set_blSubstitute(substitutes[t].contains(n) && !squad[t].contains(n));
      mp.set_blCaptain(0);
      mp.set_blViceCaptain(0);
      mp.set_blWicketKeeper(0);
      player(mp.Player(), n);
    }
  };
  addSquad(m.Club_Home(), home);
  code(m.Club_Opposition().Name(), away.left(15), away.left(40));
  addSquad(m.Club_Opposition(), away);

  const QString venueName = info.value(QStringLiteral("venue")).toString().left(40);
  code(m.Venue().Name(), venueName.left(15), venueName);
  code(m.Venue().VenueEnds().Add(), QStringLiteral("Pavilion End"), QStringLiteral("Pavilion End"));
  code(m.Venue().VenueEnds().Add(), QStringLiteral("Far End"), QStringLiteral("Far End"));
  m.set_blTossWonByHomeTeam(info.value(QStringLiteral("toss")).toObject().value(QStringLiteral("winner")).toString() == home);

  const Periods periods = periodsFor(limited);
  const TXMLCalendar cal = m.Calendar();
  code(cal.Name(), periods.brief, limited ? QStringLiteral("One-day matches") : QStringLiteral("Matches of several days"));
  const TXMLCalendarDateRange range = cal.CalendarDateRange().Add();
  range.set_blExceptionDay(0);
  range.set_dtStartDate(encodeDate(1990, 1, 1));
  range.set_dtEndDate(encodeDate(2099, 12, 31));
  range.set_txDescription(cal.Name().txDescription());
  for (int day = 1; day <= 7; ++day) {
    const TXMLCalendarDay d = range.CalendarDay().Add();
    d.set_inDayNo(day);
    d.set_blPlayingDay(1);
    for (const auto& p : periods.list) {
      const TXMLCalendarDayHours h = d.CalendarDayHours().Add();
      h.set_dtStartPeriod(encodeTime(p.first.hour(), p.first.minute()));
      h.set_dtEndPeriod(encodeTime(p.second.hour(), p.second.minute()));
      h.set_txDescription(QString());
    }
  }

  QStringList notes;
  if (!event.isEmpty())
    notes << eventName + (event.contains(QStringLiteral("stage")) ? QStringLiteral(", ") + event.value(QStringLiteral("stage")).toString() : QString());
  notes << type + QStringLiteral(" at ") + info.value(QStringLiteral("venue")).toString();
  // What has no column of its own: the margin and method of the result, the player of the match,
  // the officials beside the two umpires, days of play that are not one run, the no-ball count.
  const Outcome outcome = readOutcome(info.value(QStringLiteral("outcome")).toObject());
  if (!outcome.winner.isEmpty() && outcome.winner != home && outcome.winner != away)
    refuse(QStringLiteral("info.outcome: the winner \"%1\" is not one of the teams").arg(outcome.winner.left(40)));
  const QJsonObject officials = info.value(QStringLiteral("officials")).toObject();
  auto names = [](const QJsonValue& v) { return v.toVariant().toStringList(); };
  MatchNotes extra;
  extra.outcome = outcome;
  extra.outcome.winner.clear();
  extra.outcome.result.clear();
  extra.playersOfTheMatch = names(info.value(QStringLiteral("player_of_match")));
  extra.referees = names(officials.value(QStringLiteral("match_referees")));
  extra.tvUmpires = names(officials.value(QStringLiteral("tv_umpires")));
  extra.reserveUmpires = names(officials.value(QStringLiteral("reserve_umpires")));
  const QJsonArray umpires = officials.value(QStringLiteral("umpires")).toArray();
  for (int i = 2; i < umpires.size(); ++i) extra.otherUmpires << umpires[i].toString();
  for (size_t i = 1; i < days.size(); ++i)
    if (days[i] != days[i - 1] + 1) {
      for (const TDateTime d : days) extra.days << toQDate(static_cast<int>(d)).toString(Qt::ISODate);
      break;
    }
  extra.noBallRunsAsNoBalls = noBallRunsAsNoBalls(file, runsPerNoBall);
  notes << extra.lines();
  m.set_txNotes(notes.join(u'\n'));
  m.set_dtStartDate(days.front());

  // The result of each side where the schema keeps it; no points (the file has none).
  auto result = [&](const TXMLClub& club, const QString& side) {
    QString brief;
    if (!outcome.winner.isEmpty())
      brief = outcome.winner == side ? QStringLiteral("W") : QStringLiteral("L");
    else if (outcome.result == QLatin1String("tie"))
      brief = QStringLiteral("T");
    else if (outcome.result == QLatin1String("draw"))
      brief = QStringLiteral("D");
    else if (outcome.result == QLatin1String("no result"))
      brief = QStringLiteral("NR");
    static const QHash<QString, QString> kResults = {{QStringLiteral("W"), QStringLiteral("Won")},
                                                     {QStringLiteral("L"), QStringLiteral("Lost")},
                                                     {QStringLiteral("T"), QStringLiteral("Tie")},
                                                     {QStringLiteral("D"), QStringLiteral("Draw")},
                                                     {QStringLiteral("NR"), QStringLiteral("No Result")}};
    if (!brief.isEmpty()) code(club.Result(), brief, kResults.value(brief));
  };
  result(m.Club_Home(), home);
  result(m.Club_Opposition(), away);

  // An innings is shown with both its umpires; without them the match could not be finished.
  if (umpires.size() < 2) refuse(QStringLiteral("does not name the two umpires"));
  StateFacts facts;
  facts.limitedOvers = limited;
  facts.maxOvers = maxOvers;
  facts.ballsPerOver = ballsPerOver;
  facts.outcome = outcome;
  static const QHash<QString, QString> kStates = {
      {QStringLiteral("ALLOUT"), QStringLiteral("All Out")},          {QStringLiteral("DEC"), QStringLiteral("Declared")},
      {QStringLiteral("OVERS"), QStringLiteral("Overs Completed")},   {QStringLiteral("TARGET"), QStringLiteral("Target Reached")},
      {QStringLiteral("TIME"), QStringLiteral("Time Expired")},       {QStringLiteral("FORFEIT"), QStringLiteral("Forfeited")},
      {QStringLiteral("ABANDON"), QStringLiteral("Abandoned")},       {QStringLiteral("CLOSED"), QStringLiteral("Closed")}};
  int number = 0;
  auto inningsList = m.Innings();
  auto events = m.Event();
  for (size_t index = 0; index < file.size(); ++index) {
    const FileInnings& fi = file[index];
    // An innings without a delivery is kept only when it was forfeited.
    if (fi.overs.empty() && !fi.forfeited) continue;
    ++number;
    const QString fielding = fi.team == home ? away : home;
    const std::vector<RowOver> overs = rowsOf(fi, ballsPerOver, runsPerWide, runsPerNoBall, freeHits);
    const TXMLInnings inn = inningsList.Add();
    inn.set_inInnings(number);
    if (umpires.size() > 0) name(inn.Umpire_First(), umpires[0].toString());
    if (umpires.size() > 1) name(inn.Umpire_Second(), umpires[1].toString());
    code(inn.VenueEnd(), QStringLiteral("Pavilion End"), QStringLiteral("Pavilion End"));
    code(inn.Team_Batting().Club(), fi.team.left(15), fi.team.left(40));
    code(inn.Team_Bowling().Club(), fielding.left(15), fielding.left(40));
    // How the innings ended, so that a finished match looks finished.
    facts.players = static_cast<int>(sides.value(fi.team).toArray().size());
    if (facts.players < 2) facts.players = 11;
    const QString state = inningsState(file, index, facts);
    code(inn.InningsState(), state, kStates.value(state));
    // A super over is an extra innings, named so; a wicket with more fielders than the row keeps
    // names the others.
    InningsNotes innNotes;
    innNotes.superOver = fi.superOver;
    for (const RowOver& o : overs)
      for (size_t j = 0; j < o.rows.size(); ++j)
        if (!o.rows[j].otherFielders.empty())
          innNotes.fielders.push_back({o.number, static_cast<int>(j) + 1, o.rows[j].otherFielders});
    inn.set_txNote(innNotes.text());
    // The file has no clock: the innings has no start time, its rows no stamps, so the card
    // shows no times in, out or minutes and no duration.
    inn.set_dtComputerTimeStamp(std::nullopt);
    inn.set_dtInningsTimeStamp(std::nullopt);
    for (auto set : {&TXMLInnings::set_blStopClock, &TXMLInnings::set_blSetClock, &TXMLInnings::set_blSummary,
                     &TXMLInnings::set_blDraft, &TXMLInnings::set_inByes, &TXMLInnings::set_inLegByes,
                     &TXMLInnings::set_inWides, &TXMLInnings::set_inNoBalls, &TXMLInnings::set_inPenalties,
                     &TXMLInnings::set_inTargetScore, &TXMLInnings::set_inTargetOvers, &TXMLInnings::set_inScore,
                     &TXMLInnings::set_inWickets, &TXMLInnings::set_bl50, &TXMLInnings::set_bl100, &TXMLInnings::set_bl150,
                     &TXMLInnings::set_bl200, &TXMLInnings::set_bl250, &TXMLInnings::set_bl300})
      (inn.*set)(0);
    // A limited-overs chase keeps its target (revised after rain, say) as the innings window
    // does: the score to pass and the overs allowed.
    if (limited && fi.targetRuns > 0) {
      inn.set_inTargetScore(fi.targetRuns - 1);
      inn.set_inTargetOvers(fi.targetOvers);
    }

    // Batting order as they came to the crease, then the rest; bowling order as they came on.
    QStringList batting, bowling, subs;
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
    for (const RowOver& o : overs)
      for (const Row& r : o.rows)
        if (!r.fielder.isEmpty() && !bowling.contains(r.fielder) && !subs.contains(r.fielder)) subs << r.fielder;
    auto bat = inn.Team_Batting().TeamPlayers();
    for (int i = 0; i < batting.size(); ++i) {
      registered(batting[i]);
      const TXMLTeamPlayersType tp = bat.Add();
      player(tp.Player(), batting[i]);
      zeroFigures(tp);
      tp.set_inBattingPos(i + 1);
      tp.set_inBowlingPos(i + 1);
      tp.set_blSubstitute(0);
    }
    auto bowl = inn.Team_Bowling().TeamPlayers();
    for (int i = 0; i < bowling.size(); ++i) {
      registered(bowling[i]);
      const TXMLTeamPlayersType tp = bowl.Add();
      player(tp.Player(), bowling[i]);
      zeroFigures(tp);
      tp.set_inBattingPos(squad[fielding].indexOf(bowling[i]) + 1);
      tp.set_inBowlingPos(i + 1);
      tp.set_blSubstitute(0);
    }
    for (const QString& n : subs) {
      registered(n);
      const TXMLTeamPlayersType tp = bowl.Add();
      player(tp.Player(), n);
      zeroFigures(tp);
      tp.set_inBattingPos(0);
      tp.set_inBowlingPos(0);
      tp.set_blSubstitute(1);
    }

    auto overList = inn.Over();
    for (const RowOver& o : overs) {
      const TXMLOver over = overList.Add();
      over.set_inOver(o.number);
      over.set_blCompleted(o.completed);
      auto balls = over.Ball();
      int ballNo = 0;
      for (const Row& r : o.rows) {
        const TXMLBall b = balls.Add();
        name(b.Player_Batter(), r.batter);
        name(b.Player_Bowler(), r.bowler);
        if (!r.fielder.isEmpty()) name(b.Player_Fielder(), r.fielder);
        name(b.Player_NotOut_Batter(), r.nonStriker);
        b.set_inBallNo(++ballNo);
        b.set_inRuns(r.runs);
        b.set_inByes(r.byes);
        b.set_inWide(r.wide);
        b.set_inLegBye(r.legByes);
        b.set_inNoBall(r.noBall);
        // No direction, and a strength only for a stroke to the boundary.
        if (r.power >= 0) b.set_inPower(r.power);
        code(b.Dismissal(), QString(), QString());
        if (r.dismissal) b.set_rfDismissal(r.dismissal);
        b.set_blNonStrikerOut(r.nonStrikerOut);
        b.set_blPenalty(r.penalty);
        b.set_blFreeHit(r.freeHit);
        b.set_dtTimeStamp(std::nullopt);
        b.set_ftTimeOffset(0);
        if (r.teamPenalty > 0) {
          const TXMLEvent ev = events.Add();
          ev.DestinationEvent().DestinationInnings().set_inInnings(number);
          code(ev.DestinationEvent().DestinationInnings().Club(), fi.team.left(15), fi.team.left(40));
          ev.set_inPenalty(r.teamPenalty);
          ev.set_txDescription(QStringLiteral("Penalty runs"));
          ev.SourceEvent().set_inOver(o.number);
          ev.SourceEvent().set_inBallNo(ballNo);
          ev.SourceEvent().SourceInnings().set_inInnings(number);
          code(ev.SourceEvent().SourceInnings().Club(), fi.team.left(15), fi.team.left(40));
        }
      }
    }
  }
  if (!number) refuse(QStringLiteral("has no deliveries"));
  m.set_dtEndDate(days.back());
  // The end date goes after the start date in the document: readers find children by name.
  return doc;
}

QString TCricsheetResult::line(const QString& file) const {
  switch (outcome) {
    case Outcome::Imported: return QStringLiteral("%1: imported as match %2 (%3)").arg(file).arg(rfMatch).arg(caption);
    case Outcome::Skipped: return QStringLiteral("%1: skipped, already in this database").arg(file);
    case Outcome::Cancelled: return QStringLiteral("%1: cancelled, nothing written").arg(file);
    case Outcome::Refused: break;
  }
  return QStringLiteral("%1: refused - %2").arg(file, message);
}

TCricsheetResult ImportCricsheet(TdfmImport& import, const QString& jsonPath, const TProgress& progress) {
  TCricsheetResult r;
  TXMLMatchDocument doc;
  try {
    doc = CricsheetDocument(jsonPath, import.DatabaseVersion());
  } catch (const ImportError& e) {
    r.message = QStringLiteral("the file %1").arg(e.message());
    return r;
  } catch (const std::exception& e) {
    r.message = QString::fromLocal8Bit(e.what());
    return r;
  }
  // The match and its finished figures land together, or nothing does.
  TdfmCricket& dm = import.Data();
  const TImportResult i = import.ImportDocument(doc, progress, [&dm](int rfMatch) { FinishMatch(dm, rfMatch); });
  r.rfMatch = i.rfMatch;
  r.caption = i.caption;
  r.message = i.message;
  r.outcome = i.ok                 ? TCricsheetResult::Outcome::Imported
              : i.alreadyPresent   ? TCricsheetResult::Outcome::Skipped
              : i.cancelled        ? TCricsheetResult::Outcome::Cancelled
                                   : TCricsheetResult::Outcome::Refused;
  return r;
}

QStringList SampleFolders(const QString& programDir) {
  return {programDir + QStringLiteral("/samples/wc2007"), programDir + QStringLiteral("/../share/tallyhawk/samples/wc2007")};
}

QStringList SampleMatchFiles(const QStringList& folders) {
  for (const QString& d : folders) {
    const QDir dir(d);
    const QStringList names = dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    if (names.isEmpty()) continue;
    QStringList files;
    for (const QString& n : names) files << dir.filePath(n);
    return files;
  }
  return {};
}

}  // namespace th
