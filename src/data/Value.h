#pragma once
// One field value of the data layer, and the rule for the characters a text column keeps.
#include <QByteArray>
#include <QString>
#include <QVariant>

#include "data/DateTime.h"

namespace th {

// The index of the first control character of a text (any below a blank but tab, line feed and
// carriage return, and the two non-characters U+FFFE and U+FFFF), or -1. No such character is
// kept in a text column: a match document could not carry it.
qsizetype FirstControlChar(const QString& text);
QString WithoutControlChars(const QString& text);

// One field value: null, integer, double, text, date-time or blob bytes.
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

}  // namespace th
