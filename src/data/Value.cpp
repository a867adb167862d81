#include "data/Value.h"

#include <cmath>

namespace th {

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

}  // namespace th
