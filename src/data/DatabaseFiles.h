#pragma once
// Names of the files kept beside a database: time-stamped backups, the archive a replaced
// database is moved to, the default backup folder, and the part files a database or backup is
// built under; and how files that hold the club's data are made and guarded.
#include <QDateTime>
#include <QString>

class QFileDevice;
#include <sys/types.h>
#include <utility>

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

// The newest archive ("CRICKET-ARCHIVE" + time stamp + ".fdb") in the folder of the database;
// empty when there is none.
QString latestArchive(const QString& databasePath);

// A database or backup is built under this name in the folder of its final one ("." + name +
// ".part-" + this process's id) and renamed only when complete.
QString partFileName(const QString& target);

// Removes from the folder the part files of databases and backups (".<name>.fdb.part-<id>",
// ".<name>.gbk.part-<id>") whose process no longer runs and that no engine holds open: what a
// killed creation, restore or backup left. Returns how many went.
int removeStalePartFiles(const QString& folder);

// The club's data is the owner's alone: a file 0600 (exports, backups and databases alike; a file
// being saved is made so before its contents are written).
bool makeOwnerOnly(const QString& file);
bool makeOwnerOnly(QFileDevice& openFile);
// Creates the folder with every missing folder above it, each one made here 0700; folders that
// exist are left as they are. False when one cannot be made.
bool makeOwnerOnlyFolders(const QString& folder);

// While it lives, every file the process creates is its owner's alone, whatever mode the engine
// asks for (the engine makes backups 0666 and restored databases 0660 before the mask).
class OwnerOnlyFiles {
 public:
  OwnerOnlyFiles();
  ~OwnerOnlyFiles();
  OwnerOnlyFiles(const OwnerOnlyFiles&) = delete;
  OwnerOnlyFiles& operator=(const OwnerOnlyFiles&) = delete;

 private:
  mode_t old_;
};

// Why the engine cannot open a database file this user may read but not write, and what to do.
QString mayOnlyBeReadText(const QString& database);
// What to do about a database file another program or a server has open.
QString openElsewhereText(const QString& database);

// A private copy (owner-only, in the engine's temp folder) of a database file this user may read
// but not write, taken while no engine has the file open, for reading it: the engine opens no
// file it may not write. Copies left by killed processes are removed first. Throws DatabaseError
// naming the file when it is open elsewhere or cannot be copied.
QString takeReadingCopy(const QString& database);

// An exclusive hold on a database file. It is granted only while no engine has the file open
// (this process's, another program's or a server's on this machine: each locks the files it
// opens the same way), and while it is held none can open it. Holds of one file within one
// process share the lock: the file is free again when the last of them lets go.
class FileHold {
 public:
  FileHold() = default;
  ~FileHold() { release(); }
  FileHold(const FileHold&) = delete;
  FileHold& operator=(const FileHold&) = delete;
  // False when the file is open elsewhere or cannot be opened at all.
  bool take(const QString& path);
  void release();
  bool held() const { return held_; }

 private:
  bool held_ = false;
  std::pair<dev_t, ino_t> key_{};
};

}  // namespace th
