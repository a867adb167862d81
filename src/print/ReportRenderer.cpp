#include "print/ReportRenderer.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <optional>

#include "data/DatabaseFiles.h"

namespace th {

ReportBand& ReportDocument::addBand(BandKind kind, std::vector<ReportCell> cells) {
  ReportBand b;
  b.kind = kind;
  b.cells = std::move(cells);
  bands.push_back(std::move(b));
  return bands.back();
}

ReportBand& ReportDocument::addText(const QString& text, bool bold, double size) {
  ReportCell c;
  c.text = text;
  c.bold = bold;
  ReportBand& b = addBand(BandKind::Text, {c});
  b.fontSize = size;
  return b;
}

ReportBand& ReportDocument::addColumnTitles(std::vector<ReportColumn> cols) {
  ReportBand& b = addBand(BandKind::ColumnTitles);
  b.columns = std::move(cols);
  return b;
}

ReportBand& ReportDocument::addDrawing(double heightMm, std::function<void(const ReportDraw&)> draw) {
  ReportBand& b = addBand(BandKind::Drawing);
  b.height = heightMm;
  b.draw = std::move(draw);
  return b;
}

namespace {

constexpr double kPadX = 0.8;   // mm inside a cell, left and right
constexpr double kPadY = 0.35;  // mm above and below a line of cells
constexpr double kDefaultPictureMm = 20;

QString defaultFamily() {
  static const QString family = [] {
    const QStringList have = QFontDatabase::families();
    for (const char* f : {"Arial", "Liberation Sans", "Arimo", "Helvetica", "DejaVu Sans"})
      if (have.contains(QLatin1String(f), Qt::CaseInsensitive)) return QString::fromLatin1(f);
    return QStringLiteral("Sans Serif");
  }();
  return family;
}

// Lays the document out page by page; with a painter it also paints. Both passes run the same
// code, so the page count of the first is the page count of the second.
class Layout {
 public:
  Layout(const ReportDocument& doc, QPaintDevice* metricsDevice, double dotsPerMm, QSizeF pageMm)
      : doc_(doc), dev_(metricsDevice), dpmm_(dotsPerMm), pageMm_(pageMm) {
    family_ = doc.fontFamily.isEmpty() ? defaultFamily() : doc.fontFamily;
    const double m = doc.marginMm;
    left_ = m * dpmm_;
    right_ = (pageMm_.width() - m) * dpmm_;
    top_ = m * dpmm_;
    bottom_ = (pageMm_.height() - m) * dpmm_;
  }

  // Runs the layout; `paint` is called per page to get a painter (or null for counting).
  int run(QPainter* painter, const std::function<void()>& newPage, int totalPages) {
    painter_ = painter;
    total_ = totalPages;
    page_ = 0;
    cols_ = doc_.columns;
    startPage(false, newPage);
    const auto& bands = doc_.bands;
    const ReportBand* group = nullptr;  // the open group whose header repeats on a new page
    for (size_t i = 0; i < bands.size(); ++i) {
      const ReportBand& b = bands[i];
      std::vector<ReportColumn> colsForBand = b.kind == BandKind::ColumnTitles ? b.columns : cols_;
      double h = bandHeight(b, colsForBand);
      double need = h;
      if (b.keepWithNext || b.kind == BandKind::GroupHeader || b.kind == BandKind::ColumnTitles) {
        // Keep with the next band that prints something (the next column titles keep going).
        for (size_t j = i + 1; j < bands.size(); ++j) {
          const auto& nb = bands[j];
          std::vector<ReportColumn> nc = nb.kind == BandKind::ColumnTitles ? nb.columns : colsForBand;
          need += bandHeight(nb, nc);
          if (!(nb.keepWithNext || nb.kind == BandKind::GroupHeader || nb.kind == BandKind::ColumnTitles))
            break;
        }
      }
      const bool pageHasContent = y_ > bodyTop_ + 0.01;
      if (pageHasContent && (b.pageBreakBefore || y_ + need > bodyBottom_)) {
        const bool titles = b.kind != BandKind::ColumnTitles;
        startPage(titles, newPage);
        if (group && b.kind != BandKind::GroupHeader && b.kind != BandKind::ColumnTitles) {
          const double gh = bandHeight(*group, cols_);
          paintBand(*group, cols_, gh);
          y_ += gh;
          bodyTop_ = y_;
        }
      }
      if (b.kind == BandKind::GroupHeader) group = b.repeatOnNewPage ? &b : nullptr;
      if (b.kind == BandKind::GroupFooter) group = nullptr;
      if (b.kind == BandKind::ColumnTitles) cols_ = b.columns;
      paintBand(b, cols_, h);
      y_ += h;
    }
    finishPage();
    return page_;
  }

