#pragma once
// A delivery the scorer was entering (or correcting) when the program was ended by a signal: kept
// in a small file beside the settings, offered back at the next start, and put back into the
// ball window when the scorer says yes. It is never saved by itself: the scorer checks it and
// applies it, or says no and it is gone.
#include <QString>
#include <optional>

#include "scoring/Delivery.h"

namespace th {

struct KeptDelivery {
  QString database;    // the database it belongs to, as the connection names it
  int rfInnings = 0;
  int rfOver = 0;      // 0: the first delivery of a new over of rfBowler
  int overNo = 0;
  int rfBowler = 0;    // the window's bowler
  int rfBall = 0;      // 0: a new delivery; else the saved one being corrected
  BallRow row;         // the entries
  bool strikerOut = false;

  // The question asked at the next start.
  QString Question() const;

  // Writes it (owner only); false when it could not be written.
  bool Keep() const;
  // The delivery kept for this database, if any.
  static std::optional<KeptDelivery> Load(const QString& database);
  static void Forget();
  static QString FilePath();
};

// The entries of two rows are the same (who, runs, extras, marks, dismissal, shot).
bool sameEntries(const BallRow& a, const BallRow& b);

}  // namespace th
