#pragma once
// Running the command-line program from a test: its exit code and what it wrote.
#include <QString>
#include <QStringList>

class QProcess;

namespace th::test {

class TestDb;

struct CliRun {
  int code = -1;  // -1: it did not finish in time, or it crashed
  QString out;
  QString err;
};

// Waits (two minutes at most) for a process that was started and takes what it wrote.
CliRun finishRun(QProcess& started);

// The command-line program on a database no one in this process holds open.
CliRun runCli(const QStringList& args);
// The same on the test's database: the embedded engine opens a file in one process at a time, so
// the test lets go of it while the program runs.
CliRun runCli(TestDb& db, const QStringList& args);

// Starts `program` without the superuser's power over file modes (tests run as root, who may
// write a file whatever its mode): root keeps its name but loses the capabilities that pass over
// permissions, so a file of mode 0400 is as read-only to it as to its owner. Run by an ordinary
// user, as that user. `p` carries the environment it needs.
void startUnprivileged(QProcess& p, const QString& program, const QStringList& args);

}  // namespace th::test
