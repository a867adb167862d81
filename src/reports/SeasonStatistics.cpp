#include "reports/SeasonStatistics.h"

#include <QHash>
#include <QSet>

#include <algorithm>

#include "scoring/Notation.h"

namespace th {

QString figureText(double value) {
  if (value == Sentinel::NoInnings || value == Sentinel::NoOutAverage || value == Sentinel::NoWicketAverage)
    return QStringLiteral("-  ");
  return QString::number(value, 'f', 2);
}

QString BattingSeasonRow::topScoreText() const {
  if (highScore < 0) return QStringLiteral("-  ");
  return QString::number(highScore) + (highScoreNotOut ? QStringLiteral("*") : QString());
}

QString BowlingSeasonRow::oversText() const { return oversDecimalText(balls); }

QString BowlingSeasonRow::bestText(bool australian) const {
  if (bestRuns < 0) return QString();
  return scoreSlashText(bestRuns, bestWickets, australian);
}

namespace {

// The club's side of the innings: its batting side when `batting`, else its bowling side.
bool clubSide(const InningsFigures& f, int rfClub, bool batting) {
  return (batting ? f.battingClub : f.bowlingClub) == rfClub;
}

// Players of the club's sides (batting or bowling) with the number of matches each played.
template <typename Row>
std::vector<Row> sidePlayers(const std::vector<InningsFigures>& innings, int rfClub, bool batting, QHash<int, size_t>& at) {
  std::vector<Row> rows;
  QHash<int, QSet<int>> matches;
  for (const InningsFigures& f : innings) {
    if (!clubSide(f, rfClub, batting)) continue;
    for (const InningsPlayer& p : f.players) {
      if (p.batting != batting) continue;
      if (!at.contains(p.rfPlayer)) {
        at.insert(p.rfPlayer, rows.size());
        Row r;
        r.rfPlayer = p.rfPlayer;
        r.name = p.name;
        rows.push_back(r);
      }
      matches[p.rfPlayer].insert(f.rfMatch);
    }
  }
  for (Row& r : rows) r.matches = static_cast<int>(matches.value(r.rfPlayer).size());
  return rows;
}

}  // namespace

std::vector<BattingSeasonRow> BattingSeason(const std::vector<InningsFigures>& innings, int rfClub, BattingOrder order) {
  QHash<int, size_t> at;
  std::vector<BattingSeasonRow> rows = sidePlayers<BattingSeasonRow>(innings, rfClub, true, at);
  for (const InningsFigures& f : innings) {
    if (clubSide(f, rfClub, true)) {
      for (const InningsBatter& b : f.batters) {
        auto it = at.find(b.rfPlayer);
        if (it == at.end()) continue;
        BattingSeasonRow& r = rows[*it];
        ++r.innings;
        r.runs += b.runs;
        r.balls += b.balls;
        r.fours += b.fours;
        r.sixes += b.sixes;
        if (b.out()) ++r.outs;
        if (b.runs >= 100)
          ++r.hundreds;
        else if (b.runs >= 50)
          ++r.fifties;
        // An equal later score does not replace an earlier one.
        if (r.highScore < b.runs) {
          r.highScore = b.runs;
          r.highScoreNotOut = !b.out();
        }
      }
    }
    if (clubSide(f, rfClub, false)) {
      auto field = [&](const QHash<int, int>& counts, int BattingSeasonRow::*member) {
        for (auto c = counts.begin(); c != counts.end(); ++c) {
          const InningsPlayer* p = f.player(c.key());
          if (!p) continue;
          auto it = at.find(p->rfPlayer);
          if (it != at.end()) rows[*it].*member += c.value();
        }
      };
      field(f.catches, &BattingSeasonRow::catches);
      field(f.stumpings, &BattingSeasonRow::stumpings);
    }
  }
  for (BattingSeasonRow& r : rows) {
    r.notOuts = r.innings - r.outs;
    r.strikeRate = r.balls > 0 ? r.runs * 100.0 / r.balls : (r.innings > 0 ? Sentinel::NoBallFaced : Sentinel::NoInnings);
    if (r.outs > 0)
      r.average = static_cast<double>(r.runs) / r.outs;
    else
      r.average = r.innings > 0 ? Sentinel::NoOutAverage : Sentinel::NoInnings;
  }
  std::stable_sort(rows.begin(), rows.end(), [order](const BattingSeasonRow& a, const BattingSeasonRow& b) {
    return order == BattingOrder::Average ? a.average > b.average : a.runs > b.runs;
  });
  return rows;
}

std::vector<BowlingSeasonRow> BowlingSeason(const std::vector<InningsFigures>& innings, int rfClub, BowlingOrder order) {
  QHash<int, size_t> at;
  std::vector<BowlingSeasonRow> rows = sidePlayers<BowlingSeasonRow>(innings, rfClub, false, at);
  for (const InningsFigures& f : innings) {
    if (!clubSide(f, rfClub, false)) continue;
    for (const InningsBowler& b : f.bowlers) {
      auto it = at.find(b.rfPlayer);
      if (it == at.end()) continue;
      BowlingSeasonRow& r = rows[*it];
      r.balls += b.balls();
      r.maidens += b.maidens;
      r.runs += b.runs;
      r.wickets += b.wickets;
      for (int k = 0; k < bwCount; ++k) r.kinds[k] += b.kinds[k];
      r.wides += b.wides;
      r.noBalls += b.noBalls;
      if (b.wickets >= 5) ++r.fiveWickets;
      if (r.bestRuns < 0 || b.wickets > r.bestWickets || (b.wickets == r.bestWickets && b.runs < r.bestRuns)) {
        r.bestWickets = b.wickets;
        r.bestRuns = b.runs;
      }
    }
  }
  std::vector<BowlingSeasonRow> kept;
  for (BowlingSeasonRow& r : rows) {
    if (r.balls == 0 && r.runs == 0) continue;  // never bowled
    if (r.wickets > 0) {
      r.strikeRate = static_cast<double>(r.balls) / r.wickets;
      r.average = static_cast<double>(r.runs) / r.wickets;
    }
    if (r.balls > 0) r.economy = r.runs * 6.0 / r.balls;
    kept.push_back(r);
  }
  std::stable_sort(kept.begin(), kept.end(), [order](const BowlingSeasonRow& a, const BowlingSeasonRow& b) {
    return order == BowlingOrder::Average ? a.average < b.average : a.wickets > b.wickets;
  });
  return kept;
}

std::vector<PartnershipRow> PartnershipsSeason(const std::vector<InningsFigures>& innings, int rfClub) {
  std::vector<PartnershipRow> rows;
  for (const InningsFigures& f : innings) {
    if (!clubSide(f, rfClub, true)) continue;
    for (const Partnership& p : f.partnerships) {
      PartnershipRow r;
      r.rfInnings = f.rfInnings;
      r.inInnings = f.inInnings;
      r.wicket = p.wicket;
      r.matchDetails = f.season + QStringLiteral(" - ") + f.matchText();
      const InningsPlayer* a = f.player(p.rfTeamPlayer_First);
      const InningsPlayer* b = f.player(p.rfTeamPlayer_Second);
      r.rfPlayer_First = a ? a->rfPlayer : 0;
      r.rfPlayer_Second = b ? b->rfPlayer : 0;
      r.first = a ? a->name : QString();
      r.second = b ? b->name : QString();
      r.firstRuns = p.firstRuns;
      r.secondRuns = p.secondRuns;
      r.extras = p.extras;
      r.total = p.total();
      rows.push_back(r);
    }
  }
  std::stable_sort(rows.begin(), rows.end(), [](const PartnershipRow& a, const PartnershipRow& b) { return a.total > b.total; });
  return rows;
}

}  // namespace th
