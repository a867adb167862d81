// tallyhawk-cli: the program's work without windows.
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "cli/Commands.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments();
  args.removeFirst();
  return th::cli::run(args, stdout, stderr);
}
