#pragma once
// The match navigator: seasons, their grades, the matches of a grade and the innings of a match,
// on the main window's tree. Each level is read from the database only when its parent is
// expanded, and read afresh every time; a row node carries one placeholder child until then, so
// that the tree draws an expand button on it.
#include <QIcon>
#include <QObject>
#include <QString>
#include <QTreeWidgetItem>

class QTreeWidget;

namespace th {

class TdfmCricket;

// The node record: which row a node stands for.
struct TItem {
  int key = 0;    // rfSeason, rfGrade, rfMatch or rfInnings; 0 for a group node
  int level = 0;  // 0 .. 7, see TNodeLevel
  QString caption;
};

// A tree node owning its record.
class TTreeNode : public QTreeWidgetItem {
 public:
  explicit TTreeNode(const TItem& item);
  ~TTreeNode() override;
  TItem item;
  int stateImage = 0;  // 0 none, 1 opened, 2 closed
  // Whether the node still exists (a deferred step may outlive it).
  static bool Alive(const QTreeWidgetItem* node);
};

class TTVObject : public QObject {
  Q_OBJECT
 public:
  TTVObject(QTreeWidget& tv, TdfmCricket& dm, QObject* parent = nullptr);
  // Deletes every node below the root, then the root.
  ~TTVObject() override;

  QTreeWidget& tree() const { return tv_; }

  // Adds a child with that caption and a record of (key, level, caption) under the parent (the
  // top of the tree for none).
  QTreeWidgetItem* AddNode(int key, const QString& caption, QTreeWidgetItem* parent, int level);
  // Deletes every node below the node, records included, inside one update bracket of the tree.
  void ClearChildren(QTreeWidgetItem* node);
  // Builds or rebuilds the top of the tree: the root "Seasons" with every season, and selects
  // the root.
  void LoadSeasons();
  // Fills a season (1), grade (3) or match (5) node: its group node with one node per row, both
  // expanded; selects the group node.
  void LoadChildren(QTreeWidgetItem* node);
  bool LazyLoading() const { return lazy_; }

  // The tree's events.
  void Expanded(QTreeWidgetItem* node);
  void Collapsed(QTreeWidgetItem* node);

  static TItem* ItemOf(QTreeWidgetItem* node);
  static int LevelOf(QTreeWidgetItem* node) { return node ? ItemOf(node)->level : -1; }
  static int KeyOf(QTreeWidgetItem* node) { return node ? ItemOf(node)->key : 0; }
  static int StateImage(QTreeWidgetItem* node);
  void SetStateImage(QTreeWidgetItem* node, int index);

  QTreeWidgetItem* Root() const;
  QTreeWidgetItem* Selected() const;
  void Select(QTreeWidgetItem* node);
  // The node of a row level (1, 3 or 5) that the node lies in (the node itself when it is of that
  // level); null when there is none.
  static QTreeWidgetItem* RowAbove(QTreeWidgetItem* node, int level);
  // The first node of that level and key, anywhere in the tree.
  QTreeWidgetItem* Find(int level, int key) const;

  // Opens the branches down to the innings and selects it; false (the tree as it was left by the
  // branches that could be opened) when a level does not hold the next key.
  bool OpenInnings(int season, int grade, int match, int innings);

  // The state images: 1 an opened node, 2 a closed one.
  static QIcon StateIcon(int index);

 signals:
  // The selected node changed (null: nothing selected). Not raised for the steps of a rebuild,
  // only for where it leaves the selection.
  void SelectionChanged(QTreeWidgetItem* node);

 private:
  void currentChanged(QTreeWidgetItem* current);
  void rebuildExpanded(QTreeWidgetItem* node);
  void deleteChildren(QTreeWidgetItem* node);

  QTreeWidget& tv_;
  TdfmCricket& dm_;
  bool lazy_ = false;
  int busy_ = 0;  // inside a rebuild: the tree's own selection moves are not reported
};

}  // namespace th
