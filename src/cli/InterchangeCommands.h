#pragma once
// tallyhawk-cli export and import: matches moved between databases as match documents.
#include <QStringList>
#include <cstdio>
#include <functional>

namespace th::cli {

// export --db PATH --match KEY FILE
int exportCommand(const QStringList& args, FILE* out, FILE* err);
// import --db PATH FILE...
int importCommand(const QStringList& args, FILE* out, FILE* err);
// import-cricsheet --db PATH FILE...
int importCricsheetCommand(const QStringList& args, FILE* out, FILE* err);

}  // namespace th::cli
