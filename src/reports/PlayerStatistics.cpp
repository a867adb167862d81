#include "reports/PlayerStatistics.h"

#include <algorithm>
#include <tuple>

#include "data/dmCricket.h"

namespace th {

int runsRangeOf(int runs) {
  if (runs == 0) return rr0;
  if (runs >= 1 && runs <= 9) return rr1to9;
  if (runs >= 10 && runs <= 39) return rr10to39;
  if (runs >= 40 && runs <= 49) return rr40to49;
  if (runs >= 50 && runs <= 89) return rr50to89;
  if (runs >= 90 && runs <= 99) return rr90to99;
  if (runs >= 100 && runs <= 149) return rr100to149;
  return rrOther;
}

QString runsRangeText(int range) {
  static const char* const texts[rrCount] = {"[0]", "[1-9]", "[10-39]", "[40-49]", "[50-89]", "[90-99]", "[100-149]", "[Other]"};
  return range >= 0 && range < rrCount ? QString::fromLatin1(texts[range]) : QString();
}

DismissalTexts ReadDismissalTexts(TdfmCricket& dm, bool brief) {
  DismissalTexts t;
  Query q(dm.dbCricket, QStringLiteral("select rfDismissal, txDescription, txBrief from Dismissal"));
  q.open();
  for (int r = 0; r < q.recordCount(); ++r)
    t.insert(q.fieldAt(r, QStringLiteral("RFDISMISSAL")).asInt(),
             q.fieldAt(r, brief ? QStringLiteral("TXBRIEF") : QStringLiteral("TXDESCRIPTION")).asString());
  return t;
}

QImage PlayerPicture(TdfmCricket& dm, int rfPlayer) {
  Query q(dm.dbCricket, QStringLiteral("select rfPlayer, biPicture from Player where rfPlayer = :rfPlayer"));
  q.setParam(QStringLiteral("rfPlayer"), Value(rfPlayer));
  q.open();
  if (q.isEmpty()) return {};
  return QImage::fromData(q.field(QStringLiteral("biPicture")).asBlob());
}

namespace {

PlayerInningsKey keyOf(const InningsFigures& f, bool batting) {
  PlayerInningsKey k;
  k.rfInnings = f.rfInnings;
  k.rfMatch = f.rfMatch;
  k.inInnings = f.inInnings;
  k.season = f.season;
  k.grade = f.grade;
  k.club = batting ? f.battingClubName : f.bowlingClubName;
  k.match = f.matchText();
  k.startDate = f.startDate;
  return k;
}

// Seasons and grades in the alphabetical order of their descriptions, then matches by date.
bool keyBefore(const PlayerInningsKey& a, const PlayerInningsKey& b) {
  return std::tie(a.season, a.grade, a.club, a.startDate, a.rfMatch, a.inInnings) <
         std::tie(b.season, b.grade, b.club, b.startDate, b.rfMatch, b.inInnings);
}

template <typename Row>
std::vector<PlayerGroup> groupsOf(const std::vector<Row>& rows) {
  std::vector<PlayerGroup> groups;
  for (size_t i = 0; i < rows.size(); ++i) {
    const PlayerInningsKey& k = rows[i].key;
    if (groups.empty() || groups.back().season != k.season || groups.back().grade != k.grade || groups.back().club != k.club) {
      PlayerGroup g;
      g.season = k.season;
      g.grade = k.grade;
      g.club = k.club;
      g.first = i;
      groups.push_back(g);
    }
    groups.back().last = i + 1;
    ++groups.back().innings;
  }
  return groups;
}

}  // namespace

PlayerBatting PlayerBattingStats(const std::vector<InningsFigures>& innings, int rfPlayer, const DismissalTexts& texts) {
  PlayerBatting out;
  for (const InningsFigures& f : innings) {
    for (const InningsBatter& b : f.batters) {
      if (b.rfPlayer != rfPlayer) continue;
      PlayerBattingInnings r;
      r.key = keyOf(f, true);
      r.runs = b.runs;
      r.balls = b.balls;
      r.fours = b.fours;
      r.sixes = b.sixes;
      r.dismissal = b.dismissal;
      r.dismissed = b.out();
      r.dismissalText = b.dismissal == 0 ? QStringLiteral("Not Out") : texts.value(b.dismissal);
      r.strikeRate = b.balls > 0 ? b.runs * 100.0 / b.balls : -1;
      out.rows.push_back(r);
    }
  }
  std::stable_sort(out.rows.begin(), out.rows.end(),
                   [](const PlayerBattingInnings& a, const PlayerBattingInnings& b) { return keyBefore(a.key, b.key); });
  int runs = 0, outs = 0;
  for (const PlayerBattingInnings& r : out.rows) {
    ++out.ranges[runsRangeOf(r.runs)];
    if (r.dismissal >= 0 && r.dismissal <= 13) ++out.dismissals[r.dismissal];
    runs += r.runs;
    if (r.dismissed) ++outs;
    out.runningAverage.push_back(outs > 0 ? static_cast<double>(runs) / outs : -1);
  }
  out.groups = groupsOf(out.rows);
  for (PlayerGroup& g : out.groups) {
    for (size_t i = g.first; i < g.last; ++i) {
      const PlayerBattingInnings& r = out.rows[i];
      g.runs += r.runs;
      g.balls += r.balls;
      g.fours += r.fours;
      g.sixes += r.sixes;
      if (r.dismissed) ++g.dismissals;
    }
    g.battingAverage = g.dismissals > 0 ? static_cast<double>(g.runs) / g.dismissals : -1;
    g.battingStrikeRate = g.balls > 0 ? g.runs * 100.0 / g.balls : -1;
  }
  return out;
}

PlayerBowling PlayerBowlingStats(const std::vector<InningsFigures>& innings, int rfPlayer) {
  PlayerBowling out;
  for (const InningsFigures& f : innings) {
    for (const InningsBowler& b : f.bowlers) {
      if (b.rfPlayer != rfPlayer) continue;
      PlayerBowlingInnings r;
      r.key = keyOf(f, false);
      r.balls = b.balls();
      r.maidens = b.maidens;
      r.wides = b.wides;
      r.noBalls = b.noBalls;
      r.runs = b.runs;
      r.wickets = b.wickets;
      std::copy(std::begin(b.kinds), std::end(b.kinds), std::begin(r.kinds));
      if (r.wickets > 0) {
        r.strikeRate = static_cast<double>(r.balls) / r.wickets;
        r.average = static_cast<double>(r.runs) / r.wickets;
      }
      if (r.balls > 0) r.economy = r.runs * 6.0 / r.balls;
      out.rows.push_back(r);
    }
  }
  std::stable_sort(out.rows.begin(), out.rows.end(),
                   [](const PlayerBowlingInnings& a, const PlayerBowlingInnings& b) { return keyBefore(a.key, b.key); });
  for (const PlayerBowlingInnings& r : out.rows) {
    ++out.wicketCounts[std::min(r.wickets, 7)];
    for (int k = 0; k < bwCount; ++k) out.kinds[k] += r.kinds[k];
  }
  out.groups = groupsOf(out.rows);
  for (PlayerGroup& g : out.groups) {
    for (size_t i = g.first; i < g.last; ++i) {
      const PlayerBowlingInnings& r = out.rows[i];
      g.bowlingBalls += r.balls;
      g.maidens += r.maidens;
      g.wides += r.wides;
      g.noBalls += r.noBalls;
      g.bowlingRuns += r.runs;
      g.wickets += r.wickets;
      for (int k = 0; k < bwCount; ++k) g.kinds[k] += r.kinds[k];
    }
    if (g.wickets > 0) {
      g.bowlingStrikeRate = static_cast<double>(g.bowlingBalls) / g.wickets;
      g.bowlingAverage = static_cast<double>(g.bowlingRuns) / g.wickets;
    }
    if (g.bowlingBalls > 0) g.economy = g.bowlingRuns * 6.0 / g.bowlingBalls;
  }
  return out;
}

}  // namespace th
