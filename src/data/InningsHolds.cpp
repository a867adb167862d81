#include "data/InningsHolds.h"

#include "data/Database.h"

namespace th {

const QString TInningsHolds::kHeldElsewhere = QStringLiteral("This innings is being scored at another workstation.");

TInningsHolds::TInningsHolds(Connection& conn) : conn_(conn) {}

TInningsHolds::~TInningsHolds() {
  for (auto& [key, hold] : holds_)
    if (hold.transaction) hold.transaction->forget();
}

bool TInningsHolds::lock(Hold& hold, int rfInnings) {
  if (!conn_.writable()) {
    hold.transaction.reset();
    return true;
  }
  auto transaction = std::make_unique<Transaction>(conn_, false);
  try {
    // The row committed first, so that two copies meet on an update of one row version.
    conn_.executeNoWait(QStringLiteral("insert into INNINGSHOLD (rfInnings) select %1 from rdb$database "
                                       "where not exists (select 1 from INNINGSHOLD where rfInnings = %1)")
                            .arg(rfInnings));
    Query q(*transaction, QStringLiteral("update INNINGSHOLD set dtHeld = current_timestamp where rfInnings = :rfInnings"));
    q.setParam(QStringLiteral("rfInnings"), Value(rfInnings));
    q.execute();
  } catch (const DatabaseError& e) {
    try {
      transaction->rollback();
    } catch (...) {
      transaction->forget();
    }
    if (e.lockConflict()) return false;
    throw;
  }
  hold.transaction = std::move(transaction);
  return true;
}

bool TInningsHolds::Take(int rfInnings) {
  auto it = holds_.find(rfInnings);
  if (it != holds_.end() && !it->second.lost) {
    ++it->second.uses;
    return true;
  }
  Hold fresh;
  Hold& hold = it != holds_.end() ? it->second : fresh;
  if (!lock(hold, rfInnings)) return false;
  hold.lost = false;
  ++hold.uses;
  if (it == holds_.end()) holds_.emplace(rfInnings, std::move(fresh));
  return true;
}

void TInningsHolds::Release(int rfInnings) {
  auto it = holds_.find(rfInnings);
  if (it == holds_.end() || --it->second.uses > 0) return;
  if (Transaction* t = it->second.transaction.get()) {
    try {
      t->rollback();
    } catch (const DatabaseError&) {
      // A lost connection took the hold with it.
      t->forget();
    }
  }
  holds_.erase(it);
}

bool TInningsHolds::Holds(int rfInnings) const {
  const auto it = holds_.find(rfInnings);
  return it != holds_.end() && !it->second.lost;
}

void TInningsHolds::Forget() {
  for (auto& [key, hold] : holds_) {
    if (hold.transaction) hold.transaction->forget();
    hold.transaction.reset();
    hold.lost = true;
  }
}

std::vector<int> TInningsHolds::Retake() {
  std::vector<int> taken;
  for (auto& [key, hold] : holds_) {
    if (!hold.lost) continue;
    if (lock(hold, key))
      hold.lost = false;
    else
      taken.push_back(key);
  }
  return taken;
}

void TInningsHolds::ReleaseAll() {
  for (auto& [key, hold] : holds_) {
    if (!hold.transaction) continue;
    try {
      hold.transaction->rollback();
    } catch (const DatabaseError&) {
      hold.transaction->forget();
    }
  }
  holds_.clear();
}

}  // namespace th
