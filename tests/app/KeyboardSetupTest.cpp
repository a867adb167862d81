// A scorer sets up a match from an empty database with the keyboard alone: the season and grade,
// two clubs, a venue, two umpires, a match type, a calendar, 24 players, the match, both squads
// ticked in batting order with a twelfth man each, and the first innings. Every key goes to the
// window that has the keyboard at that moment; the windows opened on the way are counted.
#include "MainWindowFixture.h"
#include "TypeAhead.h"
#include "data/dmCricket.h"
#include "setup/fmBrowseClub.h"
#include "widgets/fmMessagePrompter.h"
#include "widgets/fmMaintain.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScopeGuard>
#include <QStyleHints>
#include <QThread>
#include <QWindow>
#include <deque>
#include <iostream>

using namespace th;
using namespace th::test;

namespace {

// Counts the windows shown while it lives: dialogs and message boxes, not menus or tool tips.
class WindowCounter : public QObject {
 public:
  explicit WindowCounter(QWidget* main) : main_(main) { qApp->installEventFilter(this); }
  ~WindowCounter() override { qApp->removeEventFilter(this); }
  int windows() const { return windows_; }
  int boxes() const { return boxes_; }
  QStringList shown;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::Show || !o->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(o);
    if (!w->isWindow() || w == main_) return false;
    const Qt::WindowType type = w->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen) return false;
    if (qobject_cast<QMessageBox*>(w)) {
      ++boxes_;
      shown << QStringLiteral("[box] ") + static_cast<QMessageBox*>(w)->text();
    } else {
      ++windows_;
      shown << w->windowTitle();
    }
    return false;
  }

 private:
  QWidget* main_;
  int windows_ = 0;
  int boxes_ = 0;
};

// The scorer's keyboard. Each stroke is sent to the window that has the keyboard, through the
// window system's path (shortcuts, then the focus widget), as a real keyboard sends it, and only
// once the window has answered the strokes before it. Keys used to be lost here, for these
// reasons:
// - a window a stroke opens becomes the focus window through a window-system event handled after
//   it is shown; a stroke sent before that goes to the window it blocks, and is dropped (under a
//   window manager the new window has the keyboard at once);
// - a window that closes leaves no window active offscreen: a window manager gives the keyboard
//   to the window below, offscreen there is none (the keyboard stands in for it, below);
// - QTest lets pending events run between a key's press and its release;
// - and one of the program's own: a button's accelerator (Alt+A) clicked it a tenth of a second
//   later, so a stroke sent in between reached a window that had not yet done what the
//   accelerator asked (a squad button still disabled). It clicks at once now (TApplication).
// A stroke that opens a modal window does not return until the window closes, so the strokes run
// from the event loop, each from a timer of its own (a timer does not fire again inside its own
// handler), and the nested loop of each window carries on with the next ones.
class Keyboard : public QObject {
 public:
  explicit Keyboard(QWidget& main) : main_(main) {}

  // Space-separated strokes: "Alt+N", "Tab", "Return", "Shift+F10", "Space".
  Keyboard& press(const QString& strokes) {
    for (const QString& s : strokes.split(u' ', Qt::SkipEmptyParts)) {
      const QKeyCombination k = QKeySequence(s)[0];
      steps_.push_back({k, {}, {}, {}});
    }
    return *this;
  }
  // Characters, typed one by one.
  Keyboard& type(const QString& text) {
    for (QChar c : text) steps_.push_back({{}, c, {}, {}});
    return *this;
  }
  // Waits until a window of that title has the keyboard (fails the test if another does).
  Keyboard& in(const QString& title) {
    steps_.push_back({{}, {}, title, {}});
    return *this;
  }
  // Looks at the windows once the keyboard is settled (no input).
  Keyboard& check(std::function<void()> f) {
    steps_.push_back({{}, {}, {}, std::move(f)});
    return *this;
  }

