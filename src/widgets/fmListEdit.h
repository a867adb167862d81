#pragma once
// The list-and-editor window: a grid of one parent's rows, the editors of the current row below
// it, and the buttons New, Edit, Delete, Browse, Save and Close. While a row is being edited the
// grid is locked and the editors are writable; otherwise the editors are read-only.
#include <QDialog>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "widgets/ListEditor.h"
#include "widgets/fmFields.h"
#include "widgets/fmGrid.h"

namespace th {

class TfrmListEdit : public QDialog {
  Q_OBJECT
 public:
  // The window owns its editor.
  TfrmListEdit(std::unique_ptr<ListEditor> editor, const QList<GridColumn>& columns, QWidget* parent = nullptr);
  ~TfrmListEdit() override;

  TDatasetGrid* grdList;
  QPushButton* btnNew;
  QPushButton* btnEdit;
  QPushButton* btnDelete;
  QPushButton* btnBrowse;
  QPushButton* btnSave;
  QPushButton* btnClose;

 public slots:
  void btnNewClick();
  void btnEditClick();
  void btnDeleteClick();
  void btnBrowseClick();
  void btnSaveClick();
  void btnCloseClick();
  // Close cancels a row still being edited.
  void reject() override;

 protected:
  // The window's own New, Save and Delete; each returns whether the list changed.
  virtual bool doNew() { return editor_.beginNew(); }
  virtual bool doSave() = 0;
  virtual bool doDelete() = 0;
  // Called after the current row or the state changed: editors show the row, buttons follow.
  virtual void updateState();
  // Editors of the current row that are not bound to a column (the periods' time pickers).
  virtual void loadUnbound() {}
  virtual void setUnboundEditable(bool) {}
  void showEvent(QShowEvent* e) override;

  void addEditorRow(const QString& label, QWidget* w);
  // A button of the window's own, placed after Save.
  void addButton(QPushButton* b);
  // Shows the list again after its rows changed.
  void refresh();

  std::unique_ptr<ListEditor> owned_;
  ListEditor& editor_;
  TFieldBinder* fields_;
  DatasetModel* model_;
  QFormLayout* form_;

 private:
  QVBoxLayout* buttons_;
  int extraAt_ = 0;
};

}  // namespace th
