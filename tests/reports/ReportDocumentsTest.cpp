// How the report documents lay their rows out: the score card's lines from the card's grids, the
// partnership bars, the heading texts of the dialogs' choices and the CSV of a document.
#include <gtest/gtest.h>

#include <QPainter>

#include "reports/ReportDocuments.h"

using namespace th;

namespace {

// A card of eleven a side: a bowler of twelve overs, an over shared by the bowlers at positions
// 2 and 3, and eleven wickets fallen.
ScorecardModel card(bool australian) {
  ScorecardModel m;
  m.australian = australian;
  m.inMaxPlayer = 11;
  m.inMaxOvers = 20;
  m.inMaxOversPerBowler = 10;
  m.filled = true;
  for (int i = 1; i <= 11; ++i) {
    BattingRow b;
    b.position = i;
    b.name = QStringLiteral("Bat %1").arg(i);
    b.batsman = QStringLiteral("%1. Bat %1").arg(i);
    m.batting.push_back(b);
  }
  const char* names[3] = {"Ann One", "Bea Two", "Cat Three"};
  const int overs[3] = {12, 3, 2};
  for (int k = 0; k < 3; ++k) {
    BowlingRow b;
    b.position = k + 1;
    b.name = QString::fromLatin1(names[k]);
    b.bowler = QStringLiteral("%1. %2").arg(k + 1).arg(b.name);
    for (int o = 1; o <= overs[k]; ++o) b.overCells << QStringLiteral("1 . . W [%1-%2]").arg(o).arg(o * 3);
    b.over = QString::number(overs[k]);
    b.maidens = "0", b.wides = "1", b.noBalls = "2", b.wickets = "3", b.runs = "45";
    m.bowling.push_back(b);
  }
  for (int o = 1; o <= 17; ++o) {
    OverRow r;
    r.over = o;
    r.runs = o;
    r.bowler = o == 5 ? QStringLiteral("Bea Two/Cat Three") : QStringLiteral("Ann One");
    r.score = QStringLiteral("%1/0").arg(o * 3);
    m.overs.push_back(r);
  }
  for (int w = 1; w <= 11; ++w) {
    FallOfWicketColumn f;
    f.wicket = w;
    f.fallen = true;
    f.heading = QStringLiteral("%1 for %2").arg(w * 10).arg(w);
    m.fallOfWickets.push_back(f);
  }
  m.total.runs = 120;
  m.total.text = QStringLiteral(" All Out ");
  return m;
}

std::vector<const ReportBand*> details(const ReportDocument& d) {
  std::vector<const ReportBand*> out;
  for (const ReportBand& b : d.bands)
    if (b.kind == BandKind::Detail) out.push_back(&b);
  return out;
}

}  // namespace

TEST(ReportDocuments, ScoreCardLinesFollowTheGrids) {
  for (bool aus : {false, true}) {
    SCOPED_TRACE(aus);
    const ScorecardModel m = card(aus);
    const ReportDocument d = ScoreCardDocument(m, TMatchDetails{});
    const auto rows = details(d);
    // Nineteen grid rows: eighteen batting lines, the last the total in red.
    ASSERT_GE(rows.size(), 18u);
    EXPECT_EQ(rows[0]->cells[bcBatsman].text, "1. Bat 1");
    const ReportBand& total = *rows[17];
    EXPECT_EQ(total.cells[bcHowOut].text, "TOTAL SCORE");
    EXPECT_EQ(total.cells[bcTotal].text, "120");
    EXPECT_EQ(total.cells[bcTotal].colour, QColor(255, 0, 0));
    EXPECT_TRUE(total.lineAbove);
    EXPECT_TRUE(rows[16]->cells[bcHowOut].bold);  // an extras row
    // Eleven wickets: two blocks of three lines.
    EXPECT_EQ(rows[18]->cells[1].text, "10 for 1");
    EXPECT_EQ(rows[21]->cells[1].text, "110 for 11");
    // Bowling: every bowler's first ten overs, then the twelve-over bowler's 11 and 12.
    const auto bowl = [&](size_t i) { return rows[24 + i]; };
    EXPECT_EQ(bowl(0)->cells[0].text, "1. Ann One");
    EXPECT_EQ(bowl(0)->cells[10].text, "1 . . W\n[10-30]");
    EXPECT_EQ(bowl(1)->cells[0].text, "2. Bea Two");
    EXPECT_EQ(bowl(2)->cells[0].text, "3. Cat Three");
    EXPECT_EQ(bowl(3)->cells[0].text, "1. Ann One");
    EXPECT_EQ(bowl(3)->cells[1].text, "1 . . W\n[11-33]");
    EXPECT_EQ(bowl(3)->cells[3].text, "");
    // The figure columns in the notation's order.
    const ReportBand* titles = nullptr;
    for (const ReportBand& b : d.bands)
      if (b.kind == BandKind::ColumnTitles && !b.columns.empty() && b.columns[0].title == "BOWLER") titles = &b;
    ASSERT_NE(titles, nullptr);
    EXPECT_EQ(titles->columns[15].title, aus ? "WKTS" : "RUNS");
    EXPECT_EQ(titles->columns[16].title, aus ? "RUNS" : "WKTS");
    // Overs: the shared fifth over names both bowling positions.
    EXPECT_EQ(bowl(4)->cells[0].text, "Over[Bowler]");
    EXPECT_EQ(bowl(4)->cells[5].text, "5[2/3]");
    EXPECT_EQ(bowl(5)->cells[5].text, "5\n[15/0]");  // the score beneath the runs
    EXPECT_EQ(bowl(4)->cells[18].text, "");  // over 18 was not bowled
  }
  // The summary stays on the page of the last overs line: nothing but notes on a last page.
  const auto& bands = ScoreCardDocument(card(false), TMatchDetails{}).bands;
  ASSERT_GE(bands.size(), 5u);
  for (size_t i = bands.size() - 5; i + 1 < bands.size(); ++i) EXPECT_TRUE(bands[i].keepWithNext) << i;
  EXPECT_TRUE(bands.back().cells[0].text.startsWith("Umpires: "));
  // A bowler not in the list has no position.
  EXPECT_EQ(OverBowlerPositions(card(false), "Ann One/Nobody"), "1/");
}

