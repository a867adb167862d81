// The browse and maintain windows driven through their controls, against a real database.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "clock/fmBrowseCalendar.h"
#include "setup/fmBrowseClub.h"
#include "setup/fmBrowseDismissal.h"
#include "setup/fmBrowseEvent.h"
#include "setup/fmBrowseInningsState.h"
#include "setup/fmBrowseMatchType.h"
#include "setup/fmBrowsePlayer.h"
#include "setup/fmBrowseResult.h"
#include "setup/fmBrowseUmpire.h"
#include "setup/fmBrowseVenue.h"
#include "setup/fmMaintainGrade.h"
#include "setup/fmMaintainSeason.h"
#include "support/FixtureBuilder.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"
#include "WidgetSupport.h"

using namespace th;
using th::test::FixtureBuilder;
using th::test::ScriptedPrompter;
using th::test::TestDb;
using th::test::whenModal;
using Kind = ScriptedPrompter::Kind;

namespace {

const QString kMandatory = QStringLiteral("A Mandatory field is empty. Please enter a value in the field.");

class BrowseWindows : public ::testing::Test {
 protected:
  void SetUp() override { th::test::widgetApp(); }

  TestDb db;
  ScriptedPrompter prompter;
  FixtureBuilder fb{db.conn()};

  static QString currentText(TfrmBrowse& w, const char* field) { return w.qryTemplate.field(field).asString(); }
  static void goToRow(TfrmBrowse& w, int row) {
    w.grdTemplate->setCurrentIndex(w.grdTemplate->model()->index(row, 0));
  }
  static void type(QLineEdit* e, const QString& text) {
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    if (!text.isEmpty()) QTest::keyClicks(e, text);
  }
};

}  // namespace

TEST_F(BrowseWindows, SearchMovesToTheNextMatchAndWrapsToTheTop) {
  for (const char* code : {"SMB", "AB1", "SMA"}) fb.club(QStringLiteral("Club ") + code, code);
  fb.commit();
  TfrmBrowseClub w(db.conn(), prompter);
  w.Open({}, {}, true);
  w.show();
  EXPECT_EQ(w.windowTitle(), "Browse Club");
  EXPECT_EQ(w.lblSearch->text(), "Code:");
  goToRow(w, 1);
  ASSERT_EQ(currentText(w, "txBrief"), "SMA");

  w.txSearch->setText("sm");
  w.btnSearch->click();
  EXPECT_EQ(currentText(w, "txBrief"), "SMB");
  EXPECT_EQ(w.grdTemplate->currentIndex().row(), 2) << "the grid shows the row found";
  QTest::keyClick(w.txSearch, Qt::Key_Return);
  EXPECT_EQ(currentText(w, "txBrief"), "SMA") << "wrapped to the top";
  w.txSearch->setText("xy");
  w.btnSearch->click();
  EXPECT_EQ(currentText(w, "txBrief"), "SMA");
  EXPECT_TRUE(prompter.shown.isEmpty());

  // Ctrl+Delete in the grid does nothing (an unscripted question would fail the test).
  QTest::keyClick(w.grdTemplate, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(db.count("CLUB"), 3);
  EXPECT_TRUE(prompter.shown.isEmpty());

  // Grid rows alternate, starting with the info background.
  auto* model = w.grdTemplate->datasetModel();
  EXPECT_EQ(model->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), colors::infoBackground());
  EXPECT_EQ(model->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), colors::window());
  EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), "Manager");
  EXPECT_GE(w.minimumWidth(), 565);
  EXPECT_GE(w.minimumHeight(), 300);
}

