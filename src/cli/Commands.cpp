#include "cli/CliSupport.h"
#include "cli/Commands.h"

#include <QFileInfo>
#include <QTextStream>

#include "cli/InterchangeCommands.h"
#include "cli/BackupCommand.h"
#include "cli/RestoreCommand.h"
#include "cli/ReportCommand.h"
#include "cli/ChartCommand.h"
#include "cli/DlsCommand.h"
#include "cli/ScorecardCommand.h"
#include "cli/UpgradeCommand.h"
#include "data/Database.h"
#include "data/Schema.h"
#include "data/Settings.h"
#include "data/TerminationSignals.h"

namespace th::cli {

namespace {

const char* kUsage =
    "usage: tallyhawk-cli <command> [options]   (tallyhawk-cli --help prints this)\n"
    "  create-db PATH                       create a new, empty database\n"
    "  scorecard [--db PATH] --innings KEY [--json | --html] [--write-back]\n"
    "                                       the scorecard of one innings (--html: one web page);\n"
    "                                       nothing is written\n"
    "                                       unless --write-back is given\n"
    "  innings [--db PATH] [--json]         every innings with its key, match and caption\n"
    "  export --db PATH --match KEY FILE    one match as a match document\n"
    "  import --db PATH FILE...             match documents as new matches, each on its own\n"
    "  import-cricsheet --db PATH FILE...   Cricsheet JSON matches as new matches, each on its own\n"
    "  export-cricsheet --db PATH --match KEY FILE\n"
    "                                       one match as a Cricsheet JSON match file\n"
    "  report KIND [--db PATH] [options]    a printed report as PDF, CSV or text\n"
    "  upgrade [--db PATH]                  bring the database to this program's schema version\n"
    "  backup --db PATH [FILE]              back the database up into FILE (default: a new file\n"
    "                                       in the Backup folder beside the database)\n"
    "  restore --db PATH FILE               rebuild the database from a backup; the replaced\n"
    "                                       file is kept beside it\n"
    "  chart [--db PATH] --innings KEY --kind wagon-wheel|bowler-wheel|overs [--player KEY] (--pdf|--png FILE)\n"
    "                                       a wagon wheel or the overs chart as its printed page\n"
    "  dls --overs N --score S [--team1-overs M] [--team2-overs M]\n"
    "      [--stop INNINGS:BOWLED:WICKETS:NEWOVERS]... [--at BOWLED --wickets W] [--g50 G] [--json]\n"
    "                                       the rain rule's par score and revised target\n";

int createDb(const QStringList& args, FILE* out, FILE* err) {
  if (args.size() == 1 && (args.front() == QLatin1String("--help") || args.front() == QLatin1String("-h"))) {
    print(out, QString::fromLatin1(kUsage));
    return 0;
  }
  if (args.size() != 1) {
    print(err, QString::fromLatin1(kUsage));
    return 2;
  }
  const QString path = args.front();
  if (QFileInfo::exists(path)) {
    print(err, QStringLiteral("%1 already exists; it was left untouched\n").arg(path));
    return 1;
  }
  try {
    // A signal stops the creation between its scripts; the half-built file never takes the name.
    TerminationSignals& termination = TerminationSignals::instance();
    createCricketDatabase(path, connectionUser(), connectionPassword(), [&] {
      termination.claim();
      return TerminationSignals::pending();
    });
  } catch (const DatabaseError& e) {
    if (TerminationSignals::pending())
      print(err, QStringLiteral("Interrupted: %1 was not created\n").arg(path));
    else
      print(err, QStringLiteral("Could not create %1 - %2\n").arg(path, QString(e.message()).replace(u'\n', u' ')));
    return 1;
  }
  print(out, QStringLiteral("Created %1\n").arg(path));
  return 0;
}

}  // namespace

int run(const QStringList& args, FILE* out, FILE* err) {
  if (args.isEmpty()) {
    print(err, QString::fromLatin1(kUsage));
    return 2;
  }
  const QString cmd = args.front();
  const QStringList rest = args.mid(1);
  if (cmd == QLatin1String("--help") || cmd == QLatin1String("-h") || cmd == QLatin1String("help")) {
    print(out, QString::fromLatin1(kUsage));
    return 0;
  }
  // Handlers that only note a signal, so a command ends its unit of work and exits cleanly.
  TerminationSignals::instance();
  if (cmd == QLatin1String("create-db")) return createDb(rest, out, err);
  if (cmd == QLatin1String("scorecard")) return scorecardCommand(rest, out, err);
  if (cmd == QLatin1String("innings")) return inningsCommand(rest, out, err);
  if (cmd == QLatin1String("export")) return exportCommand(rest, out, err);
  if (cmd == QLatin1String("import")) return importCommand(rest, out, err);
  if (cmd == QLatin1String("import-cricsheet")) return importCricsheetCommand(rest, out, err);
  if (cmd == QLatin1String("export-cricsheet")) return exportCricsheetCommand(rest, out, err);
  if (cmd == QLatin1String("report")) return reportCommand(rest, out, err);
  if (cmd == QLatin1String("upgrade")) return upgradeCommand(rest, out, err);
  if (cmd == QLatin1String("backup")) return backupCommand(rest, out, err);
  if (cmd == QLatin1String("restore")) return restoreCommand(rest, out, err);
  if (cmd == QLatin1String("chart")) return chartCommand(rest, out, err);
  if (cmd == QLatin1String("dls")) return dlsCommand(rest, out, err);
  print(err, QStringLiteral("unknown command: %1\n").arg(cmd) + QString::fromLatin1(kUsage));
  return 2;
}

}  // namespace th::cli
