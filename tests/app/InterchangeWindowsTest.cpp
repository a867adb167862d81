// A match moved between two databases through the windows: exported from the navigator of one,
// imported through the tools menu of the other, where it appears in the navigator.
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include "MainWindowFixture.h"
#include "interchange/fmExportMatch.h"
#include "interchange/fmImportCricsheet.h"
#include "interchange/fmImportMatch.h"

namespace th::test {
namespace {

class InterchangeWindows : public MainWindowTest {};

TEST_F(InterchangeWindows, MatchTravelsThroughTheWindows) {
  const StandardMatch m = fb.standardMatch();
  const int innings = fb.innings(m.match, m.home.team, m.opposition.team);
  const auto bat = fb.inningsSide(innings, m.home);
  const auto bowl = fb.inningsSide(innings, m.opposition);
  const int over = fb.over(innings, 1);
  fb.ball(over, {.batter = bat[0], .nonStriker = bat[1], .bowler = bowl[10], .runs = 4, .power = 100});
  start();
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("Export.xml"));

  expand(node(nlSeason, m.season));
  expand(node(nlGrade, m.grade));
  click(node(nlMatch, m.match));
  auto ran = whenModal<TfrmExportMatch>([&](TfrmExportMatch& x) {
    EXPECT_EQ(x.windowTitle(), QStringLiteral("Export Match"));
    EXPECT_TRUE(x.txtExportFile()->isReadOnly());
    // No file yet: OK does nothing and the window stays.
    x.btnOK->click();
    EXPECT_TRUE(x.isVisible());
    EXPECT_TRUE(prompter.shown.isEmpty());
    x.txtExportFile()->setText(file);
    x.btnOK->click();
    EXPECT_FALSE(x.isVisible());
  });
  action("mnuExport")->trigger();
  EXPECT_TRUE(*ran);
  EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("Export Completed")});
  ASSERT_TRUE(QFile::exists(file));
  w->close();
  w.reset();

  // A second installation: its own database, empty.
  TestDb other;
  Settings::write(Hive::Machine, QStringLiteral("Database"), other.path());
  other.detach();
  prompter.clear();
  w = std::make_unique<TfrmMain>(prompter);
  w->resize(1280, 800);
  w->show();
  processEvents();
  ASSERT_NE(w->dfmCricket(), nullptr);
  EXPECT_EQ(nav().Root()->childCount(), 0);
  ran = whenModal<TfrmImportMatch>([&](TfrmImportMatch& x) {
    EXPECT_EQ(x.windowTitle(), QStringLiteral("Import Match"));
    // A file that is no match: the message, and the window stays for another try.
    const QString bad = dir.filePath(QStringLiteral("bad.xml"));
    QFile f(bad);
    f.open(QIODevice::WriteOnly);
    f.write("<Match>");
    f.close();
    x.txtImportFile()->setText(bad);
    x.btnOK->click();
    EXPECT_TRUE(x.isVisible());
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].kind, ScriptedPrompter::Kind::Error);
    EXPECT_TRUE(prompter.shown[0].text.startsWith(QStringLiteral("Could Not Save Changes - The file \"bad.xml\" is not a readable XML document")))
        << prompter.shown[0].text.toStdString();
    x.txtImportFile()->setText(file);
    x.btnOK->click();
    EXPECT_FALSE(x.isVisible());
  });
  action("mnuImport")->trigger();
  EXPECT_TRUE(*ran);
  EXPECT_EQ(prompter.texts().last(), kImportCompleted);
  // The navigator shows the new season at once.
  EXPECT_EQ(captions(nav().Root()), QStringList{QStringLiteral("Season 1")});
  w->close();
  w.reset();
  other.reattach();
  EXPECT_EQ(other.count(QStringLiteral("BALL")), 1);
}

}  // namespace
}  // namespace th::test

namespace th::test {
namespace {

TEST_F(InterchangeWindows, CricsheetMatchesFromTheFileMenu) {
  start();
  EXPECT_EQ(w->mnuFile->actions().front()->text(), QStringLiteral("Import Cricsheet Match..."));
  QTemporaryDir dir;
  const QString bad = dir.filePath(QStringLiteral("scores.json"));
  QFile f(bad);
  f.open(QIODevice::WriteOnly);
  f.write("[1, 2, 3]");
  f.close();
  const QString good = QStringLiteral(TALLYHAWK_SOURCE_DIR "/samples/wc2007/wc2007_09_ire_v_pak_sabina_park.json");
  auto ran = whenModal<TfrmImportCricsheet>([&](TfrmImportCricsheet& x) {
    EXPECT_EQ(x.windowTitle(), QStringLiteral("Import Cricsheet Match"));
    EXPECT_EQ(x.ImportFiles({good, bad, good}), 1);
    EXPECT_EQ(x.txtResults->toPlainText().split(u'\n'),
              (QStringList{QStringLiteral("wc2007_09_ire_v_pak_sabina_park.json: imported as match %1 (Ireland V Pakistan At Sabina Park, Kingston)")
                               .arg(db.scalar(QStringLiteral("select max(rfMatch) from MATCH")).asInt()),
                           QStringLiteral("scores.json: refused - the file is not a Cricsheet match file (no meta, info and innings)"),
                           QStringLiteral("wc2007_09_ire_v_pak_sabina_park.json: skipped, already in this database")}));
    x.btnClose->click();
  });
  action("mnuImportCricsheet")->trigger();
  EXPECT_TRUE(*ran);
  EXPECT_TRUE(prompter.shown.isEmpty());
  // The navigator shows the imported match's season beside the one already there.
  EXPECT_TRUE(captions(nav().Root()).contains(QStringLiteral("Season 2006/07"))) << captions(nav().Root()).join(u'|').toStdString();
}

}  // namespace
}  // namespace th::test

namespace th::test {
namespace {

TEST_F(InterchangeWindows, ANewDatabaseOffersTheSampleMatches) {
  start();
  const QString samples = QStringLiteral(TALLYHAWK_SOURCE_DIR "/samples/wc2007");
  prompter.answer(false, QStringLiteral("This is a new database. Load the 7 sample matches of the 2007 World Cup?"));
  w->OfferSamples(samples);
  EXPECT_EQ(db.count(QStringLiteral("MATCH")), 0);
  prompter.answer(true);
  w->OfferSamples(samples);
  EXPECT_EQ(db.count(QStringLiteral("MATCH")), 7);
  EXPECT_EQ(prompter.texts().last(),
            QStringLiteral("7 sample matches loaded; delete them from the navigator when you no longer need them."));
  EXPECT_EQ(captions(nav().Root()), QStringList{QStringLiteral("Season 2006/07")});
  // Asked only while the database has no match.
  const int shown = static_cast<int>(prompter.shown.size());
  w->OfferSamples(samples);
  EXPECT_EQ(prompter.shown.size(), shown);
}

}  // namespace
}  // namespace th::test
