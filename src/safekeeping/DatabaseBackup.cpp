#include "safekeeping/DatabaseBackup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include "data/Database.h"
#include "data/DatabaseFiles.h"
#include "data/Schema.h"
#include "data/Services.h"
#include "data/Settings.h"

namespace th {

QString ProposedBackupFile(const QString& lastBackup, const QString& database, const QDateTime& now) {
  const QString folder = lastBackup.isEmpty() ? defaultBackupFolder(database) : folderPart(lastBackup);
  return backupFileName(folder, now);
}

bool CreateBackupFolder(const QString& backupFile) {
  const QString folder = folderPart(backupFile);
  return folder.isEmpty() || makeOwnerOnlyFolders(folder);
}

bool IsBackupFile(const QString& file) {
  const QFileInfo f(file);
  return !file.isEmpty() && f.isFile() && f.size() > 0;
}

namespace {

// Reads the service's output to its end; a failure of the service is raised by the query.
void runToEnd(ServiceManager& svc, const std::function<void(const QString&)>& onLine, const std::function<void()>& poll) {
  QString line;
  bool timedOut = false;
  while (svc.nextLine(line, timedOut, 1)) {
    if (!timedOut && onLine) onLine(line);
    if (poll) poll();
  }
}

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// The embedded engine's restore asks for the next volume of a backup that ends early ("Press
// return to reopen that file ... Name:") and waits for an answer: on standard output and input
// when they are terminals, else on the controlling terminal itself. While this lives both are a
// pseudo-terminal of its own that answers every question with end-of-file, so the engine gives
// up at once, the user's terminal stays clean, and what the engine said is kept for the reason.
class EngineConsole {
 public:
  EngineConsole() {
    std::fflush(stdout);
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    int slave = -1;
    if (master_ >= 0 && ::grantpt(master_) == 0 && ::unlockpt(master_) == 0)
      if (const char* name = ::ptsname(master_)) slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave < 0) {
      if (master_ >= 0) ::close(master_);
      master_ = -1;
      // No pseudo-terminal here: empty input and nowhere for output are the next best.
      slave = ::open("/dev/null", O_RDWR | O_CLOEXEC);
      if (slave < 0) return;
    } else {
      termios t{};
      if (::tcgetattr(slave, &t) == 0) {
        t.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(slave, TCSANOW, &t);
      }
      ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
      answer();
    }
    savedOut_ = ::dup(STDOUT_FILENO);
    savedIn_ = ::dup(STDIN_FILENO);
    ::dup2(slave, STDOUT_FILENO);
    ::dup2(slave, STDIN_FILENO);
    ::close(slave);
  }
  ~EngineConsole() { finish(); }
  EngineConsole(const EngineConsole&) = delete;
  EngineConsole& operator=(const EngineConsole&) = delete;

  // Reads what the engine wrote so far and answers any question it waits on.
  void drain() {
    if (master_ < 0) return;
    char buffer[4096];
    for (ssize_t n; (n = ::read(master_, buffer, sizeof(buffer))) > 0;) said_.append(buffer, n);
    answer();
  }

  // Puts standard output and input back; returns what the engine wrote meanwhile.
  QString finish() {
    if (savedOut_ < 0 && savedIn_ < 0 && master_ < 0) return text_;
    std::fflush(stdout);
    drain();
    if (savedOut_ >= 0) ::dup2(savedOut_, STDOUT_FILENO), ::close(savedOut_);
    if (savedIn_ >= 0) ::dup2(savedIn_, STDIN_FILENO), ::close(savedIn_);
    savedOut_ = savedIn_ = -1;
    std::clearerr(stdin);
    if (master_ >= 0) ::close(master_);
    master_ = -1;
    text_ = QString::fromLocal8Bit(said_).remove(u'\r');
    return text_;
  }

 private:
  // End-of-file for the next read of a line (the terminal's VEOF character).
  void answer() {
    const char eof = 4;
    if (master_ >= 0 && ::write(master_, &eof, 1) < 0) {
      // The terminal's input is full of answers already.
    }
  }