  // Runs every stroke queued so far; false when one found no window ready for it in time.
  bool run() {
    failed_.clear();
    schedule();
    QElapsedTimer t;
    t.start();
    while (!steps_.empty() && failed_.isEmpty() && t.elapsed() < 120000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (failed_.isEmpty() && !steps_.empty()) failed_ = QStringLiteral("the strokes did not finish in time");
    if (!failed_.isEmpty()) {
      ADD_FAILURE() << failed_.toStdString();
      steps_.clear();
    }
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    return failed_.isEmpty();
  }
  int strokes() const { return strokes_; }
  // How often a closed window left no window with the keyboard.
  int handedBack() const { return handedBack_; }

 private:
  struct Step {
    QKeyCombination key;
    QChar ch;
    QString window;
    std::function<void()> check;
  };

  // The window that ought to have the keyboard: an open menu, else the top modal window, else
  // the main window.
  QWidget* expected() const {
    if (QWidget* p = QApplication::activePopupWidget()) return p;
    if (QWidget* m = QApplication::activeModalWidget()) return m;
    return &main_;
  }
  bool ready() const {
    QWidget* want = expected();
    if (!want->isVisible() || !want->windowHandle() || !want->windowHandle()->isExposed()) return false;
    if (QApplication::activePopupWidget() == want) return QGuiApplication::focusWindow() != nullptr;
    QWidget* focus = QApplication::focusWidget();
    return QGuiApplication::focusWindow() == want->windowHandle() && QApplication::activeWindow() == want && focus &&
           focus->window() == want;
  }
  QString state() const {
    QWidget* focus = QApplication::focusWidget();
    QWindow* fw = QGuiApplication::focusWindow();
    return QStringLiteral("expected window \"%1\" (%2); focus window \"%3\"; active window \"%4\"; focus widget %5 %6")
        .arg(expected()->windowTitle(), QString::fromLatin1(expected()->metaObject()->className()),
             fw ? fw->title() : QStringLiteral("none"),
             QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle() : QStringLiteral("none"),
             focus ? QString::fromLatin1(focus->metaObject()->className()) : QStringLiteral("none"),
             focus ? focus->objectName() : QString());
  }

  void schedule() { QTimer::singleShot(0, this, [this] { next(); }); }

  // Closes whatever modal windows are open, top first, so that a failed run ends.
  void closeAll() {
    if (QWidget* m = QApplication::activeModalWidget()) {
      if (auto* d = qobject_cast<QDialog*>(m))
        d->reject();
      else
        m->close();
      QTimer::singleShot(0, this, [this] { closeAll(); });
    }
  }

  void next() {
    if (!failed_.isEmpty()) return closeAll();
    // QTest lets pending events run between a key's press and its release; the next stroke waits
    // for the release, unless the press opened a window whose own loop is running now.
    if (!sending_.empty() && QThread::currentThread()->loopLevel() <= sending_.back()) {
      QTimer::singleShot(1, this, [this] { next(); });
      return;
    }
    if (steps_.empty()) {
      // The strokes are all typed: every window they opened must have been closed by them.
      if (QApplication::activeModalWidget()) {
        if (!waiting_.isValid()) waiting_.start();
        if (waiting_.elapsed() > 3000) {
          failed_ = QStringLiteral("the strokes left a window open: ") + state();
          return closeAll();
        }
        QTimer::singleShot(2, this, [this] { next(); });
      }
      return;
    }
    if (!ready()) {
      // No window has the keyboard: a window closed. The window manager gives it to the window
      // now on top (the one that opened the closed one); offscreen there is none, so the
      // keyboard does it, and does nothing else a window manager would.
      if (!QGuiApplication::focusWindow() && !QApplication::activePopupWidget() && expected()->isVisible()) {
        expected()->activateWindow();
        if (!handingBack_) ++handedBack_;
        handingBack_ = true;
      }
      if (!waiting_.isValid()) waiting_.start();
      if (waiting_.elapsed() > 5000) {
        failed_ = QStringLiteral("no window took the keyboard after stroke %1: ").arg(strokes_) + state();
        return closeAll();
      }
      QTimer::singleShot(2, this, [this] { next(); });
      return;
    }
    waiting_.invalidate();
    handingBack_ = false;
    const Step s = steps_.front();
    if (!s.window.isEmpty()) {
      if (expected()->windowTitle() != s.window) {
        // A window may still be on its way (the stroke that opens it is handled first).
        if (!titleWait_.isValid()) titleWait_.start();
        if (titleWait_.elapsed() > 5000) {
          failed_ = QStringLiteral("after stroke %1 the keyboard is not in \"%2\": ").arg(strokes_).arg(s.window) + state();
          return closeAll();
        }
        QTimer::singleShot(2, this, [this] { next(); });
        return;
      }
      titleWait_.invalidate();
      steps_.pop_front();
      schedule();
      return;
    }
    steps_.pop_front();
    // The next step is due before this stroke returns: it may open a window and wait in it.
    schedule();
    if (s.check) {
      s.check();
      return;
    }
    ++strokes_;
    QWindow* target = QGuiApplication::focusWindow();
    sending_.push_back(QThread::currentThread()->loopLevel());
    if (!s.ch.isNull())
      QTest::keyClick(target, s.ch.toLatin1());
    else
      QTest::keyClick(target, s.key.key(), s.key.keyboardModifiers());
    sending_.pop_back();
  }

  QWidget& main_;
  std::deque<Step> steps_;
  QString failed_;
  QElapsedTimer waiting_;
  QElapsedTimer titleWait_;
  int strokes_ = 0;
  int handedBack_ = 0;
  bool handingBack_ = false;
  std::vector<int> sending_;  // the loop level of each stroke being sent
};

class KeyboardSetup : public MainWindowTest {
 protected:
  // The main window with real message boxes, on the empty database.
  void startWithBoxes() {
    Settings::write(Hive::Machine, QStringLiteral("Database"), db.path());
    if (Settings::read(Hive::User, QStringLiteral("TV_Width")).isEmpty())
      Settings::write(Hive::User, QStringLiteral("TV_Width"), QStringLiteral("360"));
    w = std::make_unique<TfrmMain>(boxes);
    w->resize(1280, 800);
    w->show();
    processEvents();
    ASSERT_NE(w->dfmCricket(), nullptr);
  }
  MessagePrompter boxes;
};

}  // namespace

