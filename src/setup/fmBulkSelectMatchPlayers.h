#pragma once
// "Select Match Players": every active player in a check list, the squad's players ticked; Select
// makes the squad what is ticked. The innings version works on an innings list.
#include <QDialog>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "setup/TeamRules.h"

namespace th {

class TfrmBulkSelectMatchPlayers : public QDialog {
  Q_OBJECT
 public:
  TfrmBulkSelectMatchPlayers(TeamList& list, QWidget* parent = nullptr);

  // The players listed (keys in list order) and the ticked ones, in the order they were ticked
  // (the list's own players first, in their order).
  QList<int> Listed() const;
  QList<int> Ticked() const;
  // Ticks or unticks a listed player; false when he is not listed.
  bool SetTicked(int rfPlayer, bool ticked);

  QListWidget* lbPlayers;
  QGroupBox* rgSortOrder;
  QRadioButton* rbFirstName;
  QRadioButton* rbLastName;
  QRadioButton* rbRecentlyAdded;
  QPushButton* btnNew;
  QPushButton* btnSelect;
  QPushButton* btnClose;

 public slots:
  void btnNewClick();
  void btnSelectClick();
  void btnCloseClick();
  void rgSortOrderClick();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void fill(const QList<int>& ticked);

  TeamList& list_;
  Query qryPlayers_;
  QList<int> order_;  // ticked players, in tick order
  bool filling_ = false;
};

}  // namespace th
