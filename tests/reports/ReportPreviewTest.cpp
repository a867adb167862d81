// The preview window: it paints the document, keeps the caller disabled while shown, and tests
// can take the document in its place.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTimer>
#include <QWidget>

#include "print/fmReportPreview.h"

using namespace th;

TEST(ReportPreview, ShowsTheDocumentWithTheCallerDisabledAndRestoresIt) {
  QWidget caller;
  caller.show();
  ReportDocument doc;
  doc.title = QStringLiteral("Team List");
  doc.addText(QStringLiteral("Adam Ant"));
  bool callerWasDisabled = false, sawPreview = false;
  QTimer::singleShot(200, [&] {
    auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
    sawPreview = dialog != nullptr;
    callerWasDisabled = !caller.isEnabled();
    if (dialog) dialog->reject();
  });
  QPrinter printer(QPrinter::ScreenResolution);
  ShowReportPreview(&caller, doc, &printer, QStringLiteral("Print Team"));
  EXPECT_TRUE(sawPreview);
  EXPECT_TRUE(callerWasDisabled);
  EXPECT_TRUE(caller.isEnabled());
}

TEST(ReportPreview, AHandlerReceivesTheDocumentInsteadOfAWindow) {
  QString caption, title;
  SetReportPreviewHandler([&](const ReportDocument& d, const QString& c) {
    caption = c;
    title = d.title;
  });
  ReportDocument doc;
  doc.title = QStringLiteral("Score Card");
  ShowReportPreview(nullptr, doc);
  SetReportPreviewHandler({});
  EXPECT_EQ(caption, QStringLiteral("Score Card"));
  EXPECT_EQ(title, QStringLiteral("Score Card"));
}
