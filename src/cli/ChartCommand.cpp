#include "cli/CliSupport.h"
#include "cli/ChartCommand.h"

#include <QImageWriter>
#include <QSaveFile>

#include "charts/ChartDocuments.h"
#include "data/DatabaseFiles.h"
#include "charts/ChartRows.h"
#include "charts/OversChart.h"
#include "charts/StripChart.h"
#include "clock/CalendarDb.h"
#include "data/Prompter.h"
#include "data/dmCricket.h"
#include "scorecard/ScorecardEngine.h"
#include "scoring/InningsTally.h"
#include "scoring/Notation.h"
#include "setup/NavigatorRows.h"
#include "scorecard/MatchDetails.h"

namespace th::cli {

const char* const kChartUsage =
    "  chart [--db PATH] --innings KEY --kind wagon-wheel|bowler-wheel|overs [--player KEY]\n"
    "        (--pdf FILE | --png FILE)\n"
    "                                       a wagon wheel (--player: the batsman's or bowler's\n"
    "                                       innings key) or the overs chart as its printed page\n";

namespace {

struct Failure {
  int code;  // 2: the command line, 1: the work
  QString message;
};

struct Options {
  QString db, kind, pdf, png;
  int innings = 0;
  int player = 0;
};

Options parse(const QStringList& args) {
  Options o;
  auto key = [](const QString& option, const QString& v) {
    bool ok = false;
    const int n = v.toInt(&ok);
    if (!ok || n <= 0) throw Failure{2, QStringLiteral("%1 needs a key (a whole number), not %2").arg(option, v)};
    return n;
  };
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    if (i + 1 >= args.size()) throw Failure{2, QStringLiteral("unexpected argument: %1").arg(a)};
    const QString v = args[++i];
    if (a == QLatin1String("--db")) o.db = v;
    else if (a == QLatin1String("--kind")) o.kind = v;
    else if (a == QLatin1String("--pdf")) o.pdf = v;
    else if (a == QLatin1String("--png")) o.png = v;
    else if (a == QLatin1String("--innings")) o.innings = key(a, v);
    else if (a == QLatin1String("--player")) o.player = key(a, v);
    else throw Failure{2, QStringLiteral("unexpected argument: %1").arg(a)};
  }
  static const QStringList kinds = {"wagon-wheel", "bowler-wheel", "overs"};
  if (!kinds.contains(o.kind)) throw Failure{2, QStringLiteral("--kind is one of: ") + kinds.join(u' ')};
  if (o.innings == 0) throw Failure{2, QStringLiteral("--innings KEY is required")};
  if (o.kind != QLatin1String("overs") && o.player == 0) throw Failure{2, QStringLiteral("--kind %1 needs --player KEY").arg(o.kind)};
  if (o.pdf.isEmpty() == o.png.isEmpty()) throw Failure{2, QStringLiteral("give --pdf FILE or --png FILE")};
  return o;
}

// The texts the main window hands a chart: the card's (from a refresh that writes nothing) and the
// navigator's captions of the innings, its season and its grade.
TMatchDetails detailsOf(TdfmCricket& dm, int rfInnings, int rfMatch) {
  CalendarDb calendars(dm);
  ScorecardEngine engine(dm, calendars);
  engine.setHoldWrites(true);
  const bool shown = engine.LayOutInnings(rfInnings);
  if (shown) engine.RefreshScorecard(rfInnings, 0);
  Query q(dm.dbCricket, QStringLiteral("select M.rfGrade, G.rfSeason from Match M join Grade G on G.rfGrade = M.rfGrade "
                                       "where M.rfMatch = :rfMatch"));
  q.setParam(QStringLiteral("rfMatch"), Value(rfMatch));
  q.open();
  const int grade = q.isEmpty() ? 0 : q.field(QStringLiteral("rfGrade")).asInt();
  const int season = q.isEmpty() ? 0 : q.field(QStringLiteral("rfSeason")).asInt();
  auto captionOf = [](const std::vector<TNodeRow>& rows, int key) {
    for (const TNodeRow& r : rows)
      if (r.key == key) return r.caption;
    return QString();
  };
  const QString innings = captionOf(ChildRows(dm, nlMatch, rfMatch), rfInnings);
  const QString gradeCaption = season ? captionOf(ChildRows(dm, nlSeason, season), grade) : QString();
  const QString seasonCaption = captionOf(SeasonRows(dm), season);
  TMatchDetails d = FillMatchDetails(engine.model(), dm.qryMatchDetails, innings, seasonCaption, gradeCaption);
  return d.ForCharts();
}

ReportDocument chartDocument(TdfmCricket& dm, const Options& o, FILE* out) {
  const InningsKind kind = ReadInningsKind(dm, o.innings);
  if (!kind.exists) throw Failure{1, QStringLiteral("no innings %1").arg(o.innings)};
  const bool overs = o.kind == QLatin1String("overs");
  const bool bowler = o.kind == QLatin1String("bowler-wheel");
  if (kind.summary)
    throw Failure{1, overs ? QStringLiteral("A Summary Innings does not have an Overs Chart")
                           : bowler ? QStringLiteral("A Summary Innings cannot view the Wagon Wheel of a bowler")
                                    : QStringLiteral("A Summary Innings cannot view the Wagon Wheel of a batsman")};
  const TMatchDetails details = detailsOf(dm, o.innings, kind.rfMatch);
  const InningsRows rows = ReadInningsRows(dm, o.innings);

  if (overs) {
    if (rows.rows.empty()) print(out, QStringLiteral("Innings %1 has no deliveries: the chart is empty\n").arg(o.innings));
    // As the window opens: the first other innings of the match compared, bars only.
    const OversInnings current = OversInningsOf(rows);
    const std::vector<OtherInnings> others = ReadOtherInnings(dm, o.innings);
    OversOptions options;
    options.gradient = false;
    if (others.empty()) {
      options.overs2 = false;
      return OversChartDocument(OversChartSpec(current, details.InningsCaption, nullptr, QString(), options), details);
    }
    const OversInnings compared = OversInningsOf(ReadInningsRows(dm, others.front().rfInnings));
    return OversChartDocument(OversChartSpec(current, details.InningsCaption, &compared, others.front().text, options),
                              details);
  }

  const QHash<int, InningsPlayer> players = ReadInningsPlayers(dm, o.innings);
  if (!players.contains(o.player)) throw Failure{1, QStringLiteral("player %1 is not a player of innings %2").arg(o.player).arg(o.innings)};
  const InningsPlayer& player = players[o.player];
  const std::vector<BallRow> mine = WheelRows(rows, o.player, bowler);
  if (mine.empty())
    print(out, QStringLiteral("%1 %2 no deliveries in innings %3: the wheel is empty\n")
                   .arg(player.name, bowler ? QStringLiteral("bowled") : QStringLiteral("faced"))
                   .arg(o.innings));
  WagonWheelPrint p;
  p.bowler = bowler;
  p.playerName = player.name;
  p.details = details;
  if (bowler) {
    p.wheel = BowlerWheel(mine, rows.rules, [&](int k) { return players.value(k).leftHanded; });
    p.strip = StripSpec(BowlerStrip(rows, o.player), p.colours, {});
    // The overs text of his row on the bowling card.
    InningsTally tally(rows.rules, o.innings);
    for (const BallRow& r : rows.rows) tally.add(r);
    p.oversBowled = oversText(tally.bowler(o.player).balls());
  } else {
    p.wheel = BatsmanWheel(mine, player.leftHanded);
    p.strip = StripSpec(BatsmanStrip(rows, o.player), p.colours, {});
  }
  return WagonWheelDocument(p);
}

}  // namespace