TEST_F(KeyboardSetup, AMatchFromAnEmptyDatabaseToItsFirstInningsWithTheKeyboardAlone) {
  startWithBoxes();
  ASSERT_EQ(db.count("PLAYER") + db.count("CLUB") + db.count("SEASON"), 0) << "the database starts empty";
  WindowCounter counted(w.get());
  // A scorer pauses between one name and the next, so each letter is a search of its own in a
  // list (the list's type-ahead joins letters typed in quicker succession).
  const int interval = QGuiApplication::styleHints()->keyboardInputInterval();
  QGuiApplication::styleHints()->setKeyboardInputInterval(0);
  const auto restoreInterval = qScopeGuard([interval] { QGuiApplication::styleHints()->setKeyboardInputInterval(interval); });
  Keyboard kb(*w);
  // Each club's twelve in the order they bat; the twelfth is the substitute. Every first name
  // starts with a letter of its own, so a player is found in a list by that letter; the order
  // they bat is not the order of the list (by first name).
  const QStringList homeOrder = {"Kai Kerr", "Ben Bell", "Gus Gray", "Abe Ames", "Ivo Ince", "Dan Dale",
                                 "Lou Lane", "Cal Cobb", "Hal Hunt", "Eli Eades", "Fin Ford", "Jay Judd"};
  const QStringList awayOrder = {"Ned Nash", "Tom Tate", "Max Moss", "Vic Vane", "Pat Pike", "Rex Ross",
                                 "Wes West", "Oli Orr", "Sam Shaw", "Xan Xu", "Ugo Udal", "Quin Quay"};

  // The navigator's menu on the selected node; its first command is lit, so Return runs New.
  const QString newOnNode = QStringLiteral("Shift+F10 Return");
  // A maintain window's fields, one after the other, then Return for its default button (OK).
  auto fields = [&](const QString& title, const QStringList& values) {
    kb.in(title);
    for (int i = 0; i < values.size(); ++i) {
      if (i) kb.press("Tab");
      kb.type(values[i]);
    }
    kb.press("Return");
  };

  // The season on the navigator's root, then the grade on the season's "Grades" node.
  kb.press(newOnNode);
  fields("Season", {"2024", "Season 2024/25", "2024"});
  kb.in("Tallyhawk").press("Right Down Right Down").press(newOnNode);
  fields("Grade", {"A", "A Grade", "A Grade"});
  kb.in("Tallyhawk");

  // The reference lists from the Maintenance menu's keys, each row through the list's New.
  kb.press("Ctrl+T").in("Browse Club").press("Alt+N");
  fields("Maintain Club", {"NTH", "Northcote"});
  kb.in("Browse Club").press("Alt+N");
  fields("Maintain Club", {"STH", "Southbank"});
  kb.in("Browse Club").press("Escape").in("Tallyhawk");
  kb.press("Ctrl+V").in("Browse Venue").press("Alt+N");
  fields("Maintain Venue", {"MCO", "Merri Creek Oval"});
  kb.in("Browse Venue").press("Escape").in("Tallyhawk");
  kb.press("Ctrl+U").in("Browse Umpires").press("Alt+N");
  fields("Maintain Umpire", {"Ann", "Archer"});
  kb.in("Browse Umpires").press("Alt+N");
  fields("Maintain Umpire", {"Bob", "Baird"});
  kb.in("Browse Umpires").press("Escape").in("Tallyhawk");
  kb.press("Ctrl+M").in("Browse Match Type").press("Alt+N");
  fields("Maintain Match Type", {"LO", "Limited Overs"});
  kb.in("Browse Match Type").press("Escape").in("Tallyhawk");
  kb.press("Ctrl+C").in("Browse Calendar").press("Alt+N");
  fields("Maintain Calendar", {"PC", "Playing Calendar"});
  kb.in("Browse Calendar").press("Escape").in("Tallyhawk");
  // The players, the home club's in batting order, then the visitors'.
  kb.press("Ctrl+P").in("Browse Player");
  for (const QString& name : homeOrder + awayOrder) {
    kb.press("Alt+N");
    fields("Maintain Player", name.split(u' '));
    kb.in("Browse Player");
  }
  kb.press("Escape").in("Tallyhawk");

  // The match, from the grade's "Matches" node. Clubs, venue, match type and calendar each
  // chosen by its first letter; the home club won the toss (its box starts ticked); the one day
  // of the match. Apply saves it, so that its squads can be named.
  kb.press("Down Right Down").press(newOnNode).in("Maintain Match");
  kb.type("N").press("Tab Tab Tab").type("S").press("Tab Tab Tab").type("M").press("Tab Tab").type("L");
  kb.press("Tab Tab").type("P").press("Tab Tab").type("02/11/2024").press("Tab").type("02/11/2024").press("Alt+A");
  // Each squad ticked in batting order in the list of all players; the twelfth is offered as
  // the substitute, and Return takes the offer.
  auto squad = [&](const QString& button, const QStringList& order) {
    kb.press(button).in("Browse Match Player").press("Alt+T").in("Select Match Players");
    for (const QString& name : order) kb.type(name.left(1)).press("Space");
    kb.press("Return").press("Return").in("Browse Match Player").press("Alt+C").in("Maintain Match");
  };
  squad("Alt+H", homeOrder);
  squad("Alt+P", awayOrder);
  // The first innings: Northcote won the toss and bat (Return answers Yes). The umpires and the
  // starting end chosen by their first letters; OK saves it, and OK closes the match.
  kb.press("Alt+I").press("Return").in("Maintain Innings");
  kb.press("Tab").type("A").press("Tab Tab").type("B").press("Tab Tab Tab Tab Tab Tab").type("N").press("Alt+O");
  kb.in("Maintain Match").press("Alt+O").in("Tallyhawk");
  ASSERT_TRUE(kb.run());

  // Every window the scorer went through, in order: one opening each.
  QStringList expected = {"Season", "Grade", "Browse Club", "Maintain Club", "Maintain Club", "Browse Venue",
                          "Maintain Venue", "Browse Umpires", "Maintain Umpire", "Maintain Umpire", "Browse Match Type",
                          "Maintain Match Type", "Browse Calendar", "Maintain Calendar", "Browse Player"};
  for (int i = 0; i < 24; ++i) expected << QStringLiteral("Maintain Player");
  expected << "Maintain Match";
  for (const QString& sub : {"Jay Judd", "Quin Quay"})
    expected << "Browse Match Player" << "Select Match Players"
             << QStringLiteral("[box] There are more than 11 Players in this Team - add %1 as a Substitute?").arg(sub);
  expected << "[box] Northcote won the toss - did they choose to bat?" << "Maintain Innings";
  EXPECT_EQ(counted.shown, expected);
  EXPECT_EQ(counted.windows(), 45);
  EXPECT_EQ(counted.boxes(), 3);
  // The figures of docs/performance.md, in the test's output.
  RecordProperty("windows", counted.windows());
  RecordProperty("messageBoxes", counted.boxes());
  RecordProperty("strokes", kb.strokes());
  std::cout << "windows opened " << counted.windows() << ", message boxes " << counted.boxes() << ", strokes "
            << kb.strokes() << ", windows handed the keyboard back after a close " << kb.handedBack() << "\n";

  // The squads as ticked: positions 1 to 12 in tick order, the twelfth the substitute.
  auto rowsOf = [&](const QString& sql) {
    Query q(db.conn(), sql);
    q.open();
    QStringList rows;
    for (int r = 0; r < q.recordCount(); ++r) {
      QStringList row;
      for (const QString& f : q.fieldNames()) row << q.fieldAt(r, f).asString();
      rows << row.join(u' ');
    }
    return rows;
  };
  auto expectedSquad = [](const QStringList& order) {
    QStringList rows;
    for (int i = 0; i < order.size(); ++i) rows << QStringLiteral("%1 %2 %3").arg(order[i]).arg(i + 1).arg(i == 11 ? 1 : 0);
    return rows;
  };
  const QString squadSql = QStringLiteral(
      "select P.txFirstName || ' ' || P.txLastName as Name, TP.inBattingPos, TP.blSubstitute from TEAMPLAYERMATCH TP "
      "join PLAYER P on P.rfPlayer = TP.rfPlayer join TEAM T on T.rfTeam = TP.rfTeam join CLUB C on C.rfClub = T.rfClub "
      "where C.txBrief = '%1' order by TP.inBattingPos");
  EXPECT_EQ(rowsOf(squadSql.arg("NTH")), expectedSquad(homeOrder));
  EXPECT_EQ(rowsOf(squadSql.arg("STH")), expectedSquad(awayOrder));

  // The first innings: Northcote batting from the Northern End under the two umpires; both
  // sides from the squads, Northcote in batting order, Southbank bowling in the reverse, each
  // substitute in the last place of both orders.
  EXPECT_EQ(rowsOf(QStringLiteral(
                "select I.inInnings, C.txBrief, U1.txLastName as U1, U2.txLastName as U2, E.txDescription from INNINGS I "
                "join TEAM T on T.rfTeam = I.rfTeam_Batting join CLUB C on C.rfClub = T.rfClub "
                "join UMPIRE U1 on U1.rfUmpire = I.rfUmpire_First join UMPIRE U2 on U2.rfUmpire = I.rfUmpire_Second "
                "join VENUEEND E on E.rfVenueEnd = I.rfVenueEnd_Start")),
            QStringList({"1 NTH Archer Baird Northern End"}));
  const QString sideSql = QStringLiteral(
      "select P.txFirstName || ' ' || P.txLastName as Name, TP.inBattingPos, TP.inBowlingPos from TEAMPLAYER TP "
      "join PLAYER P on P.rfPlayer = TP.rfPlayer join TEAM T on T.rfTeam = TP.rfTeam join CLUB C on C.rfClub = T.rfClub "
      "where C.txBrief = '%1' order by TP.inBattingPos");
  QStringList batting, bowling;
  for (int i = 0; i < 12; ++i) {
    batting << QStringLiteral("%1 %2 %2").arg(homeOrder[i]).arg(i + 1);
    bowling << QStringLiteral("%1 %2 %3").arg(awayOrder[i]).arg(i + 1).arg(i == 11 ? 12 : 11 - i);
  }
  EXPECT_EQ(rowsOf(sideSql.arg("NTH")), batting);
  EXPECT_EQ(rowsOf(sideSql.arg("STH")), bowling);

  // The navigator shows the new innings, its card the eleven of each side.
  ASSERT_NE(selected(), nullptr);
  EXPECT_EQ(TTVObject::LevelOf(selected()), nlInnings);
  EXPECT_TRUE(display().DetailsOpen());
  EXPECT_EQ(display().BattingCount(), 11);
  EXPECT_EQ(display().BowlingCount(), 11);
}

// Alt+N in a list opens the row's window while the key is handled, so the keys typed after it go
// to that window (under a window manager, where a window that opens takes the keyboard at once).
// The toolkit's own way clicked the button a tenth of a second later, and a scorer typing the
// club's code straight after Alt+N lost its first letters to the list.
TEST_F(KeyboardSetup, AnAcceleratorOpensItsWindowBeforeTheNextKeyIsRead) {
  start();
  TfrmBrowseClub list(w->dfmCricket()->dbCricket, prompter, w.get());
  list.Open();
  list.show();
  QApplication::setActiveWindow(&list);
  QTRY_VERIFY(list.isActiveWindow());
  // Whatever opens is closed again, whenever it opens.
  auto closed = onModal<TfrmMaintain>([](TfrmMaintain&) {}, 3000);
  bool openDuringTheKey = false;
  QTimer::singleShot(0, [&] { openDuringTheKey = qobject_cast<TfrmMaintain*>(QApplication::activeModalWidget()) != nullptr; });
  QTest::keyClick(&list, Qt::Key_N, Qt::AltModifier);
  EXPECT_TRUE(openDuringTheKey) << "the window was not open yet when the next key could be read";
  QTRY_VERIFY(*closed);
}
