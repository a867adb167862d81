#pragma once
// The program's data layer over the Firebird OO API: one connection with one long-running
// transaction ended only "retaining", statements with named parameters, buffered queries, and
// datasets with cached updates applied in one unit of work.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "data/DateTime.h"

namespace Firebird {
class IStatus;
class IAttachment;
class ITransaction;
class IStatement;
class IMessageMetadata;
}  // namespace Firebird

namespace th {

// An error from the database server (or from this layer), carrying the server's message.
class DatabaseError : public std::runtime_error {
 public:
  explicit DatabaseError(const QString& message, long gdsCode = 0);
  DatabaseError(const QString& message, const QList<long>& codes);
  const QString& message() const { return message_; }
  // The first error code of the server's status, 0 for an error of this layer.
  long gdsCode() const { return gdsCode_; }
  // Every error code the status carried, in order.
  const QList<long>& codes() const { return codes_; }
  bool hasCode(long code) const { return codes_.contains(code); }
  // The connection is gone: network down, server or database shut down, or detached under us.
  bool connectionLost() const;
  // The file is held by another process of the embedded engine.
  bool openElsewhere() const;
  // Another transaction holds the row (or the key) this one tried to write.
  bool lockConflict() const;

 private:
  QString message_;
  long gdsCode_;
  QList<long> codes_;
};

// The error a Firebird status vector carries, with the server's formatted message.
DatabaseError errorFromStatus(const Firebird::IStatus* status);
// "Database not connected": raised for any use of a connection that is not attached.
DatabaseError notConnectedError();

// Raised when an update-error handler has reported a failure itself and the apply must stop
// without a second message.
class AbortError : public DatabaseError {
 public:
  AbortError() : DatabaseError(QStringLiteral("Operation aborted")) {}
};

// One field value: null, integer, double, text, date-time or blob bytes.
// The index of the first control character of a text (any below a blank but tab, line feed and
// carriage return, and the two non-characters U+FFFE and U+FFFF), or -1. No such character is
// kept in a text column: a match document could not carry it.
qsizetype FirstControlChar(const QString& text);
QString WithoutControlChars(const QString& text);

class Value {
 public:
  enum class Type { Null, Int, Double, Text, DateTime, Blob };

  Value() = default;
  Value(int v) : type_(Type::Int), int_(v) {}
  Value(qint64 v) : type_(Type::Int), int_(v) {}
  Value(double v) : type_(Type::Double), double_(v) {}
  Value(const QString& v) : type_(Type::Text), text_(v) {}
  Value(const char* v) : type_(Type::Text), text_(QString::fromUtf8(v)) {}
  static Value dateTime(TDateTime t);
  static Value blob(const QByteArray& bytes);
  static Value null() { return Value(); }

  Type type() const { return type_; }
  bool isNull() const { return type_ == Type::Null; }

  // Conversions; a null reads as 0, 0.0, "" or an empty blob.
  qint64 asInt64() const;
  int asInt() const { return static_cast<int>(asInt64()); }
  double asDouble() const;
  QString asString() const;
  TDateTime asDateTime() const { return asDouble(); }
  QByteArray asBlob() const;
  // A flag column: null and anything but 1 read as false.
  bool asFlag() const { return asInt64() == 1; }

  bool operator==(const Value& o) const;
  bool operator!=(const Value& o) const { return !(*this == o); }

  QVariant toVariant() const;

 private:
  Type type_ = Type::Null;
  qint64 int_ = 0;
  double double_ = 0.0;
  QString text_;
  QByteArray blob_;
};

// A statement as the engine wants it: the program's text with `:name` parameters turned into
// `?`, the reserved word OVER quoted where it names the table, and a trailing `;` dropped.
struct PreparedSql {
  QString text;
  QStringList paramNames;  // upper case, in order of appearance, repeats kept
};
PreparedSql prepareSql(const QString& sql);

class Connection;

class Transaction {
 public:
  // A transaction that waits at most a few seconds for a row another one holds; or, with
  // `wait` false, one that is refused at once.
  explicit Transaction(Connection& conn, bool wait = true);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  void start();
  bool active() const { return tra_ != nullptr; }
  void commitRetaining();
  void rollbackRetaining();
  void commit();
  void rollback();
  // Drops the handle of a transaction whose connection is lost, without a word to the server.
  void forget();

  Connection& connection() const { return conn_; }
  Firebird::ITransaction* handle();

