// tallyhawk-cli backup and restore as a scorer meets them: a restore refuses a database another
// program or a server has open and leaves it to them untouched; a cut-short backup is refused
// without the engine's question on the terminal; a database file that may only be read is
// backed up; and what the commands write that holds club data is the owner's alone.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "safekeeping/DatabaseBackup.h"
#include "data/Settings.h"
#include "support/CliRun.h"
#include "support/Cricsheet.h"
#include "support/FixtureBuilder.h"
#include "support/OldSchema.h"
#include "support/PrivateServer.h"
#include "support/TestDb.h"

namespace th::test {
namespace {

int modeOf(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
}

QStringList archivesIn(const QString& folder) {
  return QDir(folder).entryList({QStringLiteral("CRICKET-ARCHIVE*")}, QDir::Files);
}

const QString kLate = QStringLiteral("insert into CLUB (rfClub, txBrief, txDescription) values (901, 'LATE', 'Written during the restore')");

TEST(CliRestore, ADatabaseOpenInAnotherProgramOrOnAServerIsNotRestoredAndKeepsItsWrites) {
  for (const bool onServer : {false, true}) {
    SCOPED_TRACE(onServer ? "a client of a server" : "another program");
    TestDb db;
    const QString backup = db.dir() + QStringLiteral("/club.gbk");
    db.detach();
    BackupDatabase(db.path(), backup);
    std::unique_ptr<PrivateServer> server;
    Connection other;
    if (onServer) {
      server = std::make_unique<PrivateServer>();
      if (!server->running()) {
        std::printf("not run on a server: %s\n", qPrintable(server->reason()));
        continue;
      }
      other.attach(server->databaseName(db.path()), connectionUser(), connectionPassword());
    } else {
      other.attach(db.path(), connectionUser(), connectionPassword());
    }
    const CliRun r = runCli({"restore", "--db", db.path(), backup});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, QStringLiteral("Cannot Archive Database - %1 is open in another program or on a database server; "
                                    "close that first\n").arg(db.path()));
    // The other goes on writing into the database at the path, and nothing was put aside.
    other.executeImmediate(kLate);
    other.commitRetaining();
    other.detach();
    EXPECT_EQ(archivesIn(db.dir()), QStringList());
    db.reattach();
    EXPECT_EQ(db.count(QStringLiteral("CLUB"), QStringLiteral("rfClub = 901")), 1);
  }
}

// Runs the command-line program on a terminal of its own, as a scorer types it; what it wrote on
// the terminal, and its exit code (-1 when it had to be stopped after `seconds`). A program that
// waits for an answer is killed: it keeps its engine's lock files in `locks`, apart from the test's.
QByteArray onTerminal(const QStringList& args, const QString& locks, int seconds, int& code) {
  std::vector<QByteArray> bytes{QByteArrayLiteral(TALLYHAWK_CLI)};
  for (const QString& a : args) bytes.push_back(QFile::encodeName(a));
  std::vector<char*> argv;
  for (QByteArray& b : bytes) argv.push_back(b.data());
  argv.push_back(nullptr);
  QDir().mkpath(locks + QStringLiteral("/tmp"));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("FIREBIRD_LOCK"), locks);
  environment.insert(QStringLiteral("FIREBIRD_TMP"), locks + QStringLiteral("/tmp"));
  std::vector<QByteArray> entries;
  for (const QString& e : environment.toStringList()) entries.push_back(QFile::encodeName(e));
  std::vector<char*> envp;
  for (QByteArray& e : entries) envp.push_back(e.data());
  envp.push_back(nullptr);
  int master = -1;
  const pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
  if (pid == 0) {
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  QByteArray said;
  if (pid < 0) return said;
  QElapsedTimer t;
  t.start();
  bool stopped = false;
  for (;;) {
    pollfd p{master, POLLIN, 0};
    if (::poll(&p, 1, 100) > 0) {
      char buffer[4096];
      const ssize_t n = ::read(master, buffer, sizeof(buffer));
      if (n <= 0) break;  // the terminal closed: the program ended
      said.append(buffer, n);
    } else if (t.elapsed() > seconds * 1000) {
      ::kill(pid, SIGKILL);  // it waits for an answer
      stopped = true;
      break;
    }
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(master);
  code = !stopped && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return said;
}

TEST(CliRestore, ABackupCutShortIsRefusedOnATerminalWithoutTheEnginesQuestion) {
  TestDb db;
  {
    FixtureBuilder fb(db.conn());
    loadCricsheet(fb, cricsheetFile(QStringLiteral("odi_2019_wc_final_eng_v_nz.json")));
    fb.commit();
  }
  db.detach();
  const QString whole = db.dir() + QStringLiteral("/whole.gbk");
  BackupDatabase(db.path(), whole);
  QFile in(whole);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  const QString cut = db.dir() + QStringLiteral("/cut.gbk");
  QFile out(cut);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(in.readAll().left(static_cast<int>(in.size() / 2)));
  out.close();
  const auto before = databaseRows(db.path());

  int code = 0;
  const QString said = QString::fromLocal8Bit(onTerminal({"restore", "--db", db.path(), cut}, db.dir() + QStringLiteral("/locks"), 60, code)).remove(u'\r');
  EXPECT_EQ(code, 1) << said.toStdString();
  EXPECT_FALSE(said.contains(QLatin1String("Press return"))) << said.toStdString();
  EXPECT_FALSE(said.contains(QLatin1String("Name:"))) << said.toStdString();
  EXPECT_TRUE(said.startsWith(QStringLiteral("Could not restore Database - the backup file is not complete (\"Backup incomplete\")")))
      << said.toStdString();
  EXPECT_TRUE(said.endsWith(QStringLiteral("The database was left as it was before the restore.\n"))) << said.toStdString();
  EXPECT_TRUE(databaseRows(db.path()) == before);
  // Its output taken by another program, the same.
  const CliRun piped = runCli({"restore", "--db", db.path(), cut});
  EXPECT_EQ(piped.code, 1);
  EXPECT_EQ(piped.out, QString());
  EXPECT_TRUE(piped.err.startsWith(QStringLiteral("Could not restore Database - the backup file is not complete"))) << piped.err.toStdString();
}

// Runs the command-line program without the superuser's power over file modes (see
// startUnprivileged), with folders of its own for the engine's locks and the settings.
CliRun unprivileged(const QStringList& args, const QString& home) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  QDir().mkpath(home + QStringLiteral("/locks/tmp"));
  env.insert(QStringLiteral("HOME"), home);
  env.insert(QStringLiteral("FIREBIRD_LOCK"), home + QStringLiteral("/locks"));
  env.insert(QStringLiteral("FIREBIRD_TMP"), home + QStringLiteral("/locks/tmp"));
  env.insert(QStringLiteral("TALLYHAWK_SETTINGS_DIR"), home + QStringLiteral("/settings"));
  p.setProcessEnvironment(env);
  startUnprivileged(p, QStringLiteral(TALLYHAWK_CLI), args);
  return finishRun(p);
}

TEST(CliBackup, ADatabaseFileThatMayOnlyBeReadIsBackedUp) {
  TestDb db;
  db.exec(QStringLiteral("insert into CLUB (rfClub, txBrief, txDescription) values (1, 'NTH', 'Northcote')"));
  db.detach();
  const auto rows = databaseRows(db.path());
  QTemporaryDir home;
  const QString file = home.filePath(QStringLiteral("CRICKET.FDB"));
  ASSERT_TRUE(QFile::copy(db.path(), file));
  QDir().mkpath(home.filePath(QStringLiteral("settings")));
  ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0400), 0);
  const QString backup = home.filePath(QStringLiteral("Backup/archive.gbk"));
  const CliRun r = unprivileged({"backup", "--db", file, backup}, home.path());
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, QStringLiteral("Backed up %1 to %2\n").arg(file, backup));
  // Nothing beside it but the backup; the file itself untouched and still read-only.
  EXPECT_EQ(QDir(home.filePath(QStringLiteral("Backup"))).entryList(QDir::Files | QDir::Hidden), QStringList{"archive.gbk"});
  EXPECT_EQ(modeOf(file), 0400);
  EXPECT_TRUE(databaseRows(db.path()) == rows);
  // And it is a whole backup of it.
  const RestoreOutcome out = RestoreDatabase(backup, db.path(), QDateTime::currentDateTime());
  ASSERT_EQ(out.result, RestoreOutcome::Result::Restored) << out.reason.toStdString();
  EXPECT_TRUE(databaseRows(db.path()) == rows);
}

