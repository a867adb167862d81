#pragma once
// Every message box of the program goes through this interface, so rules can be tested with a
// scripted one that records what was shown and answers the questions.
#include <QString>

namespace th {

class Prompter {
 public:
  virtual ~Prompter() = default;
  virtual void error(const QString& text) = 0;
  virtual void warning(const QString& text) = 0;
  virtual void information(const QString& text) = 0;
  // A Yes/No question; true for Yes.
  virtual bool question(const QString& text) = 0;
  // A Yes/No question whose safe answer is No, so that a habitual Enter answers No.
  virtual bool questionDefaultNo(const QString& text) { return question(text); }
};

}  // namespace th
