#include "app/Application.h"

namespace th {

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    guard.Report(std::current_exception());
    return false;
  }
}

}  // namespace th
