#pragma once
// "Season": edits one row of the shared season list, opened from the match tree.
#include "widgets/fmMaintain.h"

namespace th {

class TfrmMaintainSeason : public TfrmMaintain {
  Q_OBJECT
 public:
  // `qrySeason` is the shared season list (all seasons by txYearPlayed).
  TfrmMaintainSeason(Dataset& qrySeason, Prompter& prompter, QWidget* parent = nullptr);

  // With a key: re-read the list, go to that season and edit it; with 0: a new season.
  bool Open(int rfSeason);

  QLineEdit* txYearPlayed;
  QPushButton* btnCancel;

 protected:
  QString mandatoryMessage() const override;
  bool writeRow(const QString& keyColumn, const QString& table) override;
};

}  // namespace th
