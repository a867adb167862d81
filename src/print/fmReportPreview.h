#pragma once
// The print preview every report opens in: the document painted by the shared renderer, zoomed
// to fit the page, printable to the chosen printer and savable as PDF. The calling window is
// disabled while the preview is shown.
#include <QString>
#include <functional>

#include "print/ReportRenderer.h"

class QPrinter;
class QWidget;

namespace th {

class Prompter;

// Shows the preview modally. `printer` is the program's printer (the one Printer Setup chose);
// without one a local high-resolution printer is used. A PDF that cannot be written is reported
// through `prompter` (the window's own).
void ShowReportPreview(QWidget* parent, const ReportDocument& doc, QPrinter* printer = nullptr,
                       const QString& caption = QString(), Prompter* prompter = nullptr);

// Tests replace the preview with a handler that receives what would have been shown; pass an
// empty function to restore the real preview.
using ReportPreviewHandler = std::function<void(const ReportDocument&, const QString& caption)>;
void SetReportPreviewHandler(ReportPreviewHandler handler);

}  // namespace th
