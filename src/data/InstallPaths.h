#pragma once
// Where the program's shared files are (help pages, sample matches). An installed program finds
// them in ../share/tallyhawk from its own folder, whatever the prefix: a .deb in /usr, a
// `cmake --install` to /usr/local or to a folder of the user's own all work unchanged. A program
// run from the build tree it was built in finds them in the source tree instead, so a build runs
// without being installed.
#include <QString>

namespace th::InstallPaths {

// The installed folder of the shared files beside a program in `programDir`: <programDir>/../share/tallyhawk.
QString shareRoot(const QString& programDir);

// The folder `name` ("help", "samples") for a program in `programDir`: the installed one when it
// holds `marker` (a file name; an empty marker asks only that the folder exist), else, for a
// program inside its build tree, the source tree's. Empty when neither has it.
QString shareFolder(const QString& name, const QString& marker, const QString& programDir);
// The same for the running program.
QString shareFolder(const QString& name, const QString& marker = QString());

}  // namespace th::InstallPaths
