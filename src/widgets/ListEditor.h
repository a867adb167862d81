#pragma once
// The list-and-editor pattern: the rows of one parent listed in a grid and edited one at a time
// in the same window, with New, Edit, Delete, Browse (abandon), Save and Close.
#include <QString>
#include <QStringList>

#include "data/Database.h"
#include "data/Prompter.h"

namespace th {

// A check that stopped a save: its message and the box it is shown in.
struct CheckFailure {
  enum class Box { Warning, Error };
  Box box = Box::Warning;
  QString message;

  void show(Prompter& prompter) const;
};

class ListEditor {
 public:
  // `sql` lists the rows of the parent named by `parentParam`.
  ListEditor(Connection& conn, Prompter& prompter, const QString& sql, const UpdateSql& update,
             const QString& parentParam, const QString& keyColumn, const QString& table);
  virtual ~ListEditor() = default;
  ListEditor(const ListEditor&) = delete;
  ListEditor& operator=(const ListEditor&) = delete;

  Dataset list;

  void open(int parentKey);
  int parentKey() const { return parentKey_; }
  // Closes and opens the list again with the parent key, staying on the row with `key` (the
  // current row when null).
  void reread(const Value& key = Value());
  Value currentKey() const;

  bool editing() const;    // a row is being edited or inserted
  bool inserting() const;
  bool empty() const { return !list.isOpen() || list.isEmpty(); }

  struct Buttons {
    bool newRow = false;
    bool edit = false;
    bool remove = false;
    bool browse = false;
    bool save = false;
    bool grid = false;      // the grid can be used
    bool editors = false;   // the editors can be written
  };
  virtual Buttons buttons() const;

  // New and Edit do nothing while a row is being edited or inserted.
  virtual bool beginNew();
  bool beginEdit();
  // Browse: asks "Undo " + "Insert Mode?" or "Changes?"; Yes cancels the pending row.
  bool undo();
  // Close: a pending row is cancelled.
  void cancelPending();
  // Asks "Delete selected Record ?"; on Yes deletes the current row (and first the rows below
  // it, `cascade` with parameter :key) in one unit of work. A failure cancels the cached
  // changes, leaves the database as it was and shows failureText + the error's message.
  bool deleteCurrent(const QString& failureText, const QStringList& cascade = {});

  Connection& connection() { return conn_; }
  Prompter& prompter() { return prompter_; }
  const QString& keyColumn() const { return keyColumn_; }
  const QString& table() const { return table_; }

 protected:
  // Puts the row back into insert or edit with the given entries after a refused save.
  void restoreEntries(bool wasNew, const Value& key, const std::vector<std::pair<QString, Value>>& entries);
  std::vector<std::pair<QString, Value>> entries() const;

  Connection& conn_;
  Prompter& prompter_;
  QString parentParam_;
  QString keyColumn_;
  QString table_;
  int parentKey_ = 0;
};

}  // namespace th
