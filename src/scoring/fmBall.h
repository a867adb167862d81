#pragma once
// "Over N from <end> - <bowler> (<figures>)": the ball-entry window. The scorer records the
// deliveries of one over as they are bowled, corrects, reorders and deletes them, and opens the
// team-penalty and event windows for one of them. Every rule is TBallEntry's; this window binds
// its controls to the current row of qryBall.
#include <QDialog>
#include <optional>
#include <QPoint>
#include <functional>
#include <memory>

#include "data/Prompter.h"
#include "scoring/BallEntry.h"
#include "scoring/InningsEnd.h"

class QCheckBox;
class QKeyEvent;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

class QBoxLayout;

namespace th {

class TdfmCricket;
class TBallKeys;

// The field picture: a click gives the shot's angle and power; the shot is drawn on it.
class TFieldPicture : public QWidget {
  Q_OBJECT
 public:
  explicit TFieldPicture(QWidget* parent = nullptr);
  void setShot(int angle, int power, const QString& stance);
  QSize sizeHint() const override;
  double dpi() const;
 signals:
  void clicked(int x, int y);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  int angle_ = 0;
  int power_ = 0;
  QString stance_;
};

class TfrmBall : public QDialog {
  Q_OBJECT
 public:
  TfrmBall(TdfmCricket& dm, Prompter& prompter, QWidget* parent = nullptr);
  ~TfrmBall() override;

  // innings, over (0 for a new over of the bowler), the bowler's figure text, the bowler.
  void Open(int rfInnings, int rfOver, const QString& figureText, int rfBowler);
  TBallEntry& entry() { return entry_; }
  // Set before the window shows: the entries kept from a run that ended on a signal are put back
  // into its first delivery (or into the delivery they corrected), not applied.
  void Resume(const KeptDelivery& kept) { resume_ = kept; }

  // Set by the caller before Open: the main card's rebuild and its reset of batsmen's times, and
  // the windows of a delivery's team penalty and timed note (empty: their buttons stay disabled).
  std::function<void(int writeBack)> RefreshCard;
  std::function<void()> ResetTimes;
  std::function<void(int rfInnings, int rfBall)> TeamPenalty;
  std::function<void(int rfInnings, int rfBall, TDateTime matchEnd, TDateTime ballTime)> Event;
  // The bowler's overs figure for the caption of the next over he is to bowl (empty: none).
  std::function<QString(int rfBowler)> BowlerFigures;

  // ---- Controls ----
  QComboBox* cboBatsman;
  QComboBox* cboNonStriker;
  QComboBox* cboBowler;
  QComboBox* cboFielder;
  QComboBox* cboDismissal;
  QCheckBox* chkStrikerOut;
  QCheckBox* chkNonStrikerOut;
  QSpinBox* txRuns;
  QSpinBox* txByes;
  QSpinBox* txLegByes;
  QSpinBox* txAngle;
  QSpinBox* txPower;
  QCheckBox* chkNoBall;
  QCheckBox* chkWide;
  QCheckBox* chkPenalty;
  QCheckBox* chkFreeHit;
  QCheckBox* chk4;
  QCheckBox* chk6;
  QPushButton* btn0;
  QPushButton* btn1;
  QPushButton* btn2;
  QPushButton* btn3;
  QPushButton* btnSave;
  QPushButton* btnClose;
  QPushButton* btnNew;
  QPushButton* btnEdit;
  QPushButton* btnUndo;
  QPushButton* btnDelete;
  QPushButton* btnInningsEvent;
  QPushButton* btnEvent;
  QPushButton* btnUp;
  QPushButton* btnDown;
  QPushButton* btnSwap;
  QPushButton* btnChangeBowler;
  QPushButton* btnNextOver;
  QPushButton* btnUndoLast;
  TFieldPicture* ww;
  QLabel* lblStance;
  QTableWidget* grdBall;
  // The band across the top: a milestone reached, shown until the next ball is saved. It takes
  // no focus, so a scorer typing on is never interrupted.
  QLabel* lblMilestone;
  // The card's warning after the last ball, as a band of its own.
  QLabel* lblCardNotice;
  // "A legitimate Over has been bowled - Please start a new Over", with the keys that go on from
  // it (Next Over, Close); shown until the next ball or the over is closed, never taking a key.
  QLabel* lblOverBowled;
  QLabel* lblOverKeys;

