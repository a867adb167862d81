#include "app/TVObject.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QResizeEvent>
#include <QSet>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include "data/dmCricket.h"
#include "shell/MainCommands.h"

namespace th {

namespace {

constexpr int kLevelRole = Qt::UserRole + 1;

// Group nodes in bold red; white on the selection's colour.
class TNodeDelegate : public QStyledItemDelegate {
 public:
  explicit TNodeDelegate(QTreeView* tree) : QStyledItemDelegate(tree), tree_(tree) {}

  // Tall enough for the caption wrapped in the row's cell at its depth, as the style lays the
  // text out when it paints the row (beside the icon, within its margins). The view asks without
  // the cell, which the style takes as one unwrapped line.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    int depth = tree_->rootIsDecorated() ? 1 : 0;
    for (QModelIndex p = index.parent(); p.isValid(); p = p.parent()) ++depth;
    const int cell = tree_->viewport()->width() - depth * tree_->indentation();
    if (cell <= 0) return size;
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    opt.rect = QRect(0, 0, cell, size.height());
    opt.features |= QStyleOptionViewItem::WrapText;
    const QSize wrapped = tree_->style()->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), tree_);
    size.setHeight(std::max(size.height(), wrapped.height()));
    return size;
  }

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant level = index.data(kLevelRole);
    if (!level.isValid() || !IsGroupLevel(level.toInt())) return;
    option->font.setBold(true);
    const QColor text = (option->state & QStyle::State_Selected) ? QColor(Qt::white) : QColor(0xC0, 0x10, 0x10);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
      option->palette.setColor(g, QPalette::Text, text);
      option->palette.setColor(g, QPalette::HighlightedText, text);
    }
  }

 private:
  QTreeView* tree_;
};

// Row heights are measured once per layout; a caption wraps to the width the tree had then. A new
// width (the splitter dragged, the window resized) lays the rows out again, so a caption that now
// needs another line gets it and one that fits on fewer gives the room back.
class TRelayoutOnWidth : public QObject {
 public:
  explicit TRelayoutOnWidth(QTreeView* tree) : QObject(tree), tree_(tree) { tree->viewport()->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Resize && watched == tree_->viewport()) {
      const auto* r = static_cast<QResizeEvent*>(e);
      if (r->size().width() != r->oldSize().width()) tree_->doItemsLayout();
    }
    return false;
  }

 private:
  QTreeView* tree_;
};

// A score book: closed (navy cover) or open (two ruled pages).
QPixmap drawStateImage(int index) {
  const qreal dpr = 2.0;
  QPixmap pm(QSize(16, 16) * dpr);
  pm.setDevicePixelRatio(dpr);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  if (index == 2) {
    p.setPen(QPen(QColor(0x1B, 0x2A, 0x4A), 1.0));
    p.setBrush(QColor(0x2F, 0x4E, 0x8C));
    p.drawRoundedRect(QRectF(3.5, 2.5, 10, 11), 1.5, 1.5);
    p.setBrush(QColor(0x1B, 0x2A, 0x4A));
    p.drawRect(QRectF(3.5, 2.5, 2, 11));  // spine
    p.setPen(QPen(QColor(0xF2, 0xE6, 0xC8), 1.0));
    p.drawLine(QPointF(7.5, 6), QPointF(11.5, 6));
    p.drawLine(QPointF(7.5, 8), QPointF(11.5, 8));
  } else {
    const QColor edge(0x5A, 0x4A, 0x2A);
    p.setPen(QPen(edge, 1.0));
    p.setBrush(QColor(0xFF, 0xFB, 0xEE));
    QPainterPath left;
    left.moveTo(8, 4.5);
    left.quadTo(5, 3, 1.5, 3.5);
    left.lineTo(1.5, 12.5);
    left.quadTo(5, 12, 8, 13.5);
    left.closeSubpath();
    QPainterPath right;
    right.moveTo(8, 4.5);
    right.quadTo(11, 3, 14.5, 3.5);
    right.lineTo(14.5, 12.5);
    right.quadTo(11, 12, 8, 13.5);
    right.closeSubpath();
    p.drawPath(left);
    p.drawPath(right);
    p.setPen(QPen(QColor(0x3A, 0x7A, 0x3A), 0.8));
    for (qreal y : {6.5, 8.5, 10.5}) {
      p.drawLine(QPointF(3, y), QPointF(6.5, y + 0.4));
      p.drawLine(QPointF(9.5, y + 0.4), QPointF(13, y));
    }
  }
  return pm;
}

}  // namespace

