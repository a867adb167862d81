#pragma once
// "Periods of Play": the playing periods of one day. The time pickers are not bound to the row:
// they show the row when it becomes current or is proposed by New, and Save copies their times
// of day into it.
#include <QLineEdit>
#include <QTimeEdit>

#include "clock/CalendarRules.h"
#include "widgets/fmListEdit.h"

namespace th {

class TfrmCalendarDayHours : public TfrmListEdit {
  Q_OBJECT
 public:
  TfrmCalendarDayHours(Connection& conn, Prompter& prompter, QWidget* parent = nullptr);

  void Open(int rfCalendarDay);
  CalendarDayHoursList& periods() { return periods_; }

  QTimeEdit* dtStartPeriod;
  QTimeEdit* dtEndPeriod;
  QLineEdit* txDescription;

 protected:
  bool doNew() override;
  bool doSave() override;
  bool doDelete() override { return periods_.deleteCurrent(QStringLiteral("Could not Delete Record ")); }
  void loadUnbound() override;
  void setUnboundEditable(bool editable) override;

 private:
  void copyRowToPickers();

  CalendarDayHoursList& periods_;
  bool pickersFollowRow_ = true;
};

}  // namespace th
