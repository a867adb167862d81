// Pictures of the reference-data and calendar windows for the documentation. Written only when
// TALLYHAWK_SCREENSHOT_DIR names a folder; otherwise skipped.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTest>

#include "clock/fmBrowseCalendar.h"
#include "clock/fmCalendarDateRange.h"
#include "clock/fmCalendarDay.h"
#include "clock/fmCalendarDayHours.h"
#include "setup/fmBrowseClub.h"
#include "setup/fmBrowseMatchType.h"
#include "setup/fmBrowsePlayer.h"
#include "setup/fmBrowseVenue.h"
#include "setup/fmMaintainSeason.h"
#include "support/FixtureBuilder.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"
#include "WidgetSupport.h"

using namespace th;

namespace {

void shoot(QWidget& w, const QString& name) {
  w.show();
  QApplication::processEvents();
  const QImage img = w.grab().toImage();
  ASSERT_FALSE(img.isNull()) << name.toStdString();
  const QString dir = qEnvironmentVariable("TALLYHAWK_SCREENSHOT_DIR");
  EXPECT_TRUE(img.save(QDir(dir).filePath(name + ".png"))) << name.toStdString();
}

}  // namespace

TEST(Screenshots, ReferenceAndCalendarWindows) {
  if (qEnvironmentVariableIsEmpty("TALLYHAWK_SCREENSHOT_DIR")) GTEST_SKIP() << "TALLYHAWK_SCREENSHOT_DIR not set";
  th::test::widgetApp();
  QDir().mkpath(qEnvironmentVariable("TALLYHAWK_SCREENSHOT_DIR"));
  th::test::TestDb db;
  th::test::ScriptedPrompter prompter;
  th::test::FixtureBuilder fb(db.conn());
  fb.club("Northcote Cricket Club", "NCC", "R. Marsh");
  fb.club("Fitzroy Doncaster", "FDCC", "J. Lillee");
  fb.club("St Kilda Cricket Club", "SKCC", "S. Warne");
  fb.club("Carlton Cricket Club", "CCC", "B. Lawry");
  fb.club("Prahran Cricket Club", "PCC", "D. Lee");
  fb.matchType({.brief = "T20", .description = "Twenty20", .maxOvers = 20, .maxOversPerBowler = 4});
  fb.matchType({.brief = "LO50", .description = "One Day - 50 Overs"});
  fb.player("Ricky", "Ponting");
  fb.player("Shane", "Warne", "R");
  fb.player("Matthew", "Hayden", "L");
  fb.player("Adam", "Gilchrist", "L", false);
  fb.player("Glenn", "McGrath");
  fb.venue("Merri Creek Oval", "Pavilion End", "Scoreboard End", "MCO");
  fb.venue("Junction Oval", "Members End", "Punt Road End", "JO");
  const int cal = fb.bareCalendar("SAT", "Saturday Cricket 2024/25");
  fb.commit();

  {
    TfrmBrowseClub w(db.conn(), prompter);
    w.Open({}, {}, true);
    shoot(w, "browse-club");
  }
  {
    TfrmBrowsePlayer w(db.conn(), prompter);
    w.Open({}, {}, true);
    shoot(w, "browse-player");
    w.list().beginNew();
    TfrmMaintainPlayer m(w.list(), &w);
    QTest::keyClicks(m.txFirstName, "Steve");
    QTest::keyClicks(m.txLastName, "Waugh");
    QImage pic(120, 150, QImage::Format_RGB32);
    pic.fill(QColor(40, 110, 60));
    const QString file = QDir(qEnvironmentVariable("TALLYHAWK_SCREENSHOT_DIR")).filePath("picture.jpg");
    pic.save(file, "JPEG");
    m.LoadPicture(file);
    QFile::remove(file);
    shoot(m, "maintain-player");
  }
  {
    TfrmBrowseMatchType w(db.conn(), prompter);
    w.Open({}, {}, true);
    w.list().beginEdit();
    TfrmMaintainMatchType m(w.list(), &w);
    shoot(m, "maintain-match-type");
  }
  {
    TfrmBrowseVenue w(db.conn(), prompter);
    w.Open({}, {}, true);
    shoot(w, "browse-venue");
  }
  {
    Dataset seasons(db.conn(), "select * from SEASON order by txYearPlayed", {});
    TfrmMaintainSeason w(seasons, prompter);
    w.Open(0);
    shoot(w, "season");
  }
  {
    TfrmBrowseCalendar w(db.conn(), prompter);
    w.Open({}, {}, true);
    shoot(w, "browse-calendar");
  }
  {
    TfrmCalendarDateRange w(db.conn(), prompter);
    w.Open(cal);
    w.btnNew->click();
    w.dtStartDate->setDate(QDate(2024, 10, 5));
    w.dtEndDate->setDate(QDate(2025, 3, 29));
    QTest::keyClicks(w.txDescription, "Home and away season");
    w.btnSave->click();
    w.btnNew->click();
    w.dtStartDate->setDate(QDate(2024, 12, 25));
    w.dtEndDate->setDate(QDate(2024, 12, 25));
    w.chkExceptionDay->click();
    QTest::keyClicks(w.txDescription, "Christmas Day");
    w.btnSave->click();
    w.grdList->setCurrentIndex(w.grdList->model()->index(0, 0));
    shoot(w, "calendar-date-range");
    const int range = w.ranges().currentKey().asInt();

    TfrmCalendarDay d(db.conn(), prompter);
    d.Open(range);
    d.grdList->setCurrentIndex(d.grdList->model()->index(6, 0));
    shoot(d, "calendar-days");
    const int saturday = d.days().currentKey().asInt();

    TfrmCalendarDayHours h(db.conn(), prompter);
    h.Open(saturday);
    h.btnNew->click();
    QTest::keyClicks(h.txDescription, "Twilight Session");
    shoot(h, "calendar-periods");
  }
  EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.texts().join("; ").toStdString();
}