static QSet<const QTreeWidgetItem*>& liveNodes() {
  static QSet<const QTreeWidgetItem*> nodes;
  return nodes;
}

TTreeNode::TTreeNode(const TItem& i) : QTreeWidgetItem(QStringList{i.caption}), item(i) {
  setData(0, kLevelRole, i.level);
  setFlags(flags() & ~Qt::ItemIsEditable);
  liveNodes().insert(this);
}

TTreeNode::~TTreeNode() { liveNodes().remove(this); }

bool TTreeNode::Alive(const QTreeWidgetItem* node) { return node && liveNodes().contains(node); }

QIcon TTVObject::StateIcon(int index) {
  static const QIcon opened(drawStateImage(1));
  static const QIcon closed(drawStateImage(2));
  return index == 1 ? opened : index == 2 ? closed : QIcon();
}

TTVObject::TTVObject(QTreeWidget& tv, TdfmCricket& dm, QObject* parent) : QObject(parent), tv_(tv), dm_(dm) {
  tv_.setItemDelegate(new TNodeDelegate(&tv_));
  tv_.setEditTriggers(QAbstractItemView::NoEditTriggers);
  // A long caption ("Home V Opposition At Venue") wraps onto a second line rather than being cut
  // or scrolled out of sight.
  tv_.setWordWrap(true);
  tv_.setTextElideMode(Qt::ElideNone);
  tv_.setUniformRowHeights(false);
  new TRelayoutOnWidth(&tv_);
  tv_.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  tv_.header()->setStretchLastSection(true);
  tv_.header()->setSectionResizeMode(QHeaderView::Stretch);
  // The selection stays as visible when the focus goes to the card.
  QPalette pal = tv_.palette();
  pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
  pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(QPalette::Active, QPalette::HighlightedText));
  tv_.setPalette(pal);
  connect(&tv_, &QTreeWidget::itemExpanded, this, &TTVObject::Expanded);
  connect(&tv_, &QTreeWidget::itemCollapsed, this, &TTVObject::Collapsed);
  connect(&tv_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current, QTreeWidgetItem*) {
    if (!busy_) currentChanged(current);
  });
}

TTVObject::~TTVObject() {
  ++busy_;
  if (QTreeWidgetItem* root = Root()) {
    deleteChildren(root);
    delete root;
  }
  tv_.clear();
}

TItem* TTVObject::ItemOf(QTreeWidgetItem* node) { return node ? &static_cast<TTreeNode*>(node)->item : nullptr; }

int TTVObject::StateImage(QTreeWidgetItem* node) { return node ? static_cast<TTreeNode*>(node)->stateImage : 0; }

void TTVObject::SetStateImage(QTreeWidgetItem* node, int index) {
  if (!node) return;
  static_cast<TTreeNode*>(node)->stateImage = index;
  node->setIcon(0, StateIcon(index));
}

QTreeWidgetItem* TTVObject::Root() const { return tv_.topLevelItemCount() ? tv_.topLevelItem(0) : nullptr; }

QTreeWidgetItem* TTVObject::Selected() const { return tv_.currentItem(); }

void TTVObject::Select(QTreeWidgetItem* node) {
  tv_.setCurrentItem(node);
  if (node) tv_.scrollToItem(node);
}

QTreeWidgetItem* TTVObject::RowAbove(QTreeWidgetItem* node, int level) {
  QTreeWidgetItem* n = node;
  while (n && LevelOf(n) != level) n = n->parent();
  // A placeholder carries its parent's level: the row is the outer of the two.
  while (n && n->parent() && LevelOf(n->parent()) == level) n = n->parent();
  return n;
}

QTreeWidgetItem* TTVObject::Find(int level, int key) const {
  QList<QTreeWidgetItem*> pending;
  if (QTreeWidgetItem* root = Root()) pending << root;
  while (!pending.isEmpty()) {
    QTreeWidgetItem* n = pending.takeFirst();
    if (LevelOf(n) == level && KeyOf(n) == key) return n;
    for (int i = 0; i < n->childCount(); ++i) pending << n->child(i);
  }
  return nullptr;
}

QTreeWidgetItem* TTVObject::AddNode(int key, const QString& caption, QTreeWidgetItem* parent, int level) {
  auto* node = new TTreeNode(TItem{key, level, caption});
  if (parent)
    parent->addChild(node);
  else
    tv_.addTopLevelItem(node);
  return node;
}

