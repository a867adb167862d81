#pragma once
// The window that congratulates a batsman or the batting side on a milestone: a moving star
// field, the message blinking over it in changing colours, and a Close button. It closes itself
// after ten seconds. It never takes the keyboard: the scorer may be typing the next ball.
#include <QColor>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <vector>

class QLabel;
class QPushButton;
class QTimer;

namespace th {

// Stars flying out from the centre; moved one step per call of Advance.
class TStarField : public QWidget {
  Q_OBJECT
 public:
  explicit TStarField(QWidget* parent = nullptr);
  void Advance();
  int StarCount() const { return static_cast<int>(stars_.size()); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Star {
    double x, y, z;  // x, y in -1..1 around the centre; z the depth, 1 far .. 0 near
  };
  void place(Star& s, bool anywhere);
  std::vector<Star> stars_;
  unsigned seed_ = 20240113u;
};

class TfrmCongratulations : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmCongratulations(const QString& message, QWidget* parent = nullptr);

  // Shows the message without taking the keyboard or waiting: keys typed meanwhile stay with the
  // window that had them. A milestone while one is on show replaces its message.
  static void Congratulate(const QString& message, QWidget* parent = nullptr);
  // The window on show, if any.
  static TfrmCongratulations* Showing();

  // The colour of the message at a tick of the colour timer.
  static QColor ColourOfTick(int tick);
  // Ticks of 50 ms before the window closes itself.
  static constexpr int kCloseTick = 200;

  TStarField* StarField;
  QLabel* lblMessage;
  QPushButton* btnClose;
  QTimer* tmrColour;  // 50 ms: colour, stars, and the closing
  QTimer* tmrBlink;   // 100 ms: the message on and off

  int Ticks() const { return ticks_; }
  QColor MessageColour() const { return colour_; }
  bool MessageShown() const { return blinkOn_; }

 public slots:
  void tmrColourTimer();
  void tmrBlinkTimer();
  void btnCloseClick();

 protected:
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* e) override;

 private:
  void paintMessage();
  void restart(const QString& message);
  int ticks_ = 0;
  QPointer<QWidget> returnTo_;     // the window that had the keyboard when it was shown
  QPointer<QWidget> returnFocus_;  // and its focus widget
  QColor colour_;
  bool blinkOn_ = true;
};

}  // namespace th
