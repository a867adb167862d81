#pragma once
// The live scorecard on the main window: lays the four grids and the two status bars out from the
// preferences and the innings' match type, and renders the engine's ScorecardModel into them.
// Every figure and text comes from the model; this class only maps cells to colours and fonts.
//
// The main window owns one display for the whole run; the display owns the scorecard engine (and
// with it the engine's working state).
#include <QColor>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

#include "scorecard/ScorecardModel.h"

class QWidget;

namespace th {

class CalendarDb;
class Prompter;
class ScorecardEngine;
class TExtStringGrid;
class TStatusBar;
class TdfmCricket;

// The cell under the pointer at the last mouse-button release over the batting card or the
// bowling analysis; one cell shared by both grids. Rows and columns are the grids' own (row 0 is
// the heading row); -1 when the release was outside every cell.
struct TRememberedCell {
  enum class Grid { None, Batsmen, Bowlers };
  Grid grid = Grid::None;
  int col = -1;
  int row = -1;
};

class TScorecardDisplay : public QObject {
  Q_OBJECT
 public:
  TScorecardDisplay(TExtStringGrid& grdBatsmen, TExtStringGrid& grdWickets, TExtStringGrid& grdBowlers,
                    TExtStringGrid& grdOvers, TStatusBar& sb, TStatusBar& sbStatus, QWidget* pnlBowlers,
                    TdfmCricket& dm, Prompter& prompter, QObject* parent = nullptr);
  ~TScorecardDisplay() override;

  // ---- Layout ----
  // Start-up and after Preferences: re-reads the preferences row, then headings, labels, column
  // counts and widths, fonts, row heights and colours of an eleven-player card.
  void LayoutGrids();
  // Sizes the grids for the innings' match type (players, overs, overs per bowler) before its card
  // is shown. The engine shows the player-count messages here, through the data module's
  // prompter; the card is still shown afterwards. Widths the scorer set are kept.
  // False when the innings cannot be shown at all; the grids are then left as they were.
  bool LayoutForInnings(int rfInnings);
  // Runs the engine (writeBackFlag 1 after rows were changed by a save, else 0) and renders the
  // card, all four grids suspended until it is complete. A congratulation is shown afterwards,
  // over the painted card.
  void Refresh(int rfInnings, int writeBackFlag);
  // Empties every grid below its headings, the status panels and the engine's working state.
  void Clear();
  // A card is on show (a refresh has rendered an innings since the last clear).
  bool HasScorecard() const { return shownInnings_ != 0; }
  int ShownInnings() const { return shownInnings_; }

  // ---- Collapse options (the main window keeps them with its layout) ----
  void SetCollapsed(bool bowler, bool batter);
  void SetBowlerCollapsed(bool collapsed);
  void SetBatterCollapsed(bool collapsed);
  bool BowlerCollapsed() const { return collapseBowler_; }
  bool BatterCollapsed() const { return collapseBatter_; }
  // Open Over, Delete Over and Edit Bowler are offered exactly while the bowling analysis shows
  // its over columns. Told whenever the layout or the bowling collapse state sets it.
  bool OverCommandsEnabled() const { return !collapseBowler_; }
  std::function<void(bool enabled)> onOverCommandsEnabled;
  // Told after every refresh with the card shown (live publishing listens here).
  std::function<void(const ScorecardModel& card)> onRefreshed;

  // ---- The remembered cell ----
  // Set by mouse-button releases over grdBatsmen and grdBowlers; commands may set it too (New
  // Over sets the column to 200). The cell outlives a change of innings.
  void RememberCell(TExtStringGrid* grid, int col, int row);
  void SetRememberedCol(int col) { cell_.col = col; }
  const TRememberedCell& RememberedCell() const { return cell_; }
  int RememberedRow() const { return cell_.row; }
  int RememberedCol() const { return cell_.col; }
  // The highlighted (current) cell of the bowling analysis or the batting card, rows as the
  // grid counts them (1 the first player); -1 and -1 when none is highlighted. A click or a
  // release over a cell highlights it, and so do the keyboard's moves: the commands act on it.
  struct TCell {
    int col = -1;
    int row = -1;
  };
  TCell CurrentCell(bool bowling) const;

  // ---- What the commands read from the card on show ----
  // Rows are 1-based as on the grids: batting row r is position r of the batting list, bowling
  // row r position r of the bowling list.
  int BattingCount() const;
  int BowlingCount() const;
  bool ValidBattingRow(int row) const { return row >= 1 && row <= BattingCount(); }
  bool ValidBowlingRow(int row) const { return row >= 1 && row <= BowlingCount(); }
  int BatterKey(int row) const;            // rfTeamPlayer, 0 when the row is not valid
  int BowlerKey(int row) const;            // rfTeamPlayer, 0 when the row is not valid
  QString BatterCaption(int row) const;    // the BATSMAN cell: position + ". " + name (+ " ©")
  QString BowlerCaption(int row) const;    // the bowling BOWLER cell
  int BowlerOverCount(int row) const;      // overs the bowler has bowled in
  int BowlerOverKey(int row, int c) const; // rfOver of his c-th over (1-based), 0 when none
  QString BowlerOverText(int row) const;   // his OVER cell ("4.3"), empty when he has not bowled
  // Read from qryMatchDetails of the innings laid out; false / 0 while it is not open.
  bool Summary() const;        // blSummary
  int InningsState() const;    // rfInningsState (0: open)
  bool DetailsOpen() const;

  // The card on show, and the engine behind it (the main window resets batsmen's times through it).
  const ScorecardModel& Model() const;
  ScorecardEngine& Engine() { return *engine_; }

  // Shows a congratulation; the default is an information message through the prompter, until
  // the main window hands it its congratulations window.
  std::function<void(const QString& message)> ShowCongratulations;

  // The preference colour of a stored value (red in the low byte, then green, then blue).
  static QColor colourOf(int stored);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Texts: cells, styles and panels (counts only where the card outgrew them); Size: the counts
  // for the innings' match type as well; Shape: every width too (the start-up layout).
  enum class Render { Texts, Size, Shape };
  void readPreferences();
  void render(const ScorecardModel& model, Render how);
  // True when the grid's shape (counts, widths) was set.
  bool renderGrid(TExtStringGrid& grid, const CardGrid& cells, const CardColours& colours, Render how);
  void renderStatus(const ScorecardModel& model);
  // Expanding gives the detail columns their designed widths when restoreWidths is set.
  void applyBatterCollapse(bool restoreWidths);
  void applyBowlerCollapse();
  // Each over column as wide as its widest over, the designed width the least.
  void fitOverColumns();
  void tellOverCommands();
  void beginUpdate();
  void endUpdate();
  int overColumns() const;  // over columns of grdBowlers as laid out

  TExtStringGrid& grdBatsmen_;
  TExtStringGrid& grdWickets_;
  TExtStringGrid& grdBowlers_;
  TExtStringGrid& grdOvers_;
  TStatusBar& sb_;
  TStatusBar& sbStatus_;
  QWidget* pnlBowlers_;
  TdfmCricket& dm_;
  Prompter& prompter_;
  std::unique_ptr<CalendarDb> calendars_;
  std::unique_ptr<ScorecardEngine> engine_;

  // The preferences as last read for the start-up layout.
  CardColours colours_;
  bool australian_ = false;
  // The shape the grids are laid out in (players, overs, notation, colours), without texts.
  ScorecardModel layout_;
  bool collapseBowler_ = false;
  bool collapseBatter_ = false;
  int shownInnings_ = 0;
  TRememberedCell cell_;
};

}  // namespace th
