#include "setup/fmSelectMatchTeam.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "data/dmCricket.h"
#include "setup/TeamRules.h"

namespace th {

namespace {
GridColumn text(const char* title, const char* field) {
  return GridColumn::text(QString::fromLatin1(title), QString::fromLatin1(field));
}
}  // namespace

TfrmSelectMatchTeam::TfrmSelectMatchTeam(TdfmCricket& dm, int rfTeam, QWidget* parent)
    : TfrmSelectMatchTeam(dm, Kind{}, parent) {
  setObjectName(QStringLiteral("frmSelectMatchTeam"));
  setWindowTitle(QStringLiteral("Select Match Team"));
  Kind k;
  k.previousSql = QStringLiteral("select * from PREVIOUSMATCH(:rfTeam_To, :blGradeFiltered)");
  k.previousColumns = {text("Selected Club", "SELECTEDCLUB"), text("Season", "TXSEASON"), text("Grade", "TXGRADE"),
                       text("Home Club", "CLUB1"), text("Opposition Club", "CLUB2")};
  k.sourceSql = QStringLiteral(
      "select P.txFirstName, P.txLastName, TP.inBattingPos, P.blActive from TeamPlayerMatch TP, Player P where TP.rfTeam "
      "= :rfTeam and TP.rfPlayer = P.rfPlayer order by TP.inBattingPos");
  k.sourceColumns = {text("First Name", "txFirstName"), text("Last Name", "txLastName"),
                     text("Batting Pos", "inBattingPos"), GridColumn::flag(QStringLiteral("Active"), QStringLiteral("blActive"))};
  k.playedHeading = QStringLiteral("Matches Played");
  k.bindSource = [](Query& source, const Query& previous) {
    source.setParam(QStringLiteral("rfTeam"), previous.field(QStringLiteral("RFTEAM")));
  };
  k.copy = [this, rfTeam] {
    return CopySquad(dm_, previous().field(QStringLiteral("RFTEAM")).asInt(), rfTeam, dm_.prompter());
  };
  qryPrevious_.setParam(QStringLiteral("rfTeam_To"), Value(rfTeam));
  setKind(k);
}

TfrmSelectMatchTeam::TfrmSelectMatchTeam(TdfmCricket& dm, const Kind& kind, QWidget* parent)
    : QDialog(parent), dm_(dm), kind_(kind), qryPrevious_(dm.dbCricket), qrySource_(dm.dbCricket) {
  build();
}

void TfrmSelectMatchTeam::build() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(10, 10, 10, 10);
  splGrids = new QSplitter(Qt::Horizontal, this);
  splGrids->setObjectName(QStringLiteral("splGrids"));
  auto pane = [this](QLabel*& heading, TDatasetGrid*& grid, const char* name, const QString& title) {
    auto* w = new QWidget(splGrids);
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    heading = new QLabel(title, w);
    grid = new TDatasetGrid(w);
    grid->setObjectName(QString::fromLatin1(name));
    v->addWidget(heading);
    v->addWidget(grid, 1);
    splGrids->addWidget(w);
  };
  // The headings sit on their panes, so the splitter moves "Players" with its grid.
  pane(lblPlayed, grdInnings, "grdInnings", QStringLiteral("Matches Played"));
  pane(lblPlayers, grdsource, "grdsource", QStringLiteral("Players"));
  splGrids->setStretchFactor(0, 3);
  splGrids->setStretchFactor(1, 2);
  outer->addWidget(splGrids, 1);
  auto* bottom = new QHBoxLayout;
  chkFiltered = new QCheckBox(QStringLiteral("Only display Matches played in this Grade"), this);
  chkFiltered->setObjectName(QStringLiteral("chkFiltered"));
  btnSelect = new QPushButton(QStringLiteral("&Select"), this);
  btnSelect->setObjectName(QStringLiteral("btnSelect"));
  btnClose = new QPushButton(QStringLiteral("&Close"), this);
  btnClose->setObjectName(QStringLiteral("btnClose"));
  btnClose->setAutoDefault(false);
  bottom->addWidget(chkFiltered);
  bottom->addStretch(1);
  bottom->addWidget(btnSelect);
  bottom->addWidget(btnClose);
  outer->addLayout(bottom);
  connect(btnSelect, &QPushButton::clicked, this, &TfrmSelectMatchTeam::btnSelectClick);
  connect(btnClose, &QPushButton::clicked, this, &TfrmSelectMatchTeam::btnCloseClick);
  connect(chkFiltered, &QCheckBox::clicked, this, &TfrmSelectMatchTeam::chkFilteredClick);
  connect(grdInnings, &TDatasetGrid::rowChanged, this, [this](int row) {
    if (qryPrevious_.isOpen() && row >= 0 && row < qryPrevious_.recordCount()) qryPrevious_.setRecNo(row);
    rereadSource();
  });
  setScaledMinimumSize(this, 760, 360);
}

void TfrmSelectMatchTeam::setKind(const Kind& kind) {
  kind_ = kind;
  lblPlayed->setText(kind_.playedHeading);
  qryPrevious_.setSql(kind_.previousSql);
  qrySource_.setSql(kind_.sourceSql);
  previousModel_ = new DatasetModel(qryPrevious_, this);
  previousModel_->setColumns(kind_.previousColumns);
  grdInnings->setDatasetModel(previousModel_);
  sourceModel_ = new DatasetModel(qrySource_, this);
  sourceModel_->setColumns(kind_.sourceColumns);
  grdsource->setDatasetModel(sourceModel_);
  rereadPrevious();
}

namespace {
// Every column as wide as its widest title or text, plus 6 pixels.
void fitToContents(TDatasetGrid* g) {
  g->resizeColumnsToContents();
  for (int c = 0; c < g->model()->columnCount(); ++c) g->setColumnWidth(c, g->columnWidth(c) + scaledPixels(g, 6));
}
}  // namespace

void TfrmSelectMatchTeam::rereadPrevious() {
  qryPrevious_.close();
  qryPrevious_.setParam(QStringLiteral("blGradeFiltered"), Value(chkFiltered->isChecked() ? 1 : 0));
  qryPrevious_.open();
  previousModel_->refresh();
  grdInnings->showCurrent();
  fitToContents(grdInnings);
  btnSelect->setEnabled(!qryPrevious_.isEmpty());
  rereadSource();
}

void TfrmSelectMatchTeam::rereadSource() {
  qrySource_.close();
  if (!qryPrevious_.isEmpty()) {
    kind_.bindSource(qrySource_, qryPrevious_);
    qrySource_.open();
  }
  sourceModel_->refresh();
  fitToContents(grdsource);
}

void TfrmSelectMatchTeam::chkFilteredClick() { rereadPrevious(); }

void TfrmSelectMatchTeam::btnSelectClick() {
  if (!btnSelect->isEnabled() || qryPrevious_.isEmpty()) return;
  if (!dm_.prompter().question(kSelectActivePlayers)) return;
  if (kind_.copy()) accept();
}

void TfrmSelectMatchTeam::btnCloseClick() { reject(); }

// ---------------------------------------------------------------------------------------------
}  // namespace th
