#include "scoring/InningsEnd.h"

#include <algorithm>

#include "data/dmCricket.h"
#include "scoring/DlsRecords.h"
#include "scoring/InningsTally.h"
#include "scoring/Notation.h"
#include "scoring/ScoresRows.h"

namespace th {

const QString kStateAllOut = QStringLiteral("ALLOUT");
const QString kStateDeclared = QStringLiteral("DEC");
const QString kStateOvers = QStringLiteral("OVERS");
const QString kStateTarget = QStringLiteral("TARGET");

MatchStanding StandingOf(const std::vector<InningsScore>& innings, int rfInnings, std::optional<int> thisScore) {
  MatchStanding s;
  s.inningsCount = static_cast<int>(innings.size());
  const InningsScore* self = nullptr;
  for (const InningsScore& i : innings)
    if (i.rfInnings == rfInnings) self = &i;
  const Value club = self ? self->rfClub : Value();
  for (const InningsScore& i : innings) {
    const int score = (&i == self && thisScore) ? *thisScore : i.inScore;
    if (i.rfClub == club)
      s.ours += score;
    else
      s.theirs += score;
  }
  // A revised target of the match's last innings stands for the other side's runs.
  if (!innings.empty() && innings.size() % 2 == 0) {
    const InningsScore& last = innings.back();
    if (last.inTargetScore > 0) {
      if (last.rfClub == club)
        s.theirs = last.inTargetScore;
      else
        s.ours = last.inTargetScore;
      s.targetOvers = last.inTargetOvers;
    }
  }
  s.lastInnings = !innings.empty() && innings.back().rfInnings == rfInnings;
  return s;
}

std::vector<InningsScore> ReadMatchScores(TdfmCricket& dm, int rfMatch) {
  Query q(dm.dbCricket, QStringLiteral("select I.rfInnings, T.rfClub, I.inScore, I.inTargetScore, I.inTargetOvers, I.inInnings\n"
                                       "from Innings I left outer join Team T on T.rfTeam = I.rfTeam_Batting\n"
                                       "where I.rfMatch = :rfMatch order by I.rfInnings"));
  q.setParam(QStringLiteral("rfMatch"), Value(rfMatch));
  q.open();
  std::vector<InningsScore> out;
  for (q.first(); !q.eof(); q.next())
    out.push_back({q.fieldByIndex(0).asInt(), q.fieldByIndex(1), q.fieldByIndex(2).asInt(), q.fieldByIndex(3).asInt(),
                   q.fieldByIndex(4).asInt(), q.fieldByIndex(5).asInt()});
  return out;
}

std::vector<InningsScore> InningsOfRound(const MatchRules& rules, const std::vector<InningsScore>& match, int rfInnings,
                                         bool* superOver) {
  int firstTwo[2] = {-1, -2};
  for (const InningsScore& i : match)
    if (i.inInnings == 1 || i.inInnings == 2) firstTwo[i.inInnings - 1] = i.inScore;
  const bool level = firstTwo[0] == firstTwo[1] && firstTwo[0] > 0;
  int round = 0;
  bool super = false;
  for (const InningsScore& i : match)
    if (i.rfInnings == rfInnings) {
      round = inningsRound(rules, i.inInnings, level);
      super = isSuperOver(rules, i.inInnings, level);
    }
  if (superOver) *superOver = super;
  std::vector<InningsScore> out;
  for (const InningsScore& i : match)
    if (inningsRound(rules, i.inInnings, level) == round) out.push_back(i);
  return out;
}

bool IsChase(const MatchRules& rules, int place) { return place % 2 == 0 && (rules.blLimitedOvers ? place == 2 : place == 4); }

InningsEnd InningsEndOf(const MatchRules& rules, const InningsProgress& f, const MatchStanding& s, bool australian) {
  InningsEnd e;
  const QString score = scoreForText(f.total, f.wickets, australian);
  // (A super over's pair is a round of its own: its second innings chases as a limited-overs one.)
  if (s.lastInnings && IsChase(rules, s.inningsCount) && s.lead() > 0) {
    e.kind = InningsEndKind::TargetReached;
    e.stateBrief = kStateTarget;
    e.text = QStringLiteral("Target reached at ") + score + QStringLiteral(" - the innings is over");
    return e;
  }
  // No partner left: the match type's side, or a side that is short of players; two wickets end a
  // super over. A batsman retired and not back is no partner unless he comes back.
  const int gone = f.wickets + f.retiredAway;
  if (f.superOver ? gone >= 2 : allOut(gone, rules.inMaxPlayer) || (f.battingCount >= 2 && gone >= f.battingCount - 1)) {
    e.kind = InningsEndKind::AllOut;
    e.stateBrief = kStateAllOut;
    e.text = QStringLiteral("All out for ") + QString::number(f.total) + QStringLiteral(" - the innings is over");
    return e;
  }
  const int limit = InningsBallsOf(rules, s, f.superOver);
  if (limit > 0 && f.balls >= limit) {
    e.kind = InningsEndKind::OversDone;
    e.stateBrief = kStateOvers;
    e.text = oversText(limit) + (limit == 6 ? QStringLiteral(" over") : QStringLiteral(" overs")) +
             QStringLiteral(" bowled - the innings is over at ") + score;
  }
  return e;
}

bool ApplyRainRule(const DlsState& dls, const DlsTarget& t, int rfInnings, MatchStanding& s) {
  if (rfInnings != dls.rfInnings2) return false;
  s.theirs = t.scoreToPass;
  s.chaseBalls = t.balls;
  return true;
}

int InningsBallsOf(const MatchRules& rules, const MatchStanding& s, bool superOver) {
  if (superOver) return 6;
  if (!rules.blLimitedOvers) return 0;
  if (s.lastInnings && s.chaseBalls > 0) return s.chaseBalls;
  const int overs = (s.lastInnings && s.targetOvers > 0) ? s.targetOvers : rules.inMaxOvers;
  return std::max(0, overs) * 6;
}

InningsEnd ReadInningsEnd(TdfmCricket& dm, int rfInnings, const MatchRules& rules, int battingCount, bool australian) {
  // The innings' rows through the card's own reader, in one pass as the card reads them.
  InningsTally tally(rules, rfInnings);
  Query& ext = dm.qryScoresEventsExt;
  ext.close();
  ext.setParam(QStringLiteral("rfInnings"), Value(rfInnings));
  ext.open();
  for (int i = 0; i < ext.recordCount(); ++i)
    if (const int p = ext.fieldAt(i, QStringLiteral("inPenalty")).asInt(); p > 0) tally.addPenaltyFromElsewhere(p);
  ext.close();
  Query& scores = dm.qryScores;
  scores.close();
  scores.setParam(QStringLiteral("rfInnings"), Value(rfInnings));
  scores.open();
  for (int i = 0; i < scores.recordCount(); ++i) tally.add(readScoresRow(scores, i, rfInnings));
  scores.close();

  Query match(dm.dbCricket, QStringLiteral("select I.rfMatch from Innings I where I.rfInnings = :rfInnings"));
  match.setParam(QStringLiteral("rfInnings"), Value(rfInnings));
  match.open();
  const int rfMatch = match.isEmpty() ? 0 : match.fieldByIndex(0).asInt();
  bool superOver = false;
  const std::vector<InningsScore> round = InningsOfRound(rules, ReadMatchScores(dm, rfMatch), rfInnings, &superOver);
  MatchStanding s = StandingOf(round, rfInnings, tally.total());
  // The chase as the card reckons it when rain revised it (also before the card stored its target).
  if (rules.blLimitedOvers && !superOver) {
    const DlsState dls = ReadDlsState(dm, rfMatch);
    DlsTarget target;
    if (DlsTargetOf(dls, target)) ApplyRainRule(dls, target, rfInnings, s);
  }
  return InningsEndOf(rules, {battingCount, tally.wickets(), tally.total(), tally.balls(), superOver, tally.retiredAway()}, s,
                      australian);
}

int InningsStateKey(TdfmCricket& dm, const QString& brief) {
  Query q(dm.dbCricket, QStringLiteral("select first 1 S.rfInningsState from InningsState S where upper(S.txBrief) = :brief "
                                       "order by S.rfInningsState"));
  q.setParam(QStringLiteral("brief"), Value(brief.toUpper()));
  q.open();
  return q.isEmpty() ? 0 : q.fieldByIndex(0).asInt();
}

void CloseInnings(TdfmCricket& dm, int rfInnings, int rfInningsState) {
  try {
    Query q(dm.dbCricket, QStringLiteral("update Innings set rfInningsState = :state where rfInnings = :rfInnings"));
    q.setParam(QStringLiteral("state"), rfInningsState > 0 ? Value(rfInningsState) : Value());
    q.setParam(QStringLiteral("rfInnings"), Value(rfInnings));
    q.execute();
    dm.dbCricket.commitRetaining();
  } catch (...) {
    try {
      dm.dbCricket.rollbackRetaining();
    } catch (...) {
    }
    throw;
  }
}

std::optional<NextInnings> ProposeNextInnings(TdfmCricket& dm, int rfInnings, const MatchRules& rules) {
  Query q(dm.dbCricket, QStringLiteral("select I.rfMatch, I.rfTeam_Batting, I.rfTeam_Bowling, I.rfUmpire_First, "
                                       "I.rfUmpire_Second, I.rfVenueEnd_Start from Innings I where I.rfInnings = :rfInnings"));
  q.setParam(QStringLiteral("rfInnings"), Value(rfInnings));
  q.open();
  if (q.isEmpty()) return std::nullopt;
  NextInnings n;
  n.rfMatch = q.fieldByIndex(0).asInt();
  n.rfTeamBatting = q.fieldByIndex(2).asInt();
  n.rfTeamBowling = q.fieldByIndex(1).asInt();
  n.rfUmpireFirst = q.fieldByIndex(3).asInt();
  n.rfUmpireSecond = q.fieldByIndex(4).asInt();
  n.rfVenueEndStart = q.fieldByIndex(5).asInt();
  q.close();
  if (n.rfTeamBatting == 0 || n.rfTeamBowling == 0) return std::nullopt;

  // The new batting side's next innings, and the match as it stands for it.
  Query count(dm.dbCricket, QStringLiteral("select count(*) from Innings I where I.rfMatch = :rfMatch and I.rfTeam_Batting = :team"));
  count.setParam(QStringLiteral("rfMatch"), Value(n.rfMatch));
  count.setParam(QStringLiteral("team"), Value(n.rfTeamBatting));
  count.open();
  n.inInnings = count.fieldByIndex(0).asInt() + 1;
  const std::vector<InningsScore> scores = ReadMatchScores(dm, n.rfMatch);
  if (IsChase(rules, static_cast<int>(scores.size()) + 1)) {
    // The other side's runs: the score to pass, as the target is stored.
    Query club(dm.dbCricket, QStringLiteral("select T.rfClub from Team T where T.rfTeam = :team"));
    club.setParam(QStringLiteral("team"), Value(n.rfTeamBatting));
    club.open();
    const Value ours = club.isEmpty() ? Value() : club.fieldByIndex(0);
    for (const InningsScore& s : scores)
      if (!(s.rfClub == ours)) n.inTargetScore += s.inScore;
    n.inTargetOvers = 0;  // the match type's overs
  }
  return n;
}

}  // namespace th