  int master_ = -1;
  int savedOut_ = -1;
  int savedIn_ = -1;
  QByteArray said_;
  QString text_;
};

// The engine's own word for a restore that gave up ("ERROR: Backup incomplete"), if it said one.
QString engineError(const QString& printed) {
  for (const QString& line : printed.split(u'\n')) {
    const int at = line.indexOf(QLatin1String("ERROR:"));
    if (at >= 0 && !line.mid(at + 6).trimmed().isEmpty()) return line.mid(at + 6).trimmed();
  }
  return QString();
}

}  // namespace

void BackupDatabase(const QString& database, const QString& backupFile, const std::function<void()>& poll) {
  if (isServerDatabase(database)) {
    // The file is written on the server's machine: nothing of it can be seen from here.
    ServiceManager svc;
    svc.attach(database, connectionUser(), connectionPassword());
    svc.startBackup(database, backupFile);
    runToEnd(svc, {}, poll);
    svc.detach();
    return;
  }
  const QString target = QFileInfo(backupFile).absoluteFilePath();
  removeStalePartFiles(QFileInfo(target).absolutePath());
  const QString part = partFileName(target);
  QString copy;
  auto cleanUp = [&] {
    QFile::remove(part);
    if (!copy.isEmpty()) QFile::remove(copy);
  };
  QFile::remove(part);  // one left by an earlier process of this id
  OwnerOnlyFiles ownerOnly;
  // The engine opens no database it may not write. A file its owner may only read (an archive,
  // a copy from a stick) is backed up from a private copy, taken while nothing has it open.
  QString source = database;
  FileHold hold;
  const QFileInfo db(database);
  if (db.isFile() && !db.isWritable()) {
    if (!hold.take(database))
      throw DatabaseError(QStringLiteral("%1 is open in another program or on a database server; close that first").arg(database));
    copy = partFileName(QFileInfo(target).absolutePath() + u'/' + QFileInfo(target).completeBaseName() + QStringLiteral(".fdb"));
    QFile::remove(copy);
    if (!QFile::copy(database, copy) || !makeOwnerOnly(copy)) {
      cleanUp();
      throw DatabaseError(QStringLiteral("%1 may only be read, and it could not be copied beside the backup to be backed up from there")
                              .arg(database));
    }
    source = copy;
  }
  try {
    ServiceManager svc;
    svc.attach(source, connectionUser(), connectionPassword());
    svc.startBackup(source, part);
    runToEnd(svc, {}, poll);
    svc.detach();
  } catch (const DatabaseError&) {
    cleanUp();
    throw;
  }
  if (!copy.isEmpty()) QFile::remove(copy);
  if (!IsBackupFile(part)) {
    cleanUp();
    throw DatabaseError(QStringLiteral("The server wrote no backup file ") + backupFile);
  }
  makeOwnerOnly(part);
  // Only a complete backup takes the file's name (replacing a file of that name the user chose).
  if (::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) != 0) {
    const QString why = systemError();
    cleanUp();
    throw DatabaseError(QStringLiteral("Cannot name the backup %1: %2").arg(backupFile, why));
  }
}

std::optional<QString> RestoreProgress::feed(const QString& line) {
  if (line.contains(QLatin1String("restoring table"))) return QStringLiteral("Schema");
  if (line.contains(QLatin1String("restoring stored procedure"))) return QStringLiteral("Stored Procedures");
  if (line.contains(QLatin1String("restoring data"))) return QStringLiteral("Data");
  QString* text = nullptr;
  if (line.contains(QLatin1String("restoring privilege")))
    text = &privileges_;
  else if (line.contains(QLatin1String("restoring index")))
    text = &indexes_;
  if (!text) return std::nullopt;
  if (++counted_ % 10 != 0) return std::nullopt;
  *text += u'.';
  return *text;
}

QString RestoreOutcome::message() const {
  auto withReason = [&](const QString& text) { return reason.isEmpty() ? text : text + QStringLiteral(" - ") + reason; };
  switch (result) {
    case Result::Restored: return BackupText::Restored;
    case Result::NoBackupFile: return withReason(BackupText::NoBackupFile);
    case Result::NotArchived: return withReason(BackupText::CannotArchive);
    case Result::Failed:
      return withReason(BackupText::CouldNotRestore) + QStringLiteral("\nThe database was left as it was before the restore.");
  }
  return QString();
}

