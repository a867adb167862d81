#pragma once
// The generic maintain window: edits one row (its browse window's current row, or a row of a
// shared list) with OK, Close and Apply. Mandatory fields show the entry colour; the save stops
// at the first empty one.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "data/Database.h"
#include "data/Prompter.h"
#include "widgets/fmFields.h"

namespace th {

class ReferenceList;

class TfrmMaintain : public QDialog {
  Q_OBJECT
 public:
  // Edits the current row of `dataset`, which its opener has put into insert or edit state.
  TfrmMaintain(Dataset& dataset, Prompter& prompter, const QString& keyColumn, const QString& table,
               QWidget* parent = nullptr);
  // Edits the current row of a browse window's list, with the table's caption and key.
  TfrmMaintain(ReferenceList& list, QWidget* parent = nullptr);

  // The common save: focus to OK, the first empty mandatory field stops it, a new row takes its
  // key from NEXTID, then post and apply. Returns success.
  bool Save(const QString& keyColumn, const QString& table);

  Dataset& dataset() { return ds_; }
  Prompter& prompter() { return prompter_; }
  TFieldBinder& fields() { return *fields_; }

  QLabel* lblBrief;
  QLineEdit* txBrief;
  QLabel* lblDescription;
  QLineEdit* txDescription;
  QPushButton* btnOK;
  QPushButton* btnClose;
  QPushButton* btnApply;

 signals:
  // A save reached the database.
  void saved();

 public slots:
  void btnOKClick();
  void btnApplyClick();
  void btnCloseClick();
  void reject() override;

 protected:
  // The window's own rules, run before the common save (each failure shown by the window).
  virtual bool checkRules() { return true; }
  // Writes the row once the mandatory fields are filled; the generic one is saveRow.
  virtual bool writeRow(const QString& keyColumn, const QString& table);
  virtual QString mandatoryMessage() const;
  void showEvent(QShowEvent* e) override;

  // Editors added below the code and description, in tab order.
  QLineEdit* addText(const QString& label, const QString& name, const QString& column, bool mandatory);
  QLineEdit* addNumber(const QString& label, const QString& name, const QString& column, int min, int max);
  QCheckBox* addCheck(const QString& text, const QString& name, const QString& column);
  QComboBox* addPick(const QString& label, const QString& name, const QString& column,
                     const QList<QPair<QString, Value>>& items, bool mandatory);
  void addRow(const QString& label, QWidget* w);
  // Tables without a code and description (players, umpires).
  void hideCodeFields();
  // Shows the row's values in the editors again.
  void reload();

  QFormLayout* form_;
  TFieldBinder* fields_;

 private:
  bool runSave();

  Dataset& ds_;
  Prompter& prompter_;
  QString keyColumn_;
  QString table_;
};

}  // namespace th
