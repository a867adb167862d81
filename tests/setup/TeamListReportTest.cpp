// The team list's lines from real rows, and its document through the shared renderer.
#include <QFile>
#include <QTemporaryDir>

#include "MatchFixture.h"
#include "print/fmReportPreview.h"
#include "setup/TeamListReport.h"
#include "setup/fmBrowseMatchPlayer.h"

using namespace th;
using namespace th::test;

namespace {
class TeamListReports : public MatchFixture {};
}  // namespace

TEST_F(TeamListReports, LinesCarryRolesColoursAndTheModesOrder) {
  const StandardMatch m = fb.standardMatch({}, 0);
  const struct {
    const char* first;
    int bat, bowl;
    InningsPlayerRow flags;
    const char* name;
    QColor colour;
  } rows[] = {
      {"Kit", 1, 4, {.wicketKeeper = true}, "Kit Lane (Wicket Keeper)", QColor(0, 0, 255)},
      {"Cap", 2, 3, {.captain = true, .wicketKeeper = true}, "Cap Lane (Wicket Keeper) (Captain)", QColor(255, 0, 0)},
      {"Vic", 3, 2, {.viceCaptain = true}, "Vic Lane (Vice Captain)", QColor()},
      {"Sub", 4, 1, {.substitute = true}, "Sub Lane (Substitute)", QColor(128, 128, 128)},
  };
  const int innings = fb.innings(m.match, m.home.team, m.opposition.team);
  QList<int> keys;
  for (const auto& r : rows) {
    InningsPlayerRow p = r.flags;
    p.battingPos = r.bat;
    p.bowlingPos = r.bowl;
    keys << fb.inningsPlayer(innings, m.home.team, fb.player(r.first, "Lane", r.bat == 3 ? "L" : "R"), p);
  }
  const TeamDetails d = ReadTeamDetails(dm().dbCricket, m.home.team);
  const TeamListReport batting = ReadTeamList(dm().dbCricket, TeamListMode::Batting, keys, d);
  EXPECT_EQ(batting.title, QStringLiteral("Batting Team List for ") + d.teamClub);
  ASSERT_EQ(batting.lines.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(batting.lines[i].name, QString::fromLatin1(rows[i].name));
    EXPECT_EQ(batting.lines[i].colour, rows[i].colour);
    EXPECT_EQ(batting.lines[i].position, rows[i].bat);
    EXPECT_EQ(batting.lines[i].stance, i == 2 ? "Left Handed" : "Right Handed");
  }
  const TeamListReport bowling = ReadTeamList(dm().dbCricket, TeamListMode::Bowling, keys, d);
  EXPECT_EQ(bowling.title, QStringLiteral("Bowling Team List for ") + d.teamClub);
  EXPECT_EQ(bowling.lines.front().name, "Sub Lane (Substitute)") << "bowling order";
  EXPECT_EQ(bowling.lines.front().position, 1);

  const ReportDocument doc = TeamListDocument(batting);
  ASSERT_EQ(doc.bands.size(), 4u);
  EXPECT_EQ(doc.bands[0].cells[0].text, "1. Kit Lane (Wicket Keeper)");
  EXPECT_NE(doc.bands[0].background, doc.bands[1].background) << "bands alternate";
  EXPECT_EQ(doc.headerLines.front(), QStringLiteral("Match: ") + d.home + QStringLiteral(" V ") + d.opposition);
  QTemporaryDir dir;
  const QString pdf = dir.filePath("team.pdf");
  ASSERT_TRUE(ReportRenderer::writePdf(doc, pdf));
  EXPECT_GT(QFile(pdf).size(), 1000);
  EXPECT_EQ(ReportRenderer::pageCount(doc), 1);
  EXPECT_FALSE(ReportRenderer::pageImage(doc, 0, 72).isNull());
}

TEST_F(TeamListReports, PrintFromTheSquadWindowPreviewsItsRowsInListOrder) {
  const StandardMatch m = fb.standardMatch({}, 3);
  TfrmBrowseMatchPlayer w(dm(), m.home.team, false);
  QString caption;
  std::vector<QString> names;
  SetReportPreviewHandler([&](const ReportDocument& doc, const QString& c) {
    caption = c;
    for (const ReportBand& b : doc.bands) names.push_back(b.cells[0].text);
  });
  w.btnPrint->click();
  SetReportPreviewHandler({});
  EXPECT_EQ(caption, "Team List for Northcote 1");
  EXPECT_EQ(names, (std::vector<QString>{"1. P01 North1", "2. P02 North1", "3. P03 North1"}));
}
