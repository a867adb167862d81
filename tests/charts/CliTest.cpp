// tallyhawk-cli chart, run as the built program against a database file: each kind of chart as
// PDF and PNG, and the bad inputs that get a message or an empty chart.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "scorecard/CardFixture.h"
#include "support/CliRun.h"

using namespace th;
using namespace th::test;

namespace {

}  // namespace

TEST(ChartCli, WritesEachChartAndAnswersBadInputWithAMessage) {
  CardFixture f;
  const int o = f.over();
  for (int i = 0; i < 6; ++i) {
    Ball b = f.dot(0, 1, 0);
    b.runs = i % 3 == 0 ? 4 : 1;
    b.power = i % 3 == 0 ? 100 : 40;
    b.angle = 40 * i;
    f.ball(o, b);
  }
  InningsRow summary;
  summary.match = f.m.match, summary.battingTeam = f.m.opposition.team, summary.bowlingTeam = f.m.home.team;
  summary.umpireFirst = f.m.umpireFirst, summary.umpireSecond = f.m.umpireSecond, summary.summary = true;
  const int summaryInnings = f.fb.innings(summary);
  f.fb.commit();
  QTemporaryDir dir;
  const QString db = f.db.path();
  const QString inn = QString::number(f.innings);
  auto file = [&](const char* name) { return dir.filePath(QString::fromLatin1(name)); };

  struct Case {
    const char* name;
    QStringList args;
    int code;
    const char* says;  // on stdout for 0, stderr otherwise
    const char* writes;  // the file it writes, or null
  };
  const Case cases[] = {
      {"batsman's wheel as PDF", {"--kind", "wagon-wheel", "--player", QString::number(f.bat[0]), "--pdf", file("bat.pdf")},
       0, "Wrote", "bat.pdf"},
      {"bowler's wheel as PNG", {"--kind", "bowler-wheel", "--player", QString::number(f.bowl[0]), "--png", file("bowl.png")},
       0, "Wrote", "bowl.png"},
      {"overs chart as PDF", {"--kind", "overs", "--pdf", file("overs.pdf")}, 0, "Wrote", "overs.pdf"},
      {"a player who did not bat gets an empty wheel",
       {"--kind", "wagon-wheel", "--player", QString::number(f.bat[8]), "--png", file("empty.png")}, 0,
       "faced no deliveries in innings", "empty.png"},
      {"a batsman on the bowler's wheel bowled nothing",
       {"--kind", "bowler-wheel", "--player", QString::number(f.bat[0]), "--pdf", file("none.pdf")}, 0,
       "bowled no deliveries", "none.pdf"},
      {"no player", {"--kind", "wagon-wheel", "--pdf", file("x.pdf")}, 2, "needs --player KEY", nullptr},
      {"a player of another innings", {"--kind", "wagon-wheel", "--player", "999999", "--pdf", file("x.pdf")}, 1,
       "is not a player of innings", nullptr},
      {"two outputs", {"--kind", "overs", "--pdf", file("x.pdf"), "--png", file("x.png")}, 2, "give --pdf FILE or --png FILE",
       nullptr},
      {"an unknown kind", {"--kind", "pie", "--pdf", file("x.pdf")}, 2, "--kind is one of", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun r = runCli(f.db, QStringList{"chart", "--db", db, "--innings", inn} + c.args);
    EXPECT_EQ(r.code, c.code) << r.err.toStdString();
    EXPECT_TRUE((c.code == 0 ? r.out : r.err).contains(QString::fromLatin1(c.says))) << (r.out + r.err).toStdString();
    if (!c.writes) continue;
    QFile out(file(c.writes));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    if (QString::fromLatin1(c.writes).endsWith(".pdf")) {
      EXPECT_TRUE(out.read(5) == "%PDF-");
    } else {
      const QImage page(file(c.writes));
      // A landscape A4 page at 150 dots per inch.
      EXPECT_EQ(page.width(), 1754);
      EXPECT_EQ(page.height(), 1240);
    }
  }
  EXPECT_FALSE(QFile::exists(file("x.pdf")));

  const CliRun s = runCli(f.db, {"chart", "--db", db, "--innings", QString::number(summaryInnings), "--kind", "overs", "--pdf",
                                 file("s.pdf")});
  EXPECT_EQ(s.code, 1);
  EXPECT_TRUE(s.err.contains("A Summary Innings does not have an Overs Chart")) << s.err.toStdString();
  const CliRun none = runCli(f.db, {"chart", "--db", db, "--innings", "999999", "--kind", "overs", "--pdf", file("n.pdf")});
  EXPECT_EQ(none.code, 1);
  EXPECT_TRUE(none.err.contains("no innings 999999")) << none.err.toStdString();
}
