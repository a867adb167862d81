#include "scoring/Delivery.h"

#include <algorithm>
#include <stdexcept>

namespace th {

bool isWicketCode(int code) { return code != Dismissal::None && code != Dismissal::Retired; }

bool isSuperOver(const MatchRules& rules, int inInnings, bool firstTwoLevel) {
  return rules.blLimitedOvers && firstTwoLevel && inInnings > 2;
}

int inningsRound(const MatchRules& rules, int inInnings, bool firstTwoLevel) {
  return isSuperOver(rules, inInnings, firstTwoLevel) ? (inInnings - 1) / 2 : 0;
}

bool isBowlerWicketCode(int code) {
  switch (code) {
    case Dismissal::Bowled:
    case Dismissal::Caught:
    case Dismissal::Stumped:
    case Dismissal::Lbw:
    case Dismissal::HitWicket:
      return true;
    default:
      return false;
  }
}

bool isBetweenDeliveriesCode(int code) { return code == 9 || code == 11 || code == 12 || code == 13; }

bool namesFielder(int code) {
  return code == Dismissal::Caught || code == Dismissal::Stumped || code == Dismissal::RunOut || code == 13;
}

bool forbidsRunsAndExtras(int code) {
  return code == 7 || code == 8 || code == 9 || code == 11 || code == 12 || code == 13;
}

bool allowedOnNoBall(int code) { return code == Dismissal::RunOut || code == 7 || code == 8 || code == 10; }

bool hasTeamPenalty(const BallRow& row) { return row.rfInnings != 0; }

bool isEvent(const BallRow& row) { return hasTeamPenalty(row) || isBetweenDeliveriesCode(row.rfDismissal); }

bool isDelivery(const BallRow& row) { return !isEvent(row); }

bool isWide(const BallRow& row) { return row.inWide > 0; }

bool isNoBall(const BallRow& row) { return row.inNoBall > 0; }

bool isLegalDelivery(const BallRow& row) { return isDelivery(row) && !isWide(row) && !isNoBall(row); }

int teamPenaltyFor(const BallRow& row, int rfInnings) {
  return hasTeamPenalty(row) && row.rfInnings == rfInnings ? row.inPenalty : 0;
}

RowRuns rowRuns(const BallRow& row, const MatchRules& rules, int rfInnings) {
  RowRuns r;
  r.batsman = row.inRuns;
  const bool wide = isWide(row);
  const bool noBall = isNoBall(row);
  // Byes run from a wide are wides; whatever the batsmen ran from a no-ball without hitting it is
  // no-balls. A row that is both (refused at entry) gives its byes to the wide only, so that no
  // run is counted twice.
  if (wide) r.wides = rules.inRunsPerWide + row.inByes;
  if (noBall) r.noBalls = rules.inRunsPerNoBall + (wide ? 0 : row.inByes) + row.inLegBye;
  if (!wide && !noBall) r.byes = row.inByes;
  if (!noBall) r.legByes = row.inLegBye;
  r.penalty = (row.blPenalty ? 5 : 0) + teamPenaltyFor(row, rfInnings);
  return r;
}

int runsOfRow(const BallRow& row, const MatchRules& rules, int rfInnings) {
  return rowRuns(row, rules, rfInnings).total();
}

int runsConceded(const BallRow& row, const MatchRules& rules) {
  // Team penalties never reach the bowler, so the innings does not matter here.
  return rowRuns(row, rules, 0).conceded();
}

int runsBetweenWickets(const BallRow& row) { return row.inRuns + row.inByes + row.inLegBye; }

bool isWicket(const BallRow& row) { return isWicketCode(row.rfDismissal); }

bool isBowlerWicket(const BallRow& row) { return isBowlerWicketCode(row.rfDismissal); }

int dismissedBatsman(const BallRow& row) {
  if (row.rfDismissal == Dismissal::None) return 0;
  return row.blNonStrikerOut ? row.rfTeamPlayer_NotOutBatter : row.rfTeamPlayer_Batter;
}

int survivingBatsman(const BallRow& row) {
  if (row.rfDismissal == Dismissal::None) return 0;
  return row.blNonStrikerOut ? row.rfTeamPlayer_Batter : row.rfTeamPlayer_NotOutBatter;
}

bool isCaughtAndBowled(const BallRow& row) {
  return row.rfDismissal == Dismissal::Caught && row.rfTeamPlayer_Fielder != 0 &&
         row.rfTeamPlayer_Fielder == row.rfTeamPlayer_Bowler;
}

bool facesBall(const BallRow& row) { return isDelivery(row) && !isWide(row); }

QString ballSymbol(const BallRow& row, const MatchRules& rules) {
  if (isEvent(row)) return QStringLiteral("E");
  const RowRuns r = rowRuns(row, rules, 0);
  const int u = r.wides;
  QString s;
  if (u >= 1) {
    s += QLatin1Char('W');
    if (u > 1) s += QString::number(u);
  } else if (isNoBall(row)) {
    s += QLatin1Char('N');
  }
  if (row.inRuns > 0) s += QString::number(row.inRuns);
  if (row.inLegBye > 0) {
    s += QLatin1Char('L');
    if (row.inLegBye > 1) s += QString::number(row.inLegBye);
  }
  if (u == 0 && row.inByes > 0) {
    s += QLatin1Char('B');
    if (row.inByes > 1) s += QString::number(row.inByes);
  }
  if (row.rfDismissal != Dismissal::None) {
    if (row.rfDismissal == Dismissal::RunOut)
      s += QLatin1Char('R');
    else if (row.rfDismissal >= 7 && row.rfDismissal <= 13)
      s += QLatin1Char('H');
    else
      s += QLatin1Char('X');
  }
  if (row.blPenalty) s += QLatin1Char('P');
  if (row.blFreeHit) s += QLatin1Char('F');
  if (s.isEmpty()) s = QString(QChar(0x00B7));
  return s;
}

RowFault firstRowFault(const BallRow& row, bool strikerOutTicked) {
  if (!row.rfTeamPlayer_Batter) return RowFault::NoStriker;
  if (!row.rfTeamPlayer_NotOutBatter) return RowFault::NoNonStriker;
  if (row.rfTeamPlayer_Batter == row.rfTeamPlayer_NotOutBatter) return RowFault::SameBatsmen;
  if (row.inPower == 100 && row.inRuns < 4) return RowFault::FourPowerWithoutFour;
  if (row.inPower > 100 && row.inRuns < 6) return RowFault::SixPowerWithoutSix;
  if ((row.blNonStrikerOut || strikerOutTicked) && row.rfDismissal == Dismissal::None)
    return RowFault::NoDismissalMethod;
  if (row.inLegBye > 0 && row.inRuns > 0) return RowFault::LegByesWithRuns;
  if (row.inLegBye > 0 && row.inByes > 0) return RowFault::ByeAndLegBye;
  if (row.inByes > 0 && row.inRuns > 0) return RowFault::ByesWithRuns;
  if (forbidsRunsAndExtras(row.rfDismissal) &&
      row.inRuns + row.inNoBall + row.inWide + row.inByes + row.inLegBye != 0)
    return RowFault::EventWithRuns;
  if (row.rfDismissal != Dismissal::None && isNoBall(row) && !allowedOnNoBall(row.rfDismissal))
    return RowFault::NotOutThisWayOnNoBall;
  return RowFault::None;
}

const std::vector<DeliveryRange>& DeliveryRanges() {
  static const std::vector<DeliveryRange> ranges = {
      {"inRuns", "Runs", 0, 9},     {"inByes", "Byes", 0, 6},      {"inLegBye", "Leg Byes", 0, 6},
      {"inWide", "Wide", 0, 1},     {"inNoBall", "No Ball", 0, 1}, {"inAngle", "Angle", 0, 360},
      {"inPower", "Power", 0, 120},
  };
  return ranges;
}

int columnValue(const BallRow& row, const DeliveryRange& range) {
  const QByteArray c(range.column);
  if (c == "inRuns") return row.inRuns;
  if (c == "inByes") return row.inByes;
  if (c == "inLegBye") return row.inLegBye;
  if (c == "inWide") return row.inWide;
  if (c == "inNoBall") return row.inNoBall;
  if (c == "inAngle") return row.inAngle;
  return row.inPower;
}

const DeliveryRange* outOfRange(const BallRow& row) {
  for (const DeliveryRange& r : DeliveryRanges()) {
    const int v = columnValue(row, r);
    if (v < r.lo || v > r.hi) return &r;
  }
  return nullptr;
}

QString outOfRangeMessage(const DeliveryRange& range, qint64 value) {
  return QStringLiteral("%1 must be from %2 to %3, not %4")
      .arg(QString::fromLatin1(range.label))
      .arg(range.lo)
      .arg(range.hi)
      .arg(value);
}

const DeliveryRange& deliveryRange(const char* column) {
  static const DeliveryRange penalty{"inPenalty", "Penalty", 0, 99};
  const QByteArray c(column);
  if (c == penalty.column) return penalty;
  for (const DeliveryRange& r : DeliveryRanges())
    if (c == r.column) return r;
  throw std::invalid_argument("no range for the column " + c.toStdString());
}

int countInRange(BallRow& row, const DeliveryRange& range, qint64 stored) {
  if (stored >= range.lo && stored <= range.hi) return static_cast<int>(stored);
  if (!row.outOfRange) {
    row.outOfRange = &range;
    row.storedValue = stored;
  }
  return static_cast<int>(std::clamp<qint64>(stored, range.lo, range.hi));
}

QString outOfRangeRowMessage(const BallRow& row) {
  if (!row.outOfRange) return QString();
  const DeliveryRange& r = *row.outOfRange;
  return QStringLiteral("Over %1, ball %2 holds a number no ball can (%3): it is counted as %4 until the ball is corrected.")
      .arg(row.inOver)
      .arg(row.inBallNo)
      .arg(outOfRangeMessage(r, row.storedValue))
      .arg(std::clamp<qint64>(row.storedValue, r.lo, r.hi));
}

RowFault laterRowsFault(const BallRow& row, const std::vector<BallRow>& laterRows) {
  if (!isWicket(row)) return RowFault::None;
  const int out = dismissedBatsman(row);
  for (const BallRow& later : laterRows)
    if (later.rfTeamPlayer_Batter == out || later.rfTeamPlayer_NotOutBatter == out)
      return row.blNonStrikerOut ? RowFault::NonStrikerBatsLater : RowFault::StrikerBatsLater;
  return RowFault::None;
}

QString rowFaultMessage(RowFault fault) {
  switch (fault) {
    case RowFault::None:
      return {};
    case RowFault::NoStriker:
      return QStringLiteral("The Striker must be selected");
    case RowFault::NoNonStriker:
      return QStringLiteral("The Non Striker must be selected");
    case RowFault::SameBatsmen:
      return QStringLiteral("The Non Striker cannot be the same as the Striker");
    case RowFault::FourPowerWithoutFour:
      return QStringLiteral("Power is 100% but runs scored is not at least a 4");
    case RowFault::SixPowerWithoutSix:
      return QStringLiteral("Power is more than 100% but runs scored is not at least a 6");
    case RowFault::NoDismissalMethod:
      return QStringLiteral("Dismissal Method must be selected");
    case RowFault::LegByesWithRuns:
      return QStringLiteral("There are Leg Byes recorded - No runs can be entered against the Batsman");
    case RowFault::ByeAndLegBye:
      return QStringLiteral("A Bye and a Leg Bye cannot be recorded on this Ball");
    case RowFault::ByesWithRuns:
      return QStringLiteral("There are Byes recorded - No runs can be entered against the Batsman");
    case RowFault::EventWithRuns:
      return QStringLiteral("An Event has been recorded - Cannot record Runs or Extras");
    case RowFault::NotOutThisWayOnNoBall:
      return QStringLiteral("A No Ball has been Bowled - the Batsman cannot be out in this manner");
    case RowFault::NonStrikerBatsLater:
      return QStringLiteral("The Non Striker has been included in Subsequent Overs - Cannot be dismissed here");
    case RowFault::StrikerBatsLater:
      return QStringLiteral("The Striker has been included in Subsequent Overs - Cannot be dismissed here");
  }
  return {};
}

bool mayCarryTeamPenalty(const BallRow& row) {
  return !isNoBall(row) && row.inRuns == 0 && !isWide(row) && row.inByes == 0 && row.inLegBye == 0 &&
         row.rfDismissal == Dismissal::None && !row.blFreeHit && !row.blPenalty;
}

int legitimateBallCount(const std::vector<BallRow>& overRows) {
  int n = 0;
  for (const BallRow& row : overRows)
    if (isLegalDelivery(row)) ++n;
  return n;
}

bool singleBowler(const std::vector<BallRow>& overRows) {
  for (const BallRow& row : overRows)
    if (row.rfTeamPlayer_Bowler != overRows.front().rfTeamPlayer_Bowler) return false;
  return true;
}

bool countsInCompletionBackfill(const BallRow& row) {
  return !isWide(row) && !isNoBall(row) && !row.blFreeHit && !hasTeamPenalty(row);
}

PreviousDelivery previousDeliveryOf(const BallRow& row) {
  PreviousDelivery p;
  p.striker = row.rfTeamPlayer_Batter;
  p.nonStriker = row.rfTeamPlayer_NotOutBatter;
  p.runs = runsBetweenWickets(row);
  p.rfDismissal = row.rfDismissal;
  p.blNonStrikerOut = row.blNonStrikerOut;
  p.dtTimeStamp = row.dtTimeStamp;
  p.ftTimeOffset = row.ftTimeOffset;
  return p;
}

Crease whoFacesNext(const std::optional<PreviousDelivery>& previous, bool overHasSavedDeliveries) {
  if (!previous) return {};
  const PreviousDelivery& p = *previous;
  const bool odd = p.runs % 2 != 0;
  const bool change = overHasSavedDeliveries ? odd : !odd;
  Crease c = change ? Crease{p.nonStriker, p.striker} : Crease{p.striker, p.nonStriker};
  if (isWicketCode(p.rfDismissal)) {
    // Empty the place that now holds the dismissed batsman.
    const bool outIsNowStriker = p.blNonStrikerOut == change;
    (outIsNowStriker ? c.striker : c.nonStriker) = 0;
  }
  return c;
}

int nextBatsmanIn(const std::vector<int>& notOutInOrder, const std::vector<int>& batted, int atOtherEnd) {
  for (int p : notOutInOrder)
    if (p != atOtherEnd && std::find(batted.begin(), batted.end(), p) == batted.end()) return p;
  return 0;
}

}  // namespace th
