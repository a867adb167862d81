// The calendar chain driven through its windows, against a real database.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "clock/fmBrowseCalendar.h"
#include "clock/fmCalendarDateRange.h"
#include "clock/fmCalendarDay.h"
#include "clock/fmCalendarDayHours.h"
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

class CalendarWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    th::test::widgetApp();
    calendar = fb.bareCalendar("SUMMER", "Summer Saturdays");
    fb.commit();
  }

  TestDb db;
  ScriptedPrompter prompter;
  FixtureBuilder fb{db.conn()};
  int calendar = 0;
};

}  // namespace

TEST_F(CalendarWindows, ANewRangeIsEnteredAndSavedWithItsDaysAndPeriods) {
  TfrmCalendarDateRange w(db.conn(), prompter);
  w.Open(calendar);
  w.show();
  EXPECT_EQ(w.windowTitle(), "Calendar Date Range");
  // Browse state: nothing to edit yet.
  EXPECT_TRUE(w.btnNew->isEnabled());
  EXPECT_FALSE(w.btnEdit->isEnabled());
  EXPECT_FALSE(w.btnDelete->isEnabled());
  EXPECT_FALSE(w.btnSave->isEnabled());
  EXPECT_FALSE(w.btnBrowse->isEnabled());
  EXPECT_FALSE(w.btnDetails->isEnabled());
  EXPECT_TRUE(w.txDescription->isReadOnly());
  EXPECT_FALSE(w.chkExceptionDay->isEnabled());

  w.btnNew->click();
  EXPECT_FALSE(w.btnNew->isEnabled());
  EXPECT_FALSE(w.grdList->isEnabled());
  EXPECT_TRUE(w.btnSave->isEnabled());
  EXPECT_TRUE(showsEntryColour(w.dtStartDate));
  EXPECT_TRUE(showsEntryColour(w.dtEndDate));
  EXPECT_FALSE(showsEntryColour(w.txDescription));
  EXPECT_TRUE(w.chkExceptionDay->isEnabled());
  EXPECT_FALSE(w.chkExceptionDay->isChecked());

  // Dates typed into the empty boxes with the keyboard alone; Tab leaves them. The pop-up
  // calendar of an empty box opens on today.
  w.dtStartDate->setFocus();
  QTest::mouseClick(w.dtStartDate, Qt::LeftButton, {}, QPoint(w.dtStartDate->width() - 6, w.dtStartDate->height() / 2));
  ASSERT_TRUE(w.dtStartDate->calendarWidget()->isVisible());
  EXPECT_EQ(w.dtStartDate->calendarWidget()->selectedDate(), QDate::currentDate());
  EXPECT_TRUE(w.dtStartDate->isEmpty()) << "opening the calendar does not fill the box";
  QTest::keyClick(w.dtStartDate->calendarWidget(), Qt::Key_Escape);
  EXPECT_TRUE(w.dtStartDate->isEmpty());
  QTest::keyClicks(w.dtStartDate, "01/10/2024");
  QTest::keyClick(w.dtStartDate, Qt::Key_Tab);
  EXPECT_EQ(w.dtStartDate->date(), QDate(2024, 10, 1));
  EXPECT_NE(QApplication::focusWidget(), w.dtStartDate);
  // A refused check keeps the row with what was typed and writes nothing.
  QTest::keyClicks(w.txDescription, "Summer");
  w.btnSave->click();
  ASSERT_EQ(prompter.shown.size(), 1);
  EXPECT_EQ(prompter.shown[0].kind, Kind::Warning);
  EXPECT_EQ(prompter.shown[0].text, "Please select an End Date before saving.");
  EXPECT_TRUE(w.btnSave->isEnabled());
  EXPECT_EQ(w.dtStartDate->date(), QDate(2024, 10, 1));
  EXPECT_EQ(w.txDescription->text(), "Summer");
  EXPECT_EQ(db.count("CALENDARDATERANGE"), 0);

  prompter.clear();
  w.dtEndDate->setFocus();
  QTest::keyClicks(w.dtEndDate, "31/03/2025");
  QTest::keyClick(w.dtEndDate, Qt::Key_Tab);
  EXPECT_EQ(w.dtEndDate->date(), QDate(2025, 3, 31));
  w.btnSave->click();
  EXPECT_TRUE(prompter.shown.isEmpty());
  EXPECT_TRUE(w.btnNew->isEnabled());
  EXPECT_TRUE(w.grdList->isEnabled());
  EXPECT_TRUE(w.btnDetails->isEnabled());
  EXPECT_EQ(db.count("CALENDARDATERANGE", "txDescription = 'Summer' and blExceptionDay = '0'"), 1);
  EXPECT_EQ(db.count("CALENDARDAY"), 7);
  EXPECT_EQ(db.count("CALENDARDAYHOURS"), 6);
  auto* model = w.grdList->datasetModel();
  EXPECT_EQ(model->cellText(0, 0), "01/10/2024");
  EXPECT_EQ(model->cellText(0, 1), "31/03/2025");

  // Browse asks before abandoning; Close cancels without asking.
  w.btnNew->click();
  prompter.answer(false, "Undo Insert Mode?");
  w.btnBrowse->click();
  EXPECT_TRUE(w.btnSave->isEnabled());
  prompter.answer(true, "Undo Insert Mode?");
  w.btnBrowse->click();
  EXPECT_FALSE(w.btnSave->isEnabled());
  EXPECT_EQ(w.ranges().list.recordCount(), 1);
  w.btnEdit->click();
  QTest::keyClicks(w.txDescription, " Season");
  w.btnClose->click();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(db.count("CALENDARDATERANGE", "txDescription = 'Summer'"), 1);
  EXPECT_FALSE(w.ranges().editing());
}

