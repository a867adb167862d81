#include "app/unInstanceManager.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace th {

QString TInstanceManager::defaultFolder() {
  QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (dir.isEmpty()) dir = QDir::tempPath();
  return dir;
}

TInstanceManager::TInstanceManager(const QString& name, const QString& folder) {
  const QString dir = folder.isEmpty() ? defaultFolder() : folder;
  QDir().mkpath(dir);
  path_ = QDir(dir).filePath(name + QStringLiteral(".lock"));
  lock_ = std::make_unique<QLockFile>(path_);
  // A holder is judged by its process alone, never by the age of the file: a copy left running
  // for days still owns its lock.
  lock_->setStaleLockTime(0);
}

TInstanceManager::~TInstanceManager() { release(); }

bool TInstanceManager::tryAcquire() {
  if (held_) return true;
  held_ = lock_->tryLock(0);
  return held_;
}

void TInstanceManager::release() {
  if (!held_) return;
  lock_->unlock();
  held_ = false;
}

}  // namespace th
