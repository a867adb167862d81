#pragma once
// A Firebird server of the test's own on a private port, with its own security database and
// lock folder, stopped by its process id when the object goes. Where the server binary or its
// files are missing, or it does not answer, `reason()` says why and tests skip.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace th::test {

class PrivateServer {
 public:
  PrivateServer();
  ~PrivateServer();
  PrivateServer(const PrivateServer&) = delete;
  PrivateServer& operator=(const PrivateServer&) = delete;

  bool running() const { return reason_.isEmpty(); }
  const QString& reason() const { return reason_; }
  int port() const { return port_; }
  // The connection string of an absolute path on this server.
  QString databaseName(const QString& absolutePath) const;
  // A folder the server may keep databases in.
  QString dataDir() const;
  // Stops the server as an administrator's shutdown does; its clients' connections are lost.
  void stop();
  // Starts it again on the same port with the same files; false (and reason()) when it fails.
  bool restart();

 private:
  // Starts the server and waits until it answers; the reason when it does not.
  QString startServer();
  QTemporaryDir root_;
  QProcessEnvironment env_;
  std::unique_ptr<QProcess> server_;
  int port_ = 0;
  QString reason_;
};

}  // namespace th::test
