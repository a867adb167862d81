#pragma once
// "Select Match Team": copies the active players of the squad of an earlier match of the same
// club into an empty squad. The innings version copies an earlier innings list.
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <functional>

#include "data/Database.h"
#include "widgets/fmGrid.h"

namespace th {

class TdfmCricket;

class TfrmSelectMatchTeam : public QDialog {
  Q_OBJECT
 public:
  // Fills the squad of the team.
  TfrmSelectMatchTeam(TdfmCricket& dm, int rfTeam, QWidget* parent = nullptr);

  Query& previous() { return qryPrevious_; }
  Query& source() { return qrySource_; }

  TDatasetGrid* grdInnings;
  TDatasetGrid* grdsource;
  QLabel* lblPlayed;
  QLabel* lblPlayers;
  QSplitter* splGrids;
  QCheckBox* chkFiltered;
  QPushButton* btnSelect;
  QPushButton* btnClose;

 public slots:
  void btnSelectClick();
  void btnCloseClick();
  void chkFilteredClick();

 protected:
  // What differs between the squad and the innings version.
  struct Kind {
    QString previousSql;       // with :blGradeFiltered
    QList<GridColumn> previousColumns;
    QString sourceSql;         // with the keys of the selected earlier row
    QList<GridColumn> sourceColumns;
    QString playedHeading;
    std::function<void(Query& source, const Query& previous)> bindSource;
    std::function<bool()> copy;  // the copy from the selected earlier row
  };
  TfrmSelectMatchTeam(TdfmCricket& dm, const Kind& kind, QWidget* parent);
  void setKind(const Kind& kind);
  TdfmCricket& dm_;

 private:
  void build();
  void rereadPrevious();
  void rereadSource();

  Kind kind_;
  Query qryPrevious_;
  Query qrySource_;
  DatasetModel* previousModel_ = nullptr;
  DatasetModel* sourceModel_ = nullptr;
};

}  // namespace th
