#include "app/fmMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QPrinter>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

#include <exception>
#include <utility>

#include "app/Layout.h"
#include "app/MatchWindows.h"
#include "app/ReportWindows.h"
#include "app/SafekeepingWindows.h"
#include "app/ScorecardDisplay.h"
#include "app/TVObject.h"
#include "app/fmMaintainPreferences.h"
#include "data/Settings.h"
#include "data/dmCricket.h"
#include "safekeeping/dmUpgrade.h"
#include "interchange/fmExportMatch.h"
#include "interchange/fmImportCricsheet.h"
#include "interchange/fmImportMatch.h"
#include "scorecard/LivePublisher.h"
#include "scorecard/fmCongratulations.h"
#include "shell/InningsWatch.h"

namespace th {

const QString TfrmMain::HomePage = QStringLiteral("https://github.com/brennmoor/tallyhawk");

TfrmMain::TfrmMain(Prompter& prompter, QWidget* parent) : QMainWindow(parent), prompter_(prompter) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(QStringLiteral("Tallyhawk"));
  setMinimumSize(800, 600);
  // Without a window manager nothing maximises the window: it starts on the screen's available
  // area instead of at its smallest size.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->availableGeometry());
  setWindowState(windowState() | Qt::WindowMaximized);
  buildMenus();
  buildToolBar();
  buildControls();
  WireInterchange();
  InstallScoringWindows();
  HandMatchWindows(*this);
  HandSafekeepingWindows(*this, prompter_);
  HandReportWindows(*this, prompter_);
  UpdateCommands();
}

void TfrmMain::WireInterchange() {
  windows.ExportMatch = [this](int rfMatch) {
    if (!dfmCricket_) return;
    TfrmExportMatch w(*dfmCricket_, prompter_, this);
    w.Open(rfMatch);
    w.exec();
  };
  windows.ImportMatch = [this] {
    if (!dfmCricket_) return;
    TfrmImportMatch w(*dfmCricket_, prompter_, this);
    w.exec();
    if (w.Imported() && tvObject_) tvObject_->LoadSeasons();
  };
}

TfrmMain::~TfrmMain() {
  // A window freed without closing (start-up failed) still lets go of the database.
  tvObject_.reset();
  display_.reset();
  if (dfmCricket_) {
    try {
      dfmCricket_->Disconnect();
    } catch (...) {
    }
  }
  if (splash_) delete splash_.data();
}

void TfrmMain::setSplash(QWidget* splash) { splash_ = splash; }

QPrinter& TfrmMain::printer() {
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

// ---- Start-up -----------------------------------------------------------------------------
void TfrmMain::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  if (!shown_ && !e->spontaneous()) {
    shown_ = true;
    FormShow();
  }
}

void TfrmMain::FormShow() {
  // 1. Double buffering: every Qt widget paints into a back buffer already.

  // 2. Bring the database up to the program's schema. A database the upgrade refused is not
  //    opened (see docs/decisions.md).
  if (!UpgradeDatabase()) return;

  // 3. No administrator check: on Linux the settings store, the embedded engine's lock folder and
  //    the default database are the user's own, so an ordinary account is the right one (see
  //    docs/decisions.md).

  // 4. The help file sits beside the program.
  helpFile_ = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("cricket.chm"));

  // 5.-10.
  if (!OpenSession()) return;

  // 11. Start-up is done.
  closeSplash();
  QMetaObject::invokeMethod(this, &TfrmMain::StartupMessage, Qt::QueuedConnection);
}

