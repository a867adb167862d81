#pragma once
// The rules of overs: the number and end of a new over, its legitimate-ball count and completion
// when the ball-entry window closes, the consecutive-bowler checks, Edit Bowler's change of an
// over's bowler, the innings' latest over and Delete Over. The windows only ask these.
#include <QString>
#include <optional>
#include <vector>

#include "data/Prompter.h"
#include "scoring/Delivery.h"

namespace th {

class TdfmCricket;

extern const QString kOverLessThanSix;    // "There are less than 6 Balls in this Over - Is this a completed Over?"
extern const QString kErrorSavingRecord;  // "Error while saving record - "
extern const QString kEditBowlerFailure;  // "Could not save changes - "
extern const QString kSameBowler;           // "Cannot select the same bowler for consecutive Overs"
extern const QString kOnlyLastOver;         // "Only the Last Over of an Innings can be deleted"
extern const QString kDeleteOverQuestion;   // "Delete this Over ?"
extern const QString kDeleteOverFailure;    // "Could not delete Over - "

// The number of a new over: one more than the innings' latest over with a delivery (qryMaxOver),
// 1 when there is none.
int NextOverNumber(TdfmCricket& dm, int rfInnings);

// The end an over is bowled from: odd overs from the starting end; even overs from the other
// end, the last end of the venue's list when the starting end is its first, else the first.
// `ends` are the venue's VENUEEND keys in list order; 0 when there is no end to give.
int OverEndKey(const std::vector<int>& ends, int startEnd, int overNo);
// The same as a text (the end's txDescription) read through qryVenueEnd; empty when unknown.
QString OverEndText(TdfmCricket& dm, int rfVenue, int startEnd, int overNo);

// The rows of one over in ball order, each carrying whether a team penalty is tied to it.
std::vector<BallRow> OverRows(TdfmCricket& dm, int rfOver);

// Completion of an over on closing the ball-entry window.
struct OverCompletion {
  int legalBalls = 0;
  bool singleBowler = true;
  // 0 < legal balls < 6: the scorer is asked whether the over was completed.
  bool ask() const { return legalBalls > 0 && legalBalls < 6; }
  bool operator==(const OverCompletion&) const = default;
};
OverCompletion CompletionOf(const std::vector<BallRow>& overRows);
// blCompleted: completed (legal balls, and Yes when asked) by one bowler.
bool CompletedFlag(const OverCompletion& c, bool answeredYes);
// Closing asks about a short over only when its count or its bowlers changed since the window
// opened on it (or the window opened it new): the answer given before holds for it as it stands.
bool AsksOnClose(const OverCompletion& now, const std::optional<OverCompletion>& atOpening);
// Evaluates and stores blCompleted of the over (asking when needed); `atOpening` is the over as
// the window found it, none for an over it opened new. Nothing is written for an over with no
// delivery (or no over), nor for a short over not asked about. A failed save rolls back
// retaining and says so; the flag keeps its stored value. Returns false only after a failure.
bool StoreOverCompletion(TdfmCricket& dm, int rfOver, Prompter& prompter,
                         const std::optional<OverCompletion>& atOpening = std::nullopt);
// "A legitimate Over has been bowled": after a save leaving six legal balls or more, when the
// save added a delivery or brought the over to six (a correction that leaves it complete does not).
bool OverReminderDue(bool newDelivery, int legalBefore, int legalAfter);

// The distinct bowlers of the innings' over numbered inOver (none for an over that is not there).
std::vector<int> BowlersOfOver(TdfmCricket& dm, int rfInnings, int inOver);
bool BowledOver(TdfmCricket& dm, int rfInnings, int inOver, int rfBowler);

// The bowlers who may bowl the over after `lastOver`'s bowlers: the side's bowlers (in bowling
// order) less every bowler of that over.
std::vector<int> BowlersForNextOver(const std::vector<int>& sideInOrder, const std::vector<int>& bowlersOfLastOver);
// The one proposed: the bowler of the over before the last when he may bowl (the bowlers change
// ends over by over), else the first who may; 0 when nobody may.
int ProposedBowler(const std::vector<int>& mayBowl, const std::vector<int>& bowlersOfOverBefore);
// The bowlers of the innings who have bowled in `maxOvers` overs or more (the match type's overs
// for one bowler, as the card counts them): none of them bowls another. None when maxOvers is 0.
std::vector<int> BowlersAtTheirLimit(TdfmCricket& dm, int rfInnings, int maxOvers);

// Edit Bowler: the chosen bowler may not have bowled the next over, nor (above over 1) the
// previous one. False after the message (kSameBowler).
bool CheckEditBowler(TdfmCricket& dm, int rfInnings, int inOver, int rfBowler, Prompter& prompter);
// EDITOVER for the over and the new bowler, committed retaining; a failure rolls back retaining
// and says "Could not save changes - " with the server's message.
bool EditOverBowler(TdfmCricket& dm, int rfOver, int rfBowler, Prompter& prompter);

// The consecutive-bowler rule: false (after the error message) when any delivery of the
// innings' latest over (qryMaxOver) was bowled by the bowler.
bool CheckConsecutiveBowler(TdfmCricket& dm, int rfInnings, int rfBowler, Prompter& prompter);

// The innings' latest over holding a delivery (the first rfOver of qryMaxOver); 0 when none.
int LatestOver(TdfmCricket& dm, int rfInnings);

// Delete Over once its checks passed: only the latest over, after the question; DELETEOVER then
// commit retaining, or roll back retaining with the failure message. True when it was deleted.
bool DeleteOver(TdfmCricket& dm, int rfInnings, int rfOver, Prompter& prompter);

}  // namespace th
