// Tallyhawk: start-up of the scoring program.
#include <QApplication>
#include <QThread>
#include <exception>

#include "app/MessagePrompter.h"
#include "app/Setup.h"
#include "app/WheelFilter.h"
#include "app/fmMain.h"
#include "app/fmSplash.h"
#include "app/unInstanceManager.h"
#include "charts/fmChartCommands.h"
#include "data/Database.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Names that place the user's files; the title the user sees is set below.
  QCoreApplication::setOrganizationName(QStringLiteral("Brennmoor"));
  QCoreApplication::setApplicationName(QStringLiteral("Tallyhawk"));
  app.setWindowIcon(th::TfrmSplash::icon());
  th::MessagePrompter boxes;
  th::StderrPrompter lines;
  th::Prompter& prompter = th::StderrPrompter::requested() ? static_cast<th::Prompter&>(lines) : boxes;

  // 1. One running copy per user.
  th::TInstanceManager instance(QStringLiteral("Tallyhawk"));
  if (!instance.tryAcquire()) {
    prompter.information(QStringLiteral("Tallyhawk is already running!"));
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
  try {
    th::prepareFirstRun();
  } catch (const std::exception& e) {
    delete splash;
    const auto* db = dynamic_cast<const th::DatabaseError*>(&e);
    prompter.error(QStringLiteral("Could not create a new database at \"") + th::defaultDatabasePath() +
                   QStringLiteral("\" - ") + (db ? db->message() : QString::fromLocal8Bit(e.what())));
    return 1;
  }

  th::TfrmMain frmMain(prompter);
  th::InstallChartWindows(frmMain, prompter);
  frmMain.setSplash(splash);
  frmMain.showMaximized();  // runs FormShow
  // A start-up that failed has shown its message and told the application to end.
  if (frmMain.terminated()) return 1;
  return app.exec();
}
