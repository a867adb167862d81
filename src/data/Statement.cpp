#include "data/Statement.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#include "data/Connection.h"
#include "data/FirebirdApi.h"

namespace th {

using namespace fbapi;

namespace {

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

}  // namespace th
