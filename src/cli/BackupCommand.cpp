#include "cli/CliSupport.h"
#include "cli/BackupCommand.h"

#include <QDateTime>

#include "data/Database.h"
#include "safekeeping/DatabaseBackup.h"

namespace th::cli {

int backupCommand(const QStringList& args, FILE* out, FILE* err) {
  if ((args.size() != 2 && args.size() != 3) || args[0] != QLatin1String("--db")) {
    print(err, QStringLiteral("usage: tallyhawk-cli backup --db PATH [FILE]\n"));
    return 2;
  }
  const QString db = args[1];
  const QString file = args.size() == 3 ? args[2] : ProposedBackupFile(QString(), db, QDateTime::currentDateTime());
  if (!CreateBackupFolder(file)) {
    print(err, BackupText::CouldNotCreateFolder + u'\n');
    return 1;
  }
  try {
    BackupDatabase(db, file);
  } catch (const DatabaseError& e) {
    print(err, BackupText::CouldNotBackup + QStringLiteral(" - ") + e.message() + u'\n');
    return 1;
  }
  print(out, QStringLiteral("Backed up %1 to %2\n").arg(db, file));
  return 0;
}

}  // namespace th::cli
