// Numbers no delivery can hold never reach the database from the ball window, whatever put them
// in the row (the fields stop typing at their limits; a restored or corrupted entry does not).
#include <gtest/gtest.h>

#include <QPushButton>

#include "BallEntryFixture.h"
#include "scoring/BallEntry.h"
#include "scoring/Overs.h"

namespace th::test {
namespace {

using Kind = ScriptedPrompter::Kind;

TEST_F(BallEntryWindow, NumbersNoDeliveryCanHoldAreRefusedNamingTheField) {
  open();
  struct Case {
    const char* column;
    int value;
    const char* message;
    const char* focus;
  };
  const std::vector<Case> cases = {
      {"inRuns", -49, "Runs must be from 0 to 9, not -49", "txRuns"},
      {"inRuns", 2147483647, "Runs must be from 0 to 9, not 2147483647", "txRuns"},
      {"inByes", -3, "Byes must be from 0 to 6, not -3", "txByes"},
      {"inLegBye", 7, "Leg Byes must be from 0 to 6, not 7", "txRuns"},
      {"inWide", 7, "Wide must be from 0 to 1, not 7", nullptr},  // a wide locks the runs
      {"inNoBall", -1, "No Ball must be from 0 to 1, not -1", "txRuns"},
      {"inPower", 121, "Power must be from 0 to 120, not 121", "txPower"},
      {"inAngle", 361, "Angle must be from 0 to 360, not 361", "txRuns"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    prompter.clear();
    prompter.answer(false, kOverLessThanSix);
    inOver(0, bowl[0], [&](TfrmBall& f) {
      pick(f.cboBatsman, bat[0]);
      pick(f.cboNonStriker, bat[1]);
      f.entry().Balls().setField(QString::fromLatin1(c.column), Value(c.value));
      f.btnSave->click();
      processEvents();
      EXPECT_EQ(prompter.texts(Kind::Error), QStringList{QString::fromLatin1(c.message)});
      if (c.focus) EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.focus));
      EXPECT_TRUE(f.entry().Entering());
    });
    EXPECT_EQ(balls(), 0);
    EXPECT_EQ(db.count(QStringLiteral("\"OVER\"")), 0);
  }
}

}  // namespace
}  // namespace th::test
