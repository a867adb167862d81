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

int exportCommand(const QStringList& args, FILE* out, FILE* err) {
  QString db, file;
  int match = 0;
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == QLatin1String("--db") && i + 1 < args.size()) {
      db = args[++i];
    } else if (a == QLatin1String("--match") && i + 1 < args.size()) {
      bool ok = false;
      match = args[++i].toInt(&ok);
      if (!ok || match <= 0) {
        print(err, QStringLiteral("--match needs a match key, not %1\n").arg(args[i]) + QString::fromLatin1(kExportUsage));
        return 2;
      }
    } else if (!a.startsWith(QLatin1String("--")) && file.isEmpty()) {
      file = a;
    } else {
      print(err, QStringLiteral("unexpected argument: %1\n").arg(a) + QString::fromLatin1(kExportUsage));
      return 2;
    }
  }
  if (db.isEmpty() || !match || file.isEmpty()) {
    print(err, QString::fromLatin1(kExportUsage));
    return 2;
  }
  QuietPrompter prompter;
  TdfmCricket dm(prompter);
  try {
    dm.Connect(db);
  } catch (const DatabaseError& e) {
    print(err, QStringLiteral("Could not open %1 - %2\n").arg(db, e.message()));
    return 1;
  }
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
