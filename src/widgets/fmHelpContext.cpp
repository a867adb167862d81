#include "widgets/fmHelpContext.h"

#include "data/InstallPaths.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QKeyEvent>
#include <QWidget>

namespace th {

namespace {

const char* const kContextProperty = "helpContext";

QHash<QString, int>& classContexts() {
  static QHash<QString, int> h = [] {
    using namespace HelpContext;
    QHash<QString, int> m;
    const struct {
      const char* name;
      int context;
    } rows[] = {
        {"TfrmBall", BallEntry},
        {"TfrmMain", Main},
        {"TfrmPlayerPerformance", PlayerPerformance},
        {"TfrmQRPlayerBattingStats", PlayerPerformance},
        {"TfrmQRPlayerBowlingStats", PlayerPerformance},
        {"TfrmInningsEvent", TeamPenalty},
        {"TfrmMaintainInnings", MaintainInnings},
        {"TfrmInningsSummary", SummaryInnings},
        {"TfrmMaintainSeason", Season},
        {"TfrmMaintainGrade", Grade},
        {"TfrmMaintainMatch", MaintainMatch},
        {"TfrmBrowseTeam", TeamLists},
        {"TfrmMaintainTeam", TeamLists},
        {"TfrmBrowseMatchPlayer", TeamLists},
        {"TfrmBrowseTeamPlayer", TeamLists},
        {"TfrmMaintainMatchPlayer", TeamLists},
        {"TfrmQRPrintTeam", TeamLists},
        {"TfrmMaintainTeamPlayer", InningsTeamPlayer},
        {"TfrmBulkSelectMatchPlayers", BulkSelection},
        {"TfrmBulkSelectTeamPlayers", BulkSelection},
        {"TfrmSelectMatchTeam", TeamSelection},
        {"TfrmSelectTeamInnings", TeamSelection},
        {"TfrmBrowseClub", Club},
        {"TfrmMaintainClub", Club},
        {"TfrmBrowseVenue", Venue},
        {"TfrmMaintainVenue", Venue},
        {"TfrmBrowseVenueEnd", VenueEnd},
        {"TfrmMaintainVenueEnd", VenueEnd},
        {"TfrmBrowsePlayer", Player},
        {"TfrmMaintainPlayer", Player},
        {"TfrmMaintainPlayerDirect", Player},
        {"TfrmBrowseMatchType", MatchType},
        {"TfrmMaintainMatchType", MatchType},
        {"TfrmBrowseEvent", Event},
        {"TfrmMaintainEvent", Event},
        {"TfrmInningsBallEvent", Event},
        {"TfrmQRInningsBallEvent", Event},
        {"TfrmBrowseInningsState", InningsState},
        {"TfrmMaintainInningsState", InningsState},
        {"TfrmMaintainPreferences", Preferences},
        {"TfrmBrowseDismissal", Dismissal},
        {"TfrmMaintainDismissal", Dismissal},
        {"TfrmBrowseUmpire", Umpire},
        {"TfrmMaintainUmpire", Umpire},
        {"TfrmBrowseCalendar", Calendar},
        {"TfrmMaintainCalendar", Calendar},
        {"TfrmCalendarDateRange", CalendarDateRange},
        {"TfrmCalendarDay", CalendarDateRange},
        {"TfrmCalendarDayHours", CalendarDayHours},
        {"TfrmImportMatch", ImportMatch},
        {"TfrmExportMatch", ExportMatch},
        {"TfrmOversChart", OversChart},
        {"TfrmQROversChart", OversChart},
        {"TfrmWagonWheel", BatsmanWagonWheel},
        {"TfrmQRWagonWheel", BatsmanWagonWheel},
        {"TfrmWagonWheelBowler", BowlerWagonWheel},
        {"TfrmQRWagonWheelBowler", BowlerWagonWheel},
        {"TfrmBestPerformance", PerformanceAnalysis},
        {"TfrmQRBestBatting", PerformanceAnalysis},
        {"TfrmQRBestBowling", PerformanceAnalysis},
        {"TfrmQRBestPartnerships", PerformanceAnalysis},
        {"TfrmDBBackup", Backup},
        {"TfrmDBRestore", Restore},
        {"TfrmOver", EditBowler},
        {"TfrmMaintainTimes", BatsmanTime},
    };
    for (const auto& r : rows) m.insert(QString::fromLatin1(r.name), r.context);
    return m;
  }();
  return h;
}

}  // namespace

std::function<bool(const QUrl&)> HelpOpener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };

void SetHelpContext(QWidget* widget, int context) {
  if (widget) widget->setProperty(kContextProperty, context);
}

void RegisterHelpContext(const char* className, int context) { classContexts().insert(QString::fromLatin1(className), context); }

int HelpContextOf(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    const QVariant own = w->property(kContextProperty);
    if (own.isValid() && own.toInt() > 0) return own.toInt();
    // A class registered by its name, or a class derived from one (the browse and maintain
    // windows share their base classes).
    for (const QMetaObject* m = w->metaObject(); m; m = m->superClass()) {
      QString n = QString::fromLatin1(m->className());
      const int colons = n.lastIndexOf(QLatin1String("::"));
      if (colons >= 0) n = n.mid(colons + 2);
      const auto it = classContexts().constFind(n);
      if (it != classContexts().constEnd()) return *it;
    }
    // A window without a context falls back to the window that opened it (its parent).
  }
  return 0;
}

QString HelpFolder() {
  // TALLYHAWK_HELP_DIR names another folder (a portable install, the tests), and then the only one.
  const QString intro = QStringLiteral("intro.htm");
  if (qEnvironmentVariableIsSet("TALLYHAWK_HELP_DIR")) {
    const QDir named(qEnvironmentVariable("TALLYHAWK_HELP_DIR"));
    return QFileInfo::exists(named.filePath(intro)) ? named.absolutePath() : QString();
  }
  return InstallPaths::shareFolder(QStringLiteral("help"), intro);
}

QString HelpPage(int context) {
  const QString folder = HelpFolder();
  if (folder.isEmpty()) return QString();
  const QString page = QDir(folder).filePath(context > 0 ? QString::number(context) + QStringLiteral(".htm")
                                                         : QStringLiteral("intro.htm"));
  return QFileInfo::exists(page) ? page : QDir(folder).filePath(QStringLiteral("intro.htm"));
}

bool ShowHelpPage(const QString& fileName) {
  const QString folder = HelpFolder();
  if (folder.isEmpty()) return false;
  const QString page = QDir(folder).filePath(fileName);
  if (!QFileInfo::exists(page)) return false;
  return HelpOpener(QUrl::fromLocalFile(page));
}

bool ShowHelp(int context) {
  const QString page = HelpPage(context);
  if (page.isEmpty()) return false;
  return HelpOpener(QUrl::fromLocalFile(page));
}

bool THelpKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
      const QWidget* w = qobject_cast<QWidget*>(watched);
      if (!w) w = QApplication::focusWidget();
      if (!w) w = QApplication::activeWindow();
      ShowHelp(HelpContextOf(w));
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace th
