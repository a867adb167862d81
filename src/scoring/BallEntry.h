#pragma once
// The ball-entry window's state and rules: opening an over (new or existing), starting a
// delivery with the batsmen proposed from the previous one, the reactions of the entry controls,
// the save checks in their order, the one unit of work that writes the over and the delivery with
// the clock stamping, editing, deleting and moving deliveries, and the over's completion on
// closing. The window binds its controls to the current row of qryBall and asks this class.
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "clock/MatchClock.h"
#include "data/Database.h"
#include "data/Prompter.h"
#include "scoring/Delivery.h"
#include "scoring/KeptDelivery.h"
#include "scoring/Overs.h"

namespace th {

class TdfmCricket;

// Where the focus goes after a refused save.
enum class EntryFocus { None, Striker, NonStriker, Power, Dismissal, Runs, Byes };
EntryFocus FocusOfFault(RowFault fault);

// Which entry controls are usable for the delivery as entered.
struct EntryControls {
  bool wideEnabled = true;    // not on a no-ball
  bool noBallEnabled = true;  // not on a wide
  bool shotEnabled = true;    // run buttons, Runs, Angle, Power, Leg Byes, 4, 6, the picture: not on a wide
  bool runsReadOnly = false;  // Runs, Power and the run buttons while 4 or 6 is ticked
};
EntryControls EntryControlsFor(const BallRow& row, bool four, bool six);

// The parameters of qryNewDismissals for the delivery as entered; blStriker is 0 while the
// non-striker's Out box is ticked.
struct DismissalListParams {
  int blStriker = 1;
  int inRuns = 0;
  int inWide = 0;
  int inNoBall = 0;
  int inExtras = 0;
};
DismissalListParams DismissalParamsFor(const BallRow& row, bool nonStrikerOut);

// What a typed power does to the runs and the 4 and 6 boxes.
struct PowerEffect {
  std::optional<int> runs;  // forced runs
  bool four = false;
  bool six = false;
};
PowerEffect PowerEffectOf(int power);

// The messages of the window.
extern const QString kTeamPenaltyNoEdit;      // "There are Team Penalties recorded on this Ball - Cannot Edit"
extern const QString kOnlyLastOverBall;       // "Only the Last Over can be deleted"
extern const QString kDeleteBallQuestion;     // "Delete this Ball? "
extern const QString kOverDeleted;            // "Over has been Deleted - Please select next Over"
extern const QString kMoveDismissedHere;      // "A batsman has been dismissed on this row - Cannot perform Move operation"
extern const QString kMoveDismissedPrevious;  // "... on the previous row ..."
extern const QString kMoveDismissedNext;      // "... on the next row ..."
extern const QString kOverReminder;           // "A legitimate Over has been bowled - Please start a new Over"
extern const QString kChangeBowlerQuestion;   // "Change Bowler because of injury to current Bowler?"

class TBallEntry {
 public:
  TBallEntry(TdfmCricket& dm, Prompter& prompter);
  ~TBallEntry();
  TBallEntry(const TBallEntry&) = delete;
  TBallEntry& operator=(const TBallEntry&) = delete;

  // The computer's clock a new delivery is stamped with.
  std::function<TDateTime()> Now;
  // Rebuild the main card (write back 1 after rows changed) and reset the batsmen's stored times.
  std::function<void(int writeBack)> RefreshCard;
  std::function<void()> ResetTimes;

  // Opens the over (0: a new over of the bowler, written with its first delivery). Opens the
  // innings' batters, bowlers, fielders and match details when they are not open for it. Holds
  // the innings until Close (or the end of the entry); throws DatabaseError with
  // TInningsHolds::kHeldElsewhere when another workstation holds it.
  void Open(int rfInnings, int rfOver, int rfBowler);

  int Innings() const { return innings_; }
  int Over() const { return over_; }  // 0 until the first delivery of a new over is saved
  int OverNo() const { return overNo_; }
  int Bowler() const { return bowler_; }
  const QString& EndText() const { return endText_; }
  const MatchRules& Rules() const { return rules_; }
  const InningsClock& Clock() const { return clock_; }
  TDateTime MatchEndDate() const { return matchEnd_; }
  QString BowlerName(int rfTeamPlayer) const;
  // "Over 3 from Pavilion End - A Bowler (2.0)".
  QString Caption(const QString& figureText) const;

  Dataset& Balls();
  // A delivery is being entered (new or edit).
  bool Entering() const;
  bool Inserting() const;
  // Saved deliveries of the over (the one being inserted not counted).
  int SavedCount() const;
  // The delivery being entered, or the current saved one.
  BallRow CurrentRow() const;
  // The current saved delivery has a team penalty tied to it.
  bool CurrentHasTeamPenalty() const;

