#include "scorecard/InningsSummary.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>

#include "scoring/Delivery.h"

namespace th {

bool SummaryBatsman::out() const { return rfDismissal != Dismissal::None && rfDismissal != Dismissal::Retired; }

namespace summary {

const QString kDraftSuffix = QStringLiteral(" - This innings will be saved as draft");
const QString kValid = QStringLiteral("This innings is Valid and will be included in all reports");
const QString kPostUnsaved = QStringLiteral("Please Post unsaved changes");
const QString kCloseUnsaved = QStringLiteral("There may be unsaved changes - close without saving?");

namespace {

const QString kInBeforeStart = QStringLiteral("The In time of the Batsman cannot be before the Innings start time");
const QString kInAfterEnd = QStringLiteral("The In time of the Batsman cannot be after the Innings completion time");
const QString kEndAfterStart =
    QStringLiteral("The completion time of the Innings is required and must be after the start time");
const QString kWithinMatch = QStringLiteral("The completion date of the Innings must be within the bounds of the Match");

// Those who batted, in batting order.
std::vector<const SummaryBatsman*> battedOf(const std::vector<SummaryBatsman>& batsmen) {
  std::vector<const SummaryBatsman*> batted;
  for (const SummaryBatsman& b : batsmen)
    if (b.batted()) batted.push_back(&b);
  return batted;
}

// The batsmen out, in the order of their wickets.
std::vector<const SummaryBatsman*> fallsOf(const std::vector<const SummaryBatsman*>& batted) {
  std::vector<const SummaryBatsman*> falls;
  for (const SummaryBatsman* b : batted)
    if (b->out()) falls.push_back(b);
  std::stable_sort(falls.begin(), falls.end(),
                   [](const SummaryBatsman* a, const SummaryBatsman* b) { return a->wicketNo < b->wicketNo; });
  return falls;
}

bool outsideMatch(const SummaryBounds& b) {
  const int end = datePart(*b.inningsEnd);
  return end > datePart(b.matchEnd) || end < datePart(b.matchStart);
}

}  // namespace

QString CheckBatsmanPost(SummaryBatsman& b, const SummaryBounds& bounds) {
  if (b.timeIn && *b.timeIn < bounds.inningsStart) return kInBeforeStart;
  if (b.timeIn && bounds.inningsEnd && *b.timeIn > *bounds.inningsEnd) return kInAfterEnd;
  if (b.rfDismissal != Dismissal::None) {
    if (!b.timeOut) return QStringLiteral("Please enter the Out Time of the Batsman");
    if (isBowlerWicketCode(b.rfDismissal) && b.rfBowler == 0)
      return QStringLiteral("The Bowler must selected if Batsman has been dismissed");
    // A retired batsman leaves no wicket: no partner at its fall and no wicket number.
    if (b.out() && b.rfNotOutBatter == 0) return QStringLiteral("The Not out Batsman must be selected");
    if (b.timeIn && *b.timeOut < *b.timeIn) return QStringLiteral("The Out Time must be greater than the In time");
    if (b.out() && b.wicketNo == 0) return QStringLiteral("The Wicket Number must be selected");
    if (b.rfNotOutBatter != 0 && b.rfNotOutBatter == b.rfTeamPlayer)
      return QStringLiteral("The Not out Batsman cannot be the dismissed batsman");
  } else {
    b.timeOut.reset();
    b.rfBowler = b.rfFielder = 0;
    b.rfNotOutBatter = 0;
    b.wicketNo = 0;
    b.fow = 0;
    b.notOutRuns = 0;
  }
  static const int kFaced[] = {1, 2, 3, 4, 6, 10};
  const bool facedByCode = std::find(std::begin(kFaced), std::end(kFaced), b.rfDismissal) != std::end(kFaced);
  if (b.balls == 0 && (b.runs > 0 || b.fours > 0 || b.sixes > 0 || facedByCode))
    return QStringLiteral("The Balls faced must entered");
  if (b.runs < 4 * b.fours + 6 * b.sixes) return QStringLiteral("The runs scored cannot be less than the 6's and 4's combined");
  const bool anything = b.runs > 0 || b.balls > 0 || b.fours > 0 || b.sixes > 0 || b.rfDismissal != Dismissal::None;
  if (anything && !b.timeIn) return QStringLiteral("Please enter the In Time of the Batsman");
  return QString();
}

QString CheckBowlerPost(const SummaryBowler& b, int wickets) {
  const double overs = b.overs.value_or(0.0);
  if (b.maidens > overs) return QStringLiteral("The number of Maidens cannot exceed the Overs bowled");
  if (b.maidens + b.wides + b.noBalls + wickets + b.runs > 0 && overs < 0.01)
    return QStringLiteral("The number of Overs bowled must be entered");
  // Tenths read from the overs as written, not from the float's last digits.
  if (std::llround(overs * 10.0) % 10 > 5) return QStringLiteral("The incompleted balls in an Over cannot be over .5");
  return QString();
}

SummaryTotals Totals(const std::vector<SummaryBatsman>& batsmen, const SummaryExtras& extras) {
  SummaryTotals t;
  // Penalty runs are part of the score the wickets fall at, so they are part of the total too.
  t.runs = extras.total();
  for (const SummaryBatsman& b : batsmen) {
    if (!b.batted()) continue;
    t.runs += b.runs;
    if (b.rfDismissal != Dismissal::None && b.rfDismissal != Dismissal::Retired) ++t.wickets;
    t.highestFall = std::max(t.highestFall, b.fow);
  }
  return t;
}

QString TotalsText(const SummaryTotals& t, bool australian) {
  return australian ? QStringLiteral("%1 for %2").arg(t.wickets).arg(t.runs) : QStringLiteral("%1 for %2").arg(t.runs).arg(t.wickets);
}

int BowlerWickets(const std::vector<SummaryBatsman>& batsmen, int rfTeamPlayer) {
  int n = 0;
  for (const SummaryBatsman& b : batsmen)
    if (b.rfBowler == rfTeamPlayer && rfTeamPlayer != 0 && isBowlerWicketCode(b.rfDismissal)) ++n;
  return n;
}

int Catches(const std::vector<SummaryBatsman>& batsmen, int rfTeamPlayer) {
  int n = 0;
  for (const SummaryBatsman& b : batsmen)
    if (b.rfFielder == rfTeamPlayer && rfTeamPlayer != 0 && b.rfDismissal == Dismissal::Caught) ++n;
  return n;
}

QString CheckInningsPage(const SummaryBounds& bounds) {
  if (!bounds.inningsEnd || bounds.inningsStart >= *bounds.inningsEnd) return kEndAfterStart;
  if (outsideMatch(bounds)) return kWithinMatch;
  return QString();
}

SummaryCheck CheckWholeInnings(const std::vector<SummaryBatsman>& batsmen, const std::vector<SummaryBowler>& bowlers,
                               const SummaryExtras& extras, const SummaryBounds& bounds) {
  SummaryCheck check;
  auto fail = [&](const QString& m) {
    check.message = m;
    return check;
  };
  if (!bounds.inningsEnd) return fail(QStringLiteral("The completion time of the Innings is required"));
  if (outsideMatch(bounds)) return fail(kWithinMatch);
  if (bounds.inningsStart >= *bounds.inningsEnd) return fail(kEndAfterStart);

  const SummaryTotals totals = Totals(batsmen, extras);
  if (totals.runs < totals.highestFall) return fail(QStringLiteral("Cannot have a wicket fall at a score greater than the Total Score"));
  // The bowlers conceded every run but the byes, the leg byes and the penalties.
  int bowled = extras.byes + extras.legByes + extras.penalties;
  for (const SummaryBowler& b : bowlers)
    if (b.overs.value_or(0.0) > 0) bowled += b.runs;
  if (bowled != totals.runs) return fail(QStringLiteral("The Bowlers figures does not match the Batsmens"));

  // Batsmen in batting order.
  QSet<int> wicketsSeen;
  for (const SummaryBatsman& b : batsmen) {
    if (!b.batted()) continue;
    if (*b.timeIn < bounds.inningsStart) return fail(kInBeforeStart);
    if (*b.timeIn > *bounds.inningsEnd) return fail(kInAfterEnd);
    if (b.wicketNo != 0) {
      if (wicketsSeen.contains(b.wicketNo)) return fail(QStringLiteral("Wicket No %1 cannot fall twice").arg(b.wicketNo));
      wicketsSeen.insert(b.wicketNo);
    }
  }

  int previousFall = 0, previousWicket = 0;
  QSet<int> alreadyOut;
  for (const SummaryBatsman* b : fallsOf(battedOf(batsmen))) {
    if (b->fow < previousFall)
      return fail(QStringLiteral("The score at Fall of Wicket %1 must exceed %2").arg(b->wicketNo).arg(previousFall));
    if (b->wicketNo <= previousWicket)
      return fail(QStringLiteral("Fall of Wicket %1 cannot occur more than once").arg(b->wicketNo));
    previousFall = b->fow;
    previousWicket = b->wicketNo;
    if (alreadyOut.contains(b->rfNotOutBatter))
      return fail(QStringLiteral("The In Batsman at Fall of Wicket %1 is not correct").arg(b->wicketNo));
    alreadyOut.insert(b->rfTeamPlayer);
  }

  SummaryStands stands = Stands(batsmen, extras);
  if (stands.wrongStand > 0) {
    QHash<int, QString> names;
    for (const SummaryBatsman& b : batsmen) names.insert(b.rfTeamPlayer, b.name);
    const SummaryPartnership& p = stands.partnerships[static_cast<size_t>(stands.wrongStand - 1)];
    return fail(QStringLiteral("Partnership between %1 and %2 is not correct")
                    .arg(names.value(p.rfFirstPartner), names.value(p.rfSecondPartner)));
  }
  check.partnerships = std::move(stands.partnerships);
  return check;
}

SummaryStands Stands(const std::vector<SummaryBatsman>& batsmen, const SummaryExtras& extras) {
  const std::vector<const SummaryBatsman*> copies = battedOf(batsmen);
  const std::vector<const SummaryBatsman*> falls = fallsOf(copies);
  const int total = Totals(batsmen, extras).runs;

  // Stand k (from 1) ends at wicket k; stand `last` is the one unbroken at the end. Its runs are
  // the score at its end less the score at its start.
  const int last = static_cast<int>(falls.size()) + 1;
  auto scoreAt = [&](int k) { return k == 0 ? 0 : k == last ? total : falls[static_cast<size_t>(k - 1)]->fow; };
  std::vector<int> room(static_cast<size_t>(last) + 1, 0);
  for (int k = 1; k <= last; ++k) room[static_cast<size_t>(k)] = scoreAt(k) - scoreAt(k - 1);

  std::vector<const SummaryBatsman*> atTheEnd;  // not out, in batting order
  for (const SummaryBatsman* b : copies)
    if (b->rfDismissal == Dismissal::None) atTheEnd.push_back(b);

  auto pairOf = [&](int k) -> std::pair<int, int> {
    if (k < last) return {falls[static_cast<size_t>(k - 1)]->rfTeamPlayer, falls[static_cast<size_t>(k - 1)]->rfNotOutBatter};
    return {atTheEnd.empty() ? 0 : atTheEnd[0]->rfTeamPlayer, atTheEnd.size() > 1 ? atTheEnd[1]->rfTeamPlayer : 0};
  };
  int firstWrong = last + 1;  // the first stand found not to add up
  // Only two batsmen can be in at the end; any other left retired.
  const bool crowded = atTheEnd.size() > 2;

  // Falls up to a time: at or before it (`atOrBefore`), or strictly before it.
  auto fallsBy = [&](TDateTime t, bool atOrBefore) {
    int n = 0;
    for (const SummaryBatsman* f : falls)
      if (f->timeOut && (atOrBefore ? *f->timeOut <= t : *f->timeOut < t)) ++n;
    return n;
  };

  // What each batsman's score tells of the stands: at each wicket where he was in (out, or the
  // batsman at the other end) his score is known; between two such wickets his runs were made in
  // the stands between them. A batsman in at both ends of a stand made its runs in it; one absent
  // at a wicket between (retired and back again) made them in any stand of that stretch.
  struct Span {
    int rfTeamPlayer = 0;
    int runs = 0;
    int lo = 0, hi = 0;  // the stands they were made in
  };
  std::vector<Span> spans;
  for (const SummaryBatsman* b : copies) {
    std::vector<std::pair<int, int>> known;  // (stand, his score at its end)
    for (int k = 1; k < last; ++k) {
      const SummaryBatsman* f = falls[static_cast<size_t>(k - 1)];
      if (f == b) known.push_back({k, b->runs});
      else if (f->rfNotOutBatter == b->rfTeamPlayer) known.push_back({k, f->notOutRuns});
    }
    // He came in after the wickets that fell before his time in (his first stand at the latest).
    int entry = fallsBy(*b->timeIn, true) + 1;
    if (!b->out()) {
      int leftIn = last;  // not out: in the unbroken stand
      if (b->rfDismissal != Dismissal::None) {
        // Retired: in the stand after the last wicket he saw; never having seen one, in the stand
        // his time out falls in.
        leftIn = !known.empty() ? known.back().first + 1 : (b->timeOut ? fallsBy(*b->timeOut, false) + 1 : last);
        if (known.empty()) {
          const int lo = std::min(entry, leftIn);
          leftIn = std::max(entry, leftIn);
          entry = lo;
        }
      }
      known.push_back({leftIn, b->runs});
    }
    int from = std::min(entry, known.front().first), before = 0;
    for (const auto& [k, score] : known) {
      if (score < before) firstWrong = std::min(firstWrong, k);
      spans.push_back({b->rfTeamPlayer, std::max(0, score - before), from, k});
      from = k + 1;
      before = score;
    }
  }

  // Give each stand's room to the runs that must be made soonest; runs that cannot be placed
  // before their last stand ends mean a stand of negative extras, as does a score lower at a
  // later wicket. The first such stand is the one reported; the stands are placed to the end
  // all the same.
  std::stable_sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.hi < b.hi; });
  std::vector<QHash<int, int>> made(static_cast<size_t>(last) + 1);  // runs per batsman per stand
  for (int k = 1; k <= last; ++k) {
    int& left = room[static_cast<size_t>(k)];
    for (Span& s : spans) {
      if (s.lo > k || s.hi < k || s.runs == 0) continue;
      const int take = std::min(s.runs, std::max(0, left));
      s.runs -= take;
      left -= take;
      made[static_cast<size_t>(k)][s.rfTeamPlayer] += take;
      if (s.hi == k && s.runs > 0) firstWrong = std::min(firstWrong, k);
    }
  }

