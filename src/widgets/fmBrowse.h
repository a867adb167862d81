#pragma once
// The generic browse window: a table's list with search, New, Edit, Delete, Select and Cancel.
// Each reference table derives its own window from it, giving its description and its maintain
// window.
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "widgets/ReferenceList.h"
#include "widgets/fmGrid.h"

namespace th {

class TfrmMaintain;

class TfrmBrowse : public QDialog {
  Q_OBJECT
  // First, so that qryTemplate below can refer to its dataset.
  ReferenceList list_;

 public:
  TfrmBrowse(Connection& conn, Prompter& prompter, const ReferenceTable& table, QWidget* parent = nullptr);
  ~TfrmBrowse() override;

  // Opens the list positioned on the row whose key equals the position field's value. Select
  // fills the target field; without one, or in maintenance-only mode, Select stays disabled.
  // The caller then shows the window modally.
  void Open(const FieldLink& position = {}, const FieldLink& target = {}, bool maintenanceOnly = false);

  ReferenceList& list() { return list_; }
  Prompter& prompter() { return list_.prompter(); }
  Connection& connection() { return list_.connection(); }

  Dataset& qryTemplate;
  TDatasetGrid* grdTemplate;
  QLabel* lblSearch;
  QLineEdit* txSearch;
  QPushButton* btnSearch;
  QPushButton* btnNew;
  QPushButton* btnEdit;
  QPushButton* btnDelete;
  QPushButton* btnSelect;
  QPushButton* btnCancel;

 public slots:
  void btnSearchClick();
  void btnNewClick();
  void btnEditClick();
  void grdTemplateDblClick();
  void btnDeleteClick();
  void btnSelectClick();
  void btnCancelClick();

 protected:
  // The table's own maintain window over qryTemplate's current row (none: New and Edit do
  // nothing).
  virtual TfrmMaintain* createMaintain() = 0;
  // The search of the search box; the generic one finds the next row, wrapping to the top.
  virtual bool search(const QString& text) { return list_.search(text); }
  // Enables the buttons for the list's state; descendants add their own buttons.
  virtual void updateButtons();
  // Buttons of a descendant, placed before New.
  void addButton(QPushButton* b);
  // Shows the list again after its rows changed.
  void refreshGrid();

 private:
  void runMaintain();

  DatasetModel* model_;
  QHBoxLayout* extra_;
  FieldLink target_;
  bool maintenanceOnly_ = false;
};

}  // namespace th
