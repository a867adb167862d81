#include "scoring/Overs.h"

#include <algorithm>

#include "data/dmCricket.h"

namespace th {

const QString kOverLessThanSix = QStringLiteral("There are less than 6 Balls in this Over - Is this a completed Over?");
const QString kErrorSavingRecord = QStringLiteral("Error while saving record - ");
const QString kEditBowlerFailure = QStringLiteral("Could not save changes - ");
const QString kSameBowler = QStringLiteral("Cannot select the same bowler for consecutive Overs");
const QString kOnlyLastOver = QStringLiteral("Only the Last Over of an Innings can be deleted");
const QString kDeleteOverQuestion = QStringLiteral("Delete this Over ?");
const QString kDeleteOverFailure = QStringLiteral("Could not delete Over - ");

namespace {

// Every ball of one over with the number of team penalties tied to it.
const QString kOverRowsSql = QStringLiteral(
    "select B.*, (select count(*) from InningsEvent IE where IE.rfBall = B.rfBall) Penalties\n"
    "from Ball B where B.rfOver = :rfOver order by B.inBallNo");

void rollbackQuietly(TdfmCricket& dm) {
  try {
    dm.dbCricket.rollbackRetaining();
  } catch (...) {
  }
}

}  // namespace

int NextOverNumber(TdfmCricket& dm, int rfInnings) {
  Query& q = dm.qryMaxOver;
  q.close();
  q.setParam(QStringLiteral("rfInnings"), Value(rfInnings));
  q.open();
  const int n = q.isEmpty() ? 0 : q.field(QStringLiteral("NextOver")).asInt();
  q.close();
  return n + 1;
}

int OverEndKey(const std::vector<int>& ends, int startEnd, int overNo) {
  if (overNo % 2 != 0) return startEnd;
  if (ends.empty()) return 0;
  // Positioned on the starting end; a starting end not among the venue's ends leaves the list on
  // its first row, which then counts as "not the first".
  const bool onFirst = !ends.empty() && ends.front() == startEnd;
  return onFirst ? ends.back() : ends.front();
}

QString OverEndText(TdfmCricket& dm, int rfVenue, int startEnd, int overNo) {
  Query& q = dm.qryVenueEnd;
  q.close();
  q.setParam(QStringLiteral("rfVenue"), Value(rfVenue));
  q.open();
  std::vector<int> ends;
  for (int r = 0; r < q.recordCount(); ++r) ends.push_back(q.fieldAt(r, QStringLiteral("rfVenueEnd")).asInt());
  const int end = OverEndKey(ends, startEnd, overNo);
  QString text;
  for (int r = 0; r < q.recordCount(); ++r)
    if (q.fieldAt(r, QStringLiteral("rfVenueEnd")).asInt() == end && end != 0)
      text = q.fieldAt(r, QStringLiteral("txDescription")).asString();
  q.close();
  return text;
}

std::vector<BallRow> OverRows(TdfmCricket& dm, int rfOver) {
  Query q(dm.dbCricket, kOverRowsSql);
  q.setParam(QStringLiteral("rfOver"), Value(rfOver));
  q.open();
  std::vector<BallRow> rows;
  for (q.first(); !q.eof(); q.next()) {
    BallRow b;
    b.rfBall = q.field(QStringLiteral("rfBall")).asInt();
    b.rfOver = rfOver;
    b.inBallNo = q.field(QStringLiteral("inBallNo")).asInt();
    b.rfTeamPlayer_Batter = q.field(QStringLiteral("rfTeamPlayer_Batter")).asInt();
    b.rfTeamPlayer_NotOutBatter = q.field(QStringLiteral("rfTeamPlayer_NotOutBatter")).asInt();
    b.rfTeamPlayer_Bowler = q.field(QStringLiteral("rfTeamPlayer_Bowler")).asInt();
    b.rfTeamPlayer_Fielder = q.field(QStringLiteral("rfTeamPlayer_Fielder")).asInt();
    b.rfDismissal = q.field(QStringLiteral("rfDismissal")).asInt();
    b.inRuns = q.field(QStringLiteral("inRuns")).asInt();
    b.inByes = q.field(QStringLiteral("inByes")).asInt();
    b.inLegBye = q.field(QStringLiteral("inLegBye")).asInt();
    b.inWide = q.field(QStringLiteral("inWide")).asInt();
    b.inNoBall = q.field(QStringLiteral("inNoBall")).asInt();
    b.blNonStrikerOut = q.field(QStringLiteral("blNonStrikerOut")).asFlag();
    b.blPenalty = q.field(QStringLiteral("blPenalty")).asFlag();
    b.blFreeHit = q.field(QStringLiteral("blFreeHit")).asFlag();
    b.inAngle = q.field(QStringLiteral("inAngle")).asInt();
    b.inPower = q.field(QStringLiteral("inPower")).asInt();
    b.dtTimeStamp = q.field(QStringLiteral("dtTimeStamp")).asDateTime();
    b.ftTimeOffset = q.field(QStringLiteral("ftTimeOffset")).asDouble();
    // Only whether a penalty is tied counts here, not which innings it credits.
    if (q.field(QStringLiteral("Penalties")).asInt() > 0) b.rfInnings = -1;
    rows.push_back(b);
  }
  return rows;
}

OverCompletion CompletionOf(const std::vector<BallRow>& overRows) {
  OverCompletion c;
  c.legalBalls = legitimateBallCount(overRows);
  c.singleBowler = overRows.empty() || singleBowler(overRows);
  return c;
}

bool CompletedFlag(const OverCompletion& c, bool answeredYes) {
  const bool completed = c.ask() ? answeredYes : c.legalBalls != 0;
  return completed && c.singleBowler;
}

bool AsksOnClose(const OverCompletion& now, const std::optional<OverCompletion>& atOpening) {
  return now.ask() && !(atOpening && *atOpening == now);
}

bool OverReminderDue(bool newDelivery, int legalBefore, int legalAfter) {
  return legalAfter > 5 && (newDelivery || legalBefore <= 5);
}

bool StoreOverCompletion(TdfmCricket& dm, int rfOver, Prompter& prompter, const std::optional<OverCompletion>& atOpening) {
  const std::vector<BallRow> rows = rfOver > 0 ? OverRows(dm, rfOver) : std::vector<BallRow>{};
  const OverCompletion c = CompletionOf(rows);
  if (c.ask() && !AsksOnClose(c, atOpening)) return true;
  const bool yes = c.ask() ? prompter.questionDefaultNo(kOverLessThanSix) : false;
  if (rows.empty()) return true;
  const bool flag = CompletedFlag(c, yes);
  Query q(dm.dbCricket, QStringLiteral("update Over set blCompleted = :blCompleted where rfOver = :rfOver"));
  try {
    q.setParam(QStringLiteral("blCompleted"), Value(flag ? 1 : 0));
    q.setParam(QStringLiteral("rfOver"), Value(rfOver));
    q.execute();
    dm.dbCricket.commitRetaining();
    return true;
  } catch (const DatabaseError& e) {
    rollbackQuietly(dm);
    prompter.error(kErrorSavingRecord + e.message());
    return false;
  }
}

std::vector<int> BowlersOfOver(TdfmCricket& dm, int rfInnings, int inOver) {
  std::vector<int> bowlers;
  if (inOver < 1) return bowlers;
  Query& q = dm.qryOverBowler;
  q.close();
  q.setParam(QStringLiteral("rfInnings"), Value(rfInnings));
  q.setParam(QStringLiteral("inOver"), Value(inOver));
  q.open();
  for (int r = 0; r < q.recordCount(); ++r) bowlers.push_back(q.fieldAt(r, QStringLiteral("rfTeamPlayer_Bowler")).asInt());
  q.close();
  return bowlers;
}

std::vector<int> BowlersAtTheirLimit(TdfmCricket& dm, int rfInnings, int maxOvers) {
  std::vector<int> out;
  if (maxOvers <= 0) return out;
  Query q(dm.dbCricket, QStringLiteral("select B.rfTeamPlayer_Bowler from Ball B join \"OVER\" O on O.rfOver = B.rfOver "
                                       "where O.rfInnings = :rfInnings group by B.rfTeamPlayer_Bowler "
                                       "having count(distinct B.rfOver) >= :maxOvers"));
  q.setParam(QStringLiteral("rfInnings"), Value(rfInnings));
  q.setParam(QStringLiteral("maxOvers"), Value(maxOvers));
  q.open();
  for (q.first(); !q.eof(); q.next()) out.push_back(q.fieldByIndex(0).asInt());
  return out;
}

bool BowledOver(TdfmCricket& dm, int rfInnings, int inOver, int rfBowler) {
  const std::vector<int> b = BowlersOfOver(dm, rfInnings, inOver);
  return std::find(b.begin(), b.end(), rfBowler) != b.end();
}

std::vector<int> BowlersForNextOver(const std::vector<int>& sideInOrder, const std::vector<int>& bowlersOfLastOver) {
  std::vector<int> may;
  for (int b : sideInOrder)
    if (std::find(bowlersOfLastOver.begin(), bowlersOfLastOver.end(), b) == bowlersOfLastOver.end()) may.push_back(b);
  return may;
}

int ProposedBowler(const std::vector<int>& mayBowl, const std::vector<int>& bowlersOfOverBefore) {
  for (int b : bowlersOfOverBefore)
    if (std::find(mayBowl.begin(), mayBowl.end(), b) != mayBowl.end()) return b;
  return mayBowl.empty() ? 0 : mayBowl.front();
}

bool CheckEditBowler(TdfmCricket& dm, int rfInnings, int inOver, int rfBowler, Prompter& prompter) {
  if (BowledOver(dm, rfInnings, inOver + 1, rfBowler) || (inOver > 1 && BowledOver(dm, rfInnings, inOver - 1, rfBowler))) {
    prompter.error(kSameBowler);
    return false;
  }
  return true;
}

bool EditOverBowler(TdfmCricket& dm, int rfOver, int rfBowler, Prompter& prompter) {
  StoredProc sp(dm.dbCricket, QStringLiteral("EDITOVER"));
  try {
    sp.setParam(QStringLiteral("RFOVER"), Value(rfOver));
    sp.setParam(QStringLiteral("RFTEAMPLAYERBOWLER"), Value(rfBowler));
    sp.execute();
    dm.dbCricket.commitRetaining();
    return true;
  } catch (const DatabaseError& e) {
    rollbackQuietly(dm);
    prompter.error(kEditBowlerFailure + e.message());
    return false;
  }
}

// ---- The latest over ----------------------------------------------------------------------

namespace {

void openMaxOver(TdfmCricket& dm, int rfInnings) {
  Query& q = dm.qryMaxOver;
  q.close();
  q.setParam(QStringLiteral("rfInnings"), Value(rfInnings));
  q.open();
}

}  // namespace

bool CheckConsecutiveBowler(TdfmCricket& dm, int rfInnings, int rfBowler, Prompter& prompter) {
  openMaxOver(dm, rfInnings);
  Query& q = dm.qryMaxOver;
  for (int r = 0; r < q.recordCount(); ++r) {
    if (q.fieldAt(r, QStringLiteral("rfTeamPlayer_Bowler")).asInt() == rfBowler) {
      prompter.error(kSameBowler);
      return false;
    }
  }
  return true;
}

int LatestOver(TdfmCricket& dm, int rfInnings) {
  openMaxOver(dm, rfInnings);
  Query& q = dm.qryMaxOver;
  return q.isEmpty() ? 0 : q.fieldAt(0, QStringLiteral("rfOver")).asInt();
}

bool DeleteOver(TdfmCricket& dm, int rfInnings, int rfOver, Prompter& prompter) {
  if (rfOver == 0 || rfOver != LatestOver(dm, rfInnings)) {
    prompter.error(kOnlyLastOver);
    return false;
  }
  if (!prompter.question(kDeleteOverQuestion)) return false;
  return dm.DeleteWithProcedure(dm.spDeleteOver, QStringLiteral("RFOVER"), rfOver, kDeleteOverFailure);
}

}  // namespace th
