#pragma once
// tallyhawk-cli export and import: matches moved between databases as match documents.
#include <QStringList>
#include <cstdio>
#include <functional>

namespace th::cli {

// --db PATH --match KEY FILE, as both exports take them.
struct MatchFileArgs {
  QString db, file;
  int match = 0;
};
// Reads them; on a fault prints it with the usage and returns the exit code 2, else 0.
int readMatchFileArgs(const QStringList& args, const char* usage, FILE* err, MatchFileArgs& to);

// export --db PATH --match KEY FILE
int exportCommand(const QStringList& args, FILE* out, FILE* err);
// export-cricsheet --db PATH --match KEY FILE
int exportCricsheetCommand(const QStringList& args, FILE* out, FILE* err);
// import --db PATH FILE...
int importCommand(const QStringList& args, FILE* out, FILE* err);
// import-cricsheet --db PATH FILE...
int importCricsheetCommand(const QStringList& args, FILE* out, FILE* err);

}  // namespace th::cli
