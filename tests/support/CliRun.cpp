#include "support/CliRun.h"

#include <QProcess>

#include "support/TestDb.h"

namespace th::test {

CliRun finishRun(QProcess& p) {
  CliRun r;
  if (p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit) {
    r.code = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
  }
  return r;
}

CliRun runCli(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral(TALLYHAWK_CLI), args);
  return finishRun(p);
}

CliRun runCli(TestDb& db, const QStringList& args) {
  db.detach();
  CliRun r = runCli(args);
  db.reattach();
  return r;
}

}  // namespace th::test
