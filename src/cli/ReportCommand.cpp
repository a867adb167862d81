#include "cli/CliSupport.h"
#include "cli/ReportCommand.h"

#include <QFile>
#include "data/FileWrite.h"

#include <algorithm>

#include "clock/CalendarDb.h"
#include "data/DatabaseFiles.h"
#include "data/Prompter.h"
#include "data/Preferences.h"
#include "data/dmCricket.h"
#include "reports/PlayerStatistics.h"
#include "reports/ReportChoices.h"
#include "reports/ReportData.h"
#include "reports/ReportDocuments.h"
#include "reports/SeasonStatistics.h"
#include "scorecard/ScorecardEngine.h"
#include "scorecard/MatchDetails.h"

namespace th::cli {

const char* const kReportUsage =
    "  report KIND [--db PATH] [--club CLUB] [--season SEASON]... [--grade GRADE]\n"
    "         [--match KEY]... [--player PLAYER] [--innings KEY] [--by average|aggregate|wickets]\n"
    "         [--pdf FILE | --csv FILE]\n"
    "                                       a printed report as PDF, CSV or text; KIND is scorecard,\n"
    "                                       batting, bowling, partnerships, player-batting or\n"
    "                                       player-bowling\n";

namespace {

struct Options {
  QString kind, db, club, grade, player, by, pdf, csv;
  QStringList seasons;
  QList<int> matches;
  int innings = 0;
};

// A failure of the command line (exit 2) or of the work (exit 1), with its reason.
struct Failure {
  int code;
  QString message;
};

Options parse(const QStringList& args) {
  static const QStringList kinds = {"scorecard", "batting", "bowling", "partnerships", "player-batting", "player-bowling"};
  Options o;
  if (args.isEmpty() || !kinds.contains(args.front())) throw Failure{2, QStringLiteral("report needs a KIND: ") + kinds.join(u' ')};
  o.kind = args.front();
  auto number = [](const QString& option, const QString& v) {
    bool ok = false;
    const int n = v.toInt(&ok);
    if (!ok || n <= 0) throw Failure{2, QStringLiteral("%1 needs a key (a whole number), not %2").arg(option, v)};
    return n;
  };
  for (int i = 1; i < args.size(); ++i) {
    const QString& a = args[i];
    if (i + 1 >= args.size() || !a.startsWith(QLatin1String("--"))) throw Failure{2, QStringLiteral("unexpected argument: %1").arg(a)};
    const QString v = args[++i];
    if (a == QLatin1String("--db")) o.db = v;
    else if (a == QLatin1String("--club")) o.club = v;
    else if (a == QLatin1String("--season")) o.seasons << v;
    else if (a == QLatin1String("--grade")) o.grade = v;
    else if (a == QLatin1String("--player")) o.player = v;
    else if (a == QLatin1String("--by")) o.by = v;
    else if (a == QLatin1String("--pdf")) o.pdf = v;
    else if (a == QLatin1String("--csv")) o.csv = v;
    else if (a == QLatin1String("--innings")) o.innings = number(a, v);
    else if (a == QLatin1String("--match"))
      for (const QString& k : v.split(u',', Qt::SkipEmptyParts)) o.matches << number(a, k.trimmed());
    else
      throw Failure{2, QStringLiteral("unexpected argument: %1").arg(a)};
  }
  if (!o.pdf.isEmpty() && !o.csv.isEmpty()) throw Failure{2, QStringLiteral("give --pdf or --csv, not both")};
  const QStringList orders = o.kind == QLatin1String("bowling") ? QStringList{"average", "wickets"}
                                                                 : QStringList{"average", "aggregate"};
  if (!o.by.isEmpty() && (!orders.contains(o.by) || (o.kind != QLatin1String("batting") && o.kind != QLatin1String("bowling"))))
    throw Failure{2, QStringLiteral("--by for %1 is one of: %2").arg(o.kind, orders.join(u' '))};
  if (o.kind == QLatin1String("scorecard") && o.innings == 0) throw Failure{2, QStringLiteral("report scorecard needs --innings KEY")};
  return o;
}

// A choice named by its key or its text (case blind).
int pick(const QList<ChoiceItem>& items, const QString& given, const char* what) {
  bool isKey = false;
  const int key = given.toInt(&isKey);
  for (const ChoiceItem& c : items)
    if ((isKey && c.key == key) || (!isKey && c.text.compare(given.trimmed(), Qt::CaseInsensitive) == 0)) return c.key;
  throw Failure{1, QStringLiteral("no %1 %2").arg(QString::fromLatin1(what), given)};
}

QList<int> seasonsOf(TdfmCricket& dm, const Options& o, QStringList& texts) {
  const QList<ChoiceItem> all = SeasonChoices(dm);
  QList<int> keys;
  if (o.seasons.isEmpty()) {
    for (const ChoiceItem& c : all) keys << c.key;
    texts = {QStringLiteral("All")};
    return keys;
  }
  QStringList ticked;
  for (const QString& s : o.seasons) {
    keys << pick(all, s, "season");
    for (const ChoiceItem& c : all)
      if (c.key == keys.back()) ticked << c.text;
  }
  texts = HeadingTexts(ticked, static_cast<int>(all.size()));
  return keys;
}

QString textOf(const QList<ChoiceItem>& items, int key) {
  for (const ChoiceItem& c : items)
    if (c.key == key) return c.text;
  return QString();
}

ReportDocument scoreCard(TdfmCricket& dm, const Options& o) {
  CalendarDb calendars(dm);
  ScorecardEngine engine(dm, calendars);
  engine.setHoldWrites(true);
  if (!engine.LayOutInnings(o.innings)) throw Failure{1, ScorecardEngine::kInningsNotShown};
  engine.RefreshScorecard(o.innings, 0);
  Query q(dm.dbCricket, QStringLiteral("select S.txDescription Season, G.txDescription Grade from Innings I join Match M on "
                                       "M.rfMatch = I.rfMatch left outer join Grade G on G.rfGrade = M.rfGrade left outer join "
                                       "Season S on S.rfSeason = G.rfSeason where I.rfInnings = :rfInnings"));
  q.setParam(QStringLiteral("rfInnings"), Value(o.innings));
  q.open();
  const TMatchDetails details = FillMatchDetails(engine.model(), dm.qryMatchDetails, engine.model().caption,
                                                 q.field(QStringLiteral("Season")).asString(), q.field(QStringLiteral("Grade")).asString());
  return ScoreCardDocument(engine.model(), details);
}

ReportDocument seasonReport(TdfmCricket& dm, const Options& o) {
  if (o.club.isEmpty()) throw Failure{2, QStringLiteral("report %1 needs --club").arg(o.kind)};
  SeasonReportHeading h;
  const QList<int> seasons = seasonsOf(dm, o, h.seasons);
  QList<ChoiceItem> clubs;
  Query all(dm.dbCricket, QStringLiteral("select rfClub, txDescription from Club"));
  all.open();
  for (int r = 0; r < all.recordCount(); ++r)
    clubs.push_back({all.fieldAt(r, QStringLiteral("RFCLUB")).asInt(), all.fieldAt(r, QStringLiteral("TXDESCRIPTION")).asString()});
  const int club = pick(clubs, o.club, "club");
  h.club = textOf(clubs, club);
  h.grade = o.grade;
  QList<int> matches = o.matches;
  if (matches.isEmpty()) {
    if (o.grade.isEmpty()) throw Failure{2, QStringLiteral("report %1 needs --grade or --match").arg(o.kind)};
    const QList<ChoiceItem> listed = MatchChoices(dm, seasons, o.grade, club);
    for (const ChoiceItem& c : listed) matches << c.key;
    if (matches.isEmpty()) throw Failure{1, QStringLiteral("%1 played no %2 match in those seasons").arg(h.club, o.grade)};
    h.matches = {QStringLiteral("All")};
  } else {
    // The matches by their names and grades; each must be one the club played.
    const QList<NamedMatch> named = NamedMatches(dm, matches, club);
    QStringList texts, grades;
    for (int k : matches) {
      const auto it = std::find_if(named.begin(), named.end(), [k](const NamedMatch& m) { return m.match.key == k; });
      if (it == named.end()) throw Failure{1, QStringLiteral("no match %1").arg(k)};
      if (!it->clubPlayed) throw Failure{1, QStringLiteral("%1 did not play match %2 (%3)").arg(h.club).arg(k).arg(it->match.text)};
    }
    for (const NamedMatch& m : named) {
      texts << m.match.text;
      if (!grades.contains(m.grade)) grades << m.grade;
    }
    h.matches = HeadingTexts(texts, -1);
    if (h.grade.isEmpty()) h.grade = grades.join(QStringLiteral(", "));
  }
  std::vector<InningsFigures> innings;
  ReadMatchesInnings(dm, matches, innings);
  if (o.kind == QLatin1String("batting")) {
    const BattingOrder by = o.by == QLatin1String("aggregate") ? BattingOrder::Aggregate : BattingOrder::Average;
    return BestBattingDocument(h, BattingSeason(innings, club, by), by);
  }
  if (o.kind == QLatin1String("bowling")) {
    const BowlingOrder by = o.by == QLatin1String("wickets") ? BowlingOrder::Wickets : BowlingOrder::Average;
    const bool aus = readPreferences(dm).blAustralian;
    return BestBowlingDocument(h, BowlingSeason(innings, club, by), by, aus);
  }
  return BestPartnershipsDocument(h, PartnershipsSeason(innings, club));
}

ReportDocument playerReport(TdfmCricket& dm, const Options& o) {
  if (o.player.isEmpty()) throw Failure{2, QStringLiteral("report %1 needs --player").arg(o.kind)};
  const bool batting = o.kind == QLatin1String("player-batting");
  QList<ChoiceItem> players;
  Query all(dm.dbCricket, QStringLiteral("select rfPlayer, trim(txFirstName || ' ' || txLastName) Name from Player"));
  all.open();
  for (int r = 0; r < all.recordCount(); ++r)
    players.push_back({all.fieldAt(r, QStringLiteral("RFPLAYER")).asInt(), all.fieldAt(r, QStringLiteral("NAME")).asString()});
  const int player = pick(players, o.player, "player");
  const QImage picture = PlayerPicture(dm, player);
  QList<int> matches = o.matches;
  const QString grade = o.grade.isEmpty() ? kAllGrades : o.grade;
  if (matches.isEmpty()) {
    QStringList unused;
    const QList<int> seasons = seasonsOf(dm, o, unused);
    int club = 0;
    if (!o.club.isEmpty()) club = pick(PlayerClubChoices(dm, seasons, grade), o.club, "club");
    for (const ChoiceItem& c : PlayerMatchChoices(dm, seasons, grade, club, player, batting)) matches << c.key;
  }
  std::vector<InningsFigures> innings;
  ReadMatchesInnings(dm, matches, innings);
  const QString name = textOf(players, player);
  if (batting)
    return PlayerBattingDocument(name, PlayerBattingStats(innings, player, ReadDismissalTexts(dm)), grade == kAllGrades,
                                 ReadDismissalTexts(dm, true), picture);
  return PlayerBowlingDocument(name, PlayerBowlingStats(innings, player), picture);
}

}  // namespace

int reportCommand(const QStringList& args, FILE* out, FILE* err) {
  try {
    const Options o = parse(args);
    QuietPrompter prompter;
    TdfmCricket dm(prompter);
    if (!openDatabase(dm, o.db, Connection::Access::ReadWrite, err)) return 1;
    ReportDocument doc;
    try {
      if (o.kind == QLatin1String("scorecard"))
        doc = scoreCard(dm, o);
      else if (o.kind.startsWith(QLatin1String("player-")))
        doc = playerReport(dm, o);
      else
        doc = seasonReport(dm, o);
    } catch (const DatabaseError& e) {
      throw Failure{1, QStringLiteral("The report could not be read - %1").arg(e.message())};
    }
    if (!o.pdf.isEmpty()) {
      QString error;
      if (!ReportRenderer::writePdf(doc, o.pdf, &error)) throw Failure{1, QStringLiteral("Could not write %1 - %2").arg(o.pdf, error)};
      print(out, QStringLiteral("Wrote %1 (%2 pages)\n").arg(o.pdf).arg(ReportRenderer::pageCount(doc)));
    } else if (!o.csv.isEmpty()) {
      const QString failure = WriteWholeFile(o.csv, DocumentCsv(doc).toUtf8(), FileAccess::OwnerOnly);
      if (!failure.isEmpty()) throw Failure{1, QStringLiteral("Could not write %1 - %2").arg(o.csv, failure)};
      print(out, QStringLiteral("Wrote %1\n").arg(o.csv));
    } else {
      print(out, DocumentText(doc));
    }
    return 0;
  } catch (const Failure& f) {
    print(err, f.message + QLatin1Char('\n') + (f.code == 2 ? QString::fromLatin1(kReportUsage) : QString()));
    return f.code;
  }
}

}  // namespace th::cli
