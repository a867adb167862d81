// tallyhawk-cli: the program's work without windows.
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>

#include "cli/Commands.h"

int main(int argc, char** argv) {
  // Reports lay text out with fonts, which needs a GUI application; no window is ever shown.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QStringList args = app.arguments();
  args.removeFirst();
  return th::cli::run(args, stdout, stderr);
}
