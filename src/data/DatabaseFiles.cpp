#include "data/DatabaseFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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

QString latestArchive(const QString& databasePath) {
  const QFileInfo db(databasePath);
  QStringList archives = db.absoluteDir().entryList({QStringLiteral("CRICKET-ARCHIVE*.fdb")}, QDir::Files, QDir::Name);
  // The time stamps sort as they fall.
  return archives.isEmpty() ? QString() : db.absoluteDir().filePath(archives.last());
}

QString partFileName(const QString& target) {
  const QFileInfo t(target);
  return t.absoluteDir().filePath(QStringLiteral(".%1.part-%2").arg(t.fileName()).arg(QCoreApplication::applicationPid()));
}

int removeStalePartFiles(const QString& folder) {
  static const QRegularExpression part(QStringLiteral("^\\..+\\.(fdb|gbk)\\.part-(\\d+)$"), QRegularExpression::CaseInsensitiveOption);
  const QDir dir(folder);
  int removed = 0;
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
    const QRegularExpressionMatch m = part.match(name);
    if (!m.hasMatch()) continue;
    bool ok = false;
    const long pid = m.captured(2).toLong(&ok);
    if (!ok || pid <= 0) continue;
    // A process of that id still runs (perhaps another one that took the id): leave it.
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    const QString path = dir.filePath(name);
    FileHold hold;
    if (!hold.take(path)) continue;  // an engine has it open after all
    if (QFile::remove(path)) ++removed;
  }
  return removed;
}

bool makeOwnerOnly(const QString& file) {
  return ::chmod(QFile::encodeName(file).constData(), S_IRUSR | S_IWUSR) == 0;
}

bool makeOwnerOnly(QFileDevice& openFile) {
  return openFile.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool makeOwnerOnlyFolders(const QString& folder) {
  QStringList made;
  for (QDir d(QDir::cleanPath(QFileInfo(folder).absoluteFilePath())); !d.exists();
       d.setPath(QFileInfo(d.path()).absolutePath())) {
    made.prepend(d.path());
    if (d.isRoot()) break;
  }
  for (const QString& f : made) {
    if (::mkdir(QFile::encodeName(f).constData(), S_IRWXU) != 0 && errno != EEXIST) return false;
    // The mask may have taken bits away; the owner's three stay either way.
    ::chmod(QFile::encodeName(f).constData(), S_IRWXU);
  }
  return QFileInfo(folder).isDir();
}

OwnerOnlyFiles::OwnerOnlyFiles() : old_(::umask(077)) {}
OwnerOnlyFiles::~OwnerOnlyFiles() { ::umask(old_); }

bool FileHold::take(const QString& path) {
  release();
  fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return false;
  // The engine locks every database file it opens with flock(): exclusively, or shared when
  // several server processes share it; either way this exclusive lock is refused.
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    release();
    return false;
  }
  return true;
}

void FileHold::release() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
}

}  // namespace th
