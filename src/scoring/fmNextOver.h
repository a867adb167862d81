#pragma once
// "Next Over": once an over is complete, the ball-entry window offers the next one with the
// bowlers who may bowl it; the scorer picks one (Enter takes the one proposed).
#include <QDialog>
#include <QString>
#include <utility>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace th {

class TfrmNextOver : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmNextOver(QWidget* parent = nullptr);
  // The heading ("Over 4 from Far End"), the bowlers who may bowl it (key, name) in bowling
  // order, and the one proposed (selected at first).
  void Open(const QString& heading, const std::vector<std::pair<int, QString>>& bowlers, int proposed);
  // The bowler chosen; 0 until OK.
  int Chosen() const { return chosen_; }

  QLabel* lblOver;
  QListWidget* lstBowlers;
  QPushButton* btnOK;
  QPushButton* btnCancel;

 public slots:
  void btnOKClick();

 private:
  int chosen_ = 0;
};

}  // namespace th
