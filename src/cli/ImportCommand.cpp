#include <QFileInfo>

#include "cli/InterchangeCommands.h"
#include "data/Prompter.h"
#include "data/dmCricket.h"
#include "interchange/dmImport.h"

namespace th::cli {

namespace {

void print(FILE* f, const QString& s) {
  const QByteArray b = s.toUtf8();
  std::fwrite(b.constData(), 1, static_cast<size_t>(b.size()), f);
}

const char* kImportUsage = "usage: tallyhawk-cli import --db PATH FILE...\n";

}  // namespace

int importCommand(const QStringList& args, FILE* out, FILE* err) {
  QString db;
  QStringList files;
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == QLatin1String("--db") && i + 1 < args.size()) {
      db = args[++i];
    } else if (!a.startsWith(QLatin1String("--"))) {
      files << a;
    } else {
      print(err, QStringLiteral("unexpected argument: %1\n").arg(a) + QString::fromLatin1(kImportUsage));
      return 2;
    }
  }
  if (db.isEmpty() || files.isEmpty()) {
    print(err, QString::fromLatin1(kImportUsage));
    return 2;
  }
  SilentPrompter prompter;
  TdfmCricket dm(prompter);
  try {
    dm.Connect(db);
  } catch (const DatabaseError& e) {
    print(err, QStringLiteral("Could not open %1 - %2\n").arg(db, e.message()));
    return 1;
  }
  // Each file is a unit of work of its own: one that fails leaves the others imported.
  TdfmImport im(dm);
  int failed = 0;
  for (const QString& f : files) {
    const TImportResult r = im.ImportFile(f);
    if (r.ok) {
      print(out, QStringLiteral("%1: imported as match %2 (%3)\n").arg(f).arg(r.rfMatch).arg(r.caption));
    } else {
      ++failed;
      print(err, QStringLiteral("%1: not imported - %2\n").arg(f, r.message));
    }
  }
  dm.Disconnect();
  return failed ? 1 : 0;
}

}  // namespace th::cli
