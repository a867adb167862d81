#pragma once
// The batsman's wagon wheel: the field with a line for each of his strokes, his ball-by-ball
// record and its statistics, and a strip of the innings' overs with his runs in his own colour.
// The bowler's wagon wheel (fmWagonWheelBowler.h) is the same window over a bowler's deliveries.
#include <QDialog>
#include <QImage>

#include "charts/ChartRows.h"
#include "charts/StripChart.h"
#include "charts/WagonWheel.h"
#include "scorecard/MatchDetails.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QTextEdit;

namespace th {

class Prompter;
class TChartView;
class TdfmCricket;

class TfrmWagonWheel : public QDialog {
  Q_OBJECT
 public:
  TfrmWagonWheel(TdfmCricket& dm, Prompter& prompter, QPrinter* printer, QWidget* parent = nullptr);

  // Stores what the main window hands over and sets the caption; the window is shown next.
  void SetUp(int rfInnings, int rfTeamPlayer, const TMatchDetails& details, const QString& name);

  // ---- Controls ----
  QLabel* ww;             // the field
  TChartView* chtStrip;   // the innings' overs
  QComboBox* cbo6;
  QComboBox* cbo4;
  QComboBox* cbo3;
  QComboBox* cbo2;
  QComboBox* cboDots;
  QComboBox* cbo1;
  QComboBox* cboInnings;
  QComboBox* cboPlayer;   // cboBatter, or cboBowler on the bowler's wheel
  QCheckBox* cbo3d;
  QCheckBox* cbxValues;
  QCheckBox* cbxShine;
  QPushButton* btnGradient;
  QCheckBox* cboPrintGradient;
  QLineEdit* txBallsFaced;  // "Overs Bowled:" (txOversBowled) on the bowler's wheel
  QLineEdit* tx6;
  QLineEdit* tx4;
  QLineEdit* tx3;
  QLineEdit* tx2;
  QLineEdit* tx1;
  QLineEdit* txDots;
  QLineEdit* txTotal;
  QLineEdit* txWickets;   // bowler only
  QTextEdit* txtBalls;
  QPushButton* btnPrint;
  QPushButton* btnClose;

  // The figures on show, as data.
  const WheelSeries& wheel() const { return wheel_; }
  const StripSeries& strip() const { return strip_; }
  WheelColours colours() const;
  StripOptions stripOptions(bool forPrint) const;
  // Draws the wheel (and recomputes the statistics) into an image; the screen and the print both
  // use it.
  void Redraw(QImage& image);

 public slots:
  void FormShow();
  void Refresh();  // every colour and check box
  void btnGradientClick();
  void btnPrintClick();

 protected:
  // The bowler's wheel.
  TfrmWagonWheel(bool bowler, TdfmCricket& dm, Prompter& prompter, QPrinter* printer, QWidget* parent);
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

  int rfInnings_ = 0;
  int rfTeamPlayer_ = 0;
  QString name_;
  QString oversBowled_;
  TMatchDetails details_;

 private:
  void build();
  // Reads the innings and the player's deliveries again; false after a failure was reported.
  bool readRows();
  void computeSeries();
  void fillStatistics();
  void paintField();

  const bool bowler_;
  TdfmCricket& dm_;
  Prompter& prompter_;
  QPrinter* printer_;
  double scale_ = 1.0;
  bool shown_ = false;
  InningsRows rows_;
  QHash<int, InningsPlayer> players_;
  WheelSeries wheel_;
  StripSeries strip_;
  QColor gradientStart_ = QColor(255, 255, 255);
  QColor gradientEnd_ = QColor(192, 192, 192);
};

// The colour boxes: the sixteen named colours with a swatch each.
void FillColourBox(QComboBox* box, const QColor& initial);
QColor ColourOf(const QComboBox* box);

}  // namespace th
