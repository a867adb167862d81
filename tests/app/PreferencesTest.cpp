// The preferences row: the colour encoding, the defaults, and the Maintain Preferences window
// driven through its controls against a real database — what OK, Apply, Default and Close leave
// in CONTROLRECORD, and a save the server refuses.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPushButton>
#include <memory>
#include <ostream>

#include "AppEnvironment.h"
#include "app/fmMaintainPreferences.h"
#include "data/Preferences.h"
#include "data/dmCricket.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"

namespace th {
// Failure messages show a pair as its two stored values in hex.
void PrintTo(const PairColours& p, std::ostream* os) {
  *os << std::hex << "{color 0x" << p.color << ", text 0x" << p.text << "}" << std::dec;
}
}  // namespace th

namespace th::test {
namespace {

QString plain(QString caption) { return caption.remove(u'&'); }

// ---- Core ----

TEST(PreferencesColours, StoredValueHasRedInTheLowByte) {
  struct Case {
    QColor color;
    int stored;
  };
  const Case cases[] = {
      {QColor(255, 0, 0), 0x0000FF},       {QColor(0, 255, 0), 0x00FF00},     {QColor(0, 0, 255), 0xFF0000},
      {QColor(0, 0, 0), 0},                {QColor(255, 255, 255), 16777215}, {QColor(1, 2, 3), 0x030201},
      {QColor(30, 255, 255), 16776990},    {QColor(255, 46, 45), 2961151},    {QColor(59, 227, 60), 3990331},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.color.name().toStdString());
    EXPECT_EQ(storedFromColor(c.color), c.stored);
    EXPECT_EQ(colorFromStored(c.stored), c.color);
    EXPECT_EQ(storedFromColor(colorFromStored(c.stored)), c.stored);
  }
  // Bits above blue carry no colour.
  EXPECT_EQ(colorFromStored(0x7F0000FF), QColor(255, 0, 0));
  // A colour given in another model is stored by its RGB.
  EXPECT_EQ(storedFromColor(QColor::fromHsv(240, 255, 255)), 0xFF0000);
}

TEST(PreferencesColours, PairsAndDefaultsAreTheDeliveredRow) {
  TestDb db;
  const QStringList labels{"Sub Totals:", "Grand Total:", "Stats:",          "Extras:",
                           "Batters:",    "Bowlers:",     "Fall of Wickets:"};
  const ColourSet defaults = defaultColours();
  for (size_t i = 0; i < defaults.size(); ++i) {
    const ColourPairInfo& p = colourPairs()[i];
    SCOPED_TRACE(p.label.toStdString());
    EXPECT_EQ(p.label, labels[static_cast<int>(i)]);
    EXPECT_EQ(static_cast<size_t>(p.pair), i);
    // A new database starts with the colours of the Default button.
    EXPECT_EQ(db.scalar("select " + p.colorColumn + " from CONTROLRECORD").asInt(), defaults[i].color);
    EXPECT_EQ(db.scalar("select " + p.textColumn + " from CONTROLRECORD").asInt(), defaults[i].text);
  }
  EXPECT_EQ(defaults[static_cast<size_t>(ColourPair::GrandTotal)], (PairColours{storedRgb(255, 46, 45), 0xFFFFFF}));
  EXPECT_EQ(defaults[static_cast<size_t>(ColourPair::Stats)], (PairColours{storedRgb(59, 227, 60), 0}));
}

TEST(PreferencesRow, ReadsFlagsAndColoursOfTheRow) {
  TestDb db;
  ScriptedPrompter prompter;
  TdfmCricket dm(prompter);
  dm.Connect(db.path());
  db.exec("update CONTROLRECORD set blRefreshOnEachBall = 'N', blAustralian = 0, blReminder = 1, "
          "inFOWColor = 255, inFOWColorText = 65280");
  PreferenceValues v = readPreferences(dm);
  EXPECT_FALSE(v.blRefreshOnEachBall);
  EXPECT_FALSE(v.blAustralian);
  EXPECT_TRUE(v.blReminder);
  EXPECT_EQ(v[ColourPair::FallOfWickets], (PairColours{255, 65280}));
  EXPECT_EQ(v[ColourPair::GrandTotal], (PairColours{2961151, 16777215}));

  // Nulls: no refresh, flags off, black.
  db.exec("update CONTROLRECORD set blRefreshOnEachBall = null, blAustralian = null, blReminder = null, "
          "inFOWColor = null");
  v = readPreferences(dm);
  EXPECT_FALSE(v.blRefreshOnEachBall);
  EXPECT_FALSE(v.blAustralian);
  EXPECT_FALSE(v.blReminder);
  EXPECT_EQ(v[ColourPair::FallOfWickets].color, 0);
  dm.Disconnect();
}

// ---- The window ----

class Prefs : public ::testing::Test {
 protected:
  void SetUp() override { app(); }
  void TearDown() override {
    w.reset();
    if (dm) dm->Disconnect();
  }

