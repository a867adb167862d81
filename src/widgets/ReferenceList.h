#pragma once
// The kit behind the browse and maintain windows: a table's list with its search, deletion and
// selection, and the save of one row under the cached-update rules.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "data/Database.h"
#include "data/Prompter.h"
#include "widgets/DatasetModel.h"

namespace th {

// A column of another window's row: the value a browse window is positioned on when it opens,
// or the column its Select fills with the chosen key.
struct FieldLink {
  Dataset* dataset = nullptr;
  QString field;

  bool isSet() const { return dataset != nullptr && !field.isEmpty(); }
  Value value() const;
  // Writes the value, putting a browsed row into edit first.
  void set(const Value& v) const;
};

// A row still referred to elsewhere cannot be deleted: the statement counts the references of
// the key (parameter :key); any count above 0 refuses the deletion with the message.
struct UsageCheck {
  QString sql;
  QString message;
};

// One reference table as its browse and maintain windows show it.
struct ReferenceTable {
  QString table;          // also the name handed to NEXTID
  QString keyColumn;
  QString browseCaption;
  QString maintainCaption;
  QString selectSql;      // the list, in its order
  UpdateSql update;
  QString searchField;
  QString searchLabel;
  QList<GridColumn> columns;
  bool allowNew = true;
  bool allowDelete = true;
  bool allowSelect = true;
  // Whether the current row may be deleted (none: every row).
  std::function<bool(const Query&)> canDelete;
  // Default values of a new row.
  std::function<void(Dataset&)> newRecord;
  // Values an older row may lack, filled in when it is edited (none: the row as stored).
  std::function<void(Dataset&)> editRecord;
  // Checked in order before a deletion.
  QList<UsageCheck> inUse;
  // Rows below the deleted one, removed in the same unit of work (parameter :key), in order.
  QStringList cascade;
};

// The insert, modify, delete and refresh statements of a table edited column by column.
UpdateSql updateFor(const QString& table, const QString& key, const QStringList& columns);
// The columns of a code-and-description table: txBrief, txDescription.
extern const QStringList kCodeColumns;
// A code-and-description table listed in the given order, searched by its code.
ReferenceTable codeTable(const QString& table, const QString& key, const QString& browse, const QString& maintain,
                         const QString& order);

// ---- saving one row ----

struct SaveOptions {
  // Datasets applied together with the row, after it.
  std::vector<Dataset*> also;
  // Runs after a new row has its key and before anything is written (the venue adds its ends).
  std::function<void(const Value& key, bool isNew)> prepare;
  // Shown with the server's message for a failure no update-error handler reported; empty:
  // "Could not " + UpdateKindText of the row's update kind.
  QString failureText;
  // Read the list again afterwards, staying on the saved row.
  bool reread = false;
};

// Saves the row being inserted or edited: a new row takes its key from NEXTID, then it is posted
// and applied (with `also`) in one unit of work and committed retaining. On failure nothing of
// it stays in the database, the cached changes are cancelled and the row is put back into insert
// or edit with the entries it had, so that the user can correct them and save again. A row in
// browse state saves nothing and succeeds.
bool saveRow(Dataset& ds, const QString& keyColumn, const QString& table, Prompter& prompter,
             const SaveOptions& options = {});

// Re-reads the dataset and returns to the row with the key (or the first row).
void rereadAt(Dataset& ds, const QString& keyColumn, const Value& key);

// Opens a row of a shared list for its edit window: with a key, re-read the list, go to that row
// and put it into edit; without one (0), add a row whose parent column (if any) is filled.
// Returns false when the key is not in the list.
bool beginRowEdit(Dataset& ds, const QString& keyColumn, int key, const QString& parentColumn = QString(),
                  int parentKey = 0);

// ---- the browse list ----

class ReferenceList {
 public:
  ReferenceList(Connection& conn, Prompter& prompter, const ReferenceTable& table);

  Dataset qryTemplate;

  const ReferenceTable& table() const { return table_; }
  Connection& connection() { return conn_; }
  Prompter& prompter() { return prompter_; }

  // Opens (or re-reads) the list and goes to the row whose key equals `position` when given.
  void open(const Value& position = Value());
  // Re-reads the list staying on the current row.
  void reread();
  Value currentKey() const;

  // The next row after the current one whose search column starts with the text (ignoring case);
  // from the first row when there is none below; the current row stays when there is none at
  // all. Returns whether a row was found.
  bool search(const QString& text);
  // The first row whose search column starts with the text.
  bool searchFirst(const QString& text);

  struct Buttons {
    bool newRow = false;
    bool edit = false;
    bool remove = false;
    bool select = false;
  };
  Buttons buttons(bool hasTarget, bool maintenanceOnly) const;

  // New and Edit: the row the maintain window works on.
  void beginNew();
  void beginEdit();

  // Refuses a row in use; asks "Delete Selected Record ?"; on Yes removes the row (and the rows
  // below it) and applies. A failure leaves the database as it was and the list as last read.
  bool deleteCurrent();

  // Fills the target with the current row's key.
  bool selectInto(const FieldLink& target) const;

  // The common save of a maintain window after its mandatory fields were checked.
  bool save(const SaveOptions& options = {});

 private:
  Connection& conn_;
  Prompter& prompter_;
  ReferenceTable table_;
};

// A number outside its allowed range, or an empty text when it is inside.
QString rangeMessage(const QString& label, const Value& v, int min, int max);

}  // namespace th
