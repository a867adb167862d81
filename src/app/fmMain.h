#pragma once
// The main window: the match navigator on the left, the live scorecard's grids beside it, the
// program's commands in the main menu, the tool bar and the pop-up menus, and the program's
// start-up (FormShow) and close (FormClose).
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

#include "widgets/fmExtStringGrid.h"
#include "app/StatusBar.h"
#include "data/Prompter.h"
#include "scoring/InningsEnd.h"
#include "shell/MainCommands.h"
#include "scoring/KeptDelivery.h"
#include "scorecard/MatchDetails.h"

class QAction;
class QLabel;
class QMenu;
class QPrinter;
class QSplitter;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace th {

class TdfmCricket;
class TScorecardDisplay;
class TTVObject;

// Windows that other parts of the program bring. A command whose window is not set here keeps
// its item disabled; its checks still run when its handler is called, so its messages stand.
struct TCommandWindows {
  // Ball entry: innings, over (0 for a new over), the bowler's OVER cell text, the bowler.
  std::function<void(int rfInnings, int rfOver, const QString& overText, int rfBowler)> BallEntry;
  // Summary innings entry: innings and the match's calendar.
  std::function<void(int rfInnings, int rfCalendar)> SummaryInnings;
  std::function<void(int rfInnings, int rfOver, int rfBowler)> EditBowler;
  // The player window of one innings player.
  std::function<void(int rfTeamPlayer)> InningsPlayer;
  std::function<void(int rfTeamPlayer)> BatsmanTime;
  // Innings team: innings, team, batting side, and the last argument 1.
  std::function<void(int rfInnings, int rfTeam, bool batting)> InningsTeam;
  std::function<void(int rfInnings, int rfBatter, const TMatchDetails&, const QString& name)> BatterWagonWheel;
  std::function<void(int rfInnings, int rfBowler, const QString& overText, const TMatchDetails&, const QString& name)>
      BowlerWagonWheel;
  // Player batting statistics (all grades) and bowling statistics: player, name, match list.
  std::function<void(int rfPlayer, const QString& name, const QString& matches)> BattingStatistics;
  std::function<void(int rfPlayer, const QString& name, const QString& matches)> BowlingStatistics;
  // The printed score card of the innings on show (the grids are the main window's).
  std::function<void(const TMatchDetails&)> ScoreCard;
  std::function<void(const TMatchDetails&, int rfInnings)> OversChart;
  // Performance analysis of a grade (0: none chosen).
  std::function<void(int rfGrade)> PerformanceAnalysis;
  std::function<void()> PlayerStatistics;
  std::function<void()> Backup;
  // The restore window; true when it was closed through its OK button.
  std::function<bool()> Restore;
  std::function<void(int rfMatch)> ExportMatch;
  std::function<void()> ImportMatch;
  std::function<void()> HelpOnScoring;
  std::function<void()> TipOfTheDay;
  // Match and innings windows: the row's key (0 for a new one) and the parent's key.
  std::function<void(int rfMatch, int rfGrade)> Match;
  std::function<void(int rfInnings, int rfMatch)> Innings;
  // A new innings of the match, chosen by the innings window's Select button: its key, 0 for none.
  std::function<int(int rfMatch)> NewInnings;
  // The innings window for the innings after a closed one, filled in as proposed: the new
  // innings' key once saved, 0 for none.
  std::function<int(const NextInnings& next)> StartInnings;
};

class TfrmMain : public QMainWindow {
  Q_OBJECT
 public:
  explicit TfrmMain(Prompter& prompter, QWidget* parent = nullptr);
  ~TfrmMain() override;

  // The splash window to close when start-up is done; the main window takes it over.
  void setSplash(QWidget* splash);

