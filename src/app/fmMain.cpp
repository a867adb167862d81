#include "app/fmMain.h"

#include <QInputDialog>
#include <QLineEdit>

#include "app/MatchWindows.h"
#include "scorecard/LivePublisher.h"
#include "shell/InningsWatch.h"

#include <QTimer>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>
#include <QShortcut>
#include <QSplitter>

#include <algorithm>
#include <QGuiApplication>
#include <QScreen>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <exception>

#include "app/ReportWindows.h"
#include "app/Layout.h"
#include "app/ScorecardDisplay.h"
#include "app/TVObject.h"
#include "app/fmAbout.h"
#include "app/fmMaintainPreferences.h"
#include "clock/fmBrowseCalendar.h"
#include "data/Database.h"
#include "data/DatabaseFiles.h"
#include "data/Settings.h"
#include "data/dmCricket.h"
#include "interchange/fmExportMatch.h"
#include "interchange/CricsheetImport.h"
#include "interchange/fmImportCricsheet.h"
#include "interchange/fmImportMatch.h"
#include "safekeeping/dmUpgrade.h"
#include "app/SafekeepingWindows.h"
#include "scorecard/ScorecardEngine.h"
#include "scorecard/fmCongratulations.h"
#include "setup/fmBrowseClub.h"
#include "setup/fmBrowseDismissal.h"
#include "setup/fmBrowseEvent.h"
#include "setup/fmBrowseInningsState.h"
#include "setup/fmBrowseMatchType.h"
#include "setup/fmBrowsePlayer.h"
#include "setup/fmBrowseResult.h"
#include "setup/fmBrowseUmpire.h"
#include "setup/fmBrowseVenue.h"
#include "setup/fmMaintainGrade.h"
#include "setup/fmMaintainSeason.h"

