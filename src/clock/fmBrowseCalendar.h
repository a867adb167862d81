#pragma once
// "Browse Calendar": the playing calendars, with "Date &Range..." down to a calendar's ranges.
#include "widgets/fmBrowse.h"
#include "widgets/fmMaintain.h"

namespace th {

class TfrmMaintainCalendar : public TfrmMaintain {
  Q_OBJECT
 public:
  explicit TfrmMaintainCalendar(ReferenceList& list, QWidget* parent = nullptr);
};

class TfrmBrowseCalendar : public TfrmBrowse {
  Q_OBJECT
 public:
  explicit TfrmBrowseCalendar(Connection& conn, Prompter& prompter, QWidget* parent = nullptr);

  QPushButton* btnDateRange = nullptr;

 public slots:
  void btnDateRangeClick();

 protected:
  TfrmMaintain* createMaintain() override;
  void updateButtons() override;
};

}  // namespace th