 private:
  QFont font(double size, bool bold, bool italic = false) const {
    QFont f(family_);
    f.setPointSizeF(size > 0 ? size : doc_.fontSize);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
  }

  double textHeight(const QFont& f, const QString& text, double width) const {
    QFontMetricsF fm(f, dev_);
    if (text.isEmpty()) return fm.height();
    QRectF r = fm.boundingRect(QRectF(0, 0, std::max(1.0, width), 1e9),
                               Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    return std::max(fm.height(), r.height());
  }

  // x edges of the columns in device units.
  std::vector<double> edges(const std::vector<ReportColumn>& cols) const {
    std::vector<double> e;
    double fixed = 0;
    int stretch = 0;
    for (const auto& c : cols) {
      if (c.width > 0) fixed += c.width * dpmm_;
      else ++stretch;
    }
    const double avail = right_ - left_;
    const double share = stretch ? std::max(0.0, (avail - fixed) / stretch) : 0;
    double x = left_;
    e.push_back(x);
    for (const auto& c : cols) {
      x += c.width > 0 ? c.width * dpmm_ : share;
      e.push_back(x);
    }
    return e;
  }

  bool boldByDefault(const ReportBand& b) const {
    return b.kind == BandKind::GroupHeader || b.kind == BandKind::ColumnTitles ||
           b.kind == BandKind::Summary || b.kind == BandKind::GroupFooter;
  }

  double bandHeight(const ReportBand& b, const std::vector<ReportColumn>& cols) const {
    if (b.height > 0) return b.height * dpmm_;
    if (b.kind == BandKind::Drawing) return 0;
    const double padY = 2 * kPadY * dpmm_;
    if (b.kind == BandKind::Text) {
      const ReportCell c = b.cells.empty() ? ReportCell{} : b.cells.front();
      return textHeight(font(b.fontSize, c.bold, c.italic), c.text, right_ - left_) + padY;
    }
    if (b.kind == BandKind::ColumnTitles) {
      double h = 0;
      auto e = edges(cols);
      for (size_t i = 0; i < cols.size(); ++i)
        h = std::max(h, textHeight(font(b.fontSize, true), cols[i].title, e[i + 1] - e[i] - 2 * kPadX * dpmm_));
      return h + padY;
    }
    auto e = edges(cols);
    double h = QFontMetricsF(font(b.fontSize, false), dev_).height();
    size_t col = 0;
    for (const auto& c : b.cells) {
      size_t last = std::min(e.size() - 1, col + std::max(1, c.span));
      double w = (col < e.size() - 1 ? e[last] - e[col] : right_ - left_) - 2 * kPadX * dpmm_;
      if (!c.picture.isNull()) h = std::max(h, (c.pictureHeight > 0 ? c.pictureHeight : kDefaultPictureMm) * dpmm_);
      else h = std::max(h, textHeight(font(b.fontSize, c.bold || boldByDefault(b), c.italic), c.text, w));
      col = last;
    }
    return h + padY;
  }

  void startPage(bool repeatTitles, const std::function<void()>& newPage) {
    if (page_ > 0) {
      finishPage();
      if (newPage) newPage();
    }
    ++page_;
    double y = top_;
    // Page header.
    QFont tf = font(doc_.fontSize + 5, true);
    double th = QFontMetricsF(tf, dev_).height();
    if (!doc_.title.isEmpty()) {
      if (painter_) {
        painter_->setFont(tf);
        painter_->setPen(Qt::black);
        painter_->drawText(QRectF(left_, y, right_ - left_, th), Qt::AlignLeft | Qt::AlignVCenter, doc_.title);
      }
      y += th;
    }
    QFont hf = font(doc_.fontSize, false);
    for (const QString& line : doc_.headerLines) {
      double lh = textHeight(hf, line, right_ - left_);
      if (painter_) {
        painter_->setFont(hf);
        painter_->drawText(QRectF(left_, y, right_ - left_, lh), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, line);
      }
      y += lh;
    }
    if (!doc_.title.isEmpty() || !doc_.headerLines.isEmpty()) {
      y += 1.5 * dpmm_;
      rule(y);
      y += 1.5 * dpmm_;
    }
    // Footer area: one line and a rule above it.
    QFont ff = font(doc_.fontSize - 1, false);
    footerH_ = QFontMetricsF(ff, dev_).height();
    bodyBottom_ = bottom_ - footerH_ - 2 * dpmm_;
    bodyTop_ = y;
    y_ = y;
    // Column titles open every page: the document's on the first, the current set after a break.
    if ((repeatTitles || page_ == 1) && hasTitles(cols_)) {
      ReportBand t;
      t.kind = BandKind::ColumnTitles;
      t.columns = cols_;
      double h = bandHeight(t, cols_);
      paintBand(t, cols_, h);
      y_ += h;
      bodyTop_ = y_;
    }
  }

  static bool hasTitles(const std::vector<ReportColumn>& cols) {
    return std::any_of(cols.begin(), cols.end(), [](const ReportColumn& c) { return !c.title.isEmpty(); });
  }

  void finishPage() {
    if (!painter_) return;
    QFont ff = font(doc_.fontSize - 1, false);
    const double y = bottom_ - footerH_;
    rule(y - 1 * dpmm_);
    painter_->setFont(ff);
    painter_->setPen(Qt::black);
    const QRectF r(left_, y, right_ - left_, footerH_);
    const QDateTime at = doc_.printedAt.isValid() ? doc_.printedAt : QDateTime::currentDateTime();
    const QString when = at.toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    if (doc_.footerDateAfterText) {
      painter_->drawText(r, Qt::AlignLeft | Qt::AlignVCenter, doc_.footerText + when);
    } else {
      painter_->drawText(r, Qt::AlignLeft | Qt::AlignVCenter, doc_.footerText);
      painter_->drawText(r, Qt::AlignHCenter | Qt::AlignVCenter, when);
    }
    painter_->drawText(r, Qt::AlignRight | Qt::AlignVCenter,
                       QStringLiteral("Page %1 of %2").arg(page_).arg(std::max(total_, page_)));
  }

  void rule(double y) {
    if (!painter_) return;
    painter_->setPen(QPen(Qt::black, std::max(1.0, 0.2 * dpmm_)));
    painter_->drawLine(QPointF(left_, y), QPointF(right_, y));
  }

  void paintBand(const ReportBand& b, const std::vector<ReportColumn>& cols, double h) {
    if (!painter_) return;
    QPainter& p = *painter_;
    const QRectF band(left_, y_, right_ - left_, h);
    p.save();
    p.setClipRect(QRectF(left_, y_, right_ - left_, std::max(0.0, std::min(h, bodyBottom_ - y_))));
    if (b.background.isValid()) p.fillRect(band, b.background);
    if (b.lineAbove) rule(y_);
    const double padX = kPadX * dpmm_, padY = kPadY * dpmm_;
    if (b.kind == BandKind::Text) {
      const ReportCell c = b.cells.empty() ? ReportCell{} : b.cells.front();
      p.setFont(font(b.fontSize, c.bold, c.italic));
      p.setPen(c.colour.isValid() ? c.colour : QColor(Qt::black));
      p.drawText(band.adjusted(0, padY, 0, -padY),
                 Qt::TextWordWrap | (c.align ? c.align : Qt::AlignLeft) | Qt::AlignTop, c.text);
    } else if (b.kind == BandKind::ColumnTitles) {
      auto e = edges(cols);
      p.setFont(font(b.fontSize, true));
      p.setPen(Qt::black);
      for (size_t i = 0; i < cols.size(); ++i) {
        QRectF r(e[i] + padX, y_ + padY, e[i + 1] - e[i] - 2 * padX, h - 2 * padY);
        p.drawText(r, Qt::TextWordWrap | (cols[i].align & Qt::AlignHorizontal_Mask) | Qt::AlignBottom, cols[i].title);
      }
      p.setPen(QPen(Qt::black, std::max(1.0, 0.15 * dpmm_)));
      p.drawLine(QPointF(left_, y_ + h), QPointF(right_, y_ + h));
    } else if (b.kind != BandKind::Drawing) {
      auto e = edges(cols);
      size_t col = 0;
      for (const auto& c : b.cells) {
        if (col >= e.size() - 1 && !cols.empty()) break;
        size_t last = cols.empty() ? 1 : std::min(e.size() - 1, col + std::max(1, c.span));
        double x0 = cols.empty() ? left_ : e[col], x1 = cols.empty() ? right_ : e[last];
        QRectF r(x0 + padX, y_ + padY, x1 - x0 - 2 * padX, h - 2 * padY);
        Qt::Alignment al = c.align ? c.align : (cols.empty() ? Qt::AlignLeft : cols[col].align);
        if (!c.picture.isNull()) {
          QSizeF s = QSizeF(c.picture.size()).scaled(r.size(), Qt::KeepAspectRatio);
          double x = (al & Qt::AlignRight) ? r.right() - s.width()
                     : (al & Qt::AlignHCenter) ? r.center().x() - s.width() / 2 : r.left();
          p.drawImage(QRectF(QPointF(x, r.top()), s), c.picture);
        } else {
          p.setFont(font(b.fontSize, c.bold || boldByDefault(b), c.italic));
          p.setPen(c.colour.isValid() ? c.colour : QColor(Qt::black));
          p.drawText(r, Qt::TextWordWrap | (al & Qt::AlignHorizontal_Mask) | Qt::AlignTop, c.text);
        }
        col = last;
      }
    }
    if (b.draw) {
      ReportDraw d{p, band, dpmm_};
      p.save();
      b.draw(d);
      p.restore();
    }
    if (b.lineBelow) rule(y_ + h);
    p.restore();
  }

  const ReportDocument& doc_;
  QPaintDevice* dev_;
  double dpmm_;
  QSizeF pageMm_;
  QString family_;
  double left_ = 0, right_ = 0, top_ = 0, bottom_ = 0;
  double bodyTop_ = 0, bodyBottom_ = 0, footerH_ = 0, y_ = 0;
  std::vector<ReportColumn> cols_;
  QPainter* painter_ = nullptr;
  int page_ = 0, total_ = 0;
};

QSizeF pageSizeMm(const ReportDocument& doc) {
  QSizeF s = QPageSize(doc.pageSize).size(QPageSize::Millimeter);
  if (doc.landscape) s.transpose();
  return s;
}

// An image the size of one page, used to measure text at a resolution.
QImage pageCanvas(const ReportDocument& doc, int dpi) {
  const QSizeF mm = pageSizeMm(doc);
  QImage img(std::max(1, int(std::lround(mm.width() / 25.4 * dpi))),
             std::max(1, int(std::lround(mm.height() / 25.4 * dpi))), QImage::Format_RGB32);
  img.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
  img.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
  img.fill(Qt::white);
  return img;
}

}  // namespace

int ReportRenderer::render(const ReportDocument& doc, QPagedPaintDevice& device) {
  const QSizeF mm = pageSizeMm(doc);
  device.setPageLayout(QPageLayout(QPageSize(doc.pageSize),
                                   doc.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                   QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
  const double dpmm = device.logicalDpiX() / 25.4;
  const int total = Layout(doc, &device, dpmm, mm).run(nullptr, {}, 0);
  QPainter painter;
  if (!painter.begin(&device)) return 0;
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const int pages = Layout(doc, &device, dpmm, mm).run(&painter, [&] { device.newPage(); }, total);
  painter.end();
  return pages;
}

bool ReportRenderer::writePdf(const ReportDocument& doc, const QString& path, QString* error) {
  {
    QFile probe(path);
    if (!probe.open(QIODevice::WriteOnly)) {
      if (error) *error = QStringLiteral("Cannot write %1: %2").arg(path, probe.errorString());
      return false;
    }
    // The writer below keeps the mode of the file it finds.
    makeOwnerOnly(probe);
  }
  QPdfWriter writer(path);
  writer.setResolution(600);
  writer.setCreator(QStringLiteral("Tallyhawk"));
  writer.setTitle(doc.title);
  if (render(doc, writer) <= 0) {
    if (error) *error = QStringLiteral("Cannot write %1").arg(path);
    return false;
  }
  return true;
}

QImage ReportRenderer::pageImage(const ReportDocument& doc, int page, int dpi) {
  QImage img = pageCanvas(doc, dpi);
  const double dpmm = dpi / 25.4;
  const QSizeF mm = pageSizeMm(doc);
  const int total = Layout(doc, &img, dpmm, mm).run(nullptr, {}, 0);
  if (page < 0 || page >= total) return {};
  // Paint every page into a scratch image until the wanted one, then keep that one.
  QImage out = img;
  QImage scratch = pageCanvas(doc, dpi);
  int current = 0;
  QPainter painter(page == 0 ? &out : &scratch);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  Layout(doc, &img, dpmm, mm).run(&painter, [&] {
    painter.end();
    ++current;
    if (current == page) {
      painter.begin(&out);
    } else {
      scratch.fill(Qt::white);
      painter.begin(&scratch);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
  }, total);
  painter.end();
  return out;
}

int ReportRenderer::pageCount(const ReportDocument& doc) {
  QImage img = pageCanvas(doc, 300);
  return Layout(doc, &img, 300 / 25.4, pageSizeMm(doc)).run(nullptr, {}, 0);
}

}  // namespace th