TEST(ReportDocuments, APartnershipOfNothingDrawsNoBars) {
  PartnershipRow none;
  none.first = "A", none.second = "B";
  PartnershipRow some = none;
  some.firstRuns = 6, some.secondRuns = 3, some.extras = 1, some.total = 10;
  const ReportDocument d = BestPartnershipsDocument({}, {some, none});
  std::vector<const ReportBand*> drawings;
  for (const ReportBand& b : d.bands)
    if (b.kind == BandKind::Drawing) drawings.push_back(&b);
  ASSERT_EQ(drawings.size(), 2u);
  auto painted = [](const ReportBand& b) {
    QImage img(800, 40, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    b.draw(ReportDraw{p, QRectF(0, 0, 800, 40), 800 / 260.0});
    p.end();
    int coloured = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) coloured += img.pixel(x, y) != qRgb(255, 255, 255);
    return coloured;
  };
  EXPECT_GT(painted(*drawings[0]), 0);
  EXPECT_EQ(painted(*drawings[1]), 0);
}

TEST(ReportDocuments, HeadingTextsOfTheChoices) {
  struct Case { QStringList ticked; int listed; QStringList want; };
  for (const Case& c : std::vector<Case>{{{"a", "b"}, 2, {"All"}},
                                         {{"a", "b"}, 5, {"a", "b"}},
                                         {{"a", "b", "c"}, 5, {"a", "b", "c"}},
                                         {{"a", "b", "c", "d"}, 5, {"a", "b", "More..."}},
                                         {{}, 3, {}}})
    EXPECT_EQ(HeadingTexts(c.ticked, c.listed), c.want) << c.ticked.join(',').toStdString();
}

TEST(ReportDocuments, CsvQuotesWhatWouldSplitAField) {
  ReportDocument d;
  d.columns = {{"Name"}, {"Notes"}};
  d.addBand(BandKind::Detail, {{"Smith, J"}, {"said \"no\""}});
  d.addBand(BandKind::GroupFooter, {{"Totals:"}});
  EXPECT_EQ(DocumentCsv(d), "Name,Notes\r\n\"Smith, J\",\"said \"\"no\"\"\"\r\n");
}

// A name from an imported file that a spreadsheet would run as a formula is written as text.
TEST(ReportDocuments, CsvCellsThatWouldRunAsFormulasAreWrittenAsText) {
  struct Case { const char* cell; const char* written; };
  for (const Case& c : std::vector<Case>{{"=HYPERLINK(\"http://x\",\"A\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"A\"\")\""},
                                         {"@SUM(A1:A9)", "'@SUM(A1:A9)"},
                                         {"+1+cmd", "'+1+cmd"},
                                         {"-2+3", "'-2+3"},
                                         {"=1", "'=1"},
                                         {"-", "'-"},
                                         {"-3", "-3"},
                                         {"+12", "+12"},
                                         {"-1.5", "-1.5"},
                                         {"42", "42"},
                                         {"3-45", "3-45"},
                                         {"J Smith", "J Smith"}}) {
    ReportDocument d;
    d.columns = {{"Name"}};
    d.addBand(BandKind::Detail, {{QString::fromUtf8(c.cell)}});
    EXPECT_EQ(DocumentCsv(d), QStringLiteral("Name\r\n") + QString::fromUtf8(c.written) + QStringLiteral("\r\n")) << c.cell;
  }
}

// Clubs name their seasons "Season 2002/03": a heading does not say "Season: Season 2002/03".
TEST(ReportDocuments, SeasonHeadingsDoNotRepeatTheWord) {
  for (const auto& [given, shown] : std::vector<std::pair<QString, QString>>{
           {"Season 2002/03", "2002/03"}, {"season 2019", "2019"}, {"2006/07", "2006/07"}, {"Season", "Season"}, {"Seasonal", "Seasonal"}})
    EXPECT_EQ(SeasonText(given), shown) << given.toStdString();
  TMatchDetails d;
  d.SeasonCaption = "Season 2002/03";
  EXPECT_TRUE(ScoreCardDocument(card(true), d).headerLines[0].endsWith("Season: 2002/03")) << ScoreCardDocument(card(true), d).headerLines[0].toStdString();
  SeasonReportHeading h;
  h.seasons = {"Season 2006/07", "Season 2007/08"};
  EXPECT_EQ(BestBattingDocument(h, {}, BattingOrder::Average).headerLines[0], "Seasons: 2006/07, 2007/08");
}
