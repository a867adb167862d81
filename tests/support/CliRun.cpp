#include "support/CliRun.h"

#include <QFile>
#include <QProcess>

#include <cstdlib>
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

void startAsOrdinaryUser(QProcess& p, const QString& program, const QStringList& args, const QString& home) {
  if (::geteuid() != 0) {
    p.start(program, args);
    return;
  }
  const QByteArray owner = QFile::encodeName(home);
  if (std::system(("chown -R nobody:nogroup '" + owner + "'").constData()) != 0) return;
  p.start(QStringLiteral("setpriv"), QStringList{"--reuid=nobody", "--regid=nogroup", "--clear-groups", program} + args);
}

}  // namespace th::test
