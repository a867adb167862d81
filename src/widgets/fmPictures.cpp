#include "widgets/fmPictures.h"

#include <QPixmap>

#include "data/unGlobals.h"

namespace th {

void ShowBlobPicture(QLabel* picture, const Value& column) {
  const QImage img = DecodeBlobPicture(column);
  if (img.isNull()) {
    picture->clear();
    return;
  }
  picture->setPixmap(
      QPixmap::fromImage(img).scaled(picture->contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

}  // namespace th