int chartCommand(const QStringList& args, FILE* out, FILE* err) {
  try {
    const Options o = parse(args);
    QuietPrompter prompter;
    TdfmCricket dm(prompter);
    if (!openDatabase(dm, o.db, Connection::Access::ReadOnly, err)) return 1;
    ReportDocument doc;
    try {
      doc = chartDocument(dm, o, out);
    } catch (const DatabaseError& e) {
      throw Failure{1, QStringLiteral("The chart could not be read - %1").arg(e.message())};
    }
    if (!o.pdf.isEmpty()) {
      QString error;
      if (!ReportRenderer::writePdf(doc, o.pdf, &error)) throw Failure{1, QStringLiteral("Could not write %1 - %2").arg(o.pdf, error)};
      print(out, QStringLiteral("Wrote %1\n").arg(o.pdf));
    } else {
      QSaveFile f(o.png);
      QImageWriter writer(&f, "png");
      if (!f.open(QIODevice::WriteOnly) || !makeOwnerOnly(f) || !writer.write(ReportRenderer::pageImage(doc, 0, 150)) || !f.commit())
        throw Failure{1, QStringLiteral("Could not write %1 - %2").arg(o.png, writer.error() != QImageWriter::UnknownError ? writer.errorString() : f.errorString())};
      print(out, QStringLiteral("Wrote %1\n").arg(o.png));
    }
    return 0;
  } catch (const Failure& f) {
    print(err, f.message + QLatin1Char('\n') + (f.code == 2 ? QString::fromLatin1(kChartUsage) : QString()));
    return f.code;
  }
}

}  // namespace th::cli