 private:
  Connection& conn_;
  bool wait_ = true;
  Firebird::ITransaction* tra_ = nullptr;
};

class Connection {
 public:
  Connection();
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  enum class Access { ReadWrite, ReadOnly };
  // A plain path opens the file through the embedded engine; `host:/path` reaches a server.
  // ReadOnly starts a read-only transaction, so nothing this connection does can change the
  // database; a database set read-only (gfix -mode read_only) is always opened that way. A file
  // this user may only read is refused for ReadWrite with what to do about it, and read for
  // ReadOnly from a private copy taken while no one has it open (removed at detach).
  void attach(const QString& database, const QString& user, const QString& password,
              Access access = Access::ReadWrite);
  void detach();
  // Forgets an attachment whose connection is lost without talking to the server, then attaches
  // again with the same parameters. Prepared statements are prepared again when next used.
  void reattach();
  bool connected() const { return att_ != nullptr; }
  const QString& databaseName() const { return database_; }
  // False for a read-only attach or a database set read-only.
  bool writable() const { return att_ != nullptr && !readOnly_; }
  // The database itself is read-only (an archive), whatever was asked.
  bool databaseReadOnly() const { return databaseReadOnly_; }

  // Creates an empty UTF8 database file; fails when the file exists.
  static void createDatabase(const QString& path, const QString& user, const QString& password);

  // The one transaction of the connection, started at attach.
  Transaction& transaction() { return *transaction_; }
  void commitRetaining() { transaction_->commitRetaining(); }
  void rollbackRetaining() { transaction_->rollbackRetaining(); }

  // Runs one statement with no parameters and no result (DDL, DML) in the transaction.
  void executeImmediate(const QString& sql);
  // Runs one statement in a read-write transaction of its own that never waits for a lock, and
  // commits it; a conflict with another client raises at once (and nothing of it stays).
  void executeNoWait(const QString& sql);
  // Drops the attached database (a creation on a server that did not complete).
  void dropDatabase();
  // Runs a script of statements separated by `;` (SET TERM changes the terminator), committing
  // retaining after each one so that later statements see earlier definitions.
  void executeScript(const QString& script);

  // Writes the cached changes of every dataset, in list order, in one unit of work, then commits
  // retaining. Datasets of another connection or transaction are refused before anything is
  // written. On failure nothing of this apply stays in the database and the caches are kept, so
  // the caller decides whether to cancel them.
  // `commit` false leaves the rows in the open transaction, for more of the same unit of work.
  void apply(const std::vector<class Dataset*>& datasets, bool commit = true);

  Firebird::IAttachment* handle();

  // The declared length in characters of a text column, read once per table from the system
  // tables; 0 for a column that is not text or does not exist.
  int columnLength(const QString& table, const QString& column);

 private:
  void forgetStatements(bool free);
  void dropReadingCopy();
  QString database_;
  QString readingCopy_;  // the private copy a file that may only be read is read from
  QHash<QString, QHash<QString, int>> columnLengths_;  // by upper-case table, then column
  QString user_;
  QString password_;
  Access access_ = Access::ReadWrite;
  bool readOnly_ = false;
  bool databaseReadOnly_ = false;
  Firebird::IAttachment* att_ = nullptr;
  std::unique_ptr<Transaction> transaction_;
  std::unique_ptr<class StoredProc> nextIdProc_;
  friend int nextId(Connection& conn, const QString& tableName);
};

// True for a Firebird connection string naming a server: a host name or address, optionally
// `/port` or `/service`, a colon and an absolute path (`host:/path`, `host/3050:/path`,
// `[::1]/3050:/path`, `host:C:\\path`). Anything else, `./club:2024/CRICKET.FDB` included, is a
// file opened through the embedded engine.
bool isServerDatabase(const QString& database);

// Sets the embedded engine's lock and temp folders to ones of the user's own unless already set.
void ensureEngineEnvironment();

// Ends the process once every connection is closed, without the exit-time unloading of the
// engine's libraries: an engine thread still winding down a finished service (seen after a
// backup, a few runs in a hundred under load) would crash the process in the unloaded code after
// its work was done. Files the program writes are complete by then (settings are saved whole).
[[noreturn]] void endProcess(int code);

// A parsed, prepared statement bound to a transaction.
class Statement {
 public:
  Statement(Transaction& tra, const QString& sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  const QStringList& paramNames() const { return sql_.paramNames; }
  bool hasOutput() const;
  // Where each output column comes from: its table and column (both empty for an expression).
  struct ColumnOrigin {
    QString alias;
    QString relation;
    QString field;
  };
  std::vector<ColumnOrigin> columnOrigins() const;
  // The access plan the optimiser chose when the statement was prepared ("PLAN ...").
  QString plan() const;
  // False once its connection detached: the statement must be prepared again.
  bool valid() const { return stmt_ != nullptr; }
  // Executes with the parameters looked up by name (case-insensitive). Rows of a select are
  // appended to `rows`; `columns` receives the output column names (upper case).
  void execute(const std::function<Value(const QString&)>& param, QStringList* columns,
               std::vector<std::vector<Value>>* rows);
  int rowsAffected() const { return rowsAffected_; }

 private:
  struct Impl;
  Transaction& tra_;
  PreparedSql sql_;
  Firebird::IStatement* stmt_ = nullptr;
  Firebird::IMessageMetadata* inMeta_ = nullptr;
  Firebird::IMessageMetadata* outMeta_ = nullptr;
  int rowsAffected_ = 0;
};

// Case-insensitive parameter values.
class ParamSet {
 public:
  void set(const QString& name, const Value& v) { values_[name.toUpper()] = v; }
  Value get(const QString& name) const { return values_.value(name.toUpper()); }
  bool has(const QString& name) const { return values_.contains(name.toUpper()); }
  void clear() { values_.clear(); }