  SummaryStands stands;
  stands.wrongStand = crowded ? last : firstWrong <= last ? firstWrong : 0;
  for (int k = 1; k <= last; ++k) {
    const auto [first, second] = pairOf(k);
    SummaryPartnership p;
    p.wicket = k;
    p.rfFirstPartner = first;
    p.rfSecondPartner = second;
    p.firstRuns = made[static_cast<size_t>(k)].value(first);
    p.secondRuns = second ? made[static_cast<size_t>(k)].value(second) : 0;
    p.totalRuns = scoreAt(k) - scoreAt(k - 1);
    p.extras = room[static_cast<size_t>(k)];
    stands.partnerships.push_back(p);
  }
  return stands;
}

// ---- Rows -----------------------------------------------------------------------------------

namespace {
std::optional<TDateTime> timeOf(const Value& v) {
  if (v.isNull() || v.asDateTime() <= 0) return std::nullopt;
  return v.asDateTime();
}
Value keyValue(int k) { return k ? Value(k) : Value(); }
Value timeValue(const std::optional<TDateTime>& t) { return t ? Value::dateTime(*t) : Value(); }
}  // namespace

SummaryBatsman ReadBatsman(const Query& q, int row) {
  auto f = [&](const char* c) { return q.fieldAt(row, QString::fromLatin1(c)); };
  SummaryBatsman b;
  b.rfTeamPlayer = f("rfTeamPlayer").asInt();
  b.name = f("Batter").asString();
  b.timeIn = timeOf(f("dtTimeIn_Summary"));
  b.timeOut = timeOf(f("dtTimeOut_Summary"));
  b.runs = f("inRunsScored").asInt();
  b.balls = f("inBallsFaced").asInt();
  b.fours = f("in4").asInt();
  b.sixes = f("in6").asInt();
  b.rfDismissal = f("rfDismissal").asInt();
  b.rfBowler = f("rfTeamPlayer_Bowler").asInt();
  b.rfFielder = f("rfTeamPlayer_Fielder").asInt();
  b.wicketNo = f("inWicketNo").asInt();
  b.fow = f("inFOW").asInt();
  b.rfNotOutBatter = f("rfTeamPlayer_NotOut_Batter").asInt();
  b.notOutRuns = f("inRunsScored_NotOut_Batter").asInt();
  return b;
}

