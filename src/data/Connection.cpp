#include "data/Connection.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "data/DatabaseFiles.h"
#include "data/Dataset.h"
#include "data/FirebirdApi.h"
#include "data/PreparedSql.h"
#include "data/Statement.h"
#include "data/StoredProc.h"

namespace th {

using namespace fbapi;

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

}  // namespace th
