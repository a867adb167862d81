#pragma once
// A fresh database of the current schema, created from the program's scripts in a temporary
// folder, for one test. Settings of the test process live in a temporary folder too.
#include <QProcessEnvironment>
#include <QString>
#include "support/QtPrinters.h"
#include <QTemporaryDir>
#include <memory>

#include "data/Database.h"

namespace th::test {

// Points the settings store at a folder of the test process's own (called by TestDb; call it
// yourself in tests that touch settings without a database).
void isolateSettings();

// The environment for a process the test may kill, with an engine lock folder of its own below
// `base` (a fresh one at each call): a process killed while it holds one of the engine's shared
// mutexes then stalls no later process, the next victim included.
QProcessEnvironment OwnEngineLocks(const QProcessEnvironment& env, const QString& base);

// The engine's full validation (gfix -v -full) of the database file at `path`, which no
// connection may hold: fails the test on any error it finds (record, index, page or blob). A
// killed process may leave orphan pages, which validation counts as warnings: those pass.
void expectValidDatabase(const QString& path);

// Writes `bytes` to the file at `path`, made anew; false when it cannot be written whole.
bool writeFile(const QString& path, const QByteArray& bytes);

class TestDb {
 public:
  TestDb();
  ~TestDb();

  Connection& conn() { return *conn_; }
  const QString& path() const { return path_; }
  QString dir() const { return dir_.path(); }

  void detach();
  void reattach();

  // Helpers for checking what reached the database.
  Value scalar(const QString& sql);
  int count(const QString& table, const QString& where = QString());
  void exec(const QString& sql);

 private:
  QTemporaryDir dir_;
  QString path_;
  std::unique_ptr<Connection> conn_;
};

}  // namespace th::test
