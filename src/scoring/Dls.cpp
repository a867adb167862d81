#include "scoring/Dls.h"

#include "scoring/Notation.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <array>
#include <stdexcept>

namespace th {

namespace {

constexpr int kRows = 51;  // 0 to 50 overs left
using Table = std::array<std::array<int, 10>, kRows>;

// The published table, shipped as it was issued (a CSV in the core's resources).
const Table& ResourcesTable() {
  static const Table table = [] {
    Table t{};
    QFile f(QStringLiteral(":/scoring/dls/standard-edition-2002.csv"));
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("the DLS resources table is missing");
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    int filled = 0;
    for (const QString& line : lines) {
      const QStringList cells = line.trimmed().split(u',');
      bool ok = false;
      const int overs = cells.value(0).toInt(&ok);
      if (!ok || cells.size() != 11 || overs < 0 || overs >= kRows) continue;  // the heading
      for (int w = 0; w < 10; ++w) t[overs][w] = qRound(cells[w + 1].toDouble() * 10);
      ++filled;
    }
    if (filled != kRows) throw std::runtime_error("the DLS resources table is incomplete");
    return t;
  }();
  return table;
}

// Resources lost by a stoppage: those at the stoppage less those on resumption, same wickets.
int LossOf(const DlsStoppage& s, int lengthBefore) {
  return DlsResourcesTenths(lengthBefore - s.ballsBowled, s.wickets) -
         DlsResourcesTenths(s.newBalls - s.ballsBowled, s.wickets);
}

std::vector<DlsStoppage> StoppagesOf(const DlsMatch& m, int innings) {
  std::vector<DlsStoppage> out;
  for (const DlsStoppage& s : m.stoppages)
    if (s.innings == innings) out.push_back(s);
  std::stable_sort(out.begin(), out.end(),
                   [](const DlsStoppage& a, const DlsStoppage& b) { return a.ballsBowled < b.ballsBowled; });
  return out;
}

int Team1Start(const DlsMatch& m) { return m.team1Balls > 0 ? m.team1Balls : m.overs * 6; }

int Team1Final(const DlsMatch& m) {
  int length = Team1Start(m);
  for (const DlsStoppage& s : StoppagesOf(m, 1)) length = s.newBalls;
  return length;
}

int Team2Start(const DlsMatch& m) { return m.team2Balls > 0 ? m.team2Balls : Team1Final(m); }

// An innings' resources from its starting length, less every stoppage up to `upTo` balls
// (all of them when negative); `length` receives the length in force afterwards.
int ResourcesOf(const DlsMatch& m, int innings, int start, int upTo, int* length) {
  int r = DlsResourcesTenths(start, 0);
  int current = start;
  for (const DlsStoppage& s : StoppagesOf(m, innings)) {
    if (upTo >= 0 && s.ballsBowled > upTo) break;
    r -= LossOf(s, current);
    current = s.newBalls;
  }
  if (length) *length = current;
  return r;
}

int ParOf(int score, int r1, int r2, int g50) {
  if (r1 <= 0) return 0;
  if (r2 < r1) return static_cast<int>(static_cast<long long>(score) * r2 / r1);
  return static_cast<int>((static_cast<long long>(score) * 1000 + static_cast<long long>(r2 - r1) * g50) / 1000);
}

}  // namespace

int DlsResourcesTenths(int ballsLeft, int wickets) {
  if (wickets >= 10 || ballsLeft <= 0) return 0;
  wickets = std::max(wickets, 0);
  ballsLeft = std::min(ballsLeft, (kRows - 1) * 6);
  const Table& t = ResourcesTable();
  const int overs = ballsLeft / 6, balls = ballsLeft % 6;
  if (balls == 0) return t[overs][wickets];
  // Linear between the whole overs, rounded half up to a tenth: (6a + b(c - a)) / 6.
  const int sixths = 6 * t[overs][wickets] + balls * (t[overs + 1][wickets] - t[overs][wickets]);
  return (sixths + 3) / 6;
}

QString DlsCheck(const DlsMatch& m) {
  if (m.overs < 1 || m.overs > 50) return QStringLiteral("The overs a side must be between 1 and 50");
  if (m.team1Score < 0) return QStringLiteral("Team 1's score cannot be negative");
  if (m.g50 < 1) return QStringLiteral("G50 must be a positive score");
  if (m.team1Balls < 0 || m.team1Balls > m.overs * 6)
    return QStringLiteral("Team 1's overs cannot be more than the overs a side");
  if (m.team2Balls < 0 || m.team2Balls > m.overs * 6)
    return QStringLiteral("Team 2's overs cannot be more than the overs a side");
  for (int innings = 1; innings <= 2; ++innings) {
    int length = innings == 1 ? Team1Start(m) : Team2Start(m);
    int lastBowled = -1, lastWickets = 0;
    for (const DlsStoppage& s : StoppagesOf(m, innings)) {
      if (s.ballsBowled > length)
        return QStringLiteral("A stoppage in innings %1 comes after the end of its overs").arg(innings);
      if (s.wickets < 0 || s.wickets > 9)
        return QStringLiteral("A stoppage must have between 0 and 9 wickets down");
      if (s.ballsBowled == lastBowled)
        return QStringLiteral("Two stoppages in innings %1 come at the same ball").arg(innings);
      if (s.wickets < lastWickets)
        return QStringLiteral("A later stoppage in innings %1 has fewer wickets down").arg(innings);
      if (s.newBalls < s.ballsBowled)
        return QStringLiteral("A stoppage's revised overs are fewer than the overs already bowled");
      if (s.newBalls > length) return QStringLiteral("A stoppage cannot give an innings more overs than it had");
      length = s.newBalls;
      lastBowled = s.ballsBowled;
      lastWickets = s.wickets;
    }
  }
  for (const DlsStoppage& s : m.stoppages)
    if (s.innings != 1 && s.innings != 2) return QStringLiteral("A stoppage must be in innings 1 or 2");
  return {};
}

DlsResult DlsCompute(const DlsMatch& m) {
  DlsResult r;
  r.r1 = ResourcesOf(m, 1, Team1Start(m), -1, nullptr);
  r.r2 = ResourcesOf(m, 2, Team2Start(m), -1, &r.team2Balls);
  r.par = ParOf(m.team1Score, r.r1, r.r2, m.g50);
  r.target = r.par + 1;
  return r;
}

int DlsParAt(const DlsMatch& m, int ballsBowled, int wickets) {
  const int r1 = ResourcesOf(m, 1, Team1Start(m), -1, nullptr);
  int length = 0;
  const int available = ResourcesOf(m, 2, Team2Start(m), ballsBowled, &length);
  const int used = std::max(0, available - DlsResourcesTenths(length - ballsBowled, wickets));
  return ParOf(m.team1Score, r1, used, m.g50);
}

QString DlsSummaryText(const DlsResult& r, std::optional<int> parNow) {
  const QString overs = oversText(r.team2Balls);
  QString text = QStringLiteral("Team 1 resources: %1%\nTeam 2 resources: %2%\nPar score: %3\nTarget: %4 in %5 overs")
                     .arg(DlsPercentText(r.r1), DlsPercentText(r.r2))
                     .arg(r.par)
                     .arg(r.target)
                     .arg(overs);
  if (parNow) text += QStringLiteral("\nDLS par: %1").arg(*parNow);
  return text;
}

QString DlsResultText(const QString& chasing, const QString& defending, int total, int par, int wicketsInHand) {
  if (total > par)
    return QStringLiteral("%1 won by %2 wicket%3 (DLS method)")
        .arg(chasing)
        .arg(wicketsInHand)
        .arg(wicketsInHand == 1 ? QString() : QStringLiteral("s"));
  if (total == par) return QStringLiteral("Match tied (DLS method)");
  const int margin = par - total;
  return QStringLiteral("%1 won by %2 run%3 (DLS method)").arg(defending).arg(margin).arg(margin == 1 ? QString() : QStringLiteral("s"));
}

std::optional<int> DlsBallsOf(const QString& overs) {
  static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,3})(?:\\.([0-5]))?\\s*$"));
  const QRegularExpressionMatch match = re.match(overs);
  if (!match.hasMatch()) return std::nullopt;
  return match.captured(1).toInt() * 6 + (match.captured(2).isEmpty() ? 0 : match.captured(2).toInt());
}

QString DlsPercentText(int tenths) {
  return QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
}

}  // namespace th
