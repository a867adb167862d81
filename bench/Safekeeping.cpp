// Backup and restore of the 1,000-innings database through the program (the service manager of
// the embedded engine) beside gbak doing the same work on the same file, and the schema upgrade
// of that database from 5.2.6.0.
// Run: ./build/bench/Safekeeping [--benchmark_repetitions=3]
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QProcess>

#include "GenerateDatabase.h"
#include "safekeeping/DatabaseBackup.h"
#include "data/Services.h"
#include "data/Settings.h"
#include "safekeeping/dmUpgrade.h"
#include "support/OldSchema.h"
#include "support/TestDb.h"

namespace {


QString backupOf(th::test::TestDb& db) {
  static const QString file = [&] {
    const QString f = db.dir() + QStringLiteral("/thousand.gbk");
    th::BackupDatabase(db.path(), f);
    return f;
  }();
  return file;
}

void gbak(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral("gbak"), args + QStringList{"-user", th::connectionUser(), "-password", th::connectionPassword()});
  if (!p.waitForFinished(600000) || p.exitCode() != 0) throw std::runtime_error(p.readAllStandardError().toStdString());
}

void BM_Backup(benchmark::State& state) {
  th::test::TestDb& db = th::bench::thousandInningsDb();
  const bool withGbak = state.range(0) == 1;
  const QString file = db.dir() + QStringLiteral("/bench.gbk");
  for (auto _ : state) {
    if (withGbak)
      gbak({"-b", db.path(), file});
    else
      th::BackupDatabase(db.path(), file);
    state.PauseTiming();
    state.counters["MB"] = QFileInfo(file).size() / 1e6;
    QFile::remove(file);
    state.ResumeTiming();
  }
  state.SetLabel(withGbak ? "gbak -b" : "BackupDatabase (service manager)");
}

void BM_Restore(benchmark::State& state) {
  th::test::TestDb& db = th::bench::thousandInningsDb();
  const QString backup = backupOf(db);
  const bool withGbak = state.range(0) == 1;
  const QString target = db.dir() + QStringLiteral("/restored.fdb");
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // The program's restore puts a database aside: give it one to put aside.
    QFile placeholder(target);
    placeholder.open(QIODevice::WriteOnly);
    placeholder.close();
    if (withGbak) QFile::remove(target);
    state.ResumeTiming();
    if (withGbak) {
      gbak({"-c", "-v", "-o", "-p", "4096", "-bu", "3000", backup, target});
    } else {
      const th::RestoreOutcome r = th::RestoreDatabase(backup, target, QDateTime::currentDateTime().addSecs(++n));
      if (r.result != th::RestoreOutcome::Result::Restored) throw std::runtime_error(r.message().toStdString());
      state.PauseTiming();
      QFile::remove(r.archive);
      state.ResumeTiming();
    }
    state.PauseTiming();
    QFile::remove(target);
    state.ResumeTiming();
  }
  state.SetLabel(withGbak ? "gbak -c -v -o -p 4096 -bu 3000" : "RestoreDatabase (service manager, file opened after)");
}

void BM_UpgradeFrom5260(benchmark::State& state) {
  th::test::TestDb& db = th::bench::thousandInningsDb();
  const QString old = db.dir() + QStringLiteral("/old.fdb");
  for (auto _ : state) {
    state.PauseTiming();
    QFile::remove(old);
    QFile::copy(db.path(), old);
    {
      th::Connection c;
      c.attach(old, th::connectionUser(), th::connectionPassword());
      th::test::takeSchemaBack(c, QStringLiteral("5.2.6.0"));
      c.detach();
    }
    state.ResumeTiming();
    th::TdfmUpgrade upgrade;
    upgrade.UpgradeDatabase(old);
    benchmark::DoNotOptimize(upgrade.versionsReached.size());
  }
  state.SetLabel("1,000 innings, 13 steps, totals recounted");
}

// What every start pays: the upgrade's look at a database that is current.
void BM_UpgradeCheckOfACurrentDatabase(benchmark::State& state) {
  th::test::TestDb& db = th::bench::thousandInningsDb();
  for (auto _ : state) {
    th::TdfmUpgrade upgrade;
    upgrade.UpgradeDatabase(db.path());
    benchmark::DoNotOptimize(upgrade.statementsRun);
  }
  state.SetLabel(("1,000 innings, at " + th::TdfmUpgrade::ProgramVersion()).toStdString());
}

}  // namespace

BENCHMARK(BM_UpgradeCheckOfACurrentDatabase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Backup)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Restore)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_UpgradeFrom5260)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  th::test::isolateSettings();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
