#include "cli/CliSupport.h"
#include "cli/InterchangeCommands.h"
#include "data/dmCricket.h"
#include "interchange/CricsheetExport.h"

namespace th::cli {

namespace {

const char* kExportCricsheetUsage = "usage: tallyhawk-cli export-cricsheet --db PATH --match KEY FILE\n";

}  // namespace

int exportCricsheetCommand(const QStringList& args, FILE* out, FILE* err) {
  MatchFileArgs a;
  if (const int code = readMatchFileArgs(args, kExportCricsheetUsage, err, a)) return code;
  const QString &db = a.db, &file = a.file;
  const int match = a.match;
  QuietPrompter prompter;
  TdfmCricket dm(prompter);
  if (!openDatabase(dm, db, Connection::Access::ReadWrite, err)) return 1;
  try {
    ExportCricsheet(dm, match, file);
  } catch (const DatabaseError& e) {
    print(err, QStringLiteral("Could not export match %1 - %2\n").arg(match).arg(e.message().simplified()));
    return 1;
  } catch (const CricsheetExportError& e) {
    print(err, QStringLiteral("Could not export match %1 - %2\n").arg(match).arg(e.message().simplified()));
    return 1;
  }
  dm.Disconnect();
  print(out, QStringLiteral("Exported match %1 to %2\n").arg(match).arg(file));
  return 0;
}

}  // namespace th::cli