TEST_F(BrowseWindows, EveryTableGetsANewRowThroughItsOwnWindows) {
  struct Case {
    std::function<TfrmBrowse*()> make;
    const char* table;
    const char* browseCaption;
    const char* maintainCaption;
    const char* searchLabel;
    QList<QPair<const char*, const char*>> entries;
    // Text boxes and the most characters their columns hold.
    QList<QPair<const char*, int>> limits = {{"txBrief", 15}, {"txDescription", 40}};
  };
  Connection& c = db.conn();
  const QList<QPair<const char*, const char*>> code{{"txBrief", "NEW"}, {"txDescription", "A new row"}};
  const Case cases[] = {
      {[&] { return new TfrmBrowseClub(c, prompter); }, "CLUB", "Browse Club", "Maintain Club", "Code:", code,
       {{"txBrief", 15}, {"txDescription", 40}, {"txPresident", 40}}},
      {[&] { return new TfrmBrowseMatchType(c, prompter); }, "MATCHTYPE", "Browse Match Type", "Maintain Match Type", "Code:", code},
      {[&] { return new TfrmBrowseVenue(c, prompter); }, "VENUE", "Browse Venue", "Maintain Venue", "Code:", code},
      {[&] { return new TfrmBrowsePlayer(c, prompter); }, "PLAYER", "Browse Player", "Maintain Player", "Last Name:",
       {{"txFirstName", "Ellyse"}, {"txLastName", "Perry"}},
       {{"txFirstName", 40}, {"txLastName", 40}, {"txAddress1", 30}, {"txAddress2", 30}, {"txSuburb", 20},
        {"txPostCode", 4}, {"txTelephone", 20}}},
      {[&] { return new TfrmBrowseUmpire(c, prompter); }, "UMPIRE", "Browse Umpires", "Maintain Umpire", "Last Name:",
       {{"txFirstName", "Simon"}, {"txLastName", "Taufel"}}, {{"txFirstName", 40}, {"txLastName", 40}}},
      {[&] { return new TfrmBrowseEvent(c, prompter); }, "EVENT", "Browse Event", "Maintain Event", "Code:", code},
      {[&] { return new TfrmBrowseInningsState(c, prompter); }, "INNINGSSTATE", "Browse Innings State",
       "Maintain Innings State", "Code:", code},
      {[&] { return new TfrmBrowseResult(c, prompter); }, "RESULT", "Browse Result", "Maintain Result", "Code:", code},
      {[&] { return new TfrmBrowseCalendar(c, prompter); }, "CALENDAR", "Browse Calendar", "Maintain Calendar", "Code:", code},
  };
  for (const Case& t : cases) {
    std::unique_ptr<TfrmBrowse> w(t.make());
    w->Open({}, {}, true);
    w->show();
    EXPECT_EQ(w->windowTitle(), t.browseCaption);
    EXPECT_EQ(w->lblSearch->text(), t.searchLabel) << t.table;
    const int before = db.count(t.table);
    auto ran = whenModal<TfrmMaintain>([&](TfrmMaintain& m) {
      EXPECT_EQ(m.windowTitle(), t.maintainCaption);
      for (const auto& [name, length] : t.limits) {
        auto* e = th::test::child<QLineEdit>(m, name);
        ASSERT_TRUE(e) << name;
        EXPECT_EQ(e->maxLength(), length) << t.table << "." << name;
      }
      for (const auto& [name, text] : t.entries) {
        auto* e = th::test::child<QLineEdit>(m, name);
        if (e) type(e, text);
      }
      m.btnOK->click();
      EXPECT_FALSE(m.isVisible()) << t.table << ": " << prompter.texts().join("; ").toStdString();
    });
    w->btnNew->click();
    ASSERT_TRUE(*ran) << t.table;
    EXPECT_EQ(db.count(t.table), before + 1) << t.table;
    EXPECT_EQ(w->list().currentKey(), db.scalar(QStringLiteral("select max(%1) from %2").arg(w->list().table().keyColumn, t.table)))
        << "the list shows the new row";
  }
  EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(BrowseWindows, NewVenueGetsItsTwoEndsWhichCanOnlyBeRenamed) {
  TfrmBrowseVenue w(db.conn(), prompter);
  w.Open();
  w.show();
  EXPECT_FALSE(w.btnVenueEnds->isEnabled()) << "no venue yet";
  EXPECT_FALSE(w.btnEdit->isEnabled());
  EXPECT_FALSE(w.btnSelect->isEnabled());

  auto ran = whenModal<TfrmMaintainVenue>([&](TfrmMaintainVenue& m) {
    EXPECT_EQ(m.windowTitle(), "Maintain Venue");
    type(m.txBrief, "MCG");
    m.btnOK->click();
    EXPECT_EQ(prompter.texts(), QStringList{kMandatory}) << "description first";
    EXPECT_EQ(m.focusWidget(), m.txDescription);
    EXPECT_EQ(db.count("VENUE"), 0);
    prompter.clear();
    type(m.txDescription, "Melbourne Cricket Ground");
    m.btnOK->click();
    EXPECT_FALSE(m.isVisible());
  });
  w.btnNew->click();
  ASSERT_TRUE(*ran);
  EXPECT_TRUE(prompter.shown.isEmpty());
  ASSERT_EQ(db.count("VENUE", "txBrief = 'MCG'"), 1);
  EXPECT_EQ(db.count("VENUEEND E join VENUE V on V.rfVenue = E.rfVenue",
                     "V.txBrief = 'MCG' and ((E.txBrief = 'North' and E.txDescription = 'Northern End') or "
                     "(E.txBrief = 'South' and E.txDescription = 'Southern End'))"),
            2);
  EXPECT_TRUE(w.btnVenueEnds->isEnabled());

  auto endsRan = whenModal<TfrmBrowseVenueEnd>([&](TfrmBrowseVenueEnd& e) {
    EXPECT_EQ(e.windowTitle(), "Browse Venue End");
    EXPECT_EQ(e.qryTemplate.recordCount(), 2);
    EXPECT_FALSE(e.btnNew->isEnabled());
    EXPECT_FALSE(e.btnDelete->isEnabled());
    EXPECT_FALSE(e.btnSelect->isEnabled());
    EXPECT_TRUE(e.btnEdit->isEnabled());
    e.txSearch->setText("s");
    e.btnSearch->click();
    EXPECT_EQ(e.qryTemplate.field("txBrief").asString(), "South");
    e.txSearch->setText("n");
    e.btnSearch->click();
    EXPECT_EQ(e.qryTemplate.field("txBrief").asString(), "North");
    auto editRan = whenModal<TfrmMaintainVenueEnd>([&](TfrmMaintainVenueEnd& m) {
      type(m.txDescription, "Members End");
      m.btnOK->click();
    });
    e.grdTemplate->doubleClicked(e.grdTemplate->currentIndex());
    EXPECT_TRUE(*editRan);
  });
  w.btnVenueEnds->click();
  ASSERT_TRUE(*endsRan);
  EXPECT_EQ(db.count("VENUEEND", "txBrief = 'North' and txDescription = 'Members End'"), 1);
  EXPECT_EQ(db.count("VENUEEND"), 2);
}

TEST_F(BrowseWindows, NewPlayerWithoutLastNameIsRefusedWithTheFocusOnLastName) {
  TfrmBrowsePlayer w(db.conn(), prompter);
  w.Open();
  w.show();
  auto ran = whenModal<TfrmMaintainPlayer>([&](TfrmMaintainPlayer& m) {
    // Mandatory exactly where the entry colour shows.
    EXPECT_TRUE(showsEntryColour(m.txFirstName));
    EXPECT_TRUE(showsEntryColour(m.txLastName));
    EXPECT_TRUE(showsEntryColour(m.cboBattingStance));
    EXPECT_FALSE(showsEntryColour(m.txAddress1));
    EXPECT_FALSE(showsEntryColour(m.txTelephone));
    EXPECT_EQ(m.cboBattingStance->currentText(), "Right Handed");
    EXPECT_TRUE(m.chkActive->isChecked());
    EXPECT_FALSE(m.btnApply->isEnabled());

    type(m.txFirstName, "Sam");
    type(m.txSuburb, "Fitzroy");
    EXPECT_TRUE(m.btnApply->isEnabled()) << "any change enables Apply";
    m.btnOK->click();
    EXPECT_EQ(prompter.texts(Kind::Error), QStringList{kMandatory});
    EXPECT_EQ(m.focusWidget(), m.txLastName);
    EXPECT_TRUE(m.isVisible());
    EXPECT_EQ(db.count("PLAYER"), 0);
    EXPECT_EQ(m.txFirstName->text(), "Sam") << "the entries stay";
    EXPECT_EQ(m.dataset().state(), Dataset::State::Insert);

    prompter.clear();
    type(m.txLastName, "Smith");
    QTest::keyClick(m.cboBattingStance, Qt::Key_Down);
    EXPECT_EQ(m.cboBattingStance->currentText(), "Left Handed");
    m.btnOK->click();
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_FALSE(m.isVisible());
  });
  w.btnNew->click();
  ASSERT_TRUE(*ran);
  EXPECT_EQ(db.count("PLAYER", "txFirstName = 'Sam' and txLastName = 'Smith' and txSuburb = 'Fitzroy' and "
                               "txBattingStance = 'L' and blActive = 1 and rfPlayer = 1"),
            1);
  auto* model = w.grdTemplate->datasetModel();
  EXPECT_EQ(model->cellText(0, 2), "Left Handed");
  EXPECT_EQ(model->index(0, 4).data(kFlagImageRole).value<QImage>(), tickImage());
}

TEST_F(BrowseWindows, DuplicatePlayerIsRefusedByTheDatabaseAndCanBeCorrected) {
  fb.player("Sam", "Smith");
  fb.commit();
  TfrmBrowsePlayer w(db.conn(), prompter);
  w.Open();
  w.show();
  auto ran = whenModal<TfrmMaintainPlayer>([&](TfrmMaintainPlayer& m) {
    type(m.txFirstName, "Sam");
    type(m.txLastName, "Smith");
    m.btnApply->click();
    EXPECT_EQ(prompter.texts(Kind::Error), QStringList{"Could not Insert this row\nA player named Sam Smith already exists"});
    EXPECT_EQ(db.count("PLAYER"), 1);
    EXPECT_TRUE(m.isVisible());
    EXPECT_EQ(m.txLastName->text(), "Smith");
    EXPECT_TRUE(m.btnApply->isEnabled());

    prompter.clear();
    type(m.txFirstName, "Samuel");
    m.btnApply->click();
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_EQ(db.count("PLAYER", "txFirstName = 'Samuel'"), 1);
    EXPECT_FALSE(m.btnApply->isEnabled()) << "nothing left to apply";
    EXPECT_TRUE(m.isVisible()) << "Apply stays";

    // A further change after Apply edits the same player.
    type(m.txTelephone, "0398765432");
    m.btnOK->click();
  });
  w.btnNew->click();
  ASSERT_TRUE(*ran);
  EXPECT_EQ(db.count("PLAYER"), 2);
  EXPECT_EQ(db.count("PLAYER", "txFirstName = 'Samuel' and txTelephone = '0398765432'"), 1);
  EXPECT_EQ(w.qryTemplate.recordCount(), 2);
  EXPECT_EQ(currentText(w, "txFirstName"), "Samuel") << "the list stays on the saved player";
}

TEST_F(BrowseWindows, ARefusedSaveNamesTheFieldAndWhy) {
  // What the boxes cannot stop: a value written by the program itself, or a box left empty that
  // the database requires (through a window that lets it pass).
  struct Case {
    const char* column;
    Value value;
    const char* reason;
  };
  const Case cases[] = {
      {"txDescription", Value(QString(41, 'x')), "Description is at most 40 characters"},
      {"txBrief", Value(QString(16, 'y')), "Code is at most 15 characters"},
      {"txPresident", Value(QString(50, 'z')), "Manager is at most 40 characters"},
  };
  for (const Case& c : cases) {
    TfrmBrowseClub w(db.conn(), prompter);
    w.Open();
    w.show();
    prompter.clear();
    auto ran = whenModal<TfrmMaintain>([&](TfrmMaintain& m) {
      type(m.txBrief, "SMA");
      type(m.txDescription, "St Mary's");
      m.dataset().setField(c.column, c.value);
      m.btnOK->click();
      EXPECT_EQ(prompter.texts(Kind::Error), QStringList{QStringLiteral("Could not Insert this row\n") + c.reason});
      EXPECT_TRUE(m.isVisible());
      EXPECT_EQ(m.dataset().field(c.column), c.value) << "the entry is kept";
    });
    w.btnNew->click();
    ASSERT_TRUE(*ran);
    EXPECT_EQ(db.count("CLUB"), 0);
  }
}

TEST_F(BrowseWindows, TypingBeyondAColumnsLengthStopsAtIt) {
  TfrmBrowseClub w(db.conn(), prompter);
  w.Open();
  w.show();
  auto ran = whenModal<TfrmMaintain>([&](TfrmMaintain& m) {
    type(m.txBrief, "ABCDEFGHIJKLMNOPQRST");
    type(m.txDescription, "A club");
    EXPECT_EQ(m.txBrief->text(), "ABCDEFGHIJKLMNO");
    m.btnOK->click();
  });
  w.btnNew->click();
  ASSERT_TRUE(*ran);
  EXPECT_TRUE(prompter.shown.isEmpty());
  EXPECT_EQ(db.count("CLUB", "txBrief = 'ABCDEFGHIJKLMNO'"), 1);
}

TEST_F(BrowseWindows, PictureMustBeAJpegAndIsStoredUnchanged) {
  const int player = fb.player("Pat", "Cummins");
  fb.commit();
  QTemporaryDir dir;
  const QString notJpeg = dir.filePath("notes.jpg");
  {
    QFile f(notJpeg);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("this is no picture");
  }
  const QString jpeg = dir.filePath("pat.jpg");
  QImage img(40, 50, QImage::Format_RGB32);
  img.fill(QColor(20, 120, 40));
  ASSERT_TRUE(img.save(jpeg, "JPEG"));
  QFile jf(jpeg);
  ASSERT_TRUE(jf.open(QIODevice::ReadOnly));
  const QByteArray bytes = jf.readAll();

  TfrmBrowsePlayer w(db.conn(), prompter);
  w.Open();
  w.show();
  auto ran = whenModal<TfrmMaintainPlayer>([&](TfrmMaintainPlayer& m) {
    EXPECT_FALSE(m.LoadPicture(notJpeg));
    EXPECT_FALSE(m.LoadPicture(dir.filePath("missing.jpg")));
    EXPECT_EQ(prompter.texts(Kind::Information),
              (QStringList{"Could not load " + notJpeg + " - Please pick another image",
                           "Could not load " + dir.filePath("missing.jpg") + " - Please pick another image"}));
    EXPECT_TRUE(m.dataset().field("biPicture").isNull());
    EXPECT_TRUE(m.LoadPicture(jpeg));
    EXPECT_FALSE(m.imgPicture->pixmap().isNull());
    m.btnOK->click();
  });
  w.btnEdit->click();
  ASSERT_TRUE(*ran);
  EXPECT_EQ(db.scalar(QStringLiteral("select biPicture from PLAYER where rfPlayer = %1").arg(player)).asBlob(), bytes);

  auto cleared = whenModal<TfrmMaintainPlayer>([&](TfrmMaintainPlayer& m) {
    EXPECT_FALSE(m.imgPicture->pixmap().isNull()) << "the stored picture is shown";
    m.btnClear->click();
    EXPECT_TRUE(m.imgPicture->pixmap().isNull());
    m.btnOK->click();
  });
  w.btnEdit->click();
  ASSERT_TRUE(*cleared);
  EXPECT_TRUE(db.scalar(QStringLiteral("select biPicture from PLAYER where rfPlayer = %1").arg(player)).isNull());
}

TEST_F(BrowseWindows, MatchTypeShowsEveryFailedCheckAndSavesNothing) {
  TfrmBrowseMatchType w(db.conn(), prompter);
  w.Open();
  w.show();
  auto ran = whenModal<TfrmMaintainMatchType>([&](TfrmMaintainMatchType& m) {
    EXPECT_EQ(m.txMaxOvers->text(), "50");
    EXPECT_EQ(m.txMaxOversPerBowler->text(), "10");
    EXPECT_EQ(m.txRunsPerNoBall->text(), "1");
    EXPECT_EQ(m.txRunsPerWide->text(), "1");
    EXPECT_EQ(m.txMaxPlayer->text(), "11");
    type(m.txBrief, "T20");
    type(m.txDescription, "Twenty20");
    type(m.txRunsPerNoBall, "0");
    type(m.txRunsPerWide, "0");
    type(m.txMaxPlayer, "10");
    m.btnOK->click();
    EXPECT_EQ(prompter.texts(Kind::Information),
              (QStringList{"Penalty for a No Ball cannot be 0", "Penalty for a Wide cannot be 0",
                           "Number of Players must be 11 or greater"}));
    EXPECT_EQ(prompter.shown.size(), 3);
    EXPECT_EQ(db.count("MATCHTYPE"), 0);
    EXPECT_TRUE(m.isVisible());
    EXPECT_EQ(m.txMaxPlayer->text(), "10");
    EXPECT_EQ(m.dataset().state(), Dataset::State::Insert);

    // Outside the allowed range.
    prompter.clear();
    type(m.txRunsPerNoBall, "2");
    type(m.txRunsPerWide, "1");
    type(m.txMaxPlayer, "16");
    m.btnOK->click();
    EXPECT_EQ(prompter.texts(), QStringList{"Max No. of Players must be between 11 and 15"});
    EXPECT_EQ(m.focusWidget(), m.txMaxPlayer);
    EXPECT_EQ(db.count("MATCHTYPE"), 0);

    // An emptied number is a mandatory field.
    prompter.clear();
    type(m.txMaxPlayer, "12");
    type(m.txMaxOvers, "");
    m.btnOK->click();
    EXPECT_EQ(prompter.texts(), QStringList{kMandatory});
    EXPECT_EQ(m.focusWidget(), m.txMaxOvers);

    prompter.clear();
    type(m.txMaxOvers, "50");
    m.btnApply->click();
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_FALSE(m.btnApply->isEnabled());
    m.chkLimitedOvers->click();
    EXPECT_TRUE(m.btnApply->isEnabled()) << "ticking enables Apply";
    m.btnOK->click();
  });
  w.btnNew->click();
  ASSERT_TRUE(*ran);
  EXPECT_EQ(db.count("MATCHTYPE", "txBrief = 'T20' and inRunsPerNoBall = 2 and inRunsPerWide = 1 and inMaxPlayer = 12 "
                                  "and inMaxOvers = 50 and inMaxOversPerBowler = 10 and blLimitedOvers = 1 and "
                                  "blDisplayFreeHit = 0"),
            1);
}

// A type imported from a document without the rain rule's G50 has none stored: its window shows
// the club level the rule reads it as, and saves again without "A Mandatory field is empty".
TEST_F(BrowseWindows, AMatchTypeWithoutItsG50ShowsClubLevelAndSavesAgain) {
  db.exec("insert into MATCHTYPE (rfMatchType, txBrief, txDescription, inMaxOvers, inMaxOversPerBowler, inRunsPerNoBall, "
          "inRunsPerWide, inMaxPlayer, blDisplayFreeHit, blLimitedOvers) values (7, 'ODI', 'ODI', 50, 10, 1, 1, 11, 0, 1)");
  TfrmBrowseMatchType w(db.conn(), prompter);
  w.Open();
  w.show();
  auto ran = whenModal<TfrmMaintainMatchType>([&](TfrmMaintainMatchType& m) {
    EXPECT_EQ(m.txDlsG50->text(), "200");
    m.btnOK->click();
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.texts().join(u'|').toStdString();
  });
  w.btnEdit->click();
  ASSERT_TRUE(*ran);
  EXPECT_EQ(db.count("MATCHTYPE", "inDlsG50 = 200"), 1);
}

TEST_F(BrowseWindows, DismissalsOneToThirteenCannotBeDeleted) {
  fb.codeRow("DISMISSAL", "ZZ", "Other");
  fb.commit();
  TfrmBrowseDismissal w(db.conn(), prompter);
  w.Open({}, {}, true);
  w.show();
  EXPECT_EQ(w.windowTitle(), "Browse Methods of Dismissal");
  EXPECT_FALSE(w.btnNew->isEnabled());
  int deletable = -1;
  for (int r = 0; r < w.qryTemplate.recordCount(); ++r) {
    goToRow(w, r);
    const int key = w.qryTemplate.field("rfDismissal").asInt();
    EXPECT_EQ(w.btnDelete->isEnabled(), key > 13) << key;
    if (key > 13)
      deletable = r;
    else
      w.btnDelete->click();  // ignored on the fixed codes
  }
  EXPECT_EQ(db.count("DISMISSAL"), 14);
  ASSERT_GE(deletable, 0);
  goToRow(w, deletable);
  prompter.answer(false, "Delete Selected Record ?");
  w.btnDelete->click();
  EXPECT_EQ(db.count("DISMISSAL"), 14);
  prompter.answer(true, "Delete Selected Record ?");
  w.btnDelete->click();
  EXPECT_EQ(db.count("DISMISSAL"), 13);
  EXPECT_EQ(w.qryTemplate.recordCount(), 13);
}

TEST_F(BrowseWindows, PickModeSelectsIntoTheTargetField) {
  fb.bareCalendar("A", "Alpha");
  const int second = fb.bareCalendar("B", "Bravo");
  fb.commit();
  Dataset match(db.conn(), "select rfMatch, rfCalendar from MATCH", {});
  match.open();
  match.append();
  match.setField("rfCalendar", second);
  const FieldLink link{&match, "rfCalendar"};

  {
    TfrmBrowseCalendar w(db.conn(), prompter);
    w.Open(link, link, true);
    EXPECT_EQ(w.qryTemplate.field("rfCalendar"), Value(second)) << "positioned on the match's calendar";
    EXPECT_FALSE(w.btnSelect->isEnabled()) << "read-only";
  }
  TfrmBrowseCalendar w(db.conn(), prompter);
  w.Open(link, link, false);
  w.show();
  EXPECT_TRUE(w.btnSelect->isEnabled());
  EXPECT_TRUE(w.btnDateRange->isEnabled());
  goToRow(w, 0);
  w.btnSelect->click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(match.field("rfCalendar"), w.qryTemplate.fieldAt(0, "rfCalendar"));
  EXPECT_NE(match.field("rfCalendar"), Value(second));
  {
    // Enter on a row picks it, as a scorer at the keyboard means.
    TfrmBrowseCalendar byKey(db.conn(), prompter);
    byKey.Open(link, link, false);
    byKey.show();
    goToRow(byKey, 1);
    byKey.grdTemplate->setFocus();
    QTest::keyClick(byKey.grdTemplate, Qt::Key_Return);
    EXPECT_EQ(byKey.result(), QDialog::Accepted);
    EXPECT_EQ(match.field("rfCalendar"), byKey.qryTemplate.fieldAt(1, "rfCalendar"));
  }

  // An empty list offers only New.
  db.exec("delete from CALENDAR");
  TfrmBrowseCalendar empty(db.conn(), prompter);
  empty.Open({}, {}, true);
  EXPECT_TRUE(empty.btnNew->isEnabled());
  EXPECT_FALSE(empty.btnEdit->isEnabled());
  EXPECT_FALSE(empty.btnDelete->isEnabled());
  EXPECT_FALSE(empty.btnDateRange->isEnabled());
}

// Enter on a row of a window not opened to pick one edits it, as a double-click does.
TEST_F(BrowseWindows, EnterOnARowEditsItOutsidePickMode) {
  db.exec("insert into MATCHTYPE (rfMatchType, txBrief, txDescription, inMaxOvers, inMaxOversPerBowler, inRunsPerNoBall, "
          "inRunsPerWide, inMaxPlayer, blDisplayFreeHit, blLimitedOvers, inDlsG50) values (7, 'ODI', 'ODI', 50, 10, 1, 1, 11, 0, 1, 200)");
  TfrmBrowseMatchType w(db.conn(), prompter);
  w.Open();
  w.show();
  w.grdTemplate->setFocus();
  auto ran = whenModal<TfrmMaintainMatchType>([&](TfrmMaintainMatchType& m) { EXPECT_EQ(m.txBrief->text(), "ODI"); });
  QTest::keyClick(w.grdTemplate, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_TRUE(*ran);
}

TEST_F(BrowseWindows, ClosingTheMaintainWindowAbandonsTheRow) {
  fb.club("Carlton", "CAR");
  fb.commit();
  TfrmBrowseClub w(db.conn(), prompter);
  w.Open();
  w.show();
  auto ran = whenModal<TfrmMaintainClub>([&](TfrmMaintainClub& m) {
    EXPECT_EQ(m.txBrief->text(), "CAR");
    type(m.txPresident, "Jones");
    m.btnClose->click();
  });
  w.btnEdit->click();
  ASSERT_TRUE(*ran);
  EXPECT_EQ(w.qryTemplate.state(), Dataset::State::Browse);
  EXPECT_TRUE(db.scalar("select txPresident from CLUB").isNull());
  EXPECT_TRUE(w.qryTemplate.field("txPresident").isNull());
  EXPECT_FALSE(w.qryTemplate.updatesPending());
}

namespace {
const char* kSeasonSql = "select * from SEASON order by txYearPlayed";
const UpdateSql kSeasonUpdate{
    "insert into SEASON (rfSeason, txBrief, txDescription, txYearPlayed) values (:rfSeason, :txBrief, :txDescription, :txYearPlayed)",
    "update SEASON set txBrief = :txBrief, txDescription = :txDescription, txYearPlayed = :txYearPlayed where rfSeason = :OLD_rfSeason",
    "delete from SEASON where rfSeason = :OLD_rfSeason", {}};
const char* kGradeSql = "select * from GRADE where rfSeason = :rfSeason order by txGradeName";
const UpdateSql kGradeUpdate{
    "insert into GRADE (rfGrade, txBrief, txDescription, txGradeName, rfSeason) values (:rfGrade, :txBrief, :txDescription, :txGradeName, :rfSeason)",
    "update GRADE set txBrief = :txBrief, txDescription = :txDescription, txGradeName = :txGradeName, rfSeason = :rfSeason where rfGrade = :OLD_rfGrade",
    "delete from GRADE where rfGrade = :OLD_rfGrade", {}};
}  // namespace

TEST_F(BrowseWindows, SeasonAndGradeWindowsCreateAndEditTheirRows) {
  Dataset qrySeason(db.conn(), kSeasonSql, kSeasonUpdate);
  {
    TfrmMaintainSeason w(qrySeason, prompter);
    ASSERT_TRUE(w.Open(0));
    w.show();
    EXPECT_EQ(w.windowTitle(), "Season");
    EXPECT_EQ(w.btnCancel->objectName(), "btnCancel");
    type(w.txBrief, "2024/25");
    type(w.txDescription, "Season 2024/25");
    w.btnOK->click();
    // The season's own message, without the full stop.
    EXPECT_EQ(prompter.texts(Kind::Error), QStringList{"A Mandatory field is empty. Please enter a value in the field"});
    EXPECT_EQ(w.focusWidget(), w.txYearPlayed);
    EXPECT_EQ(db.count("SEASON"), 0);
    prompter.clear();
    type(w.txYearPlayed, "2024");
    w.btnOK->click();
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_EQ(w.result(), QDialog::Accepted);
  }
  ASSERT_EQ(db.count("SEASON", "rfSeason = 1 and txYearPlayed = '2024'"), 1);
  {
    TfrmMaintainSeason w(qrySeason, prompter);
    ASSERT_TRUE(w.Open(1));
    w.show();
    EXPECT_EQ(w.txDescription->text(), "Season 2024/25");
    type(w.txDescription, "Summer 2024/25");
    w.btnApply->click();
    EXPECT_FALSE(w.btnApply->isEnabled());
    w.btnCancel->click();
  }
  EXPECT_EQ(db.count("SEASON", "txDescription = 'Summer 2024/25'"), 1);

  Dataset qryGrade(db.conn(), kGradeSql, kGradeUpdate);
  {
    TfrmMaintainGrade w(qryGrade, prompter);
    ASSERT_TRUE(w.Open(0, 1));
    w.show();
    EXPECT_EQ(w.windowTitle(), "Grade");
    type(w.txBrief, "A");
    type(w.txGradeName, "A Grade");
    w.btnOK->click();
    EXPECT_EQ(prompter.texts(Kind::Error), QStringList{kMandatory});
    EXPECT_EQ(w.focusWidget(), w.txDescription);
    prompter.clear();
    type(w.txDescription, "A Grade One Day");
    w.btnOK->click();
    EXPECT_TRUE(prompter.shown.isEmpty());
  }
  EXPECT_EQ(db.count("GRADE", "rfGrade = 1 and rfSeason = 1 and txGradeName = 'A Grade'"), 1);
  TfrmMaintainGrade missing(qryGrade, prompter);
  EXPECT_FALSE(missing.Open(99, 1));
}
