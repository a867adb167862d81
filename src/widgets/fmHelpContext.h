#pragma once
// Help: the program's HTML pages, installed with it, one per window named by the window's help
// context number ("60.htm" for the main window) and an introduction ("intro.htm"), opened in the
// desktop's browser. F1 anywhere in a window opens that window's page: an application-wide key
// filter finds the context of the window the key was pressed in, from the window's class name
// (every window of the program is listed) or from a context given to the window itself.
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

namespace th {

namespace HelpContext {
constexpr int BallEntry = 50;
constexpr int Main = 60;
constexpr int PlayerPerformance = 70;
constexpr int TeamPenalty = 90;
constexpr int MaintainInnings = 100;
constexpr int SummaryInnings = 101;
constexpr int Season = 110;
constexpr int Grade = 150;
constexpr int MaintainMatch = 170;
constexpr int TeamLists = 180;
constexpr int InningsTeamPlayer = 190;
constexpr int BulkSelection = 200;
constexpr int TeamSelection = 210;
constexpr int Club = 260;
constexpr int Venue = 270;
constexpr int VenueEnd = 280;
constexpr int Player = 290;
constexpr int MatchType = 300;
constexpr int Event = 310;
constexpr int InningsState = 320;
constexpr int Preferences = 330;
constexpr int Dismissal = 340;
constexpr int Umpire = 350;
constexpr int Calendar = 360;
constexpr int CalendarDateRange = 370;
constexpr int CalendarDayHours = 380;
constexpr int ImportMatch = 400;
constexpr int ExportMatch = 410;
constexpr int OversChart = 420;
constexpr int BatsmanWagonWheel = 430;
constexpr int BowlerWagonWheel = 435;
constexpr int PerformanceAnalysis = 440;
constexpr int Backup = 480;
constexpr int Restore = 490;
constexpr int EditBowler = 600;
constexpr int BatsmanTime = 650;
}  // namespace HelpContext

// Gives one window (or a part of one) its context; it wins over the class's.
void SetHelpContext(QWidget* widget, int context);
// The context of every window of a class, by class name ("TfrmBall"); the program's windows are
// listed already, a new window class needs this one line.
void RegisterHelpContext(const char* className, int context);
// The context F1 uses for the widget: its own, or its window's (given or by class), walking out
// through the parents; 0 when none has one.
int HelpContextOf(const QWidget* widget);

// The folder of the pages: the one TALLYHAWK_HELP_DIR names, else the installed one (see
// InstallPaths). Empty when it does not hold the pages.
QString HelpFolder();
// The page of a context ("60.htm"), the introduction for 0; empty when the page is not there.
QString HelpPage(int context);
// Opens the page in the desktop's browser. Without the pages nothing happens and nothing is said.
bool ShowHelp(int context);
bool ShowHelpPage(const QString& fileName);
// How a page is opened (the desktop's browser); tests put a recorder here.
extern std::function<bool(const QUrl&)> HelpOpener;

// The application's F1 key: install once on the application.
class THelpKeyFilter : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace th
