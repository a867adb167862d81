#include "charts/ChartRows.h"

#include <algorithm>

#include "data/dmCricket.h"
#include "scoring/ScoresRows.h"

namespace th {

namespace {

// Closes a shared query when the reading is done, also when it failed.
struct CloseAfter {
  Query& q;
  ~CloseAfter() { q.close(); }
};

}  // namespace

InningsRows ReadInningsRows(TdfmCricket& dm, int rfInnings) {
  InningsRows r;
  r.rfInnings = rfInnings;

  // The match type's worth of a wide and a no-ball; read here rather than from the main window's
  // qryMatchDetails, which stays on the innings the window shows.
  Query mt(dm.dbCricket,
           QStringLiteral("select MT.inRunsPerWide, MT.inRunsPerNoBall from Innings I "
                          "join Match M on M.rfMatch = I.rfMatch join MatchType MT on MT.rfMatchType = M.rfMatchType "
                          "where I.rfInnings = :rfInnings"));
  mt.setParam(QStringLiteral("rfInnings"), Value(rfInnings));
  mt.open();
  if (!mt.isEmpty()) {
    // A match type stored without its worths still makes a wide and a no-ball worth one run.
    r.rules.inRunsPerWide = std::max(1, mt.field(QStringLiteral("inRunsPerWide")).asInt());
    r.rules.inRunsPerNoBall = std::max(1, mt.field(QStringLiteral("inRunsPerNoBall")).asInt());
  }
  mt.close();

  Query& ext = dm.qryScoresEventsExt;
  {
    CloseAfter done{ext};
    ext.close();
    ext.setParam(QStringLiteral("rfInnings"), Value(rfInnings));
    ext.open();
    for (int i = 0; i < ext.recordCount(); ++i) {
      const int p = ext.fieldAt(i, QStringLiteral("inPenalty")).asInt();
      if (p > 0) r.penaltyFromElsewhere += std::min(p, deliveryRange("inPenalty").hi);
    }
  }

  Query& scores = dm.qryScores;
  CloseAfter done{scores};
  scores.close();
  scores.setParam(QStringLiteral("rfInnings"), Value(rfInnings));
  scores.open();
  r.rows.reserve(static_cast<size_t>(scores.recordCount()));
  for (int i = 0; i < scores.recordCount(); ++i) r.rows.push_back(readScoresRow(scores, i, rfInnings));
  return r;
}

QHash<int, InningsPlayer> ReadInningsPlayers(TdfmCricket& dm, int rfInnings) {
  Query q(dm.dbCricket,
          QStringLiteral("select TP.rfTeamPlayer, P.txFirstName, P.txLastName, P.txBattingStance, "
                         "case when TP.rfTeam = I.rfTeam_Batting then 1 else 0 end Batting "
                         "from TeamPlayer TP join Innings I on I.rfInnings = TP.rfInnings "
                         "join Player P on P.rfPlayer = TP.rfPlayer where TP.rfInnings = :rfInnings"));
  q.setParam(QStringLiteral("rfInnings"), Value(rfInnings));
  q.open();
  QHash<int, InningsPlayer> players;
  for (int i = 0; i < q.recordCount(); ++i) {
    InningsPlayer p;
    p.name = (q.fieldAt(i, QStringLiteral("txFirstName")).asString() + u' ' +
              q.fieldAt(i, QStringLiteral("txLastName")).asString())
                 .trimmed();
    p.leftHanded = q.fieldAt(i, QStringLiteral("txBattingStance")).asString() == QLatin1String("L");
    p.batting = q.fieldAt(i, QStringLiteral("Batting")).asInt() == 1;
    players.insert(q.fieldAt(i, QStringLiteral("rfTeamPlayer")).asInt(), p);
  }
  return players;
}

InningsKind ReadInningsKind(TdfmCricket& dm, int rfInnings) {
  Query q(dm.dbCricket, QStringLiteral("select I.blSummary, I.rfMatch from Innings I where I.rfInnings = :rfInnings"));
  q.setParam(QStringLiteral("rfInnings"), Value(rfInnings));
  q.open();
  InningsKind k;
  if (q.isEmpty()) return k;
  k.exists = true;
  k.summary = q.field(QStringLiteral("blSummary")).asFlag();
  k.rfMatch = q.field(QStringLiteral("rfMatch")).asInt();
  return k;
}

std::vector<BallRow> WheelRows(const InningsRows& innings, int rfTeamPlayer, bool asBowler) {
  std::vector<BallRow> out;
  for (const BallRow& row : innings.rows) {
    const int player = asBowler ? row.rfTeamPlayer_Bowler : row.rfTeamPlayer_Batter;
    if (player == rfTeamPlayer && isDelivery(row)) out.push_back(row);
  }
  return out;
}

}  // namespace th
