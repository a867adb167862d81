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
  // Strokes that found no window with the keyboard.
  int Dropped() const { return dropped_; }

 protected:
  bool event(QEvent* e) override {
    if (e->type() != kStrokeType) return QObject::event(e);
    const Stroke s = static_cast<StrokeEvent*>(e)->stroke;
    --queued_;
    ++typed_;
    if (QWindow* w = QGuiApplication::focusWindow())
      QTest::keyClick(w, s.key, s.mods);
    else
      ++dropped_;
    return true;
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