void TTVObject::deleteChildren(QTreeWidgetItem* node) {
  // Each node frees its record with itself.
  const QList<QTreeWidgetItem*> children = node->takeChildren();
  qDeleteAll(children);
}

void TTVObject::ClearChildren(QTreeWidgetItem* node) {
  if (!node) return;
  ++busy_;
  // A selection inside the branch moves up to the node before the branch goes, so the tree never
  // picks a stray node of its own.
  for (QTreeWidgetItem* n = tv_.currentItem(); n; n = n->parent())
    if (n->parent() == node) {
      tv_.setCurrentItem(node);
      break;
    }
  tv_.setUpdatesEnabled(false);
  deleteChildren(node);
  tv_.setUpdatesEnabled(true);
  --busy_;
}

void TTVObject::LoadSeasons() {
  // Read first: a failure leaves the tree as it was.
  const auto rows = SeasonRows(dm_);
  ++busy_;
  QTreeWidgetItem* root = Root();
  if (root)
    ClearChildren(root);
  else
    root = AddNode(0, GroupCaption(nlSeasons), nullptr, nlSeasons);
  for (const TNodeRow& row : rows) {
    QTreeWidgetItem* season = AddNode(row.key, row.caption, root, nlSeason);
    SetStateImage(season, 2);
    AddNode(row.key, row.placeholder, season, nlSeason);
  }
  root->setExpanded(true);
  SetStateImage(root, 1);
  lazy_ = true;
  Select(root);
  --busy_;
  emit SelectionChanged(Selected());
}

void TTVObject::LoadChildren(QTreeWidgetItem* node) {
  const int level = LevelOf(node);
  if (level != nlSeason && level != nlGrade && level != nlMatch) return;
  // Read first: a failure leaves the branch as it was.
  const auto rows = ChildRows(dm_, level, KeyOf(node));
  ++busy_;
  ClearChildren(node);
  QTreeWidgetItem* group = AddNode(0, GroupCaption(level + 1), node, level + 1);
  SetStateImage(group, 2);
  for (const TNodeRow& row : rows) {
    QTreeWidgetItem* child = AddNode(row.key, row.caption, group, level + 2);
    SetStateImage(child, 2);
    AddNode(row.key, row.placeholder, child, level + 2);
  }
  const bool wasLazy = lazy_;
  lazy_ = false;
  node->setExpanded(true);
  group->setExpanded(true);
  SetStateImage(node, 1);
  SetStateImage(group, 1);
  lazy_ = wasLazy;
  Select(group);
  --busy_;
  emit SelectionChanged(Selected());
}

bool TTVObject::OpenInnings(int season, int grade, int match, int innings) {
  QTreeWidgetItem* node = nullptr;
  for (auto [level, key] : {std::pair{int(nlSeason), season}, {int(nlGrade), grade}, {int(nlMatch), match}}) {
    node = Find(level, key);
    if (!node) return false;
    LoadChildren(node);
  }
  QTreeWidgetItem* found = Find(nlInnings, innings);
  if (!found) return false;
  Select(found);
  return true;
}

void TTVObject::Expanded(QTreeWidgetItem* node) {
  // A selection inside the branch can be what expands it (the view brings a hidden current node
  // into sight from within its own selection change); the branch is rebuilt once that is over.
  for (QTreeWidgetItem* n = Selected(); n; n = n->parent()) {
    if (n->parent() != node) continue;
    const bool lazy = lazy_;
    QMetaObject::invokeMethod(
        this,
        [this, node, lazy] {
          if (!TTreeNode::Alive(node) || !node->isExpanded()) return;
          const bool now = lazy_;
          lazy_ = lazy;
          rebuildExpanded(node);
          lazy_ = now;
        },
        Qt::QueuedConnection);
    return;
  }
  rebuildExpanded(node);
}

void TTVObject::rebuildExpanded(QTreeWidgetItem* node) {
  if (LevelOf(node) == nlInnings) {
    // An innings has nothing below it: the placeholder only gave it its button.
    const bool placeholderSelected = Selected() && Selected()->parent() == node;
    ClearChildren(node);
    if (placeholderSelected)
      emit SelectionChanged(Selected());
    else
      Select(node);
    return;
  }
  if (!lazy_) return;
  LoadChildren(node);
  SetStateImage(node, 1);
}

void TTVObject::Collapsed(QTreeWidgetItem* node) { SetStateImage(node, 2); }

void TTVObject::currentChanged(QTreeWidgetItem* current) { emit SelectionChanged(current); }

}  // namespace th
