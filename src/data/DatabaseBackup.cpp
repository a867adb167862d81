#include "data/DatabaseBackup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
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
  return folder.isEmpty() || QDir().mkpath(folder);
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

}  // namespace

void BackupDatabase(const QString& database, const QString& backupFile, const std::function<void()>& poll) {
  const bool local = !isServerDatabase(database);
  const bool existedBefore = local && QFileInfo::exists(backupFile);
  try {
    ServiceManager svc;
    svc.attach(database, connectionUser(), connectionPassword());
    svc.startBackup(database, backupFile);
    runToEnd(svc, {}, poll);
    svc.detach();
  } catch (const DatabaseError&) {
    if (local && !existedBefore) QFile::remove(backupFile);  // an incomplete file of our own making
    throw;
  }
  // A server's backup file is on the server; a local one must be there now.
  if (local && (!QFileInfo(backupFile).isFile() || QFileInfo(backupFile).size() == 0))
    throw DatabaseError(QStringLiteral("The server wrote no backup file ") + backupFile);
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
  switch (result) {
    case Result::Restored: return BackupText::Restored;
    case Result::NoBackupFile: return BackupText::NoBackupFile;
    case Result::NotArchived: return BackupText::CannotArchive;
    case Result::Failed:
      return BackupText::CouldNotRestore + QStringLiteral(" - ") + reason +
             QStringLiteral("\nThe database was put back as it was before the restore.");
    case Result::FailedKeptAside:
      return BackupText::CouldNotRestore + QStringLiteral(" - ") + reason +
             QStringLiteral("\nThe database could not be put back; it is kept as ") + archive;
  }
  return QString();
}

RestoreOutcome RestoreDatabase(const QString& backupFile, const QString& database, const QDateTime& now,
                               const std::function<void(const QString&)>& onLine) {
  RestoreOutcome out;
  if (backupFile.isEmpty() || !QFileInfo(backupFile).isFile()) {
    out.result = RestoreOutcome::Result::NoBackupFile;
    return out;
  }
  // The file of a database on a server cannot be moved aside from here.
  out.archive = archiveFileName(database, now);
  if (isServerDatabase(database) || !moveFileAside(database, out.archive)) {
    out.archive.clear();
    out.result = RestoreOutcome::Result::NotArchived;
    return out;
  }
  try {
    // The embedded engine's restore asks on the terminal for the next volume of a backup that
    // ends early; with no terminal to answer it gives up at once instead of waiting.
    if (::isatty(STDIN_FILENO)) std::freopen("/dev/null", "r", stdin);
    QString last;
    bool finished = false;
    {
      ServiceManager svc;
      svc.attach(database, connectionUser(), connectionPassword());
      svc.startRestore(backupFile, database, 4096, 3000, true);
      runToEnd(svc, [&](const QString& line) {
        if (line.contains(QLatin1String("finishing, closing, and going home"))) finished = true;
        if (!line.trimmed().isEmpty()) last = line.trimmed();
        if (onLine) onLine(line);
      }, {});
      svc.detach();
    }
    // A backup that ends early ends the output without an error: only a restore that ran to its
    // last step is one.
    if (!finished) throw DatabaseError(QStringLiteral("the restore stopped before its end, after \"%1\"").arg(last));
    // And the new file must open as a database of this program.
    Connection check;
    check.attach(database, connectionUser(), connectionPassword());
    Query q(check, QStringLiteral("select txVersion from CONTROLRECORD"));
    q.open();
    if (q.isEmpty()) throw DatabaseError(QStringLiteral("The restored database has no control record"));
    q.close();
    refreshStaleIndexStatistics(check);
    check.detach();
    out.result = RestoreOutcome::Result::Restored;
    return out;
  } catch (const DatabaseError& e) {
    out.reason = e.message();
  }
  // What the server left at the path is an incomplete copy of the backup, which is still there.
  if (QFileInfo::exists(database)) QFile::remove(database);
  out.result = moveFileAside(out.archive, database) ? RestoreOutcome::Result::Failed : RestoreOutcome::Result::FailedKeptAside;
  return out;
}

}  // namespace th
