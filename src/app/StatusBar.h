#pragma once
// A status bar of numbered text panels of given widths; the last panel takes what is left.
#include <QLabel>
#include <QList>
#include <QStatusBar>

namespace th {

class TStatusBar : public QStatusBar {
  Q_OBJECT
 public:
  explicit TStatusBar(QWidget* parent = nullptr);

  // Appends a panel; returns its index.
  int addPanel(const QString& text, int width);
  int panelCount() const { return panels_.size(); }
  QString panelText(int i) const;
  void setPanelText(int i, const QString& text);
  int panelWidth(int i) const;
  QLabel* panel(int i) const { return i >= 0 && i < panels_.size() ? panels_[i] : nullptr; }

 private:
  QList<QLabel*> panels_;
  QList<int> widths_;
};

}  // namespace th
