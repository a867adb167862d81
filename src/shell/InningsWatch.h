#pragma once
// Following an innings that another workstation scores on a shared server: a cheap reading of
// what the card depends on (the innings' balls, overs, penalties and state), compared between
// polls, tells when the card must be refreshed. One small aggregate statement, prepared once.
#include <QString>
#include <memory>

namespace th {

class TdfmCricket;
class Query;

class TInningsWatch {
 public:
  explicit TInningsWatch(TdfmCricket& dm);
  ~TInningsWatch();
  // A text that changes whenever a ball, an over, a penalty or the innings row of the innings
  // changes. Throws DatabaseError.
  QString Stamp(int rfInnings);
  // The optimiser's plan for the poll's statement.
  QString Plan();

 private:
  std::unique_ptr<Query> query_;
};

}  // namespace th
