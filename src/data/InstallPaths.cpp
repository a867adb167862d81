#include "data/InstallPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace th::InstallPaths {

namespace {

// Where each shared folder lives in the source tree (the rest are at its root under their name).
QString sourcePath(const QString& name) {
  if (name == QLatin1String("help")) return QStringLiteral("src/app/help");
  return name;
}

bool holds(const QString& folder, const QString& marker) {
  const QFileInfo dir(folder);
  if (!dir.isDir()) return false;
  return marker.isEmpty() || QFileInfo(QDir(folder).filePath(marker)).isFile();
}

// True for a folder inside the build tree this program was built in.
bool inBuildTree(const QString& programDir) {
  const QString build = QFileInfo(QStringLiteral(TALLYHAWK_BUILD_ROOT)).canonicalFilePath();
  const QString dir = QFileInfo(programDir).canonicalFilePath();
  return !build.isEmpty() && !dir.isEmpty() && (dir == build || dir.startsWith(build + u'/'));
}

}  // namespace

QString shareRoot(const QString& programDir) {
  return QDir::cleanPath(QDir(programDir).filePath(QStringLiteral("../share/tallyhawk")));
}

QString shareFolder(const QString& name, const QString& marker, const QString& programDir) {
  const QString installed = QDir(shareRoot(programDir)).filePath(name);
  if (holds(installed, marker)) return installed;
  if (inBuildTree(programDir)) {
    const QString source = QDir::cleanPath(QDir(QStringLiteral(TALLYHAWK_SOURCE_ROOT)).filePath(sourcePath(name)));
    if (holds(source, marker)) return source;
  }
  return QString();
}

QString shareFolder(const QString& name, const QString& marker) {
  return shareFolder(name, marker, QCoreApplication::applicationDirPath());
}

}  // namespace th::InstallPaths