  // ---- Controls ----
  QTreeWidget* TV;           // the match navigator
  TExtStringGrid* grdOvers;  // overs table
  TExtStringGrid* grdBatsmen;  // batting card
  QWidget* pnlBowlers;       // fall of wickets and bowling analysis; its height is a layout value
  TExtStringGrid* grdWickets;  // fall-of-wickets strip
  QLabel* lblBowlingAnalysis;
  TExtStringGrid* grdBowlers;  // bowling analysis
  QSplitter* splMain;        // tree | overs table | card and bowling panel
  QSplitter* splCard;        // card above the bowling panel
  QToolBar* tbMain;          // the command buttons
  QToolBar* tbStatus;        // the tool-bar band holding sb
  TStatusBar* sb;            // match texts: Match, Played At, Start/End Date, Duration, Run Rate
  TStatusBar* sbStatus;      // lead or deficit, required rate, projected scores

  // ---- Main menu ----
  QMenu* mnuFile;
  QAction* mnuImportCricsheet;
  QAction* mnuPrinterSetup;
  QAction* mnuLivePublishing;  // the folder the live scorecard pages are written to
  QAction* mnuExit;
  QMenu* mnuMaintenance;
  QAction* mnuClub;
  QAction* mnuVenue;
  QAction* mnuPlayer;
  QAction* mnuMatchType;
  QAction* mnuEvent;
  QAction* mnuInningsState;
  QAction* mnuResult;
  QAction* mnuDismissal;
  QAction* mnuUmpire;
  QAction* mnuCalendar;
  QAction* mnuPreferences;
  QMenu* mnuReports;
  QMenu* mnuReportsGrade;
  QAction* mnuPerformanceAnalysis;
  QMenu* mnuReportsMatch;
  QAction* mnuScoreCard;
  QAction* mnuOversChart;
  QAction* mnuPlayerReport;
  QMenu* mnuTools;
  QAction* mnuBackup;
  QAction* mnuDlsCalculator;
  QAction* mnuRestore;
  QAction* mnuExport;
  QAction* mnuImport;
  QMenu* mnuHelp;
  QAction* mnuHelpOnScoring;
  QAction* mnuTipOfTheDay;
  QAction* mnuHomePage;
  QAction* mnuAbout;

  // ---- Pop-up menus ----
  QMenu* mnuScores;  // the navigator's
  QAction* mnuNew;
  QAction* mnuEdit;
  QAction* mnuDelete;
  QAction* mnuBestPerformance;
  QAction* mnuImportMatch;
  QAction* mnuExportMatch;
  QMenu* mnuBowler;  // the bowling analysis'
  QAction* mnuNewOver;
  QAction* mnuOpenOver;
  QAction* mnuDeleteOver;
  QAction* mnuEditBowler;
  QAction* mnuMaintainBowler;
  QAction* mnuBrowseBowlingTeam;
  QAction* mnuBowlerWagonWheel;
  QAction* mnuBowlingStatistics;
  QAction* mnuCollapseBowler;
  QMenu* mnuBatters;  // the batting card's
  QAction* mnuMaintainBatter;
  QAction* mnuMaintainBatsmanTime;
  QAction* mnuBrowseBattingTeam;
  QAction* mnuBatterWagonWheel;
  QAction* mnuBattingStatistics;
  QAction* mnuCollapseBatter;
  QMenu* mnuOvers;  // the overs table's
  QAction* mnuOversChartPopup;

  // Windows of other parts; call UpdateCommands() after setting one.
  TCommandWindows windows;
  void UpdateCommands();
  // The event log of an innings (MainScoringWindows.cpp): innings, delivery (-1: none), mode (0
  // from the innings window, 1 from ball entry), the match's end date and the default time.
  void InningsEvents(int rfInnings, int rfBall, int mode, TDateTime matchEnd, TDateTime defaultTime);

  // The address the home-page command opens.
  static const QString HomePage;

  // ---- State of the run ----
  TdfmCricket* dfmCricket() const { return dfmCricket_.get(); }
  TTVObject* navigator() const { return tvObject_.get(); }
  TScorecardDisplay* display() const { return display_.get(); }
  // On a new, empty database: offers to load the sample matches found beside the program (or in
  // `folder`), and loads them when the user says yes.
  void OfferSamples(const QString& folder = QString());

