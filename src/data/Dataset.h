#pragma once
// A buffered query with cached updates, written by its insert, modify and delete statements.
#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "data/DatabaseError.h"
#include "data/Query.h"

namespace th {

// The insert, modify, delete and refresh statements of an editable query. Parameters are the
// column names; `OLD_` + column names the value the row had when it was read.
struct UpdateSql {
  QString insertSql;
  QString modifySql;
  QString deleteSql;
  QString refreshSql;
};

enum class UpdateKind { Modify = 0, Insert = 1, Delete = 2 };

// A buffered query with cached updates.
class Dataset : public Query {
 public:
  enum class State { Inactive, Browse, Edit, Insert };

  explicit Dataset(Connection& conn, const QString& sql = QString(), const UpdateSql& up = {});
  Dataset(Transaction& tra, const QString& sql, const UpdateSql& up = {});

  void setUpdateSql(const UpdateSql& up) { update_ = up; }
  const UpdateSql& updateSql() const { return update_; }

  State state() const;
  void append();  // a new row at the end, state Insert
  void insert();  // a new row before the current one, state Insert
  void edit();
  void post();
  void cancel();
  void remove();  // marks the current row deleted (posts a pending edit first)
  void setField(const QString& name, const Value& v);
  Value field(const QString& name) const override;
  bool modified() const { return editModified_; }

  bool updatesPending() const;
  void cancelUpdates();
  // Applies this dataset alone (see Connection::apply).
  void applyUpdates();

  // Called with the row being inserted after append/insert: default values.
  std::function<void(Dataset&)> onNewRecord;
  // Called before a row is posted into the cache; may throw to refuse it.
  std::function<void(Dataset&)> beforePost;
  // Called when the server refuses a cached change. It may report the failure itself and throw
  // AbortError; when it returns, the server's error is raised.
  std::function<void(Dataset&, UpdateKind, const DatabaseError&)> onUpdateError;

  // The values of the row the server last refused (empty before any refusal); its column
  // names are this dataset's.
  Value failedField(const QString& name) const;
  bool hasFailedRow() const { return !failedRow_.empty(); }

  // The name a user knows a column by (its editor's label), for messages; by default the
  // column's name without its type prefix, words split ("txLastName" is "Last Name").
  void setDisplayName(const QString& column, const QString& name) { displayNames_.insert(column.toUpper(), name); }
  QString displayName(const QString& column) const;

  // Connection::apply's two phases.
  void writeUpdates();
  void commitCache();

 private:
  enum class RowStatus { Unmodified, Modified, Inserted };
  struct Change {
    UpdateKind kind;
    std::vector<Value> values;
    std::vector<Value> original;
  };
  void ensureBrowse() const;
  void runUpdate(UpdateKind kind, const QString& sql, std::vector<Value>& values,
                 const std::vector<Value>& original);

  UpdateSql update_;
  State editState_ = State::Browse;
  std::vector<Value> buffer_;
  bool editModified_ = false;
  int insertedAt_ = -1;
  // Per visible row: its status and the values it had when read.
  std::vector<RowStatus> status_;
  std::vector<std::vector<Value>> original_;
  std::vector<std::vector<Value>> deleted_;  // original values of removed rows read from the server
  // Per visible row, its place in the rows as last read or applied (-1 for a new row); and the
  // place of each removed row, so that cancelling puts every row back where it was.
  std::vector<int> order_;
  std::vector<int> deletedOrder_;
  std::vector<Value> failedRow_;
  QHash<QString, QString> displayNames_;
  friend class Connection;
  void resetCache();
  Statement& updateStatement(const QString& sql);
  QHash<QString, std::shared_ptr<Statement>> updateStatements_;

 protected:
  void afterOpen() override;
  void beforeClose() override;
};

}  // namespace th
