#pragma once
// "Browse Match Player": one team's match squad in batting order with its captain, keeper and
// substitutes; New, Edit, Delete, move up and down, search by last name, the team list, copying
// an earlier squad and ticking players in bulk. The innings team window derives from it.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <memory>

#include "setup/TeamRules.h"
#include "widgets/fmGrid.h"

class QPrinter;

namespace th {

class TfrmBrowseMatchPlayer : public QDialog {
  Q_OBJECT
 public:
  // The squad of the team; play started once any innings of the match has an over.
  TfrmBrowseMatchPlayer(TdfmCricket& dm, int rfTeam, bool playStarted, QWidget* parent = nullptr);
  ~TfrmBrowseMatchPlayer() override;

  TeamList& teamList() { return *list_; }
  // The printer the team list goes to (the main window's); none: a local one.
  void setPrinter(QPrinter* printer) { printer_ = printer; }

  TDatasetGrid* grdTemplate;
  QPushButton* btnNew;
  QPushButton* btnEdit;
  QPushButton* btnDelete;
  QToolButton* btnUp;
  QToolButton* btnDown;
  QLabel* lblSearch;
  QLineEdit* txSearch;
  QPushButton* btnSearch;
  QPushButton* btnPrint;
  QPushButton* btnCopy;
  QPushButton* btnNewTeam;
  QPushButton* btnClose;

 public slots:
  void btnNewClick();
  void btnEditClick();
  void grdTemplateDblClick();
  void btnDeleteClick();
  void btnUpClick();
  void btnDownClick();
  void btnSearchClick();
  void btnPrintClick();
  void btnCopyClick();
  void btnNewTeamClick();
  void btnCloseClick();
  // The close request: refused while a squad rule is broken.
  void reject() override;

 protected:
  TfrmBrowseMatchPlayer(TdfmCricket& dm, TeamListMode mode, int rfTeam, int rfInnings, bool playStarted,
                        QWidget* parent);
  // The member window over the list's current row (in insert or edit state).
  virtual QDialog* createMember();
  virtual void runCopy();
  virtual void runBulk();
  void refresh();
  void updateButtons();
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

  TdfmCricket& dm_;
  std::unique_ptr<TeamList> list_;
  DatasetModel* model_;
  bool playStarted_;
  QPrinter* printer_ = nullptr;

 private:
  void build();
  void openMember(bool isNew);
  bool mayClose();
};

}  // namespace th
