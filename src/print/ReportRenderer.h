#pragma once
// The one banded report renderer: a report is computed as a ReportDocument (bands of cells and
// drawings, all plain data a test can read) and painted here onto any paged device — a QPdfWriter,
// the printer, or a page image for the screen and tests. Every printed report and chart form
// goes through it, so they share one look: page header with title and lines under it, column
// titles repeated on every page, detail bands, group headers and footers, a summary, and a page
// footer with the printing date and "Page n of m".
#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QPainter;
class QPagedPaintDevice;

namespace th {

// A column of the detail bands. Widths are millimetres; a width of 0 shares what the other
// columns leave of the printable width.
struct ReportColumn {
  QString title;
  double width = 0;
  Qt::Alignment align = Qt::AlignLeft;
};

// One cell of a band. A cell spans `span` columns; text wraps within it. An alignment of 0 takes
// the column's. A picture is scaled into the cell keeping its proportions.
struct ReportCell {
  QString text;
  bool bold = false;
  bool italic = false;
  QColor colour;              // invalid: black
  Qt::Alignment align = {};
  int span = 1;
  QImage picture;
  double pictureHeight = 0;   // mm; 0: the band's height decides
};

// What a custom drawing receives: the band's rectangle in device units and the device's
// resolution, so a chart drawn here is vector on a PDF and sharp on a printer.
struct ReportDraw {
  QPainter& painter;
  QRectF rect;          // device units
  double dotsPerMm;
  // A length given in pixels of a 96 dpi screen, in device units.
  double px(double screenPixels) const { return screenPixels * dotsPerMm * 25.4 / 96.0; }
  double mm(double millimetres) const { return millimetres * dotsPerMm; }
};

enum class BandKind {
  Detail,        // one row of cells under the current columns
  ColumnTitles,  // sets the columns from here on and prints their titles (repeated on new pages)
  GroupHeader,   // bold by default; kept on the page of the band after it
  GroupFooter,
  Summary,
  Text,          // one paragraph across the page (cells[0].text), wrapped
  Drawing,       // a custom drawing of `height` mm across the page (or the `draw` of any band)
};

struct ReportBand {
  BandKind kind = BandKind::Detail;
  std::vector<ReportCell> cells;
  std::vector<ReportColumn> columns;   // ColumnTitles: the new column set
  QColor background;                   // invalid: none
  double height = 0;                   // mm; 0: as tall as its text or pictures need
  double fontSize = 0;                 // points; 0: the document's
  bool pageBreakBefore = false;
  bool keepWithNext = false;           // GroupHeader and ColumnTitles always keep with next
  bool lineAbove = false;              // a thin rule across the page above the band
  bool lineBelow = false;
  bool repeatOnNewPage = false;        // GroupHeader: printed again under the column titles of each
                                       // page its group continues on (until a GroupFooter)
  std::function<void(const ReportDraw&)> draw;  // painted over the band's rectangle
  // Detail: the row as the CSV and text forms give it, when the printed cells leave some of its
  // figures to a drawing; empty: the cells.
  QStringList exportCells;
};

struct ReportDocument {
  QString title;                       // on every page, large and bold
  QStringList headerLines;             // under the title, on every page
  std::vector<ReportColumn> columns;   // columns of the first detail bands (titles on every page)
  std::vector<ReportBand> bands;
  QString footerText;                  // left of the page footer
  QDateTime printedAt;                 // shown in the footer; invalid: now
  bool footerDateAfterText = false;    // the date right after footerText ("Printed on: 24/12/2026 09:30")
  bool landscape = false;
  QPageSize::PageSizeId pageSize = QPageSize::A4;
  double marginMm = 12;
  double fontSize = 9;                 // points
  QString fontFamily;                  // empty: a sans face of Arial's widths
  QStringList exportTitles;            // the first columns' titles for the CSV and text forms
                                       // (bands with exportCells); empty: the columns' own

  // Convenience for report builders.
  ReportBand& addBand(BandKind kind, std::vector<ReportCell> cells = {});
  ReportBand& addText(const QString& text, bool bold = false, double fontSize = 0);
  ReportBand& addColumnTitles(std::vector<ReportColumn> columns);
  ReportBand& addDrawing(double heightMm, std::function<void(const ReportDraw&)> draw);
};

class ReportRenderer {
 public:
  // Paints the whole document onto the device (its page layout is set here: size, orientation,
  // no device margins). Returns the number of pages.
  static int render(const ReportDocument& doc, QPagedPaintDevice& device);
  // Writes a PDF; false with the reason when the file cannot be written.
  static bool writePdf(const ReportDocument& doc, const QString& path, QString* error = nullptr);
  // One page (0-based) as an image at the given resolution, white background.
  static QImage pageImage(const ReportDocument& doc, int page, int dpi = 96);
  static int pageCount(const ReportDocument& doc);
};

}  // namespace th