void WriteBatsman(Dataset& ds, const SummaryBatsman& b) {
  // Figures of a batsman who did not bat stay empty.
  auto number = [&](int v) { return b.batted() || v ? Value(v) : Value(); };
  ds.setField(QStringLiteral("dtTimeIn_Summary"), timeValue(b.timeIn));
  ds.setField(QStringLiteral("dtTimeOut_Summary"), timeValue(b.timeOut));
  ds.setField(QStringLiteral("inRunsScored"), number(b.runs));
  ds.setField(QStringLiteral("inBallsFaced"), number(b.balls));
  ds.setField(QStringLiteral("in4"), number(b.fours));
  ds.setField(QStringLiteral("in6"), number(b.sixes));
  ds.setField(QStringLiteral("rfDismissal"), keyValue(b.rfDismissal));
  ds.setField(QStringLiteral("rfTeamPlayer_Bowler"), keyValue(b.rfBowler));
  ds.setField(QStringLiteral("rfTeamPlayer_Fielder"), keyValue(b.rfFielder));
  ds.setField(QStringLiteral("inWicketNo"), keyValue(b.wicketNo));
  ds.setField(QStringLiteral("inFOW"), b.rfDismissal ? Value(b.fow) : Value());
  ds.setField(QStringLiteral("rfTeamPlayer_NotOut_Batter"), keyValue(b.rfNotOutBatter));
  ds.setField(QStringLiteral("inRunsScored_NotOut_Batter"), b.rfNotOutBatter ? Value(b.notOutRuns) : Value());
}

