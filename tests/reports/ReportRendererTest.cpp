// The shared report renderer, checked through what reaches the PDF (pdftotext reads it back).
#include <gtest/gtest.h>

#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "print/ReportRenderer.h"

using namespace th;

namespace {

// The text of each page of a PDF, as poppler reads it.
QStringList pdfPages(const QString& path) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  p.waitForFinished(30000);
  QString text = QString::fromUtf8(p.readAllStandardOutput());
  QStringList pages = text.split(QChar('\f'));
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

ReportDocument longList(int rows) {
  ReportDocument doc;
  doc.title = QStringLiteral("Team List");
  doc.headerLines = {QStringLiteral("Northcote V Southbank")};
  doc.footerText = QStringLiteral("Tallyhawk");
  doc.printedAt = QDateTime(QDate(2026, 12, 24), QTime(9, 30));
  doc.columns = {{QStringLiteral("No."), 15, Qt::AlignRight}, {QStringLiteral("NAME"), 0}, {QStringLiteral("Runs"), 20, Qt::AlignRight}};
  for (int i = 1; i <= rows; ++i) {
    ReportBand& b = doc.addBand(BandKind::Detail, {{QString::number(i)}, {QStringLiteral("Player %1").arg(i)}, {QString::number(i * 3)}});
    if (i % 2 == 0) b.background = QColor(255, 255, 225);
  }
  return doc;
}

}  // namespace

TEST(ReportRenderer, LongListsBreakIntoPagesWithTitlesAndFooterOnEach) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
  ReportDocument doc = longList(150);
  QString error;
  ASSERT_TRUE(ReportRenderer::writePdf(doc, pdf, &error)) << error.toStdString();
  const QStringList pages = pdfPages(pdf);
  const int count = ReportRenderer::pageCount(doc);
  ASSERT_GE(count, 2);
  ASSERT_EQ(pages.size(), count);
  int seen = 0;
  for (int i = 0; i < pages.size(); ++i) {
    const QString& page = pages[i];
    EXPECT_TRUE(page.contains(QStringLiteral("Team List"))) << "page " << i + 1;
    EXPECT_TRUE(page.contains(QStringLiteral("NAME"))) << "column titles on page " << i + 1;
    EXPECT_TRUE(page.contains(QStringLiteral("Page %1 of %2").arg(i + 1).arg(count))) << "page " << i + 1;
    EXPECT_TRUE(page.contains(QStringLiteral("24/12/2026 09:30")));
    for (int r = 1; r <= 150; ++r)
      if (page.contains(QRegularExpression(QStringLiteral("\\bPlayer %1\\b").arg(r)))) ++seen;
  }
  EXPECT_EQ(seen, 150) << "every row printed exactly once";
}

TEST(ReportRenderer, PageBreaksGroupHeadersAndColumnSets) {
  ReportDocument doc;
  doc.title = QStringLiteral("Score Card");
  doc.addColumnTitles({{QStringLiteral("BATSMAN"), 60}, {QStringLiteral("RUNS"), 20, Qt::AlignRight}});
  doc.addBand(BandKind::Detail, {{QStringLiteral("Adam Ant")}, {QStringLiteral("45")}});
  ReportBand& second = doc.addBand(BandKind::GroupHeader, {{QStringLiteral("Second Innings"), true}});
  second.pageBreakBefore = true;
  doc.addColumnTitles({{QStringLiteral("BOWLER"), 60}, {QStringLiteral("WKTS"), 20, Qt::AlignRight}});
  doc.addBand(BandKind::Detail, {{QStringLiteral("Carl Cork")}, {QStringLiteral("3")}});
  // Enough rows to spill over: the bowler titles (not the batsman ones) repeat on the next page.
  for (int i = 0; i < 90; ++i) doc.addBand(BandKind::Detail, {{QStringLiteral("Bowler %1").arg(i)}, {QStringLiteral("0")}});
  doc.addText(QStringLiteral("Notes: rain stopped play."));

  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("card.pdf"));
  ASSERT_TRUE(ReportRenderer::writePdf(doc, pdf));
  const QStringList pages = pdfPages(pdf);
  ASSERT_GE(pages.size(), 3);
  EXPECT_TRUE(pages[0].contains(QStringLiteral("Adam Ant")));
  EXPECT_FALSE(pages[0].contains(QStringLiteral("Second Innings"))) << "the page break before the group";
  EXPECT_TRUE(pages[1].contains(QStringLiteral("Second Innings")));
  EXPECT_TRUE(pages[1].contains(QStringLiteral("BOWLER")));
  EXPECT_TRUE(pages[2].contains(QStringLiteral("BOWLER"))) << "the current titles repeat";
  EXPECT_FALSE(pages[2].contains(QStringLiteral("BATSMAN")));
  EXPECT_TRUE(pages.last().contains(QStringLiteral("rain stopped play")));
}

