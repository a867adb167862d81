#pragma once
// "Grade": edits one grade of a season's shared grade list, opened from the match tree.
#include "widgets/fmMaintain.h"

namespace th {

class TfrmMaintainGrade : public TfrmMaintain {
  Q_OBJECT
 public:
  // `qryGrade` is the shared grade list (parameter rfSeason, grades by txGradeName).
  TfrmMaintainGrade(Dataset& qryGrade, Prompter& prompter, QWidget* parent = nullptr);

  // With a key: re-read the season's grades, go to that grade and edit it; with 0: a new grade
  // of the season.
  bool Open(int rfGrade, int rfSeason);

  QLineEdit* txGradeName;
  QPushButton* btnCancel;

 protected:
  bool writeRow(const QString& keyColumn, const QString& table) override;
};

}  // namespace th
