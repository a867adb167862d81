#include "data/FileWrite.h"

#include <QSaveFile>

#include "data/DatabaseFiles.h"

#include <cerrno>
#include <cstring>

namespace th {

namespace {

QString reason(const QSaveFile& f, int error) {
  if (error == ENOSPC || error == EDQUOT) return QStringLiteral("the disk is full");
  if (error != 0) return QString::fromLocal8Bit(std::strerror(error));
  const QString s = f.errorString();
  return s.isEmpty() || s == QLatin1String("Unknown error") ? QStringLiteral("the file could not be written") : s;
}

}  // namespace

QString WriteWholeFile(const QString& path, const QByteArray& bytes, FileAccess access) {
  QSaveFile f(path);
  f.setDirectWriteFallback(false);
  if (!f.open(QIODevice::WriteOnly)) return reason(f, 0);
  // Before a byte of it is written.
  if (access == FileAccess::OwnerOnly && !makeOwnerOnly(f)) {
    f.cancelWriting();
    return reason(f, errno);
  }
  errno = 0;
  qint64 written = f.write(bytes);
  // The engine below reports a write cut short by the disk as a smaller count, not as an error.
  if (written == bytes.size() && !f.flush()) written = -1;
  const int error = errno;
  if (written != bytes.size()) {
    f.cancelWriting();
    return QStringLiteral("%1: %2 of %3 bytes could be written, the file was not saved")
        .arg(reason(f, error))
        .arg(std::max<qint64>(written, 0))
        .arg(bytes.size());
  }
  errno = 0;
  if (!f.commit()) return reason(f, errno);
  return QString();
}

}  // namespace th
