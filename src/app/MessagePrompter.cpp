#include "app/MessagePrompter.h"

#include <QApplication>
#include <QMessageBox>

namespace th {

namespace {

// The caption of every box is the application's title.
QString caption() {
  const QString t = QGuiApplication::applicationDisplayName();
  return t.isEmpty() ? QCoreApplication::applicationName() : t;
}

int show(QWidget* owner, QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons,
         QMessageBox::StandardButton defaultButton, QMessageBox::StandardButton escapeButton) {
  QMessageBox box(icon, caption(), text, buttons, owner);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(defaultButton);
  box.setEscapeButton(escapeButton);
  return box.exec();
}

}  // namespace

QWidget* MessagePrompter::owner() const {
  if (parent_) return parent_;
  return QApplication::activeWindow();
}

void MessagePrompter::error(const QString& text) {
  show(owner(), QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok);
}

void MessagePrompter::warning(const QString& text) {
  show(owner(), QMessageBox::Warning, text, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok);
}

void MessagePrompter::information(const QString& text) {
  show(owner(), QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok);
}

bool MessagePrompter::question(const QString& text) {
  return show(owner(), QMessageBox::Information, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
              QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace th
