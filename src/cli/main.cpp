// tallyhawk-cli: the program's work without windows.
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>
#include <cstring>
#include <memory>

#include "cli/Commands.h"
#include "data/Database.h"

int main(int argc, char** argv) {
  // Commands that draw pages lay text out with fonts, which needs a GUI application (no window is
  // ever shown); the others keep to a plain one, which prints nothing of its own on stderr.
  const bool draws = argc > 1 && (std::strcmp(argv[1], "report") == 0 || std::strcmp(argv[1], "chart") == 0);
  std::unique_ptr<QCoreApplication> app;
  if (draws) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app = std::make_unique<QGuiApplication>(argc, argv);
  } else {
    app = std::make_unique<QCoreApplication>(argc, argv);
  }
  QStringList args = app->arguments();
  args.removeFirst();
  const int code = th::cli::run(args, stdout, stderr);
  std::fflush(stdout);
  std::fflush(stderr);
  th::endProcess(code);
}
