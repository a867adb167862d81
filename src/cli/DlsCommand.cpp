#include "cli/CliSupport.h"
#include "cli/DlsCommand.h"

#include <optional>

#include "scoring/Dls.h"

namespace th::cli {

const char* const kDlsUsage =
    "  dls --overs N --score S [--team1-overs M] [--team2-overs M]\n"
    "      [--stop INNINGS:BOWLED:WICKETS:NEWOVERS]... [--at BOWLED --wickets W] [--g50 G] [--json]\n"
    "                                       the rain rule's par score and revised target (overs\n"
    "                                       as a scorer writes them: 23.4)\n";

namespace {

std::optional<int> wholeNumber(const QString& s, int lowest, int highest) {
  bool ok = false;
  const int v = s.toInt(&ok);
  if (!ok || v < lowest || v > highest) return std::nullopt;
  return v;
}

// INNINGS:BOWLED:WICKETS:NEWOVERS, the overs as a scorer writes them.
std::optional<DlsStoppage> stoppageOf(const QString& s) {
  const QStringList parts = s.split(u':');
  if (parts.size() != 4) return std::nullopt;
  const auto innings = wholeNumber(parts[0], 1, 2);
  const auto bowled = DlsBallsOf(parts[1]);
  const auto wickets = wholeNumber(parts[2], 0, 9);
  const auto newBalls = DlsBallsOf(parts[3]);
  if (!innings || !bowled || !wickets || !newBalls) return std::nullopt;
  return DlsStoppage{*innings, *bowled, *wickets, *newBalls};
}

int usage(FILE* err, const QString& why) {
  print(err, why + QStringLiteral("\nusage: tallyhawk-cli\n") + QString::fromLatin1(kDlsUsage));
  return 2;
}

}  // namespace

int dlsCommand(const QStringList& args, FILE* out, FILE* err) {
  DlsMatch m;
  std::optional<int> overs, score, atBalls, atWickets;
  bool json = false;
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == QLatin1String("--json")) {
      json = true;
      continue;
    }
    if (i + 1 >= args.size()) return usage(err, QStringLiteral("%1 needs a value").arg(a));
    const QString v = args[++i];
    if (a == QLatin1String("--overs")) {
      if (!(overs = wholeNumber(v, 1, 50))) return usage(err, QStringLiteral("--overs must be a whole number from 1 to 50"));
    } else if (a == QLatin1String("--score")) {
      if (!(score = wholeNumber(v, 0, 9999))) return usage(err, QStringLiteral("--score must be a whole number of runs"));
    } else if (a == QLatin1String("--team1-overs") || a == QLatin1String("--team2-overs")) {
      const auto balls = DlsBallsOf(v);
      if (!balls || *balls == 0) return usage(err, QStringLiteral("%1 must be overs such as 40 or 23.4").arg(a));
      (a == QLatin1String("--team1-overs") ? m.team1Balls : m.team2Balls) = *balls;
    } else if (a == QLatin1String("--stop")) {
      const auto s = stoppageOf(v);
      if (!s) return usage(err, QStringLiteral("--stop must be INNINGS:BOWLED:WICKETS:NEWOVERS, such as 2:23.4:3:40"));
      m.stoppages.push_back(*s);
    } else if (a == QLatin1String("--at")) {
      if (!(atBalls = DlsBallsOf(v))) return usage(err, QStringLiteral("--at must be overs such as 23.4"));
    } else if (a == QLatin1String("--wickets")) {
      if (!(atWickets = wholeNumber(v, 0, 10))) return usage(err, QStringLiteral("--wickets must be from 0 to 10"));
    } else if (a == QLatin1String("--g50")) {
      if (!(m.g50 = wholeNumber(v, 1, 999).value_or(0))) return usage(err, QStringLiteral("--g50 must be a whole number of runs"));
    } else {
      return usage(err, QStringLiteral("unknown option %1").arg(a));
    }
  }
  if (!overs || !score) return usage(err, QStringLiteral("--overs and --score are required"));
  if (atBalls.has_value() != atWickets.has_value()) return usage(err, QStringLiteral("--at and --wickets go together"));
  m.overs = *overs;
  m.team1Score = *score;
  // A match that cannot be worked out is the work failing, in one line.
  const QString why = DlsCheck(m);
  if (!why.isEmpty()) {
    print(err, why + u'\n');
    return 1;
  }
  const DlsResult r = DlsCompute(m);
  if (atBalls && *atBalls > r.team2Balls) {
    print(err, QStringLiteral("--at comes after the end of the chase's overs\n"));
    return 1;
  }
  const std::optional<int> parNow = atBalls ? std::optional<int>(DlsParAt(m, *atBalls, *atWickets)) : std::nullopt;
  if (json) {
    QString line = QStringLiteral("{\"r1\": %1, \"r2\": %2, \"par\": %3, \"target\": %4")
                       .arg(DlsPercentText(r.r1), DlsPercentText(r.r2))
                       .arg(r.par)
                       .arg(r.target);
    if (parNow) line += QStringLiteral(", \"parNow\": %1").arg(*parNow);
    print(out, line + QStringLiteral("}\n"));
    return 0;
  }
  const QString text = DlsSummaryText(r, parNow) + u'\n';
  print(out, text);
  return 0;
}

}  // namespace th::cli
