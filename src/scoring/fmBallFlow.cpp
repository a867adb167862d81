// The ball window's flow at the ground: the milestone band.
#include <QBoxLayout>
#include <QLabel>

#include "scoring/fmBall.h"

namespace th {

void TfrmBall::buildFlowControls() {
  lblMilestone = new QLabel(this);
  lblMilestone->setObjectName(QStringLiteral("lblMilestone"));
  lblMilestone->setWordWrap(true);
  lblMilestone->setAlignment(Qt::AlignCenter);
  lblMilestone->setFocusPolicy(Qt::NoFocus);
  lblMilestone->setStyleSheet(
      QStringLiteral("QLabel { background: #ffd700; color: #800000; font-weight: bold; padding: 4px; border: 1px solid #800000; }"));
  lblMilestone->hide();
  if (auto* main = qobject_cast<QBoxLayout*>(layout())) main->insertWidget(0, lblMilestone);
}

void TfrmBall::ShowMilestone(const QString& message) {
  lblMilestone->setText(message);
  lblMilestone->setVisible(!message.isEmpty());
}

}  // namespace th
