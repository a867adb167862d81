#pragma once
// The database server's service manager: backup and restore of a whole database in the server's
// own backup format, with the service's output read line by line. A plain path is served by the
// embedded engine in this process; a `host:/path` database by that server's service manager.
#include <QString>

namespace Firebird {
class IService;
}

namespace th {

class ServiceManager {
 public:
  ServiceManager() = default;
  ~ServiceManager();
  ServiceManager(const ServiceManager&) = delete;
  ServiceManager& operator=(const ServiceManager&) = delete;

  // Attaches to the service manager that serves `database`.
  void attach(const QString& database, const QString& user, const QString& password);
  void detach();
  bool attached() const { return svc_ != nullptr; }

  // The server's default full backup of the database into one file; no verbose output.
  void startBackup(const QString& database, const QString& backupFile);
  // A new database (never replacing a file) from the backup, one table committed at a time.
  void startRestore(const QString& backupFile, const QString& database, int pageSize, int pageBuffers, bool verbose);

  // Waits up to `timeoutSeconds` for the next line of the running service's output. Returns
  // false once the output has ended (the service has finished); true with the line, or with an
  // empty line and `timedOut` set when nothing came in time. A failure of the service is raised
  // as a DatabaseError carrying the server's message.
  bool nextLine(QString& line, bool& timedOut, int timeoutSeconds = 1);

 private:
  QString serverPart_;  // "host:" for a server, empty for the embedded engine
  Firebird::IService* svc_ = nullptr;
};

// The path a service request names: the part after "host:" for a server, else the file.
QString servicePath(const QString& database);

}  // namespace th
