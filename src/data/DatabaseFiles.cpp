#include "data/DatabaseFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "data/DatabaseError.h"

#include <atomic>
#include <cerrno>
#include <map>
#include <mutex>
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

QString mayOnlyBeReadText(const QString& database) {
  const QFileInfo f(database);
  const QString what = f.ownerId() == ::getuid()
                           ? QStringLiteral("make it writable (chmod u+w %1)").arg(database)
                           : QStringLiteral("ask its owner (%1) to let you write it, or copy it into a folder of yours and "
                                            "open the copy").arg(f.owner().isEmpty() ? QString::number(f.ownerId()) : f.owner());
  return QStringLiteral("%1 may only be read: its permissions do not let you write it, and the database engine opens "
                        "only files it may write. To work with it, %2")
      .arg(database, what);
}

QString openElsewhereText(const QString& database) {
  return QStringLiteral("%1 is open in another program or on a database server; close that first").arg(database);
}

QString takeReadingCopy(const QString& database) {
  static std::atomic<int> taken{0};
  const QString folder = qEnvironmentVariable("FIREBIRD_TMP", QDir::tempPath());
  makeOwnerOnlyFolders(folder);
  removeStalePartFiles(folder);
  const QString copy = QDir(folder).filePath(QStringLiteral(".read-%1-%2.fdb.part-%3")
                                                 .arg(++taken)
                                                 .arg(QFileInfo(database).completeBaseName())
                                                 .arg(QCoreApplication::applicationPid()));
  FileHold hold;
  if (!hold.take(database)) throw DatabaseError(openElsewhereText(database));
  QFile::remove(copy);
  OwnerOnlyFiles ownerOnly;
  if (!QFile::copy(database, copy) || !makeOwnerOnly(copy)) {
    QFile::remove(copy);
    throw DatabaseError(QStringLiteral("%1 may only be read, and no copy of it could be made in %2 to read it from")
                            .arg(database, folder));
  }
  return copy;
}

namespace {
// The files this process holds, by device and inode: a second hold of the same file in the
// process (the main window keeps its database while the restore window holds it too) shares the
// first one's lock, which a lock of its own would be refused by.
struct HeldFile {
  int fd = -1;
  int holders = 0;
};
std::mutex& heldMutex() {
  static std::mutex m;
  return m;
}
std::map<std::pair<dev_t, ino_t>, HeldFile>& heldFiles() {
  static auto* files = new std::map<std::pair<dev_t, ino_t>, HeldFile>();
  return *files;
}
}  // namespace

bool FileHold::take(const QString& path) {
  release();
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return false;
  }
  const std::lock_guard<std::mutex> lock(heldMutex());
  HeldFile& held = heldFiles()[{st.st_dev, st.st_ino}];
  if (held.holders > 0) {
    ::close(fd);
  } else {
    // The engine locks every database file it opens with flock(): exclusively, or shared when
    // several server processes share it; either way this exclusive lock is refused.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);
      heldFiles().erase({st.st_dev, st.st_ino});
      return false;
    }
    held.fd = fd;
  }
  ++held.holders;
  key_ = {st.st_dev, st.st_ino};
  held_ = true;
  return true;
}

void FileHold::release() {
  if (!held_) return;
  held_ = false;
  const std::lock_guard<std::mutex> lock(heldMutex());
  auto it = heldFiles().find(key_);
  if (it == heldFiles().end()) return;
  if (--it->second.holders > 0) return;
  ::close(it->second.fd);
  heldFiles().erase(it);
}

}  // namespace th
