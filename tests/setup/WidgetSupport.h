#pragma once
// Windows under test: one application on the offscreen platform, controls found by object name,
// and modal windows acted on from inside their own exec() loop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <functional>

#include "support/WidgetApp.h"

namespace th::test {

template <class T>
T* child(QWidget& parent, const char* name) {
  T* w = parent.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(w, nullptr) << "no control " << name;
  return w;
}

// Runs `act` on the modal window of type W that the next step opens; the window is closed
// afterwards if `act` left it open. Returns a flag that tells whether it ran.
template <class W>
std::shared_ptr<bool> whenModal(std::function<void(W&)> act) {
  auto ran = std::make_shared<bool>(false);
  QTimer::singleShot(0, [act, ran] {
    QWidget* top = QApplication::activeModalWidget();
    W* w = qobject_cast<W*>(top);
    if (!w) {
      ADD_FAILURE() << "expected modal window not shown";
      if (auto* d = qobject_cast<QDialog*>(top)) d->reject();
      return;
    }
    *ran = true;
    QPointer<W> guard(w);
    act(*w);
    if (guard && guard->isVisible()) guard->reject();
  });
  return ran;
}

}  // namespace th::test
