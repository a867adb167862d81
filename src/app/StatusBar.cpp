#include "app/StatusBar.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace th {

namespace {
// What a squeezed panel keeps: its frame and an ellipsis.
constexpr int kSmallest = 24;
}  // namespace

TStatusPanel::TStatusPanel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  setTextFormat(Qt::PlainText);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void TStatusPanel::setDesignedWidth(int width) {
  designed_ = width;
  updateGeometry();
}

QSize TStatusPanel::sizeHint() const { return {std::min(designed_, maximumWidth()), QLabel::sizeHint().height()}; }

QSize TStatusPanel::minimumSizeHint() const { return {std::min(kSmallest, designed_), QLabel::minimumSizeHint().height()}; }

void TStatusPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  drawFrame(&p);
  const QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, r.width());
  setToolTip(shown == text() ? QString() : text());
  style()->drawItemText(&p, r, QStyle::visualAlignment(layoutDirection(), alignment()), palette(), isEnabled(), shown,
                        foregroundRole());
}

TStatusBar::TStatusBar(QWidget* parent) : QStatusBar(parent) {
  setSizeGripEnabled(false);
  // Panels carry their own frames; the bar draws none around them.
  setStyleSheet(QStringLiteral("QStatusBar::item { border: none; }"));
  // The bar as a whole may be narrower than its panels' widths.
  setMinimumWidth(0);
}

int TStatusBar::addPanel(const QString& text, int width) {
  // The previous last panel stops stretching.
  if (!panels_.isEmpty()) {
    TStatusPanel* prev = panels_.last();
    removeWidget(prev);
    addWidget(prev, 0);
    prev->show();
  }
  auto* l = new TStatusPanel(text, this);
  l->setObjectName(objectName() + QStringLiteral("Panel") + QString::number(panels_.size()));
  addWidget(l, 1);
  panels_ << l;
  widths_ << width;
  for (int i = 0; i < panels_.size(); ++i) sizePanel(i, widths_[i]);
  return panels_.size() - 1;
}

QString TStatusBar::panelText(int i) const { return panel(i) ? panel(i)->text() : QString(); }

void TStatusBar::setPanelText(int i, const QString& text) {
  if (QLabel* l = panel(i)) l->setText(text);
}

int TStatusBar::panelWidth(int i) const { return i >= 0 && i < widths_.size() ? widths_[i] : 0; }

void TStatusBar::sizePanel(int i, int width) {
  if (i < 0 || i >= panels_.size()) return;
  TStatusPanel* l = panels_[i];
  l->setMinimumWidth(0);
  l->setMaximumWidth(i == panels_.size() - 1 ? QWIDGETSIZE_MAX : width);
  l->setDesignedWidth(width);
}

}  // namespace th