  // Starts a delivery unless one is being entered, proposing the batsmen from the previous one.
  void NewDelivery();
  // Puts the current saved delivery into edit; refused (false, after the message) when a team
  // penalty is tied to it.
  bool EditDelivery();
  // Abandons the delivery being entered.
  void Undo();
  // The injury change: from now on the delivery being entered and every later one go to him.
  void ChangeBowler(int rfTeamPlayer);

  // Runs the checks, then writes the over (when new) and the delivery in one unit of work. A
  // refused check shows its message and sets the focus; a failed write rolls back, says so, and
  // keeps the entries (and the new over) pending for a retry; a lost connection is not told here
  // but thrown on, the entries kept, for the offer to reconnect. Refused with
  // TInningsHolds::kHeldElsewhere when the hold went to another workstation while the connection
  // was down. True when saved; the next delivery is then started.
  bool SaveDelivery(bool strikerOutTicked, EntryFocus* focus = nullptr);
  // The last save left the over complete in a way the scorer is reminded of ("A legitimate Over
  // has been bowled", with the reminder preference on): the window says so in its band, which
  // takes no keys, so the next ball typed at once is never lost to a message box.
  bool ReminderDue() const { return reminderDue_; }
  // Delete, after its checks and question. `overDeleted` tells that the over went with it. Delete
  // and Move are refused, as a save is, once another workstation holds the innings.
  bool DeleteDelivery(bool* overDeleted);
  // Undo of the last ball: the delivery being started is abandoned and the over's last saved
  // ball deleted as Delete deletes it (the same checks, question and card). False when there
  // is none, or it was kept.
  bool UndoLastBall(bool* overDeleted);
  // Exchanges the current delivery's place with the previous (up) or next one.
  bool MoveDelivery(bool up);
  // Reads the over's deliveries again (after a window of a delivery changed them), the given
  // delivery current again.
  void ReloadBalls(int keepBall);
  // The delivery being entered or corrected, when anything in it differs from how it was
  // started (kept when the program ends on a signal); none otherwise.
  std::optional<KeptDelivery> Pending(bool strikerOutTicked) const;
  // Puts kept entries back: into the delivery just started, or into the saved delivery they
  // corrected (put into edit). False when that delivery is no longer in the over.
  bool Resume(const KeptDelivery& kept);

  // The window closes: a delivery being entered is abandoned, the over's completion stored, and
  // the card written back when rows changed.
  void Close();

  int LegitimateBalls();
  // The next over, offered once this over is the innings' latest and has six legal balls or
  // more, and is not the last of a limited-overs innings: its number, the bowlers who may bowl
  // it and the one proposed.
  struct NextOverOffer {
    int overNo = 0;
    std::vector<int> bowlers;
    int proposed = 0;
  };
  std::optional<NextOverOffer> NextOver();
  int LastStriker() const { return lastStriker_; }
  bool RowsChanged() const { return rowsChanged_; }
  const std::optional<PreviousDelivery>& Previous() const { return previous_; }

  // Refresh on each ball and the reminder, as read on opening.
  bool RefreshOnEachBall() const { return refreshEachBall_; }
  bool Reminder() const { return reminder_; }

 private:
  void openSides();
  void loadPrevious();
  std::vector<int> battedSoFar() const;
  int highestBallNo() const;
  void rebuildAfterChange();
  void reopenBalls(int keepBall);
  void adoptOver(int rfOver);
  void rollbackQuietly();

  TdfmCricket& dm_;
  Prompter& prompter_;
  std::unique_ptr<Dataset> clockRow_;  // the innings' clock flags, cleared with a delivery
  int innings_ = 0;
  int over_ = 0;
  int overNo_ = 0;
  int bowler_ = 0;
  int venue_ = 0;
  int startEnd_ = 0;
  QString endText_;
  MatchRules rules_;
  InningsClock clock_;
  TDateTime matchEnd_ = 0;
  bool refreshEachBall_ = true;
  bool reminder_ = false;
  bool reminderDue_ = false;
  std::optional<OverCompletion> atOpening_;  // the over as found on opening; none for a new one
  std::optional<PreviousDelivery> previous_;
  int lastStriker_ = 0;
  BallRow started_;  // the delivery being entered as it was started or put into edit
  bool rowsChanged_ = false;
  int held_ = 0;  // the innings this entry holds, 0 for none
  void releaseHold();
  // True, after the message, when the hold of the innings went to another workstation.
  bool heldElsewhere();
};

}  // namespace th
