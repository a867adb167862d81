// Cricsheet matches through the program's own import: the same cards as the tests' loader gives,
// each match once however often it is imported, and a bad file refused with nothing written while
// the others import.
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "InterchangeFixture.h"
#include "interchange/CricsheetImport.h"
#include "support/Cricsheet.h"

namespace th::test {
namespace {

QStringList matchFiles() {
  QStringList files;
  for (const QString& f : QDir(QStringLiteral(TALLYHAWK_CRICSHEET_DIR)).entryList({QStringLiteral("*.json")}))
    files << QStringLiteral(TALLYHAWK_CRICSHEET_DIR "/") + f;
  const QString samples = QStringLiteral(TALLYHAWK_SOURCE_DIR "/samples/wc2007");
  for (const QString& f : QDir(samples).entryList({QStringLiteral("*.json")})) files << samples + u'/' + f;
  return files;
}

class CricsheetImport : public ::testing::TestWithParam<QString> {};

TEST_P(CricsheetImport, GivesTheCardsOfTheTestLoader) {
  TestDb loaded;
  {
    FixtureBuilder fb(loaded.conn());
    loadCricsheet(fb, GetParam());
  }
  ProgramDb imported;
  TdfmImport im(imported.connect());
  const TCricsheetResult r = ImportCricsheet(im, GetParam());
  ASSERT_EQ(r.outcome, TCricsheetResult::Outcome::Imported) << r.line(GetParam()).toStdString();
  const auto once = imported.counts();
  // Again: skipped, nothing added.
  const TCricsheetResult again = ImportCricsheet(im, GetParam());
  EXPECT_EQ(again.outcome, TCricsheetResult::Outcome::Skipped);
  EXPECT_EQ(imported.counts(), once);
  imported.disconnect();
  EXPECT_EQ(imported.db.count(QStringLiteral("BALL")), loaded.count(QStringLiteral("BALL")));
  const QStringList want = cards(loaded), got = cards(imported.db);
  ASSERT_FALSE(want.isEmpty());
  ASSERT_EQ(got.size(), want.size());
  for (int i = 0; i < want.size(); ++i) EXPECT_EQ(firstDifference(got[i], want[i]), std::string()) << "innings " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Files, CricsheetImport, ::testing::ValuesIn(matchFiles()), [](const auto& info) {
  QString n = QFileInfo(info.param).baseName();
  n.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
  return n.toStdString();
});

TEST(CricsheetImportBadFiles, RefusedWithTheirReasonWhileTheOthersImport) {
  QTemporaryDir dir;
  QFile good(cricsheetFile(QStringLiteral("odi_2003_wc_aus_v_sl_centurion.json")));
  ASSERT_TRUE(good.open(QIODevice::ReadOnly));
  const QByteArray text = good.readAll();
  struct Case {
    const char* name;
    QByteArray bytes;
    const char* reason;
  };
  QByteArray unknownKind = text, unregistered = text;
  unknownKind.replace("\"kind\": \"caught\"", "\"kind\": \"kidnapped\"");
  unregistered.replace("\"batter\": \"ML Hayden\"", "\"batter\": \"Nobody Atall\"");
  const Case cases[] = {
      {"not JSON", "Australia 319/5", "is not JSON"},
      {"another format", "{\"type\": \"FeatureCollection\", \"features\": []}", "is not a Cricsheet match file"},
      {"truncated", text.left(text.size() / 2), "is not JSON"},
      {"unknown dismissal", unknownKind, "unknown kind of dismissal \"kidnapped\""},
      {"no registry name", unregistered, "names a player without a registry name: \"Nobody Atall\""},
  };
  ProgramDb to;
  TdfmImport im(to.connect());
  const auto empty = to.counts();
  for (const Case& c : cases) {
    const QString file = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".json"));
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    f.write(c.bytes);
    f.close();
    const TCricsheetResult r = ImportCricsheet(im, file);
    EXPECT_EQ(r.outcome, TCricsheetResult::Outcome::Refused) << c.name;
    EXPECT_TRUE(r.line(file).startsWith(file + QStringLiteral(": refused - "))) << r.line(file).toStdString();
    EXPECT_TRUE(r.message.contains(QString::fromUtf8(c.reason))) << c.name << ": " << r.message.toStdString();
    EXPECT_EQ(to.counts(), empty) << c.name;
  }
  to.disconnect();
  to.db.detach();

  // The command line: a line per file, the good ones imported, exit 1 for the refused one.
  const QString bad = dir.filePath(QStringLiteral("not JSON.json"));
  const CliRun run = runCli({QStringLiteral("import-cricsheet"), QStringLiteral("--db"), to.db.path(), bad,
                             cricsheetFile(QStringLiteral("odi_2019_wc_final_eng_v_nz.json")),
                             cricsheetFile(QStringLiteral("odi_2019_wc_final_eng_v_nz.json"))});
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err, bad + QStringLiteral(": refused - the file is not JSON (illegal value at offset 1)\n"));
  EXPECT_EQ(run.out.count(QStringLiteral(": imported as match ")), 1) << run.out.toStdString();
  EXPECT_EQ(run.out.count(QStringLiteral(": skipped, already in this database")), 1) << run.out.toStdString();
}

}  // namespace
}  // namespace th::test