namespace {

// Builds the new database at `part` from the backup; throws DatabaseError with the reason when
// the restore did not run to its end or its file is not a database of this program.
void restoreInto(const QString& backupFile, const QString& part, const std::function<void(const QString&)>& onLine) {
  QString last;
  bool finished = false;
  EngineConsole console;
  {
    ServiceManager svc;
    svc.attach(part, connectionUser(), connectionPassword());
    svc.startRestore(backupFile, part, 4096, 3000, true);
    runToEnd(svc, [&](const QString& line) {
      if (line.contains(QLatin1String("finishing, closing, and going home"))) finished = true;
      if (!line.trimmed().isEmpty()) last = line.trimmed();
      if (onLine) onLine(line);
    }, [&] { console.drain(); });
    svc.detach();
  }
  const QString said = engineError(console.finish());
  // A backup that ends early ends the output without an error: only a restore that ran to its
  // last step is one.
  if (!finished) {
    if (!said.isEmpty())
      throw DatabaseError(QStringLiteral("the backup file is not complete (\"%1\"): the restore stopped after \"%2\"").arg(said, last));
    throw DatabaseError(QStringLiteral("the restore stopped before its end, after \"%1\"").arg(last));
  }
  // And the new file must open, online, as a database of this program.
  Connection check;
  check.attach(part, connectionUser(), connectionPassword());
  requireFinishedDatabase(check, part);
  Query q(check, QStringLiteral("select txVersion from CONTROLRECORD"));
  q.open();
  if (q.isEmpty()) throw DatabaseError(QStringLiteral("The restored database has no control record"));
  q.close();
  refreshStaleIndexStatistics(check);
  check.detach();
}

}  // namespace

RestoreOutcome RestoreDatabase(const QString& backupFile, const QString& database, const QDateTime& now,
                               const std::function<void(const QString&)>& onLine) {
  RestoreOutcome out;
  if (!IsBackupFile(backupFile)) {
    out.result = RestoreOutcome::Result::NoBackupFile;
    if (QFileInfo(backupFile).isFile()) out.reason = QStringLiteral("%1 is empty").arg(backupFile);
    return out;
  }
  out.result = RestoreOutcome::Result::NotArchived;
  // The file of a database on a server cannot be put aside from here.
  if (isServerDatabase(database)) return out;
  const QString path = QFileInfo(database).absoluteFilePath();
  if (!QFileInfo(path).isFile()) {
    out.reason = QStringLiteral("there is no database file at %1").arg(database);
    return out;
  }
  const QString archive = archiveFileName(path, now);
  if (QFileInfo::exists(archive)) return out;
  // Whoever has the database open would go on writing into the archive, and their writes would
  // be lost from the restored database: refuse; and hold it, so no one opens it meanwhile.
  FileHold hold;
  if (!hold.take(path)) {
    out.reason = QStringLiteral("%1 is open in another program or on a database server; close that first").arg(database);
    return out;
  }
  const QString folder = QFileInfo(path).absolutePath();
  removeStalePartFiles(folder);
  const QString part = partFileName(path);
  QFile::remove(part);  // one left by an earlier process of this id
  out.result = RestoreOutcome::Result::Failed;
  try {
    OwnerOnlyFiles ownerOnly;
    restoreInto(backupFile, part, onLine);
    makeOwnerOnly(part);
  } catch (const DatabaseError& e) {
    out.reason = e.message();
    QFile::remove(part);
    return out;
  }
  // The switch: the database gains its archive name, then the new file takes its path in one
  // step, so the path always holds one whole database.
  const QByteArray p = QFile::encodeName(path), a = QFile::encodeName(archive), n = QFile::encodeName(part);
  bool linked = ::link(p.constData(), a.constData()) == 0;
  if (!linked && errno == EEXIST) {
    QFile::remove(part);
    out.result = RestoreOutcome::Result::NotArchived;
    return out;
  }
  // A file system without hard links: the database is renamed aside first.
  if (!linked && !moveFileAside(path, archive)) {
    out.reason = QStringLiteral("%1 could not be put aside as %2").arg(database, archive);
    QFile::remove(part);
    return out;
  }
  if (::rename(n.constData(), p.constData()) != 0) {
    out.reason = QStringLiteral("the restored file could not take the place of %1: %2").arg(database, systemError());
    if (linked)
      ::unlink(a.constData());
    else
      moveFileAside(archive, path);
    QFile::remove(part);
    return out;
  }
  out.archive = archive;
  out.result = RestoreOutcome::Result::Restored;
  return out;
}

}  // namespace th
