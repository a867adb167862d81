// Every window's accelerators — the underlined letters of its buttons, check boxes, labelled
// boxes, tabs and menus — are unique within the window, so Alt and a letter always reaches one
// control; so are its keys (Ctrl+T, Alt+W), none of them an underlined letter as well. Each window
// is opened as the program opens it, over a match with a scored innings.
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QShortcut>
#include <QTabBar>

#include "MainWindowFixture.h"
#include "app/fmAbout.h"
#include "app/fmMaintainPreferences.h"
#include "app/fmTip.h"
#include "charts/fmOversChart.h"
#include "charts/fmWagonWheel.h"
#include "charts/fmWagonWheelBowler.h"
#include "clock/fmBrowseCalendar.h"
#include "clock/fmCalendarDateRange.h"
#include "clock/fmCalendarDay.h"
#include "clock/fmCalendarDayHours.h"
#include "data/dmCricket.h"
#include "safekeeping/fmDBBackup.h"
#include "safekeeping/fmDBRestore.h"
#include "interchange/fmExportMatch.h"
#include "interchange/fmImportCricsheet.h"
#include "interchange/fmImportMatch.h"
#include "reports/fmBestPerformance.h"
#include "reports/fmPlayerPerformance.h"
#include "scorecard/fmInningsSummary.h"
#include "scoring/fmBall.h"
#include "scoring/fmInningsBallEvent.h"
#include "scoring/fmInningsEvent.h"
#include "scoring/fmMaintainInnings.h"
#include "scoring/fmMaintainTimes.h"
#include "scoring/fmOver.h"
#include "setup/fmBrowseClub.h"
#include "setup/fmBrowseDismissal.h"
#include "setup/fmBrowseEvent.h"
#include "setup/fmBrowseInningsState.h"
#include "setup/fmBrowseMatchPlayer.h"
#include "setup/fmBrowseMatchType.h"
#include "setup/fmBrowsePlayer.h"
#include "setup/fmBrowseResult.h"
#include "setup/fmBrowseTeam.h"
#include "setup/fmBrowseTeamPlayer.h"
#include "setup/fmBrowseUmpire.h"
#include "setup/fmBrowseVenue.h"
#include "setup/fmBulkSelectMatchPlayers.h"
#include "setup/fmBulkSelectTeamPlayers.h"
#include "setup/fmMaintainGrade.h"
#include "setup/fmMaintainMatch.h"
#include "setup/fmMaintainMatchPlayer.h"
#include "setup/fmMaintainPlayerDirect.h"
#include "setup/fmMaintainSeason.h"
#include "setup/fmMaintainTeamPlayer.h"
#include "setup/fmSelectMatchTeam.h"
#include "setup/fmSelectTeamInnings.h"

