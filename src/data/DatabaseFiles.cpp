#include "data/DatabaseFiles.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <unistd.h>

namespace th {

QString fileTimeStamp(const QDateTime& when) { return when.toString(QStringLiteral("yyyy-MM-dd-HHmmss")); }

QString folderPart(const QString& path) {
  const int slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
  return slash < 0 ? QString() : path.left(slash + 1);
}

QString backupFileName(const QString& folder, const QDateTime& when) {
  return folder + QStringLiteral("Cricket-") + fileTimeStamp(when) + QStringLiteral(".gbk");
}

QString archiveFileName(const QString& databasePath, const QDateTime& when) {
  return folderPart(QFileInfo(databasePath).absoluteFilePath()) + QStringLiteral("CRICKET-ARCHIVE") +
         fileTimeStamp(when) + QStringLiteral(".fdb");
}

QString defaultBackupFolder(const QString& databasePath) {
  return folderPart(QFileInfo(databasePath).absoluteFilePath()) + QStringLiteral("Backup/");
}

bool moveFileAside(const QString& from, const QString& to) {
  if (QFileInfo::exists(to) || !QFileInfo::exists(from)) return false;
  // A hard link refuses an existing target atomically, so no file that appeared meanwhile is
  // replaced; then the old name goes.
  const QByteArray f = QFile::encodeName(from), t = QFile::encodeName(to);
  if (::link(f.constData(), t.constData()) == 0) {
    if (::unlink(f.constData()) == 0) return true;
    ::unlink(t.constData());
    return false;
  }
  if (errno == EEXIST) return false;
  // File systems without hard links: a rename, which QFile never lets replace a file.
  return QFile::rename(from, to);
}

}  // namespace th
