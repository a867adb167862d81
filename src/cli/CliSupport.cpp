#include "cli/CliSupport.h"

#include <QFileInfo>

#include "data/Settings.h"
#include "data/dmCricket.h"
#include "shell/TerminationSignals.h"

namespace th::cli {

bool openDatabase(TdfmCricket& dm, const QString& given, Connection::Access access, FILE* err) {
  const QString db = given.isEmpty() ? Settings::read(Hive::Machine, QStringLiteral("Database")) : given;
  const QString where = given.isEmpty()
                            ? QStringLiteral(" (the Database key of %1)").arg(Settings::filePath(Hive::Machine))
                            : QString();
  if (db.isEmpty()) {
    print(err, QStringLiteral("no database given: use --db PATH or set the Database key of %1\n")
                   .arg(Settings::filePath(Hive::Machine)));
    return false;
  }
  if (!isServerDatabase(db) && !QFileInfo(db).isFile()) {
    print(err, QStringLiteral("no database file at %1%2\n").arg(db, where));
    return false;
  }
  try {
    dm.Connect(db, access);
    // The engine has installed its own signal handlers by now: ours come first again.
    TerminationSignals::instance().claim();
    return true;
  } catch (const DatabaseError& e) {
    if (e.openElsewhere())
      print(err, QStringLiteral("%1 is open in another program (close Tallyhawk or the other tool first)\n").arg(db));
    else
      print(err, QStringLiteral("Could not open %1 - %2\n").arg(db, oneLineMessage(e.message())));
    return false;
  }
}

}  // namespace th::cli
