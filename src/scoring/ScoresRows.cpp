#include "scoring/ScoresRows.h"

#include <QStringList>

namespace th {

BallRow readScoresRow(const Query& qryScores, int& index, int rfInnings) {
  // Column names as the layer keeps them (upper case), made once: looking a field up by a name
  // already in upper case costs no conversion, which matters over every row of an innings.
  enum Col { cBall, cOver, cInOver, cCompleted, cBallNo, cBatter, cBowler, cFielder, cNonStriker, cDismissal, cRuns,
             cByes, cLegBye, cWide, cNoBall, cNonStrikerOut, cPenalty, cFreeHit, cAngle, cPower, cTimeStamp,
             cTimeOffset, cInnings, cInPenalty, cCount };
  static const QStringList names = QString::fromLatin1(
      "RFBALL RFOVER INOVER BLCOMPLETED INBALLNO RFTEAMPLAYER_BATTER RFTEAMPLAYER_BOWLER RFTEAMPLAYER_FIELDER "
      "RFTEAMPLAYER_NOTOUTBATTER RFDISMISSAL INRUNS INBYES INLEGBYE INWIDE INNOBALL BLNONSTRIKEROUT BLPENALTY "
      "BLFREEHIT INANGLE INPOWER DTTIMESTAMP FTTIMEOFFSET RFINNINGS INPENALTY").split(u' ');
  const Query& q = qryScores;
  // The columns' places, looked up once per open of the query.
  struct Places {
    quint64 generation = ~0ull;
    int at[cCount] = {};
  };
  thread_local Places places;
  if (places.generation != q.generation()) {
    for (int c = 0; c < cCount; ++c) {
      const int i = q.fieldIndex(names[c]);
      if (i < 0) q.fieldAt(index, names[c]);  // raises the layer's own "not found"
      places.at[c] = i;
    }
    places.generation = q.generation();
  }
  if (index < 0 || index >= q.recordCount()) return BallRow{};
  auto f = [&](Col c) -> const Value& { return q.valueAt(index, places.at[c]); };
  BallRow b;
  b.rfBall = f(cBall).asInt();
  b.rfOver = f(cOver).asInt();
  b.inOver = f(cInOver).asInt();
  b.blCompleted = f(cCompleted).asFlag();
  b.inBallNo = f(cBallNo).asInt();
  b.rfTeamPlayer_Batter = f(cBatter).asInt();
  b.rfTeamPlayer_Bowler = f(cBowler).asInt();
  b.rfTeamPlayer_Fielder = f(cFielder).asInt();
  b.rfTeamPlayer_NotOutBatter = f(cNonStriker).asInt();
  b.rfDismissal = f(cDismissal).asInt();
  // The counts are summed over the innings: one stored beyond what a ball can hold (an old
  // version's row, one written by hand) is read as the nearest it can, and the row says so.
  static const DeliveryRange& runs = deliveryRange("inRuns");
  static const DeliveryRange& byes = deliveryRange("inByes");
  static const DeliveryRange& legByes = deliveryRange("inLegBye");
  static const DeliveryRange& wide = deliveryRange("inWide");
  static const DeliveryRange& noBall = deliveryRange("inNoBall");
  static const DeliveryRange& penalty = deliveryRange("inPenalty");
  b.inRuns = countInRange(b, runs, f(cRuns).asInt64());
  b.inByes = countInRange(b, byes, f(cByes).asInt64());
  b.inLegBye = countInRange(b, legByes, f(cLegBye).asInt64());
  b.inWide = countInRange(b, wide, f(cWide).asInt64());
  b.inNoBall = countInRange(b, noBall, f(cNoBall).asInt64());
  b.blNonStrikerOut = f(cNonStrikerOut).asFlag();
  b.blPenalty = f(cPenalty).asFlag();
  b.blFreeHit = f(cFreeHit).asFlag();
  b.inAngle = f(cAngle).asInt();
  b.hasDirection = !f(cAngle).isNull();
  b.inPower = f(cPower).asInt();
  b.dtTimeStamp = f(cTimeStamp).asDateTime();
  b.ftTimeOffset = f(cTimeOffset).asDouble();
  b.rfInnings = f(cInnings).asInt();
  b.inPenalty = countInRange(b, penalty, f(cInPenalty).asInt64());
  static_assert(cCount == 24);
  // Penalties credited to two innings on one ball give the row twice in the join: it is still
  // one row, carrying this innings' penalty when one credits it.
  while (index + 1 < q.recordCount() && q.valueAt(index + 1, places.at[cBall]).asInt() == b.rfBall) {
    ++index;
    const int credited = f(cInnings).asInt();
    const int more = countInRange(b, penalty, f(cInPenalty).asInt64());
    if (credited == rfInnings) {
      b.inPenalty = b.rfInnings == rfInnings ? b.inPenalty + more : more;
      b.rfInnings = credited;
    } else if (b.rfInnings == 0) {
      b.rfInnings = credited;
      b.inPenalty = more;
    }
  }
  return b;
}

}  // namespace th
