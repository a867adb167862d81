#pragma once
// The last guard of the program: an exception that escaped a slot or an event handler is shown
// in the program's error box and the program goes on. A lost connection says so and offers to
// reconnect; nothing on screen is touched, so the entries of an open window stay.
#include <QString>
#include <exception>
#include <functional>

namespace th {

class Prompter;

class TErrorGuard {
 public:
  // The question asked after a lost connection, followed by the server's message.
  static const QString kConnectionLost;
  // Shown when reconnecting failed, followed by the reason.
  static const QString kReconnectFailed;
  // Shown for an exception that carries no message.
  static const QString kUnexpected;

  // Where the messages go; without one, Report ends the process (a failure nobody can see must
  // not pass silently).
  Prompter* prompter = nullptr;
  // Attaches again after a lost connection; throws when it cannot.
  std::function<void()> reconnect;

  // Shows what `error` carries (nothing for a failure already reported) and returns.
  void Report(const std::exception_ptr& error);
};

}  // namespace th
