#pragma once
// One connection to a database (a file through the embedded engine, or a server) with one
// long-running transaction ended only "retaining"; and the engine's process-wide settings.
#include <QHash>
#include <QString>
#include <memory>
#include <vector>

#include "data/Transaction.h"

namespace Firebird {
class IAttachment;
}  // namespace Firebird

namespace th {

class Dataset;
class StoredProc;

class Connection {
 public:
  Connection();
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  enum class Access { ReadWrite, ReadOnly };
  // A plain path opens the file through the embedded engine; `host:/path` reaches a server.
  // ReadOnly starts a read-only transaction, so nothing this connection does can change the
  // database; a database set read-only (gfix -mode read_only) is always opened that way. A file
  // this user may only read is refused for ReadWrite with what to do about it, and read for
  // ReadOnly from a private copy taken while no one has it open (removed at detach).
  void attach(const QString& database, const QString& user, const QString& password,
              Access access = Access::ReadWrite);
  void detach();
  // Forgets an attachment whose connection is lost without talking to the server, then attaches
  // again with the same parameters. Prepared statements are prepared again when next used.
  void reattach();
  bool connected() const { return att_ != nullptr; }
  const QString& databaseName() const { return database_; }
  // False for a read-only attach or a database set read-only.
  bool writable() const { return att_ != nullptr && !readOnly_; }
  // The database itself is read-only (an archive), whatever was asked.
  bool databaseReadOnly() const { return databaseReadOnly_; }

  // Creates an empty UTF8 database file; fails when the file exists.
  static void createDatabase(const QString& path, const QString& user, const QString& password);

  // The one transaction of the connection, started at attach.
  Transaction& transaction() { return *transaction_; }
  void commitRetaining() { transaction_->commitRetaining(); }
  void rollbackRetaining() { transaction_->rollbackRetaining(); }

  // Runs one statement with no parameters and no result (DDL, DML) in the transaction.
  void executeImmediate(const QString& sql);
  // Runs one statement in a read-write transaction of its own that never waits for a lock, and
  // commits it; a conflict with another client raises at once (and nothing of it stays).
  void executeNoWait(const QString& sql);
  // Drops the attached database (a creation on a server that did not complete).
  void dropDatabase();
  // Runs a script of statements separated by `;` (SET TERM changes the terminator), committing
  // retaining after each one so that later statements see earlier definitions.
  void executeScript(const QString& script);

  // Writes the cached changes of every dataset, in list order, in one unit of work, then commits
  // retaining. Datasets of another connection or transaction are refused before anything is
  // written. On failure nothing of this apply stays in the database and the caches are kept, so
  // the caller decides whether to cancel them.
  // `commit` false leaves the rows in the open transaction, for more of the same unit of work.
  void apply(const std::vector<Dataset*>& datasets, bool commit = true);

  Firebird::IAttachment* handle();

  // The declared length in characters of a text column, read once per table from the system
  // tables; 0 for a column that is not text or does not exist.
  int columnLength(const QString& table, const QString& column);

 private:
  void forgetStatements(bool free);
  void dropReadingCopy();
  QString database_;
  QString readingCopy_;  // the private copy a file that may only be read is read from
  QHash<QString, QHash<QString, int>> columnLengths_;  // by upper-case table, then column
  QString user_;
  QString password_;
  Access access_ = Access::ReadWrite;
  bool readOnly_ = false;
  bool databaseReadOnly_ = false;
  Firebird::IAttachment* att_ = nullptr;
  std::unique_ptr<Transaction> transaction_;
  std::unique_ptr<StoredProc> nextIdProc_;
  friend int nextId(Connection& conn, const QString& tableName);
};

// True for a Firebird connection string naming a server: a host name or address, optionally
// `/port` or `/service`, a colon and an absolute path (`host:/path`, `host/3050:/path`,
// `[::1]/3050:/path`, `host:C:\\path`). Anything else, `./club:2024/CRICKET.FDB` included, is a
// file opened through the embedded engine.
bool isServerDatabase(const QString& database);

// Sets the embedded engine's lock and temp folders to ones of the user's own unless already set.
void ensureEngineEnvironment();

// Ends the process once every connection is closed, without the exit-time unloading of the
// engine's libraries: an engine thread still winding down a finished service (seen after a
// backup, a few runs in a hundred under load) would crash the process in the unloaded code after
// its work was done. Files the program writes are complete by then (settings are saved whole).
[[noreturn]] void endProcess(int code);

}  // namespace th
