#pragma once
// A scorer at the keyboard, one step at a time: each step waits until what the scorer looks for
// is on the screen (a window on top with the keyboard, its focus where the typing goes), then
// types or reads. Keys typed before a window has the keyboard are lost to it, at the ground as
// here; so a step that opens a window ends its burst there, and the next waits for it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <vector>

#include "TypeAhead.h"
#include "widgets/fmMessagePrompter.h"

namespace th::test {

// The program's own message boxes, shown and answered from the keyboard; each one is also
// written down for the test.
class RecordedBoxes : public MessagePrompter {
 public:
  void error(const QString& t) override {
    shown << t;
    errors << t;
    MessagePrompter::error(t);
  }
  void warning(const QString& t) override {
    shown << t;
    MessagePrompter::warning(t);
  }
  void information(const QString& t) override {
    shown << t;
    MessagePrompter::information(t);
  }
  bool question(const QString& t) override {
    shown << t;
    return MessagePrompter::question(t);
  }
  bool questionDefaultNo(const QString& t) override {
    shown << t;
    return MessagePrompter::questionDefaultNo(t);
  }
  QStringList shown, errors;
};

// The scorer: one step after another, each waiting until what it looks for is on the screen, then
// typing or reading the card. The steps run from a timer, so they go on inside whichever window's
// loop is running, as a scorer goes on in whatever window is up.
class Scorer {
 public:
  struct Step {
    QString what;
    std::function<bool()> ready;
    std::function<void()> act;
  };
  explicit Scorer(TypeAhead& keys, QWidget& main) : keys_(keys), main_(main) {}
  // What the failure message says of the screen besides the window on top.
  std::function<QString()> describe;

  void then(const QString& what, std::function<bool()> ready, std::function<void()> act = {}) {
    steps_.push_back({what, std::move(ready), std::move(act)});
  }

  // Runs the steps; false when one waited in vain (every window still open is then closed).
  bool run(int stepTimeoutMs = 10000) {
    QTimer tick;
    QElapsedTimer since;
    since.start();
    bool failed = false;
    size_t at = 0;
    QObject::connect(&tick, &QTimer::timeout, [&] {
      windowManager();
      if (failed || at >= steps_.size()) {
        // Unwinding after a failure: whatever is still open is closed, one window at a time (from
        // the loop, as a window's own loop runs while it closes).
        if (QWidget* m = QApplication::activeModalWidget()) {
          if (auto* d = qobject_cast<QDialog*>(m))
            QTimer::singleShot(0, d, &QDialog::reject);
          else
            QTimer::singleShot(0, m, &QWidget::close);
        }
        return;
      }
      if (keys_.Pending() > 0) return;
      Step& s = steps_[at];
      if (!s.ready()) {
        if (since.elapsed() > stepTimeoutMs) {
          QWidget* m = QApplication::activeModalWidget();
          ADD_FAILURE() << "waited in vain for: " << s.what.toStdString()
                        << " (on top: " << (m ? m->metaObject()->className() : "the main window") << ", focus: "
                        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none")
                        << ") " << (describe ? describe().toStdString() : std::string());
          failed = true;
        }
        return;
      }
      ++at;
      since.restart();
      if (s.act) s.act();
    });
    tick.start(5);
    const bool finished = QTest::qWaitFor([&] { return (failed || at >= steps_.size()) && !QApplication::activeModalWidget(); },
                                          static_cast<int>(steps_.size()) * stepTimeoutMs);
    return finished && !failed;
  }

  // What a window manager does when the window with the keyboard closes: the keyboard goes to
  // the window on top (the offscreen platform has none; under X the window manager does this).
  void windowManager() {
    QWidget* top = QApplication::activeModalWidget();
    if (!top) top = &main_;
    QWindow* focus = QGuiApplication::focusWindow();
    if (top->isVisible() && (!focus || !focus->isVisible()) && top->windowHandle()) top->activateWindow();
  }

 private:
  TypeAhead& keys_;
  QWidget& main_;
  std::vector<Step> steps_;
};

// The window of type W, on top, with the keyboard, its focus inside it.
template <class W>
W* withKeyboard() {
  auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
  if (!w || !w->isVisible() || QGuiApplication::focusWindow() != w->windowHandle()) return nullptr;
  QWidget* f = QApplication::focusWidget();
  return f && f->window() == w ? w : nullptr;
}

}  // namespace th::test