bool TfrmMain::OpenSession() {
  // 5. The data module and its one connection.
  try {
    dfmCricket_ = std::make_unique<TdfmCricket>(prompter_);
    dfmCricket_->Connect();
  } catch (const std::exception& ex) {
    const auto* db = dynamic_cast<const DatabaseError*>(&ex);
    const QString message = db ? db->message() : QString::fromLocal8Bit(ex.what());
    if (dfmCricket_) {
      try {
        dfmCricket_->Disconnect();
      } catch (...) {
      }
      dfmCricket_.reset();
    }
    // The splash stays on top of everything: out of the way first, or it hides the message.
    closeSplash();
    prompter_.error(QStringLiteral("Error Connecting to Database \"Cricket.gdb\" - ") + message + u'\n' +
                    DatabaseSettingText());
    Terminate();
    UpdateCommands();
    return false;
  }

  if (dfmCricket_->ReadOnly())
    prompter_.information(QStringLiteral("%1 is open for reading only: every match can be looked at, but no change can be saved.")
                              .arg(dfmCricket_->dbCricket.databaseName()));

  // 6. Layout values, in order; reading them left unset the first that is not a whole number and
  //    every one after it.
  const TLayoutValues layout = TLayoutValues::read();
  if (layout.treeWidth) setTreeWidth(*layout.treeWidth);
  if (layout.bowlersHeight) setBowlersHeight(*layout.bowlersHeight);
  if (layout.oversWidth) setOversWidth(*layout.oversWidth);
  else setOversWidth(contentOversWidth());
  started_ = true;

  // 7. Collapse states.
  mnuCollapseBowler->setChecked(layout.collapseBowler);
  mnuCollapseBatter->setChecked(layout.collapseBatter);

  // 8.-10. The scorecard engine's lists, the navigator with its seasons, the grids' layout.
  CreateScorecardLists();
  CreateNavigator();
  // Without a stored width the navigator opens wide enough for its captions.
  if (!layout.treeWidth) setTreeWidth(contentTreeWidth());
  LayoutGrids();
  UpdateCommands();
  // The scorer comes back to the innings he last had on show.
  if (const auto last = InningsPathOf(*dfmCricket_, Settings::read(Hive::User, kLastInnings).toInt()))
    tvObject_->OpenInnings(last->season, last->grade, last->match, last->innings);
  return true;
}

QString TfrmMain::DatabaseSettingText() {
  const QString db = Settings::read(Hive::Machine, QStringLiteral("Database"));
  return QStringLiteral("Database: %1 (the Database key of %2)")
      .arg(db.isEmpty() ? QStringLiteral("none given") : db, Settings::filePath(Hive::Machine));
}

void TfrmMain::Reconnect() {
  if (!dfmCricket_) throw DatabaseError(QStringLiteral("Database not connected"));
  const std::vector<int> taken = dfmCricket_->Reconnect();
  // Following stopped when the connection went.
  if (followTimer_ && watch_) followTimer_->start(kFollowInterval);
  // Told at once: whatever window is open on that innings cannot save to it any more.
  if (!taken.empty()) prompter_.information(TInningsHolds::kHeldElsewhere);
}

bool TfrmMain::HoldInnings(int rfInnings) {
  if (!dfmCricket_ || rfInnings <= 0) return false;
  if (heldInnings_ == rfInnings && dfmCricket_->holds.Holds(rfInnings)) return true;
  ReleaseHeldInnings();
  if (!dfmCricket_->holds.Take(rfInnings)) {
    prompter_.information(TInningsHolds::kHeldElsewhere);
    return false;
  }
  heldInnings_ = rfInnings;
  return true;
}

void TfrmMain::ReleaseHeldInnings() {
  if (heldInnings_ && dfmCricket_) dfmCricket_->holds.Release(heldInnings_);
  heldInnings_ = 0;
}

void TfrmMain::PublishCard(const ScorecardModel& card) {
  const QString folder = Settings::read(Hive::User, QStringLiteral("PublishFolder"));
  if (folder.isEmpty()) {
    publisher_.reset();
    return;
  }
  if (!publisher_ || publisher_->folder() != folder) publisher_ = std::make_unique<TLivePublisher>(folder);
  // Never in the way of scoring: a failure is told once, in the status bar.
  const QString failure = publisher_->Publish(card);
  if (!failure.isEmpty()) sbStatus->showMessage(failure, 30000);
}

