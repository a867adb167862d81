#include "app/EndOnSignal.h"

#include <QCoreApplication>

#include "app/fmMain.h"
#include "data/Database.h"
#include "data/TerminationSignals.h"

namespace th {

TEndOnSignal::TEndOnSignal(TfrmMain& frmMain, std::function<void()> beforeExit)
    : frmMain_(frmMain), beforeExit_(std::move(beforeExit)) {
  connect(&TerminationSignals::instance(), &TerminationSignals::received, this, &TEndOnSignal::onSignal);
}

void TEndOnSignal::onSignal() {
  if (ending_) return;
  if (!started_) {
    QCoreApplication::exit(0);
    return;
  }
  ending_ = true;
  TerminationSignals::instance().announceEnding();
  try {
    frmMain_.EndOnSignal();
  } catch (...) {
    // The process ends all the same; the database engine rolls back what it still held.
  }
  if (beforeExit_) beforeExit_();
  endProcess(0);
}

}  // namespace th
