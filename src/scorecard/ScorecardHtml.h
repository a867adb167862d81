#pragma once
// The live scorecard as one self-contained web page (no script, no outside resource), from the
// same ScorecardModel the main window's grids show: the status texts, the batting card with its
// extras and total, the fall of wickets, the bowling analysis and the overs. It reads well on a
// phone (tables scroll sideways inside the page) and on a desktop.
#include <QList>
#include <QString>

namespace th {

class ScorecardModel;

struct HtmlPageOptions {
  // The browser reloads the page after so many seconds (0: never), for a page published live.
  int refreshSeconds = 0;
  // A line under the heading, e.g. when the page was written.
  QString note;
};

QString scorecardHtml(const ScorecardModel& card, const HtmlPageOptions& options = {});

// An index of pages: each entry's caption links to its file (a name in the same folder).
struct HtmlIndexEntry {
  QString caption;
  QString match;
  QString file;
  QString score;
};
QString scorecardIndexHtml(const QString& title, const QList<HtmlIndexEntry>& entries, const HtmlPageOptions& options = {});

}  // namespace th
