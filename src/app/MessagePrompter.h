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

  void setParent(QWidget* parent) { parent_ = parent; }

 private:
  QWidget* owner() const;
  QPointer<QWidget> parent_;
};

}  // namespace th
