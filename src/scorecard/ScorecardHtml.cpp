#include "scorecard/ScorecardHtml.h"

#include <QStringList>

#include "scorecard/ScorecardModel.h"

namespace th {

namespace {

QString esc(const QString& s) { return s.trimmed().toHtmlEscaped(); }

const char* const kStyle =
    "body{font-family:Arial,Helvetica,sans-serif;margin:0;padding:8px;color:#111;background:#fff}"
    "h1{font-size:1.3em;margin:0 0 4px}"
    "h2{font-size:1.05em;margin:16px 0 4px;border-bottom:2px solid #2a5d2a;color:#2a5d2a}"
    "p{margin:2px 0}p.score{font-size:1.5em;font-weight:bold;color:#2a5d2a;margin:2px 0 6px}.status{color:#333;font-size:.95em}.note{color:#666;font-size:.85em}"
    ".scroll{overflow-x:auto;-webkit-overflow-scrolling:touch}"
    "table{border-collapse:collapse;width:100%;font-size:.95em}"
    "th,td{padding:3px 6px;border-bottom:1px solid #ddd;text-align:left;white-space:nowrap}"
    "th{background:#eef3ee}td.n,th.n{text-align:right}"
    "td.strokes{white-space:normal;font-size:.85em;color:#444;min-width:8em}"
    "tr.total td{font-weight:bold;border-top:2px solid #2a5d2a}tr.extras td{color:#444}"
    // Wide screens: the short tables as wide as their columns, not spread over the page.
    "table.fow,table.bowling,table.overs,table.index{width:auto;min-width:40%}"
    // A phone: the figures a reader looks for (how out, runs, balls) on screen without
    // scrolling; minutes, strike rate, times and the runs as scored give way; long names wrap.
    "@media (max-width:600px){body{padding:4px}table{font-size:.9em}th,td{padding:3px 3px}"
    "table.fow,table.bowling,table.overs,table.index{width:100%}"
    "table.batting th:nth-child(n+6),table.batting td.mins,table.batting td.sr,table.batting td.in,"
    "table.batting td.out,table.batting td.strokes,table.batting td[colspan]{display:none}"
    "td.name,td.how,td.bowler,td.amounts{white-space:normal}td.amounts{font-size:.85em}}";

QString head(const QString& title, const HtmlPageOptions& o) {
  QString s = QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                             "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n");
  if (o.refreshSeconds > 0) s += QStringLiteral("<meta http-equiv=\"refresh\" content=\"%1\">\n").arg(o.refreshSeconds);
  s += QStringLiteral("<title>") + esc(title) + QStringLiteral("</title>\n<style>") + QString::fromLatin1(kStyle) +
       QStringLiteral("</style>\n</head>\n<body>\n");
  return s;
}

QString cell(const QString& cls, const QString& text) {
  return cls.isEmpty() ? QStringLiteral("<td>") + esc(text) + QStringLiteral("</td>")
                       : QStringLiteral("<td class=\"") + cls + QStringLiteral("\">") + esc(text) + QStringLiteral("</td>");
}

}  // namespace

