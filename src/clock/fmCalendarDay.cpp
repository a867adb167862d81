#include "clock/fmCalendarDay.h"

#include "clock/fmCalendarDayHours.h"

namespace th {

namespace {
QList<GridColumn> dayColumns() {
  return {GridColumn::formatted(QStringLiteral("Day"), QStringLiteral("inDayNo"),
                                [](const Value& v) { return dayName(v.asInt()); }),
          GridColumn::flag(QStringLiteral("Playing Day"), QStringLiteral("blPlayingDay"))};
}
}  // namespace

TfrmCalendarDay::TfrmCalendarDay(Connection& conn, Prompter& prompter, QWidget* parent)
    : TfrmListEdit(std::make_unique<CalendarDayList>(conn, prompter), dayColumns(), parent),
      days_(static_cast<CalendarDayList&>(editor_)) {
  setObjectName(QStringLiteral("frmCalendarDay"));
  setWindowTitle(QStringLiteral("Calendar Days of Play"));

  txDay = new QLineEdit(this);
  txDay->setObjectName(QStringLiteral("txDay"));
  txDay->setReadOnly(true);
  txDay->setFocusPolicy(Qt::NoFocus);
  paintEditor(txDay, EditorLook::Locked);
  addEditorRow(QStringLiteral("Day:"), txDay);
  chkPlayingDay = new QCheckBox(this);
  chkPlayingDay->setObjectName(QStringLiteral("chkPlayingDay"));
  addEditorRow(QStringLiteral("Playing Day:"), chkPlayingDay);
  fields_->check(chkPlayingDay, QStringLiteral("blPlayingDay"), Value("1"), Value("0"));

  btnHours = new QPushButton(QStringLiteral("&Hours..."), this);
  btnHours->setObjectName(QStringLiteral("btnHours"));
  addButton(btnHours);
  connect(btnHours, &QPushButton::clicked, this, &TfrmCalendarDay::btnHoursClick);

  setScaledMinimumSize(this, 547, 300);
  resize(scaledPixels(this, 560), scaledPixels(this, 340));
}

void TfrmCalendarDay::Open(int rfCalendarDateRange) {
  days_.open(rfCalendarDateRange);
  refresh();
}

void TfrmCalendarDay::updateState() {
  TfrmListEdit::updateState();
  txDay->setText(days_.empty() ? QString() : dayName(days_.list.field(QStringLiteral("inDayNo")).asInt()));
  btnHours->setEnabled(days_.hoursEnabled());
}

void TfrmCalendarDay::btnHoursClick() {
  if (!days_.hoursEnabled()) return;
  TfrmCalendarDayHours hours(days_.connection(), days_.prompter(), this);
  hours.Open(days_.currentKey().asInt());
  hours.exec();
}

}  // namespace th
