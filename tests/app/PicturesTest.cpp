// A picture column in a label: a JPEG is shown scaled to the label keeping its shape; a column
// with nothing usable clears whatever picture was there before.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QLabel>

#include "AppEnvironment.h"
#include "widgets/fmPictures.h"

namespace th::test {
namespace {

QByteArray jpeg(int width, int height) {
  QImage img(width, height, QImage::Format_RGB32);
  img.fill(Qt::darkGreen);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(img.save(&buffer, "JPEG"));
  return bytes;
}

// 120 x 150 inside, no frame, like the player's picture.
struct PictureLabel {
  QLabel label;
  PictureLabel() {
    app();
    label.setFixedSize(120, 150);
  }
};

TEST(Pictures, AJpegIsShownScaledToTheLabelKeepingItsShape) {
  PictureLabel p;
  ShowBlobPicture(&p.label, Value::blob(jpeg(200, 100)));
  ASSERT_FALSE(p.label.pixmap().isNull());
  EXPECT_EQ(p.label.pixmap().size(), QSize(120, 60));
}

TEST(Pictures, NothingUsableInTheColumnClearsTheShownPicture) {
  const struct {
    const char* name;
    Value column;
  } cases[] = {
      {"null", Value()},
      {"empty", Value::blob(QByteArray())},
      {"junk", Value::blob(QByteArray("not a picture at all"))},
      {"a cut-off jpeg", Value::blob(jpeg(200, 100).left(20))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PictureLabel p;
    ShowBlobPicture(&p.label, Value::blob(jpeg(40, 40)));
    ASSERT_FALSE(p.label.pixmap().isNull()) << "a picture to clear";
    ShowBlobPicture(&p.label, c.column);
    EXPECT_TRUE(p.label.pixmap().isNull());
  }
}

}  // namespace
}  // namespace th::test
