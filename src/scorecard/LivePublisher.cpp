#include "scorecard/LivePublisher.h"

#include <QDir>
#include <QFileInfo>
#include "data/FileWrite.h"

#include "scorecard/ScorecardModel.h"

namespace th {

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
  const QString failure = WriteWholeFile(path, bytes);
  if (error) *error = failure;
  return failure.isEmpty();
}

QString TLivePublisher::PageName(int rfInnings) { return QStringLiteral("innings-%1.html").arg(rfInnings); }

QString TLivePublisher::Publish(const ScorecardModel& card) {
  if (!card.filled || card.rfInnings <= 0) return QString();
  QString failure;
  const QFileInfo dir(folder_);
  if (!dir.isDir()) {
    failure = QStringLiteral("Live scorecard not published: the folder %1 does not exist").arg(folder_);
  } else {
    HtmlPageOptions options;
    options.refreshSeconds = kRefreshSeconds;
    const QByteArray page = scorecardHtml(card, options).toUtf8();
    QString why;
    if (pages_.value(card.rfInnings) != page) {
      if (writeFileAtomically(QDir(folder_).filePath(PageName(card.rfInnings)), page, &why))
        pages_[card.rfInnings] = page;
      else
        failure = QStringLiteral("Live scorecard not published to %1: %2").arg(folder_, why);
    }
    if (failure.isEmpty()) {
      HtmlIndexEntry e;
      e.caption = card.caption.trimmed();
      e.match = card.status[spMatch].text.trimmed();
      e.file = PageName(card.rfInnings);
      e.score = (card.total.text.trimmed() + u' ' + QString::number(card.total.runs)).trimmed();
      index_[card.rfInnings] = e;
      const QByteArray index = scorecardIndexHtml(QStringLiteral("Live scorecards"), index_.values(), options).toUtf8();
      if (index != indexPage_) {
        if (writeFileAtomically(QDir(folder_).filePath(QStringLiteral("index.html")), index, &why))
          indexPage_ = index;
        else
          failure = QStringLiteral("Live scorecard index not published to %1: %2").arg(folder_, why);
      }
    }
  }
  if (failure.isEmpty()) {
    lastFailure_.clear();
    return QString();
  }
  if (failure == lastFailure_) return QString();
  lastFailure_ = failure;
  return failure;
}

}  // namespace th
