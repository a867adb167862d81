#pragma once
// What every command of tallyhawk-cli shares: writing its lines, a prompter for the data module,
// whose boxes have no one to show them to, and opening its database.
#include <QString>
#include <QStringList>
#include <cstdio>

#include "data/Database.h"
#include "data/Prompter.h"

namespace th {
class TdfmCricket;
}

namespace th::cli {

inline void print(FILE* f, const QString& s) {
  const QByteArray b = s.toUtf8();
  std::fwrite(b.constData(), 1, static_cast<size_t>(b.size()), f);
}

// The engine's messages run over several lines; an error is one line on standard error.
inline QString oneLineMessage(QString m) { return m.replace(u'\n', QLatin1String(" ")); }

// Keeps what the data module would have shown, for a command that reports it itself.
class QuietPrompter : public Prompter {
 public:
  void error(const QString& t) override { shown << t; }
  void warning(const QString& t) override { shown << t; }
  void information(const QString& t) override { shown << t; }
  bool question(const QString&) override { return false; }
  QStringList shown;
};

// Opens the database given (or the configured one) for a command, saying on `err` in one line
// why it cannot: no file there, held by another program, or the engine's reason. The program's
// own handling of termination signals comes first again once the engine is loaded.
bool openDatabase(TdfmCricket& dm, const QString& db, Connection::Access access, FILE* err);

}  // namespace th::cli
