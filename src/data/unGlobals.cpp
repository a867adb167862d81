#include "data/unGlobals.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace th {

QString UpdateKindText(UpdateKind kind) {
  switch (kind) {
    case UpdateKind::Modify: return QStringLiteral("Modify this row");
    case UpdateKind::Insert: return QStringLiteral("Insert this row");
    case UpdateKind::Delete: return QStringLiteral("Delete this row");
  }
  return QString();
}

int MaxOfIntegers(const QList<int>& values) {
  int best = 0;
  for (int v : values)
    if (v > best) best = v;
  return best;
}

QString PadRight(const QString& text, int width) {
  if (text.size() > width) return text;
  return text + QString(width + 1 - text.size(), u' ');
}

QString ReadSetting(int hive, const QString& /*key*/, const QString& name) {
  return Settings::read(hive == 1 ? Hive::User : Hive::Machine, name);
}

void WriteSetting(int hive, const QString& /*key*/, const QString& name, const QString& value) {
  Settings::write(hive == 1 ? Hive::User : Hive::Machine, name, value);
}

void SplitString(QStringList& list, const QString& text, const QString& separator) {
  list.clear();
  if (text.isEmpty()) return;
  list = (text + separator).split(separator);
  list.removeLast();  // the piece after the added separator
}

PictureError::PictureError(const QString& file)
    : std::runtime_error(("Could not load " + file + " - Please pick another image").toStdString()), file_(file) {}

void LoadBlobFromFile(const QString& fileName, Dataset& dataset, const QString& field) {
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) throw PictureError(fileName);
  const QByteArray bytes = f.readAll();
  QBuffer buf;
  buf.setData(bytes);
  QImageReader reader(&buf, "jpeg");
  if (bytes.isEmpty() || !reader.canRead() || reader.read().isNull()) throw PictureError(fileName);
  dataset.setField(field, Value::blob(bytes));
}

QImage DecodeBlobPicture(const Value& value) {
  const QByteArray bytes = value.asBlob();
  if (bytes.isEmpty()) return QImage();
  QImage img;
  img.loadFromData(bytes, "JPEG");
  return img;
}

}  // namespace th
