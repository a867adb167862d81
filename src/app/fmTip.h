#pragma once
// "Tallyhawk Tip of the Day": one of twelve hints, chosen at random when the window opens, then
// the next ones in turn; the "Show Tips at Startup" box is the `Tip` setting.
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

namespace th {

class TfrmTip : public QDialog {
  Q_OBJECT
 public:
  // firstTip -1: a random one.
  explicit TfrmTip(QWidget* parent = nullptr, int firstTip = -1);

  // Shows the window modally; it frees itself when it closes.
  static void Execute(QWidget* parent);

  QLabel* lblHeading;   // "Did you know..."
  QTextEdit* txtTip;    // the tip, its red words red
  QCheckBox* chkTip;    // "Show Tips at Startup"
  QPushButton* btnNext;
  QPushButton* btnClose;

  int shownTip() const { return shown_; }

 public slots:
  void FormShow();
  void btnNextClick();
  void btnCloseClick();
  // Every way of closing writes the `Tip` setting.
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void ShowTip(int index);
  int first_;
  int shown_ = -1;
  int next_ = 0;
};

}  // namespace th
