// tallyhawk-cli report over real matches: text, CSV and PDF of each report, and refusals of a
// wrong command line.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "ReportsFixture.h"
#include "support/CliRun.h"

using namespace th;
using namespace th::test;

namespace {

// "report KIND --db PATH ...": the database goes after the report's kind.
CliRun runReport(TestDb& db, QStringList args) {
  args.insert(1, QStringLiteral("--db"));
  args.insert(2, db.path());
  return runCli(db, QStringList{QStringLiteral("report")} + args);
}

QString pdfText(const QString& path) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

class ReportCli : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    db_ = new TestDb;
    FixtureBuilder fb(db_->conn());
    loadCricsheet(fb, wc2007("wc2007_sf2_aus_v_sa_st_lucia.json"));
    final_ = new CricsheetMatch(loadCricsheet(fb, wc2007("wc2007_final_aus_v_sl_bridgetown.json")));
    fb.commit();
  }
  static void TearDownTestSuite() {
    delete final_;
    delete db_;
  }
  static TestDb* db_;
  static CricsheetMatch* final_;
  QTemporaryDir dir_;
};
TestDb* ReportCli::db_ = nullptr;
CricsheetMatch* ReportCli::final_ = nullptr;

}  // namespace

TEST_F(ReportCli, EveryReportAsTextCsvAndPdf) {
  struct Case {
    QStringList args;
    QString inText;   // a line of the text output holds all of these, in order
    QString inPdf;
  };
  const QString innings = QString::number(final_->innings[0].innings);
  const std::vector<Case> cases = {
      {{"batting", "--club", "Australia", "--grade", "ICC World Cup", "--by", "aggregate"}, "AC Gilchrist 2 2 0 150 109 13 8 0 1 149 75.00",
       "Batting Performances for Australia"},
      {{"bowling", "--club", "Australia", "--grade", "ICC World Cup"}, "GD McGrath 2", "Bowling Performances for Australia"},
      {{"partnerships", "--club", "Australia", "--grade", "ICC World Cup"}, "1 1 AC Gilchrist 119 ML Hayden 38 15 172", "Batting Partnerships for Australia"},
      {{"player-batting", "--player", "AC Gilchrist", "--grade", "ICC World Cup"}, "Australia V Sri Lanka 1 149 104 13 8 143.27", "Batting Performances for AC Gilchrist"},
      {{"player-bowling", "--player", "GD McGrath"}, "Australia V South Africa", "Bowling Performances for GD McGrath"},
      {{"scorecard", "--innings", innings}, "AC Gilchrist", "BOWLING ANALYSIS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const CliRun text = runReport(*db_, c.args);
    ASSERT_EQ(text.code, 0) << text.err.toStdString();
    QString squeezed = text.out;
    squeezed.replace(QRegularExpression(QStringLiteral("[ \t]+")), QStringLiteral(" "));
    EXPECT_TRUE(squeezed.contains(c.inText)) << text.out.toStdString();

    const QString csv = dir_.filePath(c.args.front() + ".csv");
    const CliRun toCsv = runReport(*db_, c.args + QStringList{"--csv", csv});
    ASSERT_EQ(toCsv.code, 0) << toCsv.err.toStdString();
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_GT(lines.size(), 2);

    const QString pdf = dir_.filePath(c.args.front() + ".pdf");
    const CliRun toPdf = runReport(*db_, c.args + QStringList{"--pdf", pdf});
    ASSERT_EQ(toPdf.code, 0) << toPdf.err.toStdString();
    EXPECT_TRUE(pdfText(pdf).contains(c.inPdf));
    // To look at the pages: TALLYHAWK_SCREENSHOT_DIR=folder keeps a copy of each PDF there.
    if (const QByteArray keep = qgetenv("TALLYHAWK_SCREENSHOT_DIR"); !keep.isEmpty()) {
      const QString copy = QString::fromLocal8Bit(keep) + "/report-" + c.args.front() + ".pdf";
      QFile::remove(copy);
      QFile::copy(pdf, copy);
    }
  }
}

// McGrath's best of the two matches, 3 for 18, in the notation the preferences choose.
TEST_F(ReportCli, BestFiguresFollowTheNotation) {
  for (const auto& [australian, best] : {std::pair{1, "3/18"}, std::pair{0, "18/3"}}) {
    db_->exec(QStringLiteral("update CONTROLRECORD set blAustralian = %1").arg(australian));
    const CliRun text = runReport(*db_, {"bowling", "--club", "Australia", "--grade", "ICC World Cup"});
    ASSERT_EQ(text.code, 0) << text.err.toStdString();
    const QString line = text.out.split(u'\n').filter(QStringLiteral("GD McGrath")).value(0);
    EXPECT_TRUE(line.contains(QString::fromLatin1(best))) << australian << ": " << line.toStdString();
  }
  db_->exec(QStringLiteral("update CONTROLRECORD set blAustralian = 1"));
}

// Matches chosen by key are headed by their names and grade, as the dialog heads them; a club
// that did not play one is told so.
TEST_F(ReportCli, MatchesChosenByKeyAreNamedAndMustBeTheClubs) {
  const QString key = QString::number(final_->match);
  const CliRun text = runReport(*db_, {"batting", "--club", "Australia", "--match", key});
  ASSERT_EQ(text.code, 0) << text.err.toStdString();
  EXPECT_TRUE(text.out.contains("Grade: ICC World Cup\n")) << text.out.toStdString();
  EXPECT_TRUE(text.out.contains("Matches: Season 2006/07 - Australia V Sri Lanka\n")) << text.out.toStdString();
  EXPECT_TRUE(text.out.contains("Seasons: ")) << text.out.toStdString();

  const CliRun other = runReport(*db_, {"batting", "--club", "South Africa", "--match", key});
  EXPECT_EQ(other.code, 1);
  EXPECT_TRUE(other.err.contains("South Africa did not play match " + key)) << other.err.toStdString();
  EXPECT_TRUE(other.out.isEmpty()) << other.out.toStdString();
}

// The partnerships in text and CSV carry what the paper's boxes show: each partner's runs and the
// extras of the stand.
TEST_F(ReportCli, PartnershipsGiveEachPartnersRunsAndTheExtras) {
  const QStringList args = {"partnerships", "--club", "Australia", "--grade", "ICC World Cup"};
  const CliRun text = runReport(*db_, args);
  ASSERT_EQ(text.code, 0) << text.err.toStdString();
  QString squeezed = text.out;
  squeezed.replace(QRegularExpression(QStringLiteral("[ \t]+")), QStringLiteral(" "));
  EXPECT_TRUE(squeezed.contains("Match Innings Wicket Partner Runs Partner Runs Extras Total")) << text.out.toStdString();
  // Gilchrist 119 and Hayden 38 of the final's opening 172, with 15 extras.
  EXPECT_TRUE(squeezed.contains("1 1 AC Gilchrist 119 ML Hayden 38 15 172")) << text.out.toStdString();
  const QString csv = dir_.filePath("partnerships.csv");
  ASSERT_EQ(runReport(*db_, args + QStringList{"--csv", csv}).code, 0);
  QFile f(csv);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  ASSERT_GT(lines.size(), 1);
  EXPECT_EQ(lines[0], "Match,Innings,Wicket,Partner,Runs,Partner,Runs,Extras,Total");
  EXPECT_TRUE(lines[1].endsWith(",1,1,AC Gilchrist,119,ML Hayden,38,15,172")) << lines[1].toStdString();
}

// Each slice of the player report's pies is marked with its label and its share.
TEST_F(ReportCli, PieSlicesAreMarkedWithTheirLabelAndShare) {
  const QString pdf = dir_.filePath("gilchrist.pdf");
  const CliRun r = runReport(*db_, {"player-batting", "--player", "AC Gilchrist", "--grade", "ICC World Cup", "--pdf", pdf});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  // His 1 and 149: bowled once, caught once.
  const QString text = pdfText(pdf);
  for (const char* mark : {"[1-9] 50%", "[100-149] 50%", "B 50%", "C 50%"})
    EXPECT_TRUE(text.contains(QString::fromLatin1(mark))) << mark << "\n" << text.toStdString();
}

TEST_F(ReportCli, WrongCommandLinesAreRefusedWithTheirReason) {
  struct Case {
    QStringList args;
    int code;
    const char* reason;
  };
  for (const Case& c : std::vector<Case>{
           {{"batting", "--grade", "ICC World Cup"}, 2, "needs --club"},
           {{"batting", "--club", "Australia"}, 2, "needs --grade or --match"},
           {{"batting", "--club", "Atlantis", "--grade", "ICC World Cup"}, 1, "no club Atlantis"},
           {{"bowling", "--club", "Australia", "--grade", "ICC World Cup", "--by", "aggregate"}, 2, "--by for bowling"},
           {{"player-batting", "--player", "WG Grace"}, 1, "no player WG Grace"},
           {{"scorecard"}, 2, "needs --innings"},
           {{"batting", "--club", "Australia", "--match", "x1"}, 2, "--match needs a key"},
       }) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const CliRun r = runReport(*db_, c.args);
    EXPECT_EQ(r.code, c.code);
    EXPECT_TRUE(r.err.contains(QString::fromLatin1(c.reason))) << r.err.toStdString();
  }
}
