#pragma once
// The program's Prompter: modal message boxes over the active window.
#include <QPointer>
#include <QWidget>

#include "data/Prompter.h"

namespace th {

class MessagePrompter : public Prompter {
 public:
  // Boxes are centred on `parent` when given, else on the active window.
  explicit MessagePrompter(QWidget* parent = nullptr) : parent_(parent) {}

  void error(const QString& text) override;
  void warning(const QString& text) override;
  void information(const QString& text) override;
  // Yes/No with the information icon, as the program's questions are shown; Yes is the default
  // button and Escape answers No.
  bool question(const QString& text) override;
  // The same with No as the default button.
  bool questionDefaultNo(const QString& text) override;

  void setParent(QWidget* parent) { parent_ = parent; }

 private:
  QWidget* owner() const;
  QPointer<QWidget> parent_;
};

// For tests that run the real program: each message is one line "<kind>: <text>" on standard
// error (kind error/warning/information/question) and every question is answered No, so no
// box waits for a hand that is not there. Chosen by TALLYHAWK_MESSAGES=stderr.
class StderrPrompter : public Prompter {
 public:
  void error(const QString& text) override;
  void warning(const QString& text) override;
  void information(const QString& text) override;
  bool question(const QString& text) override;

  // True when the environment asks for this prompter in place of message boxes.
  static bool requested();
};

}  // namespace th
