#pragma once
// Names of the files kept beside a database: time-stamped backups, the archive a replaced
// database is moved to, and the default backup folder.
#include <QDateTime>
#include <QString>

namespace th {

// "yyyy-mm-dd-hhnnss" of the local time: 18 May 2024 14:32:07 gives 2024-05-18-143207.
QString fileTimeStamp(const QDateTime& when);

// Everything up to and including the last separator ('/' or '\'); empty when there is none.
QString folderPart(const QString& path);

// folder + "Cricket-" + time stamp + ".gbk"; the folder is taken as given (see folderPart).
QString backupFileName(const QString& folder, const QDateTime& when);

// The folder of the database + "CRICKET-ARCHIVE" + time stamp + ".fdb".
QString archiveFileName(const QString& databasePath, const QDateTime& when);

// The folder backups go to when none was taken yet: "Backup/" beside the database (the program's
// own folder is not writable by the user on Linux).
QString defaultBackupFolder(const QString& databasePath);

// Moves the file to a name that does not exist yet; never replaces a file. False when the target
// exists or the move fails (the file is then where it was).
bool moveFileAside(const QString& from, const QString& to);

}  // namespace th
