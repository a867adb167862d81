#include "scoring/DlsRecords.h"

#include <QHash>
#include <algorithm>

#include "data/dmCricket.h"
#include "scoring/InningsTally.h"
#include "scoring/ScoresRows.h"

namespace th {

namespace {

struct Position {
  int balls = 0;
  int wickets = 0;
};

// The innings' total, and the overs and wickets at each of its deliveries.
int ReadInnings(TdfmCricket& dm, const MatchRules& rules, int rfInnings, QHash<int, Position>& at) {
  InningsTally tally(rules, rfInnings);
  Query ext(dm.dbCricket, TdfmCricket::ScoresEventsExtSql());
  ext.setParam(QStringLiteral("rfInnings"), Value(rfInnings));
  ext.open();
  for (int r = 0; r < ext.recordCount(); ++r) tally.addPenaltyFromElsewhere(ext.fieldAt(r, QStringLiteral("inPenalty")).asInt());
  Query scores(dm.dbCricket, TdfmCricket::ScoresSql());
  scores.setParam(QStringLiteral("rfInnings"), Value(rfInnings));
  scores.open();
  for (int i = 0; i < scores.recordCount(); ++i) {
    const BallRow row = readScoresRow(scores, i, rfInnings);
    tally.add(row);
    at.insert(row.rfBall, {tally.balls(), tally.wickets()});
  }
  return tally.total();
}

}  // namespace

DlsState ReadDlsState(TdfmCricket& dm, int rfMatch, bool whole) {
  DlsState state;
  // The stoppages first: most matches have none, and then this one indexed look-up is all a card
  // refresh pays for the rule.
  Query stops(dm.dbCricket, QStringLiteral(
      "select E.rfInnings, E.rfBall, E.inRevisedOvers from Innings I\n"
      "join InningsBallEvent E on E.rfInnings = I.rfInnings\n"
      "where I.rfMatch = :rfMatch and I.inInnings in (1, 2) and E.inRevisedOvers is not null\n"
      "order by E.dtTimeStamp, E.rfInningsBallEvent"));
  stops.setParam(QStringLiteral("rfMatch"), Value(rfMatch));
  stops.open();
  if (stops.isEmpty() && !whole) return state;

  Query innings(dm.dbCricket, QStringLiteral(
      "select I.rfInnings, I.inInnings, MT.inMaxOvers, MT.blLimitedOvers, MT.inDlsG50, MT.inRunsPerWide,\n"
      "  MT.inRunsPerNoBall\n"
      "from Innings I join Match M on M.rfMatch = I.rfMatch join MatchType MT on MT.rfMatchType = M.rfMatchType\n"
      "where I.rfMatch = :rfMatch and I.inInnings in (1, 2)\n"
      "order by I.inInnings, I.rfInnings"));
  innings.setParam(QStringLiteral("rfMatch"), Value(rfMatch));
  innings.open();
  if (innings.isEmpty()) return state;
  const int maxOvers = innings.field(QStringLiteral("inMaxOvers")).asInt();
  if (!innings.field(QStringLiteral("blLimitedOvers")).asFlag() || maxOvers < 1 || maxOvers > 50) return state;
  MatchRules rules;
  rules.inRunsPerWide = std::max(1, innings.field(QStringLiteral("inRunsPerWide")).asInt());
  rules.inRunsPerNoBall = std::max(1, innings.field(QStringLiteral("inRunsPerNoBall")).asInt());
  for (int r = 0; r < innings.recordCount(); ++r) {
    int& key = innings.fieldAt(r, QStringLiteral("inInnings")).asInt() == 1 ? state.rfInnings1 : state.rfInnings2;
    if (key == 0) key = innings.fieldAt(r, QStringLiteral("rfInnings")).asInt();
  }
  if (state.rfInnings1 == 0) return state;

  const auto ours = [&](int r) {
    const int key = stops.fieldAt(r, QStringLiteral("rfInnings")).asInt();
    return key == state.rfInnings1 || (key != 0 && key == state.rfInnings2);
  };
  for (int r = 0; r < stops.recordCount(); ++r) state.applies = state.applies || ours(r);
  DlsMatch& m = state.match;
  m.overs = maxOvers;
  const int g50 = innings.field(QStringLiteral("inDlsG50")).asInt();
  m.g50 = g50 > 0 ? g50 : kDlsG50Club;
  QHash<int, Position> at;
  m.team1Score = ReadInnings(dm, rules, state.rfInnings1, at);
  if (state.rfInnings2) ReadInnings(dm, rules, state.rfInnings2, at);
  for (int r = 0; r < stops.recordCount(); ++r) {
    if (!ours(r)) continue;
    const int inningsNo = stops.fieldAt(r, QStringLiteral("rfInnings")).asInt() == state.rfInnings1 ? 1 : 2;
    const int revised = std::max(0, stops.fieldAt(r, QStringLiteral("inRevisedOvers")).asInt()) * 6;
    const int rfBall = stops.fieldAt(r, QStringLiteral("rfBall")).asInt();
    if (inningsNo == 1) state.innings1Revised = true;
    if (rfBall <= 0) {
      // Before the innings began: its length from the start.
      (inningsNo == 1 ? m.team1Balls : m.team2Balls) = std::min(revised, m.overs * 6);
      continue;
    }
    const Position p = at.value(rfBall);
    // Revised overs no more than those bowled: play never resumed.
    m.stoppages.push_back({inningsNo, p.balls, std::min(p.wickets, 9), std::max(revised, p.balls)});
    if (inningsNo == 2 && revised <= p.balls) state.innings2Ended = true;
  }
  state.problem = DlsCheck(m);
  return state;
}

bool DlsTargetOf(const DlsState& state, DlsTarget& target) {
  if (!state.applies || !state.problem.isEmpty()) return false;
  const DlsResult r = DlsCompute(state.match);
  target.scoreToPass = r.par;
  target.overs = (r.team2Balls + 5) / 6;
  target.balls = r.team2Balls;
  return true;
}

}  // namespace th