  // The printer the set-up command configures and the printed reports use.
  QPrinter& printer();
  // Help file of the program, beside the executable.
  const QString& HelpFile() const { return helpFile_; }
  // True once start-up failed and the application was told to end.
  bool terminated() const { return terminated_; }

  // How often a copy on a shared server looks for balls saved by another workstation (ms).
  static constexpr int kFollowInterval = 700;

  // The layout values as the window shows them.
  int treeWidth() const;
  int bowlersHeight() const;
  int oversWidth() const;

  // The selected navigator node's level and key (-1 and 0 with none); an innings is selected
  // when the level is 7.
  int SelectedLevel() const;
  int SelectedKey() const;
  bool InningsSelected() const { return SelectedLevel() == nlInnings; }
  // The user setting holding the key of the innings last selected; reopened at start-up.
  static const QString kLastInnings;
  // The screen area the ball window docks in: beside the card, over the navigator and the overs
  // list, from the top of the window down.
  QRect BallDockArea() const;
  // What a command on the card sees: the selection, the innings' flags and the remembered cell,
  // with the row counted against the bowling or the batting list.
  TCommandState CommandState(bool bowling) const;
  // The record of texts of the innings on show.
  TMatchDetails MatchDetails() const;

  // After a lost connection: attaches again, leaving every window and what it shows as it is.
  void Reconnect();
  // The program ends on a signal, whatever window is open: what was not committed is rolled
  // back (nothing half-saved is kept), then the close of Exit (disconnect, the layout).
  void EndOnSignal();
  // A ball being entered when the last run ended on a signal: asks whether to open its over
  // again with it (nothing is saved until the scorer applies it); No discards it.
  void OfferKeptDelivery();
  // Holds the innings for an edit about to start (see TInningsHolds) and keeps it while the
  // innings stays selected, so the scorer keeps it from over to over; false, after the message,
  // when another workstation holds it.
  bool HoldInnings(int rfInnings);
  // The innings this copy keeps for its scorer; 0 for none.
  int HeldInnings() const { return heldInnings_; }
  // The second line of a start-up error: the database path and the settings file naming it.
  static QString DatabaseSettingText();

 public slots:
  void FormShow();
  void FormClose();

  // Navigator
  void TVChange(QTreeWidgetItem* node);
  void mnuScoresPopup();
  void mnuNewClick();
  void mnuEditClick();
  void mnuDeleteClick();
  void mnuBestPerformanceClick();
  void mnuImportMatchClick();
  void mnuExportMatchClick();

  // Main menu
  void mnuImportCricsheetClick();
  void mnuPrinterSetupClick();
  void mnuLivePublishingClick();
  void mnuExitClick();
  void mnuClubClick();
  void mnuVenueClick();
  void mnuPlayerClick();
  void mnuMatchTypeClick();
  void mnuEventClick();
  void mnuInningsStateClick();
  void mnuResultClick();
  void mnuDismissalClick();
  void mnuUmpireClick();
  void mnuCalendarClick();
  void mnuPreferencesClick();
  void mnuPerformanceAnalysisClick();
  void mnuScoreCardClick();
  void mnuOversChartClick();
  void mnuPlayerReportClick();
  void mnuBackupClick();
  void mnuDlsCalculatorClick();
  void mnuRestoreClick();
  void mnuExportClick();
  void mnuImportClick();
  void mnuHelpOnScoringClick();
  void mnuTipOfTheDayClick();
  void mnuHomePageClick();
  void mnuAboutClick();

  // Bowling analysis
  void mnuNewOverClick();
  void mnuOpenOverClick();
  void mnuDeleteOverClick();
  void mnuEditBowlerClick();
  void mnuMaintainBowlerClick();
  void mnuBrowseBowlingTeamClick();
  void mnuBowlerWagonWheelClick();
  void mnuBowlingStatisticsClick();
  void mnuCollapseBowlerClick();
  void grdBowlersDblClick();
  // Batting card
  void mnuMaintainBatterClick();
  void mnuMaintainBatsmanTimeClick();
  void mnuBrowseBattingTeamClick();
  void mnuBatterWagonWheelClick();
  void mnuBattingStatisticsClick();
  void mnuCollapseBatterClick();
  void grdBatsmenDblClick();
  // Overs table
  void grdOversDblClick();

