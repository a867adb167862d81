#include "support/PrivateServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include "data/Database.h"
#include "data/Settings.h"

namespace th::test {

namespace {

const QString kFirebirdHome = QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0");
const QString kServer = QStringLiteral("/usr/sbin/firebird");
const QString kSecurity = QStringLiteral("/var/lib/firebird/3.0/system/security3.fdb");

bool writeFile(const QString& path, const QByteArray& text) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

}  // namespace

PrivateServer::PrivateServer() {
  if (!QFile::exists(kServer) || !QFile::exists(kSecurity)) {
    reason_ = QStringLiteral("no Firebird server here (%1 and %2 come with the Debian package firebird3.0-server)")
                  .arg(kServer, kSecurity);
    return;
  }
  if (!root_.isValid()) {
    reason_ = QStringLiteral("no temporary folder");
    return;
  }
  const QDir root(root_.path());
  for (const char* d : {"firebird.msg", "intl", "lib", "plugins", "UDF"})
    QFile::link(kFirebirdHome + u'/' + QLatin1String(d), root.filePath(QLatin1String(d)));
  root.mkpath(QStringLiteral("lock"));
  root.mkpath(QStringLiteral("data"));
  const QString security = root.filePath(QStringLiteral("security3.fdb"));
  QFile::copy(kSecurity, security);
  QFile::setPermissions(security, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  port_ = 20000 + static_cast<int>(QCoreApplication::applicationPid() % 20000);
  if (!writeFile(root.filePath(QStringLiteral("firebird.conf")),
                 // Its own security database: the system's is opened by every other server and
                 // isql under their own lock folders, which Firebird refuses ("incompatible engine").
                 QStringLiteral("RemoteServicePort = %1\nRemoteBindAddress = 127.0.0.1\nSecurityDatabase = %2\n")
                     .arg(port_)
                     .arg(security)
                     .toUtf8()) ||
      !writeFile(root.filePath(QStringLiteral("databases.conf")), ("security.db = " + security + u'\n').toUtf8())) {
    reason_ = QStringLiteral("cannot write the server's configuration");
    return;
  }
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("FIREBIRD"), root_.path());
  env.insert(QStringLiteral("FIREBIRD_LOCK"), root.filePath(QStringLiteral("lock")));
  env.insert(QStringLiteral("FIREBIRD_TMP"), root.filePath(QStringLiteral("lock")));
  // The administrator's password in the private security database is the program's own.
  QProcess isql;
  isql.setProcessEnvironment(env);
  isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-user"), QStringLiteral("SYSDBA"), QStringLiteral("-q"), security});
  if (!isql.waitForStarted(10000)) {
    reason_ = QStringLiteral("isql-fb (firebird3.0-utils) cannot be started");
    return;
  }
  isql.write(("create or alter user SYSDBA password '" + connectionPassword().replace(u'\'', QLatin1String("''")) +
              "' using plugin Srp;\ncommit;\n")
                 .toUtf8());
  isql.closeWriteChannel();
  if (!isql.waitForFinished(30000) || isql.exitCode() != 0) {
    reason_ = QStringLiteral("could not set the password in the private security database: ") +
              QString::fromUtf8(isql.readAllStandardError());
    return;
  }
  env_ = env;
  reason_ = startServer();
}

QString PrivateServer::startServer() {
  const QDir root(root_.path());
  server_ = std::make_unique<QProcess>();
  server_->setProcessEnvironment(env_);
  server_->setProcessChannelMode(QProcess::MergedChannels);
  server_->start(kServer, {QStringLiteral("-p"), QString::number(port_)});
  if (!server_->waitForStarted(10000)) return QStringLiteral("the server did not start: ") + server_->errorString();
  // Up when it answers an attach (a missing database is refused by the server, not the network).
  const QDeadlineTimer deadline(15000);
  for (;;) {
    try {
      Connection c;
      c.attach(databaseName(root.filePath(QStringLiteral("none.fdb"))), connectionUser(), connectionPassword());
      return QString();
    } catch (const DatabaseError& e) {
      if (!e.message().contains(QLatin1String("network"), Qt::CaseInsensitive) &&
          !e.message().contains(QLatin1String("connection refused"), Qt::CaseInsensitive))
        return QString();
      if (deadline.hasExpired() || server_->state() != QProcess::Running)
        return QStringLiteral("the server does not answer on port %1: %2 %3")
            .arg(port_)
            .arg(e.message(), QString::fromUtf8(server_->readAll()));
      QThread::msleep(100);
    }
  }
}

void PrivateServer::stop() {
  if (!server_ || server_->state() != QProcess::Running) return;
  server_->terminate();
  if (!server_->waitForFinished(10000)) {
    server_->kill();
    server_->waitForFinished(5000);
  }
}

bool PrivateServer::restart() {
  stop();
  reason_ = startServer();
  return running();
}

PrivateServer::~PrivateServer() { stop(); }

QString PrivateServer::databaseName(const QString& absolutePath) const {
  return QStringLiteral("localhost/%1:%2").arg(port_).arg(absolutePath);
}

QString PrivateServer::dataDir() const { return QDir(root_.path()).filePath(QStringLiteral("data")); }

}  // namespace th::test
