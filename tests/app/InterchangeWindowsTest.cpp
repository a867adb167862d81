// A match moved between two databases through the windows: exported from the navigator of one,
// imported through the tools menu of the other, where it appears in the navigator.
#include <QFile>
#include <QTemporaryDir>

#include "MainWindowFixture.h"
#include "interchange/fmExportMatch.h"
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
