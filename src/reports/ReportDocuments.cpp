#include "reports/ReportDocuments.h"

#include <QPainter>
#include <QRegularExpression>

#include <algorithm>

#include "reports/ReportCharts.h"
#include "scoring/Notation.h"

namespace th {

namespace {

const QColor kInfoBackground(255, 255, 225);  // the info-background colour of the alternating rows
const QColor kAqua(0, 255, 255);
const QColor kLime(0, 255, 0);
const QColor kLightRed(255, 160, 160);
const QColor kNavy(0, 0, 128);
const QColor kRed(255, 0, 0);

QString intText(int v) { return v < 0 ? QStringLiteral("-  ") : QString::number(v); }
QString rateText(double v) { return v < 0 || v == Sentinel::NoWicketAverage ? QStringLiteral("-  ") : QString::number(v, 'f', 2); }

void seasonHeading(ReportDocument& doc, const QString& title, const SeasonReportHeading& h) {
  doc.title = title + h.club;
  QStringList seasons;
  for (const QString& t : h.seasons) seasons << SeasonText(t);
  doc.headerLines = {QStringLiteral("Seasons: ") + seasons.join(QStringLiteral(", ")), QStringLiteral("Grade: ") + h.grade,
                     QStringLiteral("Matches: ") + h.matches.join(QStringLiteral(", "))};
  doc.landscape = true;
  doc.footerText = QStringLiteral("Printed on: ");
  doc.footerDateAfterText = true;
}

ReportBand& detail(ReportDocument& doc, std::vector<ReportCell> cells, int& row) {
  ReportBand& b = doc.addBand(BandKind::Detail, std::move(cells));
  if (row++ % 2 == 0) b.background = kInfoBackground;
  return b;
}

ReportColumn right(const char* title, double width) { return {QString::fromLatin1(title), width, Qt::AlignRight}; }
ReportColumn left(const char* title, double width) { return {QString::fromLatin1(title), width, Qt::AlignLeft}; }

}  // namespace

QStringList HeadingTexts(const QStringList& ticked, int listedCount) {
  if (!ticked.isEmpty() && ticked.size() == listedCount) return {QStringLiteral("All")};
  QStringList t = ticked.mid(0, 3);
  if (ticked.size() > 3) t[2] = QStringLiteral("More...");
  return t;
}

ReportDocument BestBattingDocument(const SeasonReportHeading& h, const std::vector<BattingSeasonRow>& rows, BattingOrder order) {
  ReportDocument doc;
  seasonHeading(doc, QStringLiteral("Batting Performances for "), h);
  doc.columns = {left("Name", 0),        right("Matches", 16),   right("Innings", 16), right("Not Out", 16),
                 right("Aggregate", 19), right("Balls", 15),     right("4's", 11),     right("6's", 11),
                 right("50's", 11),      right("100's", 12),     right("Top Score", 18), right("Average", 17),
                 right("Strike Rate", 19), right("Catches", 16), right("Stumpings", 19)};
  const int chosen = order == BattingOrder::Average ? 11 : 4;
  int n = 0;
  for (const BattingSeasonRow& r : rows) {
    std::vector<ReportCell> cells = {{r.name},
                                     {QString::number(r.matches)},
                                     {QString::number(r.innings)},
                                     {QString::number(r.notOuts)},
                                     {intText(r.runs)},
                                     {intText(r.balls)},
                                     {intText(r.fours)},
                                     {intText(r.sixes)},
                                     {intText(r.fifties)},
                                     {intText(r.hundreds)},
                                     {r.topScoreText()},
                                     {figureText(r.average)},
                                     {figureText(r.strikeRate)},
                                     {intText(r.catches)},
                                     {intText(r.stumpings)}};
    cells[static_cast<size_t>(chosen)].bold = true;
    detail(doc, std::move(cells), n);
  }
  return doc;
}

ReportDocument BestBowlingDocument(const SeasonReportHeading& h, const std::vector<BowlingSeasonRow>& rows, BowlingOrder order,
                                   bool australian) {
  ReportDocument doc;
  seasonHeading(doc, QStringLiteral("Bowling Performances for "), h);
  doc.columns = {left("Name", 0),      right("Matches", 15), right("Overs", 13),   right("Maidens", 15), right("Runs", 12),
                 right("Wickets", 15), right("(B", 9),       right("C", 8),        right("S", 8),        right("LBW", 9),
                 right("HW)", 10),     right("Wides", 12),   right("No Balls", 15), right("Strike Rate", 18),
                 right("Econ", 12),    right("Average", 16), right("Best", 14),    right("5WI", 9)};
  const int chosen = order == BowlingOrder::Average ? 15 : 5;
  int n = 0;
  for (const BowlingSeasonRow& r : rows) {
    std::vector<ReportCell> cells = {{r.name},
                                     {QString::number(r.matches)},
                                     {r.oversText()},
                                     {QString::number(r.maidens)},
                                     {QString::number(r.runs)},
                                     {QString::number(r.wickets)},
                                     {QStringLiteral("(") + QString::number(r.kinds[bwBowled])},
                                     {QString::number(r.kinds[bwCaught])},
                                     {QString::number(r.kinds[bwStumped])},
                                     {QString::number(r.kinds[bwLbw])},
                                     {QString::number(r.kinds[bwHitWicket]) + QStringLiteral(")")},
                                     {QString::number(r.wides)},
                                     {QString::number(r.noBalls)},
                                     {rateText(r.strikeRate)},
                                     {rateText(r.economy)},
                                     {rateText(r.average)},
                                     {r.bestText(australian)},
                                     {QString::number(r.fiveWickets)}};
    cells[static_cast<size_t>(chosen)].bold = true;
    detail(doc, std::move(cells), n);
  }
  return doc;
}

ReportDocument BestPartnershipsDocument(const SeasonReportHeading& h, const std::vector<PartnershipRow>& rows) {
  ReportDocument doc;
  seasonHeading(doc, QStringLiteral("Batting Partnerships for "), h);
  doc.pageSize = QPageSize::Letter;
  doc.columns = {left("Match", 0), right("Innings", 16), right("Wicket", 16), left("Partner", 60), left("Partner", 60),
                 right("Total", 16)};
  // On paper the partners' runs and the extras are the boxes of the second line.
  doc.exportTitles = {QStringLiteral("Match"),   QStringLiteral("Innings"), QStringLiteral("Wicket"),
                      QStringLiteral("Partner"), QStringLiteral("Runs"),    QStringLiteral("Partner"),
                      QStringLiteral("Runs"),    QStringLiteral("Extras"),  QStringLiteral("Total")};
  int n = 0;
  for (const PartnershipRow& r : rows) {
    const bool shaded = n % 2 == 0;
    ReportBand& b = detail(doc, {{r.matchDetails}, {QString::number(r.inInnings)}, {QString::number(r.wicket)}, {r.first}, {r.second},
                                 {QString::number(r.total), true}},
                           n);
    b.exportCells = {r.matchDetails,  QString::number(r.inInnings), QString::number(r.wicket),
                     r.first,         QString::number(r.firstRuns), r.second,
                     QString::number(r.secondRuns), QString::number(r.extras), QString::number(r.total)};
    b.keepWithNext = true;
    // The second line: each partner's runs under his name and the extras between, each box as
    // wide as its share of the stand. A stand of 0 has no shares to draw.
    ReportBand& bars = doc.addDrawing(6, [r](const ReportDraw& d) {
      if (r.total <= 0) return;
      QPainter& p = d.painter;
      p.save();
      QFont f = p.font();
      f.setPixelSize(std::max(1, static_cast<int>(d.px(11))));
      p.setFont(f);
      const QFontMetricsF fm(f, p.device());
      const double h = d.rect.height() * 0.8;
      const double y = d.rect.top() + (d.rect.height() - h) / 2;
      auto box = [&](double x, int value, const QColor& colour) {
        if (value == 0) return 0.0;
        const QString t = QString::number(value);
        const double w = std::max(fm.horizontalAdvance(t) + d.px(6), d.px(std::trunc(value * 150.0 / r.total)));
        const QRectF rect(x, y, w, h);
        p.setPen(QPen(Qt::black, d.px(0.5)));
        p.setBrush(colour);
        p.drawRect(rect);
        p.setPen(Qt::black);
        p.drawText(rect, Qt::AlignCenter, t);
        return w;
      };
      // Under the partners' columns: the first partner's column starts after Match, Innings and
      // Wicket; the page width left of them is shared by Match.
      const double total = d.rect.width();
      const double fixed = d.mm(16 + 16 + 60 + 60 + 16);
      const double firstX = d.rect.left() + (total - fixed) + d.mm(32);
      const double secondX = firstX + d.mm(60);
      p.setPen(Qt::black);
      QFont bold = f;
      bold.setBold(true);
      p.setFont(bold);
      const double tx = firstX - fm.horizontalAdvance(QStringLiteral("Total")) - d.px(40);
      p.drawText(QRectF(tx, y, d.px(36), h), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Total"));
      p.setFont(f);
      const double w1 = box(firstX, r.firstRuns, kAqua);
      box(firstX + w1 + d.px(4), r.extras, kLime);
      box(secondX, r.secondRuns, kLightRed);
      p.restore();
    });
    if (shaded) bars.background = kInfoBackground;
  }
  return doc;
}

namespace {

ReportBand& groupHeader(ReportDocument& doc, const PlayerGroup& g) {
  ReportBand& b = doc.addBand(BandKind::GroupHeader, {{QStringLiteral("Season: ") + SeasonText(g.season) + QStringLiteral("    Grade: ") + g.grade +
                                                           QStringLiteral("    Club: ") + g.club,
                                                       true, false, {}, {}, 99}});
  b.background = kAqua;
  b.repeatOnNewPage = true;
  return b;
}

void pictureBand(ReportDocument& doc, const QImage& picture) {
  if (picture.isNull()) return;
  ReportCell c;
  c.picture = picture;
  c.pictureHeight = 41;  // 156 pixels of a 96 dpi screen
  c.align = Qt::AlignHCenter;
  c.span = 99;
  doc.addBand(BandKind::Text, {c}).height = 43;
}

void chartsBand(ReportDocument& doc, const PieChart& left, const PieChart& right, const BarChart& bars) {
  doc.addDrawing(58, [left, right](const ReportDraw& d) {
    const double half = d.rect.width() / 2;
    DrawPie(d.painter, QRectF(d.rect.left(), d.rect.top(), half - d.mm(2), d.rect.height()), left, d.px(1));
    DrawPie(d.painter, QRectF(d.rect.left() + half + d.mm(2), d.rect.top(), half - d.mm(2), d.rect.height()), right, d.px(1));
  }).pageBreakBefore = false;
  doc.addDrawing(75, [bars](const ReportDraw& d) { DrawBars(d.painter, d.rect, bars, d.px(1)); });
}

}  // namespace

ReportDocument PlayerBattingDocument(const QString& player, const PlayerBatting& b, bool allGrades,
                                     const QHash<int, QString>& briefs, const QImage& picture) {
  ReportDocument doc;
  doc.title = QStringLiteral("Batting Performances for ") + player;
  doc.landscape = true;
  doc.footerText = QStringLiteral("Printed on: ");
  doc.footerDateAfterText = true;
  pictureBand(doc, picture);
  doc.columns = {left("Match", 0),   right("Innings", 18), right("Runs", 16), right("Balls", 16), right("4's", 14),
                 right("6's", 14),   right("Strike Rate", 22), left("Dismissal", 60)};
  for (const PlayerGroup& g : b.groups) {
    groupHeader(doc, g);
    int n = 0;
    for (size_t i = g.first; i < g.last; ++i) {
      const PlayerBattingInnings& r = b.rows[i];
      detail(doc, {{r.key.match}, {QString::number(r.key.inInnings)}, {r.runsText()}, {QString::number(r.balls)},
                   {QString::number(r.fours)}, {QString::number(r.sixes)}, {rateText(r.strikeRate)}, {r.dismissalText}},
             n);
    }
    doc.addBand(BandKind::GroupFooter,
                {{QStringLiteral("Average: ") + (g.battingAverage < 0 ? QStringLiteral(" -") : QString::number(g.battingAverage, 'f', 2)), true}});
    doc.addBand(BandKind::GroupFooter, {{QStringLiteral("Totals:"), true},
                                        {QString::number(g.innings), true},
                                        {QString::number(g.runs), true},
                                        {QString::number(g.balls), true},
                                        {QString::number(g.fours), true},
                                        {QString::number(g.sixes), true},
                                        {rateText(g.battingStrikeRate), true},
                                        {}})
        .lineAbove = true;
  }
  chartsBand(doc, RunsPie(b), BattingDismissalsPie(b, briefs), BattingBars(b, allGrades));
  return doc;
}

ReportDocument PlayerBowlingDocument(const QString& player, const PlayerBowling& b, const QImage& picture) {
  ReportDocument doc;
  doc.title = QStringLiteral("Bowling Performances for ") + player;
  doc.landscape = true;
  doc.footerText = QStringLiteral("Printed on: ");
  doc.footerDateAfterText = true;
  pictureBand(doc, picture);
  doc.columns = {left("Match", 0),  right("Innings", 15), right("Overs", 13),  right("Maidens", 15), right("Wides", 12),
                 right("No Balls", 15), right("Runs", 12), right("Wickets", 15), right("(B", 9),     right("C", 8),
                 right("S", 8),     right("LBW", 9),      right("HW)", 10),    right("Strike Rate", 19), right("Econ", 12),
                 right("Average", 16)};
  for (const PlayerGroup& g : b.groups) {
    groupHeader(doc, g);
    int n = 0;
    for (size_t i = g.first; i < g.last; ++i) {
      const PlayerBowlingInnings& r = b.rows[i];
      detail(doc, {{r.key.match}, {QString::number(r.key.inInnings)}, {oversDecimalText(r.balls)}, {QString::number(r.maidens)},
                   {QString::number(r.wides)}, {QString::number(r.noBalls)}, {QString::number(r.runs)}, {QString::number(r.wickets)},
                   {QStringLiteral("(") + QString::number(r.kinds[bwBowled])}, {QString::number(r.kinds[bwCaught])},
                   {QString::number(r.kinds[bwStumped])}, {QString::number(r.kinds[bwLbw])},
                   {QString::number(r.kinds[bwHitWicket]) + QStringLiteral(")")}, {rateText(r.strikeRate)}, {rateText(r.economy)},
                   {rateText(r.average)}},
             n);
    }
    doc.addBand(BandKind::GroupFooter,
                {{QStringLiteral("Totals:"), true}, {QString::number(g.innings), true}, {oversDecimalText(g.bowlingBalls), true},
                 {QString::number(g.maidens), true}, {QString::number(g.wides), true}, {QString::number(g.noBalls), true},
                 {QString::number(g.bowlingRuns), true}, {QString::number(g.wickets), true},
                 {QStringLiteral("(") + QString::number(g.kinds[bwBowled]), true}, {QString::number(g.kinds[bwCaught]), true},
                 {QString::number(g.kinds[bwStumped]), true}, {QString::number(g.kinds[bwLbw]), true},
                 {QString::number(g.kinds[bwHitWicket]) + QStringLiteral(")"), true}, {rateText(g.bowlingStrikeRate), true},
                 {rateText(g.economy), true}, {rateText(g.bowlingAverage), true}})
        .lineAbove = true;
  }
  chartsBand(doc, WicketsPie(b), BowlingDismissalsPie(b), BowlingBars(b));
  return doc;
}

QString OverBowlerPositions(const ScorecardModel& card, const QString& bowlers) {
  QStringList positions;
  for (const QString& name : bowlers.split(u'/')) {
    QString pos;
    for (const BowlingRow& b : card.bowling)
      if (b.name == name.trimmed()) pos = QString::number(b.position);
    positions << pos;
  }
  return positions.join(u'/');
}

ReportDocument ScoreCardDocument(const ScorecardModel& card, const TMatchDetails& d) {
  ReportDocument doc;
  doc.title = QStringLiteral("Score Card");
  doc.landscape = true;
  doc.fontSize = 8;
  doc.marginMm = 10;
  doc.footerText = QStringLiteral("Printed on: ");
  doc.footerDateAfterText = true;
  doc.headerLines = {QStringLiteral("Match: ") + d.HomeClub + QStringLiteral(" V ") + d.OppositionClub + QStringLiteral("    Played At: ") +
                         d.Venue + QStringLiteral("    Season: ") + SeasonText(d.SeasonCaption),
                     QStringLiteral("Innings: ") + d.InningsCaption + QStringLiteral("    Start Date: ") + d.StartDate +
                         QStringLiteral("    End Date: ") + d.EndDate + QStringLiteral("    Duration: ") + d.Duration +
                         QStringLiteral("    Run Rate: ") + d.RunRate + QStringLiteral("    Grade: ") + d.GradeCaption};

  // Batting: every row of the grid below its heading; the total row last, the extras before it.
  const CardGrid bat = card.battingGrid();
  doc.columns = {left("IN", 13),        left("OUT", 13),    right("MINS", 12),  right("BALLS FACED", 17), left("BATSMAN", 48),
                 left("RUNS AS SCORED", 0), left("HOW OUT", 52), left("BOWLER", 38), right("TOTAL", 15)};
  for (int r = 1; r < bat.rows; ++r) {
    const bool total = r == bat.rows - 1;
    const bool extras = !total && r >= bat.rows - 6;
    std::vector<ReportCell> cells;
    for (int c = 0; c <= bcTotal; ++c) cells.push_back({bat.text(r, c)});
    cells[bcBatsman].bold = true;
    cells[bcTotal].bold = true;
    if (extras) cells[bcHowOut].bold = true;
    ReportBand& b = doc.addBand(BandKind::Detail, cells);
    if (total) {
      for (int c : {int(bcHowOut), int(bcBowler), int(bcTotal)}) {
        b.cells[static_cast<size_t>(c)].bold = true;
        b.cells[static_cast<size_t>(c)].colour = kRed;
      }
      b.cells[bcHowOut].align = Qt::AlignHCenter;
      b.cells[bcBowler].align = Qt::AlignHCenter;
      b.fontSize = 10;
      b.lineAbove = true;
    }
  }

  // Fall of wickets: three lines of ten wickets, and three more for wickets 11 to 20.
  const CardGrid fow = card.wicketsGrid();
  std::vector<ReportColumn> fowColumns = {left("", 34)};
  for (int i = 0; i < 10; ++i) fowColumns.push_back({QString(), 0, Qt::AlignHCenter});
  doc.addColumnTitles(fowColumns).lineAbove = true;
  for (int block = 0; block < (fow.cols >= 12 ? 2 : 1); ++block)
    for (int r = 0; r < 3; ++r) {
      std::vector<ReportCell> cells = {{fow.text(r, 0), true}};
      for (int i = 1; i <= 10; ++i) cells.push_back({fow.text(r, block * 10 + i)});
      doc.addBand(BandKind::Detail, cells);
    }

  // Bowling analysis: a line of overs 1-10 for every bowler, then lines of 11-20, 21-30 ...
  const CardGrid bowl = card.bowlingGrid();
  const int lastOverCol = bowl.cols - 8;
  doc.addText(QStringLiteral("BOWLING ANALYSIS"), true).lineAbove = true;
  std::vector<ReportColumn> bowlColumns = {left("BOWLER", 45)};
  for (int i = 1; i <= 10; ++i) bowlColumns.push_back({QString::number(i), 0, Qt::AlignHCenter});
  for (const QString& t : {QStringLiteral("OVER"), QStringLiteral("MDNS"), QStringLiteral("WIDES"), QStringLiteral("NO BALLS"),
                           firstFiguresHeading(card.australian), secondFiguresHeading(card.australian)})
    bowlColumns.push_back({t, 13, Qt::AlignRight});
  doc.addColumnTitles(bowlColumns);
  std::vector<std::pair<int, int>> lines;  // row, offset
  for (int r = 1; r < bowl.rows && !bowl.text(r, 0).isEmpty(); ++r)
    if (!bowl.text(r, bowl.cols - 7).isEmpty()) lines.push_back({r, 0});
  for (int offset = 10; offset + 1 <= lastOverCol; offset += 10)
    for (int r = 1; r < bowl.rows; ++r)
      if (!bowl.text(r, 1).isEmpty() && !bowl.text(r, offset + 1).isEmpty()) lines.push_back({r, offset});
  for (const auto& [r, offset] : lines) {
    std::vector<ReportCell> cells = {{bowl.text(r, 0), true}};
    for (int i = 1; i <= 10; ++i) {
      const QString cell = offset + i <= lastOverCol ? bowl.text(r, offset + i) : QString();
      const int split = cell.indexOf(QStringLiteral(" ["));
      // The over's symbols, and its figures on a line of their own beneath.
      cells.push_back({split < 0 ? cell : cell.left(split) + QLatin1Char('\n') + cell.mid(split + 1)});
    }
    for (int k = 7; k >= 2; --k) cells.push_back({bowl.text(r, bowl.cols - k)});
    doc.addBand(BandKind::Detail, cells);
  }

  // Overs: blocks of twenty, the bowlers' positions over the runs and the score.
  const CardGrid overs = card.oversGrid();
  int overCount = 0;
  for (int r = 1; r < overs.rows && !overs.text(r, 2).isEmpty(); ++r) ++overCount;
  if (overCount > 0) {
    std::vector<ReportColumn> overColumns = {left("", 22)};
    for (int i = 0; i < 20; ++i) overColumns.push_back({QString(), 0, Qt::AlignHCenter});
    doc.addColumnTitles(overColumns).lineAbove = true;
    for (int block = 0; block * 20 < overCount; ++block) {
      std::vector<ReportCell> over = {{QStringLiteral("Over[Bowler]"), true}};
      std::vector<ReportCell> runs = {{QStringLiteral("Runs[Score]"), true}};
      for (int i = 1; i <= 20; ++i) {
        const int n = block * 20 + i;
        if (n > overCount) {
          over.push_back({});
          runs.push_back({});
          continue;
        }
        ReportCell o{QString::number(n) + QStringLiteral("[") + OverBowlerPositions(card, overs.text(n, 2)) + QStringLiteral("]")};
        o.colour = kNavy;
        o.align = Qt::AlignHCenter;
        over.push_back(o);
        // The score beneath the runs: a long innings' "123[5/400]" does not fit beside them.
        ReportCell r{overs.text(n, 1) + QStringLiteral("\n[") + overs.text(n, 3) + QStringLiteral("]")};
        r.align = Qt::AlignHCenter;
        runs.push_back(r);
      }
      doc.addBand(BandKind::Detail, over).keepWithNext = true;
      doc.addBand(BandKind::Detail, runs);
    }
  }

  // Summary, on the page of the lines before it.
  if (!doc.bands.empty()) doc.bands.back().keepWithNext = true;
  doc.addText(QStringLiteral("Innings State: ") + d.InningsState).lineAbove = true;
  doc.bands.back().keepWithNext = true;
  doc.addText(QStringLiteral("Innings Notes: ") + d.InningsNote).keepWithNext = true;
  doc.addText(QStringLiteral("Match Notes: ") + d.MatchNotes).keepWithNext = true;
  doc.addText(QStringLiteral("Umpires: ") + d.Umpire1 + QStringLiteral(" & ") + d.Umpire2);
  return doc;
}

namespace {

// A cell a spreadsheet would run as a formula (a player named "=HYPERLINK(...)" from an imported
// file) is written as text with a leading apostrophe; plain numbers such as -3 or +1.5 stay as
// they are.
QString neutralised(const QString& s) {
  static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+([.,][0-9]+)?$"));
  if (s.isEmpty() || !QStringLiteral("=+-@").contains(s.front()) || number.match(s).hasMatch()) return s;
  return QLatin1Char('\'') + s;
}

QString csvField(const QString& cell) {
  const QString s = neutralised(cell);
  if (!s.contains(u',') && !s.contains(u'"') && !s.contains(u'\n')) return s;
  return QLatin1Char('"') + QString(s).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// Walks the document: fn(titles) at each column set, fn(cells) at each detail band.
template <typename Fn>
void detailRows(const ReportDocument& doc, Fn fn) {
  auto titles = [](const std::vector<ReportColumn>& cols) {
    QStringList t;
    for (const ReportColumn& c : cols) t << c.title;
    return t;
  };
  if (!doc.columns.empty()) fn(doc.exportTitles.isEmpty() ? titles(doc.columns) : doc.exportTitles, true);
  for (const ReportBand& b : doc.bands) {
    if (b.kind == BandKind::ColumnTitles) fn(titles(b.columns), true);
    if (b.kind != BandKind::Detail) continue;
    QStringList cells = b.exportCells;
    if (cells.isEmpty())
      for (const ReportCell& c : b.cells) cells << c.text;
    for (QString& c : cells) c.replace(u'\n', u' ');
    fn(cells, false);
  }
}

}  // namespace

QString DocumentCsv(const ReportDocument& doc) {
  QString out;
  detailRows(doc, [&](const QStringList& cells, bool) {
    QStringList f;
    for (const QString& c : cells) f << csvField(c.trimmed());
    out += f.join(u',') + QStringLiteral("\r\n");
  });
  return out;
}

QString DocumentText(const ReportDocument& doc) {
  QString out = doc.title + QLatin1Char('\n');
  for (const QString& l : doc.headerLines) out += l + QLatin1Char('\n');
  // Each column set is one block, padded to its widest cells.
  std::vector<QStringList> block;
  auto flush = [&]() {
    std::vector<int> widths;
    for (const QStringList& r : block)
      for (int i = 0; i < r.size(); ++i) {
        if (static_cast<int>(widths.size()) <= i) widths.push_back(0);
        widths[static_cast<size_t>(i)] = std::max(widths[static_cast<size_t>(i)], static_cast<int>(r[i].size()));
      }
    for (const QStringList& r : block) {
      QString line;
      for (int i = 0; i < r.size(); ++i) line += r[i].leftJustified(widths[static_cast<size_t>(i)] + 2);
      out += line.trimmed().isEmpty() ? QString() : line.trimmed() + QLatin1Char('\n');
    }
    block.clear();
  };
  detailRows(doc, [&](const QStringList& cells, bool isTitles) {
    if (isTitles) {
      flush();
      out += QLatin1Char('\n');
    }
    QStringList trimmed;
    for (const QString& c : cells) trimmed << c.trimmed();
    block.push_back(trimmed);
  });
  flush();
  return out;
}

}  // namespace th
