#pragma once
// The rules of overs: the number and end of a new over, its legitimate-ball count and completion
// when the ball-entry window closes, the consecutive-bowler checks, and Edit Bowler's change of
// an over's bowler. The windows only ask these.
#include <QString>
#include <vector>

#include "data/Prompter.h"
#include "scoring/Delivery.h"

namespace th {

class TdfmCricket;

extern const QString kOverLessThanSix;    // "There are less than 6 Balls in this Over - Is this a completed Over?"
extern const QString kErrorSavingRecord;  // "Error while saving record - "
extern const QString kEditBowlerFailure;  // "Could not save changes - "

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
};
OverCompletion CompletionOf(const std::vector<BallRow>& overRows);
// blCompleted: completed (legal balls, and Yes when asked) by one bowler.
bool CompletedFlag(const OverCompletion& c, bool answeredYes);
// Evaluates and stores blCompleted of the over (asking when needed). Nothing is written for an
// over with no delivery (or no over). A failed save rolls back retaining and says so; the flag
// keeps its stored value. Returns false only after a failure.
bool StoreOverCompletion(TdfmCricket& dm, int rfOver, Prompter& prompter);

// The distinct bowlers of the innings' over numbered inOver (none for an over that is not there).
std::vector<int> BowlersOfOver(TdfmCricket& dm, int rfInnings, int inOver);
bool BowledOver(TdfmCricket& dm, int rfInnings, int inOver, int rfBowler);

// Edit Bowler: the chosen bowler may not have bowled the next over, nor (above over 1) the
// previous one. False after the message (the main window's kSameBowler).
bool CheckEditBowler(TdfmCricket& dm, int rfInnings, int inOver, int rfBowler, Prompter& prompter);
// EDITOVER for the over and the new bowler, committed retaining; a failure rolls back retaining
// and says "Could not save changes - " with the server's message.
bool EditOverBowler(TdfmCricket& dm, int rfOver, int rfBowler, Prompter& prompter);

}  // namespace th
