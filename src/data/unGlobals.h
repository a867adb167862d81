#pragma once
// Small routines shared by many windows and reports.
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include "data/Database.h"
#include "data/DateTime.h"
#include "data/Settings.h"

namespace th {

// "Modify this row", "Insert this row" or "Delete this row" for the update kinds 0, 1, 2.
QString UpdateKindText(UpdateKind kind);

// The largest of the values; 0 when the list is empty or every value is negative.
int MaxOfIntegers(const QList<int>& values);

// The text followed by blanks up to width + 1 characters; a longer text comes back unchanged.
QString PadRight(const QString& text, int width);

// hive 1 is the user's store, 0 the machine's.
QString ReadSetting(int hive, const QString& key, const QString& name);
void WriteSetting(int hive, const QString& key, const QString& name, const QString& value);

// The pieces of the text between separators; a trailing separator is added first, so the last
// piece is kept and an empty text gives an empty list.
void SplitString(QStringList& list, const QString& text, const QString& separator);

// Pictures are kept as the JPEG file's bytes, unchanged.
class PictureError : public std::runtime_error {
 public:
  explicit PictureError(const QString& file);
  const QString& fileName() const { return file_; }

 private:
  QString file_;
};

// Reads the file and stores its bytes in the blob field of the dataset's current row (which must
// be in edit or insert state). Throws PictureError, storing nothing, when the file cannot be read
// or is not a JPEG picture.
void LoadBlobFromFile(const QString& fileName, Dataset& dataset, const QString& field);

// Decodes a picture column; a null image when the column is null or empty or not a picture.
QImage DecodeBlobPicture(const Value& value);

}  // namespace th
