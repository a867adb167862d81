#pragma once
// The splash window shown while the program starts: borderless, always on top, centred.
#include <QIcon>
#include <QPixmap>
#include <QSplashScreen>

namespace th {

class TfrmSplash : public QSplashScreen {
  Q_OBJECT
 public:
  TfrmSplash();

  // The picture, drawn rather than loaded, so the program carries no image files.
  static QPixmap picture(qreal devicePixelRatio = 1.0);
  // The program's window icon: a cricket ball.
  static QIcon icon();
};

}  // namespace th
