#pragma once
// Keys typed faster than the program answers them: every key of a burst is queued before the
// first is handled, and each goes, when its turn comes, to the window that has the keyboard then
// (through the window system's own path: shortcuts, modal windows blocking others, the focus
// widget), as keys typed at full speed at the ground do.
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QTest>
#include <QWindow>

#include <vector>

namespace th::test {

struct Stroke {
  Qt::Key key;
  Qt::KeyboardModifiers mods = Qt::NoModifier;
};

// "1", "Return", "Alt+O", "Ctrl+Return": one stroke each.
inline Stroke strokeOf(const QString& text) {
  const QKeyCombination k = QKeySequence(text)[0];
  return {k.key(), k.keyboardModifiers()};
}
inline std::vector<Stroke> strokesOf(const QStringList& texts) {
  std::vector<Stroke> out;
  for (const QString& t : texts) out.push_back(strokeOf(t));
  return out;
}

class TypeAhead : public QObject {
 public:
  // Queues the strokes; they are handled as the event loop comes round to them.
  void type(const std::vector<Stroke>& strokes) {
    for (const Stroke& s : strokes) QCoreApplication::postEvent(this, new StrokeEvent(s));
    queued_ += static_cast<int>(strokes.size());
  }
  // Types the burst and lets the program answer it all.
  void typeAndWait(const std::vector<Stroke>& strokes) {
    type(strokes);
    for (int spin = 0; spin < 2000 && queued_ > 0; ++spin) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }
  int Typed() const { return typed_; }
  // Strokes queued and not yet handled.
  int Pending() const { return queued_; }
  // Strokes that found no window with the keyboard.
  int Dropped() const { return dropped_; }

 protected:
  bool event(QEvent* e) override {
    if (e->type() != kStrokeType) return QObject::event(e);
    const Stroke s = static_cast<StrokeEvent*>(e)->stroke;
    --queued_;
    ++typed_;
    if (QWindow* w = QGuiApplication::focusWindow())
      click(w, s);
    else
      ++dropped_;
    return true;
  }

 private:
  // One stroke as the window system hands it over: the modifiers down, the key down and up, the
  // modifiers up, each delivered at once and nothing else run in between. (QTest::keyClick lets
  // the event loop run after each of them, which handles the burst's next strokes, and anything
  // else waiting, between a modifier and its key: out of the order typed.) A key that opens a
  // window is handled inside that window's loop; its release goes to the window then with the
  // keyboard.
  static void click(QWindow* w, const Stroke& s) {
    const char ascii = QTest::keyToAscii(s.key);
    QString text = ascii ? QString(QChar::fromLatin1(ascii)) : QString();
    if (s.mods & Qt::ShiftModifier) text = text.toUpper();
    struct Modifier {
      Qt::KeyboardModifier mod;
      Qt::Key key;
    };
    const Modifier modifiers[] = {{Qt::ShiftModifier, Qt::Key_Shift}, {Qt::ControlModifier, Qt::Key_Control},
                                  {Qt::AltModifier, Qt::Key_Alt}, {Qt::MetaModifier, Qt::Key_Meta}};
    Qt::KeyboardModifiers held;
    for (const Modifier& m : modifiers)
      if (s.mods & m.mod) {
        qt_handleKeyEvent(w, QEvent::KeyPress, m.key, held);
        held |= m.mod;
      }
    QPointer<QWindow> guard(w);
    qt_handleKeyEvent(w, QEvent::KeyPress, s.key, s.mods, text);
    QWindow* now = guard && guard->isVisible() ? guard.data() : QGuiApplication::focusWindow();
    if (!now) return;
    qt_handleKeyEvent(now, QEvent::KeyRelease, s.key, s.mods, text);
    for (int i = 3; i >= 0; --i)
      if (held & modifiers[i].mod) {
        held &= ~modifiers[i].mod;
        qt_handleKeyEvent(now, QEvent::KeyRelease, modifiers[i].key, held);
      }
  }

 private:
  static inline const QEvent::Type kStrokeType = static_cast<QEvent::Type>(QEvent::registerEventType());
  struct StrokeEvent : QEvent {
    explicit StrokeEvent(Stroke s) : QEvent(kStrokeType), stroke(s) {}
    Stroke stroke;
  };
  int queued_ = 0;
  int typed_ = 0;
  int dropped_ = 0;
};

}  // namespace th::test

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

namespace th::test {

// Acts on the modal window of type W as soon as one is shown (typed keys open windows whenever
// their turn comes), then closes it if the act left it open. True in the result once it ran.
template <class W>
std::shared_ptr<bool> onModal(std::function<void(W&)> act, int timeoutMs = 10000) {
  auto ran = std::make_shared<bool>(false);
  auto* timer = new QTimer;
  auto waited = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, act, ran, waited, timeoutMs] {
    W* m = qobject_cast<W*>(QApplication::activeModalWidget());
    if (!m) {
      if ((*waited += 10) > timeoutMs) timer->deleteLater();
      return;
    }
    timer->stop();
    timer->deleteLater();
    *ran = true;
    QPointer<W> guard(m);
    QApplication::setActiveWindow(m);
    m->activateWindow();
    QCoreApplication::processEvents();
    act(*m);
    if (guard && guard->isVisible()) guard->reject();
  });
  timer->start(10);
  return ran;
}

}  // namespace th::test
