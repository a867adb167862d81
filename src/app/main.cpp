// Tallyhawk: start-up of the scoring program.
#include <QApplication>
#include <QTimer>
#include <QIcon>
#include <QThread>
#include <exception>

#include "app/Application.h"
#include "app/EndOnSignal.h"
#include "widgets/fmMessagePrompter.h"
#include "app/Setup.h"
#include "app/WheelFilter.h"
#include "app/fmMain.h"
#include "app/fmSplash.h"
#include "app/unInstanceManager.h"
#include "app/fmChartCommands.h"
#include "data/Database.h"
#include "data/TerminationSignals.h"

int main(int argc, char** argv) {
  th::TApplication app(argc, argv);
  // Names that place the user's files; the title the user sees is set below.
  QCoreApplication::setOrganizationName(QStringLiteral("Brennmoor"));
  QCoreApplication::setApplicationName(QStringLiteral("Tallyhawk"));
  // The installed icon (the one the menu shows), else the drawn ball of a build run uninstalled.
  QGuiApplication::setDesktopFileName(QStringLiteral("tallyhawk"));
  app.setWindowIcon(QIcon::fromTheme(QStringLiteral("tallyhawk"), th::TfrmSplash::icon()));
  th::MessagePrompter boxes;
  th::StderrPrompter lines;
  th::Prompter& prompter = th::StderrPrompter::requested() ? static_cast<th::Prompter&>(lines) : boxes;
  app.guard.prompter = &prompter;
  // A signal before the main window exists ends the program at once (nothing to save yet).
  th::TerminationSignals& termination = th::TerminationSignals::instance();
  // Until the main window takes over, a signal ends whatever loop is running (the refusal box of
  // a second copy, a start-up message) and the program with it.
  QMetaObject::Connection early =
      QObject::connect(&termination, &th::TerminationSignals::received, &app, [] { QCoreApplication::exit(1); });

  // 1. One running copy per user.
  th::TInstanceManager instance(QStringLiteral("Tallyhawk"));
  if (!instance.tryAcquire()) {
    if (!th::TerminationSignals::pending()) prompter.information(QStringLiteral("Tallyhawk is already running!"));
    return 1;
  }

  // 2. The splash, painted at once.
  auto* splash = new th::TfrmSplash;
  splash->show();
  splash->repaint();
  QCoreApplication::processEvents();
  QThread::msleep(200);

  // 3. The application and its main window.
  QGuiApplication::setApplicationDisplayName(QStringLiteral("Cricket"));
  th::TWheelToArrowFilter wheel;
  app.installEventFilter(&wheel);

  // A machine that has never run the program gets its database before the window needs it.
  bool created = false;
  try {
    created = th::prepareFirstRun();
  } catch (const std::exception& e) {
    delete splash;
    const auto* db = dynamic_cast<const th::DatabaseError*>(&e);
    prompter.error(QStringLiteral("Could not create a new database at \"") + th::defaultDatabasePath() +
                   QStringLiteral("\" - ") + (db ? db->message() : QString::fromLocal8Bit(e.what())));
    return 1;
  }

  // The main window (and its connection) is gone before the process ends.
  const int code = [&] {
    th::TfrmMain frmMain(prompter);
    th::InstallChartWindows(frmMain, prompter);
    frmMain.setSplash(splash);
    QObject::disconnect(early);
    // SIGTERM, SIGINT, SIGHUP: as Exit, whatever window is open.
    th::TEndOnSignal endOnSignal(frmMain, [&instance] { instance.release(); });
    app.guard.reconnect = [&frmMain, &termination] {
      frmMain.Reconnect();
      termination.claim();
    };
    frmMain.showMaximized();  // runs FormShow
    // The embedded engine took the signals when it opened the database: take them back.
    termination.claim();
    // A start-up that failed has shown its message and told the application to end.
    if (frmMain.terminated()) return 1;
    if (th::TerminationSignals::pending()) {
      // Arrived during start-up, while the engine held the signals.
      frmMain.close();
      return 0;
    }
    endOnSignal.Started();
    // A new database starts with the sample matches, if the user wants them.
    if (created) QTimer::singleShot(0, &frmMain, [&frmMain] { frmMain.OfferSamples(); });
    return app.exec();
  }();
  instance.release();
  th::endProcess(code);
}
