#include "app/Application.h"

#include <QAbstractButton>
#include <QShortcutEvent>

namespace th {

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    // A button's accelerator (Alt+N) clicks it at once. The toolkit shows the button pressed for
    // a tenth of a second first and clicks it then; keys a scorer types meanwhile went to the
    // window the button is in, not to the one it opens, and were lost to the scorer.
    if (event->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(event)->isAmbiguous())
      if (auto* button = qobject_cast<QAbstractButton*>(receiver); button && button->isEnabled()) {
        button->click();
        return true;
      }
    return QApplication::notify(receiver, event);
  } catch (...) {
    guard.Report(std::current_exception());
    return false;
  }
}

}  // namespace th