QString scorecardHtml(const ScorecardModel& card, const HtmlPageOptions& o) {
  const QString title = QStringLiteral("Innings ") + card.caption.trimmed();
  QString s = head(title, o);
  s += QStringLiteral("<h1>") + esc(title) + QStringLiteral("</h1>\n");
  // The score first: what a reader opening the page wants to know.
  if (card.filled)
    s += QStringLiteral("<p class=\"score\">") + esc(QString::number(card.total.runs) + u' ' + card.total.text.trimmed()) +
         QStringLiteral("</p>\n");
  for (int p = spMatch; p < spCount; ++p)
    if (!card.status[p].text.trimmed().isEmpty())
      s += QStringLiteral("<p class=\"status\" data-panel=\"%1\">").arg(p) + esc(card.status[p].text) + QStringLiteral("</p>\n");
  if (!o.note.isEmpty()) s += QStringLiteral("<p class=\"note\">") + esc(o.note) + QStringLiteral("</p>\n");

  // Batting, with its extras and total.
  s += QStringLiteral("<h2>Batting</h2>\n<div class=\"scroll\"><table class=\"batting\">\n<tr><th>Batsman</th><th>How out</th>"
                      "<th>Bowler</th><th class=\"n\">R</th><th class=\"n\">B</th><th class=\"n\">Mins</th><th class=\"n\">SR</th>"
                      "<th>In</th><th>Out</th><th>Scoring</th></tr>\n");
  for (const BattingRow& b : card.batting) {
    s += QStringLiteral("<tr class=\"batter\">") + cell(QStringLiteral("name"), b.batsman) + cell(QStringLiteral("how"), b.howOut) +
         cell(QStringLiteral("bowler"), b.bowler) + cell(QStringLiteral("n runs"), b.total) + cell(QStringLiteral("n balls"), b.ballsFaced) +
         cell(QStringLiteral("n mins"), b.mins) + cell(QStringLiteral("n sr"), b.sr) + cell(QStringLiteral("in"), b.in) +
         cell(QStringLiteral("out"), b.out) + cell(QStringLiteral("strokes"), b.runsAsScored) + QStringLiteral("</tr>\n");
  }
  for (int k = 0; k < exCount; ++k) {
    const ExtrasRow& e = card.extras[k];
    s += QStringLiteral("<tr class=\"extras\">") + cell(QString(), e.label) + cell(QString(), QString()) +
         cell(QStringLiteral("amounts"), e.text) + cell(QStringLiteral("n runs"), card.filled ? QString::number(e.total) : QString()) +
         QStringLiteral("<td colspan=\"6\"></td></tr>\n");
  }
  s += QStringLiteral("<tr class=\"total\">") + cell(QString(), QStringLiteral("TOTAL SCORE")) + cell(QString(), QString()) +
       cell(QStringLiteral("wickets"), card.total.text) +
       cell(QStringLiteral("n runs"), card.filled ? QString::number(card.total.runs) : QString()) +
       QStringLiteral("<td colspan=\"6\"></td></tr>\n</table></div>\n");

  // Fall of wickets.
  if (!card.fallOfWickets.empty()) {
    s += QStringLiteral("<h2>Fall of wickets</h2>\n<div class=\"scroll\"><table class=\"fow\">\n<tr><th class=\"n\">Wkt</th>"
                        "<th>Score</th><th>Out</th><th>Not out</th></tr>\n");
    for (const FallOfWicketColumn& f : card.fallOfWickets)
      s += QStringLiteral("<tr>") + cell(QStringLiteral("n wicket"), QString::number(f.wicket)) + cell(QStringLiteral("score"), f.heading) +
           cell(QStringLiteral("outgoing"), f.outgoing) + cell(QStringLiteral("notout"), f.notOut) + QStringLiteral("</tr>\n");
    s += QStringLiteral("</table></div>\n");
  }

  // Bowling.
  s += QStringLiteral("<h2>Bowling</h2>\n<div class=\"scroll\"><table class=\"bowling\">\n<tr><th>Bowler</th><th class=\"n\">O</th>"
                      "<th class=\"n\">M</th><th class=\"n\">R</th><th class=\"n\">W</th><th class=\"n\">Wd</th><th class=\"n\">NB</th>"
                      "<th class=\"n\">Econ</th></tr>\n");
  for (const BowlingRow& b : card.bowling) {
    if (!b.bowled) continue;
    s += QStringLiteral("<tr class=\"bowler\">") + cell(QStringLiteral("name"), b.bowler) + cell(QStringLiteral("n overs"), b.over) +
         cell(QStringLiteral("n maidens"), b.maidens) + cell(QStringLiteral("n runs"), b.runs) + cell(QStringLiteral("n wickets"), b.wickets) +
         cell(QStringLiteral("n wides"), b.wides) + cell(QStringLiteral("n noballs"), b.noBalls) + cell(QStringLiteral("n economy"), b.economy) +
         QStringLiteral("</tr>\n");
  }
  s += QStringLiteral("</table></div>\n");

  // Overs.
  if (!card.overs.empty()) {
    s += QStringLiteral("<h2>Overs</h2>\n<div class=\"scroll\"><table class=\"overs\">\n<tr><th class=\"n\">Over</th>"
                        "<th class=\"n\">Runs</th><th>Bowler</th><th>Score</th></tr>\n");
    for (const OverRow& r : card.overs)
      s += QStringLiteral("<tr>") + cell(QStringLiteral("n over"), QString::number(r.over)) + cell(QStringLiteral("n runs"), QString::number(r.runs)) +
           cell(QStringLiteral("bowler"), r.bowler) + cell(QStringLiteral("score"), r.score) + QStringLiteral("</tr>\n");
    s += QStringLiteral("</table></div>\n");
  }
  s += QStringLiteral("</body>\n</html>\n");
  return s;
}

QString scorecardIndexHtml(const QString& title, const QList<HtmlIndexEntry>& entries, const HtmlPageOptions& o) {
  QString s = head(title, o);
  s += QStringLiteral("<h1>") + esc(title) + QStringLiteral("</h1>\n");
  if (!o.note.isEmpty()) s += QStringLiteral("<p class=\"note\">") + esc(o.note) + QStringLiteral("</p>\n");
  s += QStringLiteral("<div class=\"scroll\"><table class=\"index\">\n<tr><th>Innings</th><th>Match</th><th>Score</th></tr>\n");
  for (const HtmlIndexEntry& e : entries)
    s += QStringLiteral("<tr><td><a href=\"") + e.file.toHtmlEscaped() + QStringLiteral("\">") + esc(e.caption) +
         QStringLiteral("</a></td>") + cell(QString(), e.match) + cell(QString(), e.score) + QStringLiteral("</tr>\n");
  s += QStringLiteral("</table></div>\n</body>\n</html>\n");
  return s;
}

}  // namespace th