TEST(ReportRenderer, DrawingsAndPicturesLandInsideTheirBand) {
  ReportDocument doc;
  doc.title = QStringLiteral("Chart");
  QRectF seen;
  double dpmm = 0;
  doc.addDrawing(50, [&](const ReportDraw& d) {
    seen = d.rect;
    dpmm = d.dotsPerMm;
    d.painter.fillRect(d.rect, Qt::red);
  });
  QImage picture(40, 20, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  ReportCell cell;
  cell.picture = picture;
  cell.pictureHeight = 10;
  doc.columns = {{QString(), 30}};
  doc.addBand(BandKind::Detail, {cell});

  const QImage page = ReportRenderer::pageImage(doc, 0, 96);
  ASSERT_FALSE(page.isNull());
  EXPECT_NEAR(dpmm, 96 / 25.4, 1e-9);
  EXPECT_NEAR(seen.height(), 50 * dpmm, 0.5);
  EXPECT_EQ(page.pixelColor(seen.center().toPoint()), QColor(Qt::red));
  // The picture is below the drawing, at the left margin, 10 mm high and 20 mm wide.
  const QPoint inPicture(int(seen.left() + 10 * dpmm), int(seen.bottom() + 5 * dpmm));
  EXPECT_EQ(page.pixelColor(inPicture), QColor(Qt::blue));
  EXPECT_TRUE(ReportRenderer::pageImage(doc, 1, 96).isNull()) << "one page only";
}

TEST(ReportRenderer, AFooterLabelCarriesThePrintingDate) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("footer.pdf"));
  ReportDocument doc = longList(3);
  doc.footerText = QStringLiteral("Printed on: ");
  doc.footerDateAfterText = true;
  ASSERT_TRUE(ReportRenderer::writePdf(doc, pdf));
  const QStringList pages = pdfPages(pdf);
  ASSERT_EQ(pages.size(), 1);
  EXPECT_TRUE(pages[0].contains(QStringLiteral("Printed on: 24/12/2026 09:30"))) << pages[0].toStdString();
}

TEST(ReportRenderer, UnwritablePdfIsReported) {
  QString error;
  EXPECT_FALSE(ReportRenderer::writePdf(longList(3), QStringLiteral("/nonexistent-folder/x.pdf"), &error));
  EXPECT_TRUE(error.contains(QStringLiteral("/nonexistent-folder/x.pdf")));
}

// Writes a sample page to the folder named by TALLYHAWK_SCREENSHOT_DIR, to look at.
TEST(ReportRendererLook, SamplePage) {
  const QByteArray out = qgetenv("TALLYHAWK_SCREENSHOT_DIR");
  if (out.isEmpty()) GTEST_SKIP() << "set TALLYHAWK_SCREENSHOT_DIR to a folder to write the page";
  ReportDocument doc = longList(30);
  ReportBand& g = doc.addBand(BandKind::GroupFooter, {{QString()}, {QStringLiteral("Total")}, {QStringLiteral("1395")}});
  g.lineAbove = true;
  doc.addText(QStringLiteral("A paragraph of notes that is long enough to wrap across the width of the page, so that the "
                             "wrapping of text bands can be seen and judged on the printed page as a scorer would."));
  doc.addDrawing(40, [](const ReportDraw& d) {
    d.painter.setPen(QPen(Qt::darkGreen, d.px(2)));
    d.painter.drawEllipse(d.rect.adjusted(d.mm(60), d.mm(2), -d.mm(60), -d.mm(2)));
  });
  ASSERT_TRUE(ReportRenderer::pageImage(doc, 0, 96).save(QString::fromLocal8Bit(out) + QStringLiteral("/report-sample.png")));
}

TEST(ReportRenderer, AGroupHeaderRepeatsOnEveryPageOfItsGroup) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("groups.pdf"));
  ReportDocument doc = longList(0);
  for (const char* group : {"Season One", "Season Two"}) {
    const bool first = QByteArray(group) == "Season One";
    doc.addBand(BandKind::GroupHeader, {{QString::fromLatin1(group), true, false, {}, {}, 3}}).repeatOnNewPage = first;
    for (int i = 1; i <= 120; ++i)
      doc.addBand(BandKind::Detail, {{QString::number(i)}, {(first ? QStringLiteral("Player %1") : QStringLiteral("Member %1")).arg(i)}, {}});
    doc.addBand(BandKind::GroupFooter, {{QStringLiteral("Totals:")}});
  }
  ASSERT_TRUE(ReportRenderer::writePdf(doc, pdf));
  const QStringList pages = pdfPages(pdf);
  ASSERT_GE(pages.size(), 4);
  int pagesOfOne = 0, two = 0;
  for (const QString& p : pages) {
    // Every page with rows of the first group shows its header once; the second's is printed once.
    if (p.contains(QStringLiteral("Player "))) {
      ++pagesOfOne;
      EXPECT_EQ(p.count(QStringLiteral("Season One")), 1) << p.toStdString();
    } else {
      EXPECT_FALSE(p.contains(QStringLiteral("Season One")));
    }
    two += p.count(QStringLiteral("Season Two"));
  }
  EXPECT_GE(pagesOfOne, 2);
  EXPECT_EQ(two, 1);
  EXPECT_EQ(ReportRenderer::pageCount(doc), pages.size());
}