SummaryBowler ReadBowler(const Query& q, int row) {
  auto f = [&](const char* c) { return q.fieldAt(row, QString::fromLatin1(c)); };
  SummaryBowler b;
  b.rfTeamPlayer = f("rfTeamPlayer").asInt();
  b.name = f("Bowler").asString();
  if (!f("ftOvers").isNull()) b.overs = f("ftOvers").asDouble();
  b.maidens = f("inMaidens").asInt();
  b.wides = f("inWides").asInt();
  b.noBalls = f("inNoBalls").asInt();
  b.runs = f("inRuns").asInt();
  return b;
}

void WriteBowler(Dataset& ds, const SummaryBowler& b) {
  const bool bowled = b.overs.has_value();
  auto number = [&](int v) { return bowled || v ? Value(v) : Value(); };
  ds.setField(QStringLiteral("ftOvers"), bowled ? Value(*b.overs) : Value());
  ds.setField(QStringLiteral("inMaidens"), number(b.maidens));
  ds.setField(QStringLiteral("inWides"), number(b.wides));
  ds.setField(QStringLiteral("inNoBalls"), number(b.noBalls));
  ds.setField(QStringLiteral("inRuns"), number(b.runs));
}

UpdateSql BattersUpdate() {
  UpdateSql u;
  u.modifySql = QStringLiteral(
      "update TEAMPLAYER set dtTimeIn_Summary = :dtTimeIn_Summary, dtTimeOut_Summary = :dtTimeOut_Summary, "
      "inRunsScored = :inRunsScored, inBallsFaced = :inBallsFaced, in4 = :in4, in6 = :in6, rfDismissal = :rfDismissal, "
      "rfTeamPlayer_Bowler = :rfTeamPlayer_Bowler, rfTeamPlayer_Fielder = :rfTeamPlayer_Fielder, inWicketNo = :inWicketNo, "
      "inFOW = :inFOW, rfTeamPlayer_NotOut_Batter = :rfTeamPlayer_NotOut_Batter, "
      "inRunsScored_NotOut_Batter = :inRunsScored_NotOut_Batter where rfTeamPlayer = :OLD_rfTeamPlayer");
  return u;
}

UpdateSql BowlersUpdate() {
  UpdateSql u;
  u.modifySql = QStringLiteral(
      "update TEAMPLAYER set ftOvers = :ftOvers, inMaidens = :inMaidens, inWides = :inWides, inNoBalls = :inNoBalls, "
      "inRuns = :inRuns where rfTeamPlayer = :OLD_rfTeamPlayer");
  return u;
}

}  // namespace summary
}  // namespace th