  // After the preferences changed: the start-up layout again, and the innings on show afresh.
  void PreferencesChanged();

 protected:
  void showEvent(QShowEvent* e) override;
  // The export and import windows, handed to `windows`.
  void WireInterchange();
  void closeEvent(QCloseEvent* e) override;

 private slots:
  // The deferred start-up message, handled after all pending painting.
  void StartupMessage();

 private:
  void buildControls();
  // The ball-by-ball scoring windows (MainScoringWindows.cpp).
  void InstallScoringWindows();
  void buildMenus();
  void buildToolBar();
  void setTreeWidth(int w);
  void setBowlersHeight(int h);
  void setOversWidth(int w);
  // First-run widths that show what the panes hold: the navigator's captions (with room for a
  // match caption six levels down) and every column of the overs table; the designed widths
  // are the least.
  int contentTreeWidth();
  int contentOversWidth() const;
  // A drag of the handle between the navigator and the overs table moves the card's edge
  // instead: the card gives way first and the overs table keeps its width.
  void keepOversWidth(int index);
  // Start-up from the connection to the grids' layout; also the reconnect after a restore that
  // was not carried out. False when the connection failed (the application is ending).
  bool OpenSession();
  // Close steps that a database restore also needs: disconnect and free, free the navigator and
  // the engine's lists, save the layout.
  void CloseDown();
  void Terminate();
  void closeSplash();

  // New and Edit share this handler.
  void NewOrEdit(bool edit);
  // Re-reads what the selection shows: the seasons, or the children of the row of that level
  // above the selected node (the seasons when there is none).
  void ReloadLevel(QTreeWidgetItem* from, int rowLevel);
  // Over commands: Open Over on the highlighted over cell, New Over for the highlighted bowler.
  void OpenOver(bool newOver);
  // Lays out and refreshes the innings on show after a window changed its rows.
  void RefreshInnings(int writeBack, bool layout = false);
  // A maintenance list window, opened for maintenance only.
  template <class W>
  void OpenList();
  void reopenIfOpen(Query& q);

  // Steps whose work lands with later parts of the program.
  // False when the upgrade failed; its message has been shown and the application told to end.
  bool UpgradeDatabase();
  void CreateScorecardLists();
  void FreeScorecardLists();
  void CreateNavigator();
  void FreeNavigator();
  void LayoutGrids();
  void ShowTips();
  // Writes the card's live page when a publishing folder is set (user setting PublishFolder).
  void PublishCard(const ScorecardModel& card);
  // On a shared server: refreshes the card on show when another workstation changed its innings.
  void FollowInnings();

  Prompter& prompter_;
  bool inningsAdded_ = false;  // by a window of ball entry; the match's branch is re-read after it
  int startedInnings_ = 0;     // the innings started after ball entry closed one; selected then
  // Closes the innings as the ball window's Close Innings chose and starts the next one.
  void FinishInnings(int rfInnings, int rfInningsState, bool startNext, const MatchRules& rules);
  std::optional<KeptDelivery> resume_;  // handed to the next ball window opened
  std::unique_ptr<TdfmCricket> dfmCricket_;
  std::unique_ptr<TScorecardDisplay> display_;
  std::unique_ptr<TTVObject> tvObject_;
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<class TLivePublisher> publisher_;
  std::unique_ptr<class TInningsWatch> watch_;
  class QTimer* followTimer_ = nullptr;
  int watchedInnings_ = 0;
  QString watchedStamp_;
  int heldInnings_ = 0;
  void ReleaseHeldInnings();
  QPointer<QWidget> splash_;
  QString helpFile_;
  bool shown_ = false;
  bool started_ = false;  // start-up got as far as restoring the layout
  int keptOversWidth_ = 0;
  bool closed_ = false;
  bool terminated_ = false;
};

}  // namespace th
