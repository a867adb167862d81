#pragma once
// A Prompter for tests: records every message and answers questions from a script. A question
// nobody scripted fails the test.
#include <gtest/gtest.h>

#include <QList>
#include <QPair>
#include <QString>
#include "support/QtPrinters.h"
#include <QStringList>

#include "data/Prompter.h"

namespace th::test {

class ScriptedPrompter : public Prompter {
 public:
  enum class Kind { Error, Warning, Information, Question };
  struct Shown {
    Kind kind;
    QString text;
    bool defaultNo = false;  // a question asked with No as its default answer
  };

  void error(const QString& t) override { shown << Shown{Kind::Error, t}; }
  void warning(const QString& t) override { shown << Shown{Kind::Warning, t}; }
  void information(const QString& t) override { shown << Shown{Kind::Information, t}; }
  bool question(const QString& t) override { return ask(t, false); }
  bool questionDefaultNo(const QString& t) override { return ask(t, true); }
  bool ask(const QString& t, bool defaultNo) {
    shown << Shown{Kind::Question, t, defaultNo};
    if (answers.isEmpty()) {
      ADD_FAILURE() << "unscripted question: " << t.toStdString();
      return false;
    }
    const auto a = answers.takeFirst();
    if (!a.first.isEmpty()) EXPECT_EQ(t, a.first) << "question asked";
    return a.second;
  }

  // Answers the next question; an empty text accepts any question.
  void answer(bool yes, const QString& expectedQuestion = QString()) { answers << qMakePair(expectedQuestion, yes); }

  QStringList texts() const {
    QStringList l;
    for (const auto& s : shown) l << s.text;
    return l;
  }
  QStringList texts(Kind k) const {
    QStringList l;
    for (const auto& s : shown)
      if (s.kind == k) l << s.text;
    return l;
  }
  void clear() { shown.clear(); }

  QList<Shown> shown;
  QList<QPair<QString, bool>> answers;
};

}  // namespace th::test
