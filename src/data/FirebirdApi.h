#pragma once
// What the data layer's own files share in talking to the Firebird OO API: the master
// interface, a status that raises, and the translation of the engine's exceptions into ours.
// Not for use outside src/data's Connection, Transaction, Statement and DatabaseError.
#include <firebird/Interface.h>

#include <QHash>
#include <QSet>
#include <mutex>

#include "data/DatabaseError.h"

namespace th::fbapi {

Firebird::IMaster* master();

// A status wrapper that raises FbException and is disposed on scope exit.
struct Status {
  Firebird::ThrowStatusWrapper w{master()->getStatus()};
  ~Status() { w.dispose(); }
  Firebird::ThrowStatusWrapper* operator&() { return &w; }
};

DatabaseError toError(const Firebird::FbException& e);

template <class F>
auto guarded(F&& f) -> decltype(f()) {
  try {
    return f();
  } catch (const Firebird::FbException& e) {
    throw toError(e);
  }
}

// Live statements per attachment, so that detaching frees them first; under statementsMutex().
std::mutex& statementsMutex();
QHash<Firebird::IAttachment*, QSet<Firebird::IStatement**>>& liveStatements();

}  // namespace th::fbapi