 private:
  QHash<QString, Value> values_;
};

// A read query: fetches all its rows on open and lets the caller move over them.
class Query {
 public:
  explicit Query(Connection& conn, const QString& sql = QString());
  Query(Transaction& tra, const QString& sql);
  virtual ~Query();

  void setSql(const QString& sql);
  const QString& sql() const { return sqlText_; }
  void setParam(const QString& name, const Value& v) { params_.set(name, v); }
  Value param(const QString& name) const { return params_.get(name); }
  ParamSet& params() { return params_; }

  void setForwardOnly(bool on) { forwardOnly_ = on; }
  bool forwardOnly() const { return forwardOnly_; }

  void prepare();
  void unprepare();
  bool prepared() const { return stmt_ != nullptr; }
  void open();
  void close();
  bool isOpen() const { return open_; }
  // Closes and opens again with the same parameters.
  void reopen();
  // Runs a statement that returns no rows.
  void execute();
  int rowsAffected() const;

  bool eof() const;
  bool bof() const { return bof_; }
  bool isEmpty() const { return rows_.empty(); }
  void first();
  void next();
  void prior();
  void last();
  int recordCount() const { return static_cast<int>(rows_.size()); }
  int recNo() const { return current_; }  // 0-based; -1 when empty
  void setRecNo(int index);
  bool locate(const QStringList& fields, const QList<Value>& values);

  bool hasField(const QString& name) const;
  int fieldIndex(const QString& name) const;  // -1 when absent
  // The table and column an output column is read from (prepares the statement when needed);
  // empty for an expression or an unknown name.
  Statement::ColumnOrigin columnOrigin(const QString& name);
  // The optimiser's plan for the statement (prepares it when needed).
  QString plan();
  // The most characters a text column can hold, from the database's metadata; 0 when unlimited
  // or not text. Editors bound to the column take it as their limit.
  int textLength(const QString& name);
  const QStringList& fieldNames() const { return columns_; }
  virtual Value field(const QString& name) const;
  Value fieldAt(int row, const QString& name) const;
  // The current row's value of a column by its index (see fieldIndex), for hot loops.
  Value fieldByIndex(int col) const;
  // A row's value by column index, without a copy; `row` and `col` must be in range.
  const Value& valueAt(int row, int col) const { return rows_[static_cast<size_t>(row)][static_cast<size_t>(col)]; }
  // Different for every open of every query: a reader that keeps column indexes for a hot loop
  // knows by it when they must be looked up again.
  quint64 generation() const { return generation_; }

  // Calculated fields: filled for every row after fetching by the callback.
  void addCalcField(const QString& name);
  std::function<void(Query&, std::vector<Value>& row)> onCalcFields;
  void setRowValue(std::vector<Value>& row, const QString& name, const Value& v) const;

  Transaction& transaction() const { return *tra_; }
  Connection& connection() const { return tra_->connection(); }

 protected:
  // Hooks for subclasses around fetching and closing.
  virtual void afterOpen() {}
  virtual void beforeClose() {}
  void requireOpen() const;
  std::vector<Value>& currentRow();
  const std::vector<Value>& currentRowConst() const;
  void calcRow(std::vector<Value>& row);
  int requireField(const QString& name) const;

  Transaction* tra_;
  QString sqlText_;
  ParamSet params_;
  std::unique_ptr<Statement> stmt_;
  bool open_ = false;
  bool forwardOnly_ = false;
  QStringList columns_;
  QHash<QString, int> index_;
  QStringList calcNames_;
  std::vector<std::vector<Value>> rows_;
  int current_ = -1;
  bool bof_ = true;
  bool eof_ = true;
  quint64 generation_ = 0;
};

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

// A stored procedure called with named inputs; its outputs are read by name after execute.
class StoredProc {
 public:
  StoredProc(Connection& conn, const QString& name);
  void setParam(const QString& name, const Value& v) { params_.set(name, v); }
  void execute();
  Value output(const QString& name) const;
  const QString& name() const { return name_; }
  void unprepare() { stmt_.reset(); }

 private:
  void prepare();
  Connection& conn_;
  QString name_;
  ParamSet params_;
  QStringList inputs_;
  std::unique_ptr<Statement> stmt_;
  QStringList outColumns_;
  std::vector<Value> outputs_;
};

// Reads one integer key from NEXTID for the upper-case table name.
int nextId(Connection& conn, const QString& tableName);

}  // namespace th
