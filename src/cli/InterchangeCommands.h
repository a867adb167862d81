#pragma once
// tallyhawk-cli export and import: matches moved between databases as match documents.
#include <QStringList>
#include <cstdio>

#include "data/Prompter.h"

namespace th::cli {

// The data module's boxes have no one to show them to: the commands print their own lines.
class SilentPrompter : public Prompter {
 public:
  void error(const QString&) override {}
  void warning(const QString&) override {}
  void information(const QString&) override {}
  bool question(const QString&) override { return false; }
};

// export --db PATH --match KEY FILE
int exportCommand(const QStringList& args, FILE* out, FILE* err);
// import --db PATH FILE...
int importCommand(const QStringList& args, FILE* out, FILE* err);
// import-cricsheet --db PATH FILE...
int importCricsheetCommand(const QStringList& args, FILE* out, FILE* err);

}  // namespace th::cli