namespace th::test {
namespace {

// The accelerator of a text: the character after a single '&' ("&&" is a plain ampersand).
QChar mnemonicOf(const QString& text) {
  for (int i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != u'&') continue;
    if (text[i + 1] == u'&') {
      ++i;
      continue;
    }
    return text[i + 1].toLower();
  }
  return {};
}

// "letter: text, text" for every accelerator that more than one item of the group carries.
QStringList clashes(const QList<QPair<QString, QString>>& items) {
  QMap<QChar, QStringList> by;
  for (const auto& [text, what] : items)
    if (const QChar m = mnemonicOf(text); !m.isNull()) by[m] << what + u'"' + text + u'"';
  QStringList out;
  for (auto it = by.begin(); it != by.end(); ++it)
    if (it->size() > 1) out << QString(it.key()) + QStringLiteral(": ") + it->join(QStringLiteral(", "));
  return out;
}

// The clashes of one window: its controls that can be shown (a page of a tab not on show is not
// reachable and is checked on its own), then its menu bar and each menu.
QStringList windowClashes(QWidget* window) {
  QList<QPair<QString, QString>> items;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(window) || qobject_cast<QMenu*>(w)) continue;
    bool inMenu = false;
    for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) inMenu |= qobject_cast<QMenu*>(p) != nullptr;
    if (inMenu) continue;
    if (auto* b = qobject_cast<QAbstractButton*>(w))
      items << qMakePair(b->text(), QString());
    else if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy())
      items << qMakePair(l->text(), QStringLiteral("label "));
    else if (auto* g = qobject_cast<QGroupBox*>(w); g && g->isCheckable())
      items << qMakePair(g->title(), QStringLiteral("box "));
    else if (auto* t = qobject_cast<QTabBar*>(w))
      for (int i = 0; i < t->count(); ++i) items << qMakePair(t->tabText(i), QStringLiteral("tab "));
  }
  QStringList out = clashes(items);
  auto menu = [&](const QString& where, const QList<QAction*>& actions) {
    QList<QPair<QString, QString>> texts;
    for (QAction* a : actions)
      if (a->isVisible() && !a->isSeparator()) texts << qMakePair(a->text(), QString());
    for (const QString& c : clashes(texts)) out << where + QStringLiteral(" menu: ") + c;
  };
  for (QMenuBar* bar : window->findChildren<QMenuBar*>()) menu(QStringLiteral("the bar"), bar->actions());
  for (QMenu* m : window->findChildren<QMenu*>()) menu(m->title().isEmpty() ? m->objectName() : m->title(), m->actions());

  // The window's own keys (its shortcuts and the keys of its commands) reach one command each,
  // and an Alt+letter key is no underlined letter as well.
  QMap<QString, int> keys;
  for (QShortcut* sc : window->findChildren<QShortcut*>())
    if (sc->context() == Qt::WindowShortcut)
      for (const QKeySequence& k : sc->keys()) ++keys[k.toString()];
  for (QAction* a : window->findChildren<QAction*>())
    if (a->shortcutContext() == Qt::WindowShortcut)
      for (const QKeySequence& k : a->shortcuts()) ++keys[k.toString()];
  QSet<QChar> letters;
  for (const auto& [text, what] : items)
    if (const QChar m = mnemonicOf(text); !m.isNull()) letters << m;
  for (auto it = keys.begin(); it != keys.end(); ++it) {
    if (it.value() > 1) out << QStringLiteral("key ") + it.key() + QStringLiteral(": %1 commands").arg(it.value());
    if (it.key().size() == 5 && it.key().startsWith(QLatin1String("Alt+")) && letters.contains(it.key().back().toLower()))
      out << QStringLiteral("key ") + it.key() + QStringLiteral(": also an underlined letter");
  }
  return out;
}

class Accelerators : public InningsOnMainWindow {
 protected:
  void SetUp() override {
    InningsOnMainWindow::SetUp();
    over = fb.over(innings);
    ball = fb.ball(over, {.batter = bat[0], .nonStriker = bat[1], .bowler = bowl[0]});
    fb.commit();
    dm_ = std::make_unique<TdfmCricket>(prompter);
    dm_->Connect(db.path());
  }
  void TearDown() override {
    dm_->Disconnect();
    InningsOnMainWindow::TearDown();
  }
  // Records the window's clashes under its title.
  void check(QWidget& window) {
    ++checked;
    for (const QString& c : windowClashes(&window)) found << window.windowTitle() + QStringLiteral(" — ") + c;
  }
  // Checks the window the next step opens modally (whatever its class), then closes it.
  void checkNextModal(const std::function<void()>& step) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
      QWidget* top = QApplication::activeModalWidget();
      if (!top) return;
      seen = true;
      check(*top);
      if (auto* d = qobject_cast<QDialog*>(top)) d->reject();
    });
    step();
    processEvents();
    EXPECT_TRUE(seen) << "no window opened";
  }

  TdfmCricket& dm() { return *dm_; }
  int over = 0, ball = 0;
  std::unique_ptr<TdfmCricket> dm_;
  QStringList found;
  int checked = 0;
};

}  // namespace