  // The end of the innings: the band that says so, and the command that closes it (Ctrl+Enter,
  // also to declare).
  QLabel* lblInningsEnd;
  QPushButton* btnCloseInnings;
  // What Close Innings chose; the main window carries it out once this window has closed.
  struct InningsClosing {
    int rfInningsState = 0;
    bool startNext = false;
  };
  const std::optional<InningsClosing>& InningsClose() const { return inningsClose_; }

  // The congratulation of a milestone reached on the ball just saved.
  void ShowMilestone(const QString& message);
  // A warning of the card after the ball just saved (an over limit passed): in the band too,
  // until the next ball.
  void ShowCardNotice(const QString& message);
  // The window is on its way out (its band will not be seen again).
  bool Closing() const { return closed_; }

  // The window's position for the next opening in this run when the scorer moved it; null while
  // it is docked.
  static std::optional<QPoint> RememberedPosition();
  // Set by the caller: the screen area beside the card (over the navigator and the overs list)
  // where the window docks, laid out to fit it; an empty rectangle: none, the window is centred.
  std::function<QRect()> DockArea;
  bool Docked() const { return docked_; }

 public slots:
  void FormShow();
  void btnSaveClick();
  void btnCloseClick();
  void btnNewClick();
  void btnEditClick();
  void btnUndoClick();
  void btnDeleteClick();
  void btnUpClick();
  void btnDownClick();
  void btnSwapClick();
  void btnChangeBowlerClick();
  void btnInningsEventClick();
  void btnEventClick();
  void btnCloseInningsClick();
  // Once the over is complete: the next over with a bowler who may bowl it, in this window.
  void btnNextOverClick();
  // Undo Last Ball: deletes the over's last ball after the question, then the next is entered.
  void btnUndoLastClick();
  void grdBallDblClick();
  void wwClick(int x, int y);
  void reject() override;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void buildControls();
  void connectControls();
  // The bands above the entry controls and the scorer's quick keys (fmBallFlow.cpp).
  void buildFlowControls();
  friend class TBallKeys;
  // A letter typed into Runs, Byes or Leg Byes: true when it was one of the quick keys.
  bool quickKey(QWidget* box, int key);
  // Type-ahead into the dismissal and fielder lists, and Enter there; true when taken.
  bool listKey(QComboBox* list, QKeyEvent* e);
  TBallKeys* keys_ = nullptr;
  // Reads how the innings stands after a change of its rows and shows its end, if over.
  void checkInningsEnd();
  // A new ball into an innings that is over needs the scorer's Yes (the safe answer is No).
  bool mayScoreAnother();
  // The over's band after a change of its rows: shown when the save just made is reminded of,
  // kept while the over stays complete, else gone.
  void showOverBowled(bool due);
  // Ctrl+T: Team Penalty on the ball selected in the grid or, while the next ball is only being
  // started (nothing typed into it yet), on the last ball saved; then the next ball goes on.
  void teamPenaltyKey();
  QWidget* overBand_ = nullptr;
  InningsEnd end_;
  bool scoreOn_ = false;  // the scorer chose to go on scoring past the end
  std::optional<bool> australian_;  // the notation, read once
  std::optional<InningsClosing> inningsClose_;
  // Controls from the current row of qryBall, then the reactions and the state.
  void loadControls();
  void fillBatsmen();
  void fillDismissals();
  void react();
  void setBrowsing();
  void fillGrid();
  void fitGrid();
  void gridRowChanged();
  void setField(const char* name, int value);
  int field(const char* name) const;
  void afterStart();
  void focusOn(EntryFocus f);
  QString stanceOf(int rfTeamPlayer) const;
  void closeWindow();
  // The program ends on a signal: the delivery being entered, if the scorer changed anything in
  // it, is kept for the next start.
  void keepEntry();
  // Delete (the current ball) and Undo Last Ball share one path.
  void deleteBall(bool last);

  TdfmCricket& dm_;
  Prompter& prompter_;
  TBallEntry entry_;
  QString figureText_;
  bool loading_ = false;
  bool closed_ = false;
  bool shownOnce_ = false;
  std::optional<KeptDelivery> resume_;
  bool typingInBatsman_ = false;
  bool nextOverReady_ = false;  // the over is complete and the latest: Next Over is offered  // a key typed into a batsman box is choosing there
  // Where the window opens and where it was left (fmBallDock.cpp).
  void place();
  void dock(const QRect& area);
  void rememberPlace();
  QBoxLayout* layTop_ = nullptr;
  QBoxLayout* layButtons_ = nullptr;
  bool docked_ = false;
  QRect dockedAt_;
  QPoint placedAt_;
};

}  // namespace th
