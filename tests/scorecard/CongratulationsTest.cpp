// The congratulations window, driven through its controls and timers under the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "scorecard/fmCongratulations.h"
#include "support/WidgetApp.h"

using namespace th;

namespace {

const QString kMessage = QStringLiteral("Congratulations P01 North1 on 50 runs in 31 balls");

}  // namespace

TEST(Congratulations, ShowsTheBlinkingMessageOverTheStarsWithOnlyACloseButton) {
  th::test::widgetApp();
  TfrmCongratulations w(kMessage);
  w.show();
  EXPECT_EQ(w.windowTitle(), "Congratulations");
  EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(w.windowFlags() & Qt::WindowMinMaxButtonsHint);
  EXPECT_EQ(w.lblMessage->text(), kMessage);
  EXPECT_TRUE(w.lblMessage->wordWrap());
  EXPECT_EQ(w.lblMessage->alignment(), Qt::AlignCenter);
  EXPECT_EQ(w.btnClose->text(), "&Close");
  EXPECT_EQ(w.lblMessage->parentWidget(), w.StarField);
  EXPECT_GT(w.StarField->StarCount(), 0);
  EXPECT_TRUE(w.tmrColour->isActive());
  EXPECT_EQ(w.tmrColour->interval(), 50);
  EXPECT_TRUE(w.tmrBlink->isActive());
  EXPECT_EQ(w.tmrBlink->interval(), 100);

  // The blink timer turns the message off and on.
  EXPECT_TRUE(w.MessageShown());
  w.tmrBlinkTimer();
  EXPECT_FALSE(w.MessageShown());
  EXPECT_EQ(w.lblMessage->palette().color(QPalette::WindowText).alpha(), 0);
  w.tmrBlinkTimer();
  EXPECT_TRUE(w.MessageShown());
}

TEST(Congratulations, TheColourFollowsTheTicksAndTheWindowClosesAtTheTwoHundredth) {
  th::test::widgetApp();
  TfrmCongratulations w(kMessage);
  w.show();
  // maroon, white, red, silver, green, blue, lime, aqua by tick mod 8
  const QColor expected[8] = {QColor(128, 0, 0), Qt::white,        QColor(255, 0, 0), QColor(192, 192, 192),
                              QColor(0, 128, 0), QColor(0, 0, 255), QColor(0, 255, 0), QColor(0, 255, 255)};
  for (int tick = 1; tick < TfrmCongratulations::kCloseTick; ++tick) {
    w.tmrColourTimer();
    ASSERT_EQ(w.MessageColour(), expected[tick % 8]) << "tick " << tick;
  }
  EXPECT_EQ(w.lblMessage->palette().color(QPalette::WindowText), expected[199 % 8]);
  EXPECT_TRUE(w.isVisible());
  w.tmrColourTimer();
  EXPECT_EQ(w.Ticks(), 200);
  EXPECT_FALSE(w.isVisible());
  EXPECT_FALSE(w.tmrColour->isActive());
  EXPECT_FALSE(w.tmrBlink->isActive());
}

TEST(Congratulations, ShownWithoutWaitingOrTakingTheKeyboardAndClosedByCloseOrTheTimers) {
  th::test::widgetApp();
  QElapsedTimer t;
  t.start();
  TfrmCongratulations::Congratulate(kMessage);
  EXPECT_LT(t.elapsed(), 2000);  // no waiting for it to close
  QPointer<TfrmCongratulations> w = TfrmCongratulations::Showing();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->isModal());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(w->windowFlags() & Qt::WindowDoesNotAcceptFocus);
  EXPECT_TRUE(w->testAttribute(Qt::WA_ShowWithoutActivating));
  EXPECT_EQ(w->btnClose->focusPolicy(), Qt::NoFocus);
  // A second milestone while it is on show: the same window with the new message.
  const QString second = QStringLiteral("Congratulations Northcote 1 on 100 runs in 80 balls");
  TfrmCongratulations::Congratulate(second);
  EXPECT_EQ(TfrmCongratulations::Showing(), w.data());
  EXPECT_EQ(w->lblMessage->text(), second);
  EXPECT_EQ(w->Ticks(), 0);
  QTest::mouseClick(w->btnClose, Qt::LeftButton);
  QTest::qWaitFor([&] { return w.isNull(); }, 2000);
  EXPECT_TRUE(w.isNull());  // closed and gone
  EXPECT_EQ(TfrmCongratulations::Showing(), nullptr);

  // Left alone, the real timers close it after about ten seconds.
  t.restart();
  TfrmCongratulations::Congratulate(kMessage);
  w = TfrmCongratulations::Showing();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(QTest::qWaitFor([&] { return w.isNull() || !w->isVisible(); }, 30000));
  EXPECT_GE(t.elapsed(), 9000);
}