  TdfmCricket& module() {
    if (!dm) {
      dm = std::make_unique<TdfmCricket>(prompter);
      dm->Connect(db.path());
    }
    return *dm;
  }

  TfrmMaintainPreferences& open() {
    w = std::make_unique<TfrmMaintainPreferences>(module(), prompter);
    // The colour dialog answers with the next scripted colour; none left is a cancel.
    w->chooseColour = [this](const QColor& initial, const QString& title, QWidget*) {
      offered << initial;
      titles << title;
      return picks.isEmpty() ? QColor() : picks.takeFirst();
    };
    w->show();
    processEvents();
    return *w;
  }

  int stored(const QString& column) { return db.scalar("select " + column + " from CONTROLRECORD").asInt(); }
  PairColours storedPair(ColourPair p) {
    return {stored(colourPair(p).colorColumn), stored(colourPair(p).textColumn)};
  }
  const TfrmMaintainPreferences::ColourRow& row(ColourPair p) { return w->rows[static_cast<size_t>(p)]; }
  PairColours shown(ColourPair p) {
    const QPalette pal = row(p).sample->palette();
    return {storedFromColor(pal.color(QPalette::Window)), storedFromColor(pal.color(QPalette::WindowText))};
  }

  TestDb db;
  ScriptedPrompter prompter;
  std::unique_ptr<TdfmCricket> dm;
  std::unique_ptr<TfrmMaintainPreferences> w;
  QList<QColor> picks;
  QList<QColor> offered;
  QStringList titles;
};

TEST_F(Prefs, ShowsTheRowWithTheExactCaptions) {
  db.exec("update CONTROLRECORD set blRefreshOnEachBall = 'N', blAustralian = 1, blReminder = 0, "
          "inBowlersColor = 16711680, inBowlersColorText = 65535");
  open();
  EXPECT_EQ(w->windowTitle(), "Maintain Preferences");
  EXPECT_EQ(plain(w->chkRefreshOnEachBall->text()), "Refresh on Each Ball?");
  EXPECT_EQ(plain(w->chkAustralian->text()), "Australian Notation?");
  EXPECT_EQ(plain(w->chkReminder->text()), "Reminder after Over bowled?");
  EXPECT_EQ(w->grpColours->title(), " Default Colours ");
  EXPECT_FALSE(w->chkRefreshOnEachBall->isChecked());
  EXPECT_TRUE(w->chkAustralian->isChecked());
  EXPECT_FALSE(w->chkReminder->isChecked());
  for (const ColourPairInfo& p : colourPairs()) {
    SCOPED_TRACE(p.label.toStdString());
    const auto& r = row(p.pair);
    EXPECT_EQ(plain(r.label->text()), p.label);
    EXPECT_EQ(r.label->buddy(), r.btnColor);
    EXPECT_EQ(r.sample->text(), "text");
    EXPECT_EQ(r.btnColor->text(), "Modify background colour");
    EXPECT_EQ(r.btnText->text(), "Modify text colour");
    EXPECT_EQ(shown(p.pair), storedPair(p.pair));
  }
  EXPECT_EQ(shown(ColourPair::Bowlers), (PairColours{0xFF0000, 0x00FFFF}));
  EXPECT_EQ(plain(w->btnDefault->text()), "Default");
  EXPECT_EQ(w->btnOK->objectName(), "btnOK");
  EXPECT_EQ(w->btnClose->objectName(), "btnClose");
  EXPECT_EQ(w->btnApply->objectName(), "btnApply");
  EXPECT_TRUE(w->btnOK->isDefault());
  EXPECT_FALSE(w->btnApply->isEnabled());
  EXPECT_TRUE(w->editor().editing());
}

TEST_F(Prefs, DefaultThenOkWritesTheDefaultColoursAndKeepsVersionAndOversShown) {
  QStringList sets;
  for (const ColourPairInfo& p : colourPairs()) sets << p.colorColumn + " = 1193046" << p.textColumn + " = 1193046";
  db.exec("update CONTROLRECORD set " + sets.join(", "));
  open();
  EXPECT_EQ(shown(ColourPair::Extras), (PairColours{1193046, 1193046}));
  // Changed elsewhere while the window is open: a save of the preferences must not undo it.
  module().dbCricket.executeImmediate("update CONTROLRECORD set txVersion = '9.9.9.9', inMaxOversShown = 7");
  module().dbCricket.commitRetaining();

  w->btnDefault->click();
  EXPECT_TRUE(w->btnApply->isEnabled());
  EXPECT_EQ(shown(ColourPair::GrandTotal), (PairColours{storedRgb(255, 46, 45), 0xFFFFFF}));
  w->btnOK->click();
  processEvents();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(w->result(), QDialog::Accepted);
  const ColourSet defaults = defaultColours();
  for (size_t i = 0; i < defaults.size(); ++i)
    EXPECT_EQ(storedPair(colourPairs()[i].pair), defaults[i]) << colourPairs()[i].label.toStdString();
  EXPECT_EQ(db.scalar("select txVersion from CONTROLRECORD").asString(), "9.9.9.9");
  EXPECT_EQ(stored("inMaxOversShown"), 7);
  EXPECT_TRUE(prompter.shown.isEmpty());
}

// After an Apply the row is put back into edit, so a colour changed afterwards is not lost.
TEST_F(Prefs, ApplyThenColourChangeThenOkStoresTheLaterColour) {
  open();
  picks << QColor(Qt::blue);
  row(ColourPair::GrandTotal).btnColor->click();
  ASSERT_EQ(offered.size(), 1);
  EXPECT_EQ(offered[0], QColor(255, 46, 45));  // the dialog opens on the current colour
  EXPECT_EQ(titles[0], "Modify background colour");
  EXPECT_EQ(shown(ColourPair::GrandTotal), (PairColours{0xFF0000, 0xFFFFFF}));
  ASSERT_TRUE(w->btnApply->isEnabled());
  w->btnApply->click();
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(w->btnApply->isEnabled());
  EXPECT_EQ(storedPair(ColourPair::GrandTotal), (PairColours{0xFF0000, 0xFFFFFF}));

  picks << QColor(Qt::yellow);
  row(ColourPair::GrandTotal).btnText->click();
  EXPECT_EQ(offered.last(), QColor(Qt::white));
  EXPECT_EQ(titles.last(), "Modify text colour");
  EXPECT_TRUE(w->btnApply->isEnabled());
  w->btnOK->click();
  processEvents();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(storedPair(ColourPair::GrandTotal), (PairColours{0xFF0000, 0x00FFFF}));
  // The shared reading sees it too.
  EXPECT_EQ(readPreferences(module())[ColourPair::GrandTotal], (PairColours{0xFF0000, 0x00FFFF}));
  EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(Prefs, CancelledColourDialogChangesNothing) {
  open();
  row(ColourPair::Stats).btnColor->click();  // no pick scripted: cancelled
  EXPECT_EQ(offered.size(), 1);
  EXPECT_EQ(shown(ColourPair::Stats), storedPair(ColourPair::Stats));
  EXPECT_FALSE(w->btnApply->isEnabled());
}

TEST_F(Prefs, CheckBoxesStoreTheirValues) {
  struct Case {
    const char* before;  // refresh, australian, reminder
    const char* after;
  };
  const Case cases[] = {{"Y,0,0", "N,1,1"}, {"N,1,1", "Y,0,0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    const QStringList b = QString::fromLatin1(c.before).split(',');
    db.exec(QStringLiteral("update CONTROLRECORD set blRefreshOnEachBall = '%1', blAustralian = %2, blReminder = %3")
                .arg(b[0], b[1], b[2]));
    open();
    for (QCheckBox* chk : {w->chkRefreshOnEachBall, w->chkAustralian, w->chkReminder}) chk->click();
    EXPECT_TRUE(w->btnApply->isEnabled());
    w->btnOK->click();
    processEvents();
    EXPECT_FALSE(w->isVisible());
    const QString after = db.scalar("select blRefreshOnEachBall from CONTROLRECORD").asString() + "," +
                          QString::number(stored("blAustralian")) + "," + QString::number(stored("blReminder"));
    EXPECT_EQ(after, QString::fromLatin1(c.after));
  }
}

TEST_F(Prefs, CloseDiscardsEveryChange) {
  open();
  w->chkAustralian->click();
  picks << QColor(Qt::red);
  row(ColourPair::Batters).btnColor->click();
  w->btnDefault->click();
  w->btnClose->click();
  processEvents();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(w->result(), QDialog::Rejected);
  EXPECT_FALSE(w->editor().qryPreferences.isOpen());
  // A later commit of the module's transaction writes nothing of it either.
  module().dbCricket.commitRetaining();
  EXPECT_EQ(stored("blAustralian"), 1);
  EXPECT_EQ(storedPair(ColourPair::Batters), defaultColours()[static_cast<size_t>(ColourPair::Batters)]);
  EXPECT_TRUE(prompter.shown.isEmpty());
}

// The server refuses the update: the message, the window stays, nothing stored; once the server
// accepts again, OK saves rather than closing on a row no longer in edit.
TEST_F(Prefs, RefusedSaveShowsItsMessageAndOkDoesNotClose) {
  db.exec("create table TH_REFUSE (x integer)");
  db.exec("create exception TH_REFUSED 'preferences refused by the test'");
  db.exec("create trigger TH_REFUSE_CONTROLRECORD for CONTROLRECORD before update as\n"
          "begin\n"
          "  if (exists(select 1 from TH_REFUSE)) then exception TH_REFUSED;\n"
          "end");
  db.exec("insert into TH_REFUSE values (1)");
  open();

  // The server's own message for this refusal.
  QString serverMessage;
  try {
    module().dbCricket.executeImmediate("update CONTROLRECORD set blReminder = blReminder");
  } catch (const DatabaseError& e) {
    serverMessage = e.message();
  }
  module().dbCricket.rollbackRetaining();
  ASSERT_TRUE(serverMessage.contains("preferences refused by the test")) << serverMessage.toStdString();

  w->chkReminder->click();  // on -> off
  picks << QColor(Qt::green);
  row(ColourPair::Extras).btnColor->click();
  w->btnOK->click();
  processEvents();
  EXPECT_TRUE(w->isVisible());
  ASSERT_EQ(prompter.shown.size(), 1);
  EXPECT_EQ(prompter.shown[0].kind, ScriptedPrompter::Kind::Error);
  EXPECT_EQ(prompter.shown[0].text, "Cannot save Record - " + serverMessage);
  EXPECT_EQ(stored("blReminder"), 1);
  EXPECT_EQ(storedPair(ColourPair::Extras).color, storedRgb(59, 227, 60));
  // The row is back at its stored values and the check box shows it; the sample keeps the pick.
  EXPECT_TRUE(w->chkReminder->isChecked());
  EXPECT_EQ(shown(ColourPair::Extras).color, 0x00FF00);
  EXPECT_TRUE(w->btnApply->isEnabled());

  db.exec("delete from TH_REFUSE");
  w->btnOK->click();
  processEvents();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(prompter.shown.size(), 1);
  EXPECT_EQ(storedPair(ColourPair::Extras).color, 0x00FF00);
  EXPECT_EQ(stored("blReminder"), 1);
}

TEST(PreferencesScreenshot, Window) {
  if (qEnvironmentVariableIsEmpty("TALLYHAWK_SCREENSHOT_DIR")) GTEST_SKIP() << "TALLYHAWK_SCREENSHOT_DIR not set";
  app();
  TestDb db;
  ScriptedPrompter prompter;
  TdfmCricket dm(prompter);
  dm.Connect(db.path());
  {
    TfrmMaintainPreferences w(dm, prompter);
    w.show();
    processEvents();
    const QImage img = w.grab().toImage();
    ASSERT_FALSE(img.isNull());
    QDir().mkpath(qEnvironmentVariable("TALLYHAWK_SCREENSHOT_DIR"));
    EXPECT_TRUE(img.save(QDir(qEnvironmentVariable("TALLYHAWK_SCREENSHOT_DIR")).filePath("preferences.png")));
  }
  dm.Disconnect();
}

}  // namespace
}  // namespace th::test
