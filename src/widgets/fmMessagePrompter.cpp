#include "widgets/fmMessagePrompter.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

#include "data/TerminationSignals.h"

namespace th {

namespace {

// The caption of every box is the application's title.
QString caption() {
  const QString t = QGuiApplication::applicationDisplayName();
  return t.isEmpty() ? QCoreApplication::applicationName() : t;
}

int show(QWidget* owner, QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons,
         QMessageBox::StandardButton defaultButton, QMessageBox::StandardButton escapeButton) {
  // Once a signal asked the program to end no box waits for a hand: the message goes to
  // standard error and a question is answered with its escape button.
  if (TerminationSignals::pending()) {
    const QByteArray line = "Tallyhawk: " + text.toUtf8().replace('\n', ' ') + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    return escapeButton;
  }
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

bool MessagePrompter::questionDefaultNo(const QString& text) {
  return show(owner(), QMessageBox::Information, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
              QMessageBox::No) == QMessageBox::Yes;
}

namespace {

// One message, one line: line breaks inside the text are written as "\n".
void writeLine(const char* kind, const QString& text) {
  QString line = text;
  line.replace(QStringLiteral("\r\n"), QStringLiteral("\\n")).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
  const QByteArray out = QByteArray(kind) + ": " + line.toUtf8() + '\n';
  std::fwrite(out.constData(), 1, size_t(out.size()), stderr);
  std::fflush(stderr);
}

}  // namespace

void StderrPrompter::error(const QString& text) { writeLine("error", text); }
void StderrPrompter::warning(const QString& text) { writeLine("warning", text); }
void StderrPrompter::information(const QString& text) { writeLine("information", text); }

bool StderrPrompter::question(const QString& text) {
  writeLine("question", text);
  return false;
}

bool StderrPrompter::requested() { return qEnvironmentVariable("TALLYHAWK_MESSAGES") == QLatin1String("stderr"); }

}  // namespace th
