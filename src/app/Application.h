#pragma once
// The program's application object: its event dispatch is the last guard against an exception
// escaping a slot or an event handler (see TErrorGuard).
#include <QApplication>

#include "shell/ErrorGuard.h"

namespace th {

class TApplication : public QApplication {
  Q_OBJECT
 public:
  TApplication(int& argc, char** argv) : QApplication(argc, argv) {}
  bool notify(QObject* receiver, QEvent* event) override;

  TErrorGuard guard;
};

}  // namespace th
