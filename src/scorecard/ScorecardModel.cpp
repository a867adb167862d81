#include "scorecard/ScorecardModel.h"

#include <algorithm>
#include <cmath>

#include "scoring/Notation.h"

namespace th {

// ---------------------------------------------------------------------------------------------
QString PlayerNameOf(const QString& caption) {
  const int dot = caption.indexOf(u'.');
  if (dot < 0) return caption;
  QString name = caption.mid(dot + 2);
  const int copyright = name.indexOf(QChar(0x00A9));
  if (copyright >= 0) name = name.left(std::max(0, copyright - 1));
  return name;
}

void AppendAmount(QString& list, const QString& amount) {
  if (amount.isEmpty() || amount == QLatin1String("0")) return;
  if (!list.isEmpty()) list += u' ';
  list += amount;
}

void AppendAmount(QString& list, int amount) { AppendAmount(list, QString::number(amount)); }

int ProjectTotal(int total, int ballsRemaining, double rate) {
  // nearbyint in the default rounding mode takes halves to the even integer.
  return total + static_cast<int>(std::nearbyint(ballsRemaining * rate / 6.0));
}

// Qt's fixed notation rounds an exact half of the last decimal up, as the card always has.
QString formatFixed2(double value) { return QString::number(value, 'f', 2); }

QString formatUpTo1(double value) {
  QString s = QString::number(value, 'f', 1);
  if (s.endsWith(QLatin1String(".0"))) s.chop(2);
  if (s == QLatin1String("-0")) s = QStringLiteral("0");
  return s;
}

// ---------------------------------------------------------------------------------------------
AreaStyle styleOf(CardArea area) {
  AreaStyle s;
  switch (area) {
    case CardArea::Plain:
      break;
    case CardArea::Heading:
      s.bold = true;
      s.align = CardAlign::Centre;
      break;
    case CardArea::HeadingLeft:
      s.bold = true;
      s.align = CardAlign::Left;
      break;
    case CardArea::Stats:
      s.background = QStringLiteral("inStatsColor");
      s.text = QStringLiteral("inStatsColorText");
      break;
    case CardArea::Batters:
      s.background = QStringLiteral("inBattersColor");
      s.text = QStringLiteral("inBattersColorText");
      s.bold = true;
      break;
    case CardArea::SubTotals:
    case CardArea::ExtrasTotal:
      s.background = QStringLiteral("inSubTotalsColor");
      s.text = QStringLiteral("inSubTotalsColorText");
      s.bold = true;
      s.align = CardAlign::Right;
      break;
    case CardArea::ExtrasLabel:
      s.background = QStringLiteral("inExtrasColor");
      s.text = QStringLiteral("inExtrasColorText");
      s.bold = true;
      s.pointSize = 8;
      s.align = CardAlign::Left;
      break;
    case CardArea::ExtrasText:
      s.background = QStringLiteral("white");
      s.align = CardAlign::Left;
      break;
    case CardArea::GrandTotalText:
    case CardArea::GrandTotal:
      s.background = QStringLiteral("inGrandTotalColor");
      s.text = QStringLiteral("inGrandTotalColorText");
      s.bold = true;
      s.pointSize = 12;
      s.align = CardAlign::Right;
      break;
    case CardArea::GrandTotalBack:
      s.background = QStringLiteral("inGrandTotalColor");
      break;
    case CardArea::Bowlers:
      s.background = QStringLiteral("inBowlersColor");
      s.text = QStringLiteral("inBowlersColorText");
      s.bold = true;
      break;
    case CardArea::OverCell:
      s.background = QStringLiteral("window");
      break;
    case CardArea::BowlingSummary:
      s.background = QStringLiteral("inSubTotalsColor");
      s.text = QStringLiteral("inSubTotalsColorText");
      s.bold = true;
      s.pointSize = 7;
      s.align = CardAlign::Right;
      break;
    case CardArea::FowLabel:
      s.background = QStringLiteral("inFOWColor");
      s.text = QStringLiteral("inFOWColorText");
      s.bold = true;
      break;
  }
  return s;
}

int CardColours::byColumn(const QString& column) const {
  const QString c = column.toLower();
  if (c == QLatin1String("insubtotalscolor")) return inSubTotalsColor;
  if (c == QLatin1String("insubtotalscolortext")) return inSubTotalsColorText;
  if (c == QLatin1String("ingrandtotalcolor")) return inGrandTotalColor;
  if (c == QLatin1String("ingrandtotalcolortext")) return inGrandTotalColorText;
  if (c == QLatin1String("instatscolor")) return inStatsColor;
  if (c == QLatin1String("instatscolortext")) return inStatsColorText;
  if (c == QLatin1String("inextrascolor")) return inExtrasColor;
  if (c == QLatin1String("inextrascolortext")) return inExtrasColorText;
  if (c == QLatin1String("inbatterscolor")) return inBattersColor;
  if (c == QLatin1String("inbatterscolortext")) return inBattersColorText;
  if (c == QLatin1String("inbowlerscolor")) return inBowlersColor;
  if (c == QLatin1String("inbowlerscolortext")) return inBowlersColorText;
  if (c == QLatin1String("infowcolor")) return inFOWColor;
  if (c == QLatin1String("infowcolortext")) return inFOWColorText;
  return -1;
}

// ---------------------------------------------------------------------------------------------
void CardGrid::resize(int r, int c) {
  rows = r;
  cols = c;
  cells.assign(static_cast<size_t>(r * c), CardCell{});
  colWidths.assign(static_cast<size_t>(c), 64);
  rowHeights.assign(static_cast<size_t>(r), 18);
}

QString CardGrid::text(int row, int col) const {
  if (row < 0 || col < 0 || row >= rows || col >= cols) return QString();
  return at(row, col).text;
}

// ---------------------------------------------------------------------------------------------
namespace {
const char* const kExtrasLabels[exCount] = {"BYES", "LEG BYES", "WIDES", "NO BALLS", "PENALTY"};
const char* const kInitialStatus[spCount] = {" Match:", " Played At:", " Start Date:", " End Date:", " Duration:",
                                             " Run Rate:", "", "", "", ""};
}  // namespace

ScorecardModel::ScorecardModel() { clear(); }

QString ScorecardModel::initialStatus(StatusPanel panel) { return QString::fromUtf8(kInitialStatus[panel]); }

void ScorecardModel::clear() {
  summary = false;
  rfInnings = 0;
  caption.clear();
  batting.clear();
  for (int k = 0; k < exCount; ++k) extras[k] = ExtrasRow{QString::fromLatin1(kExtrasLabels[k]), QString(), 0};
  total = TotalRow{};
  fallOfWickets.clear();
  bowling.clear();
  overs.clear();
  for (int p = 0; p < spCount; ++p) status[p] = StatusText{initialStatus(static_cast<StatusPanel>(p)), PanelWidth::Initial};
  dls = Dls{};
  messages.clear();
  congratulation.clear();
  writes.clear();
  work = WorkingState{};
  filled = false;
}

bool ScorecardModel::hasMessage(CardMessage::Kind kind) const {
  return std::any_of(messages.begin(), messages.end(), [kind](const CardMessage& m) { return m.kind == kind; });
}

int ScorecardModel::battingRowCount() const { return std::max(inMaxPlayer, static_cast<int>(batting.size())); }

int ScorecardModel::overColumnCount() const {
  int n = std::max(inMaxOversPerBowler, 0);
  for (const BowlingRow& b : bowling) n = std::max(n, static_cast<int>(b.overCells.size()));
  return n;
}

int ScorecardModel::wicketColumnCount() const {
  return std::max(inMaxPlayer - 1, static_cast<int>(fallOfWickets.size()));
}

int ScorecardModel::oversRowCount() const { return std::max(inMaxOvers, static_cast<int>(overs.size())); }

CardGrid ScorecardModel::battingGrid() const {
  static const char* const headings[bcCount] = {"IN", "OUT", "MINS", "BALLS FACED", "BATSMAN", "RUNS AS SCORED",
                                               "HOW OUT", "BOWLER", "TOTAL", "SR"};
  static const int widths[bcCount] = {37, 37, 46, 89, 197, 200, 152, 156, 54, 51};
  const int players = battingRowCount();
  const int firstExtras = players + 2;
  const int totalRow = players + 7;
  CardGrid g;
  g.resize(players + 8, bcCount);
  for (int c = 0; c < bcCount; ++c) {
    g.at(0, c) = CardCell{QString::fromLatin1(headings[c]), CardArea::Heading};
    g.colWidths[static_cast<size_t>(c)] = widths[c];
  }
  for (int r = 1; r < g.rows; ++r) {
    for (int c = 0; c < bcCount; ++c) {
      CardArea a = CardArea::Plain;
      if (c <= bcBallsFaced) a = CardArea::Stats;
      else if (c == bcBatsman) a = CardArea::Batters;
      else if (c >= bcTotal) a = CardArea::SubTotals;
      if (r >= firstExtras) {
        if (c == bcHowOut || c == bcBowler) a = CardArea::ExtrasText;
        if (c >= bcTotal) a = CardArea::ExtrasTotal;
      }
      g.at(r, c).area = a;
    }
    if (r >= firstExtras) g.rowHeights[static_cast<size_t>(r)] = 17;
  }
  for (size_t i = 0; i < batting.size(); ++i) {
    const BattingRow& b = batting[i];
    const int r = static_cast<int>(i) + 1;
    const QString cells[bcCount] = {b.in, b.out, b.mins, b.ballsFaced, b.batsman, b.runsAsScored,
                                    b.howOut, b.bowler, b.total, b.sr};
    for (int c = 0; c < bcCount; ++c) g.at(r, c).text = cells[c];
  }
  for (int k = 0; k < exCount; ++k) {
    const int r = firstExtras + k;
    g.at(r, bcHowOut) = CardCell{extras[k].label, CardArea::ExtrasLabel};
    g.at(r, bcBowler).text = extras[k].text;
    if (filled) g.at(r, bcTotal).text = QString::number(extras[k].total);
  }
  g.at(totalRow, bcHowOut) = CardCell{QStringLiteral("TOTAL SCORE"), CardArea::GrandTotalText};
  g.at(totalRow, bcBowler) = CardCell{total.text, CardArea::GrandTotalText};
  g.at(totalRow, bcTotal) = CardCell{filled ? QString::number(total.runs) : QString(), CardArea::GrandTotal};
  g.at(totalRow, bcSR).area = CardArea::GrandTotalBack;
  g.rowHeights[static_cast<size_t>(totalRow)] = 25;
  return g;
}

CardGrid ScorecardModel::bowlingGrid() const {
  const int overCols = overColumnCount();
  const int rows = std::max(inMaxPlayer, static_cast<int>(bowling.size())) + 1;
  CardGrid g;
  g.resize(rows, overCols + 8);
  const QStringList summary = {QStringLiteral("OVER"), QStringLiteral("MDNS"), QStringLiteral("WIDES"),
                               QStringLiteral("NO BALLS"), firstFiguresHeading(australian),
                               secondFiguresHeading(australian), QStringLiteral("ECON")};
  g.at(0, 0) = CardCell{QStringLiteral("BOWLER"), CardArea::Heading};
  g.colWidths[0] = 210;
  for (int j = 1; j <= overCols; ++j) {
    g.at(0, j) = CardCell{QString::number(j), CardArea::Heading};
    g.colWidths[static_cast<size_t>(j)] = 60;
  }
  for (int k = 0; k < summary.size(); ++k) {
    const int c = overCols + 1 + k;
    g.at(0, c) = CardCell{summary[k], CardArea::Heading};
    g.colWidths[static_cast<size_t>(c)] = 10 * static_cast<int>(summary[k].size());
  }
  for (int r = 1; r < rows; ++r) {
    g.at(r, 0).area = CardArea::Bowlers;
    for (int j = 1; j <= overCols; ++j) g.at(r, j).area = CardArea::OverCell;
    for (int k = 0; k < 7; ++k) g.at(r, overCols + 1 + k).area = CardArea::BowlingSummary;
  }
  for (size_t i = 0; i < bowling.size(); ++i) {
    const BowlingRow& b = bowling[i];
    const int r = static_cast<int>(i) + 1;
    g.at(r, 0).text = b.bowler;
    for (int j = 0; j < b.overCells.size(); ++j) g.at(r, j + 1).text = b.overCells[j];
    const QString first = australian ? b.wickets : b.runs;
    const QString second = australian ? b.runs : b.wickets;
    const QString cells[7] = {b.over, b.maidens, b.wides, b.noBalls, first, second, b.economy};
    for (int k = 0; k < 7; ++k) g.at(r, overCols + 1 + k).text = cells[k];
  }
  return g;
}

CardGrid ScorecardModel::wicketsGrid() const {
  const int cols = wicketColumnCount() + 1;
  CardGrid g;
  g.resize(3, cols);
  const char* const labels[3] = {"FALL OF WICKETS", "OUTGOING BATSMAN", "NOT OUT BATSMAN"};
  g.colWidths[0] = 211;
  for (int r = 0; r < 3; ++r) g.at(r, 0) = CardCell{QString::fromLatin1(labels[r]), CardArea::FowLabel};
  for (int c = 1; c < cols; ++c) {
    g.colWidths[static_cast<size_t>(c)] = 75;
    g.at(0, c) = CardCell{fallOfWicketHeading(c, australian), CardArea::Heading};
  }
  for (const FallOfWicketColumn& f : fallOfWickets) {
    if (f.wicket < 1 || f.wicket >= cols) continue;
    g.at(0, f.wicket).text = f.heading;
    g.at(1, f.wicket).text = f.outgoing;
    g.at(2, f.wicket).text = f.notOut;
  }
  return g;
}

CardGrid ScorecardModel::oversGrid() const {
  const int rows = oversRowCount() + 1;
  CardGrid g;
  g.resize(rows, 4);
  const char* const headings[4] = {"OVER", "RUNS", "BOWLER", "SCORE"};
  const int widths[4] = {37, 36, 100, 40};
  for (int c = 0; c < 4; ++c) {
    g.at(0, c) = CardCell{QString::fromLatin1(headings[c]), CardArea::HeadingLeft};
    g.colWidths[static_cast<size_t>(c)] = widths[c];
  }
  for (int r = 1; r < rows; ++r) g.at(r, 0).text = QString::number(r);
  for (size_t k = 0; k < overs.size(); ++k) {
    const int r = static_cast<int>(k) + 1;
    g.at(r, 1).text = QString::number(overs[k].runs);
    g.at(r, 2).text = overs[k].bowler;
    g.at(r, 3).text = overs[k].score;
  }
  return g;
}

CardColours cardColoursOf(const PreferenceValues& prefs) {
  CardColours c;
  auto pair = [&](ColourPair p, int& color, int& text) {
    color = prefs[p].color;
    text = prefs[p].text;
  };
  pair(ColourPair::SubTotals, c.inSubTotalsColor, c.inSubTotalsColorText);
  pair(ColourPair::GrandTotal, c.inGrandTotalColor, c.inGrandTotalColorText);
  pair(ColourPair::Stats, c.inStatsColor, c.inStatsColorText);
  pair(ColourPair::Extras, c.inExtrasColor, c.inExtrasColorText);
  pair(ColourPair::Batters, c.inBattersColor, c.inBattersColorText);
  pair(ColourPair::Bowlers, c.inBowlersColor, c.inBowlersColorText);
  pair(ColourPair::FallOfWickets, c.inFOWColor, c.inFOWColorText);
  return c;
}

}  // namespace th
