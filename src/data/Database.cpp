#include "data/Database.h"
#include "data/DatabaseFiles.h"

#include <atomic>

#include <cstdio>
#include <cstdlib>

#include <algorithm>

#include <firebird/Interface.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <cstring>
#include <mutex>

namespace th {

namespace {

Firebird::IMaster* master() {
  static Firebird::IMaster* m = Firebird::fb_get_master_interface();
  return m;
}

// A status wrapper that raises FbException and is disposed on scope exit.
struct Status {
  Firebird::ThrowStatusWrapper w{master()->getStatus()};
  ~Status() { w.dispose(); }
  Firebird::ThrowStatusWrapper* operator&() { return &w; }
};

DatabaseError toError(const Firebird::FbException& e) { return errorFromStatus(e.getStatus()); }

}  // namespace

DatabaseError errorFromStatus(const Firebird::IStatus* status) {
  auto* st = const_cast<Firebird::IStatus*>(status);
  char buf[2048];
  master()->getUtilInterface()->formatStatus(buf, sizeof(buf), st);
  QList<long> codes;
  // Every code of the status vector: the telling one (a lost connection, a file held elsewhere)
  // is often not the first.
  for (const intptr_t* p = st->getErrors(); p && *p != isc_arg_end;) {
    const intptr_t type = *p++;
    if (type == isc_arg_gds)
      codes << static_cast<long>(*p++);
    else if (type == isc_arg_cstring)
      p += 2;
    else
      ++p;
  }
  QString msg = QString::fromUtf8(buf).trimmed();
  return DatabaseError(msg, codes);
}

namespace {

template <class F>
auto guarded(F&& f) -> decltype(f()) {
  try {
    return f();
  } catch (const Firebird::FbException& e) {
    throw toError(e);
  }
}

constexpr int kCharsetUtf8 = 4;
constexpr int kCharsetOctets = 1;
// Days from 1858-11-17 (the server's day zero) to 1899-12-30 (ours).
constexpr int kDayOffset = 15018;
constexpr double kTicksPerDay = 864000000.0;  // 1/10000 s

ISC_TIMESTAMP toTimestamp(TDateTime t) {
  double days = std::floor(t);
  double ticks = std::round((t - days) * kTicksPerDay);
  if (ticks >= kTicksPerDay) {
    ticks -= kTicksPerDay;
    days += 1;
  }
  ISC_TIMESTAMP ts;
  ts.timestamp_date = static_cast<ISC_DATE>(days) + kDayOffset;
  ts.timestamp_time = static_cast<ISC_TIME>(ticks);
  return ts;
}

TDateTime fromTimestamp(const ISC_TIMESTAMP& ts) {
  return static_cast<double>(ts.timestamp_date - kDayOffset) + ts.timestamp_time / kTicksPerDay;
}

bool isIdentStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

std::mutex& statementsMutex() {
  static std::mutex m;
  return m;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
DatabaseError::DatabaseError(const QString& message, long gdsCode)
    : std::runtime_error(message.toStdString()), message_(message), gdsCode_(gdsCode) {
  if (gdsCode) codes_ << gdsCode;
}

DatabaseError::DatabaseError(const QString& message, const QList<long>& codes)
    : std::runtime_error(message.toStdString()), message_(message), gdsCode_(codes.isEmpty() ? 0 : codes.front()),
      codes_(codes) {}

bool DatabaseError::connectionLost() const {
  for (long c : {isc_network_error, isc_net_read_err, isc_net_write_err, isc_lost_db_connection, isc_conn_lost,
                 isc_shutdown, isc_att_shutdown})
    if (hasCode(c)) return true;
  return false;
}

bool DatabaseError::openElsewhere() const { return hasCode(isc_already_opened); }

bool DatabaseError::lockConflict() const {
  for (long c : {isc_lock_conflict, isc_update_conflict, isc_deadlock, isc_no_dup, isc_unique_key_violation})
    if (hasCode(c)) return true;
  return false;
}

DatabaseError notConnectedError() {
  return DatabaseError(QStringLiteral("Database not connected"), isc_lost_db_connection);
}

// ---------------------------------------------------------------------------------------------
Value Value::dateTime(TDateTime t) {
  Value v;
  v.type_ = Type::DateTime;
  v.double_ = t;
  return v;
}

Value Value::blob(const QByteArray& bytes) {
  Value v;
  v.type_ = Type::Blob;
  v.blob_ = bytes;
  return v;
}

qint64 Value::asInt64() const {
  switch (type_) {
    case Type::Int: return int_;
    case Type::Double:
    case Type::DateTime: return static_cast<qint64>(std::llround(double_));
    case Type::Text: {
      bool ok = false;
      qint64 v = text_.trimmed().toLongLong(&ok);
      if (ok) return v;
      double d = text_.trimmed().toDouble(&ok);
      return ok ? static_cast<qint64>(std::llround(d)) : 0;
    }
    default: return 0;
  }
}

double Value::asDouble() const {
  switch (type_) {
    case Type::Int: return static_cast<double>(int_);
    case Type::Double:
    case Type::DateTime: return double_;
    case Type::Text: return text_.trimmed().toDouble();
    default: return 0.0;
  }
}

QString Value::asString() const {
  switch (type_) {
    case Type::Int: return QString::number(int_);
    case Type::Double: return QString::number(double_, 'g', 15);
    case Type::DateTime: return formatDateTime(double_, QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case Type::Text: return text_;
    case Type::Blob: return QString::fromUtf8(blob_);
    default: return QString();
  }
}

QByteArray Value::asBlob() const {
  switch (type_) {
    case Type::Blob: return blob_;
    case Type::Text: return text_.toUtf8();
    case Type::Null: return QByteArray();
    default: return asString().toUtf8();
  }
}

bool Value::operator==(const Value& o) const {
  if (type_ == Type::Null || o.type_ == Type::Null) return type_ == o.type_;
  if (type_ == Type::Text || o.type_ == Type::Text) return asString() == o.asString();
  if (type_ == Type::Blob || o.type_ == Type::Blob) return asBlob() == o.asBlob();
  if (type_ == Type::Int && o.type_ == Type::Int) return int_ == o.int_;
  return asDouble() == o.asDouble();
}

QVariant Value::toVariant() const {
  switch (type_) {
    case Type::Int: return QVariant::fromValue(int_);
    case Type::Double: return double_;
    case Type::DateTime: return toQDateTime(double_);
    case Type::Text: return text_;
    case Type::Blob: return blob_;
    default: return QVariant();
  }
}

// ---------------------------------------------------------------------------------------------
PreparedSql prepareSql(const QString& sql) {
  PreparedSql out;
  QString& r = out.text;
  r.reserve(sql.size() + 16);
  const int n = sql.size();
  int i = 0;
  QChar lastSignificant;  // last non-blank character emitted outside literals and comments
  while (i < n) {
    const QChar c = sql[i];
    if (c == u'\'' || c == u'"') {
      int j = i + 1;
      while (j < n) {
        if (sql[j] == c) {
          if (j + 1 < n && sql[j + 1] == c) {
            j += 2;
            continue;
          }
          break;
        }
        ++j;
      }
      r += sql.mid(i, j - i + 1);
      lastSignificant = c;
      i = j + 1;
    } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
      int j = sql.indexOf(u'\n', i);
      if (j < 0) j = n;
      r += sql.mid(i, j - i);
      i = j;
    } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
      int j = sql.indexOf(QStringLiteral("*/"), i + 2);
      j = j < 0 ? n : j + 2;
      r += sql.mid(i, j - i);
      i = j;
    } else if (c == u':' && i + 1 < n && isIdentStart(sql[i + 1])) {
      int j = i + 1;
      while (j < n && isIdentChar(sql[j])) ++j;
      out.paramNames << sql.mid(i + 1, j - i - 1).toUpper();
      r += u'?';
      lastSignificant = u'?';
      i = j;
    } else if (isIdentStart(c)) {
      int j = i;
      while (j < n && isIdentChar(sql[j])) ++j;
      const QString word = sql.mid(i, j - i);
      if (word.compare(QLatin1String("OVER"), Qt::CaseInsensitive) == 0 && lastSignificant != u'.')
        r += QStringLiteral("\"OVER\"");
      else
        r += word;
      lastSignificant = word.back();
      i = j;
    } else {
      r += c;
      if (!c.isSpace()) lastSignificant = c;
      ++i;
    }
  }
  // The engine refuses a trailing terminator.
  r = r.trimmed();
  while (r.endsWith(u';')) r = r.left(r.size() - 1).trimmed();
  return out;
}

// ---------------------------------------------------------------------------------------------
void ensureEngineEnvironment() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK")) {
      QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
      if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.cache");
      const QString lock = base + QStringLiteral("/tallyhawk-fblock");
      QDir().mkpath(lock);
      qputenv("FIREBIRD_LOCK", lock.toLocal8Bit());
    }
    if (qEnvironmentVariableIsEmpty("FIREBIRD_TMP")) {
      const QString tmp = qEnvironmentVariable("FIREBIRD_LOCK") + QStringLiteral("/tmp");
      QDir().mkpath(tmp);
      qputenv("FIREBIRD_TMP", tmp.toLocal8Bit());
    }
  });
}

