#include "app/Setup.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "data/Database.h"
#include "data/DatabaseFiles.h"
#include "data/Schema.h"
#include "data/Settings.h"

namespace th {

QString defaultDatabasePath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
         QStringLiteral("/Brennmoor/Tallyhawk/CRICKET.FDB");
}

bool prepareFirstRun(const QString& path) {
  if (!Settings::read(Hive::Machine, QStringLiteral("Database")).isEmpty()) return false;
  const QString file = QFileInfo(path).absoluteFilePath();
  // The password the database is made with is the one the connection will use.
  const QString password = connectionPassword();
  if (!QFileInfo::exists(file)) {
    // Each folder made here is the owner's alone (0700), as the database in it is.
    if (!makeOwnerOnlyFolders(QFileInfo(file).absolutePath()))
      throw DatabaseError(QStringLiteral("Cannot create the folder ") + QFileInfo(file).absolutePath());
    createCricketDatabase(file, connectionUser(), password);
  }
  // The password is not written out: without a `Password` setting the connection uses its
  // default, so no secret lands in the settings file unless an administrator puts one there.
  Settings::write(Hive::Machine, QStringLiteral("Database"), file);
  return true;
}

}  // namespace th
