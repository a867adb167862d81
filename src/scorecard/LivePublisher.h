#pragma once
// Live publishing: after each refresh of the card, the innings' web page and an index of the
// innings published in this run are written to a folder a web server may read. Every file is
// written whole under a temporary name and renamed over the old one, so a reader never sees half
// a page; a page whose content did not change is not rewritten.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include "scorecard/ScorecardHtml.h"

namespace th {

class ScorecardModel;

// Writes `bytes` to `path` through a temporary file in the same folder renamed over it. False
// with the reason in `error` when it could not; the old file is then untouched.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

class TLivePublisher {
 public:
  explicit TLivePublisher(const QString& folder) : folder_(folder) {}
  const QString& folder() const { return folder_; }

  // The page's file name of an innings.
  static QString PageName(int rfInnings);
  // The page reloads itself in a browser after this many seconds.
  static constexpr int kRefreshSeconds = 30;

  // Writes the card's page (when it changed) and the index. Returns the failure to report, once:
  // while writes keep failing for the same reason nothing more is returned, and a success clears
  // it. An unfilled card (no innings on show) is not published.
  QString Publish(const ScorecardModel& card);

 private:
  QString folder_;
  QMap<int, QByteArray> pages_;  // last page written per innings
  QMap<int, HtmlIndexEntry> index_;
  QByteArray indexPage_;
  QString lastFailure_;
};

}  // namespace th
