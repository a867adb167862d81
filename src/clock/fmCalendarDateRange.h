#pragma once
// "Calendar Date Range": the date ranges of one calendar. Saving a new range creates its days
// and, for an ordinary range, a default weekend of three playing periods a day.
#include <QCheckBox>
#include <QLineEdit>

#include "clock/CalendarRules.h"
#include "widgets/fmListEdit.h"

namespace th {

class TfrmCalendarDateRange : public TfrmListEdit {
  Q_OBJECT
 public:
  TfrmCalendarDateRange(Connection& conn, Prompter& prompter, QWidget* parent = nullptr);

  void Open(int rfCalendar);
  CalendarDateRangeList& ranges() { return ranges_; }

  TDateEditor* dtStartDate;
  TDateEditor* dtEndDate;
  QLineEdit* txDescription;
  QCheckBox* chkExceptionDay;
  QPushButton* btnDetails;

 public slots:
  void btnDetailsClick();

 protected:
  bool doSave() override { return ranges_.save(); }
  bool doDelete() override { return ranges_.deleteCurrent(); }
  void updateState() override;

 private:
  CalendarDateRangeList& ranges_;
};

}  // namespace th