namespace th {

const QString TfrmMain::HomePage = QStringLiteral("https://github.com/brennmoor/tallyhawk");

namespace {

// Designed shape of the grids before any innings is shown: eleven players, ten overs a bowler,
// fifty overs an innings.
constexpr int kBatsmenWidths[] = {37, 37, 46, 89, 197, 200, 152, 156, 54, 51};
constexpr int kOversWidths[] = {37, 36, 100, 40};
constexpr int kBowlerOvers = 10;
constexpr int kBowlerSummaryWidths[] = {40, 40, 50, 80, 40, 40, 40};  // 10 per heading character

TExtStringGrid* makeGrid(const char* name, QWidget* parent) {
  auto* g = new TExtStringGrid(parent);
  g->setObjectName(QString::fromLatin1(name));
  // Tab goes on to the next grid (the arrows move within one), so the keyboard reaches them all.
  g->setTabKeyNavigation(false);
  return g;
}

QAction* addItem(QMenu* menu, const char* name, const QString& text, const QKeySequence& key = {}) {
  QAction* a = menu->addAction(text);
  a->setObjectName(QString::fromLatin1(name));
  if (!key.isEmpty()) {
    a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
  }
  return a;
}

// ---- Tool-bar pictures, drawn rather than shipped -------------------------------------------
enum class Glyph { Club, Player, Preferences, Performance, ScoreCard, OversChart, Export, Import, Help };

QIcon drawGlyph(Glyph g) {
  const qreal dpr = 2.0;
  QPixmap pm(QSize(24, 24) * dpr);
  pm.setDevicePixelRatio(dpr);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor ink(0x22, 0x33, 0x44);
  const QColor green(0x2E, 0x7D, 0x32);
  const QColor red(0xB7, 0x1C, 0x1C);
  const QColor navy(0x1F, 0x3A, 0x68);
  const QColor paper(0xFF, 0xFD, 0xF5);
  p.setPen(QPen(ink, 1.2));
  switch (g) {
    case Glyph::Club: {  // a club badge
      QPainterPath shield;
      shield.moveTo(12, 2.5);
      shield.lineTo(20.5, 5.5);
      shield.cubicTo(20.5, 13, 17.5, 18.5, 12, 21.5);
      shield.cubicTo(6.5, 18.5, 3.5, 13, 3.5, 5.5);
      shield.closeSubpath();
      p.setBrush(navy);
      p.drawPath(shield);
      p.setPen(QPen(QColor(0xF5, 0xC5, 0x18), 2.0, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(8.5, 15.5), QPointF(15.5, 7.5));  // crossed bats
      p.drawLine(QPointF(15.5, 15.5), QPointF(8.5, 7.5));
      break;
    }
    case Glyph::Player: {  // a batsman's head and shoulders in a green cap
      p.setBrush(QColor(0xF1, 0xC2, 0x9A));
      p.drawEllipse(QPointF(12, 8.5), 4.2, 4.6);
      p.setBrush(green);
      p.drawChord(QRectF(7.6, 3.6, 8.8, 8), 0, 180 * 16);
      p.drawRect(QRectF(12, 6.8, 6, 1.4));
      p.setBrush(paper);
      QPainterPath body;
      body.moveTo(4, 21.5);
      body.cubicTo(4.5, 15, 8, 13.8, 12, 13.8);
      body.cubicTo(16, 13.8, 19.5, 15, 20, 21.5);
      body.closeSubpath();
      p.drawPath(body);
      break;
    }
    case Glyph::Preferences: {  // a painter's palette: the card's colours
      p.setBrush(QColor(0xE9, 0xD8, 0xB4));
      QPainterPath pal;
      pal.addEllipse(QRectF(2.5, 4, 19, 16));
      QPainterPath hole;
      hole.addEllipse(QRectF(13.5, 13, 4, 3.5));
      p.drawPath(pal.subtracted(hole));
      const QColor dabs[] = {red, green, navy, QColor(0xF5, 0xC5, 0x18)};
      const QPointF at[] = {{7, 9}, {11.5, 7.5}, {16, 9}, {7, 14}};
      p.setPen(Qt::NoPen);
      for (int i = 0; i < 4; ++i) {
        p.setBrush(dabs[i]);
        p.drawEllipse(at[i], 1.9, 1.9);
      }
      break;
    }
    case Glyph::Performance: {  // bars with the average line
      p.setBrush(green);
      const qreal h[] = {8, 13, 6, 16};
      for (int i = 0; i < 4; ++i) p.drawRect(QRectF(3.5 + i * 4.5, 21 - h[i], 3.2, h[i]));
      p.setPen(QPen(red, 1.6, Qt::DashLine));
      p.drawLine(QPointF(2, 10.5), QPointF(22, 10.5));
      p.setPen(QPen(ink, 1.2));
      p.drawLine(QPointF(2.5, 21.5), QPointF(21.5, 21.5));
      break;
    }
    case Glyph::ScoreCard: {  // a ruled card
      p.setBrush(paper);
      p.drawRoundedRect(QRectF(4, 2.5, 16, 19), 1.5, 1.5);
      p.setBrush(navy);
      p.drawRect(QRectF(4, 2.5, 16, 4));
      p.setPen(QPen(QColor(0x77, 0x88, 0x99), 1.0));
      for (qreal y : {10.0, 13.0, 16.0, 19.0}) p.drawLine(QPointF(6.5, y), QPointF(17.5, y));
      p.setPen(QPen(red, 1.0));
      p.drawLine(QPointF(14, 8), QPointF(14, 20.5));
      break;
    }
    case Glyph::OversChart: {  // runs per over with the score line
      p.setBrush(QColor(0x64, 0x95, 0xED));
      const qreal h[] = {5, 9, 4, 11, 7};
      for (int i = 0; i < 5; ++i) p.drawRect(QRectF(2.8 + i * 3.8, 21 - h[i], 2.6, h[i]));
      p.setPen(QPen(red, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.setBrush(Qt::NoBrush);
      p.drawPolyline(QPolygonF({QPointF(3, 18), QPointF(8, 14), QPointF(12, 12), QPointF(16, 7), QPointF(21, 3)}));
      break;
    }
    case Glyph::Export:
    case Glyph::Import: {  // a document and an arrow leaving or entering it
      p.setBrush(paper);
      QPainterPath doc;
      doc.moveTo(3.5, 2.5);
      doc.lineTo(12, 2.5);
      doc.lineTo(15.5, 6);
      doc.lineTo(15.5, 21.5);
      doc.lineTo(3.5, 21.5);
      doc.closeSubpath();
      p.drawPath(doc);
      p.setPen(QPen(QColor(0x77, 0x88, 0x99), 1.0));
      for (qreal y : {9.0, 12.0, 15.0, 18.0}) p.drawLine(QPointF(6, y), QPointF(12.5, y));
      const QColor c = g == Glyph::Export ? green : navy;
      p.setPen(QPen(c, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      const bool out = g == Glyph::Export;
      const qreal from = out ? 11 : 22.5, to = out ? 22 : 11.5;
      p.drawLine(QPointF(from, 13), QPointF(to, 13));
      const qreal tip = to, back = out ? to - 4 : to + 4;
      p.drawPolyline(QPolygonF({QPointF(back, 9), QPointF(tip, 13), QPointF(back, 17)}));
      break;
    }
    case Glyph::Help: {
      p.setBrush(QColor(0x15, 0x65, 0xC0));
      p.setPen(Qt::NoPen);
      p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
      QFont f(QStringLiteral("Sans"));
      f.setPixelSize(15);
      f.setBold(true);
      p.setFont(f);
      p.setPen(Qt::white);
      p.drawText(QRectF(2, 2, 20, 20), Qt::AlignCenter, QStringLiteral("?"));
      break;
    }
  }
  return QIcon(pm);
}

}  // namespace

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

// ---- Menus ---------------------------------------------------------------------------------
void TfrmMain::buildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("mnuMain"));

  mnuFile = bar->addMenu(QStringLiteral("&File"));
  mnuFile->setObjectName(QStringLiteral("mnuFile"));
  mnuImportCricsheet = addItem(mnuFile, "mnuImportCricsheet", QStringLiteral("Import Cricsheet Match..."));
  mnuFile->addSeparator();
  mnuPrinterSetup = addItem(mnuFile, "mnuPrinterSetup", QStringLiteral("&Printer Setup..."));
  mnuLivePublishing = addItem(mnuFile, "mnuLivePublishing", QStringLiteral("&Live Publishing..."));
  mnuFile->addSeparator();
  mnuExit = addItem(mnuFile, "mnuExit", QStringLiteral("&Exit"));

  mnuMaintenance = bar->addMenu(QStringLiteral("&Maintenance"));
  mnuMaintenance->setObjectName(QStringLiteral("mnuMaintenance"));
  mnuClub = addItem(mnuMaintenance, "mnuClub", QStringLiteral("&Club..."), QKeySequence(Qt::CTRL | Qt::Key_T));
  mnuVenue = addItem(mnuMaintenance, "mnuVenue", QStringLiteral("&Venue..."), QKeySequence(Qt::CTRL | Qt::Key_V));
  mnuPlayer = addItem(mnuMaintenance, "mnuPlayer", QStringLiteral("&Player..."), QKeySequence(Qt::CTRL | Qt::Key_P));
  mnuMatchType =
      addItem(mnuMaintenance, "mnuMatchType", QStringLiteral("&Match Type..."), QKeySequence(Qt::CTRL | Qt::Key_M));
  mnuEvent = addItem(mnuMaintenance, "mnuEvent", QStringLiteral("&Event..."), QKeySequence(Qt::CTRL | Qt::Key_N));
  mnuInningsState =
      addItem(mnuMaintenance, "mnuInningsState", QStringLiteral("&Innings State"), QKeySequence(Qt::CTRL | Qt::Key_G));
  mnuResult = addItem(mnuMaintenance, "mnuResult", QStringLiteral("&Result..."));
  mnuResult->setVisible(false);
  mnuDismissal = addItem(mnuMaintenance, "mnuDismissal", QStringLiteral("&Dismissal..."));
  mnuUmpire = addItem(mnuMaintenance, "mnuUmpire", QStringLiteral("&Umpire..."), QKeySequence(Qt::CTRL | Qt::Key_U));
  mnuCalendar =
      addItem(mnuMaintenance, "mnuCalendar", QStringLiteral("Ca&lendar..."), QKeySequence(Qt::CTRL | Qt::Key_C));
  mnuMaintenance->addSeparator();
  mnuPreferences =
      addItem(mnuMaintenance, "mnuPreferences", QStringLiteral("Pre&ferences..."), QKeySequence(Qt::CTRL | Qt::Key_F));

  mnuReports = bar->addMenu(QStringLiteral("&Reports"));
  mnuReports->setObjectName(QStringLiteral("mnuReports"));
  mnuReportsGrade = mnuReports->addMenu(QStringLiteral("&Grade"));
  mnuReportsGrade->setObjectName(QStringLiteral("mnuReportsGrade"));
  mnuPerformanceAnalysis = addItem(mnuReportsGrade, "mnuPerformanceAnalysis", QStringLiteral("&Performance Analysis..."),
                                   QKeySequence(Qt::CTRL | Qt::Key_A));
  mnuReportsMatch = mnuReports->addMenu(QStringLiteral("&Match"));
  mnuReportsMatch->setObjectName(QStringLiteral("mnuReportsMatch"));
  mnuScoreCard = addItem(mnuReportsMatch, "mnuScoreCard", QStringLiteral("Score Card..."), QKeySequence(Qt::CTRL | Qt::Key_S));
  mnuOversChart =
      addItem(mnuReportsMatch, "mnuOversChart", QStringLiteral("Overs Chart..."), QKeySequence(Qt::CTRL | Qt::Key_O));
  mnuPlayerReport = addItem(mnuReports, "mnuPlayerReport", QStringLiteral("&Player..."));

  mnuTools = bar->addMenu(QStringLiteral("&Tools"));
  mnuTools->setObjectName(QStringLiteral("mnuTools"));
  mnuBackup = addItem(mnuTools, "mnuBackup", QStringLiteral("&Backup Database..."));
  mnuRestore = addItem(mnuTools, "mnuRestore", QStringLiteral("&Restore Database..."));
  mnuTools->addSeparator();
  mnuExport = addItem(mnuTools, "mnuExport", QStringLiteral("&Export Match..."), QKeySequence(Qt::CTRL | Qt::Key_E));
  mnuImport = addItem(mnuTools, "mnuImport", QStringLiteral("&Import Match..."), QKeySequence(Qt::CTRL | Qt::Key_I));
  mnuTools->addSeparator();
  mnuDlsCalculator = addItem(mnuTools, "mnuDlsCalculator", QStringLiteral("Rain Rule (&DLS)..."));

  mnuHelp = bar->addMenu(QStringLiteral("&Help"));
  mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
  mnuHelpOnScoring = addItem(mnuHelp, "mnuHelpOnScoring", QStringLiteral("Help on Scoring...."));
  mnuTipOfTheDay = addItem(mnuHelp, "mnuTipOfTheDay", QStringLiteral("&Tip of the Day..."));
  mnuHomePage = addItem(mnuHelp, "mnuHomePage", QStringLiteral("Tallyhawk Home Page"));
  mnuHelp->addSeparator();
  mnuAbout = addItem(mnuHelp, "mnuAbout", QStringLiteral("&About..."));

  // The navigator's pop-up.
  mnuScores = new QMenu(this);
  mnuScores->setObjectName(QStringLiteral("mnuScores"));
  mnuNew = addItem(mnuScores, "mnuNew", QStringLiteral("&New..."));
  mnuEdit = addItem(mnuScores, "mnuEdit", QStringLiteral("&Edit..."));
  mnuDelete = addItem(mnuScores, "mnuDelete", QStringLiteral("&Delete..."));
  mnuScores->addSeparator();
  mnuBestPerformance = addItem(mnuScores, "mnuBestPerformance", QStringLiteral("&Performance Analysis..."));
  mnuImportMatch = addItem(mnuScores, "mnuImportMatch", QStringLiteral("&Import Match..."));
  mnuExportMatch = addItem(mnuScores, "mnuExportMatch", QStringLiteral("&Export Match..."));
  connect(mnuScores, &QMenu::aboutToShow, this, &TfrmMain::mnuScoresPopup);

  // The bowling analysis' pop-up.
  mnuBowler = new QMenu(this);
  mnuBowler->setObjectName(QStringLiteral("mnuBowler"));
  mnuNewOver = addItem(mnuBowler, "mnuNewOver", QStringLiteral("&New Over..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
  addAction(mnuNewOver);  // its key works wherever the focus is in the window
  mnuOpenOver = addItem(mnuBowler, "mnuOpenOver", QStringLiteral("&Open Over..."));
  mnuDeleteOver = addItem(mnuBowler, "mnuDeleteOver", QStringLiteral("&Delete Over..."));
  mnuEditBowler = addItem(mnuBowler, "mnuEditBowler", QStringLiteral("&Edit Bowler..."));
  mnuBowler->addSeparator();
  mnuMaintainBowler = addItem(mnuBowler, "mnuMaintainBowler", QStringLiteral("&Maintain Player..."));
  mnuBrowseBowlingTeam = addItem(mnuBowler, "mnuBrowseBowlingTeam", QStringLiteral("&Browse Bowling Team..."));
  mnuBowler->addSeparator();
  mnuBowlerWagonWheel = addItem(mnuBowler, "mnuBowlerWagonWheel", QStringLiteral("&Wagon Wheel..."));
  mnuBowlingStatistics = addItem(mnuBowler, "mnuBowlingStatistics", QStringLiteral("Bowling &Statistics"));
  mnuBowler->addSeparator();
  mnuCollapseBowler = addItem(mnuBowler, "mnuCollapseBowler", QStringLiteral("&Collapse"));
  mnuCollapseBowler->setCheckable(true);

  // The batting card's pop-up.
  mnuBatters = new QMenu(this);
  mnuBatters->setObjectName(QStringLiteral("mnuBatters"));
  mnuMaintainBatter = addItem(mnuBatters, "mnuMaintainBatter", QStringLiteral("&Maintain Player..."));
  mnuMaintainBatsmanTime = addItem(mnuBatters, "mnuMaintainBatsmanTime", QStringLiteral("Maintain Batsman's &Time..."));
  mnuBrowseBattingTeam = addItem(mnuBatters, "mnuBrowseBattingTeam", QStringLiteral("&Browse Batting Team..."));
  mnuBatters->addSeparator();
  mnuBatterWagonWheel = addItem(mnuBatters, "mnuBatterWagonWheel", QStringLiteral("&Wagon Wheel..."));
  mnuBattingStatistics = addItem(mnuBatters, "mnuBattingStatistics", QStringLiteral("Batting &Statistics"));
  mnuBatters->addSeparator();
  mnuCollapseBatter = addItem(mnuBatters, "mnuCollapseBatter", QStringLiteral("&Collapse"));
  mnuCollapseBatter->setCheckable(true);

  // The overs table's pop-up.
  mnuOvers = new QMenu(this);
  mnuOvers->setObjectName(QStringLiteral("mnuOvers"));
  mnuOversChartPopup = addItem(mnuOvers, "mnuOversChartPopup", QStringLiteral("Overs Chart..."));

  const std::pair<QAction*, void (TfrmMain::*)()> handlers[] = {
      {mnuImportCricsheet, &TfrmMain::mnuImportCricsheetClick},
      {mnuPrinterSetup, &TfrmMain::mnuPrinterSetupClick},
      {mnuLivePublishing, &TfrmMain::mnuLivePublishingClick},
      {mnuExit, &TfrmMain::mnuExitClick},
      {mnuClub, &TfrmMain::mnuClubClick},
      {mnuVenue, &TfrmMain::mnuVenueClick},
      {mnuPlayer, &TfrmMain::mnuPlayerClick},
      {mnuMatchType, &TfrmMain::mnuMatchTypeClick},
      {mnuEvent, &TfrmMain::mnuEventClick},
      {mnuInningsState, &TfrmMain::mnuInningsStateClick},
      {mnuResult, &TfrmMain::mnuResultClick},
      {mnuDismissal, &TfrmMain::mnuDismissalClick},
      {mnuUmpire, &TfrmMain::mnuUmpireClick},
      {mnuCalendar, &TfrmMain::mnuCalendarClick},
      {mnuPreferences, &TfrmMain::mnuPreferencesClick},
      {mnuPerformanceAnalysis, &TfrmMain::mnuPerformanceAnalysisClick},
      {mnuScoreCard, &TfrmMain::mnuScoreCardClick},
      {mnuOversChart, &TfrmMain::mnuOversChartClick},
      {mnuPlayerReport, &TfrmMain::mnuPlayerReportClick},
      {mnuBackup, &TfrmMain::mnuBackupClick},
      {mnuRestore, &TfrmMain::mnuRestoreClick},
      {mnuExport, &TfrmMain::mnuExportClick},
      {mnuImport, &TfrmMain::mnuImportClick},
      {mnuDlsCalculator, &TfrmMain::mnuDlsCalculatorClick},
      {mnuHelpOnScoring, &TfrmMain::mnuHelpOnScoringClick},
      {mnuTipOfTheDay, &TfrmMain::mnuTipOfTheDayClick},
      {mnuHomePage, &TfrmMain::mnuHomePageClick},
      {mnuAbout, &TfrmMain::mnuAboutClick},
      {mnuNew, &TfrmMain::mnuNewClick},
      {mnuEdit, &TfrmMain::mnuEditClick},
      {mnuDelete, &TfrmMain::mnuDeleteClick},
      {mnuBestPerformance, &TfrmMain::mnuBestPerformanceClick},
      {mnuImportMatch, &TfrmMain::mnuImportMatchClick},
      {mnuExportMatch, &TfrmMain::mnuExportMatchClick},
      {mnuNewOver, &TfrmMain::mnuNewOverClick},
      {mnuOpenOver, &TfrmMain::mnuOpenOverClick},
      {mnuDeleteOver, &TfrmMain::mnuDeleteOverClick},
      {mnuEditBowler, &TfrmMain::mnuEditBowlerClick},
      {mnuMaintainBowler, &TfrmMain::mnuMaintainBowlerClick},
      {mnuBrowseBowlingTeam, &TfrmMain::mnuBrowseBowlingTeamClick},
      {mnuBowlerWagonWheel, &TfrmMain::mnuBowlerWagonWheelClick},
      {mnuBowlingStatistics, &TfrmMain::mnuBowlingStatisticsClick},
      {mnuCollapseBowler, &TfrmMain::mnuCollapseBowlerClick},
      {mnuMaintainBatter, &TfrmMain::mnuMaintainBatterClick},
      {mnuMaintainBatsmanTime, &TfrmMain::mnuMaintainBatsmanTimeClick},
      {mnuBrowseBattingTeam, &TfrmMain::mnuBrowseBattingTeamClick},
      {mnuBatterWagonWheel, &TfrmMain::mnuBatterWagonWheelClick},
      {mnuBattingStatistics, &TfrmMain::mnuBattingStatisticsClick},
      {mnuCollapseBatter, &TfrmMain::mnuCollapseBatterClick},
      {mnuOversChartPopup, &TfrmMain::mnuOversChartClick},
  };
  for (const auto& [action, slot] : handlers) connect(action, &QAction::triggered, this, slot);
}

void TfrmMain::buildToolBar() {
  tbMain = new QToolBar(QStringLiteral("Commands"), this);
  tbMain->setObjectName(QStringLiteral("tbMain"));
  tbMain->setMovable(false);
  tbMain->setFloatable(false);
  tbMain->setIconSize(QSize(24, 24));
  tbMain->toggleViewAction()->setVisible(false);
  const struct {
    QAction* action;
    const char* hint;
    Glyph glyph;
    bool gapBefore;
  } buttons[] = {
      {mnuClub, "Maintain Clubs", Glyph::Club, false},
      {mnuPlayer, "Maintain Players", Glyph::Player, false},
      {mnuPreferences, "Preferences", Glyph::Preferences, false},
      {mnuPerformanceAnalysis, "Performance Analysis Reports", Glyph::Performance, true},
      {mnuScoreCard, "Score Card", Glyph::ScoreCard, false},
      {mnuOversChart, "Overs Chart", Glyph::OversChart, false},
      {mnuExport, "Export Match", Glyph::Export, true},
      {mnuImport, "Import Match", Glyph::Import, false},
      {mnuHelpOnScoring, "Help on Scoring", Glyph::Help, true},
  };
  for (const auto& b : buttons) {
    if (b.gapBefore) tbMain->addSeparator();
    b.action->setIcon(drawGlyph(b.glyph));
    b.action->setIconVisibleInMenu(true);
    b.action->setToolTip(QString::fromLatin1(b.hint));
    b.action->setStatusTip(QString::fromLatin1(b.hint));
    tbMain->addAction(b.action);
  }
  mnuOversChartPopup->setIcon(mnuOversChart->icon());
  addToolBar(Qt::TopToolBarArea, tbMain);
  addToolBarBreak(Qt::TopToolBarArea);
}

// ---- Controls ------------------------------------------------------------------------------
void TfrmMain::buildControls() {
  // Top band: the match texts of the displayed scorecard.
  tbStatus = new QToolBar(QStringLiteral("Match"), this);
  tbStatus->setObjectName(QStringLiteral("tbStatus"));
  tbStatus->setMovable(false);
  tbStatus->setFloatable(false);
  tbStatus->toggleViewAction()->setVisible(false);
  sb = new TStatusBar(tbStatus);
  sb->setObjectName(QStringLiteral("sb"));
  sb->addPanel(QStringLiteral(" Match:"), 200);
  sb->addPanel(QStringLiteral(" Played At:"), 100);
  sb->addPanel(QStringLiteral(" Start Date:"), 100);
  sb->addPanel(QStringLiteral(" End Date:"), 100);
  sb->addPanel(QStringLiteral(" Duration:"), 100);
  sb->addPanel(QStringLiteral(" Run Rate:"), 50);
  tbStatus->addWidget(sb);
  addToolBar(Qt::TopToolBarArea, tbStatus);

  splMain = new QSplitter(Qt::Horizontal, this);
  splMain->setObjectName(QStringLiteral("splMain"));
  splMain->setChildrenCollapsible(false);

  TV = new QTreeWidget(splMain);
  TV->setObjectName(QStringLiteral("TV"));
  TV->setHeaderHidden(true);
  TV->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TV->setSelectionMode(QAbstractItemView::SingleSelection);
  TV->setMinimumWidth(24);
  // Seven levels deep: a tighter step leaves room for the match captions.
  TV->setIndentation(14);
  TV->setContextMenuPolicy(Qt::CustomContextMenu);
  // One column as wide as its captions: a narrow tree scrolls sideways only when it must.
  TV->header()->setStretchLastSection(false);
  TV->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // A laptop without a menu key opens the navigator's menu with Shift+F10, at the selected node.
  auto* treeMenuKey = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), TV);
  treeMenuKey->setContext(Qt::WidgetShortcut);
  connect(treeMenuKey, &QShortcut::activated, this, [this] {
    const QRect r = TV->currentItem() ? TV->visualItemRect(TV->currentItem()) : QRect();
    emit TV->customContextMenuRequested(r.isValid() ? r.center() : QPoint(0, 0));
  });
  connect(TV, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    // The node under the mouse is selected before its menu opens.
    if (QTreeWidgetItem* node = TV->itemAt(p); node && tvObject_) tvObject_->Select(node);
    mnuScores->popup(TV->viewport()->mapToGlobal(p));
    // The first command it offers is lit, so that the menu key and Enter run it.
    for (QAction* a : mnuScores->actions())
      if (a->isEnabled() && a->isVisible() && !a->isSeparator()) {
        mnuScores->setActiveAction(a);
        break;
      }
  });

  grdOvers = makeGrid("grdOvers", splMain);
  grdOvers->setMinimumWidth(24);
  grdOvers->setFixedAlignment(Qt::AlignLeft);
  grdOvers->setColCount(4);
  grdOvers->setRowCount(51);
  for (int c = 0; c < 4; ++c) grdOvers->setColWidths(c, kOversWidths[c]);

  splCard = new QSplitter(Qt::Vertical, splMain);
  splCard->setObjectName(QStringLiteral("splCard"));
  splCard->setChildrenCollapsible(false);

  grdBatsmen = makeGrid("grdBatsmen", splCard);
  grdBatsmen->setColCount(10);
  grdBatsmen->setRowCount(19);
  for (int c = 0; c < 10; ++c) grdBatsmen->setColWidths(c, kBatsmenWidths[c]);

  pnlBowlers = new QWidget(splCard);
  pnlBowlers->setObjectName(QStringLiteral("pnlBowlers"));
  pnlBowlers->setMinimumHeight(40);
  auto* box = new QVBoxLayout(pnlBowlers);
  box->setContentsMargins(0, 2, 0, 0);
  box->setSpacing(2);

  grdWickets = makeGrid("grdWickets", pnlBowlers);
  grdWickets->setColCount(11);
  grdWickets->setRowCount(3);
  grdWickets->setColWidths(0, 211);
  for (int c = 1; c < 11; ++c) grdWickets->setColWidths(c, 75);
  grdWickets->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Exactly its three rows tall, plus the scroll bar while the strip is wider than the panel.
  auto fitWickets = [this] {
    QScrollBar* bar = grdWickets->horizontalScrollBar();
    const int extra = bar->maximum() > 0 ? bar->sizeHint().height() : 0;
    grdWickets->setFixedHeight(grdWickets->RowHeights(0) + 2 * grdWickets->DefaultRowHeight() +
                               2 * grdWickets->frameWidth() + extra);
  };
  fitWickets();
  connect(grdWickets->horizontalScrollBar(), &QScrollBar::rangeChanged, this, fitWickets);
  box->addWidget(grdWickets);

  lblBowlingAnalysis = new QLabel(QStringLiteral("BOWLING ANALYSIS"), pnlBowlers);
  lblBowlingAnalysis->setObjectName(QStringLiteral("lblBowlingAnalysis"));
  QFont bold = lblBowlingAnalysis->font();
  bold.setBold(true);
  lblBowlingAnalysis->setFont(bold);
  lblBowlingAnalysis->setAlignment(Qt::AlignCenter);
  box->addWidget(lblBowlingAnalysis);

  grdBowlers = makeGrid("grdBowlers", pnlBowlers);
  grdBowlers->setColCount(1 + kBowlerOvers + 7);
  grdBowlers->setRowCount(12);
  grdBowlers->setColWidths(0, 210);
  for (int c = 1; c <= kBowlerOvers; ++c) grdBowlers->setColWidths(c, 60);
  for (int i = 0; i < 7; ++i) grdBowlers->setColWidths(1 + kBowlerOvers + i, kBowlerSummaryWidths[i]);
  box->addWidget(grdBowlers, 1);

  // Growing the window widens the card and the bowling analysis; the tree, the overs table and
  // the bowling panel keep their sizes.
  splMain->setStretchFactor(0, 0);
  splMain->setStretchFactor(1, 0);
  splMain->setStretchFactor(2, 1);
  splCard->setStretchFactor(0, 1);
  splCard->setStretchFactor(1, 0);
  setCentralWidget(splMain);
  // Designed sizes; the card takes whatever the window has beyond them.
  splMain->setSizes({TLayoutValues::DesignedTreeWidth, contentOversWidth(), 1000});
  splCard->setSizes({1000, TLayoutValues::DesignedBowlersHeight});
  keptOversWidth_ = contentOversWidth();
  connect(splMain, &QSplitter::splitterMoved, this, [this](int, int index) { keepOversWidth(index); });

  sbStatus = new TStatusBar(this);
  sbStatus->setObjectName(QStringLiteral("sbStatus"));
  sbStatus->setSizeGripEnabled(true);
  sbStatus->addPanel(QString(), 300);
  sbStatus->addPanel(QString(), 300);
  sbStatus->addPanel(QString(), 50);
  sbStatus->addPanel(QString(), 0);  // the rain rule's par and target, shown only when it applies
  setStatusBar(sbStatus);

  // The grids' pop-ups (the display remembers the cell under the pointer first) and
  // double-clicks.
  const std::pair<TExtStringGrid*, QMenu*> popups[] = {{grdBowlers, mnuBowler}, {grdBatsmen, mnuBatters}, {grdOvers, mnuOvers}};
  for (const auto& [grid, menu] : popups) {
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this,
            [grid, menu](const QPoint& p) { menu->popup(grid->viewport()->mapToGlobal(p)); });
  }
  connect(grdBowlers, &QAbstractItemView::doubleClicked, this, &TfrmMain::grdBowlersDblClick);
  // Enter on the bowling analysis does what a double-click does: the highlighted over opens.
  for (const QKeySequence& enter : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
    auto* key = new QShortcut(enter, grdBowlers, nullptr, nullptr, Qt::WidgetShortcut);
    connect(key, &QShortcut::activated, this, &TfrmMain::grdBowlersDblClick);
  }
  connect(grdBatsmen, &QAbstractItemView::doubleClicked, this, &TfrmMain::grdBatsmenDblClick);
  connect(grdOvers, &QAbstractItemView::doubleClicked, this, &TfrmMain::grdOversDblClick);
}

void TfrmMain::setSplash(QWidget* splash) { splash_ = splash; }

QPrinter& TfrmMain::printer() {
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

// ---- Enabling ------------------------------------------------------------------------------
void TfrmMain::UpdateCommands() {
  const bool db = dfmCricket_ && display_;
  auto on = [db](QAction* a, bool available) { a->setEnabled(db && available); };
  const TCommandWindows& w = windows;
  const bool overs = display_ ? display_->OverCommandsEnabled() : !mnuCollapseBowler->isChecked();

  for (QAction* a : {mnuClub, mnuVenue, mnuPlayer, mnuMatchType, mnuEvent, mnuInningsState, mnuResult, mnuDismissal,
                     mnuUmpire, mnuCalendar, mnuPreferences})
    on(a, true);
  on(mnuPerformanceAnalysis, bool(w.PerformanceAnalysis));
  on(mnuScoreCard, bool(w.ScoreCard));
  on(mnuOversChart, bool(w.OversChart));
  on(mnuOversChartPopup, bool(w.OversChart));
  on(mnuPlayerReport, bool(w.PlayerStatistics));
  on(mnuBackup, bool(w.Backup));
  on(mnuRestore, bool(w.Restore));
  on(mnuExport, bool(w.ExportMatch));
  on(mnuImport, bool(w.ImportMatch));
  on(mnuDlsCalculator, true);
  mnuHelpOnScoring->setEnabled(bool(w.HelpOnScoring));
  mnuTipOfTheDay->setEnabled(bool(w.TipOfTheDay));

  on(mnuNewOver, w.BallEntry || w.SummaryInnings);
  on(mnuOpenOver, overs && (w.BallEntry || w.SummaryInnings));
  on(mnuDeleteOver, overs);
  on(mnuEditBowler, overs && bool(w.EditBowler));
  on(mnuMaintainBowler, bool(w.InningsPlayer));
  on(mnuMaintainBatter, bool(w.InningsPlayer));
  on(mnuBrowseBowlingTeam, bool(w.InningsTeam));
  on(mnuBrowseBattingTeam, bool(w.InningsTeam));
  on(mnuBowlerWagonWheel, bool(w.BowlerWagonWheel));
  on(mnuBatterWagonWheel, bool(w.BatterWagonWheel));
  on(mnuBowlingStatistics, bool(w.BowlingStatistics));
  on(mnuBattingStatistics, bool(w.BattingStatistics));
  on(mnuMaintainBatsmanTime, bool(w.BatsmanTime));

  on(mnuImportMatch, bool(w.ImportMatch));
  on(mnuExportMatch, bool(w.ExportMatch));
  on(mnuBestPerformance, bool(w.PerformanceAnalysis));
  mnuScoresPopup();
}

// ---- Layout values ------------------------------------------------------------------------
int TfrmMain::treeWidth() const { return splMain->sizes().value(0); }
int TfrmMain::oversWidth() const { return splMain->sizes().value(1); }
int TfrmMain::bowlersHeight() const { return splCard->sizes().value(1); }

// Changes one pane of a splitter that has been laid out (the window is being shown); the pane
// `taker` gives or takes the difference.
static void setPaneSize(QSplitter* splitter, int pane, int size, int taker) {
  QList<int> s = splitter->sizes();
  int total = 0;
  for (int v : s) total += v;
  s[pane] = qMax(0, size);
  int others = 0;
  for (int i = 0; i < s.size(); ++i)
    if (i != taker) others += s[i];
  s[taker] = qMax(1, total - others);
  splitter->setSizes(s);
}

void TfrmMain::setTreeWidth(int w) { setPaneSize(splMain, 0, w, 2); }
void TfrmMain::setOversWidth(int w) {
  setPaneSize(splMain, 1, w, 2);
  keptOversWidth_ = oversWidth();
}

int TfrmMain::contentTreeWidth() {
  const int chrome = 2 * TV->frameWidth() + TV->verticalScrollBar()->sizeHint().width();
  TV->resizeColumnToContents(0);
  const int captions = TV->columnWidth(0);
  // A match caption ("Home V Opposition At ...") sits six levels down, its innings one further.
  const int matchCaption = 6 * TV->indentation() + TV->iconSize().width() + 8 + TV->fontMetrics().averageCharWidth() * 28;
  return std::max({int(TLayoutValues::DesignedTreeWidth), captions + chrome, matchCaption + chrome});
}

int TfrmMain::contentOversWidth() const {
  int columns = 0;
  for (int c = 0; c < grdOvers->ColCount(); ++c) columns += grdOvers->ColWidths(c);
  return std::max(int(TLayoutValues::DesignedOversWidth),
                  columns + 2 * grdOvers->frameWidth() + grdOvers->verticalScrollBar()->sizeHint().width());
}

void TfrmMain::keepOversWidth(int index) {
  QList<int> s = splMain->sizes();
  if (s.size() != 3) return;
  if (index != 1) {
    keptOversWidth_ = s[1];
    return;
  }
  const int total = s[0] + s[1] + s[2];
  const int cardLeast = std::max(24, splMain->widget(2)->minimumSizeHint().width());
  int card = total - s[0] - keptOversWidth_;
  int overs = keptOversWidth_;
  if (card < cardLeast) {
    // The card is as narrow as it goes: the overs table gives way after it.
    card = cardLeast;
    overs = std::max(grdOvers->minimumWidth(), total - s[0] - card);
  }
  splMain->setSizes({s[0], overs, card});
}
void TfrmMain::setBowlersHeight(int h) { setPaneSize(splCard, 1, h, 0); }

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

// ---- Navigator ------------------------------------------------------------------------------
// The user setting that remembers the innings last on show.
const QString TfrmMain::kLastInnings = QStringLiteral("LastInnings");

int TfrmMain::SelectedLevel() const {
  return tvObject_ ? TTVObject::LevelOf(tvObject_->Selected()) : -1;
}

int TfrmMain::SelectedKey() const { return tvObject_ ? TTVObject::KeyOf(tvObject_->Selected()) : 0; }

void TfrmMain::TVChange(QTreeWidgetItem* node) {
  // The pop-up's items follow the selection (its shortcuts and tests reach them unopened).
  mnuScoresPopup();
  if (!display_) return;
  // Whatever was on show goes; only an innings brings a card back. The scorer's hold goes with
  // the innings.
  display_->Clear();
  if (heldInnings_ && (TTVObject::LevelOf(node) != nlInnings || TTVObject::KeyOf(node) != heldInnings_))
    ReleaseHeldInnings();
  if (TTVObject::LevelOf(node) == nlInnings) {
    tvObject_->SetStateImage(node, 1);
    const int key = TTVObject::KeyOf(node);
    if (Settings::read(Hive::User, kLastInnings) != QString::number(key))
      Settings::write(Hive::User, kLastInnings, QString::number(key));
    if (display_->LayoutForInnings(key)) display_->Refresh(key, 0);
  }
}

void TfrmMain::mnuScoresPopup() {
  const int level = SelectedLevel();
  const bool db = dfmCricket_ && tvObject_;
  mnuBestPerformance->setVisible(level == nlGrade);
  mnuImportMatch->setVisible(level == nlMatch);
  mnuExportMatch->setVisible(level == nlMatch);
  const bool row = level >= 0 && !IsGroupLevel(level);
  // New is always offered where its window exists; the match and innings windows come with
  // their own parts of the program.
  const bool window = level <= nlGrade || (level <= nlMatch ? bool(windows.Match) : bool(windows.Innings));
  mnuNew->setEnabled(db && window);
  mnuEdit->setEnabled(db && row && window);
  mnuDelete->setEnabled(db && row);
}

void TfrmMain::ReloadLevel(QTreeWidgetItem* from, int rowLevel) {
  QTreeWidgetItem* above = rowLevel > 0 ? TTVObject::RowAbove(from, rowLevel) : nullptr;
  if (above)
    tvObject_->LoadChildren(above);
  else
    tvObject_->LoadSeasons();
}

void TfrmMain::NewOrEdit(bool edit) {
  if (!tvObject_) return;
  QTreeWidgetItem* node = tvObject_->Selected();
  const int level = TTVObject::LevelOf(node);
  if (level < 0) return;
  const bool row = !IsGroupLevel(level);
  const int key = edit && row ? TTVObject::KeyOf(node) : 0;
  if (edit && !row) return;
  // The row above a group node is its parent; above a row, its grandparent.
  const int parentLevel = (level / 2) * 2 - 1;
  QTreeWidgetItem* parentRow = parentLevel > 0 ? TTVObject::RowAbove(node, parentLevel) : nullptr;
  const int parentKey = TTVObject::KeyOf(parentRow);

  switch (level) {
    case nlSeasons:
    case nlSeason: {
      TfrmMaintainSeason w(dfmCricket_->qrySeason, prompter_, this);
      if (w.Open(key)) w.exec();
      tvObject_->LoadSeasons();
      break;
    }
    case nlGrades:
    case nlGrade: {
      TfrmMaintainGrade w(dfmCricket_->qryGrade, prompter_, this);
      if (w.Open(key, parentKey)) w.exec();
      ReloadLevel(node, nlSeason);
      break;
    }
    case nlMatches:
    case nlMatch: {
      if (!windows.Match) return;
      const std::vector<int> before = InningsBelow(*dfmCricket_, nlGrade, parentKey);
      windows.Match(key, parentKey);
      ReloadLevel(node, nlGrade);
      // A first innings made from the match window is put on show.
      for (int i : InningsBelow(*dfmCricket_, nlGrade, parentKey))
        if (std::find(before.begin(), before.end(), i) == before.end())
          if (const auto path = InningsPathOf(*dfmCricket_, i)) tvObject_->OpenInnings(path->season, path->grade, path->match, i);
      break;
    }
    default: {
      if (!windows.Innings || (key && !HoldInnings(key))) return;
      const std::vector<int> before = InningsBelow(*dfmCricket_, nlMatch, parentKey);
      windows.Innings(key, parentKey);
      ReloadLevel(node, nlMatch);
      // The innings edited, or the one just created, stays on show.
      int show = key;
      for (int i : InningsBelow(*dfmCricket_, nlMatch, parentKey))
        if (std::find(before.begin(), before.end(), i) == before.end()) show = i;
      if (QTreeWidgetItem* innings = show ? tvObject_->Find(nlInnings, show) : nullptr) tvObject_->Select(innings);
      break;
    }
  }
}

void TfrmMain::mnuNewClick() { NewOrEdit(false); }

void TfrmMain::mnuEditClick() { NewOrEdit(true); }

void TfrmMain::mnuDeleteClick() {
  if (!tvObject_) return;
  QTreeWidgetItem* node = tvObject_->Selected();
  const int level = TTVObject::LevelOf(node);
  const TDeleteRule* rule = DeleteRuleOf(level);
  if (!rule) return;
  // Every innings the delete takes with it, held for its length: none scored elsewhere goes.
  const int key = TTVObject::KeyOf(node);
  std::vector<int> held;
  auto release = [&] {
    for (int i : held) dfmCricket_->holds.Release(i);
  };
  for (int i : InningsBelow(*dfmCricket_, level, key)) {
    if (!dfmCricket_->holds.Take(i)) {
      release();
      prompter_.information(TInningsHolds::kHeldElsewhere);
      return;
    }
    held.push_back(i);
  }
  bool deleted = false;
  try {
    // A failure has been reported and rolled back; the tree stays as it is.
    deleted = prompter_.question(rule->question) && DeleteNodeRow(*dfmCricket_, level, key);
  } catch (...) {
    release();
    throw;
  }
  release();
  if (!deleted) return;
  if (std::find(held.begin(), held.end(), heldInnings_) != held.end()) ReleaseHeldInnings();
  ReloadLevel(node, level - 2);
}

void TfrmMain::mnuBestPerformanceClick() {
  if (SelectedLevel() != nlGrade) {
    prompter_.information(kSelectGrade);
    return;
  }
  if (windows.PerformanceAnalysis) windows.PerformanceAnalysis(SelectedKey());
}

void TfrmMain::mnuImportMatchClick() { mnuImportClick(); }

void TfrmMain::mnuExportMatchClick() { mnuExportClick(); }

// ---- What the commands see ------------------------------------------------------------------
TCommandState TfrmMain::CommandState(bool bowling) const {
  TCommandState s;
  if (!display_) return s;
  s.inningsSelected = InningsSelected();
  s.rfInnings = SelectedKey();
  s.detailsOpen = display_->DetailsOpen();
  s.summary = display_->Summary();
  s.inningsState = display_->InningsState();
  const TScorecardDisplay::TCell cell = display_->CurrentCell(bowling);
  s.row = cell.row;
  s.col = cell.col;
  s.listCount = bowling ? display_->BowlingCount() : display_->BattingCount();
  s.bowlerOvers = bowling ? display_->BowlerOverCount(s.row) : 0;
  return s;
}

TMatchDetails TfrmMain::MatchDetails() const {
  if (!display_ || !dfmCricket_) return {};
  QTreeWidgetItem* node = tvObject_ ? tvObject_->Selected() : nullptr;
  auto caption = [](QTreeWidgetItem* n) { return n ? TTVObject::ItemOf(n)->caption : QString(); };
  return FillMatchDetails(display_->Model(), dfmCricket_->qryMatchDetails, caption(node),
                          caption(TTVObject::RowAbove(node, nlSeason)), caption(TTVObject::RowAbove(node, nlGrade)));
}

void TfrmMain::RefreshInnings(int writeBack, bool layout) {
  if (!display_ || !InningsSelected()) return;
  const int key = SelectedKey();
  if (layout && !display_->LayoutForInnings(key)) return;
  display_->Refresh(key, writeBack);
}

// ---- Bowling analysis -----------------------------------------------------------------------
void TfrmMain::mnuNewOverClick() {
  if (!display_) return;
  OpenOver(true);
}

void TfrmMain::mnuOpenOverClick() { OpenOver(false); }

void TfrmMain::grdBowlersDblClick() {
  if (mnuOpenOver->isEnabled()) OpenOver(false);
}

void TfrmMain::OpenOver(bool newOver) {
  TCommandState s = CommandState(true);
  // New Over: beyond any bowler's last over, whichever column is highlighted.
  if (newOver) s.col = kNewOverColumn;
  const TGuardResult r = CheckCommand(TCommand::OpenOver, s, prompter_);
  if (r != TGuardResult::Stop && !HoldInnings(s.rfInnings)) return;
  if (r == TGuardResult::SummaryEntry) {
    if (!SummaryTeamsReady(*dfmCricket_, s.rfInnings, prompter_) || !windows.SummaryInnings) return;
    windows.SummaryInnings(s.rfInnings, dfmCricket_->qryMatchDetails.field(QStringLiteral("rfCalendar")).asInt());
    RefreshInnings(0);
    return;
  }
  if (r != TGuardResult::Proceed) return;
  const int bowler = display_->BowlerKey(s.row);
  const QString overText = display_->BowlerOverText(s.row);
  int rfOver = 0;
  if (StartsNewOver(s.col, s.bowlerOvers)) {
    if (!CheckConsecutiveBowler(*dfmCricket_, s.rfInnings, bowler, prompter_)) return;
  } else {
    rfOver = display_->BowlerOverKey(s.row, s.col);
  }
  if (!windows.BallEntry) return;
  inningsAdded_ = false;
  windows.BallEntry(s.rfInnings, rfOver, overText, bowler);
  if (inningsAdded_ && tvObject_) {
    inningsAdded_ = false;
    // Re-read the match's innings and come back to the one being scored, or go on to the one
    // started after it.
    ReloadLevel(tvObject_->Selected(), nlMatch);
    const int next = std::exchange(startedInnings_, 0);
    if (QTreeWidgetItem* scored = tvObject_->Find(nlInnings, next ? next : s.rfInnings)) tvObject_->Select(scored);
  }
  RefreshInnings(0);
}

void TfrmMain::mnuDeleteOverClick() {
  const TCommandState s = CommandState(true);
  if (CheckCommand(TCommand::DeleteOver, s, prompter_) != TGuardResult::Proceed || !HoldInnings(s.rfInnings)) return;
  if (!DeleteOver(*dfmCricket_, s.rfInnings, display_->BowlerOverKey(s.row, s.col), prompter_)) return;
  display_->Engine().ResetBatsmenTimes();
  display_->Refresh(s.rfInnings, 1);
}

void TfrmMain::mnuEditBowlerClick() {
  const TCommandState s = CommandState(true);
  if (CheckCommand(TCommand::EditBowler, s, prompter_) != TGuardResult::Proceed || !windows.EditBowler ||
      !HoldInnings(s.rfInnings))
    return;
  windows.EditBowler(s.rfInnings, display_->BowlerOverKey(s.row, s.col), display_->BowlerKey(s.row));
  RefreshInnings(0);
}

void TfrmMain::reopenIfOpen(Query& q) {
  if (!q.isOpen()) return;
  q.close();
  q.open();
}

void TfrmMain::mnuMaintainBowlerClick() {
  const TCommandState s = CommandState(true);
  if (CheckCommand(TCommand::MaintainBowler, s, prompter_) != TGuardResult::Proceed || !windows.InningsPlayer ||
      !HoldInnings(s.rfInnings))
    return;
  windows.InningsPlayer(display_->BowlerKey(s.row));
  // The names may have changed: the bowlers afresh, then the card with them.
  Query& q = dfmCricket_->qryBowlers;
  q.close();
  q.setParam(QStringLiteral("rfInnings"), Value(s.rfInnings));
  q.open();
  RefreshInnings(0);
}

void TfrmMain::mnuBrowseBowlingTeamClick() {
  const TCommandState s = CommandState(true);
  if (CheckCommand(TCommand::BrowseBowlingTeam, s, prompter_) != TGuardResult::Proceed || !windows.InningsTeam ||
      !HoldInnings(s.rfInnings))
    return;
  const Query& md = dfmCricket_->qryMatchDetails;
  windows.InningsTeam(md.field(QStringLiteral("rfInnings")).asInt(), md.field(QStringLiteral("rfTeam_Bowling")).asInt(), false);
  RefreshInnings(0, true);
}

void TfrmMain::mnuBowlerWagonWheelClick() {
  const TCommandState s = CommandState(true);
  if (CheckCommand(TCommand::BowlerWagonWheel, s, prompter_) != TGuardResult::Proceed || !windows.BowlerWagonWheel)
    return;
  windows.BowlerWagonWheel(s.rfInnings, display_->BowlerKey(s.row), display_->BowlerOverText(s.row),
                           MatchDetails().ForCharts(), PlayerNameOf(display_->BowlerCaption(s.row)));
}

void TfrmMain::mnuBowlingStatisticsClick() {
  const TCommandState s = CommandState(true);
  if (CheckCommand(TCommand::BowlingStatistics, s, prompter_) != TGuardResult::Proceed || !windows.BowlingStatistics)
    return;
  const TPlayerMatches pm = PlayerMatches(*dfmCricket_, display_->BowlerKey(s.row), false);
  setEnabled(false);
  try {
    windows.BowlingStatistics(pm.rfPlayer, pm.playerName, pm.matches);
  } catch (...) {
    setEnabled(true);
    throw;
  }
  setEnabled(true);
}

void TfrmMain::mnuCollapseBowlerClick() {
  if (display_) display_->SetBowlerCollapsed(mnuCollapseBowler->isChecked());
  UpdateCommands();
}

// ---- Batting card ---------------------------------------------------------------------------
void TfrmMain::mnuMaintainBatterClick() {
  const TCommandState s = CommandState(false);
  if (CheckCommand(TCommand::MaintainBatter, s, prompter_) != TGuardResult::Proceed || !windows.InningsPlayer ||
      !HoldInnings(s.rfInnings))
    return;
  windows.InningsPlayer(display_->BatterKey(s.row));
  reopenIfOpen(dfmCricket_->qryBatters);
  RefreshInnings(0);
}

void TfrmMain::mnuMaintainBatsmanTimeClick() {
  const TCommandState s = CommandState(false);
  if (CheckCommand(TCommand::BatsmanTime, s, prompter_) != TGuardResult::Proceed || !windows.BatsmanTime ||
      !HoldInnings(s.rfInnings))
    return;
  windows.BatsmanTime(display_->BatterKey(s.row));
  RefreshInnings(0, true);
}

void TfrmMain::mnuBrowseBattingTeamClick() {
  const TCommandState s = CommandState(false);
  if (CheckCommand(TCommand::BrowseBattingTeam, s, prompter_) != TGuardResult::Proceed || !windows.InningsTeam ||
      !HoldInnings(s.rfInnings))
    return;
  const Query& md = dfmCricket_->qryMatchDetails;
  windows.InningsTeam(md.field(QStringLiteral("rfInnings")).asInt(), md.field(QStringLiteral("rfTeam_Batting")).asInt(), true);
  RefreshInnings(0, true);
}

void TfrmMain::mnuBatterWagonWheelClick() {
  const TCommandState s = CommandState(false);
  if (CheckCommand(TCommand::BatterWagonWheel, s, prompter_) != TGuardResult::Proceed || !windows.BatterWagonWheel)
    return;
  windows.BatterWagonWheel(s.rfInnings, display_->BatterKey(s.row), MatchDetails().ForCharts(),
                           PlayerNameOf(display_->BatterCaption(s.row)));
}

void TfrmMain::grdBatsmenDblClick() {
  if (mnuBatterWagonWheel->isEnabled()) mnuBatterWagonWheelClick();
}

void TfrmMain::mnuBattingStatisticsClick() {
  const TCommandState s = CommandState(false);
  if (CheckCommand(TCommand::BattingStatistics, s, prompter_) != TGuardResult::Proceed || !windows.BattingStatistics)
    return;
  const TPlayerMatches pm = PlayerMatches(*dfmCricket_, display_->BatterKey(s.row), true);
  setEnabled(false);
  try {
    windows.BattingStatistics(pm.rfPlayer, pm.playerName, pm.matches);
  } catch (...) {
    setEnabled(true);
    throw;
  }
  setEnabled(true);
}

void TfrmMain::mnuCollapseBatterClick() {
  if (display_) display_->SetBatterCollapsed(mnuCollapseBatter->isChecked());
}

// ---- Overs table and reports ----------------------------------------------------------------
void TfrmMain::grdOversDblClick() {
  if (mnuOversChart->isEnabled()) mnuOversChartClick();
}

void TfrmMain::mnuOversChartClick() {
  const TCommandState s = CommandState(false);
  if (CheckCommand(TCommand::OversChart, s, prompter_) != TGuardResult::Proceed || !windows.OversChart) return;
  windows.OversChart(MatchDetails().ForCharts(), s.rfInnings);
}

void TfrmMain::mnuScoreCardClick() {
  const TCommandState s = CommandState(false);
  if (CheckCommand(TCommand::ScoreCard, s, prompter_) != TGuardResult::Proceed || !windows.ScoreCard) return;
  const TMatchDetails details = MatchDetails();
  // Disabled while the preview is up, and enabled again however it ends.
  setEnabled(false);
  try {
    windows.ScoreCard(details);
  } catch (...) {
    setEnabled(true);
    throw;
  }
  setEnabled(true);
}

void TfrmMain::mnuPerformanceAnalysisClick() {
  if (windows.PerformanceAnalysis) windows.PerformanceAnalysis(0);
}

void TfrmMain::mnuPlayerReportClick() {
  if (windows.PlayerStatistics) windows.PlayerStatistics();
}

// ---- File -----------------------------------------------------------------------------------
void TfrmMain::OfferSamples(const QString& folder) {
  if (!dfmCricket_) return;
  const QStringList files =
      SampleMatchFiles(folder.isEmpty() ? SampleFolders(QCoreApplication::applicationDirPath()) : QStringList{folder});
  if (files.isEmpty()) return;
  try {
    Query matches(dfmCricket_->dbCricket, QStringLiteral("select count(*) from MATCH"));
    matches.open();
    if (matches.fieldByIndex(0).asInt() > 0) return;
  } catch (const DatabaseError&) {
    return;
  }
  if (!prompter_.question(QStringLiteral("This is a new database. Load the %1 sample matches of the 2007 World Cup?").arg(files.size())))
    return;
  TfrmImportCricsheet w(*dfmCricket_, prompter_, this);
  const int loaded = w.ImportFiles(files);
  if (w.Imported() && tvObject_) tvObject_->LoadSeasons();
  prompter_.information(QStringLiteral("%1 sample matches loaded; delete them from the navigator when you no longer need them.").arg(loaded));
}

void TfrmMain::mnuImportCricsheetClick() {
  if (!dfmCricket_) return;
  TfrmImportCricsheet w(*dfmCricket_, prompter_, this);
  w.exec();
  if (w.Imported() && tvObject_) tvObject_->LoadSeasons();
}

void TfrmMain::mnuPrinterSetupClick() {
  // Qt's print dialog is the one that chooses the printer and its properties on Linux; here it
  // only sets the printer up, so its accepting button says OK rather than Print.
  QPrintDialog dialog(&printer(), this);
  dialog.setObjectName(QStringLiteral("dlgPrinterSetup"));
  dialog.setWindowTitle(QStringLiteral("Printer Setup"));
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
  if (auto* box = dialog.findChild<QDialogButtonBox*>())
    if (QPushButton* ok = box->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
  dialog.exec();
}

void TfrmMain::mnuExitClick() { close(); }

// ---- Maintenance ----------------------------------------------------------------------------
template <class W>
void TfrmMain::OpenList() {
  if (!dfmCricket_) return;
  W w(dfmCricket_->dbCricket, prompter_, this);
  w.Open({}, {}, true);
  w.exec();
}

void TfrmMain::mnuClubClick() { OpenList<TfrmBrowseClub>(); }
void TfrmMain::mnuVenueClick() { OpenList<TfrmBrowseVenue>(); }

void TfrmMain::mnuPlayerClick() {
  OpenList<TfrmBrowsePlayer>();
  if (dfmCricket_) reopenIfOpen(dfmCricket_->qryBatters);
}

void TfrmMain::mnuMatchTypeClick() { OpenList<TfrmBrowseMatchType>(); }
void TfrmMain::mnuEventClick() { OpenList<TfrmBrowseEvent>(); }
void TfrmMain::mnuInningsStateClick() { OpenList<TfrmBrowseInningsState>(); }
void TfrmMain::mnuResultClick() { OpenList<TfrmBrowseResult>(); }
void TfrmMain::mnuDismissalClick() { OpenList<TfrmBrowseDismissal>(); }

void TfrmMain::mnuUmpireClick() {
  OpenList<TfrmBrowseUmpire>();
  if (dfmCricket_) reopenIfOpen(dfmCricket_->qryUmpire);
}

void TfrmMain::mnuCalendarClick() { OpenList<TfrmBrowseCalendar>(); }

void TfrmMain::mnuPreferencesClick() {
  if (!dfmCricket_) return;
  {
    TfrmMaintainPreferences w(*dfmCricket_, prompter_, this);
    w.exec();
  }
  PreferencesChanged();
}

void TfrmMain::PreferencesChanged() {
  if (!display_) return;
  display_->LayoutGrids();
  for (QWidget* g : {static_cast<QWidget*>(grdBatsmen), static_cast<QWidget*>(grdWickets), static_cast<QWidget*>(grdBowlers)})
    g->update();
  if (!InningsSelected()) return;
  QCoreApplication::processEvents();
  RefreshInnings(0, true);
}

// ---- Tools ----------------------------------------------------------------------------------
void TfrmMain::mnuBackupClick() {
  if (windows.Backup) windows.Backup();
}

void TfrmMain::mnuRestoreClick() {
  if (!windows.Restore) return;
  // The restore replaces the database file: nothing may hold it open meanwhile.
  if (display_) display_->Clear();
  const QString database = dfmCricket_ ? dfmCricket_->dbCricket.databaseName() : QString();
  CloseDown();
  // Still the program's while the restore window is open: another program that took it meanwhile
  // would make the restore refuse, and the program could not open its database again.
  FileHold kept;
  if (!database.isEmpty() && !isServerDatabase(database)) kept.take(database);
  if (windows.Restore()) {
    prompter_.warning(kRestartAfterRestore);
    close();
    return;
  }
  // Not restored: the program carries on as after start-up.
  kept.release();
  OpenSession();
}

void TfrmMain::mnuExportClick() {
  if (SelectedLevel() != nlMatch) {
    prompter_.information(kSelectMatchToExport);
    return;
  }
  if (windows.ExportMatch) windows.ExportMatch(SelectedKey());
}

void TfrmMain::mnuImportClick() {
  if (!windows.ImportMatch) return;
  windows.ImportMatch();
  if (dfmCricket_) reopenIfOpen(dfmCricket_->qryCalendar);
}

// ---- Help -----------------------------------------------------------------------------------
void TfrmMain::mnuHelpOnScoringClick() {
  if (windows.HelpOnScoring) windows.HelpOnScoring();
}

void TfrmMain::mnuTipOfTheDayClick() { ShowTips(); }

void TfrmMain::mnuHomePageClick() { QDesktopServices::openUrl(QUrl(HomePage)); }

void TfrmMain::mnuAboutClick() {
  TfrmAbout w(this);
  w.exec();
}

}  // namespace th