// ---------------------------------------------------------------------------------------------
Transaction::Transaction(Connection& conn, bool wait) : conn_(conn), wait_(wait) {}

Transaction::~Transaction() {
  if (tra_) {
    try {
      Status st;
      tra_->rollback(&st);
    } catch (...) {
    }
    if (tra_) tra_->release();
    tra_ = nullptr;
  }
}

void Transaction::start() {
  if (tra_) return;
  if (!conn_.connected()) throw notConnectedError();
  guarded([&] {
    Status st;
    Firebird::IXpbBuilder* tpb = master()->getUtilInterface()->getXpbBuilder(&st, Firebird::IXpbBuilder::TPB, nullptr, 0);
    tpb->insertTag(&st, conn_.writable() ? isc_tpb_write : isc_tpb_read);
    tpb->insertTag(&st, isc_tpb_read_committed);
    tpb->insertTag(&st, isc_tpb_rec_version);
    if (wait_) {
      tpb->insertTag(&st, isc_tpb_wait);
      // A second workstation holding a row makes us wait a little, never for ever.
      tpb->insertInt(&st, isc_tpb_lock_timeout, 10);
    } else {
      tpb->insertTag(&st, isc_tpb_nowait);
    }
    tra_ = conn_.handle()->startTransaction(&st, tpb->getBufferLength(&st), tpb->getBuffer(&st));
    tpb->dispose();
  });
}

void Transaction::forget() {
  if (tra_) tra_->release();
  tra_ = nullptr;
}

Firebird::ITransaction* Transaction::handle() {
  if (!tra_) start();
  return tra_;
}

void Transaction::commitRetaining() {
  if (!tra_) return;
  guarded([&] {
    Status st;
    tra_->commitRetaining(&st);
  });
}

void Transaction::rollbackRetaining() {
  if (!tra_) return;
  guarded([&] {
    Status st;
    tra_->rollbackRetaining(&st);
  });
}

void Transaction::commit() {
  if (!tra_) return;
  guarded([&] {
    Status st;
    tra_->commit(&st);
  });
  tra_ = nullptr;
}

