#include "clock/fmCalendarDayHours.h"

namespace th {

namespace {
QList<GridColumn> periodColumns() {
  return {GridColumn::formatted(QStringLiteral("Start Period"), QStringLiteral("dtStartPeriod"), periodText),
          GridColumn::formatted(QStringLiteral("End Period"), QStringLiteral("dtEndPeriod"), periodText),
          GridColumn::text(QStringLiteral("Description"), QStringLiteral("txDescription"))};
}

QTimeEdit* makePicker(QWidget* parent, const QString& name) {
  auto* t = new QTimeEdit(parent);
  t->setObjectName(name);
  t->setDisplayFormat(QStringLiteral("hh:mm AP"));
  t->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  t->setMaximumWidth(scaledPixels(parent, 120));
  return t;
}
}  // namespace

TfrmCalendarDayHours::TfrmCalendarDayHours(Connection& conn, Prompter& prompter, QWidget* parent)
    : TfrmListEdit(std::make_unique<CalendarDayHoursList>(conn, prompter), periodColumns(), parent),
      periods_(static_cast<CalendarDayHoursList&>(editor_)) {
  setObjectName(QStringLiteral("frmCalendarDayHours"));
  setWindowTitle(QStringLiteral("Periods of Play"));

  dtStartPeriod = makePicker(this, QStringLiteral("dtStartPeriod"));
  addEditorRow(QStringLiteral("Start Period:"), dtStartPeriod);
  dtEndPeriod = makePicker(this, QStringLiteral("dtEndPeriod"));
  addEditorRow(QStringLiteral("End Period:"), dtEndPeriod);
  txDescription = new QLineEdit(this);
  txDescription->setObjectName(QStringLiteral("txDescription"));
  addEditorRow(QStringLiteral("Description:"), txDescription);
  fields_->text(txDescription, QStringLiteral("txDescription"), false);

  setScaledMinimumSize(this, 580, 250);
  resize(scaledPixels(this, 600), scaledPixels(this, 320));
}

void TfrmCalendarDayHours::Open(int rfCalendarDay) {
  periods_.open(rfCalendarDay);
  refresh();
}

void TfrmCalendarDayHours::copyRowToPickers() {
  const bool any = !periods_.empty() || periods_.editing();
  const Value s = any ? periods_.list.field(QStringLiteral("dtStartPeriod")) : Value();
  const Value e = any ? periods_.list.field(QStringLiteral("dtEndPeriod")) : Value();
  dtStartPeriod->setTime(s.isNull() ? QTime(0, 0) : toQTime(timePart(s.asDateTime())));
  dtEndPeriod->setTime(e.isNull() ? QTime(0, 0) : toQTime(timePart(e.asDateTime())));
}

void TfrmCalendarDayHours::loadUnbound() {
  // While a row is edited the pickers hold the user's times until Save copies them.
  if (pickersFollowRow_ || !periods_.editing()) copyRowToPickers();
  pickersFollowRow_ = false;
}

void TfrmCalendarDayHours::setUnboundEditable(bool editable) {
  for (QTimeEdit* t : {dtStartPeriod, dtEndPeriod}) {
    t->setReadOnly(!editable);
    paintEditor(t, editable ? EditorLook::Optional : EditorLook::Locked);
  }
}

bool TfrmCalendarDayHours::doNew() {
  if (!periods_.newPeriod()) return false;
  pickersFollowRow_ = true;
  return true;
}

bool TfrmCalendarDayHours::doSave() {
  const QTime s = dtStartPeriod->time();
  const QTime e = dtEndPeriod->time();
  auto asTime = [](const QTime& t) -> std::optional<TDateTime> {
    if (!t.isValid()) return std::nullopt;
    return encodeTime(t.hour(), t.minute(), t.second());
  };
  const bool ok = periods_.save(asTime(s), asTime(e));
  pickersFollowRow_ = ok;
  return ok;
}

}  // namespace th
