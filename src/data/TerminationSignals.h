#pragma once
// SIGTERM, SIGINT and SIGHUP (a kill, Ctrl+C, a session or terminal ending) ask the program to
// end as Exit does. The embedded database engine installs handlers of its own that shut the
// engine down and leave the process running without its database, so ours are installed again
// (claim) once the engine is loaded, that is after every attach. The handler only notes the
// signal and wakes the event loop through a pipe; the work is done there.
#include <QObject>

class QSocketNotifier;

namespace th {

class TerminationSignals : public QObject {
  Q_OBJECT
 public:
  static TerminationSignals& instance();

  // Installs (again) the handlers of the three signals.
  void claim();
  // A signal has arrived (and not been handled by a `received` slot yet).
  static bool pending();
  // The last signal that arrived, 0 when none.
  static int last();
  // The program is about to end on a signal: every window that holds unsaved entries keeps them
  // now (through `ending`), before the database is closed.
  void announceEnding() { emit ending(); }

 signals:
  // Emitted from the event loop after a signal arrived.
  void received(int signal);
  // Emitted, synchronously, by announceEnding().
  void ending();

 private:
  TerminationSignals();
  void readPipe();
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace th
