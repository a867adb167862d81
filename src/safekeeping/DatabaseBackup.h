#pragma once
// Backup and restore of the whole database through the server's service manager, as the backup
// and restore windows and the command line run them: the messages they show, the progress of a
// restore from the service's output, and the guarantee that a restore that did not run to its
// end, failed or was killed, leaves the database as it was.
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace th {

namespace BackupText {
inline const QString Complete = QStringLiteral("Backup Complete");
inline const QString CouldNotBackup = QStringLiteral("Could not backup Database");
inline const QString CouldNotCreateFolder = QStringLiteral("Could not create Backup folder");
inline const QString CouldNotUpdateRegistry = QStringLiteral("Could not Update Registry");
inline const QString NoBackupFile = QStringLiteral("Backup File does not exist");
inline const QString CannotArchive = QStringLiteral("Cannot Archive Database");
inline const QString Restored = QStringLiteral("Database Restored");
inline const QString CouldNotRestore = QStringLiteral("Could not restore Database");
}  // namespace BackupText

// The backup file the backup window proposes: the folder of the last backup (the `Backup`
// value), or a Backup folder beside the database when none was taken, + "Cricket-" + time stamp
// + ".gbk".
QString ProposedBackupFile(const QString& lastBackup, const QString& database, const QDateTime& now);

// Creates the folder of the file with every folder above it (each new one the owner's alone).
// False when it cannot.
bool CreateBackupFolder(const QString& backupFile);

// A file that may hold a backup: a file, and not an empty one.
bool IsBackupFile(const QString& file);

// Has the server back the database up into the file and waits until it has finished, calling
// `poll` about once a second meanwhile. A local backup is written under a part name beside the
// file (owner-only) and renamed to it only when complete, so the file's name never holds a cut
// short backup; a database file its owner may only read is backed up from a copy taken while no
// one has it open. Throws DatabaseError with the server's reason when the backup failed or left
// no file (nothing is left behind).
void BackupDatabase(const QString& database, const QString& backupFile, const std::function<void()>& poll = {});

// The phase label of a restore, fed the service's lines one by one.
class RestoreProgress {
 public:
  // The text to show after this line, or nothing when the label stays as it is.
  std::optional<QString> feed(const QString& line);

 private:
  int counted_ = 0;
  QString privileges_ = QStringLiteral("Privileges");
  QString indexes_ = QStringLiteral("Indexes");
};

struct RestoreOutcome {
  enum class Result {
    Restored,      // the database at its path is the backup's; the replaced one is `archive`
    NoBackupFile,  // nothing was touched
    NotArchived,   // the database could not be put aside (open elsewhere, not there); nothing was touched
    Failed,        // the restore failed; the database was not touched
  } result = Result::Failed;
  QString archive;  // where the replaced database is kept
  QString reason;   // why, for a failure (the server's message) or a refusal; may be empty
  // The database file was replaced: the program must start again.
  bool replaced() const { return result == Result::Restored; }
  // The message the restore window shows.
  QString message() const;
};

// Has the server build a new database from the backup (page size 4096, 3000 buffers, one table at
// a time, verbose) under a part name beside the database, checks that it ran to its end and that
// the new file opens as this program's, and only then puts the database aside under its archive
// name and the new file in its place. The database is held throughout, so no program or server
// can open it meanwhile, and one that has it open makes the restore refuse. Every line of the
// service's output goes to `onLine`. A restore that fails, or a process killed at any moment,
// leaves the database at its path as it was (the part file left by a kill is removed by the
// next restore, backup or creation in that folder).
RestoreOutcome RestoreDatabase(const QString& backupFile, const QString& database, const QDateTime& now,
                               const std::function<void(const QString&)>& onLine = {});

}  // namespace th
