// Real matches moved between two databases: loaded ball by ball from Cricsheet, exported,
// imported into a new database, and compared there card by card and row by row.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "InterchangeFixture.h"
#include "support/Cricsheet.h"

namespace th::test {
namespace {

class RoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(RoundTrip, ArrivesIdentical) {
  QTemporaryDir dir;
  ProgramDb from;
  FixtureBuilder fb(from.db.conn());
  const CricsheetMatch match = loadCricsheet(fb, cricsheetFile(QString::fromLatin1(GetParam())));
  fb.commit();
  const QString first = exportToFile(from.connect(), match.match, dir.filePath(QStringLiteral("first.xml")));
  from.disconnect();

  ProgramDb to;
  TdfmImport im(to.connect());
  const TImportResult r = im.ImportFile(dir.filePath(QStringLiteral("first.xml")));
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  // Exported again from the new database, the document is the same text: every row the match
  // uses (squads, innings teams, balls, notes, penalties, calendar, references) came across.
  const QString second = exportToFile(*to.dm, r.rfMatch, dir.filePath(QStringLiteral("second.xml")));
  to.disconnect();
  EXPECT_EQ(firstDifference(first, second), std::string());
  EXPECT_EQ(to.db.count(QStringLiteral("BALL")), from.db.count(QStringLiteral("BALL")));
  EXPECT_EQ(to.db.count(QStringLiteral("TEAMPLAYER")), from.db.count(QStringLiteral("TEAMPLAYER")));

  const QStringList before = cards(from.db), after = cards(to.db);
  ASSERT_EQ(before.size(), static_cast<int>(match.innings.size()));
  ASSERT_EQ(after.size(), before.size());
  for (int i = 0; i < before.size(); ++i) EXPECT_EQ(after[i], before[i]) << "innings " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Cricsheet, RoundTrip,
                         ::testing::Values("odi_2003_wc_aus_v_sl_centurion.json", "odi_2019_wc_final_eng_v_nz.json",
                                           "test_2002_aus_v_eng_mcg.json"),
                         [](const auto& info) { return QString::fromLatin1(info.param).section(u'.', 0, 0).toStdString(); });

}  // namespace
}  // namespace th::test