TEST_F(Accelerators, AreUniqueInEveryWindow) {
  // The main window with its menus.
  check(start());

  Connection& conn = dm().dbCricket;
  // The reference lists, each with the maintain window its New opens.
  auto browse = [&](TfrmBrowse& b) {
    b.Open();
    check(b);
    b.show();
    if (b.btnNew->isEnabled()) checkNextModal([&] { b.btnNew->click(); });
    else if (b.btnEdit->isEnabled()) checkNextModal([&] { b.btnEdit->click(); });
    b.close();
  };
  { TfrmBrowseClub b(conn, prompter); browse(b); }
  { TfrmBrowseDismissal b(conn, prompter); browse(b); }
  { TfrmBrowseEvent b(conn, prompter); browse(b); }
  { TfrmBrowseInningsState b(conn, prompter); browse(b); }
  { TfrmBrowseMatchType b(conn, prompter); browse(b); }
  { TfrmBrowsePlayer b(conn, prompter); browse(b); }
  { TfrmBrowseResult b(conn, prompter); browse(b); }
  { TfrmBrowseUmpire b(conn, prompter); browse(b); }
  {
    TfrmBrowseVenue b(conn, prompter);
    browse(b);
    TfrmBrowseVenueEnd e(conn, prompter, m.venue.venue);
    browse(e);
  }
  {
    TfrmBrowseCalendar b(conn, prompter);
    browse(b);
    TfrmCalendarDateRange r(conn, prompter);
    r.Open(m.calendar);
    check(r);
    TfrmCalendarDay d(conn, prompter);
    check(d);
    TfrmCalendarDayHours h(conn, prompter);
    check(h);
  }
  { TfrmBrowseTeam b(dm(), m.match); browse(b); }

  // Seasons, grades, the match and its squads.
  { TfrmMaintainSeason w(dm().qrySeason, prompter); w.Open(m.season); check(w); }
  { TfrmMaintainGrade w(dm().qryGrade, prompter); w.Open(m.grade, m.season); check(w); }
  { TfrmMaintainMatch w(dm()); w.Open(m.match, m.grade); check(w); }
  {
    TfrmBrowseMatchPlayer w(dm(), m.home.team, false);
    w.show();
    check(w);
    checkNextModal([&] { w.btnEdit->click(); });
    checkNextModal([&] { w.btnNewTeam->click(); });
    TfrmSelectMatchTeam copy(dm(), m.home.team);
    check(copy);
  }
  {
    TfrmBrowseTeamPlayer w(dm(), innings, m.home.team, true, true);
    w.show();
    check(w);
    checkNextModal([&] { w.btnEdit->click(); });
    TfrmSelectTeamInnings copy(dm(), m.home.team, innings, true);
    check(copy);
    TeamList list(dm(), TeamListMode::Bowling, m.opposition.team, innings);
    list.Open();
    TfrmBulkSelectTeamPlayers bulk(list);
    check(bulk);
  }
  checkNextModal([&] { TfrmMaintainPlayerDirect::Run(dm(), bat[0], false, nullptr); });
  checkNextModal([&] { TfrmMaintainPlayerDirect::Run(dm(), 0, true, nullptr); });

  // The innings and its scoring windows.
  { TfrmMaintainInnings w(dm()); w.Open(innings, m.match); check(w); }
  { TfrmBall w(dm(), prompter); w.Open(innings, over, QString(), bowl[0]); check(w); }
  { TfrmOver w(dm(), prompter); w.Open(innings, over, bowl[0]); check(w); }
  { TfrmInningsEvent w(dm(), prompter); w.Open(innings, ball); check(w); }
  { TfrmInningsBallEvent w(dm(), prompter); w.Open(innings, ball, 1, encodeDate(2024, 1, 14), encodeDate(2024, 1, 13) + encodeTime(10, 0)); check(w); }
  { TfrmMaintainTimes w(dm(), prompter); w.Open(bat[0]); check(w); }
  { TfrmInningsSummary w(dm(), prompter); check(w); }

  // Charts, reports, interchange, safekeeping and the shell's own windows.
  QPrinter* printer = &w->printer();
  { TfrmOversChart c(dm(), prompter, printer); check(c); }
  { TfrmWagonWheel c(dm(), prompter, printer); check(c); }
  { TfrmWagonWheelBowler c(dm(), prompter, printer); check(c); }
  { TfrmBestPerformance r(dm(), prompter, m.grade, printer); check(r); }
  { TfrmPlayerPerformance r(dm(), prompter, printer); check(r); }
  { TfrmExportMatch x(dm(), prompter); check(x); }
  { TfrmImportMatch x(dm(), prompter); check(x); }
  { TfrmImportCricsheet x(dm(), prompter); check(x); }
  { TfrmDBBackup b(prompter); check(b); }
  { TfrmDBRestore r(prompter); check(r); }
  { TfrmMaintainPreferences p(dm(), prompter); check(p); }
  { TfrmTip t; check(t); }
  { TfrmAbout a; check(a); }

  EXPECT_GE(checked, 45);
  EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}

}  // namespace th::test
