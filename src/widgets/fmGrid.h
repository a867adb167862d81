#pragma once
// The grid of the list windows over a DatasetModel, and small helpers every window of the
// pattern shares: colouring an editor, the smallest window size scaled by the screen.
#include <QStyledItemDelegate>
#include <QTableView>

#include "widgets/DatasetModel.h"

namespace th {

class TDatasetGrid : public QTableView {
  Q_OBJECT
 public:
  explicit TDatasetGrid(QWidget* parent = nullptr);

  void setDatasetModel(DatasetModel* model);
  DatasetModel* datasetModel() const { return model_; }

  // Re-reads the rows from the query and shows its current row.
  void refresh();
  // Shows the query's current row as the selected one.
  void showCurrent();
  // Draws the grid usable (browse) or locked on the button-face colour (a row being edited).
  void setUsable(bool usable);
  // Widths to fit the texts shown (each time the rows are read).
  void fitColumns();

 signals:
  // The user moved to another row.
  void rowChanged(int row);
  // Enter on a row; taken from the window's default button only when something listens.
  void enterPressed();

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  DatasetModel* model_ = nullptr;
  bool syncing_ = false;
  bool fitted_ = false;
};

// Draws a flag column's tick or empty box centred in the cell.
class TFlagDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// Pixels at 96 dots per inch, scaled to the screen the widget is on.
int scaledPixels(const QWidget* w, int pixels);
void setScaledMinimumSize(QWidget* w, int width, int height);

// Sets the tab order to the given widgets in turn; a widget that takes no focus itself stands
// for the focusable controls inside it.
void chainTabOrder(const QList<QWidget*>& widgets);

// Editors: a mandatory field on the entry colour, an optional one on the window colour, a locked
// one on the button-face colour.
enum class EditorLook { Mandatory, Optional, Locked };
void paintEditor(QWidget* w, EditorLook look);
// Whether the editor shows the entry colour (that is, whether it is mandatory).
bool showsEntryColour(const QWidget* w);

}  // namespace th
