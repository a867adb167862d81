#include "print/fmReportPreview.h"

#include <QAction>
#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTimer>
#include <QToolBar>
#include <QWidget>
#include <memory>

#include "widgets/fmMessagePrompter.h"

namespace th {

namespace {
ReportPreviewHandler& previewHandler() {
  static ReportPreviewHandler handler;
  return handler;
}
}  // namespace

void SetReportPreviewHandler(ReportPreviewHandler handler) { previewHandler() = std::move(handler); }

void ShowReportPreview(QWidget* parent, const ReportDocument& doc, QPrinter* printer, const QString& caption,
                       Prompter* prompter) {
  const QString title = caption.isEmpty() ? doc.title : caption;
  if (previewHandler()) {
    previewHandler()(doc, title);
    return;
  }
  std::unique_ptr<QPrinter> own;
  if (!printer) {
    own = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer = own.get();
  }
  QPrintPreviewDialog dialog(printer, parent);
  dialog.setWindowTitle(title);
  dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                   [&doc](QPrinter* p) { ReportRenderer::render(doc, *p); });
  // A direct way to a PDF, beside the printer dialog's own "print to file".
  if (auto* bar = dialog.findChild<QToolBar*>()) {
    QAction* pdf = bar->addAction(QObject::tr("Save as PDF..."));
    pdf->setObjectName(QStringLiteral("actSavePdf"));
    QObject::connect(pdf, &QAction::triggered, &dialog, [&dialog, &doc, title, prompter] {
      QString path = QFileDialog::getSaveFileName(&dialog, QObject::tr("Save as PDF"), title + QStringLiteral(".pdf"),
                                                  QObject::tr("PDF files (*.pdf)"));
      if (path.isEmpty()) return;
      if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");
      QString error;
      if (!ReportRenderer::writePdf(doc, path, &error)) {
        MessagePrompter fallback(&dialog);
        (prompter ? *prompter : static_cast<Prompter&>(fallback)).error(error);
      }
    });
  }
  if (auto* view = dialog.findChild<QPrintPreviewWidget*>())
    QTimer::singleShot(0, view, [view] { view->fitInView(); });
  const bool wasEnabled = parent && parent->isEnabled();
  if (parent) parent->setEnabled(false);
  dialog.setEnabled(true);
  dialog.exec();
  if (parent && wasEnabled) parent->setEnabled(true);
}

}  // namespace th
