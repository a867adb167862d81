#pragma once
// "Calendar Days of Play": the seven (or, for an exception range, one) days of a range; only
// whether a day is played can change. "&Hours..." opens a playing day's periods.
#include <QCheckBox>
#include <QLineEdit>

#include "clock/CalendarRules.h"
#include "widgets/fmListEdit.h"

namespace th {

class TfrmCalendarDay : public TfrmListEdit {
  Q_OBJECT
 public:
  TfrmCalendarDay(Connection& conn, Prompter& prompter, QWidget* parent = nullptr);

  void Open(int rfCalendarDateRange);
  CalendarDayList& days() { return days_; }

  QLineEdit* txDay;
  QCheckBox* chkPlayingDay;
  QPushButton* btnHours;

 public slots:
  void btnHoursClick();

 protected:
  bool doNew() override { return false; }
  bool doSave() override { return days_.save(); }
  bool doDelete() override { return false; }
  void updateState() override;

 private:
  CalendarDayList& days_;
};

}  // namespace th
