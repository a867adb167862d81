#pragma once
// SIGTERM, SIGINT and SIGHUP end the running program within moments, whatever dialog or question
// is open, with status 0 and the close of Exit: windows keep their unsaved entries (the ball
// being entered is offered back at the next start), what was not committed is rolled back, the
// database is closed and the layout saved, and the process ends there without going back into
// the dialogs' loops (which would run on against a closed database). Further signals while it
// ends do nothing.
#include <QObject>
#include <functional>

namespace th {

class TfrmMain;

class TEndOnSignal : public QObject {
  Q_OBJECT
 public:
  // `beforeExit` runs last, just before the process ends (the single-instance lock).
  explicit TEndOnSignal(TfrmMain& frmMain, std::function<void()> beforeExit = {});
  // Start-up is over. Until then a signal only ends whatever loop runs (a start-up message), and
  // start-up ends the program once it returns.
  void Started() { started_ = true; }

 private:
  void onSignal();
  TfrmMain& frmMain_;
  std::function<void()> beforeExit_;
  bool started_ = false;
  bool ending_ = false;
};

}  // namespace th
