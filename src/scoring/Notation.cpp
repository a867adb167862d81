#include "scoring/Notation.h"

#include <cmath>

namespace th {

QString scoreSlashText(int runs, int wickets, bool australian) {
  return australian ? QStringLiteral("%1/%2").arg(wickets).arg(runs) : QStringLiteral("%1/%2").arg(runs).arg(wickets);
}

QString scoreForText(int runs, int wickets, bool australian) {
  return australian ? QStringLiteral("%1 for %2").arg(wickets).arg(runs)
                    : QStringLiteral("%1 for %2").arg(runs).arg(wickets);
}

QString figuresText(int wickets, int runs, bool australian) {
  // Built by hand: the scorecard writes it for every row of an innings.
  return QString::number(australian ? wickets : runs) + u'-' + QString::number(australian ? runs : wickets);
}

bool allOut(int wickets, int inMaxPlayer) { return wickets >= inMaxPlayer - 1; }

QString totalWicketsText(int wickets, int inMaxPlayer, bool australian) {
  if (allOut(wickets, inMaxPlayer)) return QStringLiteral(" All Out ");
  if (australian) return wickets == 0 ? QStringLiteral(" None for ") : QStringLiteral("%1 for").arg(wickets);
  return QStringLiteral("For %1 wickets").arg(wickets);
}

QString fallOfWicketHeading(int wicket, bool australian) {
  return australian ? QStringLiteral("%1 for").arg(wicket) : QStringLiteral("for %1").arg(wicket);
}

QString firstFiguresHeading(bool australian) { return australian ? QStringLiteral("WKTS") : QStringLiteral("RUNS"); }

QString secondFiguresHeading(bool australian) { return australian ? QStringLiteral("RUNS") : QStringLiteral("WKTS"); }

QString oversText(int balls) {
  const int overs = balls / 6;
  const int rest = balls % 6;
  return rest == 0 ? QString::number(overs) : QStringLiteral("%1.%2").arg(overs).arg(rest);
}

QString oversDecimalText(int balls) { return QStringLiteral("%1.%2").arg(balls / 6).arg(balls % 6); }

int ballsOfOvers(double overs) {
  const double whole = std::trunc(overs);
  return static_cast<int>(whole) * 6 + static_cast<int>(std::nearbyint((overs - whole) * 10.0));
}

}  // namespace th