TEST(CliReadOnlyFile, AFileThatMayOnlyBeReadIsReadFromACopyAndAWritingCommandSaysWhatToDo) {
  TestDb db;
  int innings = 0;
  {
    FixtureBuilder fb(db.conn());
    innings = loadCricsheet(fb, cricsheetFile(QStringLiteral("odi_2019_wc_final_eng_v_nz.json"))).innings.front().innings;
    fb.commit();
  }
  auto card = [&](const QString& path) { return QStringList{"scorecard", "--db", path, "--innings", QString::number(innings), "--json"}; };
  const CliRun writable = runCli(db, card(db.path()));
  ASSERT_EQ(writable.code, 0) << writable.err.toStdString();
  db.detach();
  QTemporaryDir home;
  const QString file = home.filePath(QStringLiteral("CRICKET.FDB"));
  ASSERT_TRUE(QFile::copy(db.path(), file));
  QDir().mkpath(home.filePath(QStringLiteral("settings")));
  ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0400), 0);
  auto bytes = [&] {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  const QByteArray before = bytes();
  const CliRun read = unprivileged(card(file), home.path());
  ASSERT_EQ(read.code, 0) << read.err.toStdString();
  EXPECT_EQ(read.out, writable.out);
  // A command that would write says why it cannot and what to do.
  const CliRun write = unprivileged(card(file) << QStringLiteral("--write-back"), home.path());
  EXPECT_EQ(write.code, 1);
  EXPECT_EQ(write.err, QStringLiteral("Could not open %1 - %1 may only be read: its permissions do not let you write it, "
                                      "and the database engine opens only files it may write. To work with it, make it "
                                      "writable (chmod u+w %1)\n").arg(file));
  // The file is as it was, and the copy it was read from is gone.
  EXPECT_EQ(modeOf(file), 0400);
  EXPECT_TRUE(bytes() == before);
  EXPECT_EQ(QDir(home.filePath(QStringLiteral("locks/tmp"))).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST(CliFiles, WhatTheCommandsWriteIsTheOwnersAlone) {
  TestDb db;
  int innings = 0;
  {
    FixtureBuilder fb(db.conn());
    const CricsheetMatch m = loadCricsheet(fb, cricsheetFile(QStringLiteral("odi_2019_wc_final_eng_v_nz.json")));
    innings = m.innings.front().innings;
    fb.commit();
  }
  const QString match = db.scalar(QStringLiteral("select rfMatch from INNINGS where rfInnings = %1").arg(innings)).asString();
  const QString club = db.scalar(QStringLiteral("select txDescription from CLUB order by rfClub")).asString();
  const QString key = QString::number(innings);
  const QString d = db.dir() + u'/';
  const mode_t old = ::umask(022);
  const struct {
    QStringList args;
    QString file;
  } rows[] = {
      {{"export", "--db", db.path(), "--match", match, d + "match.xml"}, d + "match.xml"},
      {{"export-cricsheet", "--db", db.path(), "--match", match, d + "match.json"}, d + "match.json"},
      {{"report", "scorecard", "--db", db.path(), "--innings", key, "--pdf", d + "card.pdf"}, d + "card.pdf"},
      {{"report", "batting", "--db", db.path(), "--club", club, "--match", match, "--csv", d + "batting.csv"}, d + "batting.csv"},
      {{"chart", "--db", db.path(), "--innings", key, "--kind", "overs", "--png", d + "overs.png"}, d + "overs.png"},
      {{"backup", "--db", db.path()}, QString()},
      {{"create-db", d + "NEW.FDB"}, d + "NEW.FDB"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.args.join(u' ').toStdString());
    const CliRun run = runCli(db, r.args);
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    if (!r.file.isEmpty()) EXPECT_EQ(modeOf(r.file), 0600);
  }
  // A file written again over one the user had opened to others is closed again.
  ASSERT_EQ(::chmod(QFile::encodeName(d + "match.xml").constData(), 0644), 0);
  EXPECT_EQ(runCli(db, rows[0].args).code, 0);
  EXPECT_EQ(modeOf(d + "match.xml"), 0600);
  const QStringList backups = QDir(d + "Backup").entryList({QStringLiteral("Cricket-*.gbk")});
  ASSERT_EQ(backups.size(), 1);
  EXPECT_EQ(modeOf(d + "Backup"), 0700);
  EXPECT_EQ(modeOf(d + "Backup/" + backups[0]), 0600);
  // A restore replaces the database with one of the same mode.
  const CliRun restore = runCli(db, {"restore", "--db", db.path(), d + "Backup/" + backups[0]});
  ASSERT_EQ(restore.code, 0) << restore.err.toStdString();
  ::umask(old);
  EXPECT_EQ(modeOf(db.path()), 0600);
}

}  // namespace
}  // namespace th::test
