#include "cli/CliSupport.h"

#include <QFileInfo>

#include <algorithm>

#include "data/Settings.h"
#include "data/dmCricket.h"
#include "safekeeping/dmUpgrade.h"
#include "data/TerminationSignals.h"

namespace th::cli {

namespace {

// The schema version the database holds, read through its own connection; empty when it cannot
// be read.
QString versionOf(Connection& conn) {
  try {
    Query q(conn, QStringLiteral("select txVersion from CONTROLRECORD"));
    q.open();
    return q.isEmpty() ? QString() : q.field(QStringLiteral("txVersion")).asString().trimmed();
  } catch (const DatabaseError&) {
    return QString();
  }
}

// What to do about a database of another schema version, or empty when it is this program's.
QString otherVersionText(const QString& db, const QString& version) {
  const QString ours = TdfmUpgrade::ProgramVersion();
  if (version.isEmpty() || version == ours) return QString();
  const QStringList a = version.split(u'.'), b = ours.split(u'.');
  bool older = false;
  for (int i = 0; i < std::max(a.size(), b.size()); ++i) {
    const int x = a.value(i).toInt(), y = b.value(i).toInt();
    if (x != y) {
      older = x < y;
      break;
    }
  }
  if (!older)
    return QStringLiteral("%1 was written by a newer Tallyhawk (schema version %2); this program reads version %3\n")
        .arg(db, version, ours);
  return QStringLiteral("%1 is a database of schema version %2; this program reads version %3. Bring it up to date "
                        "first: tallyhawk-cli upgrade --db %1\n")
      .arg(db, version, ours);
}

}  // namespace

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
    // Every command reads and writes the columns of this program's schema.
    const QString other = otherVersionText(db, versionOf(dm.dbCricket));
    if (!other.isEmpty()) {
      dm.Disconnect();
      print(err, other);
      return false;
    }
    return true;
  } catch (const DatabaseError& e) {
    // An older schema lacks columns the data module's statements name, and fails as it opens.
    if (!e.openElsewhere()) {
      try {
        Connection probe;
        probe.attach(db, connectionUser(), connectionPassword(), Connection::Access::ReadOnly);
        const QString other = otherVersionText(db, versionOf(probe));
        probe.detach();
        if (!other.isEmpty()) {
          print(err, other);
          return false;
        }
      } catch (const DatabaseError&) {
        // Not readable at all: the reason below says why.
      }
    }
    if (e.openElsewhere())
      print(err, QStringLiteral("%1 is open in another program (close Tallyhawk or the other tool first)\n").arg(db));
    else
      print(err, QStringLiteral("Could not open %1 - %2\n").arg(db, oneLineMessage(e.message())));
    return false;
  }
}

}  // namespace th::cli
