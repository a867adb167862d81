#include <QFileInfo>

#include "cli/CliSupport.h"
#include "cli/InterchangeCommands.h"
#include "data/Prompter.h"
#include "data/dmCricket.h"
#include "interchange/dmExport.h"

namespace th::cli {

namespace {

const char* kExportUsage = "usage: tallyhawk-cli export --db PATH --match KEY FILE\n";

}  // namespace

int readMatchFileArgs(const QStringList& args, const char* usage, FILE* err, MatchFileArgs& to) {
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == QLatin1String("--db") && i + 1 < args.size()) {
      to.db = args[++i];
    } else if (a == QLatin1String("--match") && i + 1 < args.size()) {
      bool ok = false;
      to.match = args[++i].toInt(&ok);
      if (!ok || to.match <= 0) {
        print(err, QStringLiteral("--match needs a match key, not %1\n").arg(args[i]) + QString::fromLatin1(usage));
        return 2;
      }
    } else if (!a.startsWith(QLatin1String("--")) && to.file.isEmpty()) {
      to.file = a;
    } else {
      print(err, QStringLiteral("unexpected argument: %1\n").arg(a) + QString::fromLatin1(usage));
      return 2;
    }
  }
  if (to.db.isEmpty() || !to.match || to.file.isEmpty()) {
    print(err, QString::fromLatin1(usage));
    return 2;
  }
  return 0;
}

int exportCommand(const QStringList& args, FILE* out, FILE* err) {
  MatchFileArgs a;
  if (const int code = readMatchFileArgs(args, kExportUsage, err, a)) return code;
  const QString &db = a.db, &file = a.file;
  const int match = a.match;
  QuietPrompter prompter;
  TdfmCricket dm(prompter);
  if (!openDatabase(dm, db, Connection::Access::ReadWrite, err)) return 1;
  try {
    TdfmExport ex(dm);
    ex.Export(match, file);
  } catch (const DatabaseError& e) {
    print(err, QStringLiteral("Could not export match %1 - %2\n").arg(match).arg(e.message()));
    return 1;
  } catch (const XmlError& e) {
    print(err, QStringLiteral("Could not export match %1 - %2\n").arg(match).arg(e.message()));
    return 1;
  }
  dm.Disconnect();
  print(out, QStringLiteral("Exported match %1 to %2\n").arg(match).arg(file));
  return 0;
}

}  // namespace th::cli
