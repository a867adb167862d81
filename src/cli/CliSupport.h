#pragma once
// What every command of tallyhawk-cli shares: writing its lines, and a prompter for the data
// module, whose boxes have no one to show them to.
#include <QString>
#include <QStringList>
#include <cstdio>

#include "data/Prompter.h"

namespace th::cli {

inline void print(FILE* f, const QString& s) {
  const QByteArray b = s.toUtf8();
  std::fwrite(b.constData(), 1, static_cast<size_t>(b.size()), f);
}

// Keeps what the data module would have shown, for a command that reports it itself.
class QuietPrompter : public Prompter {
 public:
  void error(const QString& t) override { shown << t; }
  void warning(const QString& t) override { shown << t; }
  void information(const QString& t) override { shown << t; }
  bool question(const QString&) override { return false; }
  QStringList shown;
};

}  // namespace th::cli
