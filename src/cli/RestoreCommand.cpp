#include "cli/CliSupport.h"
#include "cli/RestoreCommand.h"

#include <QDateTime>

#include "safekeeping/DatabaseBackup.h"

namespace th::cli {

int restoreCommand(const QStringList& args, FILE* out, FILE* err) {
  if (args.size() != 3 || args[0] != QLatin1String("--db")) {
    print(err, QStringLiteral("usage: tallyhawk-cli restore --db PATH FILE\n"));
    return 2;
  }
  const RestoreOutcome r = RestoreDatabase(args[2], args[1], QDateTime::currentDateTime());
  if (r.result != RestoreOutcome::Result::Restored) {
    print(err, r.message() + u'\n');
    return 1;
  }
  print(out, QStringLiteral("Restored %1 from %2; the replaced database is kept as %3\n").arg(args[1], args[2], r.archive));
  return 0;
}

}  // namespace th::cli
