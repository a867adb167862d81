#include "cli/CliSupport.h"
#include "cli/ScorecardCommand.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <functional>
#include <optional>

#include "clock/CalendarDb.h"
#include <QFileInfo>

#include "data/Prompter.h"
#include "data/Settings.h"
#include "data/TerminationSignals.h"
#include "data/dmCricket.h"
#include "scorecard/ScorecardEngine.h"
#include "scorecard/ScorecardHtml.h"
#include "scorecard/ScorecardModel.h"

namespace th::cli {

const char* const kScorecardUsage =
    "  scorecard [--db PATH] --innings KEY [--json | --html] [--write-back]\n"
    "                                       the scorecard of one innings (--html: one web page);\n"
    "                                       nothing is written\n"
    "                                       unless --write-back is given\n"
    "  innings [--db PATH] [--json]         every innings with its key, match and caption\n";

namespace {

// The card's messages are in the model; the data module's own boxes are only collected, and its
// questions are answered No.
struct Options {
  QString db;
  int innings = 0;
  bool json = false;
  bool html = false;
  bool writeBack = false;
  bool inningsGiven = false;
  bool help = false;
};

// Returns false with the reason in `error`.
bool parse(const QStringList& args, bool scorecard, Options& o, QString& error) {
  QStringList seen;
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
      o.help = true;
      return true;
    }
    if (a.startsWith(QLatin1String("--")) && seen.contains(a)) {
      error = QStringLiteral("%1 given twice").arg(a);
      return false;
    }
    seen << a;
    if (a == QLatin1String("--db") && i + 1 < args.size()) {
      o.db = args[++i];
    } else if (scorecard && a == QLatin1String("--innings") && i + 1 < args.size()) {
      bool ok = false;
      o.innings = args[++i].toInt(&ok);
      if (!ok) {
        error = QStringLiteral("--innings needs a whole number, not %1").arg(args[i]);
        return false;
      }
      o.inningsGiven = true;
    } else if (a == QLatin1String("--json")) {
      o.json = true;
    } else if (scorecard && a == QLatin1String("--html")) {
      o.html = true;
    } else if (scorecard && a == QLatin1String("--write-back")) {
      o.writeBack = true;
    } else {
      error = QStringLiteral("unexpected argument: %1").arg(a);
      return false;
    }
  }
  if (o.json && o.html) {
    error = QStringLiteral("--json and --html cannot be given together");
    return false;
  }
  if (scorecard && !o.inningsGiven) {
    error = QStringLiteral("--innings KEY is required");
    return false;
  }
  return true;
}

// A name with a tab or a line break must not break a row of text.
QString oneLine(QString s) {
  for (QChar& c : s)
    if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) c = u' ';
  return s;
}

// A cell that holds a number, as a JSON number; an empty cell is null.
QJsonValue number(const QString& cell) {
  if (cell.isEmpty()) return QJsonValue(QJsonValue::Null);
  bool ok = false;
  const int i = cell.toInt(&ok);
  if (ok) return i;
  const double d = cell.toDouble(&ok);
  return ok ? QJsonValue(d) : QJsonValue(cell);
}

QString kindName(CardMessage::Kind k) {
  switch (k) {
    case CardMessage::Kind::Information: return QStringLiteral("information");
    case CardMessage::Kind::Error: return QStringLiteral("error");
    case CardMessage::Kind::Congratulations: return QStringLiteral("congratulations");
  }
  return QString();
}

