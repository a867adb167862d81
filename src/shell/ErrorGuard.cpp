#include "shell/ErrorGuard.h"

#include <cstdio>

#include "data/Database.h"
#include "data/Prompter.h"

namespace th {

const QString TErrorGuard::kConnectionLost = QStringLiteral(
    "The connection to the database was lost. What is on screen is kept; nothing more can be read or "
    "saved until the program reconnects.\nReconnect now?\n\n");
const QString TErrorGuard::kReconnectFailed = QStringLiteral("Could not reconnect to the database - ");
const QString TErrorGuard::kUnexpected = QStringLiteral("An unexpected error occurred; the program goes on.");

namespace {
QString text(const std::exception& e) {
  const QString t = QString::fromLocal8Bit(e.what()).trimmed();
  return t.isEmpty() ? TErrorGuard::kUnexpected : t;
}
}  // namespace

void TErrorGuard::Report(const std::exception_ptr& error) {
  if (!error) return;
  if (!prompter) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "unhandled exception: %s\n", e.what());
    } catch (...) {
      std::fprintf(stderr, "unhandled exception\n");
    }
    std::terminate();
  }
  try {
    std::rethrow_exception(error);
  } catch (const AbortError&) {
    // Its handler told the user already.
  } catch (const DatabaseError& e) {
    if (!e.connectionLost()) {
      prompter->error(e.message());
      return;
    }
    if (!reconnect || !prompter->question(kConnectionLost + e.message())) return;
    try {
      reconnect();
    } catch (const DatabaseError& again) {
      prompter->error(kReconnectFailed + again.message());
    } catch (const std::exception& again) {
      prompter->error(kReconnectFailed + text(again));
    }
  } catch (const std::exception& e) {
    prompter->error(text(e));
  } catch (...) {
    prompter->error(kUnexpected);
  }
}

}  // namespace th
