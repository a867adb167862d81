#include "clock/fmCalendarDateRange.h"

#include "clock/fmCalendarDay.h"

namespace th {

namespace {
QString dateText(const Value& v) { return v.isNull() ? QString() : shortDate(v.asDateTime()); }

QList<GridColumn> rangeColumns() {
  return {GridColumn::formatted(QStringLiteral("Start Date"), QStringLiteral("dtStartDate"), dateText),
          GridColumn::formatted(QStringLiteral("End Date"), QStringLiteral("dtEndDate"), dateText),
          GridColumn::text(QStringLiteral("Description"), QStringLiteral("txDescription"))};
}
}  // namespace

TfrmCalendarDateRange::TfrmCalendarDateRange(Connection& conn, Prompter& prompter, QWidget* parent)
    : TfrmListEdit(std::make_unique<CalendarDateRangeList>(conn, prompter), rangeColumns(), parent),
      ranges_(static_cast<CalendarDateRangeList&>(editor_)) {
  setObjectName(QStringLiteral("frmCalendarDateRange"));
  setWindowTitle(QStringLiteral("Calendar Date Range"));

  dtStartDate = new TDateEditor(this);
  dtStartDate->setObjectName(QStringLiteral("dtStartDate"));
  addEditorRow(QStringLiteral("Start:"), dtStartDate);
  fields_->date(dtStartDate, QStringLiteral("dtStartDate"), true);
  dtEndDate = new TDateEditor(this);
  dtEndDate->setObjectName(QStringLiteral("dtEndDate"));
  addEditorRow(QStringLiteral("End:"), dtEndDate);
  fields_->date(dtEndDate, QStringLiteral("dtEndDate"), true);
  txDescription = new QLineEdit(this);
  txDescription->setObjectName(QStringLiteral("txDescription"));
  addEditorRow(QStringLiteral("Description:"), txDescription);
  fields_->text(txDescription, QStringLiteral("txDescription"), false);
  chkExceptionDay = new QCheckBox(this);
  chkExceptionDay->setObjectName(QStringLiteral("chkExceptionDay"));
  addEditorRow(QStringLiteral("Exception Day:"), chkExceptionDay);
  fields_->check(chkExceptionDay, QStringLiteral("blExceptionDay"), Value("1"), Value("0"));

  btnDetails = new QPushButton(QStringLiteral("De&tails..."), this);
  btnDetails->setObjectName(QStringLiteral("btnDetails"));
  addButton(btnDetails);
  connect(btnDetails, &QPushButton::clicked, this, &TfrmCalendarDateRange::btnDetailsClick);

  setScaledMinimumSize(this, 547, 293);
  resize(scaledPixels(this, 600), scaledPixels(this, 360));
}

void TfrmCalendarDateRange::Open(int rfCalendar) {
  ranges_.open(rfCalendar);
  refresh();
}

void TfrmCalendarDateRange::updateState() {
  TfrmListEdit::updateState();
  btnDetails->setEnabled(!ranges_.editing() && !ranges_.empty());
}

void TfrmCalendarDateRange::btnDetailsClick() {
  if (ranges_.editing() || ranges_.empty()) return;
  TfrmCalendarDay days(ranges_.connection(), ranges_.prompter(), this);
  days.Open(ranges_.currentKey().asInt());
  days.exec();
}

}  // namespace th
