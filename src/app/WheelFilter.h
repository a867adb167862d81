#pragma once
// Application-wide: a turn of the mouse wheel becomes an arrow-key press, so the wheel moves the
// selection of the tree and the grids exactly as the arrow keys do. Away from the user (positive
// delta) is Up, towards the user Down. Installed on the application object.
#include <QObject>

namespace th {

class TWheelToArrowFilter : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace th