void TfrmMain::FollowInnings() {
  // Not while a window of this copy is open over the card (it may be saving itself).
  if (!watch_ || !display_ || !dfmCricket_ || QApplication::activeModalWidget()) return;
  if (!InningsSelected()) return;
  const int key = SelectedKey();
  try {
    const QString stamp = watch_->Stamp(key);
    // The first look at a newly selected innings refreshes too: a ball may have been saved
    // between the selection's reading and this one.
    if (watchedInnings_ != key || stamp != watchedStamp_) {
      // An innings without a ball yet has no card laid out.
      // The scorer's copy congratulates; a follower's window would stop the following meanwhile.
      const auto congratulate = std::exchange(display_->ShowCongratulations, nullptr);
      try {
        if (display_->ShownInnings() == key || display_->LayoutForInnings(key)) display_->Refresh(key, 0);
      } catch (...) {
        display_->ShowCongratulations = congratulate;
        throw;
      }
      display_->ShowCongratulations = congratulate;
    }
    watchedInnings_ = key;
    watchedStamp_ = stamp;
  } catch (const DatabaseError& e) {
    // Told once; a click that needs the database meets the lost connection and offers to reconnect.
    followTimer_->stop();
    sbStatus->showMessage(QStringLiteral("Following the innings stopped - ") + e.message(), 30000);
  }
}

void TfrmMain::mnuLivePublishingClick() {
  bool ok = false;
  const QString folder =
      QInputDialog::getText(this, QStringLiteral("Live Publishing"),
                            QStringLiteral("Folder for the live scorecard pages (empty: not published):"), QLineEdit::Normal,
                            Settings::read(Hive::User, QStringLiteral("PublishFolder")), &ok)
          .trimmed();
  if (!ok) return;
  Settings::write(Hive::User, QStringLiteral("PublishFolder"), folder);
  publisher_.reset();
  if (!folder.isEmpty() && !QFileInfo(folder).isDir())
    prompter_.warning(QStringLiteral("The folder %1 does not exist: the scorecard will be published once it does.").arg(folder));
}

void TfrmMain::StartupMessage() {
  OfferKeptDelivery();
  if (Settings::read(Hive::User, QStringLiteral("Tip")) == QLatin1String("1")) ShowTips();
}

void TfrmMain::OfferKeptDelivery() {
  if (!dfmCricket_ || !display_) return;
  const std::optional<KeptDelivery> kept = KeptDelivery::Load(dfmCricket_->dbCricket.databaseName());
  if (!kept) return;
  if (!prompter_.question(kept->Question())) {
    KeptDelivery::Forget();
    return;
  }
  // Held elsewhere, or a failure opening the over: it is offered again at the next start.
  if (!windows.BallEntry || !HoldInnings(kept->rfInnings)) return;
  resume_ = kept;
  try {
    windows.BallEntry(kept->rfInnings, kept->rfOver, QString(), kept->rfBowler);
  } catch (...) {
    resume_.reset();
    throw;
  }
  resume_.reset();
  // The scorer had it in the window: applied, or abandoned as any delivery is.
  KeptDelivery::Forget();
  display_->Refresh(kept->rfInnings, 0);
}

void TfrmMain::EndOnSignal() {
  if (dfmCricket_ && dfmCricket_->dbCricket.connected()) {
    try {
      // Every save commits as it ends: whatever is still open was cut short.
      dfmCricket_->dbCricket.rollbackRetaining();
    } catch (...) {
    }
  }
  FormClose();
}

void TfrmMain::closeSplash() {
  if (!splash_) return;
  splash_->close();
  splash_->deleteLater();
  splash_.clear();
}

