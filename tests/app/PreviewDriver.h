#pragma once
// Drives the next real report preview as a user does, through the window system (so a window
// blocked by another modal one gets nothing): waits until it has been on screen a while, zooms
// in, saves it as a PDF through the file dialog, and closes it with Escape. A preview that no
// longer answers is forced shut so that the test ends, and the run says so.
// The reading of a report is quick on test data; on a scorer's laptop it takes long enough for
// the "Reading the innings..." box's minimum duration to run out. The driver shows a box still
// there once the preview is up, as that timer does when it fires inside the preview.
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <memory>

namespace th::test {

struct PreviewRun {
  bool shown = false;
  QString caption;
  bool otherModalOver = false;  // a box (such as a progress box) showed over the preview
  bool zoomed = false;
  bool pdfWritten = false;
  bool closedByEscape = false;
  bool forced = false;
};

class PreviewDriver {
 public:
  explicit PreviewDriver(QString pdfPath) : pdfPath_(std::move(pdfPath)), run_(std::make_shared<PreviewRun>()) {
    QFile::remove(pdfPath_);
    timer_.setInterval(50);
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
    timer_.start();
  }
  const PreviewRun& run() const { return *run_; }

 private:
  static QPrintPreviewDialog* preview() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QPrintPreviewDialog*>(w); d && d->isVisible()) return d;
    return nullptr;
  }
  static bool otherModalShown(QWidget* preview) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != preview && w->isVisible() && w->isModal() && qobject_cast<QProgressDialog*>(w)) return true;
    return false;
  }
  // A click on a tool button as the window system delivers it.
  static void click(QWidget* button) {
    QWidget* top = button->window();
    const QPoint at = button->mapTo(top, button->rect().center());
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
  }
  static QWidget* toolButton(QPrintPreviewDialog* d, const QString& text, const QString& name = QString()) {
    auto* bar = d->findChild<QToolBar*>();
    if (!bar) return nullptr;
    for (QAction* a : bar->actions())
      if ((!name.isEmpty() && a->objectName() == name) || (name.isEmpty() && a->text() == text)) return bar->widgetForAction(a);
    return nullptr;
  }

  void tick() {
    QPointer<QPrintPreviewDialog> d = preview();
    if (step_ == 0) {
      if (!d) return;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<QProgressDialog*>(w); p && !p->isVisible() && !p->wasCanceled()) p->show();
      run_->shown = true;
      run_->caption = d->windowTitle();
      clock_.start();
      step_ = 1;
      return;
    }
    if (step_ == 1) {
      // A user takes a moment to read the page before acting.
      if (!d || clock_.elapsed() < 700) return;
      step_ = 2;
      run_->otherModalOver = otherModalShown(d);
      auto* view = d->findChild<QPrintPreviewWidget*>();
      const qreal before = view ? view->zoomFactor() : 0;
      if (QWidget* zoom = toolButton(d, QStringLiteral("Zoom in"))) click(zoom);
      run_->zoomed = view && view->zoomFactor() > before;
      if (QWidget* pdf = toolButton(d, QString(), QStringLiteral("actSavePdf"))) {
        // The file dialog runs its own loop inside the click; a second timer answers it.
        QTimer::singleShot(400, [this] { answerFileDialog(); });
        click(pdf);
      }
      const QFileInfo written(pdfPath_);
      run_->pdfWritten = written.exists() && written.size() > 1000;
      if (d) QTest::keyClick(d->windowHandle(), Qt::Key_Escape);
      run_->closedByEscape = !d || !d->isVisible();
      clock_.start();
      step_ = 3;
      return;
    }
    if (step_ == 3) {
      if (!d) {
        timer_.stop();
        return;
      }
      if (clock_.elapsed() < 3000) return;
      // It did not answer: shut everything so that the test can report it.
      run_->forced = true;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<QProgressDialog*>(w)) p->hide();
      d->reject();
      timer_.stop();
    }
  }
  void answerFileDialog() {
    auto* fd = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!fd) {
      // Not shown, or shown under another box: close whatever file dialog is there.
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<QFileDialog*>(w); f && f->isVisible()) f->reject();
      return;
    }
    fd->selectFile(pdfPath_);
    QTest::keyClick(fd->windowHandle(), Qt::Key_Return);
    if (fd->isVisible()) fd->reject();
  }

  QString pdfPath_;
  std::shared_ptr<PreviewRun> run_;
  QTimer timer_;
  QElapsedTimer clock_;
  int step_ = 0;
};

}  // namespace th::test
