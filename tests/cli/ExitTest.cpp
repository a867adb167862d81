// A command that finished its work ends with its own status, never a crash on the way out: the
// embedded engine's threads can outlive a finished backup, and a crash after "Backed up" would
// tell a script the backup failed.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <vector>
#include <memory>

#include "support/TestDb.h"

using namespace th;

TEST(CliExit, BackupsInParallelAllEndWithStatusZero) {
  test::TestDb db;
  db.detach();
  QTemporaryDir dir;
  // Several at once, as the failure showed itself under load.
  constexpr int kRounds = 12, kAtOnce = 8;
  int failures = 0;
  std::string seen;
  for (int round = 0; round < kRounds; ++round) {
    std::vector<std::unique_ptr<QProcess>> runs;
    for (int i = 0; i < kAtOnce; ++i) {
      const QString copy = dir.filePath(QStringLiteral("c%1-%2.fdb").arg(round).arg(i));
      ASSERT_TRUE(QFile::copy(db.path(), copy));
      auto p = std::make_unique<QProcess>();
      p->start(QStringLiteral(TALLYHAWK_CLI), {"backup", "--db", copy, copy + QStringLiteral(".gbk")});
      runs.push_back(std::move(p));
    }
    for (auto& p : runs) {
      ASSERT_TRUE(p->waitForFinished(60000));
      if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0) {
        ++failures;
        seen += "status " + std::to_string(p->exitStatus()) + " code " + std::to_string(p->exitCode()) + "; ";
      }
    }
  }
  db.reattach();
  EXPECT_EQ(failures, 0) << seen;
}