TEST_F(CalendarWindows, DaysAndPeriodsFollowThePlayingDayRule) {
  TfrmCalendarDateRange w(db.conn(), prompter);
  w.Open(calendar);
  w.show();
  w.btnNew->click();
  w.dtStartDate->setDate(QDate(2024, 10, 1));
  w.dtEndDate->setDate(QDate(2025, 3, 31));
  w.btnSave->click();
  ASSERT_TRUE(prompter.shown.isEmpty());

  auto ran = whenModal<TfrmCalendarDay>([&](TfrmCalendarDay& d) {
    EXPECT_EQ(d.windowTitle(), "Calendar Days of Play");
    EXPECT_FALSE(d.btnNew->isEnabled());
    EXPECT_FALSE(d.btnDelete->isEnabled());
    ASSERT_EQ(d.days().list.recordCount(), 7);
    // Sunday first: a playing day with its periods.
    d.grdList->setCurrentIndex(d.grdList->model()->index(0, 0));
    EXPECT_EQ(d.txDay->text(), "Sunday");
    EXPECT_TRUE(d.chkPlayingDay->isChecked());
    EXPECT_TRUE(d.btnHours->isEnabled());
    d.grdList->setCurrentIndex(d.grdList->model()->index(1, 0));
    EXPECT_EQ(d.txDay->text(), "Monday");
    EXPECT_FALSE(d.btnHours->isEnabled()) << "not a playing day";
    EXPECT_EQ(d.grdList->datasetModel()->index(1, 1).data(kFlagImageRole).value<QImage>(), noTickImage());

    // Unticking Sunday while it has periods is refused and leaves it in edit.
    d.grdList->setCurrentIndex(d.grdList->model()->index(0, 0));
    d.btnEdit->click();
    EXPECT_FALSE(d.btnHours->isEnabled());
    d.chkPlayingDay->click();
    d.btnSave->click();
    EXPECT_EQ(prompter.texts(Kind::Error),
              QStringList{"A non Playing day must not have Playing time allocated - Please remove all Playing hours by "
                          "Clicking the HOURS button"});
    EXPECT_TRUE(d.btnSave->isEnabled());
    EXPECT_FALSE(d.chkPlayingDay->isChecked());
    prompter.answer(true, "Undo Changes?");
    d.btnBrowse->click();
    EXPECT_TRUE(d.chkPlayingDay->isChecked());

    // The periods of Sunday: New proposes the time after the latest one.
    auto hours = whenModal<TfrmCalendarDayHours>([&](TfrmCalendarDayHours& h) {
      EXPECT_EQ(h.windowTitle(), "Periods of Play");
      ASSERT_EQ(h.periods().list.recordCount(), 3);
      EXPECT_EQ(h.dtStartPeriod->time(), QTime(11, 0)) << "the first period's times";
      EXPECT_EQ(h.dtEndPeriod->time(), QTime(13, 0));
      EXPECT_TRUE(h.dtStartPeriod->isReadOnly());
      h.btnNew->click();
      EXPECT_EQ(h.dtStartPeriod->time(), QTime(17, 50));
      EXPECT_EQ(h.dtEndPeriod->time(), QTime(18, 45));
      EXPECT_FALSE(h.dtStartPeriod->isReadOnly());
      prompter.clear();
      h.dtStartPeriod->setTime(QTime(17, 45));
      h.btnSave->click();
      EXPECT_EQ(prompter.texts(Kind::Error), QStringList{"An overlapping Time range has been detected"});
      EXPECT_EQ(h.dtStartPeriod->time(), QTime(17, 45)) << "the picker keeps the user's time";
      prompter.clear();
      h.dtStartPeriod->setTime(QTime(17, 50));
      QTest::keyClicks(h.txDescription, "Twilight");
      h.btnSave->click();
      EXPECT_TRUE(prompter.shown.isEmpty());
      EXPECT_EQ(h.periods().list.recordCount(), 4);
      EXPECT_EQ(h.grdList->datasetModel()->cellText(3, 0), "05:50 PM");

      // Delete every period of the day.
      for (int guard = 0; guard < 10 && !h.periods().empty(); ++guard) {
        prompter.answer(true, "Delete selected Record ?");
        h.btnDelete->click();
      }
    });
    d.btnHours->click();
    EXPECT_TRUE(*hours);
    EXPECT_EQ(db.count("CALENDARDAYHOURS"), 3) << "Saturday keeps its periods";

    // Now Sunday can stop being a playing day, and offers no hours.
    prompter.clear();
    d.btnEdit->click();
    d.chkPlayingDay->click();
    d.btnSave->click();
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_FALSE(d.btnHours->isEnabled());
  });
  w.btnDetails->click();
  ASSERT_TRUE(*ran);
  EXPECT_EQ(db.count("CALENDARDAY", "inDayNo = 1 and blPlayingDay = '0'"), 1);
}

