#pragma once
// A status bar of numbered text panels of given widths; the last panel takes what is left.
// On a narrow window the panels give way rather than overlap: each shrinks towards a small
// minimum and cuts its text with an ellipsis, the whole text in its tooltip.
#include <QLabel>
#include <QList>
#include <QStatusBar>

namespace th {

class TStatusPanel : public QLabel {
  Q_OBJECT
 public:
  explicit TStatusPanel(const QString& text, QWidget* parent = nullptr);
  // The width the panel asks for; it may be given less, down to its minimum.
  void setDesignedWidth(int width);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  int designed_ = 0;
};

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
  // The panel's width for its text: at most `width`, or at least it for the last panel, which
  // takes what is left.
  void sizePanel(int i, int width);
  QLabel* panel(int i) const { return i >= 0 && i < panels_.size() ? panels_[i] : nullptr; }

 private:
  QList<TStatusPanel*> panels_;
  QList<int> widths_;
};

}  // namespace th
