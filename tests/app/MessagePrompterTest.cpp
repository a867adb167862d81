// The program's message boxes: each kind with its icon and buttons, the text exactly as given.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "AppEnvironment.h"
#include "widgets/fmMessagePrompter.h"

namespace th::test {
namespace {

struct Seen {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString text;
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
  QString caption;
};

// Waits for the box, notes what it shows, and presses `press`.
void answerBox(Seen& seen, QMessageBox::StandardButton press) {
  QTimer::singleShot(0, [&seen, press] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      answerBox(seen, press);
      return;
    }
    seen.icon = box->icon();
    seen.text = box->text();
    seen.buttons = box->standardButtons();
    seen.caption = box->windowTitle();
    seen.defaultButton = box->standardButton(box->defaultButton());
    // NoButton: the key a habitual scorer presses, Enter, answers.
    if (press == QMessageBox::NoButton)
      QTest::keyClick(box, Qt::Key_Return);
    else
      box->button(press)->click();
  });
}

TEST(MessagePrompter, EachKindShowsItsIconButtonsAndExactText) {
  app();
  QGuiApplication::setApplicationDisplayName(QStringLiteral("Cricket"));
  MessagePrompter prompter;
  const QString text = QStringLiteral("Error Connecting to Database \"Cricket.gdb\" - <b>not</b> & more");
  const struct {
    const char* kind;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton press;
    bool answer;
    QMessageBox::StandardButton defaultButton;
  } cases[] = {
      {"error", QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok, false, QMessageBox::Ok},
      {"warning", QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok, false, QMessageBox::Ok},
      {"information", QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok, false, QMessageBox::Ok},
      {"yes", QMessageBox::Information, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, true, QMessageBox::Yes},
      {"no", QMessageBox::Information, QMessageBox::Yes | QMessageBox::No, QMessageBox::No, false, QMessageBox::Yes},
      {"yes by Enter", QMessageBox::Information, QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton, true,
       QMessageBox::Yes},
      {"no by default, Enter", QMessageBox::Information, QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton, false,
       QMessageBox::No},
      {"no by default, Yes", QMessageBox::Information, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, true,
       QMessageBox::No},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    Seen seen;
    answerBox(seen, c.press);
    const QString kind = QString::fromLatin1(c.kind);
    bool answer = false;
    if (kind == QLatin1String("error")) prompter.error(text);
    else if (kind == QLatin1String("warning")) prompter.warning(text);
    else if (kind == QLatin1String("information")) prompter.information(text);
    else if (kind.startsWith(QLatin1String("no by default"))) answer = prompter.questionDefaultNo(text);
    else answer = prompter.question(text);
    EXPECT_EQ(seen.icon, c.icon);
    EXPECT_EQ(seen.buttons, c.buttons);
    EXPECT_EQ(seen.text, text);
    EXPECT_EQ(seen.caption, QStringLiteral("Cricket"));
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(seen.defaultButton, c.defaultButton);
  }
}

}  // namespace
}  // namespace th::test
