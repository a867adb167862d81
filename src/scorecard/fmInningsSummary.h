#pragma once
// "Summary Innings": a finished innings typed in from a paper score card, on three pages
// (Innings, Batting, Bowling). Each batsman and bowler is checked as he is posted and the whole
// innings when it is applied; an innings that does not balance is saved as a draft.
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QTimeEdit>
#include <optional>
#include <memory>
#include <vector>

#include "clock/CalendarDb.h"
#include "data/Database.h"
#include "data/Prompter.h"
#include "scorecard/InningsSummary.h"
#include "widgets/fmFields.h"

class QGridLayout;

namespace th {

class TdfmCricket;

class TfrmInningsSummary : public QDialog {
  Q_OBJECT
 public:
  TfrmInningsSummary(TdfmCricket& dm, Prompter& prompter, QWidget* parent = nullptr);
  ~TfrmInningsSummary() override;

  // Loads the innings and its two sides; false (with a message) when the innings is not there.
  bool Open(int rfInnings, int rfCalendar);

  Dataset& batters() { return *qryBatters; }
  Dataset& bowlers() { return *qryBowlers; }

  QTabWidget* pgSummary;
  QWidget* tsInnings;
  QWidget* tsBatting;
  QWidget* tsBowling;

  // Innings page.
  QLineEdit* txByes;
  QLineEdit* txLegByes;
  QLineEdit* txWides;
  QLineEdit* txNoBalls;
  QLineEdit* txPenalties;
  QLineEdit* dtInningsStart;
  TDateEditor* dtInningsEndDate;
  QTimeEdit* dtInningsEndTime;

  // Batting page.
  QTableWidget* grdBatters;
  QLabel* lblBatter;
  TDateEditor* dtDateIn;
  QTimeEdit* dtTimeIn;
  QComboBox* cbDismissal;
  QComboBox* cbBowler;
  QComboBox* cbFielder;
  QLineEdit* txRuns;
  QLineEdit* txBalls;
  TDateEditor* dtDateOut;
  QTimeEdit* dtTimeOut;
  QLineEdit* tx4s;
  QLineEdit* tx6s;
  QLineEdit* txWicketNo;
  QLabel* lblFor;
  QLineEdit* txFOW;
  QComboBox* cbNotOutBatter;
  QLineEdit* txNO_Score;
  QLabel* lblTotal;
  QPushButton* btnClear;
  QPushButton* btnBattersPost;
  QPushButton* btnBattersNext;
  QPushButton* btnBattersEdit;

  // Bowling page.
  QTableWidget* grdBowlers;
  QLabel* lblBowler;
  QLineEdit* txBowlerRuns;
  QLineEdit* txOvers;
  QLineEdit* txMaidens;
  QLineEdit* txBowlerWides;
  QLineEdit* txBowlerNoBalls;
  QLineEdit* txWickets;
  QLineEdit* txCatches;
  QLabel* lblTotalBowler;
  QPushButton* btnClearBowler;
  QPushButton* btnBowlersPost;
  QPushButton* btnBowlersNext;
  QPushButton* btnBowlersEdit;

  QPushButton* btnApply;
  QPushButton* btnClose;

 public slots:
  void btnBattersEditClick();
  // Both return whether the batsman (bowler) was posted; a refusal leaves him in edit.
  bool btnBattersPostClick();
  void btnBattersNextClick();
  void btnClearClick();
  void btnBowlersEditClick();
  bool btnBowlersPostClick();
  void btnBowlersNextClick();
  void btnClearBowlerClick();
  // Returns whether the innings was saved.
  bool btnApplyClick();
  void btnCloseClick();
  void reject() override;

 private:
  // The batting and bowling pages are one piece: a grid of the side's players with the chosen
  // one in the editors below it, edited, posted into the page's cached list and moved on from.
  // What the two pages differ by is data of a PlayerPage (fmInningsSummary.cpp).
  template <class Player>
  struct PlayerPage;
  // The names of one page's shared controls.
  struct PageNames;
  template <class Player>
  QWidget* startPlayerPage(PlayerPage<Player>& page, const PageNames& names, QStringList headings);
  template <class Player>
  void finishPlayerPage(PlayerPage<Player>& page, const PageNames& names, QWidget* sheet, QGridLayout* fields);

  void buildInningsPage();
  void buildBattingPage();
  void buildBowlingPage();
  QLineEdit* number(QWidget* parent, const char* name, int max);

  SummaryBounds bounds() const;
  std::optional<TDateTime> inningsEnd() const;
  SummaryExtras extras() const;
  void showTotals();

  void pageChanging(int to);
  void changed();
  void writeExtras();
  void rollback();

  TdfmCricket& dm_;
  Prompter& prompter_;
  CalendarDb calendars_;
  std::unique_ptr<Dataset> qryBatters;
  std::unique_ptr<Dataset> qryBowlers;
  std::vector<SummaryBatsman> batsmen_;
  std::vector<SummaryBowler> bowlerList_;
  std::unique_ptr<PlayerPage<SummaryBatsman>> batting_;
  std::unique_ptr<PlayerPage<SummaryBowler>> bowling_;
  int rfInnings_ = 0;
  int rfCalendar_ = 0;
  int page_ = 0;
  bool australian_ = false;
  bool loading_ = false;
  bool switching_ = false;
  TDateTime inningsStart_ = 0;
  TDateTime matchStart_ = 0;
  TDateTime matchEnd_ = 0;
};

}  // namespace th