TEST_F(CalendarWindows, BrowseCalendarLeadsToTheRangesOfTheCurrentCalendar) {
  fb.calendarRange(calendar, encodeDate(2024, 10, 1), encodeDate(2025, 3, 31), false, "Summer");
  fb.commit();
  TfrmBrowseCalendar w(db.conn(), prompter);
  w.Open({}, {}, true);
  w.show();
  EXPECT_EQ(w.windowTitle(), "Browse Calendar");
  EXPECT_FALSE(w.btnSelect->isEnabled());
  auto ran = whenModal<TfrmCalendarDateRange>([&](TfrmCalendarDateRange& r) {
    EXPECT_EQ(r.ranges().parentKey(), calendar);
    EXPECT_EQ(r.ranges().list.recordCount(), 1);
    EXPECT_EQ(r.txDescription->text(), "Summer");
  });
  w.btnDateRange->click();
  ASSERT_TRUE(*ran);

  auto created = whenModal<TfrmMaintainCalendar>([&](TfrmMaintainCalendar& m) {
    EXPECT_EQ(m.windowTitle(), "Maintain Calendar");
    QTest::keyClicks(m.txBrief, "WINTER");
    QTest::keyClicks(m.txDescription, "Winter Sundays");
    m.btnOK->click();
  });
  w.btnNew->click();
  ASSERT_TRUE(*created);
  EXPECT_EQ(db.count("CALENDAR", "txBrief = 'WINTER' and rfCalendar = 2"), 1);
}
