// A signal ends the program with any dialog open: a second process runs the main window, its ball
// window and the real dialogs and questions (offscreen message boxes), with the program's own end
// on a signal; it is sent SIGTERM, SIGINT or SIGHUP, once or several times, at random moments
// while a dialog waits. It must end within seconds with status 0, every saved delivery in the
// database and nothing half-saved, the database whole (gfix), the layout written, and the ball
// being entered kept, never saved. At the next start that ball is offered back: Yes puts it back
// into its over for the scorer to apply, No discards it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QTableWidget>
#include <QThread>
#include <csignal>
#include <cstdio>

#include "BallEntryFixture.h"
#include "ProgramProcess.h"
#include "app/EndOnSignal.h"
#include "widgets/fmMessagePrompter.h"
#include "data/Settings.h"
#include "data/dmCricket.h"
#include "scoring/KeptDelivery.h"
#include "scoring/Overs.h"

namespace th::test {
namespace {

void say(const QByteArray& line) {
  std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// The program's side, run in the child process: the main window on the database, the ball window
// opened as New Over opens it, two deliveries saved, then the scene: a delivery being entered
// (with or without the injury question open), or the event window of a saved delivery open.
TEST(EndOnSignal, ProgramChild) {
  const QString path = qEnvironmentVariable("TALLYHAWK_END_DATABASE");
  if (path.isEmpty()) GTEST_SKIP() << "run by AnyDialogOpenEndsWithStatusZero";
  app();
  const QString scene = qEnvironmentVariable("TALLYHAWK_END_SCENE");
  const int innings = qEnvironmentVariableIntValue("TALLYHAWK_END_INNINGS");
  const int bowler = qEnvironmentVariableIntValue("TALLYHAWK_END_BOWLER");
  const QList<int> bat = keysOf("TALLYHAWK_END_BATTERS");
  Settings::write(Hive::Machine, QStringLiteral("Database"), path);
  MessagePrompter boxes;
  TfrmMain w(boxes);
  TEndOnSignal end(w);
  w.resize(1200, 800);
  w.show();
  processEvents();
  if (!w.dfmCricket()) {
    say("MESSAGE no connection");
    return;
  }
  end.Started();

  // Tells the parent once the dialog of the scene is the one waiting.
  QTimer ready;
  QObject::connect(&ready, &QTimer::timeout, [&] {
    QWidget* top = QApplication::activeModalWidget();
    const QByteArray kind = top ? QByteArray(top->metaObject()->className()) : QByteArray();
    const QByteArray want = scene == QLatin1String("question") ? "QMessageBox"
                            : scene == QLatin1String("event")  ? "th::TfrmInningsBallEvent"
                                                               : "th::TfrmBall";
    if (kind != want) return;
    ready.stop();
    say("READY " + kind);
  });
  QTimer drive;
  QObject::connect(&drive, &QTimer::timeout, [&] {
    auto* f = qobject_cast<TfrmBall*>(QApplication::activeModalWidget());
    if (!f) return;
    drive.stop();
    auto pick = [](QComboBox* c, int key) { c->setCurrentIndex(c->findData(key)); };
    for (int b = 0; b < 2; ++b) {
      if (f->cboBatsman->currentData().toInt() == 0) pick(f->cboBatsman, bat[0]);
      if (f->cboNonStriker->currentData().toInt() == 0) pick(f->cboNonStriker, bat[1]);
      f->txRuns->setValue(b);
      f->btnSave->click();
      const Dataset& balls = f->entry().Balls();
      say("SAVED " + QByteArray::number(balls.fieldAt(balls.recordCount() - 2, QStringLiteral("rfBall")).asInt()));
    }
    ready.start(20);
    if (scene == QLatin1String("event")) {
      f->btnUndo->click();
      f->grdBall->selectRow(0);
      f->btnEvent->click();  // the event window's loop
      return;
    }
    if (scene == QLatin1String("correcting")) {
      // The first delivery put into edit and changed, not applied.
      f->btnUndo->click();
      f->grdBall->selectRow(0);
      f->btnEdit->click();
    }
    // The ball being entered: 3 runs to the striker, who is out of the way of every other row.
    f->txRuns->setValue(3);
    say("PENDING " + QByteArray::number(f->cboBatsman->currentData().toInt()));
    if (scene == QLatin1String("question")) f->btnChangeBowler->click();  // the question's loop
  });
  drive.start(20);
  QTimer::singleShot(0, &w, [&] { w.windows.BallEntry(innings, 0, QStringLiteral("0.0"), bowler); });
  app().exec();
  say("MESSAGE the program went on after its loop ended");
}

QString settingsText(const QString& folder) {
  QString all;
  for (const QString& f : QDir(folder).entryList(QDir::Files)) {
    QFile file(QDir(folder).filePath(f));
    if (file.open(QIODevice::ReadOnly)) all += QString::fromUtf8(file.readAll());
  }
  return all;
}

TEST_F(BallEntryWindow, AnyDialogOpenEndsWithStatusZeroAndKeepsTheBallBeingEntered) {
  fb.commit();
  struct Case {
    const char* scene;
    int signal;
    int count;  // signals sent, a few milliseconds apart
  };
  const std::vector<Case> cases = {
      {"entering", SIGTERM, 1}, {"question", SIGTERM, 1}, {"question", SIGTERM, 2}, {"question", SIGINT, 3},
      {"entering", SIGHUP, 2},  {"event", SIGTERM, 2},    {"event", SIGINT, 1},     {"correcting", SIGTERM, 2},
      {"question", SIGHUP, 1},
  };
  QRandomGenerator random(20270102);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("TALLYHAWK_END_DATABASE"), db.path());
  env.insert(QStringLiteral("TALLYHAWK_END_INNINGS"), QString::number(innings));
  env.insert(QStringLiteral("TALLYHAWK_END_BATTERS"), joinedKeys(bat));
  env.remove(QStringLiteral("TALLYHAWK_MESSAGES"));
  // The signalled processes keep their engine's lock files apart from every other test's.
  const QString locks = db.dir() + QStringLiteral("/locks");
  QDir().mkpath(locks + QStringLiteral("/tmp"));
  env.insert(QStringLiteral("FIREBIRD_LOCK"), locks);
  env.insert(QStringLiteral("FIREBIRD_TMP"), locks + QStringLiteral("/tmp"));
  int saved = 0;
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(std::string(c.scene) + ", signal " + std::to_string(c.signal) + " x" + std::to_string(c.count));
    QTemporaryDir settings;
    env.insert(QStringLiteral("TALLYHAWK_SETTINGS_DIR"), settings.path());
    env.insert(QStringLiteral("TALLYHAWK_END_SCENE"), QString::fromLatin1(c.scene));
    // Each case a new over, the bowlers taking turns.
    env.insert(QStringLiteral("TALLYHAWK_END_BOWLER"), QString::number(bowl[i % 2]));
    db.detach();
    QProcess child;
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=EndOnSignal.ProgramChild")});
    ASSERT_TRUE(child.waitForStarted(10000));
    QByteArray out;
    QElapsedTimer t;
    t.start();
    while (!out.contains("READY") && !out.contains("MESSAGE") && t.elapsed() < 60000 && child.state() == QProcess::Running) {
      child.waitForReadyRead(50);
      out += child.readAllStandardOutput();
    }
    ASSERT_TRUE(out.contains("READY")) << out.toStdString() << child.readAllStandardError().toStdString();
    // Somewhere while the dialog waits.
    QThread::msleep(random.bounded(400));
    const qint64 pid = child.processId();
    for (int n = 0; n < c.count && child.state() == QProcess::Running; ++n) {
      ::kill(static_cast<pid_t>(pid), c.signal);
      QThread::msleep(random.bounded(30));
    }
    const bool ended = child.waitForFinished(8000);
    if (!ended) {
      child.kill();
      child.waitForFinished(5000);
    }
    out += child.readAllStandardOutput();
    ASSERT_TRUE(ended) << "still running 8 s after the signal\n" << out.toStdString();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << child.readAllStandardError().toStdString();
    EXPECT_EQ(child.exitCode(), 0);
    EXPECT_FALSE(out.contains("MESSAGE")) << out.toStdString();

    db.reattach();
    QList<int> keys;
    int pendingStriker = 0;
    for (const QByteArray& line : out.split('\n')) {
      if (line.startsWith("SAVED ")) keys << line.mid(6).toInt();
      if (line.startsWith("PENDING ")) pendingStriker = line.mid(8).toInt();
    }
    ASSERT_EQ(keys.size(), 2) << out.toStdString();
    saved += 2;
    for (int k : keys) EXPECT_EQ(db.count(QStringLiteral("BALL"), QStringLiteral("rfBall = %1").arg(k)), 1) << k;
    // Nothing silently saved: only the applied deliveries, and no over without its deliveries.
    EXPECT_EQ(db.count(QStringLiteral("BALL")), saved);
    EXPECT_EQ(db.count(QStringLiteral("BALL"), QStringLiteral("inRuns = 3")), 0);
    EXPECT_EQ(db.count(QStringLiteral("\"OVER\" O"), QStringLiteral("not exists (select 1 from BALL B where B.rfOver = O.rfOver)")), 0);
    db.detach();
    expectValidDatabase(db.path());
    db.reattach();
    // Closed as Exit closes: the layout is written.
    EXPECT_TRUE(settingsText(settings.path()).contains(QStringLiteral("TV_Width"), Qt::CaseInsensitive));

    // The ball being entered is kept, owner-only, for the next start; nothing when browsing.
    QFile kept(settings.filePath(QStringLiteral("kept-delivery.json")));
    if (QByteArray(c.scene) == "event") {
      EXPECT_FALSE(kept.exists());
      continue;
    }
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << "no ball kept";
    EXPECT_EQ(kept.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup), QFileDevice::Permissions());
    const QJsonObject o = QJsonDocument::fromJson(kept.readAll()).object();
    EXPECT_EQ(o.value(QStringLiteral("database")).toString(), db.path());
    EXPECT_EQ(o.value(QStringLiteral("rfInnings")).toInt(), innings);
    EXPECT_EQ(o.value(QStringLiteral("inRuns")).toInt(), 3);
    const bool correcting = QByteArray(c.scene) == "correcting";
    EXPECT_EQ(o.value(QStringLiteral("rfBall")).toInt(), correcting ? keys[0] : 0);
    EXPECT_EQ(o.value(QStringLiteral("rfTeamPlayer_Batter")).toInt(), pendingStriker);
    EXPECT_EQ(o.value(QStringLiteral("inBallNo")).toInt(), correcting ? 1 : 3);
    // The corrected delivery is as it was saved.
    if (correcting) EXPECT_EQ(db.scalar(QStringLiteral("select inRuns from BALL where rfBall = %1").arg(keys[0])).asInt(), 0);
    // The last one kept is the one the next start offers.
    kept.close();
    QFile::remove(KeptDelivery::FilePath());
    ASSERT_TRUE(QFile::copy(kept.fileName(), KeptDelivery::FilePath()));
  }

