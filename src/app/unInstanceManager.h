#pragma once
// The single-instance lock: one running copy of the program per user.
//
// A lock file in the user's runtime folder, held for the life of the process. The file records
// the holder's process id and the kernel's advisory lock on it dies with the process, so a copy
// that crashed leaves nothing that blocks the next start.
#include <QLockFile>
#include <QString>
#include <memory>

namespace th {

class TInstanceManager {
 public:
  // `folder` empty: the user's runtime folder (XDG_RUNTIME_DIR), else the temporary folder.
  explicit TInstanceManager(const QString& name, const QString& folder = QString());
  ~TInstanceManager();

  // True when this process now holds the lock (or already did); false when a live copy holds it.
  bool tryAcquire();
  bool held() const { return held_; }
  void release();

  const QString& lockFilePath() const { return path_; }
  static QString defaultFolder();

 private:
  QString path_;
  std::unique_ptr<QLockFile> lock_;
  bool held_ = false;
};

}  // namespace th
