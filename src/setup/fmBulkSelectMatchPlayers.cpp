#include "setup/fmBulkSelectMatchPlayers.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "data/dmCricket.h"
#include "widgets/fmGrid.h"
#include "setup/fmMaintainPlayerDirect.h"

namespace th {

namespace {
const QString kPlayersSql = QStringLiteral(
    "select P.rfPlayer, P.txFirstName, P.txLastName from Player P where P.blActive = 1\n");
// The list item's player key (the TPlayer of each line).
constexpr int kPlayerRole = Qt::UserRole + 1;
}  // namespace

TfrmBulkSelectMatchPlayers::TfrmBulkSelectMatchPlayers(TeamList& list, QWidget* parent)
    : QDialog(parent), list_(list), qryPlayers_(list.dm.dbCricket) {
  setObjectName(QStringLiteral("frmBulkSelectMatchPlayers"));
  setWindowTitle(QStringLiteral("Select Match Players"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(10, 10, 10, 10);
  lbPlayers = new QListWidget(this);
  lbPlayers->setObjectName(QStringLiteral("lbPlayers"));
  lbPlayers->setFlow(QListView::TopToBottom);
  lbPlayers->setWrapping(true);
  lbPlayers->setResizeMode(QListView::Adjust);
  lbPlayers->setUniformItemSizes(true);
  outer->addWidget(lbPlayers, 1);
  lbPlayers->viewport()->installEventFilter(this);

  auto* bottom = new QHBoxLayout;
  rgSortOrder = new QGroupBox(QStringLiteral(" Sort Order "), this);
  rgSortOrder->setObjectName(QStringLiteral("rgSortOrder"));
  auto* radios = new QHBoxLayout(rgSortOrder);
  rbFirstName = new QRadioButton(QStringLiteral("First Name"), rgSortOrder);
  rbFirstName->setObjectName(QStringLiteral("rbFirstName"));
  rbLastName = new QRadioButton(QStringLiteral("Last Name"), rgSortOrder);
  rbLastName->setObjectName(QStringLiteral("rbLastName"));
  rbRecentlyAdded = new QRadioButton(QStringLiteral("Recently Added"), rgSortOrder);
  rbRecentlyAdded->setObjectName(QStringLiteral("rbRecentlyAdded"));
  rbFirstName->setChecked(true);
  for (QRadioButton* r : {rbFirstName, rbLastName, rbRecentlyAdded}) {
    radios->addWidget(r);
    connect(r, &QRadioButton::clicked, this, &TfrmBulkSelectMatchPlayers::rgSortOrderClick);
  }
  bottom->addWidget(rgSortOrder);
  bottom->addStretch(1);
  btnNew = new QPushButton(QStringLiteral("&New"), this);
  btnNew->setObjectName(QStringLiteral("btnNew"));
  btnSelect = new QPushButton(QStringLiteral("&Select"), this);
  btnSelect->setObjectName(QStringLiteral("btnSelect"));
  btnClose = new QPushButton(QStringLiteral("&Cancel"), this);
  btnClose->setObjectName(QStringLiteral("btnClose"));
  for (QPushButton* b : {btnNew, btnSelect, btnClose}) {
    b->setAutoDefault(false);
    bottom->addWidget(b);
  }
  btnSelect->setDefault(true);
  outer->addLayout(bottom);
  connect(btnNew, &QPushButton::clicked, this, &TfrmBulkSelectMatchPlayers::btnNewClick);
  connect(btnSelect, &QPushButton::clicked, this, &TfrmBulkSelectMatchPlayers::btnSelectClick);
  connect(btnClose, &QPushButton::clicked, this, &TfrmBulkSelectMatchPlayers::btnCloseClick);
  setScaledMinimumSize(this, 600, 380);

  // The squad's players who are not substitutes start ticked, in the list's order; later ticks
  // follow in the order they are made.
  order_ = list_.NonSubstitutePlayers();
  connect(lbPlayers, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    if (filling_) return;
    const int key = item->data(kPlayerRole).toInt();
    order_.removeAll(key);
    if (item->checkState() == Qt::Checked) order_ << key;
  });
  fill(order_);
}

void TfrmBulkSelectMatchPlayers::fill(const QList<int>& ticked) {
  const QString order = rbLastName->isChecked()         ? QStringLiteral("Order by txLastName")
                        : rbRecentlyAdded->isChecked() ? QStringLiteral("Order by rfPlayer desc")
                                                       : QStringLiteral("Order by txFirstName");
  qryPlayers_.close();
  qryPlayers_.setSql(kPlayersSql + order);
  qryPlayers_.open();
  const QSet<int> on(ticked.begin(), ticked.end());
  filling_ = true;
  lbPlayers->clear();
  for (int r = 0; r < qryPlayers_.recordCount(); ++r) {
    const int key = qryPlayers_.fieldAt(r, QStringLiteral("rfPlayer")).asInt();
    auto* item = new QListWidgetItem(qryPlayers_.fieldAt(r, QStringLiteral("txFirstName")).asString() + u' ' +
                                         qryPlayers_.fieldAt(r, QStringLiteral("txLastName")).asString(),
                                     lbPlayers);
    item->setData(kPlayerRole, key);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(on.contains(key) ? Qt::Checked : Qt::Unchecked);
  }
  qryPlayers_.close();
  filling_ = false;
}

bool TfrmBulkSelectMatchPlayers::eventFilter(QObject* o, QEvent* e) {
  // Three columns across the list, whatever its width.
  if (o == lbPlayers->viewport() && e->type() == QEvent::Resize) {
    const int w = (lbPlayers->viewport()->width() - 4) / 3;
    lbPlayers->setGridSize(QSize(std::max(60, w), lbPlayers->fontMetrics().height() + 8));
  }
  return QDialog::eventFilter(o, e);
}

QList<int> TfrmBulkSelectMatchPlayers::Listed() const {
  QList<int> out;
  for (int i = 0; i < lbPlayers->count(); ++i) out << lbPlayers->item(i)->data(kPlayerRole).toInt();
  return out;
}

QList<int> TfrmBulkSelectMatchPlayers::Ticked() const {
  QSet<int> checked;
  for (int i = 0; i < lbPlayers->count(); ++i)
    if (lbPlayers->item(i)->checkState() == Qt::Checked) checked.insert(lbPlayers->item(i)->data(kPlayerRole).toInt());
  QList<int> out;
  for (int key : order_)
    if (checked.remove(key)) out << key;
  // Anything ticked without the list knowing when (none in practice) follows in list order.
  for (int i = 0; i < lbPlayers->count(); ++i) {
    const int key = lbPlayers->item(i)->data(kPlayerRole).toInt();
    if (checked.contains(key)) out << key;
  }
  return out;
}

bool TfrmBulkSelectMatchPlayers::SetTicked(int rfPlayer, bool ticked) {
  for (int i = 0; i < lbPlayers->count(); ++i)
    if (lbPlayers->item(i)->data(kPlayerRole).toInt() == rfPlayer) {
      lbPlayers->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
      return true;
    }
  return false;
}

void TfrmBulkSelectMatchPlayers::rgSortOrderClick() {
  order_ = Ticked();
  fill(order_);
}

void TfrmBulkSelectMatchPlayers::btnNewClick() {
  order_ = Ticked();
  TfrmMaintainPlayerDirect::Run(list_.dm, 0, true, this);
  fill(order_);
}

void TfrmBulkSelectMatchPlayers::btnSelectClick() {
  if (list_.ApplyBulk(Listed(), Ticked(), list_.dm.prompter())) accept();
}

void TfrmBulkSelectMatchPlayers::btnCloseClick() { reject(); }

}  // namespace th
