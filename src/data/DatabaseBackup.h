#pragma once
// Backup and restore of the whole database through the server's service manager, as the backup
// and restore windows and the command line run them: the messages they show, the progress of a
// restore from the service's output, and the guarantee that a failed restore leaves the database
// where it was.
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

// Creates the folder of the file with every folder above it. False when it cannot.
bool CreateBackupFolder(const QString& backupFile);

// Has the server back the database up into the file and waits until it has finished, calling
// `poll` about once a second meanwhile. Throws DatabaseError with the server's reason when the
// backup failed or left no file (an incomplete file is removed).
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
    Restored,      // the database at its path is the backup's
    NoBackupFile,  // nothing was touched
    NotArchived,   // the database could not be moved aside; nothing was touched
    Failed,        // the restore failed; the database was put back at its path
    FailedKeptAside,  // the restore failed and the database could not be put back: it is `archive`
  } result = Result::Failed;
  QString archive;  // where the replaced database was kept
  QString reason;   // the server's message for a failure
  // The database file may have been replaced: the program must start again.
  bool replaced() const { return result == Result::Restored || result == Result::FailedKeptAside; }
  // The message the restore window shows.
  QString message() const;
};

// Moves the database file to its archive name in its folder, has the server build a new database
// at its path from the backup (page size 4096, 3000 buffers, one table at a time, verbose), and
// checks that the new file opens. Every line of the service's output goes to `onLine`. On failure
// whatever the server left at the path is removed and the archived file is moved back.
RestoreOutcome RestoreDatabase(const QString& backupFile, const QString& database, const QDateTime& now,
                               const std::function<void(const QString&)>& onLine = {});

}  // namespace th
