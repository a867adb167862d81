#include "clock/fmBrowseCalendar.h"

#include "clock/fmCalendarDateRange.h"
#include "clock/CalendarRules.h"

namespace th {

TfrmMaintainCalendar::TfrmMaintainCalendar(ReferenceList& list, QWidget* parent) : TfrmMaintain(list, parent) {
  setObjectName(QStringLiteral("frmMaintainCalendar"));
  setScaledMinimumSize(this, 420, 160);
}

TfrmBrowseCalendar::TfrmBrowseCalendar(Connection& conn, Prompter& prompter, QWidget* parent)
    : TfrmBrowse(conn, prompter, calendarTable(), parent) {
  setObjectName(QStringLiteral("frmBrowseCalendar"));
  btnDateRange = new QPushButton(QStringLiteral("Date &Range..."), this);
  btnDateRange->setObjectName(QStringLiteral("btnDateRange"));
  addButton(btnDateRange);
  connect(btnDateRange, &QPushButton::clicked, this, &TfrmBrowseCalendar::btnDateRangeClick);
  updateButtons();
}

TfrmMaintain* TfrmBrowseCalendar::createMaintain() { return new TfrmMaintainCalendar(list(), this); }

void TfrmBrowseCalendar::updateButtons() {
  TfrmBrowse::updateButtons();
  if (btnDateRange) btnDateRange->setEnabled(!list().currentKey().isNull());
}

void TfrmBrowseCalendar::btnDateRangeClick() {
  const Value calendar = list().currentKey();
  if (calendar.isNull()) return;
  TfrmCalendarDateRange ranges(connection(), prompter(), this);
  ranges.Open(calendar.asInt());
  ranges.exec();
}

}  // namespace th