void TfrmMain::Terminate() {
  terminated_ = true;
  // Before the message loop runs, the program looks at terminated(); once it runs, this ends it
  // at its next turn.
  QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

// ---- Close --------------------------------------------------------------------------------
void TfrmMain::closeEvent(QCloseEvent* e) {
  FormClose();
  e->accept();
}

void TfrmMain::FormClose() {
  if (closed_) return;
  closed_ = true;
  CloseDown();
}

void TfrmMain::CloseDown() {
  // The navigator, the display and the watch hold on to the data module: they go first.
  if (followTimer_) followTimer_->stop();
  watch_.reset();
  ReleaseHeldInnings();
  FreeNavigator();
  FreeScorecardLists();
  if (dfmCricket_) {
    try {
      dfmCricket_->Disconnect();
    } catch (const DatabaseError& ex) {
      // Closing goes on: the layout is still worth keeping.
      prompter_.error(ex.message());
    }
    dfmCricket_.reset();
  }
  UpdateCommands();
  // The layout. A start-up that never restored it leaves the user's stored values alone.
  if (!started_) return;
  TLayoutValues v;
  v.treeWidth = treeWidth();
  v.oversWidth = oversWidth();
  v.bowlersHeight = bowlersHeight();
  v.collapseBowler = mnuCollapseBowler->isChecked();
  v.collapseBatter = mnuCollapseBatter->isChecked();
  v.write();
}

// ---- Steps of start-up and close ------------------------------------------------------------
bool TfrmMain::UpgradeDatabase() {
  try {
    TdfmUpgrade upgrade;
    upgrade.onProgress = [] { QCoreApplication::processEvents(); };
    upgrade.Upgrade();
    return true;
  } catch (const UpgradeNotOpenedError&) {
    // A database that cannot be found or opened is reported once, by the connection.
    return true;
  } catch (const std::exception& ex) {
    const auto* db = dynamic_cast<const DatabaseError*>(&ex);
    closeSplash();
    prompter_.error(db ? db->message() : QString::fromLocal8Bit(ex.what()));
    Terminate();
    UpdateCommands();
    return false;
  }
}

void TfrmMain::CreateScorecardLists() {
  display_ = std::make_unique<TScorecardDisplay>(*grdBatsmen, *grdWickets, *grdBowlers, *grdOvers, *sb, *sbStatus,
                                                 pnlBowlers, *dfmCricket_, prompter_);
  display_->onOverCommandsEnabled = [this](bool) { UpdateCommands(); };
  display_->onRefreshed = [this](const ScorecardModel& card) { PublishCard(card); };
  // A database on a server may be scored from another workstation: follow what it saves.
  watch_.reset();
  if (isServerDatabase(dfmCricket_->dbCricket.databaseName())) {
    watch_ = std::make_unique<TInningsWatch>(*dfmCricket_);
    if (!followTimer_) {
      followTimer_ = new QTimer(this);
      followTimer_->setObjectName(QStringLiteral("followTimer"));
      connect(followTimer_, &QTimer::timeout, this, &TfrmMain::FollowInnings);
    }
    followTimer_->start(kFollowInterval);
  }
  display_->ShowCongratulations = [this](const QString& message) { TfrmCongratulations::Congratulate(message, this); };
}

void TfrmMain::FreeScorecardLists() { display_.reset(); }

void TfrmMain::CreateNavigator() {
  tvObject_ = std::make_unique<TTVObject>(*TV, *dfmCricket_);
  connect(tvObject_.get(), &TTVObject::SelectionChanged, this, &TfrmMain::TVChange);
  tvObject_->LoadSeasons();
}

void TfrmMain::FreeNavigator() { tvObject_.reset(); }

void TfrmMain::LayoutGrids() {
  display_->SetCollapsed(mnuCollapseBowler->isChecked(), mnuCollapseBatter->isChecked());
  display_->LayoutGrids();
}

void TfrmMain::ShowTips() {
  if (windows.TipOfTheDay) windows.TipOfTheDay();
}

}  // namespace th
