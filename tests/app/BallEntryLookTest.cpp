// A picture of the ball-entry window in the middle of an over, written only when
// TALLYHAWK_SCREENSHOT_DIR names a folder.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "MainWindowFixture.h"
#include "scoring/Overs.h"
#include "scoring/fmBall.h"

namespace th::test {
namespace {

class BallEntryLook : public MainWindowTest {};

TEST_F(BallEntryLook, MidOver) {
  const QString dir = qEnvironmentVariable("TALLYHAWK_SCREENSHOT_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "set TALLYHAWK_SCREENSHOT_DIR to write the picture";
  const StandardMatch m = fb.standardMatch();
  const auto [innings, bat, bowl] = fb.inningsWithSides(m);
  start();
  openInnings(m.season, m.grade, m.match, innings);
  prompter.answer(false, kOverLessThanSix);
  auto ran = whenModal<TfrmBall>([&](TfrmBall& f) {
    f.cboBatsman->setCurrentIndex(f.cboBatsman->findData(bat[0]));
    f.cboNonStriker->setCurrentIndex(f.cboNonStriker->findData(bat[1]));
    for (int runs : {0, 4, 1}) {
      f.txRuns->setValue(runs);
      if (runs == 4) QTest::mouseClick(f.ww, Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
      f.btnSave->click();
    }
    f.txRuns->setValue(2);
    QTest::mouseClick(f.ww, Qt::LeftButton, Qt::NoModifier, QPoint(110, 100));
    processEvents();
    QDir().mkpath(dir);
    EXPECT_TRUE(f.grab().save(dir + QStringLiteral("/ball-entry-mid-over.png")));
  });
  w->windows.BallEntry(innings, 0, QStringLiteral("0.0"), bowl[0]);
  EXPECT_TRUE(*ran);
}

}  // namespace
}  // namespace th::test
