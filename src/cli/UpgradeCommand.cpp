#include "cli/CliSupport.h"
#include "cli/UpgradeCommand.h"

#include <QFileInfo>

#include "data/Settings.h"
#include "safekeeping/dmUpgrade.h"

namespace th::cli {

const char* const kUpgradeUsage =
    "  upgrade [--db PATH]                  bring the database to this program's schema version\n";

int upgradeCommand(const QStringList& args, FILE* out, FILE* err) {
  QString db;
  if (args.size() == 2 && args[0] == QLatin1String("--db")) {
    db = args[1];
  } else if (!args.isEmpty()) {
    print(err, QStringLiteral("usage: tallyhawk-cli\n") + QString::fromLatin1(kUpgradeUsage));
    return 2;
  }
  TdfmUpgrade upgrade;
  try {
    if (db.isEmpty()) {
      // As start-up: the database of the `Database` setting, an old CRICKET.GDB renamed first.
      upgrade.Upgrade();
      db = Settings::read(Hive::Machine, QStringLiteral("Database"));
    } else {
      upgrade.UpgradeDatabase(db);
    }
  } catch (const DatabaseError& e) {
    print(err, e.message() + u'\n');
    return 1;
  }
  if (upgrade.versionsReached.isEmpty())
    print(out, QStringLiteral("%1 is at version %2; nothing to do\n").arg(db, upgrade.versionFound));
  else
    print(out, QStringLiteral("Upgraded %1 from version %2 to %3 in %4 steps\n")
                   .arg(db, upgrade.versionFound, upgrade.versionsReached.last())
                   .arg(upgrade.versionsReached.size()));
  return 0;
}

}  // namespace th::cli
