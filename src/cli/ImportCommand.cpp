#include "cli/CliSupport.h"
#include "cli/InterchangeCommands.h"
#include "data/dmCricket.h"
#include "interchange/CricsheetImport.h"
#include "interchange/dmImport.h"
#include "data/TerminationSignals.h"

namespace th::cli {

namespace {

// The command line of both imports (--db PATH FILE...), each file its own unit of work: one that
// fails leaves the others imported. `one` imports a file and says whether it was refused.
int importEach(const QStringList& args, FILE* out, FILE* err, const char* usage,
               const std::function<bool(TdfmImport&, const QString&)>& one) {
  QString db;
  QStringList files;
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == QLatin1String("--db") && i + 1 < args.size()) {
      db = args[++i];
    } else if (!a.startsWith(QLatin1String("--"))) {
      files << a;
    } else {
      print(err, QStringLiteral("unexpected argument: %1\n").arg(a) + QString::fromLatin1(usage));
      return 2;
    }
  }
  if (db.isEmpty() || files.isEmpty()) {
    print(err, QString::fromLatin1(usage));
    return 2;
  }
  QuietPrompter prompter;
  TdfmCricket dm(prompter);
  if (!openDatabase(dm, db, Connection::Access::ReadWrite, err)) return 1;
  TdfmImport im(dm);
  int refused = 0;
  for (int i = 0; i < files.size(); ++i) {
    // A signal ends the command between two files: each file is its own unit of work, so what
    // was imported stays and nothing is half-written.
    if (TerminationSignals::pending()) {
      if (i > 0) im.FinishRun();
      dm.Disconnect();
      print(err, QStringLiteral("Interrupted: %1 of %2 files done; %3 and the %4 after it were not imported\n")
                     .arg(i)
                     .arg(files.size())
                     .arg(files[i])
                     .arg(files.size() - i - 1));
      return 1;
    }
    refused += one(im, files[i]);
    // A line per file as it is done, also when the output goes to a pipe.
    std::fflush(out);
    std::fflush(err);
    // The engine may take the signals again while it works: ours come first.
    TerminationSignals::instance().claim();
  }
  im.FinishRun();
  dm.Disconnect();
  return refused ? 1 : 0;
}

}  // namespace

int importCommand(const QStringList& args, FILE* out, FILE* err) {
  return importEach(args, out, err, "usage: tallyhawk-cli import --db PATH FILE...\n",
                    [out, err](TdfmImport& im, const QString& f) {
                      const TImportResult r = im.ImportFile(f);
                      if (r.ok)
                        print(out, QStringLiteral("%1: imported as match %2 (%3)\n").arg(f).arg(r.rfMatch).arg(r.caption));
                      else
                        print(err, QStringLiteral("%1: not imported - %2\n").arg(f, r.message));
                      return !r.ok;
                    });
}

int importCricsheetCommand(const QStringList& args, FILE* out, FILE* err) {
  // One already in the database is skipped, not refused.
  return importEach(args, out, err, "usage: tallyhawk-cli import-cricsheet --db PATH FILE...\n",
                    [out, err](TdfmImport& im, const QString& f) {
                      const TCricsheetResult r = ImportCricsheet(im, f);
                      const bool bad = r.outcome == TCricsheetResult::Outcome::Refused;
                      print(bad ? err : out, r.line(f) + u'\n');
                      return bad;
                    });
}

}  // namespace th::cli
