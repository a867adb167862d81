#include "app/StatusBar.h"

namespace th {

TStatusBar::TStatusBar(QWidget* parent) : QStatusBar(parent) {
  setSizeGripEnabled(false);
  // Panels carry their own frames; the bar draws none around them.
  setStyleSheet(QStringLiteral("QStatusBar::item { border: none; }"));
}

int TStatusBar::addPanel(const QString& text, int width) {
  // The previous last panel stops stretching.
  if (!panels_.isEmpty()) {
    QLabel* prev = panels_.last();
    removeWidget(prev);
    prev->setFixedWidth(widths_.last());
    addWidget(prev, 0);
    prev->show();
  }
  auto* l = new QLabel(text, this);
  l->setObjectName(objectName() + QStringLiteral("Panel") + QString::number(panels_.size()));
  l->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  l->setMinimumWidth(width);
  l->setTextFormat(Qt::PlainText);
  addWidget(l, 1);
  panels_ << l;
  widths_ << width;
  return panels_.size() - 1;
}

QString TStatusBar::panelText(int i) const { return panel(i) ? panel(i)->text() : QString(); }

void TStatusBar::setPanelText(int i, const QString& text) {
  if (QLabel* l = panel(i)) l->setText(text);
}

int TStatusBar::panelWidth(int i) const { return i >= 0 && i < widths_.size() ? widths_[i] : 0; }

}  // namespace th