  // The next start offers it: No discards it and saves nothing.
  {
    prompter.answer(false);
    start();
    processEvents();
    ASSERT_EQ(prompter.texts(ScriptedPrompter::Kind::Question).size(), 1);
    EXPECT_TRUE(prompter.texts(ScriptedPrompter::Kind::Question).front().startsWith(
        QStringLiteral("Tallyhawk was closed while a ball of over ")));
    EXPECT_FALSE(QFile::exists(KeptDelivery::FilePath()));
    EXPECT_EQ(db.count(QStringLiteral("BALL")), saved);
    w->close();
    w.reset();
  }
}

// Yes puts the kept entries back into the over's next delivery, to be checked and applied; the
// real program asks the same question at its start, and a signal then ends it with status 0.
TEST_F(BallEntryWindow, AKeptBallIsPutBackOnlyWhenTheScorerSaysSo) {
  // Over 1 with three dot balls.
  const int over1 = firstOver(bowl[1]);
  fb.commit();
  KeptDelivery k;
  k.database = db.path();
  k.rfInnings = innings;
  k.rfOver = over1;
  k.overNo = 1;
  k.rfBowler = bowl[1];
  k.row.inBallNo = 7;
  k.row.rfTeamPlayer_Batter = bat[1];
  k.row.rfTeamPlayer_NotOutBatter = bat[0];
  k.row.rfTeamPlayer_Bowler = bowl[1];
  k.row.inRuns = 2;
  k.row.inAngle = 45;
  k.row.inPower = 80;
  ASSERT_TRUE(k.Keep());
  const int before = balls();

  prompter.answer(true);
  // The ball window opens from the start-up's deferred message, once the question is answered.
  bool shown = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* b = qobject_cast<TfrmBall*>(QApplication::activeModalWidget());
    if (!b) return;
    poll.stop();
    shown = true;
    TfrmBall& f = *b;
    EXPECT_TRUE(f.entry().Entering());
    EXPECT_EQ(f.cboBatsman->currentData().toInt(), bat[1]);
    EXPECT_EQ(f.cboNonStriker->currentData().toInt(), bat[0]);
    EXPECT_EQ(f.txRuns->value(), 2);
    EXPECT_EQ(f.txAngle->value(), 45);
    EXPECT_EQ(f.txPower->value(), 80);
    // Not saved until applied.
    EXPECT_EQ(balls(), before);
    f.btnSave->click();
    processEvents();
    f.btnClose->click();
  });
  poll.start(20);
  prompter.answer(false, kOverLessThanSix);
  start();
  for (int i = 0; i < 100 && !shown; ++i) processEvents();
  processEvents();
  EXPECT_TRUE(shown);
  EXPECT_EQ(balls(), before + 1);
  EXPECT_EQ(balls(QStringLiteral("rfOver = %1 and inRuns = 2 and inAngle = 45 and rfTeamPlayer_Batter = %2").arg(over1).arg(bat[1])), 1);
  EXPECT_FALSE(QFile::exists(KeptDelivery::FilePath()));
  w->close();
  w.reset();

  // A correction is put back into its delivery, in edit.
  KeptDelivery fix = k;
  fix.rfBall = db.scalar(QStringLiteral("select rfBall from BALL where rfOver = %1 and inBallNo = 1").arg(over1)).asInt();
  fix.row.inRuns = 1;
  fix.row.rfTeamPlayer_Batter = bat[0];
  fix.row.rfTeamPlayer_NotOutBatter = bat[1];
  ASSERT_TRUE(fix.Keep());
  prompter.answer(true);
  shown = false;
  QObject::disconnect(&poll, nullptr, nullptr, nullptr);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* b = qobject_cast<TfrmBall*>(QApplication::activeModalWidget());
    if (!b) return;
    poll.stop();
    shown = true;
    EXPECT_TRUE(b->entry().Entering());
    EXPECT_FALSE(b->entry().Inserting());
    EXPECT_EQ(b->entry().CurrentRow().rfBall, fix.rfBall);
    EXPECT_EQ(b->txRuns->value(), 1);
    b->btnSave->click();
    processEvents();
    b->btnClose->click();
  });
  poll.start(20);
  prompter.answer(false, kOverLessThanSix);
  start();
  for (int i = 0; i < 100 && !shown; ++i) processEvents();
  EXPECT_TRUE(shown);
  EXPECT_EQ(balls(), before + 1);
  EXPECT_EQ(db.scalar(QStringLiteral("select inRuns from BALL where rfBall = %1").arg(fix.rfBall)).asInt(), 1);
  w->close();
  w.reset();

  // The real program: the question at its start (answered No in this message mode), then a
  // signal ends it as Exit does.
  QTemporaryDir home;
  ASSERT_TRUE(QDir().mkpath(home.filePath("runtime")));
  QFile::setPermissions(home.filePath("runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  const QByteArray own = qgetenv("TALLYHAWK_SETTINGS_DIR");
  qputenv("TALLYHAWK_SETTINGS_DIR", home.filePath("settings").toLocal8Bit());
  Settings::write(Hive::Machine, QStringLiteral("Database"), db.path());
  ASSERT_TRUE(k.Keep());
  qputenv("TALLYHAWK_SETTINGS_DIR", own);
  db.detach();
  const QString locks = db.dir() + QStringLiteral("/locks");
  QDir().mkpath(locks + QStringLiteral("/tmp"));
  const QByteArray ownLocks = qgetenv("FIREBIRD_LOCK"), ownTmp = qgetenv("FIREBIRD_TMP");
  qputenv("FIREBIRD_LOCK", locks.toLocal8Bit());
  qputenv("FIREBIRD_TMP", (locks + QStringLiteral("/tmp")).toLocal8Bit());
  auto p = startProgram(home);
  qputenv("FIREBIRD_LOCK", ownLocks);
  qputenv("FIREBIRD_TMP", ownTmp);
  ASSERT_TRUE(p->waitForStarted(20000));
  QByteArray err;
  const bool asked = waitWhileRunning(*p, 60000, [&] {
    err += p->readAllStandardError();
    return err.contains("question: Tallyhawk was closed while a ball of over 1 was being entered");
  });
  ::kill(static_cast<pid_t>(p->processId()), SIGTERM);
  const bool ended = p->waitForFinished(8000);
  if (!ended) p->kill();
  EXPECT_TRUE(asked) << err.toStdString();
  ASSERT_TRUE(ended);
  EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(p->exitCode(), 0);
  EXPECT_FALSE(QFile::exists(home.filePath("settings/kept-delivery.json")));
  db.reattach();
  EXPECT_EQ(balls(), before + 1);
}

}  // namespace
}  // namespace th::test
