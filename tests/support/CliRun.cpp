#include "support/CliRun.h"

#include <QProcess>

#include <unistd.h>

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

void startUnprivileged(QProcess& p, const QString& program, const QStringList& args) {
  if (::geteuid() != 0) {
    p.start(program, args);
    return;
  }
  // Without the right to give files away as well: the engine run by root hands its lock files to
  // the firebird account, which it could then no longer open.
  p.start(QStringLiteral("setpriv"), QStringList{"--bounding-set=-dac_override,-dac_read_search,-chown,-fowner", program} + args);
}

}  // namespace th::test