void Transaction::rollback() {
  if (!tra_) return;
  guarded([&] {
    Status st;
    tra_->rollback(&st);
  });
  tra_ = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Live statements per attachment, so that detaching frees them first.
static QHash<Firebird::IAttachment*, QSet<Firebird::IStatement**>>& liveStatements() {
  // Never destroyed: statements held by static objects are freed after other statics are gone.
  static auto* h = new QHash<Firebird::IAttachment*, QSet<Firebird::IStatement**>>();
  return *h;
}

Connection::Connection() { transaction_ = std::make_unique<Transaction>(*this); }

Connection::~Connection() {
  try {
    detach();
  } catch (...) {
  }
}

namespace {
Firebird::IXpbBuilder* makeDpb(Firebird::ThrowStatusWrapper* st, const QString& user, const QString& password) {
  Firebird::IXpbBuilder* dpb = master()->getUtilInterface()->getXpbBuilder(st, Firebird::IXpbBuilder::DPB, nullptr, 0);
  dpb->insertString(st, isc_dpb_user_name, user.toUtf8().constData());
  dpb->insertString(st, isc_dpb_password, password.toUtf8().constData());
  dpb->insertString(st, isc_dpb_lc_ctype, "UTF8");
  return dpb;
}

// The name handed to the engine: a server string as it is, a file by its absolute path (the
// client library would take a relative path with a colon for a host).
QByteArray engineName(const QString& database) {
  if (isServerDatabase(database)) return database.toUtf8();
  const QString file = QFileInfo(database).absoluteFilePath();
  // The engine reads any colon in a file name as a host separator, even in an absolute path.
  if (file.contains(u':'))
    throw DatabaseError(QStringLiteral("The database engine cannot open a file whose path holds a colon: %1 "
                                       "(rename the folder or the file)").arg(file));
  return QFile::encodeName(file);
}

}  // namespace

bool isServerDatabase(const QString& database) {
  // host:/path, host/port:/path, [v6 address]/port:path, host:C:\path. The host part is what a
  // network name can be, so a relative path such as ./club:2024/x is never taken for one.
  static const QRegularExpression url(QStringLiteral("^(?:inet[46]?|wnet|xnet)://"), QRegularExpression::CaseInsensitiveOption);
  if (url.match(database).hasMatch()) return true;
  static const QRegularExpression server(QStringLiteral(
      "^(?:[A-Za-z0-9](?:[A-Za-z0-9._-]*[A-Za-z0-9])?|\\[[0-9A-Fa-f:.]+\\])(?:/[A-Za-z0-9_-]+)?:"
      "(?:/|[A-Za-z]:[\\\\/])"));
  // A single letter before the colon is a Windows drive, not a host.
  if (database.size() > 1 && database[0].isLetter() && database[1] == u':') return false;
  return server.match(database).hasMatch();
}

void endProcess(int code) {
  std::fflush(nullptr);
  std::_Exit(code);
}

void Connection::attach(const QString& database, const QString& user, const QString& password, Access access) {
  if (att_) detach();
  ensureEngineEnvironment();
  auto attachEngine = [&](const QByteArray& name) {
    guarded([&] {
      Status st;
      Firebird::IXpbBuilder* dpb = makeDpb(&st, user, password);
      Firebird::IProvider* prov = master()->getDispatcher();
      try {
        att_ = prov->attachDatabase(&st, name.constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
      } catch (...) {
        dpb->dispose();
        prov->release();
        throw;
      }
      dpb->dispose();
      prov->release();
    });
  };
  try {
    attachEngine(engineName(database));
  } catch (const DatabaseError& e) {
    if (isServerDatabase(database)) throw;
    // The engine's own words ("lock" error, "no permission for read-write access") tell a scorer
    // nothing he can do.
    if (e.openElsewhere()) throw DatabaseError(openElsewhereText(database), e.codes());
    const QFileInfo file(database);
    if (!file.isFile() || file.isWritable()) throw;
    if (access != Access::ReadOnly) throw DatabaseError(mayOnlyBeReadText(database), e.codes());
    // Read from a copy of its own, as the backup does.
    readingCopy_ = takeReadingCopy(database);
    try {
      attachEngine(engineName(readingCopy_));
    } catch (...) {
      dropReadingCopy();
      throw;
    }
  }
  database_ = database;
  user_ = user;
  password_ = password;
  access_ = access;
  try {
    // A database set read-only refuses a read-write transaction: ask it first.
    databaseReadOnly_ = false;
    guarded([&] {
      Status st;
      const unsigned char items[] = {isc_info_db_read_only, isc_info_end};
      unsigned char buf[32] = {};
      att_->getInfo(&st, sizeof(items), items, sizeof(buf), buf);
      if (buf[0] == isc_info_db_read_only) {
        const int len = buf[1] | (buf[2] << 8);
        databaseReadOnly_ = len > 0 && buf[3] != 0;
      }
    });
    readOnly_ = databaseReadOnly_ || access == Access::ReadOnly;
    transaction_->start();
  } catch (...) {
    detach();
    throw;
  }
}

int Connection::columnLength(const QString& table, const QString& column) {
  const QString t = table.trimmed().toUpper();
  auto it = columnLengths_.find(t);
  if (it == columnLengths_.end()) {
    QHash<QString, int> lengths;
    // Character and varying columns only (types 14 and 37); other types have no text limit.
    Statement stmt(transaction(), QStringLiteral(
        "select trim(rf.RDB$FIELD_NAME), coalesce(f.RDB$CHARACTER_LENGTH, 0) from RDB$RELATION_FIELDS rf "
        "join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
        "where rf.RDB$RELATION_NAME = :t and f.RDB$FIELD_TYPE in (14, 37)"));
    std::vector<std::vector<Value>> rows;
    stmt.execute([&](const QString&) { return Value(t); }, nullptr, &rows);
    for (const auto& r : rows) lengths.insert(r[0].asString().toUpper(), r[1].asInt());
    it = columnLengths_.insert(t, lengths);
  }
  return it->value(column.trimmed().toUpper(), 0);
}

void Connection::forgetStatements(bool free) {
  std::lock_guard<std::mutex> lock(statementsMutex());
  auto it = liveStatements().find(att_);
  if (it == liveStatements().end()) return;
  for (Firebird::IStatement** s : *it) {
    if (!*s) continue;
    if (free) {
      try {
        Status st;
        (*s)->free(&st);
        *s = nullptr;
        continue;
      } catch (...) {
      }
    }
    (*s)->release();
    *s = nullptr;
  }
  liveStatements().erase(it);
}

void Connection::detach() {
  columnLengths_.clear();
  if (!att_) return;
  forgetStatements(true);
  nextIdProc_.reset();
  try {
    transaction_->commit();
  } catch (...) {
    try {
      transaction_->rollback();
    } catch (...) {
    }
  }
  Firebird::IAttachment* att = att_;
  att_ = nullptr;
  try {
    guarded([&] {
      Status st;
      att->detach(&st);
    });
  } catch (...) {
    dropReadingCopy();
    throw;
  }
  dropReadingCopy();
}

void Connection::dropReadingCopy() {
  if (readingCopy_.isEmpty()) return;
  QFile::remove(readingCopy_);
  readingCopy_.clear();
}

void Connection::reattach() {
  if (database_.isEmpty()) throw notConnectedError();
  if (att_) {
    // The server is gone: release what we hold without asking it anything.
    forgetStatements(false);
    nextIdProc_.reset();
    transaction_->forget();
    att_->release();
    att_ = nullptr;
    dropReadingCopy();
  }
  attach(database_, user_, password_, access_);
}

Firebird::IAttachment* Connection::handle() {
  if (!att_) throw notConnectedError();
  return att_;
}

void Connection::createDatabase(const QString& path, const QString& user, const QString& password) {
  ensureEngineEnvironment();
  if (!isServerDatabase(path) && QFileInfo::exists(path))
    throw DatabaseError(QStringLiteral("The file %1 already exists").arg(path));
  const QByteArray name = engineName(path);
  guarded([&] {
    Status st;
    Firebird::IXpbBuilder* dpb = makeDpb(&st, user, password);
    dpb->insertInt(&st, isc_dpb_sql_dialect, 3);
    dpb->insertInt(&st, isc_dpb_page_size, 8192);
    dpb->insertString(&st, isc_dpb_set_db_charset, "UTF8");
    Firebird::IProvider* prov = master()->getDispatcher();
    Firebird::IAttachment* att = nullptr;
    try {
      att = prov->createDatabase(&st, name.constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
      att->detach(&st);
    } catch (...) {
      dpb->dispose();
      prov->release();
      throw;
    }
    dpb->dispose();
    prov->release();
  });
}

void Connection::executeImmediate(const QString& sql) {
  const QByteArray text = prepareSql(sql).text.toUtf8();
  guarded([&] {
    Status st;
    handle()->execute(&st, transaction_->handle(), 0, text.constData(), 3, nullptr, nullptr, nullptr, nullptr);
  });
}

void Connection::executeNoWait(const QString& sql) {
  const QByteArray text = prepareSql(sql).text.toUtf8();
  Firebird::IAttachment* att = handle();
  Firebird::ITransaction* tra = nullptr;
  try {
    guarded([&] {
      Status st;
      Firebird::IXpbBuilder* tpb = master()->getUtilInterface()->getXpbBuilder(&st, Firebird::IXpbBuilder::TPB, nullptr, 0);
      tpb->insertTag(&st, isc_tpb_write);
      tpb->insertTag(&st, isc_tpb_read_committed);
      tpb->insertTag(&st, isc_tpb_rec_version);
      tpb->insertTag(&st, isc_tpb_nowait);
      tra = att->startTransaction(&st, tpb->getBufferLength(&st), tpb->getBuffer(&st));
      tpb->dispose();
      att->execute(&st, tra, 0, text.constData(), 3, nullptr, nullptr, nullptr, nullptr);
      tra->commit(&st);
      tra = nullptr;
    });
  } catch (...) {
    if (tra) {
      try {
        Status st;
        tra->rollback(&st);
      } catch (...) {
        tra->release();
      }
    }
    throw;
  }
}

void Connection::dropDatabase() {
  if (!att_) throw notConnectedError();
  forgetStatements(true);
  nextIdProc_.reset();
  try {
    transaction_->rollback();
  } catch (...) {
  }
  Firebird::IAttachment* att = att_;
  att_ = nullptr;
  guarded([&] {
    Status st;
    att->dropDatabase(&st);
  });
}

void Connection::executeScript(const QString& script) {
  QString term = QStringLiteral(";");
  QString current;
  auto flush = [&]() {
    const QString stmt = current.trimmed();
    current.clear();
    if (stmt.isEmpty()) return;
    if (stmt.compare(QLatin1String("COMMIT"), Qt::CaseInsensitive) == 0) {
      commitRetaining();
      return;
    }
    const QByteArray text = stmt.toUtf8();
    guarded([&] {
      Status st;
      handle()->execute(&st, transaction_->handle(), 0, text.constData(), 3, nullptr, nullptr, nullptr, nullptr);
    });
    commitRetaining();
  };
  const int n = script.size();
  int i = 0;
  while (i < n) {
    const QChar c = script[i];
    if (c == u'\'' || c == u'"') {
      int j = i + 1;
      while (j < n && script[j] != c) ++j;
      current += script.mid(i, j - i + 1);
      i = j + 1;
    } else if (c == u'-' && i + 1 < n && script[i + 1] == u'-') {
      int j = script.indexOf(u'\n', i);
      i = j < 0 ? n : j;
    } else if (c == u'/' && i + 1 < n && script[i + 1] == u'*') {
      int j = script.indexOf(QStringLiteral("*/"), i + 2);
      i = j < 0 ? n : j + 2;
    } else if (script.mid(i, term.size()) == term) {
      static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)$"),
                                              QRegularExpression::CaseInsensitiveOption);
      const auto m = setTerm.match(current.trimmed());
      i += term.size();
      if (m.hasMatch()) {
        term = m.captured(1);
        current.clear();
      } else {
        flush();
      }
    } else {
      current += c;
      ++i;
    }
  }
  flush();
}


// ---------------------------------------------------------------------------------------------
namespace {

bool isTimeType(unsigned t) { return t == SQL_TIMESTAMP || t == SQL_TYPE_DATE || t == SQL_TYPE_TIME; }

QByteArray readBlob(Firebird::IAttachment* att, Firebird::ITransaction* tra, const ISC_QUAD* id) {
  QByteArray out;
  Status st;
  Firebird::IBlob* blob = att->openBlob(&st, tra, const_cast<ISC_QUAD*>(id), 0, nullptr);
  char buf[32768];
  for (;;) {
    unsigned len = 0;
    int rc = blob->getSegment(&st, sizeof(buf), buf, &len);
    if (rc == Firebird::IStatus::RESULT_OK || rc == Firebird::IStatus::RESULT_SEGMENT)
      out.append(buf, static_cast<int>(len));
    else
      break;
  }
  blob->close(&st);
  return out;
}

ISC_QUAD writeBlob(Firebird::IAttachment* att, Firebird::ITransaction* tra, const QByteArray& bytes) {
  ISC_QUAD id;
  Status st;
  Firebird::IBlob* blob = att->createBlob(&st, tra, &id, 0, nullptr);
  constexpr int kChunk = 32768;
  for (int pos = 0; pos < bytes.size(); pos += kChunk) {
    const int len = std::min(kChunk, static_cast<int>(bytes.size()) - pos);
    blob->putSegment(&st, static_cast<unsigned>(len), bytes.constData() + pos);
  }
  blob->close(&st);
  return id;
}

Value decodeField(Firebird::IAttachment* att, Firebird::ITransaction* tra, Firebird::IMessageMetadata* meta,
                  unsigned i, const unsigned char* buf) {
  Status st;
  if (*reinterpret_cast<const short*>(buf + meta->getNullOffset(&st, i))) return Value();
  const unsigned char* p = buf + meta->getOffset(&st, i);
  const unsigned type = meta->getType(&st, i);
  const int scale = meta->getScale(&st, i);
  auto scaled = [&](qint64 v) -> Value {
    if (scale >= 0) return Value(v);
    return Value(static_cast<double>(v) / std::pow(10.0, -scale));
  };
  switch (type) {
    case SQL_TEXT: {
      const unsigned len = meta->getLength(&st, i);
      QByteArray raw(reinterpret_cast<const char*>(p), static_cast<int>(len));
      if (meta->getCharSet(&st, i) == kCharsetOctets) return Value::blob(raw);
      QString s = QString::fromUtf8(raw);
      int end = s.size();
      while (end > 0 && s[end - 1] == u' ') --end;
      return Value(s.left(end));
    }
    case SQL_VARYING: {
      const unsigned short len = *reinterpret_cast<const unsigned short*>(p);
      QByteArray raw(reinterpret_cast<const char*>(p + 2), len);
      if (meta->getCharSet(&st, i) == kCharsetOctets) return Value::blob(raw);
      return Value(QString::fromUtf8(raw));
    }
    case SQL_SHORT: return scaled(*reinterpret_cast<const short*>(p));
    case SQL_LONG: return scaled(*reinterpret_cast<const int*>(p));
    case SQL_INT64: return scaled(*reinterpret_cast<const qint64*>(p));
    case SQL_BOOLEAN: return Value(static_cast<int>(*p != 0));
    case SQL_FLOAT: return Value(static_cast<double>(*reinterpret_cast<const float*>(p)));
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return Value(*reinterpret_cast<const double*>(p));
    case SQL_TIMESTAMP: return Value::dateTime(fromTimestamp(*reinterpret_cast<const ISC_TIMESTAMP*>(p)));
    case SQL_TYPE_DATE:
      return Value::dateTime(static_cast<double>(*reinterpret_cast<const ISC_DATE*>(p) - kDayOffset));
    case SQL_TYPE_TIME: return Value::dateTime(*reinterpret_cast<const ISC_TIME*>(p) / kTicksPerDay);
    case SQL_BLOB: {
      QByteArray bytes = readBlob(att, tra, reinterpret_cast<const ISC_QUAD*>(p));
      if (meta->getSubType(&st, i) == 1) return Value(QString::fromUtf8(bytes));
      return Value::blob(bytes);
    }
    default: throw DatabaseError(QStringLiteral("Unsupported column type %1").arg(type));
  }
}

}  // namespace

struct Statement::Impl {};

Statement::Statement(Transaction& tra, const QString& sql) : tra_(tra), sql_(prepareSql(sql)) {
  const QByteArray text = sql_.text.toUtf8();
  Firebird::IAttachment* att = tra_.connection().handle();
  guarded([&] {
    Status st;
    stmt_ = att->prepare(&st, tra_.handle(), 0, text.constData(), 3, Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    inMeta_ = stmt_->getInputMetadata(&st);
    outMeta_ = stmt_->getOutputMetadata(&st);
  });
  std::lock_guard<std::mutex> lock(statementsMutex());
  liveStatements()[att].insert(&stmt_);
}

Statement::~Statement() {
  {
    std::lock_guard<std::mutex> lock(statementsMutex());
    for (auto it = liveStatements().begin(); it != liveStatements().end(); ++it) it->remove(&stmt_);
  }
  if (inMeta_) inMeta_->release();
  if (outMeta_) outMeta_->release();
  if (stmt_) {
    try {
      Status st;
      stmt_->free(&st);
    } catch (...) {
      stmt_->release();
    }
  }
}

QString Statement::plan() const {
  if (!stmt_) return QString();
  QString out;
  guarded([&] {
    Status st;
    const char* p = stmt_->getPlan(&st, false);
    out = QString::fromUtf8(p ? p : "").trimmed();
  });
  return out;
}

std::vector<Statement::ColumnOrigin> Statement::columnOrigins() const {
  std::vector<ColumnOrigin> out;
  if (!outMeta_) return out;
  guarded([&] {
    Status st;
    const unsigned n = outMeta_->getCount(&st);
    for (unsigned i = 0; i < n; ++i)
      out.push_back(ColumnOrigin{QString::fromUtf8(outMeta_->getAlias(&st, i)).toUpper(),
                                 QString::fromUtf8(outMeta_->getRelation(&st, i)).trimmed().toUpper(),
                                 QString::fromUtf8(outMeta_->getField(&st, i)).trimmed().toUpper()});
  });
  return out;
}

bool Statement::hasOutput() const {
  Status st;
  return outMeta_ && outMeta_->getCount(&st) > 0;
}

void Statement::execute(const std::function<Value(const QString&)>& param, QStringList* columns,
                        std::vector<std::vector<Value>>* rows) {
  if (!stmt_) throw DatabaseError(QStringLiteral("Statement is not prepared"));
  Firebird::IAttachment* att = tra_.connection().handle();
  Firebird::ITransaction* tra = tra_.handle();
  guarded([&] {
    Status st;
    const unsigned nIn = inMeta_->getCount(&st);
    if (nIn != static_cast<unsigned>(sql_.paramNames.size()))
      throw DatabaseError(QStringLiteral("Parameter count mismatch"));
    std::vector<Value> values;
    values.reserve(nIn);
    for (unsigned i = 0; i < nIn; ++i) values.push_back(param(sql_.paramNames[static_cast<int>(i)]));

    // Send each value in a type of its own and let the server convert it to the column's type,
    // so a value that does not fit is refused with the server's own message.
    Firebird::IMetadataBuilder* builder = inMeta_->getBuilder(&st);
    std::vector<QByteArray> texts(nIn);
    for (unsigned i = 0; i < nIn; ++i) {
      const unsigned orig = inMeta_->getType(&st, i);
      const Value& v = values[i];
      if (v.isNull() || orig == SQL_BLOB) continue;
      if (v.type() == Value::Type::DateTime || ((v.type() == Value::Type::Double || v.type() == Value::Type::Int) && isTimeType(orig))) {
        builder->setType(&st, i, SQL_TIMESTAMP);
        builder->setLength(&st, i, sizeof(ISC_TIMESTAMP));
      } else if (v.type() == Value::Type::Int) {
        builder->setType(&st, i, SQL_INT64);
        builder->setLength(&st, i, sizeof(qint64));
        builder->setScale(&st, i, 0);
      } else if (v.type() == Value::Type::Double) {
        builder->setType(&st, i, SQL_DOUBLE);
        builder->setLength(&st, i, sizeof(double));
        builder->setScale(&st, i, 0);
      } else {
        texts[i] = v.type() == Value::Type::Blob ? v.asBlob() : v.asString().toUtf8();
        builder->setType(&st, i, SQL_VARYING);
        builder->setLength(&st, i, std::max<unsigned>(1, static_cast<unsigned>(texts[i].size())));
        builder->setCharSet(&st, i, v.type() == Value::Type::Blob ? kCharsetOctets : kCharsetUtf8);
      }
    }
    Firebird::IMessageMetadata* meta = builder->getMetadata(&st);
    builder->release();
    std::vector<unsigned char> inBuf(meta->getMessageLength(&st));
    for (unsigned i = 0; i < nIn; ++i) {
      unsigned char* p = inBuf.data() + meta->getOffset(&st, i);
      short* nul = reinterpret_cast<short*>(inBuf.data() + meta->getNullOffset(&st, i));
      const Value& v = values[i];
      *nul = v.isNull() ? -1 : 0;
      if (v.isNull()) continue;
      switch (meta->getType(&st, i)) {
        case SQL_TIMESTAMP: *reinterpret_cast<ISC_TIMESTAMP*>(p) = toTimestamp(v.asDouble()); break;
        case SQL_INT64: *reinterpret_cast<qint64*>(p) = v.asInt64(); break;
        case SQL_DOUBLE: *reinterpret_cast<double*>(p) = v.asDouble(); break;
        case SQL_VARYING:
          *reinterpret_cast<unsigned short*>(p) = static_cast<unsigned short>(texts[i].size());
          std::memcpy(p + 2, texts[i].constData(), static_cast<size_t>(texts[i].size()));
          break;
        case SQL_BLOB: *reinterpret_cast<ISC_QUAD*>(p) = writeBlob(att, tra, v.asBlob()); break;
        default: break;
      }
    }

    const unsigned nOut = outMeta_->getCount(&st);
    if (columns) {
      columns->clear();
      for (unsigned i = 0; i < nOut; ++i) *columns << QString::fromUtf8(outMeta_->getAlias(&st, i)).toUpper();
    }
    const unsigned type = stmt_->getType(&st);
    const bool cursor = (type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd);
    std::vector<unsigned char> outBuf(nOut ? outMeta_->getMessageLength(&st) : 0);
    try {
      if (cursor) {
        Firebird::IResultSet* rs = stmt_->openCursor(&st, tra, meta, inBuf.data(), outMeta_, 0);
        try {
          while (rs->fetchNext(&st, outBuf.data()) == Firebird::IStatus::RESULT_OK) {
            if (!rows) continue;
            std::vector<Value> row;
            row.reserve(nOut);
            for (unsigned i = 0; i < nOut; ++i) row.push_back(decodeField(att, tra, outMeta_, i, outBuf.data()));
            rows->push_back(std::move(row));
          }
          rs->close(&st);
        } catch (...) {
          rs->release();
          throw;
        }
        rowsAffected_ = rows ? static_cast<int>(rows->size()) : 0;
      } else {
        stmt_->execute(&st, tra, meta, inBuf.data(), nOut ? outMeta_ : nullptr, nOut ? outBuf.data() : nullptr);
        if (nOut && rows) {
          std::vector<Value> row;
          for (unsigned i = 0; i < nOut; ++i) row.push_back(decodeField(att, tra, outMeta_, i, outBuf.data()));
          rows->push_back(std::move(row));
        }
        rowsAffected_ = static_cast<int>(stmt_->getAffectedRecords(&st));
      }
    } catch (...) {
      meta->release();
      throw;
    }
    meta->release();
  });
}

// ---------------------------------------------------------------------------------------------
Query::Query(Connection& conn, const QString& sql) : tra_(&conn.transaction()), sqlText_(sql) {}
Query::Query(Transaction& tra, const QString& sql) : tra_(&tra), sqlText_(sql) {}
Query::~Query() = default;

void Query::setSql(const QString& sql) {
  close();
  unprepare();
  sqlText_ = sql;
}

void Query::prepare() {
  // A statement of an attachment that is gone is prepared afresh.
  if (stmt_ && !stmt_->valid()) stmt_.reset();
  if (!stmt_) stmt_ = std::make_unique<Statement>(*tra_, sqlText_);
}

Statement::ColumnOrigin Query::columnOrigin(const QString& name) {
  prepare();
  const QString upper = name.toUpper();
  for (const Statement::ColumnOrigin& o : stmt_->columnOrigins())
    if (o.alias == upper) return o;
  return {};
}

QString Query::plan() {
  prepare();
  return stmt_->plan();
}

int Query::textLength(const QString& name) {
  const Statement::ColumnOrigin o = columnOrigin(name);
  if (o.relation.isEmpty() || o.field.isEmpty()) return 0;
  return connection().columnLength(o.relation, o.field);
}

void Query::unprepare() {
  close();
  stmt_.reset();
}

void Query::open() {
  if (open_) close();
  prepare();
  rows_.clear();
  stmt_->execute([this](const QString& n) { return params_.get(n); }, &columns_, &rows_);
  for (const QString& c : calcNames_) columns_ << c;
  index_.clear();
  for (int i = 0; i < columns_.size(); ++i)
    if (!index_.contains(columns_[i])) index_.insert(columns_[i], i);
  const int width = static_cast<int>(columns_.size());
  for (auto& row : rows_) {
    row.resize(static_cast<size_t>(width));
    calcRow(row);
  }
  open_ = true;
  static std::atomic<quint64> opened{0};
  generation_ = ++opened;
  current_ = rows_.empty() ? -1 : 0;
  bof_ = true;
  eof_ = rows_.empty();
  afterOpen();
}

void Query::close() {
  if (!open_) return;
  beforeClose();
  open_ = false;
  rows_.clear();
  current_ = -1;
  bof_ = eof_ = true;
}

void Query::reopen() {
  close();
  open();
}

void Query::execute() {
  prepare();
  stmt_->execute([this](const QString& n) { return params_.get(n); }, nullptr, nullptr);
}

int Query::rowsAffected() const { return stmt_ ? stmt_->rowsAffected() : 0; }

bool Query::eof() const { return !open_ || eof_; }

void Query::first() {
  requireOpen();
  current_ = rows_.empty() ? -1 : 0;
  bof_ = true;
  eof_ = rows_.empty();
}

void Query::next() {
  requireOpen();
  if (current_ + 1 < static_cast<int>(rows_.size())) {
    ++current_;
    bof_ = false;
  } else {
    eof_ = true;
  }
}

void Query::prior() {
  requireOpen();
  if (current_ > 0) {
    --current_;
    eof_ = false;
  } else {
    bof_ = true;
  }
}

void Query::last() {
  requireOpen();
  current_ = static_cast<int>(rows_.size()) - 1;
  eof_ = true;
  bof_ = rows_.empty();
}

void Query::setRecNo(int index) {
  requireOpen();
  if (index < 0 || index >= static_cast<int>(rows_.size())) return;
  current_ = index;
  bof_ = eof_ = false;
}

bool Query::locate(const QStringList& fields, const QList<Value>& values) {
  requireOpen();
  QList<int> idx;
  for (const QString& f : fields) idx << requireField(f);
  for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
    bool all = true;
    for (int k = 0; k < idx.size() && all; ++k) all = rows_[static_cast<size_t>(r)][static_cast<size_t>(idx[k])] == values.value(k);
    if (all) {
      current_ = r;
      bof_ = eof_ = false;
      return true;
    }
  }
  return false;
}

bool Query::hasField(const QString& name) const { return index_.contains(name.toUpper()); }

int Query::fieldIndex(const QString& name) const { return index_.value(name.toUpper(), -1); }

int Query::requireField(const QString& name) const {
  const int i = fieldIndex(name);
  if (i < 0) throw DatabaseError(QStringLiteral("Field '%1' not found").arg(name));
  return i;
}

Value Query::field(const QString& name) const {
  const int i = requireField(name);
  if (current_ < 0) return Value();
  return rows_[static_cast<size_t>(current_)][static_cast<size_t>(i)];
}

Value Query::fieldByIndex(int col) const {
  if (current_ < 0 || col < 0 || col >= static_cast<int>(columns_.size())) return Value();
  return rows_[static_cast<size_t>(current_)][static_cast<size_t>(col)];
}

Value Query::fieldAt(int row, const QString& name) const {
  const int i = requireField(name);
  if (row < 0 || row >= static_cast<int>(rows_.size())) return Value();
  return rows_[static_cast<size_t>(row)][static_cast<size_t>(i)];
}

void Query::addCalcField(const QString& name) {
  if (!calcNames_.contains(name.toUpper())) calcNames_ << name.toUpper();
}

void Query::setRowValue(std::vector<Value>& row, const QString& name, const Value& v) const {
  const int i = requireField(name);
  if (static_cast<size_t>(i) < row.size()) row[static_cast<size_t>(i)] = v;
}

void Query::calcRow(std::vector<Value>& row) {
  if (onCalcFields && !calcNames_.isEmpty()) onCalcFields(*this, row);
}

void Query::requireOpen() const {
  if (!open_) throw DatabaseError(QStringLiteral("Dataset not open"));
}

std::vector<Value>& Query::currentRow() {
  requireOpen();
  if (current_ < 0) throw DatabaseError(QStringLiteral("Dataset is empty"));
  return rows_[static_cast<size_t>(current_)];
}

const std::vector<Value>& Query::currentRowConst() const {
  requireOpen();
  if (current_ < 0) throw DatabaseError(QStringLiteral("Dataset is empty"));
  return rows_[static_cast<size_t>(current_)];
}

// ---------------------------------------------------------------------------------------------
Dataset::Dataset(Connection& conn, const QString& sql, const UpdateSql& up) : Query(conn, sql), update_(up) {}
Dataset::Dataset(Transaction& tra, const QString& sql, const UpdateSql& up) : Query(tra, sql), update_(up) {}

void Dataset::afterOpen() {
  editState_ = State::Browse;
  buffer_.clear();
  editModified_ = false;
  resetCache();
}

Statement& Dataset::updateStatement(const QString& sql) {
  // Prepared once per dataset while it is open: an apply of thousands of rows prepares each of
  // its statements once. One of an attachment that is gone is prepared afresh.
  auto& slot = updateStatements_[sql];
  if (!slot || !slot->valid()) slot = std::make_shared<Statement>(*tra_, sql);
  return *slot;
}

void Dataset::beforeClose() {
  updateStatements_.clear();
  // Closing throws away what was not applied.
  editState_ = State::Browse;
  buffer_.clear();
  status_.clear();
  original_.clear();
  deleted_.clear();
  order_.clear();
  deletedOrder_.clear();
}

void Dataset::resetCache() {
  status_.assign(rows_.size(), RowStatus::Unmodified);
  original_ = rows_;
  deleted_.clear();
  deletedOrder_.clear();
  order_.resize(rows_.size());
  for (size_t r = 0; r < rows_.size(); ++r) order_[r] = static_cast<int>(r);
}

Dataset::State Dataset::state() const {
  if (!open_) return State::Inactive;
  return editState_;
}

void Dataset::ensureBrowse() const {
  if (editState_ != State::Browse)
    throw DatabaseError(QStringLiteral("Dataset is in edit or insert mode"));
}

void Dataset::append() {
  requireOpen();
  if (editState_ != State::Browse) post();
  rows_.emplace_back(static_cast<size_t>(columns_.size()));
  status_.push_back(RowStatus::Inserted);
  original_.emplace_back(static_cast<size_t>(columns_.size()));
  order_.push_back(-1);
  current_ = static_cast<int>(rows_.size()) - 1;
  bof_ = eof_ = false;
  buffer_ = rows_.back();
  editState_ = State::Insert;
  editModified_ = false;
  if (onNewRecord) onNewRecord(*this);
}

void Dataset::insert() {
  requireOpen();
  if (editState_ != State::Browse) post();
  const int at = current_ < 0 ? 0 : current_;
  rows_.insert(rows_.begin() + at, std::vector<Value>(static_cast<size_t>(columns_.size())));
  status_.insert(status_.begin() + at, RowStatus::Inserted);
  original_.insert(original_.begin() + at, std::vector<Value>(static_cast<size_t>(columns_.size())));
  order_.insert(order_.begin() + at, -1);
  current_ = at;
  bof_ = eof_ = false;
  buffer_ = rows_[static_cast<size_t>(at)];
  editState_ = State::Insert;
  editModified_ = false;
  if (onNewRecord) onNewRecord(*this);
}

void Dataset::edit() {
  requireOpen();
  if (editState_ != State::Browse) return;
  buffer_ = currentRow();
  editState_ = State::Edit;
  editModified_ = false;
}

qsizetype FirstControlChar(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text.at(i).unicode();
    if ((c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF) return i;
  }
  return -1;
}

QString WithoutControlChars(const QString& text) {
  if (FirstControlChar(text) < 0) return text;
  QString out;
  out.reserve(text.size());
  for (const QChar c : text)
    if (FirstControlChar(QString(c)) < 0) out += c;
  return out;
}

void Dataset::setField(const QString& name, const Value& v) {
  if (editState_ == State::Browse || !open_)
    throw DatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
  // A stray control code typed or pasted into a text is dropped: no document could carry it.
  if (v.type() == Value::Type::Text && FirstControlChar(v.asString()) >= 0) {
    buffer_[static_cast<size_t>(requireField(name))] = Value(WithoutControlChars(v.asString()));
    editModified_ = true;
    return;
  }
  buffer_[static_cast<size_t>(requireField(name))] = v;
  editModified_ = true;
}

Value Dataset::field(const QString& name) const {
  if (open_ && editState_ != State::Browse) return buffer_[static_cast<size_t>(requireField(name))];
  return Query::field(name);
}

void Dataset::post() {
  if (!open_ || editState_ == State::Browse) return;
  if (beforePost) beforePost(*this);
  calcRow(buffer_);
  rows_[static_cast<size_t>(current_)] = buffer_;
  if (status_[static_cast<size_t>(current_)] == RowStatus::Unmodified) status_[static_cast<size_t>(current_)] = RowStatus::Modified;
  editState_ = State::Browse;
  buffer_.clear();
  editModified_ = false;
}

void Dataset::cancel() {
  if (!open_ || editState_ == State::Browse) return;
  if (editState_ == State::Insert) {
    rows_.erase(rows_.begin() + current_);
    status_.erase(status_.begin() + current_);
    original_.erase(original_.begin() + current_);
    order_.erase(order_.begin() + current_);
    if (current_ >= static_cast<int>(rows_.size())) current_ = static_cast<int>(rows_.size()) - 1;
    eof_ = rows_.empty();
  }
  editState_ = State::Browse;
  buffer_.clear();
  editModified_ = false;
}

void Dataset::remove() {
  requireOpen();
  if (editState_ == State::Insert) {
    cancel();
    return;
  }
  if (editState_ == State::Edit) cancel();
  if (current_ < 0) throw DatabaseError(QStringLiteral("Dataset is empty"));
  const size_t r = static_cast<size_t>(current_);
  if (status_[r] != RowStatus::Inserted) {
    deleted_.push_back(original_[r]);
    deletedOrder_.push_back(order_[r]);
  }
  rows_.erase(rows_.begin() + current_);
  status_.erase(status_.begin() + current_);
  original_.erase(original_.begin() + current_);
  order_.erase(order_.begin() + current_);
  if (current_ >= static_cast<int>(rows_.size())) current_ = static_cast<int>(rows_.size()) - 1;
  eof_ = rows_.empty();
}

bool Dataset::updatesPending() const {
  if (!open_) return false;
  if (!deleted_.empty()) return true;
  for (RowStatus s : status_)
    if (s != RowStatus::Unmodified) return true;
  return false;
}

void Dataset::cancelUpdates() {
  if (!open_) return;
  cancel();
  // Back to the rows as last read or applied, each in its place; the cursor goes back to the
  // last row removed, the one the user was on.
  std::vector<std::pair<int, std::vector<Value>>> restored;
  for (size_t r = 0; r < rows_.size(); ++r)
    if (status_[r] != RowStatus::Inserted) restored.emplace_back(order_[r], original_[r]);
  for (size_t d = 0; d < deleted_.size(); ++d) restored.emplace_back(deletedOrder_[d], std::move(deleted_[d]));
  std::stable_sort(restored.begin(), restored.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  const int back = deletedOrder_.empty() ? -1 : deletedOrder_.back();
  rows_.clear();
  for (auto& [place, values] : restored) {
    if (place == back) current_ = static_cast<int>(rows_.size());
    rows_.push_back(std::move(values));
  }
  resetCache();
  if (current_ >= static_cast<int>(rows_.size())) current_ = static_cast<int>(rows_.size()) - 1;
  if (current_ < 0 && !rows_.empty()) current_ = 0;
  eof_ = rows_.empty();
}

void Dataset::runUpdate(UpdateKind kind, const QString& sql, std::vector<Value>& values,
                        const std::vector<Value>& original) {
  static const char* kNames[] = {"modify", "insert", "delete"};
  if (sql.trimmed().isEmpty())
    throw DatabaseError(QStringLiteral("No %1 statement for this query").arg(QLatin1String(kNames[static_cast<int>(kind)])));
  auto lookup = [&](const QString& name) -> Value {
    if (name.startsWith(QLatin1String("OLD_"))) {
      const int i = fieldIndex(name.mid(4));
      if (i >= 0) return original[static_cast<size_t>(i)];
    }
    const int i = fieldIndex(name);
    if (i < 0) throw DatabaseError(QStringLiteral("Unknown parameter %1").arg(name));
    return values[static_cast<size_t>(i)];
  };
  try {
    Statement& stmt = updateStatement(sql);
    stmt.execute(lookup, nullptr, nullptr);
    if (kind != UpdateKind::Delete && !update_.refreshSql.trimmed().isEmpty()) {
      Statement& refresh = updateStatement(update_.refreshSql);
      QStringList cols;
      std::vector<std::vector<Value>> rows;
      refresh.execute(lookup, &cols, &rows);
      if (!rows.empty())
        for (int c = 0; c < cols.size(); ++c) {
          const int i = fieldIndex(cols[c]);
          if (i >= 0) values[static_cast<size_t>(i)] = rows.front()[static_cast<size_t>(c)];
        }
    }
  } catch (const AbortError&) {
    throw;
  } catch (const DatabaseError& e) {
    failedRow_ = values;
    if (onUpdateError) onUpdateError(*this, kind, e);
    throw;
  }
}

QString Dataset::displayName(const QString& column) const {
  const auto it = displayNames_.constFind(column.toUpper());
  if (it != displayNames_.constEnd()) return *it;
  // A name as the server spells it (TXPOSTCODE): without its two-letter prefix, one word.
  if (column.size() > 2 && column == column.toUpper()) return column.mid(2, 1) + column.mid(3).toLower();
  // The prefix is the lower-case run before the first capital (tx, rf, in, bl, dt ...).
  int start = 0;
  while (start < column.size() && column[start].isLower()) ++start;
  if (start == column.size()) start = 0;
  QString out;
  for (int i = start; i < column.size(); ++i) {
    if (i > start && column[i].isUpper() && !column[i - 1].isUpper()) out += u' ';
    out += column[i];
  }
  return out;
}

Value Dataset::failedField(const QString& name) const {
  const int i = fieldIndex(name);
  if (i < 0 || static_cast<size_t>(i) >= failedRow_.size()) return Value();
  return failedRow_[static_cast<size_t>(i)];
}

void Dataset::writeUpdates() {
  if (!open_) return;
  failedRow_.clear();
  post();
  for (auto& d : deleted_) runUpdate(UpdateKind::Delete, update_.deleteSql, d, d);
  for (size_t r = 0; r < rows_.size(); ++r) {
    if (status_[r] == RowStatus::Modified)
      runUpdate(UpdateKind::Modify, update_.modifySql, rows_[r], original_[r]);
    else if (status_[r] == RowStatus::Inserted)
      runUpdate(UpdateKind::Insert, update_.insertSql, rows_[r], original_[r]);
  }
}

void Dataset::commitCache() {
  if (!open_) return;
  for (auto& row : rows_) calcRow(row);
  resetCache();
}

void Dataset::applyUpdates() { connection().apply({this}); }

// ---------------------------------------------------------------------------------------------
void Connection::apply(const std::vector<Dataset*>& datasets, bool commit) {
  Transaction* tra = datasets.empty() ? transaction_.get() : &datasets.front()->transaction();
  for (Dataset* ds : datasets) {
    if (&ds->connection() != this)
      throw DatabaseError(QStringLiteral("Cannot apply updates of a dataset of another database connection"));
    if (&ds->transaction() != tra)
      throw DatabaseError(QStringLiteral("Cannot apply updates of datasets of different transactions"));
  }
  for (Dataset* ds : datasets) ds->failedRow_.clear();
  // A savepoint makes the apply all or nothing without touching the rest of the transaction.
  auto run = [&](const char* sql) {
    const QByteArray text(sql);
    guarded([&] {
      Status st;
      handle()->execute(&st, tra->handle(), 0, text.constData(), 3, nullptr, nullptr, nullptr, nullptr);
    });
  };
  run("SAVEPOINT TH_APPLY");
  try {
    for (Dataset* ds : datasets) ds->writeUpdates();
  } catch (...) {
    try {
      run("ROLLBACK TO SAVEPOINT TH_APPLY");
    } catch (...) {
    }
    throw;
  }
  run("RELEASE SAVEPOINT TH_APPLY");
  if (commit) tra->commitRetaining();
  for (Dataset* ds : datasets) ds->commitCache();
}

// ---------------------------------------------------------------------------------------------
StoredProc::StoredProc(Connection& conn, const QString& name) : conn_(conn), name_(name.toUpper()) {}

void StoredProc::prepare() {
  if (stmt_ && !stmt_->valid()) stmt_.reset();
  if (stmt_) return;
  Statement meta(conn_.transaction(),
                 QStringLiteral("select trim(rdb$parameter_name) from rdb$procedure_parameters "
                                "where rdb$procedure_name = :name and rdb$parameter_type = 0 "
                                "order by rdb$parameter_number"));
  std::vector<std::vector<Value>> rows;
  meta.execute([&](const QString&) { return Value(name_); }, nullptr, &rows);
  inputs_.clear();
  QStringList marks;
  for (const auto& r : rows) {
    inputs_ << r.front().asString().toUpper();
    marks << QStringLiteral(":") + inputs_.back();
  }
  QString sql = QStringLiteral("execute procedure \"%1\"").arg(QString(name_).replace(u'"', QLatin1String("\"\"")));
  if (!marks.isEmpty()) sql += QStringLiteral("(") + marks.join(QStringLiteral(", ")) + QStringLiteral(")");
  stmt_ = std::make_unique<Statement>(conn_.transaction(), sql);
}

void StoredProc::execute() {
  prepare();
  std::vector<std::vector<Value>> rows;
  stmt_->execute([this](const QString& n) { return params_.get(n); }, &outColumns_, &rows);
  outputs_ = rows.empty() ? std::vector<Value>() : rows.front();
}

Value StoredProc::output(const QString& name) const {
  const int i = outColumns_.indexOf(name.toUpper());
  if (i < 0 || static_cast<size_t>(i) >= outputs_.size()) return Value();
  return outputs_[static_cast<size_t>(i)];
}

int nextId(Connection& conn, const QString& tableName) {
  if (!conn.nextIdProc_) conn.nextIdProc_ = std::make_unique<StoredProc>(conn, QStringLiteral("NEXTID"));
  conn.nextIdProc_->setParam(QStringLiteral("TXTABLENAME"), Value(tableName.toUpper()));
  conn.nextIdProc_->execute();
  return conn.nextIdProc_->output(QStringLiteral("RF")).asInt();
}

}  // namespace th
