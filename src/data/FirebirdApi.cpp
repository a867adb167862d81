#include "data/FirebirdApi.h"

namespace th::fbapi {

Firebird::IMaster* master() {
  static Firebird::IMaster* m = Firebird::fb_get_master_interface();
  return m;
}

DatabaseError toError(const Firebird::FbException& e) { return errorFromStatus(e.getStatus()); }

std::mutex& statementsMutex() {
  static std::mutex m;
  return m;
}

QHash<Firebird::IAttachment*, QSet<Firebird::IStatement**>>& liveStatements() {
  // Never destroyed: statements held by static objects are freed after other statics are gone.
  static auto* h = new QHash<Firebird::IAttachment*, QSet<Firebird::IStatement**>>();
  return *h;
}

}  // namespace th::fbapi