QJsonValue valueJson(const Value& v) {
  switch (v.type()) {
    case Value::Type::Null: return QJsonValue(QJsonValue::Null);
    case Value::Type::Int: return static_cast<qint64>(v.asInt64());
    case Value::Type::Double: return v.asDouble();
    case Value::Type::DateTime: return formatDateTime(v.asDateTime(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    default: return v.asString();
  }
}

// A grid as lines of padded columns; columns empty in every row are left out.
QString gridText(const CardGrid& g, int firstRow, int lastRow, const std::vector<int>& skipRows = {}) {
  std::vector<int> width(static_cast<size_t>(g.cols), 0);
  std::vector<bool> used(static_cast<size_t>(g.cols), false);
  for (int r = 0; r <= lastRow && r < g.rows; ++r)
    for (int c = 0; c < g.cols; ++c) {
      width[static_cast<size_t>(c)] = std::max(width[static_cast<size_t>(c)], static_cast<int>(g.text(r, c).size()));
      if (r >= std::max(1, firstRow) && !g.text(r, c).isEmpty()) used[static_cast<size_t>(c)] = true;
    }
  QString s;
  auto line = [&](int r) {
    QStringList cells;
    for (int c = 0; c < g.cols; ++c)
      if (used[static_cast<size_t>(c)]) cells << oneLine(g.text(r, c)).leftJustified(width[static_cast<size_t>(c)]);
    s += cells.join(QStringLiteral("  ")).trimmed() + u'\n';
  };
  line(0);
  for (int r = std::max(1, firstRow); r <= lastRow && r < g.rows; ++r)
    if (std::find(skipRows.begin(), skipRows.end(), r) == skipRows.end()) line(r);
  return s;
}

// One field of a row of the JSON card: its name and how a row gives it.
template <class Row>
struct Field {
  const char* name;
  std::function<QJsonValue(const Row&)> value;
};
// A member as it is (text, whole number, flag).
template <class Row, class T>
Field<Row> plain(const char* name, T Row::*member) {
  return {name, [member](const Row& r) { return QJsonValue(r.*member); }};
}
// A member that is a cell of the printed card holding a number.
template <class Row>
Field<Row> numeric(const char* name, QString Row::*member) {
  return {name, [member](const Row& r) { return number(r.*member); }};
}

// Rows as an array of objects, one field of each as the table says.
template <class Row, class Rows>
QJsonArray rowsJson(const Rows& rows, std::initializer_list<Field<Row>> fields) {
  QJsonArray a;
  for (const Row& row : rows) {
    QJsonObject o;
    for (const Field<Row>& f : fields) o[QString::fromLatin1(f.name)] = f.value(row);
    a.append(o);
  }
  return a;
}

// One section of the text card: its heading and the rows of its grid shown under it.
struct TextSection {
  QString heading;
  CardGrid grid;
  int firstRow;
  int lastRow;
  std::vector<int> skipRows;
};

QString indented(const QJsonDocument& d) { return QString::fromUtf8(d.toJson(QJsonDocument::Indented)); }

// The command line read and --help answered; the exit code when the command ends there.
std::optional<int> readOptions(const QStringList& args, bool scorecard, Options& o, FILE* out, FILE* err) {
  QString error;
  if (!parse(args, scorecard, o, error)) {
    print(err, error + u'\n' + QString::fromLatin1(kScorecardUsage));
    return 2;
  }
  if (o.help) {
    print(out, QString::fromLatin1(kScorecardUsage));
    return 0;
  }
  return std::nullopt;
}

int couldNotRead(int innings, const DatabaseError& e, FILE* err) {
  print(err, QStringLiteral("Could not read innings %1 - %2\n").arg(innings).arg(oneLineMessage(e.message())));
  return 1;
}

}  // namespace

QJsonObject scorecardJson(const ScorecardModel& card) {
  QJsonObject o;
  o[QStringLiteral("innings")] = card.rfInnings;
  o[QStringLiteral("caption")] = card.caption;
  o[QStringLiteral("summary")] = card.summary;
  o[QStringLiteral("australian")] = card.australian;

  o[QStringLiteral("batting")] = rowsJson<BattingRow>(
      card.batting, {plain("position", &BattingRow::position), plain("name", &BattingRow::name),
                     plain("captain", &BattingRow::captain), plain("batsman", &BattingRow::batsman),
                     plain("in", &BattingRow::in), plain("out", &BattingRow::out), numeric("mins", &BattingRow::mins),
                     numeric("balls", &BattingRow::ballsFaced), plain("runsAsScored", &BattingRow::runsAsScored),
                     plain("howOut", &BattingRow::howOut), plain("bowler", &BattingRow::bowler),
                     numeric("runs", &BattingRow::total), numeric("strikeRate", &BattingRow::sr)});

  QJsonObject extras;
  const char* const names[exCount] = {"byes", "legByes", "wides", "noBalls", "penalty"};
  for (int k = 0; k < exCount; ++k) {
    const QString n = QString::fromLatin1(names[k]);
    extras[n] = card.filled ? QJsonValue(card.extras[k].total) : QJsonValue(QJsonValue::Null);
    extras[n + QStringLiteral("Text")] = card.extras[k].text;
  }
  o[QStringLiteral("extras")] = extras;

  QJsonObject total;
  total[QStringLiteral("runs")] = card.total.runs;
  total[QStringLiteral("wickets")] = card.total.wickets;
  total[QStringLiteral("text")] = card.total.text;
  o[QStringLiteral("total")] = total;


  o[QStringLiteral("fallOfWickets")] = rowsJson<FallOfWicketColumn>(
      card.fallOfWickets, {plain("wicket", &FallOfWicketColumn::wicket), plain("score", &FallOfWicketColumn::score),
                           plain("heading", &FallOfWicketColumn::heading), plain("outgoing", &FallOfWicketColumn::outgoing),
                           plain("notOut", &FallOfWicketColumn::notOut)});

  o[QStringLiteral("bowling")] = rowsJson<BowlingRow>(
      card.bowling, {plain("position", &BowlingRow::position), plain("name", &BowlingRow::name),
                     plain("captain", &BowlingRow::captain), plain("bowler", &BowlingRow::bowler),
                     numeric("overs", &BowlingRow::over), numeric("maidens", &BowlingRow::maidens),
                     numeric("wides", &BowlingRow::wides), numeric("noBalls", &BowlingRow::noBalls),
                     numeric("wickets", &BowlingRow::wickets), numeric("runs", &BowlingRow::runs),
                     numeric("economy", &BowlingRow::economy),
                     {"overCells", [](const BowlingRow& b) { return QJsonValue(QJsonArray::fromStringList(b.overCells)); }}});

  o[QStringLiteral("overs")] = rowsJson<OverRow>(card.overs, {plain("over", &OverRow::over), plain("runs", &OverRow::runs),
                                                              plain("bowler", &OverRow::bowler), plain("score", &OverRow::score)});

  QJsonObject status;
  const char* const panels[spCount] = {"match", "venue", "startDate", "endDate", "duration",
                                       "runRate", "lead", "requiredRunRate", "projectedScores", "dls"};
  for (int p = 0; p < spCount; ++p) status[QString::fromLatin1(panels[p])] = card.status[p].text;
  o[QStringLiteral("status")] = status;
  if (card.dls.target > 0) {
    QJsonObject dls;
    dls[QStringLiteral("target")] = card.dls.target;
    dls[QStringLiteral("overs")] = card.dls.overs;
    if (card.dls.parNow >= 0) dls[QStringLiteral("parNow")] = card.dls.parNow;
    if (!card.dls.result.isEmpty()) dls[QStringLiteral("result")] = card.dls.result;
    o[QStringLiteral("dls")] = dls;
  }


  o[QStringLiteral("messages")] = rowsJson<CardMessage>(
      card.messages, {{"kind", [](const CardMessage& m) { return QJsonValue(kindName(m.kind)); }}, plain("text", &CardMessage::text)});

  o[QStringLiteral("writes")] = rowsJson<CardWrite>(
      card.writes, {plain("table", &CardWrite::table), plain("key", &CardWrite::key), plain("column", &CardWrite::column),
                    {"value", [](const CardWrite& w) { return valueJson(w.value); }}, plain("held", &CardWrite::held),
                    plain("failed", &CardWrite::failed)});
  return o;
}

QString scorecardText(const ScorecardModel& card) {
  QString s;
  s += QStringLiteral("Innings %1 (key %2)%3\n").arg(oneLine(card.caption)).arg(card.rfInnings)
           .arg(card.summary ? QStringLiteral(", entered as a summary") : QString());
  QStringList top;
  for (int p = spMatch; p <= spRunRate; ++p) top << oneLine(card.status[p].text.trimmed());
  s += top.join(QStringLiteral(" | ")) + u'\n';
  QStringList bottom;
  for (int p = spLead; p < spCount; ++p)
    if (!card.status[p].text.isEmpty()) bottom << oneLine(card.status[p].text);
  if (!bottom.isEmpty()) s += bottom.join(QStringLiteral(" | ")) + u'\n';

  const CardGrid bat = card.battingGrid();
  std::vector<TextSection> sections{
      {QStringLiteral("\nBATTING\n"), bat, 1, bat.rows - 1, {card.battingRowCount() + 1}},
      {QStringLiteral("\n"), card.wicketsGrid(), 0, 2, {}},
      {QStringLiteral("\nBOWLING ANALYSIS\n"), card.bowlingGrid(), 1, static_cast<int>(card.bowling.size()), {}}};
  if (!card.overs.empty())
    sections.push_back({QStringLiteral("\nOVERS\n"), card.oversGrid(), 1, static_cast<int>(card.overs.size()), {}});
  for (const TextSection& x : sections) s += x.heading + gridText(x.grid, x.firstRow, x.lastRow, x.skipRows);
  if (!card.messages.isEmpty()) {
    s += QStringLiteral("\nMESSAGES\n");
    for (const CardMessage& m : card.messages) s += kindName(m.kind) + QStringLiteral(": ") + oneLine(m.text) + u'\n';
  }
  int held = 0, written = 0, failed = 0;
  for (const CardWrite& w : card.writes) {
    if (w.failed)
      ++failed;
    else if (w.held)
      ++held;
    else
      ++written;
  }
  if (held) s += QStringLiteral("\n%1 change(s) to the database held back (use --write-back to write them)\n").arg(held);
  if (written) s += QStringLiteral("\n%1 change(s) written to the database\n").arg(written);
  if (failed) s += QStringLiteral("%1 change(s) could not be written\n").arg(failed);
  return s;
}

int scorecardCommand(const QStringList& args, FILE* out, FILE* err) {
  Options o;
  if (const std::optional<int> done = readOptions(args, true, o, out, err)) return *done;
  QuietPrompter prompter;
  TdfmCricket dm(prompter);
  // Without --write-back nothing this command does may change the database.
  if (!openDatabase(dm, o.db, o.writeBack ? Connection::Access::ReadWrite : Connection::Access::ReadOnly, err)) return 1;
  if (o.writeBack && dm.ReadOnly()) {
    print(err, dm.ReadOnlyText() + u'\n');
    return 1;
  }
  try {
    Query exists(dm.dbCricket, QStringLiteral("select count(*) as N from INNINGS where rfInnings = :rfInnings"));
    exists.setParam(QStringLiteral("rfInnings"), Value(o.innings));
    exists.open();
    if (exists.field(QStringLiteral("N")).asInt() == 0) {
      print(err, QStringLiteral("no innings with key %1\n").arg(o.innings));
      return 1;
    }
  } catch (const DatabaseError& e) {
    return couldNotRead(o.innings, e, err);
  }
  CalendarDb calendar(dm);
  ScorecardEngine engine(dm, calendar);
  // Without --write-back the card is the one a save would show, and the database is left alone.
  engine.setHoldWrites(!o.writeBack);
  try {
    engine.LayOutInnings(o.innings);
    engine.RefreshScorecard(o.innings, 1);
  } catch (const DatabaseError& e) {
    return couldNotRead(o.innings, e, err);
  }
  const ScorecardModel& card = engine.model();
  if (o.json)
    print(out, indented(QJsonDocument(scorecardJson(card))));
  else if (o.html)
    print(out, scorecardHtml(card));
  else
    print(out, scorecardText(card));
  dm.Disconnect();
  return card.filled ? 0 : 1;
}

int inningsCommand(const QStringList& args, FILE* out, FILE* err) {
  Options o;
  if (const std::optional<int> done = readOptions(args, false, o, out, err)) return *done;
  QuietPrompter prompter;
  TdfmCricket dm(prompter);
  if (!openDatabase(dm, o.db, Connection::Access::ReadOnly, err)) return 1;
  QJsonArray list;
  QString text;
  try {
    // The navigator's way down: seasons, grades, matches, innings.
    dm.qrySeason.close();
    dm.qrySeason.open();
    for (int s = 0; s < dm.qrySeason.recordCount(); ++s) {
      dm.qryGrade.close();
      dm.qryGrade.setParam(QStringLiteral("rfSeason"), dm.qrySeason.fieldAt(s, QStringLiteral("rfSeason")));
      dm.qryGrade.open();
      for (int g = 0; g < dm.qryGrade.recordCount(); ++g) {
        dm.qryMatch.close();
        dm.qryMatch.setParam(QStringLiteral("rfGrade"), dm.qryGrade.fieldAt(g, QStringLiteral("rfGrade")));
        dm.qryMatch.open();
        for (int m = 0; m < dm.qryMatch.recordCount(); ++m) {
          const QString match = dm.qryMatch.fieldAt(m, QStringLiteral("Home")).asString() + QStringLiteral(" V ") +
                                dm.qryMatch.fieldAt(m, QStringLiteral("Opp")).asString() + QStringLiteral(" At ") +
                                dm.qryMatch.fieldAt(m, QStringLiteral("Venue")).asString();
          dm.qryInnings.close();
          dm.qryInnings.setParam(QStringLiteral("rfMatch"), dm.qryMatch.fieldAt(m, QStringLiteral("rfMatch")));
          dm.qryInnings.open();
          for (int i = 0; i < dm.qryInnings.recordCount(); ++i) {
            const int key = dm.qryInnings.fieldAt(i, QStringLiteral("rfInnings")).asInt();
            const QString caption = dm.qryInnings.fieldAt(i, QStringLiteral("inInnings")).asString() +
                                    QStringLiteral(" of ") +
                                    dm.qryInnings.fieldAt(i, QStringLiteral("txDescription")).asString();
            QJsonObject row;
            row[QStringLiteral("innings")] = key;
            row[QStringLiteral("match")] = match;
            row[QStringLiteral("rfMatch")] = dm.qryMatch.fieldAt(m, QStringLiteral("rfMatch")).asInt();
            row[QStringLiteral("caption")] = caption;
            row[QStringLiteral("season")] = dm.qrySeason.fieldAt(s, QStringLiteral("txDescription")).asString();
            row[QStringLiteral("grade")] = dm.qryGrade.fieldAt(g, QStringLiteral("txGradeName")).asString();
            row[QStringLiteral("summary")] = dm.qryInnings.fieldAt(i, QStringLiteral("blSummary")).asFlag();
            list.append(row);
            text += QStringLiteral("%1\t%2\t%3\n").arg(key).arg(oneLine(match), oneLine(caption));
          }
        }
      }
    }
  } catch (const DatabaseError& e) {
    print(err, QStringLiteral("Could not list the innings - %1\n").arg(oneLineMessage(e.message())));
    return 1;
  }
  print(out, o.json ? indented(QJsonDocument(list)) : text);
  dm.Disconnect();
  return 0;
}

}  // namespace th::cli
