#pragma once
// Pictures kept in blob columns, shown in a label.
#include <QLabel>

#include "data/Database.h"

namespace th {

// Shows the JPEG held in `column` in `picture`, scaled to the label keeping its aspect ratio;
// clears the label when the column is null or empty or its bytes are not a picture.
void ShowBlobPicture(QLabel* picture, const Value& column);

}  // namespace th
