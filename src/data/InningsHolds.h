#pragma once
// Which workstation scores an innings. A copy of the program that edits an innings holds it: it
// changes the innings' row of INNINGSHOLD in a transaction of its own that it keeps open, so any
// other copy that tries the same is refused at once by the row's lock, while both still read
// everything. The lock goes with the transaction: released by the holder, or rolled back by the
// server when the holder's program, computer or connection dies, so no innings stays held for
// ever. Uses are counted, so the windows and commands of one copy can each hold the same innings.
#include <QString>
#include <map>
#include <memory>
#include <vector>

namespace th {

class Connection;
class Transaction;

class TInningsHolds {
 public:
  // Shown when an edit is refused because another copy holds the innings.
  static const QString kHeldElsewhere;

  explicit TInningsHolds(Connection& conn);
  ~TInningsHolds();
  TInningsHolds(const TInningsHolds&) = delete;
  TInningsHolds& operator=(const TInningsHolds&) = delete;

  // Holds the innings for this copy, or counts one more use of the hold it has; false when
  // another copy holds it. A copy open for reading only holds nothing and is never refused here
  // (its saves are refused anyway). Throws DatabaseError for any other failure.
  bool Take(int rfInnings);
  // One use fewer; the hold goes with the last use.
  void Release(int rfInnings);
  // This copy holds the innings now (false after a lost connection until it is taken again).
  bool Holds(int rfInnings) const;

  // The connection is lost: every hold went with it; their uses are kept for Retake.
  void Forget();
  // After attaching again: takes back every hold that went; returns the innings another copy
  // took meanwhile (they stay lost, and Holds says so).
  std::vector<int> Retake();
  // Before detaching: every hold released.
  void ReleaseAll();

 private:
  struct Hold {
    std::unique_ptr<Transaction> transaction;  // null on a read-only connection
    int uses = 0;
    bool lost = false;
  };
  // Takes the row lock in a new transaction; false on a conflict with another copy.
  bool lock(Hold& hold, int rfInnings);

  Connection& conn_;
  std::map<int, Hold> holds_;
};

}  // namespace th
