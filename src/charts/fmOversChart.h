#pragma once
// The overs chart: one innings over by over (runs of each over, progressive score, run rate and
// its average, wickets as numbered bubbles), with another innings of the match beside it.
#include <QDialog>

#include "charts/OversChart.h"
#include "scorecard/MatchDetails.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPrinter;
class QPushButton;

namespace th {

class Prompter;
class TChartView;
class TdfmCricket;

class TfrmOversChart : public QDialog {
  Q_OBJECT
 public:
  TfrmOversChart(TdfmCricket& dm, Prompter& prompter, QPrinter* printer, QWidget* parent = nullptr);

  // Stores the texts and the innings, and fills the list of the match's other innings (the first
  // one is compared at once; with none, the compared "Overs" is unticked).
  void SetUp(const TMatchDetails& details, int rfInnings);

  // ---- Controls ----
  TChartView* chtOvers;
  QGroupBox* grpAppearance;
  QCheckBox* cbx3D;
  QCheckBox* cbxValues;
  QCheckBox* cbxShine;
  QPushButton* btnGradient;
  QCheckBox* cboPrintGradient;
  QGroupBox* grpCurrent;
  QCheckBox* cbxOvers;
  QCheckBox* cbxTotal;
  QCheckBox* cbxRunRate;
  QComboBox* cbInnings1;
  QGroupBox* grpCompare;
  QCheckBox* cbxOvers2;
  QCheckBox* cbxTotal2;
  QCheckBox* cbxRunRate2;
  QComboBox* cbInnings2;
  QComboBox* cbInnings;
  QPushButton* btnPrint;
  QPushButton* btnClose;

  // The chart on show, as data.
  const ChartSpec& chart() const { return spec_; }
  OversOptions options(bool forPrint) const;

 public slots:
  void FormShow();
  void Refresh();  // every control
  void btnGradientClick();
  void btnPrintClick();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void BuildChart();
  void ApplyOptions();

  TdfmCricket& dm_;
  Prompter& prompter_;
  QPrinter* printer_;
  TMatchDetails details_;
  int rfInnings_ = 0;
  bool shown_ = false;
  bool refreshing_ = false;
  ChartSpec spec_;
  QColor gradientStart_ = QColor(255, 255, 255);
  QColor gradientEnd_ = QColor(192, 192, 192);
};

}  // namespace th
