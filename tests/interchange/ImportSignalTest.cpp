// A signal ends `tallyhawk-cli import-cricsheet` of many files at the next file boundary: the
// files imported stay whole, the rest are not started, and the command says so.
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QThread>
#include <csignal>

#include "InterchangeFixture.h"
#include "support/Cricsheet.h"

namespace th::test {
namespace {

TEST(ImportSignal, EndsAtTheNextFileAndKeepsWhatWasImported) {
  // Forty matches: one real file, each copy a day later (another match to the import).
  QTemporaryDir dir;
  QFile source(cricsheetFile(QStringLiteral("odi_2003_wc_aus_v_sl_centurion.json")));
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  const QJsonObject match = QJsonDocument::fromJson(source.readAll()).object();
  QStringList files;
  for (int i = 0; i < 40; ++i) {
    QJsonObject m = match;
    QJsonObject info = m.value(QStringLiteral("info")).toObject();
    info.insert(QStringLiteral("dates"), QJsonArray{QDate(2003, 3, 1).addDays(i).toString(Qt::ISODate)});
    m.insert(QStringLiteral("info"), info);
    const QString f = dir.filePath(QStringLiteral("match%1.json").arg(i, 2, 10, QLatin1Char('0')));
    QFile out(f);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QJsonDocument(m).toJson());
    files << f;
  }
  struct Case {
    int signal;
    int afterFiles;  // sent once this many files were reported
  };
  QRandomGenerator random(24042);
  for (const Case& c : {Case{SIGINT, 1}, Case{SIGTERM, 2}, Case{SIGHUP, 1}}) {
    SCOPED_TRACE("signal " + std::to_string(c.signal));
    ProgramDb to;
    to.db.detach();
    QProcess p;
    // A process that is signalled keeps its engine's lock files apart from the test's.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString locks = to.db.dir() + QStringLiteral("/locks");
    QDir().mkpath(locks + QStringLiteral("/tmp"));
    env.insert(QStringLiteral("FIREBIRD_LOCK"), locks);
    env.insert(QStringLiteral("FIREBIRD_TMP"), locks + QStringLiteral("/tmp"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TALLYHAWK_CLI), QStringList{QStringLiteral("import-cricsheet"), QStringLiteral("--db"), to.db.path()} + files);
    ASSERT_TRUE(p.waitForStarted(10000));
    QByteArray out;
    QElapsedTimer t;
    t.start();
    while (out.count("imported as match") < c.afterFiles && p.state() == QProcess::Running && t.elapsed() < 120000) {
      p.waitForReadyRead(50);
      out += p.readAllStandardOutput();
    }
    ASSERT_EQ(out.count("imported as match"), c.afterFiles) << out.toStdString();
    // Somewhere inside the next file.
    QThread::msleep(random.bounded(200));
    ::kill(static_cast<pid_t>(p.processId()), c.signal);
    ASSERT_TRUE(p.waitForFinished(60000));
    out += p.readAllStandardOutput();
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1);
    const int imported = static_cast<int>(out.count("imported as match"));
    EXPECT_LT(imported, 40) << "ran to the end";
    EXPECT_GE(imported, c.afterFiles);
    EXPECT_TRUE(err.startsWith(QStringLiteral("Interrupted: %1 of 40 files done; %2 and the %3 after it were not imported\n")
                                   .arg(imported)
                                   .arg(files[imported])
                                   .arg(39 - imported)))
        << err.toStdString();
    // Each file reported is there whole; nothing of the others.
    to.db.reattach();
    EXPECT_EQ(to.db.count(QStringLiteral("MATCH")), imported);
    EXPECT_EQ(to.db.count(QStringLiteral("INNINGS")), 2 * imported);
    EXPECT_EQ(to.db.count(QStringLiteral("INNINGS"), QStringLiteral("inScore is null or inScore = 0")), 0);
  }
}

}  // namespace
}  // namespace th::test
