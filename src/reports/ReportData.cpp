#include "reports/ReportData.h"

#include <QSet>

#include <algorithm>
#include <cmath>

#include "data/dmCricket.h"
#include "scorecard/InningsSummary.h"
#include "scoring/InningsTally.h"
#include "scoring/Notation.h"
#include "scoring/ScoresRows.h"

namespace th {

namespace {

// Both statements start from the chosen matches and go down the indexes by outer joins, which are
// taken in the order written whatever the index statistics say; the conditions on I and P keep
// the rows inner joins give.
const QString kInningsSql = QStringLiteral(
    "select I.rfInnings, I.rfMatch, I.inInnings, I.blSummary, I.blDraft, I.inScore,\n"
    "  I.inByes, I.inLegByes, I.inWides, I.inNoBalls, I.inPenalties,\n"
    "  TB.rfClub BATTINGCLUB, CB.txDescription BATTINGCLUBDESC,\n"
    "  TW.rfClub BOWLINGCLUB, CW.txDescription BOWLINGCLUBDESC,\n"
    "  M.dtStartDate, S.txDescription TXSEASON, G.txDescription TXGRADE,\n"
    "  H.txDescription HOMEDESC, O.txDescription OPPDESC, MT.inRunsPerWide, MT.inRunsPerNoBall, MT.blLimitedOvers\n"
    "from ReportMatchesTmp R\n"
    "  left outer join Match M on M.rfMatch = R.rfMatch\n"
    "  left outer join Innings I on I.rfMatch = M.rfMatch\n"
    "  left outer join Team TB on TB.rfTeam = I.rfTeam_Batting\n"
    "  left outer join Club CB on CB.rfClub = TB.rfClub\n"
    "  left outer join Team TW on TW.rfTeam = I.rfTeam_Bowling\n"
    "  left outer join Club CW on CW.rfClub = TW.rfClub\n"
    "  left outer join Grade G on G.rfGrade = M.rfGrade\n"
    "  left outer join Season S on S.rfSeason = G.rfSeason\n"
    "  left outer join Club H on H.rfClub = M.rfClub_Home\n"
    "  left outer join Club O on O.rfClub = M.rfClub_Opposition\n"
    "  left outer join MatchType MT on MT.rfMatchType = M.rfMatchType\n"
    "where I.rfInnings is not null\n"
    "order by I.rfInnings");

const QString kPlayersSql = QStringLiteral(
    "select TP.rfTeamPlayer, TP.rfInnings, TP.rfPlayer, TP.blSubstitute, TP.inRunsScored, TP.inBallsFaced,\n"
    "  TP.in4, TP.in6, TP.rfDismissal, TP.rfTeamPlayer_Bowler, TP.rfTeamPlayer_Fielder,\n"
    "  TP.rfTeamPlayer_NotOut_Batter, TP.inRunsScored_NotOut_Batter, TP.inFOW, TP.inWicketNo,\n"
    "  TP.ftOvers, TP.inMaidens, TP.inWides, TP.inNoBalls, TP.inRuns, TP.dtTimeIn_Summary, TP.dtTimeOut_Summary,\n"
    "  case when TP.rfTeam = I.rfTeam_Batting then 1 else 0 end BATTINGSIDE,\n"
    "  trim(P.txFirstName || ' ' || P.txLastName) PLAYERNAME\n"
    "from ReportMatchesTmp R\n"
    "  left outer join Innings I on I.rfMatch = R.rfMatch\n"
    "  left outer join TeamPlayer TP on TP.rfInnings = I.rfInnings\n"
    "  left outer join Player P on P.rfPlayer = TP.rfPlayer\n"
    "where P.rfPlayer is not null\n"
    "order by TP.rfInnings, TP.inBattingPos, TP.rfTeamPlayer");

// The summary columns of one innings player.
struct SummaryRow {
  int rfTeamPlayer = 0;
  bool batting = false;
  bool substitute = false;
  bool batted = false;
  std::optional<TDateTime> timeIn, timeOut;
  int runs = 0, balls = 0, fours = 0, sixes = 0, dismissal = 0;
  int bowler = 0, fielder = 0, notOutBatter = 0, notOutRuns = 0, fow = 0, wicketNo = 0;
  bool hasOvers = false;
  double overs = 0;
  int maidens = 0, wides = 0, noBalls = 0, bowlerRuns = 0;
};

void countFielding(InningsFigures& f, int code, int fielder) {
  if (fielder == 0) return;
  if (code == Dismissal::Caught) ++f.catches[fielder];
  if (code == Dismissal::Stumped) ++f.stumpings[fielder];
}

void readBallByBall(Query& scores, const MatchRules& rules, InningsFigures& f) {
  InningsTally tally(rules, f.rfInnings);
  QHash<int, size_t> batterAt;
  QHash<int, size_t> bowlerAt;
  auto batter = [&](int tp) -> InningsBatter& {
    auto it = batterAt.find(tp);
    if (it == batterAt.end()) {
      it = batterAt.insert(tp, f.batters.size());
      InningsBatter b;
      b.rfTeamPlayer = tp;
      f.batters.push_back(b);
    }
    return f.batters[*it];
  };
  Partnership* open = nullptr;

  scores.close();
  scores.setParam(QStringLiteral("rfInnings"), Value(f.rfInnings));
  scores.open();
  for (int i = 0; i < scores.recordCount(); ++i) {
    const BallRow row = readScoresRow(scores, i, f.rfInnings);
    const int striker = row.rfTeamPlayer_Batter;
    const int other = row.rfTeamPlayer_NotOutBatter;
    // Named on a row: he is in (again); a retired batsman who comes back is not out.
    if (striker != 0) batter(striker).dismissal = Dismissal::None;
    if (other != 0) batter(other).dismissal = Dismissal::None;
    if (row.rfTeamPlayer_Bowler != 0 && !bowlerAt.contains(row.rfTeamPlayer_Bowler)) {
      bowlerAt.insert(row.rfTeamPlayer_Bowler, f.bowlers.size());
      InningsBowler b;
      b.rfTeamPlayer = row.rfTeamPlayer_Bowler;
      f.bowlers.push_back(b);
    }

    // The pair at the crease; any other pair starts a new partnership.
    const bool samePair = open && ((open->rfTeamPlayer_First == striker && open->rfTeamPlayer_Second == other) ||
                                   (open->rfTeamPlayer_First == other && open->rfTeamPlayer_Second == striker));
    if (!samePair) {
      Partnership p;
      p.wicket = tally.wickets() + 1;
      p.rfTeamPlayer_First = striker;
      p.rfTeamPlayer_Second = other;
      f.partnerships.push_back(p);
      open = &f.partnerships.back();
    }
    const RowRuns runs = rowRuns(row, rules, f.rfInnings);
    (open->rfTeamPlayer_First == striker ? open->firstRuns : open->secondRuns) += runs.batsman;
    open->extras += runs.total() - runs.batsman;

    tally.add(row);

    if (striker != 0) {
      // Struck to the boundary: power 100 is a four, above it a six.
      if (row.inPower == 100) ++batter(striker).fours;
      if (row.inPower > 100) ++batter(striker).sixes;
    }
    if (row.rfDismissal != Dismissal::None) {
      if (const int out = dismissedBatsman(row); out != 0) batter(out).dismissal = row.rfDismissal;
      const int kind = bowlerWicketKind(row.rfDismissal);
      if (kind >= 0 && row.rfTeamPlayer_Bowler != 0) ++f.bowlers[bowlerAt.value(row.rfTeamPlayer_Bowler)].kinds[kind];
      countFielding(f, row.rfDismissal, row.rfTeamPlayer_Fielder);
    }
  }
  for (InningsBatter& b : f.batters) {
    const BatsmanFigures t = tally.batsman(b.rfTeamPlayer);
    b.runs = t.runs;
    b.balls = t.ballsFaced;
  }
  for (InningsBowler& b : f.bowlers) {
    const BowlerFigures t = tally.bowler(b.rfTeamPlayer);
    b.completedOvers = t.completedOvers;
    b.legalBalls = t.legalBalls;
    b.maidens = t.maidens;
    b.runs = t.runs;
    b.wides = t.wides;
    b.noBalls = t.noBalls;
    b.wickets = t.wickets;
  }
}

// The partnerships of a summary innings: the stands the summary entry's check reads off the card.
// The unbroken stand of an innings that ended at a wicket, with nobody at the other end and no
// run, was never a partnership.
void summaryPartnerships(const std::vector<SummaryRow>& side, const SummaryExtras& extras, InningsFigures& f) {
  std::vector<SummaryBatsman> batsmen;
  for (const SummaryRow& r : side) {
    SummaryBatsman b;
    b.rfTeamPlayer = r.rfTeamPlayer;
    b.timeIn = r.timeIn;
    b.timeOut = r.timeOut;
    b.runs = r.runs;
    b.rfDismissal = r.dismissal;
    b.wicketNo = r.wicketNo;
    b.fow = r.fow;
    b.rfNotOutBatter = r.notOutBatter;
    b.notOutRuns = r.notOutRuns;
    batsmen.push_back(b);
  }
  for (const SummaryPartnership& s : summary::Stands(batsmen, extras).partnerships) {
    if (s.rfSecondPartner == 0 && s.totalRuns == 0) continue;
    Partnership p;
    p.wicket = s.wicket;
    p.rfTeamPlayer_First = s.rfFirstPartner;
    p.rfTeamPlayer_Second = s.rfSecondPartner;
    p.firstRuns = s.firstRuns;
    p.secondRuns = s.secondRuns;
    p.extras = s.extras;
    p.othersRuns = s.totalRuns - s.firstRuns - s.secondRuns - s.extras;
    f.partnerships.push_back(p);
  }
}

void readSummary(const std::vector<SummaryRow>& rows, const SummaryExtras& extras, InningsFigures& f) {
  std::vector<SummaryRow> battingSide;
  for (const SummaryRow& r : rows) {
    if (!r.batting || r.substitute) continue;
    battingSide.push_back(r);
    if (!r.batted) continue;
    InningsBatter b;
    b.rfTeamPlayer = r.rfTeamPlayer;
    b.runs = r.runs;
    b.balls = r.balls;
    b.fours = r.fours;
    b.sixes = r.sixes;
    b.dismissal = r.dismissal;
    f.batters.push_back(b);
    countFielding(f, r.dismissal, r.fielder);
  }
  for (const SummaryRow& r : rows) {
    if (r.batting || !r.hasOvers || r.overs <= 0) continue;
    InningsBowler b;
    b.rfTeamPlayer = r.rfTeamPlayer;
    const int balls = ballsOfOvers(r.overs);
    b.completedOvers = balls / 6;
    b.legalBalls = balls % 6;
    b.maidens = r.maidens;
    b.runs = r.bowlerRuns;
    b.wides = r.wides;
    b.noBalls = r.noBalls;
    // His wickets are the batters out to him in a way credited to the bowler.
    for (const SummaryRow& out : battingSide) {
      if (out.bowler != r.rfTeamPlayer) continue;
      const int kind = bowlerWicketKind(out.dismissal);
      if (kind < 0) continue;
      ++b.wickets;
      ++b.kinds[kind];
    }
    f.bowlers.push_back(b);
  }
  summaryPartnerships(battingSide, extras, f);
}

}  // namespace

int bowlerWicketKind(int code) {
  switch (code) {
    case Dismissal::Bowled: return bwBowled;
    case Dismissal::Caught: return bwCaught;
    case Dismissal::Stumped: return bwStumped;
    case Dismissal::Lbw: return bwLbw;
    case Dismissal::HitWicket: return bwHitWicket;
    default: return -1;
  }
}

const InningsPlayer* InningsFigures::player(int rfTeamPlayer) const {
  for (const InningsPlayer& p : players)
    if (p.rfTeamPlayer == rfTeamPlayer) return &p;
  return nullptr;
}

QString InningsFigures::name(int rfTeamPlayer) const {
  const InningsPlayer* p = player(rfTeamPlayer);
  return p ? p->name : QString();
}

void FillReportMatches(TdfmCricket& dm, const QList<int>& matches) {
  dm.deleteReportMatches.execute();
  Dataset& q = dm.qryReportMatches;
  q.close();
  q.open();
  QSet<int> seen;
  for (int key : matches) {
    if (seen.contains(key)) continue;
    seen.insert(key);
    q.append();
    q.setField(QStringLiteral("RFMATCH"), Value(key));
    q.post();
  }
  dm.dbCricket.apply({&q});
  dm.dbCricket.commitRetaining();
}

const QString& ReportInningsSql() { return kInningsSql; }
const QString& ReportPlayersSql() { return kPlayersSql; }

bool ReadReportInnings(TdfmCricket& dm, std::vector<InningsFigures>& out, const ReportProgress& progress) {
  out.clear();
  Connection& conn = dm.dbCricket;
  Query inns(conn, kInningsSql);
  inns.open();
  Query players(conn, kPlayersSql);
  players.open();
  Query scores(conn, dm.qryScores.sql());

  int p = 0;  // the next row of players
  const int count = inns.recordCount();
  // Matches whose first two innings ended level: any later innings are super overs.
  QHash<int, QList<int>> firstTwo;
  for (int r = 0; r < count; ++r) {
    const int number = inns.fieldAt(r, QStringLiteral("ININNINGS")).asInt();
    const Value score = inns.fieldAt(r, QStringLiteral("INSCORE"));
    if ((number == 1 || number == 2) && !score.isNull()) firstTwo[inns.fieldAt(r, QStringLiteral("RFMATCH")).asInt()] << score.asInt();
  }
  auto level = [&](int rfMatch) {
    const QList<int> scores = firstTwo.value(rfMatch);
    return scores.size() == 2 && scores[0] == scores[1] && scores[0] > 0;
  };
  for (int r = 0; r < count; ++r) {
    auto col = [&](const char* name) { return inns.fieldAt(r, QString::fromLatin1(name)); };
    const bool summary = col("BLSUMMARY").asFlag();
    InningsFigures f;
    f.rfInnings = col("RFINNINGS").asInt();
    f.rfMatch = col("RFMATCH").asInt();
    f.inInnings = col("ININNINGS").asInt();
    f.summary = summary;
    f.battingClub = col("BATTINGCLUB").asInt();
    f.bowlingClub = col("BOWLINGCLUB").asInt();
    f.battingClubName = col("BATTINGCLUBDESC").asString();
    f.bowlingClubName = col("BOWLINGCLUBDESC").asString();
    f.season = col("TXSEASON").asString();
    f.grade = col("TXGRADE").asString();
    f.home = col("HOMEDESC").asString();
    f.opposition = col("OPPDESC").asString();
    f.startDate = col("DTSTARTDATE").asDateTime();
    MatchRules rules;
    if (!col("INRUNSPERWIDE").isNull()) rules.inRunsPerWide = col("INRUNSPERWIDE").asInt();
    if (!col("INRUNSPERNOBALL").isNull()) rules.inRunsPerNoBall = col("INRUNSPERNOBALL").asInt();
    rules.blLimitedOvers = col("BLLIMITEDOVERS").asFlag();

    // The innings' players (both queries are in innings key order).
    std::vector<SummaryRow> rows;
    while (p < players.recordCount() && players.fieldAt(p, QStringLiteral("RFINNINGS")).asInt() < f.rfInnings) ++p;
    for (; p < players.recordCount() && players.fieldAt(p, QStringLiteral("RFINNINGS")).asInt() == f.rfInnings; ++p) {
      auto pc = [&](const char* name) { return players.fieldAt(p, QString::fromLatin1(name)); };
      InningsPlayer ip;
      ip.rfTeamPlayer = pc("RFTEAMPLAYER").asInt();
      ip.rfPlayer = pc("RFPLAYER").asInt();
      ip.batting = pc("BATTINGSIDE").asInt() == 1;
      ip.substitute = pc("BLSUBSTITUTE").asFlag();
      ip.name = pc("PLAYERNAME").asString();
      f.players.push_back(ip);
      if (!summary) continue;
      SummaryRow s;
      s.rfTeamPlayer = ip.rfTeamPlayer;
      s.batting = ip.batting;
      s.substitute = ip.substitute;
      // A time of 0 is no time.
      auto timeOf = [](const Value& v) { return v.isNull() || v.asDouble() <= 0 ? std::nullopt : std::optional(v.asDateTime()); };
      s.timeIn = timeOf(pc("DTTIMEIN_SUMMARY"));
      s.timeOut = timeOf(pc("DTTIMEOUT_SUMMARY"));
      s.batted = s.timeIn.has_value();
      s.runs = pc("INRUNSSCORED").asInt();
      s.balls = pc("INBALLSFACED").asInt();
      s.fours = pc("IN4").asInt();
      s.sixes = pc("IN6").asInt();
      s.dismissal = pc("RFDISMISSAL").asInt();
      s.bowler = pc("RFTEAMPLAYER_BOWLER").asInt();
      s.fielder = pc("RFTEAMPLAYER_FIELDER").asInt();
      s.notOutBatter = pc("RFTEAMPLAYER_NOTOUT_BATTER").asInt();
      s.notOutRuns = pc("INRUNSSCORED_NOTOUT_BATTER").asInt();
      s.fow = pc("INFOW").asInt();
      s.wicketNo = pc("INWICKETNO").asInt();
      const Value overs = pc("FTOVERS");
      s.hasOvers = !overs.isNull();
      s.overs = overs.asDouble();
      s.maidens = pc("INMAIDENS").asInt();
      s.wides = pc("INWIDES").asInt();
      s.noBalls = pc("INNOBALLS").asInt();
      s.bowlerRuns = pc("INRUNS").asInt();
      rows.push_back(s);
    }

    // Drafts are not checked yet; a super over is no innings of its players.
    if ((summary && col("BLDRAFT").asFlag()) || isSuperOver(rules, f.inInnings, level(f.rfMatch))) {
      if (progress && !progress(r + 1, count)) return false;
      continue;
    }
    if (summary) {
      SummaryExtras extras;
      extras.byes = col("INBYES").asInt();
      extras.legByes = col("INLEGBYES").asInt();
      extras.wides = col("INWIDES").asInt();
      extras.noBalls = col("INNOBALLS").asInt();
      extras.penalties = col("INPENALTIES").asInt();
      readSummary(rows, extras, f);
    } else {
      readBallByBall(scores, rules, f);
    }
    for (InningsBatter& b : f.batters)
      if (const InningsPlayer* ip = f.player(b.rfTeamPlayer)) b.rfPlayer = ip->rfPlayer;
    for (InningsBowler& b : f.bowlers)
      if (const InningsPlayer* ip = f.player(b.rfTeamPlayer)) b.rfPlayer = ip->rfPlayer;
    out.push_back(std::move(f));
    if (progress && !progress(r + 1, count)) return false;
  }
  return true;
}

bool ReadMatchesInnings(TdfmCricket& dm, const QList<int>& matches, std::vector<InningsFigures>& out,
                        const ReportProgress& progress) {
  FillReportMatches(dm, matches);
  return ReadReportInnings(dm, out, progress);
}

}  // namespace th
