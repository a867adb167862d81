#pragma once
// The main window: the match navigator on the left, the live scorecard's grids beside it, and
// the program's start-up (FormShow) and close (FormClose).
#include <QMainWindow>
#include <QPointer>
#include <memory>

#include "app/ExtStringGrid.h"
#include "app/StatusBar.h"
#include "data/Prompter.h"

class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QToolBar;
class QTreeWidget;

namespace th {

class TdfmCricket;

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
  QToolBar* tbStatus;        // the tool-bar band holding sb
  TStatusBar* sb;            // match texts: Match, Played At, Start/End Date, Duration, Run Rate
  TStatusBar* sbStatus;      // lead or deficit, required rate, projected scores

  // Pop-up menus of the bowling analysis and the batting card.
  QMenu* mnuBowler;
  QMenu* mnuBatters;
  QAction* mnuCollapseBowler;
  QAction* mnuCollapseBatter;

  // ---- State of the run ----
  TdfmCricket* dfmCricket() const { return dfmCricket_.get(); }
  // Help file of the program, beside the executable.
  const QString& HelpFile() const { return helpFile_; }
  // True once start-up failed and the application was told to end.
  bool terminated() const { return terminated_; }

  // The layout values as the window shows them.
  int treeWidth() const;
  int bowlersHeight() const;
  int oversWidth() const;

 public slots:
  void FormShow();
  void FormClose();
  void mnuCollapseBowlerClick();
  void mnuCollapseBatterClick();

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private slots:
  // The deferred start-up message, handled after all pending painting.
  void StartupMessage();

 private:
  void buildControls();
  void setTreeWidth(int w);
  void setBowlersHeight(int h);
  void setOversWidth(int w);
  void ApplyBatterCollapse();
  void ApplyBowlerCollapse();
  // Close steps that a database restore also needs: disconnect and free, free the navigator and
  // the engine's lists, save the layout.
  void CloseDown();
  void Terminate();
  void closeSplash();

  // Steps whose work lands with later parts of the program.
  void UpgradeDatabase();
  void CreateScorecardLists();
  void FreeScorecardLists();
  void CreateNavigator();
  void FreeNavigator();
  void LayoutGrids();
  void ShowTips();

  Prompter& prompter_;
  std::unique_ptr<TdfmCricket> dfmCricket_;
  QPointer<QWidget> splash_;
  QString helpFile_;
  bool shown_ = false;
  bool started_ = false;  // start-up got as far as restoring the layout
  bool closed_ = false;
  bool terminated_ = false;
};

}  // namespace th
