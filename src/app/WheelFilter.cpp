#include "app/WheelFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QWidget>

namespace th {

bool TWheelToArrowFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Wheel) return QObject::eventFilter(watched, event);
  auto* wheel = static_cast<QWheelEvent*>(event);
  const QPoint angle = wheel->angleDelta();
  // A purely sideways tilt is another control; leave it as it is.
  if (angle.y() == 0 && angle.x() != 0) return QObject::eventFilter(watched, event);
  // Touchpads frame a gesture with begin/end events that carry no turn at all: no key for them.
  if (angle.isNull() && (wheel->phase() == Qt::ScrollBegin || wheel->phase() == Qt::ScrollEnd)) return true;
  // The key goes where keys go: the focus widget, else whatever was under the wheel.
  QObject* target = QApplication::focusWidget();
  if (!target) target = watched;
  QKeyEvent key(QEvent::KeyPress, angle.y() > 0 ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &key);
  return true;
}

}  // namespace th
