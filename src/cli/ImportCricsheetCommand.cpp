#include "cli/InterchangeCommands.h"
#include "data/dmCricket.h"
#include "interchange/CricsheetImport.h"

namespace th::cli {

namespace {

void print(FILE* f, const QString& s) {
  const QByteArray b = s.toUtf8();
  std::fwrite(b.constData(), 1, static_cast<size_t>(b.size()), f);
}

const char* kImportCricsheetUsage = "usage: tallyhawk-cli import-cricsheet --db PATH FILE...\n";

}  // namespace

int importCricsheetCommand(const QStringList& args, FILE* out, FILE* err) {
  QString db;
  QStringList files;
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == QLatin1String("--db") && i + 1 < args.size()) {
      db = args[++i];
    } else if (!a.startsWith(QLatin1String("--"))) {
      files << a;
    } else {
      print(err, QStringLiteral("unexpected argument: %1\n").arg(a) + QString::fromLatin1(kImportCricsheetUsage));
      return 2;
    }
  }
  if (db.isEmpty() || files.isEmpty()) {
    print(err, QString::fromLatin1(kImportCricsheetUsage));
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
  // A file that is refused leaves the others to import; one already present is skipped.
  TdfmImport im(dm);
  int refused = 0;
  for (const QString& f : files) {
    const TCricsheetResult r = ImportCricsheet(im, f);
    const bool bad = r.outcome == TCricsheetResult::Outcome::Refused;
    refused += bad;
    print(bad ? err : out, r.line(f) + u'\n');
  }
  dm.Disconnect();
  return refused ? 1 : 0;
}

}  // namespace th::cli
