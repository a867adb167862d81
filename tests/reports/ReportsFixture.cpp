#include "ReportsFixture.h"

#include <QDateTime>
#include <map>

namespace th::test {

namespace {

QString quoted(const QString& s) { return QLatin1Char('\'') + QString(s).replace(u'\'', QStringLiteral("''")) + QLatin1Char('\''); }

int teamPlayerOf(TestDb& db, int innings, const QString& name) {
  if (name.isEmpty()) return 0;
  return db.scalar(QStringLiteral("select first 1 TP.rfTeamPlayer from TeamPlayer TP join Player P on P.rfPlayer = TP.rfPlayer "
                                  "where TP.rfInnings = %1 and P.txFirstName || ' ' || P.txLastName = %2")
                       .arg(innings)
                       .arg(quoted(name)))
      .asInt();
}

QString key(int k) { return k > 0 ? QString::number(k) : QStringLiteral("null"); }

}  // namespace

void makeSummary(TestDb& db, const CardInnings& inn, bool draft) {
  const int i = inn.innings;
  // The times the scorer writes on the card: a minute a delivery from 10 am, each batsman in at
  // his first delivery and out (or retired) after the one he left on.
  std::map<int, int> cameIn, left;
  {
    Query rows(db.conn(), QStringLiteral("select B.rfTeamPlayer_Batter, B.rfTeamPlayer_NotOutBatter, B.rfDismissal, "
                                         "B.blNonStrikerOut from Ball B join Over O on O.rfOver = B.rfOver "
                                         "where O.rfInnings = %1 order by O.inOver, B.inBallNo").arg(i));
    rows.open();
    for (int r = 0; r < rows.recordCount(); ++r) {
      const int batter = rows.fieldAt(r, "rfTeamPlayer_Batter").asInt();
      const int other = rows.fieldAt(r, "rfTeamPlayer_NotOutBatter").asInt();
      cameIn.emplace(batter, r);
      cameIn.emplace(other, r);
      if (rows.fieldAt(r, "rfDismissal").asInt() > 0) left[rows.fieldAt(r, "blNonStrikerOut").asFlag() ? other : batter] = r + 1;
    }
  }
  auto at = [](int minute) {
    return QLatin1Char('\'') + QDateTime(QDate(2007, 4, 28), QTime(10, 0)).addSecs(60 * minute).toString("yyyy-MM-dd hh:mm") +
           QLatin1Char('\'');
  };
  db.exec(QStringLiteral("delete from InningsEvent where rfBall in (select B.rfBall from Ball B join Over O on O.rfOver = B.rfOver "
                         "where O.rfInnings = %1)").arg(i));
  db.exec(QStringLiteral("delete from InningsBallEvent where rfInnings = %1").arg(i));
  db.exec(QStringLiteral("delete from Ball where rfOver in (select rfOver from Over where rfInnings = %1)").arg(i));
  db.exec(QStringLiteral("delete from Over where rfInnings = %1").arg(i));
  db.exec(QStringLiteral("update Innings set blSummary = 1, blDraft = %2, inByes = %3, inLegByes = %4, inWides = %5, "
                         "inNoBalls = %6, inPenalties = %7 where rfInnings = %1")
              .arg(i)
              .arg(draft ? 1 : 0)
              .arg(inn.extras.byes)
              .arg(inn.extras.legByes)
              .arg(inn.extras.wides)
              .arg(inn.extras.noBalls)
              .arg(inn.extras.penalties));
  for (const CardBatter& b : inn.batters) {
    if (!b.batted) continue;
    int wicketNo = 0, fow = 0, partner = 0, partnerRuns = 0;
    for (const CardWicket& w : inn.fallOfWickets) {
      if (w.batter != b.name) continue;
      wicketNo = w.wicket;
      fow = w.score;
      partner = teamPlayerOf(db, i, w.partner);
      partnerRuns = w.partnerRuns;
    }
    db.exec(QStringLiteral("update TeamPlayer set dtTimeIn_Summary = %13, dtTimeOut_Summary = %14, inRunsScored = %2, "
                           "inBallsFaced = %3, in4 = %4, in6 = %5, rfDismissal = %6, rfTeamPlayer_Bowler = %7, "
                           "rfTeamPlayer_Fielder = %8, inWicketNo = %9, inFOW = %10, rfTeamPlayer_NotOut_Batter = %11, "
                           "inRunsScored_NotOut_Batter = %12 where rfTeamPlayer = %1")
                .arg(b.teamPlayer)
                .arg(b.runs)
                .arg(b.balls)
                .arg(b.fours)
                .arg(b.sixes)
                .arg(key(b.dismissal))
                .arg(key(teamPlayerOf(db, i, b.bowler)))
                .arg(key(teamPlayerOf(db, i, b.fielder)))
                .arg(key(wicketNo))
                .arg(key(fow))
                .arg(key(partner))
                .arg(partner ? QString::number(partnerRuns) : QStringLiteral("null"))
                .arg(at(cameIn.count(b.teamPlayer) ? cameIn[b.teamPlayer] : 0))
                .arg(b.dismissal && left.count(b.teamPlayer) ? at(left[b.teamPlayer]) : QStringLiteral("null")));
  }
  for (const CardBowler& b : inn.bowlers) {
    const int balls = b.totalBalls();
    db.exec(QStringLiteral("update TeamPlayer set ftOvers = %2, inMaidens = %3, inRuns = %4, inWides = %5, inNoBalls = %6 "
                           "where rfTeamPlayer = %1")
                .arg(b.teamPlayer)
                .arg(QStringLiteral("%1.%2").arg(balls / 6).arg(balls % 6))
                .arg(b.maidens)
                .arg(b.runs)
                .arg(b.wides)
                .arg(b.noBalls));
  }
  db.conn().commitRetaining();
}

int clubKey(TestDb& db, const QString& name) {
  return db.scalar(QStringLiteral("select rfClub from Club where txDescription = %1").arg(quoted(name))).asInt();
}

int playerKey(TestDb& db, const QString& firstName, const QString& lastName) {
  return db.scalar(QStringLiteral("select rfPlayer from Player where txFirstName = %1 and txLastName = %2")
                       .arg(quoted(firstName), quoted(lastName)))
      .asInt();
}

}  // namespace th::test
